/*
 * Wraps a text, its category and its code location into one message and passes it on: the writer
 * uses the channel it was built with, WriteHelper the global progress channel.
 */
#include "vkCore/vkMessageCenter/trace.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"

namespace Velkor
{

void vkTraceFileLineCategoryWritter::Send(XString text, XString category) const
{
    MessageCenter::CMessageStringWithLocation message(*m_location, std::move(text), std::move(category));
    m_channel.WriteMessage(message);
}

void WriteHelper(const char* name, const stLocationInfo& location, const XString& text)
{
    // A null name becomes an empty category.
    MessageCenter::CMessageStringWithLocation message(location, text, XString(name ? name : ""));
    MessageCenter::g_channelProgress->WriteMessage(message);
}

} // namespace Velkor
