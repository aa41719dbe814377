/*
 * Turns a trace site into a channel message, and does the costly part only for an active channel.
 * VK_TRACE and VK_TRACE_CATEGORY expand to VK_TRACE_IF_ACTIVE, which resolves the channel to a
 * reference, tests its flags, and then captures the code location, formats the arguments and sends
 * through a temporary writer. Progress items take a separate path: vkProgressAccessor calls
 * WriteHelper with the null location, and no active test is made on that way.
 */
#pragma once

#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkMessageCenter/messageCenter.h"

#include <boost/current_function.hpp>

#include <utility>

namespace Velkor
{

// True when the channel has a pipe and is not muted: two flag reads, no call.
inline bool IsChannelActive(const MessageCenter::IMessageChannel& channel)
{
    return channel.m_active && !channel.m_muted;
}
// A null pointer counts as an inactive channel.
inline bool IsChannelActive(const MessageCenter::IMessageChannel* channel)
{
    return channel && IsChannelActive(*channel);
}

namespace Debug
{
// The two overloads let VK_TRACE_IF_ACTIVE take a channel as an object or as a pointer. The result
// refers to the caller's channel, not to a copy.
inline const MessageCenter::IMessageChannel& ChannelRef(const MessageCenter::IMessageChannel& channel)
{
    return channel;
}
// The pointer must not be null: it is dereferenced before the macro tests the flags.
inline const MessageCenter::IMessageChannel& ChannelRef(const MessageCenter::IMessageChannel* channel)
{
    return *channel;
}
} // namespace Debug

// Formats a text, wraps it with a category and the code location into a message and hands it
// to the channel. It does not test whether the channel is active.
class vkTraceFileLineCategoryWritter
{
public:
    // Keeps the address of the caller's location, which must therefore outlive the writer. In the
    // macro both live in the same block.
    vkTraceFileLineCategoryWritter(const MessageCenter::IMessageChannel& channel, const stLocationInfo& location)
        : m_ownLocation(nullptr, 0, nullptr), m_channel(channel), m_location(&location)
    {
    }
    vkTraceFileLineCategoryWritter(const MessageCenter::IMessageChannel& channel, const char* function)
        : m_ownLocation(nullptr, 0, function), m_channel(channel), m_location(&m_ownLocation)
    {
    }
    // m_location may point into this very object, so a member-wise copy would refer to the
    // location inside its source.
    VK_NO_COPY(vkTraceFileLineCategoryWritter);

    template <class... TArgs>
    void Write(const char* format, TArgs&&... args) const
    {
        Send(XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...)), XString(""));
    }
    template <class... TArgs>
    void WriteC(const char* category, const char* format, TArgs&&... args) const
    {
        Send(XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...)), XString(category));
    }
    // Bypasses FromFormat, so a percent sign in the text is not taken for a format specifier. The
    // same holds for WriteCD.
    void WriteD(const char* text) const { Send(XString(text), XString("")); }
    void WriteCD(const char* category, const char* text) const { Send(XString(text), XString(category)); }

private:
    void Send(XString text, XString category) const;

    // Carries data only after construction from a function name; otherwise it is a filler and
    // m_location points elsewhere.
    stLocationInfo m_ownLocation;
    // Held by reference, so the channel must outlive the writer.
    const MessageCenter::IMessageChannel& m_channel;
    const stLocationInfo* m_location;
};

// Writes a progress item to the "progress" channel without a code location.
void WriteHelper(const char* name, const stLocationInfo& location, const XString& text);

namespace Debug
{
// A front for WriteHelper without state of its own. Main messages use the fixed name "progress",
// the others the caller's name, and that name ends up as the message category. The Fmt forms
// format their text on each call, whether or not the channel is active.
class vkProgressAccessor
{
public:
    void SetMainProgressMessage(const char* text) const
    {
        WriteHelper("progress", stLocationInfo::GetNullLocation(), XString(text));
    }
    void SetProgressMessage(const char* name, const char* text) const
    {
        WriteHelper(name, stLocationInfo::GetNullLocation(), XString(text));
    }
    template <class... TArgs>
    void SetMainProgressMessageFmt(const char* format, TArgs&&... args) const
    {
        WriteHelper("progress", stLocationInfo::GetNullLocation(),
                    XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...)));
    }
    template <class... TArgs>
    void SetProgressMessageFmt(const char* name, const char* format, TArgs&&... args) const
    {
        WriteHelper(name, stLocationInfo::GetNullLocation(),
                    XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...)));
    }
};
} // namespace Debug

} // namespace Velkor

// Trace sites: nothing, not even the arguments, is evaluated while the channel is inactive.
// The writer's call (e.g. Write(...)) on an active channel only.
#define VK_TRACE_IF_ACTIVE(channel, call)                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        const ::Velkor::MessageCenter::IMessageChannel& vkTraceChannel_ = ::Velkor::Debug::ChannelRef(channel);        \
        if (::Velkor::IsChannelActive(vkTraceChannel_))                                                                \
        {                                                                                                              \
            const ::Velkor::stLocationInfo vkTraceLocation_(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);               \
            ::Velkor::vkTraceFileLineCategoryWritter(vkTraceChannel_, vkTraceLocation_).call;                          \
        }                                                                                                              \
    } while (false)

// The format is part of the variadic arguments, so a site with a plain text and no values leaves
// no dangling comma.
#define VK_TRACE(channel, ...) VK_TRACE_IF_ACTIVE(channel, Write(__VA_ARGS__))
#define VK_TRACE_CATEGORY(channel, category, ...) VK_TRACE_IF_ACTIVE(channel, WriteC((category), __VA_ARGS__))
