#include "vkQt/vkQtScript/qtScriptHelper.h"

namespace Velkor
{
namespace QtScript
{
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
} // namespace QtScript
} // namespace Velkor
