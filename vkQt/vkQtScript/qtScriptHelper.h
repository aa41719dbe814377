#pragma once

// Registration helpers of script classes: a constructor global with its prototype object, and
// constants set on a class's global.

#include <QScriptEngine>
#include <QScriptValue>

namespace Velkor
{
namespace QtScript
{
class CQtScriptHelper
{
public:
    // The global of that name becomes a script function made from the native function: its
    // "prototype" property is the prototype object and the object's "constructor" the function;
    // with an invalid prototype the function has no prototype object.
    static void RegisterClassConstructor(QScriptEngine* engine, const char* name,
                                         QScriptEngine::FunctionSignature function, QScriptValue prototype);
    // Sets the property on the global of the class name.
    static void AddClassProperty(QScriptEngine* engine, const char* className, const char* property,
                                 QScriptValue value);
};
} // namespace QtScript
} // namespace Velkor
