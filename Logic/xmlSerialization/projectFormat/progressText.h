#pragma once

// Progress texts of the project readers: translated at their call site and sent under a
// progress item ("operation" or "status").

#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkString/vkString.h"

#include <boost/current_function.hpp>

namespace XmlSerialization
{
// The text translated with the context of the code location.
XString TranslateProgressText(const Velkor::stLocationInfo& location, const char* text);
// Sends the text under the progress item.
void SendProgressText(const char* item, const XString& text);
// Sends the translated format, filled with one number, under the progress item.
void SendProgressTextWithNumber(const char* item, const XString& format, long number);
} // namespace XmlSerialization

#define VK_PROJECT_TR(text)                                                                                            \
    ::XmlSerialization::TranslateProgressText(::Velkor::stLocationInfo(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION),    \
                                              (text))
