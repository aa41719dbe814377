#pragma once

// The script class "CNamespaceAbsoluteCalculator": a script makes one with new, configures it
// and rewrites an XML file in place.

#include "Logic/xmlSerialization/namespaceCalculator/namespaceAbsoluteCalculator.h"

#include <QObject>
#include <QScriptable>
#include <QScriptValue>
#include <QSharedPointer>
#include <QStringList>

class QScriptContext;
class QScriptEngine;

namespace ProgramParser2
{
namespace QtScript
{
typedef QSharedPointer<XmlSerialization::CNamespaceAbsoluteCalculator> QPtrNamespaceAbsoluteCalculator;

class CNamespaceAbsoluteCalculatorPrototype : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    explicit CNamespaceAbsoluteCalculatorPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);
    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);

public slots:
    void DefineNamespace(QString strNamespace, QString strPrefix);
    void ConfigureObject(QString strObjectXpath, QString strObjectElement, QString strNameAttribute);
    void ConfigureReference(QString strReferenceXpath, QString strAttribute);
    void ConfigureReference(QString strReferenceXpath, QStringList setAttributes);
    // Rewrites the file in place; a save that fails is a script error naming the file.
    void CalculateNamespaces(QString strFile);

private:
    // The calculator of the object the call is made on; raises when it holds none.
    XmlSerialization::CNamespaceAbsoluteCalculator& ThisCalculator();
};
} // namespace QtScript
} // namespace ProgramParser2

Q_DECLARE_METATYPE(ProgramParser2::QtScript::QPtrNamespaceAbsoluteCalculator)
