#pragma once

// Text and path conversions between the script side (QString) and the framework (bytes, kept whole
// by String::BytesToQt and QtToBytes), and the guard every slot of the framework's script objects
// runs its body through.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/qtText.h"
#include "vkCore/vkString/vkString.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include <QString>

namespace Velkor
{
namespace QtScript
{
inline XString FromScript(const QString& text)
{
    const std::string bytes = String::QtToBytes(text);
    return XString(bytes.data(), bytes.size());
}

// A script's text for a document the import writes (a file name among its text): a byte of a
// name that is not UTF-8 as \xHH (String::QtToText).
inline XString DocumentTextFromScript(const QString& text)
{
    const std::string bytes = String::QtToText(text);
    return XString(bytes.data(), bytes.size());
}

// The null string reaches a script as "(NULL)".
inline QString ToScript(const XString& text)
{
    if (text.IsNull())
        return QStringLiteral("(NULL)");
    return String::BytesToQt(text.GetString(), static_cast<size_t>(text.GetLength()));
}

inline CFilePath PathFromScript(const QString& text)
{
    return CFilePath(FromScript(text));
}
} // namespace QtScript
} // namespace Velkor

// The body of a slot: a framework failure is kept and becomes a script Error (the engine call
// that reached the slot then ends with it); called from C++ the body's exceptions pass.
#define VK_SCRIPT_SLOT(failureResult, ...)                                                                             \
    ::Velkor::QtScript::CScriptExceptionCarrier::GuardSlot(context(), failureResult, [&]() __VA_ARGS__)
#define VK_SCRIPT_VOID_SLOT(...)                                                                                       \
    ::Velkor::QtScript::CScriptExceptionCarrier::GuardVoidSlot(context(), [&]() __VA_ARGS__)
