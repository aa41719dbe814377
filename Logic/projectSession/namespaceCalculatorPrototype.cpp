/*
 * Lets scripts drive an XML namespace calculator. A script object made with new is a variant that
 * holds a shared pointer to its own calculator, while one prototype object per engine supplies the
 * methods. A slot finds the calculator through the script's this object, converts its text
 * arguments by way of UTF-8 and runs inside the carrier's guard, so that a C++ exception becomes a
 * script error. RegisterPrototype has to run on an engine before its scripts can use the class.
 */
#include "Logic/projectSession/namespaceCalculatorPrototype.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include <QScriptContext>
#include <QScriptEngine>

#include <set>

using Velkor::QtScript::CScriptExceptionCarrier;

namespace ProgramParser2
{
namespace QtScript
{
namespace
{
// The function-local static registers the type on the first call and gives the same id afterwards,
// so registration and lookup compare against one id.
int CalculatorMetaType()
{
    static const int id = qRegisterMetaType<QPtrNamespaceAbsoluteCalculator>("QPtrNamespaceAbsoluteCalculator");
    return id;
}

XString X(const QString& text)
{
    return XString(text.toUtf8().constData());
}
} // namespace

void CNamespaceAbsoluteCalculatorPrototype::RegisterPrototype(QScriptEngine* engine)
{
    // Script ownership leaves the deletion to the engine's garbage collector; the global object
    // and the default-prototype table keep the object reachable.
    QScriptValue prototype =
        engine->newQObject(new CNamespaceAbsoluteCalculatorPrototype(), QScriptEngine::ScriptOwnership);
    engine->globalObject().setProperty("CNamespaceAbsoluteCalculator", prototype);
    Velkor::QtScript::CQtScriptHelper::RegisterClassConstructor(engine, "CNamespaceAbsoluteCalculator", &constructor,
                                                                prototype);
    // Serves calculators that reach a script as bare variants. Objects made with new don't depend
    // on it, because promoting an existing object to a variant leaves its prototype unchanged.
    engine->setDefaultPrototype(CalculatorMetaType(), prototype);
    prototype.setProperty("metaobject", engine->newQMetaObject(&staticMetaObject));
}

QScriptValue CNamespaceAbsoluteCalculatorPrototype::constructor(QScriptContext* context, QScriptEngine* engine)
{
    // In a plain call the this object is the global object, and the promotion below would turn
    // that into a calculator.
    if (!context->isCalledAsConstructor())
        return context->throwError(QScriptContext::SyntaxError, "please use the 'new' operator");
    QPtrNamespaceAbsoluteCalculator calculator(new XmlSerialization::CNamespaceAbsoluteCalculator());
    // Fills the object that new has already created instead of returning another one, so it keeps
    // its prototype and with it the slots.
    return engine->newVariant(context->thisObject(), QVariant::fromValue(calculator));
}

// Raises a C++ exception, so it is called inside a guard. The local pointer ends with the call:
// the returned reference relies on the pointer kept in the script object's variant.
XmlSerialization::CNamespaceAbsoluteCalculator& CNamespaceAbsoluteCalculatorPrototype::ThisCalculator()
{
    const QScriptValue self = thisObject();
    QPtrNamespaceAbsoluteCalculator calculator = qscriptvalue_cast<QPtrNamespaceAbsoluteCalculator>(self);
    if (!calculator && self.isVariant())
    {
        const QVariant variant = self.toVariant();
        if (variant.userType() == CalculatorMetaType() || variant.canConvert<QPtrNamespaceAbsoluteCalculator>())
            calculator = variant.value<QPtrNamespaceAbsoluteCalculator>();
    }
    if (!calculator)
        VK_THROW_EXCEPTION_MSG("CNamespaceAbsoluteCalculator: the object holds no calculator");
    return *calculator;
}

// The script order is the reverse of the calculator's: DefineNamespace('urn:model', 'm') arrives
// there as prefix "m" and namespace "urn:model".
void CNamespaceAbsoluteCalculatorPrototype::DefineNamespace(QString strNamespace, QString strPrefix)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        // The calculator takes the prefix first and the namespace URI second.
        ThisCalculator().DefineNamespace(X(strPrefix), X(strNamespace));
    });
}

void CNamespaceAbsoluteCalculatorPrototype::ConfigureObject(QString strObjectXpath, QString strObjectElement,
                                                            QString strNameAttribute)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        ThisCalculator().ConfigureObject(X(strObjectXpath), X(strObjectElement), X(strNameAttribute));
    });
}

void CNamespaceAbsoluteCalculatorPrototype::ConfigureReference(QString strReferenceXpath, QString strAttribute)
{
    CScriptExceptionCarrier::GuardVoidSlot(
        context(), [&] { ThisCalculator().ConfigureReference(X(strReferenceXpath), X(strAttribute)); });
}

void CNamespaceAbsoluteCalculatorPrototype::ConfigureReference(QString strReferenceXpath, QStringList setAttributes)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        // A script array selects this overload and a single string the other one. Repeated names
        // collapse in the set: ['b', 'a', 'b'] is passed on as a and b.
        std::set<XString> attributes;
        for (const QString& attribute : setAttributes)
            attributes.insert(X(attribute));
        ThisCalculator().ConfigureReference(X(strReferenceXpath), attributes);
    });
}

void CNamespaceAbsoluteCalculatorPrototype::CalculateNamespaces(QString strFile)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        const Velkor::CFilePath file(X(strFile));
        // The calculator reports a failed save by returning false; it is raised here so that the
        // script can't miss it.
        if (!ThisCalculator().CalculateFullNamespacesInFileXml(file, Velkor::CFilePath()))
            VK_THROW_EXCEPTION_MSG("CNamespaceAbsoluteCalculator: saving [%ts] failed", file);
    });
}
} // namespace QtScript
} // namespace ProgramParser2
