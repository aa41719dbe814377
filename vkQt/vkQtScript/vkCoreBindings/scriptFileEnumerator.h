#pragma once

// "CFileEnumerator": script values that each hold a file enumerator with its found lists (the
// class's object is only their prototype), and "CFileEnumeratorNotifier", whose callback sees each
// folder an enumeration lists.

#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"

#include <QMetaType>
#include <QObject>
#include <QScriptValue>
#include <QScriptable>
#include <QSharedPointer>
#include <QStringList>

class QScriptContext;
class QScriptEngine;

namespace Velkor
{
namespace QtScript
{
class CFileEnumeratorPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    typedef QSharedPointer<Velkor::CFileEnumerator> QPtrObject;

    enum TenmMaskType
    {
        MASK_WILDCARD = 0,
        MASK_REGEX = 1
    };
    Q_ENUM(TenmMaskType)
    enum TenmIncludeExclude
    {
        FILE_INCLUDE = 0,
        FILE_EXCLUDE = 1
    };
    Q_ENUM(TenmIncludeExclude)
    enum TenmFileSizeType
    {
        FILESIZE_MINIMUM = 1,
        FILESIZE_MAXIMUM = 2,
        FILESIZE_EXACT = 3
    };
    Q_ENUM(TenmFileSizeType)

    static void RegisterPrototype(QScriptEngine* engine);
    static QScriptValue Constructor(QScriptContext* context, QScriptEngine* engine);

public slots:
    void AddFileMask(QString strMask, int maskType, int enmIncludeExclude);
    void AddDirMask(QString strMask, int maskType, int enmIncludeExclude);
    void AddFullFilePathMask(QString strMask, int maskType, int enmIncludeExclude);
    void AddFullDirPathMask(QString strMask, int maskType, int enmIncludeExclude);
    void AddFileSizeRule(int nFileSize, int ruleType);
    bool Enumerate(QString strPath, bool bClearPreviousResults = true);
    void ResetAllRules();
    QStringList GetFoundDirs(bool bOrdered = true);
    QStringList GetFoundFiles(bool bOrdered = true);
    // The warnings the last Enumerate wrote (folders and entries left out).
    int GetWarningCount();

private:
    // The enumerator of the value the slot was called on; a script TypeError when it holds none.
    Velkor::CFileEnumerator* This();
};

class CFileEnumeratorNotifier : public QObject, protected QScriptable, public Velkor::IFileEnumeratorNotifier
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue fceOnDirectory READ GetCallbackOnDirectory WRITE setCallbackOnDirectory)

public:
    static void RegisterPrototype(QScriptEngine* engine);
    static QScriptValue Constructor(QScriptContext* context, QScriptEngine* engine);

    QScriptValue GetCallbackOnDirectory() const { return m_callback; }
    void onDirectory(CFilePath& folder) override;

public slots:
    void setCallbackOnDirectory(QScriptValue fce) { m_callback = fce; }

private:
    QScriptValue m_callback;
};
} // namespace QtScript
} // namespace Velkor

Q_DECLARE_METATYPE(Velkor::QtScript::CFileEnumeratorPrototype::QPtrObject)
