/*
 * Rewrites tabs and line breaks as two-character escapes, so "a", tab, "b" grows from three
 * characters to four.
 */
#include "vkCore/vkLogger/logText.h"

#include <cctype>
#include <cstring>

namespace Velkor
{
namespace MessageCenter
{

XString EscapeLogField(const XString& text)
{
    const char* begin = text.GetString();
    const size_t length = text.GetLength();
    // Text without any of the three characters is returned as it came, and no new string is built.
    if (!std::memchr(begin, '\t', length) && !std::memchr(begin, '\r', length) && !std::memchr(begin, '\n', length))
        return text;
    XString result("");
    for (size_t i = 0; i < length; ++i)
    {
        switch (begin[i])
        {
        case '\t': result += "\\t"; break;
        case '\r': result += "\\r"; break;
        case '\n': result += "\\n"; break;
        default: result += begin[i]; break;
        }
    }
    return result;
}

} // namespace MessageCenter
} // namespace Velkor
