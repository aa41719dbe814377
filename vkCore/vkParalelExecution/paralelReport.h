#pragma once

// Reporting helpers of the concurrency module (internal: included by its sources only).

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/vkString.h"

#include <exception>
#include <utility>

namespace Velkor
{
namespace Paralel
{

template <class... TArgs>
inline XString FormatText(const char* format, TArgs&&... args)
{
    return XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...));
}

// The diagnostic text of an exception: a framework or boost exception's full diagnostic
// information, a standard exception's what(), or "unknown exception".
XString DescribeException(std::exception_ptr exception);

// Inside a catch block: writes the format (one "%s" for the text) with the current exception's
// diagnostic text to the "message" channel, with the given code location.
void ReportCurrentException(const char* format, const char* file, int line, const char* function);

// A failed check named name (goes to the assertion hook).
void ReportFailedCheck(const char* name);

} // namespace Paralel
} // namespace Velkor

#define VK_PARALEL_TRACE(...) VK_TRACE(::Velkor::MessageCenter::g_channelTrace, __VA_ARGS__)
