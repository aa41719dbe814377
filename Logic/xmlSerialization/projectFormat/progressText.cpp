/*
 * Passes progress texts on to the progress accessor and keeps a process-wide count of loader
 * warnings.
 */
#include "Logic/xmlSerialization/projectFormat/progressText.h"

#include "vkCore/vkMessageCenter/trace.h"

#include <atomic>

namespace XmlSerialization
{
void SendProgressText(const char* item, const XString& text)
{
    Velkor::Debug::vkProgressAccessor().SetProgressMessage(item, text.GetString());
}

void SendProgressTextWithNumber(const char* item, const XString& format, long number)
{
    Velkor::Debug::vkProgressAccessor().SetProgressMessageFmt(item, format.GetString(), number);
}

namespace
{
// Atomic, so threads can count without a lock. Nothing resets it: the warnings of one read are the
// difference between two readings.
std::atomic<long> g_loaderWarnings{0};
}

void CountLoaderWarning()
{
    ++g_loaderWarnings;
}

long LoaderWarningCount()
{
    return g_loaderWarnings.load();
}
} // namespace XmlSerialization
