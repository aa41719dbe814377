#pragma once

// "CTemporaryFile" and "CTemporaryDirectory": a temporary file (0600) or folder (0700) in the
// system's temporary folder that lives as long as its script object. The documents a script
// writes there are its own: they are read without the limits of outside XML.

#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkXmlManipulator/XmlInputLimits.h"

#include <QObject>
#include <QScriptValue>
#include <QScriptable>

#include <memory>

class QScriptContext;
class QScriptEngine;

namespace Velkor
{
namespace QtScript
{
class QTemporaryFile : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    // An empty file named prefix, a unique part and suffix.
    QTemporaryFile(const XString& prefix, const XString& suffix);

    static void RegisterPrototype(QScriptEngine* engine);
    // No arguments: "tmp" and ".tmp"; one: the prefix; two: prefix and suffix; more: null.
    static QScriptValue Constructor(QScriptContext* context, QScriptEngine* engine);

    CFilePath GetPath() const { return m_file->GetFileName(); }

public slots:
    QString GetFileName();
    QString toString();

private:
    std::unique_ptr<Velkor::CTemporaryFile> m_file;
    std::unique_ptr<Xml::COwnDocumentPlace> m_place;
};

class QTemporaryDirectory : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit QTemporaryDirectory(const XString& prefix);

    static void RegisterPrototype(QScriptEngine* engine);
    // No arguments: "tmp"; one: the prefix; more: null.
    static QScriptValue Constructor(QScriptContext* context, QScriptEngine* engine);

public slots:
    QString GetDirectoryPath();
    QString toString();

private:
    std::unique_ptr<Velkor::CTemporaryDirectory> m_directory;
    std::unique_ptr<Xml::COwnDocumentPlace> m_place;
};
} // namespace QtScript
} // namespace Velkor
