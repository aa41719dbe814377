#pragma once

// Progress texts of the project readers: translated at their call site and sent under a
// progress item ("operation" or "status").

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTranslation/translatedMessages.h"

namespace XmlSerialization
{
// Sends the text under the progress item.
void SendProgressText(const char* item, const XString& text);
// Sends the translated format, filled with one number, under the progress item.
void SendProgressTextWithNumber(const char* item, const XString& format, long number);
// Counts one "Warning:" line the project readers wrote, for a caller that reports how many a
// read gave (an import's summary).
void CountLoaderWarning();
// The number of such lines written by this process so far.
long LoaderWarningCount();
} // namespace XmlSerialization

#define VK_PROJECT_TR(text) ::Velkor::Translated(VK_TR_HERE, (text))
