#pragma once

// The host side of the script interface: registration of global functions and classes, the
// evaluation of a program, script arrays and the conversions of script values to the
// framework's lists and maps.

#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"
#include "vkCore/vkString/Utils/containersEx.h"
#include "vkCore/vkString/vkString.h"

#include <QScriptEngine>
#include <QScriptValue>

#include <ostream>

namespace Velkor
{
namespace QtScript
{
class CQtScriptHelper
{
public:
    // The global of that name becomes a script function that calls the native function.
    static void RegisterGlobalFunction(QScriptEngine* engine, const char* name,
                                       QScriptEngine::FunctionSignature function);
    // The global of that name becomes a script function made from the native function: its
    // "prototype" property is the prototype object and the object's "constructor" the function;
    // with an invalid prototype the function has no prototype object.
    static void RegisterClassConstructor(QScriptEngine* engine, const char* name,
                                         QScriptEngine::FunctionSignature function, QScriptValue prototype);
    // Sets the property on the global of the class name.
    static void AddClassProperty(QScriptEngine* engine, const char* className, const char* property,
                                 QScriptValue value);

    // No debugger is built: both do nothing.
    static void AttachDebugger(QScriptEngine* engine);
    static void DetachDebugger();
    // The unit-test support of the framework's script objects (defined with them, vkCoreBindings).
    static void AttachUnitTestSupport(QScriptEngine* engine);

    // The program's completion value, or the thrown value when it threw (the engine keeps its
    // uncaught-exception state for the caller to read). Nothing is checked or logged here.
    static QScriptValue EvaluateScript(QScriptEngine* engine, const XString& program);

    // Appends the item to a script array; anything else raises.
    static void ArrayPushItem(QScriptValue& array, const QScriptValue& item);

    // The strings of an array's elements, or the one string of any other value, appended to the
    // list (not cleared first). Always true. A script toString that throws, or a failing slot it
    // reaches, raises.
    static bool ConvertQScriptValueToStringList(QScriptValue& value, vkListString& list);
    // The same strings appended as paths.
    static bool ConvertQScriptValueToFileList(QScriptValue& value, vkListPaths& list);
    // The object's own properties as texts into the map (existing keys overwritten); false and
    // nothing changed for a value that is not an object.
    static bool ConvertQScriptValueToStringMap(QScriptValue& value, std::mapEx<XString, XString>& map);
    // The value's text in UTF-8 (empty for an invalid value); a script toString that throws, or a
    // failing slot it reaches, raises.
    static XString ConvertQScriptValueToString(const QScriptValue& value);

    // True on the thread of the application object.
    static bool IsGuiThread();
};
} // namespace QtScript
} // namespace Velkor

// The value's string conversion in UTF-8, nothing around it.
std::ostream& operator<<(std::ostream& stream, const QScriptValue& value);
// The script's loose equality ("==").
bool operator==(const QScriptValue& first, const QScriptValue& second);
