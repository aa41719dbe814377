#include "vkCore/vkMessageCenter/errorLine.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <string>

namespace Velkor
{
namespace MessageCenter
{

namespace
{
bool IsSpace(unsigned char c)
{
    return c <= ' ' || c == 0x7F;
}

// The trimmed text, as the bytes of XString.
std::string Trimmed(const XString& text)
{
    const char* begin = text.GetString();
    size_t first = 0, last = text.GetLength();
    while (first < last && IsSpace(static_cast<unsigned char>(begin[first])))
        ++first;
    while (last > first && IsSpace(static_cast<unsigned char>(begin[last - 1])))
        --last;
    return std::string(begin + first, last - first);
}
} // namespace

size_t CharacterStart(const std::string& text, size_t at, bool forward)
{
    const auto continues = [&text](size_t place) {
        return place < text.size() && (static_cast<unsigned char>(text[place]) & 0xC0) == 0x80;
    };
    if (forward)
        while (continues(at))
            ++at;
    else
        while (at > 0 && continues(at))
            --at;
    return at;
}

XString OneLine(const XString& text, size_t limit)
{
    if (text.IsNull())
        return text;
    const std::string source = Trimmed(text);
    std::string line;
    line.reserve(source.size() < limit ? source.size() : limit + 3);
    bool blank = false;
    for (char c : source)
    {
        if (IsSpace(static_cast<unsigned char>(c)))
        {
            blank = true;
            continue;
        }
        if (blank)
            line += ' ';
        blank = false;
        line += c;
        if (line.size() > limit)
            break;
    }
    if (line.size() > limit)
    {
        const size_t keep = limit > 3 ? limit - 3 : 0;
        line.resize(CharacterStart(line, keep));
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        line += "...";
    }
    return XString(line.c_str(), line.size());
}

namespace
{
// The one line of the text, and whether it lost more than the text's ends.
XString OneLineChanged(const XString& text, size_t limit, bool& changed)
{
    const XString line = OneLine(text, limit);
    const std::string trimmed = Trimmed(text);
    changed = trimmed.size() != line.GetLength() || trimmed.compare(0, trimmed.size(), line.GetString()) != 0;
    return line;
}
} // namespace

XString OneLineLogged(const XString& text, size_t limit)
{
    if (text.IsNullOrEmpty())
        return text;
    bool changed = false;
    const XString line = OneLineChanged(text, limit, changed);
    if (changed)
        VK_TRACE(g_channelLog, "%ts", text);
    return line;
}

XString ErrorLine(const XString& what, const XString& reason, size_t limit)
{
    if (reason.IsNullOrEmpty())
        return what;
    bool changed = false;
    const XString line = OneLineChanged(reason, limit, changed);
    if (line.IsEmpty())
        return what;
    if (changed)
        VK_TRACE(g_channelLog, "%ts: %ts", what, reason);
    return what + XString(": ") + line;
}

} // namespace MessageCenter
} // namespace Velkor
