/*
 * Dumps a block of memory to the trace channel as paired rows of characters and hexadecimal bytes.
 * The loop fills both texts together and hands them to WriteRows whenever 40 bytes are complete,
 * then once more for the rest.
 */
#include "vkCore/vkDebug/debugHelper/vkDebugMemory.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

namespace Velkor
{
namespace
{
const size_t g_bytesPerRow = 40;

void WriteRows(const stLocationInfo& location, const XString& characters, const XString& hexadecimals)
{
    vkTraceFileLineCategoryWritter(*MessageCenter::g_channelTrace, location)
        .Write("%ts\n%ts\n\n", characters, hexadecimals);
}
} // namespace

void CDebugHelperMemory::TraceMemoryBlock(const void* data, size_t size)
{
    // Skips the formatting of the whole block when nobody listens to the channel.
    if (!IsChannelActive(MessageCenter::g_channelTrace))
        return;
    const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    vkTraceFileLineCategoryWritter(*MessageCenter::g_channelTrace, location).Write("Memory [size:%d]:\n", size);
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    XString characters("");
    XString hexadecimals("");
    for (size_t i = 0; i < size; ++i)
    {
        // Unsigned, so bytes above 127 compare as large values and print as two digits.
        const unsigned char byte = bytes[i];
        // The range leaves out the space, which shows as a question mark; only a zero byte is left
        // blank.
        if (byte >= '!' && byte <= '~')
        {
            characters += static_cast<char>(byte);
            characters += "  ";
        }
        else if (byte == 0)
            characters += "   ";
        else
            characters += "?  ";
        hexadecimals.AppendFormat("%02x ", static_cast<unsigned>(byte));
        if ((i + 1) % g_bytesPerRow == 0)
        {
            WriteRows(location, characters, hexadecimals);
            characters = "";
            hexadecimals = "";
        }
    }
    // For 45 bytes this writes the last five.
    WriteRows(location, characters, hexadecimals);
    vkTraceFileLineCategoryWritter(*MessageCenter::g_channelTrace, location).WriteD("\n");
}
} // namespace Velkor
