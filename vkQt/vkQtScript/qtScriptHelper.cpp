#include "vkQt/vkQtScript/qtScriptHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/qtText.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include <QCoreApplication>
#include <QScriptValueIterator>
#include <QThread>

namespace Velkor
{
namespace QtScript
{
namespace
{
// The string conversion of a value; a conversion that throws in the script (or in a slot the
// script reaches) raises instead of giving the thrown text.
XString ConvertedText(const QScriptValue& value)
{
    const QString text = value.toString();
    QScriptEngine* engine = value.engine();
    if (engine && engine->hasUncaughtException())
    {
        const XString thrown = ::String::FromQt(engine->uncaughtException().toString());
        engine->clearExceptions();
        CScriptExceptionCarrier::RethrowIfAny();
        VK_THROW_EXCEPTION_MSG("Conversion of script value to text failed with error [%ts]", thrown);
    }
    return ::String::FromQt(text);
}
} // namespace

void CQtScriptHelper::RegisterGlobalFunction(QScriptEngine* engine, const char* name,
                                             QScriptEngine::FunctionSignature function)
{
    engine->globalObject().setProperty(QString::fromUtf8(name), engine->newFunction(function));
}

void CQtScriptHelper::RegisterClassConstructor(QScriptEngine* engine, const char* name,
                                               QScriptEngine::FunctionSignature function, QScriptValue prototype)
{
    const QScriptValue constructor =
        prototype.isValid() ? engine->newFunction(function, prototype) : engine->newFunction(function);
    engine->globalObject().setProperty(QString::fromUtf8(name), constructor);
}

void CQtScriptHelper::AddClassProperty(QScriptEngine* engine, const char* className, const char* property,
                                       QScriptValue value)
{
    QScriptValue owner = engine->globalObject().property(QString::fromUtf8(className));
    owner.setProperty(QString::fromUtf8(property), value);
}

void CQtScriptHelper::AttachDebugger(QScriptEngine*) {}

void CQtScriptHelper::DetachDebugger() {}

QScriptValue CQtScriptHelper::EvaluateScript(QScriptEngine* engine, const XString& program)
{
    return engine->evaluate(QString::fromUtf8(program.GetString(), static_cast<int>(program.GetLength())), QString(),
                            1);
}

void CQtScriptHelper::ArrayPushItem(QScriptValue& array, const QScriptValue& item)
{
    if (!array.isArray())
        VK_THROW_EXCEPTION_MSG("Passed valArray QScriptValue object isn't array");
    const quint32 index = static_cast<quint32>(array.property(QStringLiteral("length")).toInteger());
    array.setProperty(index, item);
}

bool CQtScriptHelper::ConvertQScriptValueToStringList(QScriptValue& value, vkListString& list)
{
    if (!value.isArray())
    {
        list.push_back(ConvertedText(value));
        return true;
    }
    // An array's iterator gives the elements in index order and then "length".
    QScriptValueIterator items(value);
    while (items.hasNext())
    {
        items.next();
        if (!items.hasNext())
            break;
        list.push_back(ConvertedText(items.value()));
    }
    return true;
}

bool CQtScriptHelper::ConvertQScriptValueToFileList(QScriptValue& value, vkListPaths& list)
{
    vkListString strings;
    ConvertQScriptValueToStringList(value, strings);
    for (const XString& text : strings)
        list.push_back(CFilePath(text));
    return true;
}

bool CQtScriptHelper::ConvertQScriptValueToStringMap(QScriptValue& value, std::mapEx<XString, XString>& map)
{
    if (!value.isObject())
        return false;
    QScriptValueIterator properties(value);
    while (properties.hasNext())
    {
        properties.next();
        map[::String::FromQt(properties.name())] = ConvertedText(properties.value());
    }
    return true;
}

XString CQtScriptHelper::ConvertQScriptValueToString(const QScriptValue& value)
{
    return ConvertedText(value);
}

bool CQtScriptHelper::IsGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}
} // namespace QtScript
} // namespace Velkor

std::ostream& operator<<(std::ostream& stream, const QScriptValue& value)
{
    return stream << value.toString().toUtf8().constData();
}

bool operator==(const QScriptValue& first, const QScriptValue& second)
{
    return first.equals(second);
}
