#pragma once

// A user text through the translation table in the context of its code location: returned,
// written on a channel, or sent as a progress message.

#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkTranslation/translation.h"

#include <boost/current_function.hpp>

#include <utility>

// The code location of the line that names it.
#define VK_TR_HERE ::Velkor::stLocationInfo(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION)
// The translated format with its arguments on the channel, in the context of this line.
#define VK_TRACE_TR(channel, ...) ::Velkor::TraceTranslated((channel), VK_TR_HERE, __VA_ARGS__)

namespace Velkor
{
// The text translated with the context of the code location.
inline XString Translated(const stLocationInfo& location, const char* text)
{
    return CTranslations::Instance().Translate(location, text);
}

// The translated format, filled with the arguments, on the channel under the code location;
// nothing (not even the translation) while the channel is off.
template <class TChannel, class... TArgs>
void TraceTranslated(const TChannel& channel, const stLocationInfo& location, const char* format, TArgs&&... args)
{
    const MessageCenter::IMessageChannel& target = Debug::ChannelRef(channel);
    if (!IsChannelActive(target))
        return;
    const XString translated = Translated(location, format);
    vkTraceFileLineCategoryWritter(target, location).Write(translated.GetString(), std::forward<TArgs>(args)...);
}

// The translated text as the message of the progress item ("operation", "status", ...).
inline void ProgressTranslated(const char* item, const stLocationInfo& location, const char* text)
{
    Debug::vkProgressAccessor().SetProgressMessage(item, Translated(location, text).GetString());
}
} // namespace Velkor
