#include "vkCore/vkSystem/commandLine/commandLineParserUtils.h"

#include <cstring>
#include <string>

namespace Velkor
{

namespace
{
XString Part(const char* begin, const char* end)
{
    return XString(begin, static_cast<size_t>(end - begin));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// stCommandLineRawBlock

XString stCommandLineRawBlock::GetContent(bool keepQuotes) const
{
    if (keepQuotes)
        return m_content;
    const size_t length = m_content.GetLength();
    const char* text = m_content.GetString();
    if (length >= 1 && text[0] == '"' && text[length - 1] == '"')
    {
        if (length == 1)
            return XString("");
        return XString(text + 1, length - 2);
    }
    return m_content;
}

void stCommandLineRawBlock::SetContent(const XString& text, bool addQuotes)
{
    m_begin = nullptr;
    m_end = nullptr;
    m_content = text;
    if (!addQuotes)
        return;
    if (!m_content.StartsWith('"'))
        m_content = XString("\"") + m_content;
    if (!m_content.EndsWith('"'))
        m_content += '"';
}

// ---------------------------------------------------------------------------------------------
// Lists

void CCommandLineParserUtils::AddParamIntroducer(const XString& introducer)
{
    m_introducers.push_back(introducer);
}

void CCommandLineParserUtils::AddParamValueDivider(char divider)
{
    m_dividers.push_back(stCommandLineValueDivider{divider, false});
}

void CCommandLineParserUtils::AddEncapsuledValueDivider(char divider)
{
    m_dividers.push_back(stCommandLineValueDivider{divider, true});
}

void CCommandLineParserUtils::ClearParamIntroducers()
{
    m_introducers.clear();
}

void CCommandLineParserUtils::ClearParamValueDividers()
{
    m_dividers.clear();
}

// ---------------------------------------------------------------------------------------------
// Scanners

const char* CCommandLineParserUtils::SearchForEncapsulerEnd(const char* position)
{
    if (!position)
        return nullptr;
    bool escaped = false;
    for (; *position; ++position)
    {
        if (escaped)
            escaped = false;
        else if (*position == '\\')
            escaped = true;
        else if (*position == '"')
            break;
    }
    return position;
}

const char* CCommandLineParserUtils::SearchForEmptyDivider(const char* position)
{
    if (!position)
        return nullptr;
    while (*position && *position != ' ')
        ++position;
    return position;
}

const char* CCommandLineParserUtils::SkipEmptyDividers(const char* position)
{
    if (!position)
        return nullptr;
    while (*position == ' ')
        ++position;
    return position;
}

// ---------------------------------------------------------------------------------------------
// Splitting

stCommandLineRawBlock CCommandLineParserUtils::ParseBlock(const char* position)
{
    stCommandLineRawBlock block;
    if (!position)
    {
        block.m_content = XString(static_cast<const char*>(nullptr));
        return block;
    }
    const char* scan = position;
    bool escaped = false;
    while (*scan)
    {
        const char c = *scan;
        if (c == ' ')
        {
            if (!escaped)
                break;
            escaped = false;
            ++scan;
            continue;
        }
        if (c == '"' && !escaped)
        {
            const char* close = SearchForEncapsulerEnd(scan + 1);
            if (!*close)
            {
                scan = close; // never closed: the block runs to the end of the text
                break;
            }
            scan = close + 1;
            continue;
        }
        escaped = (c == '\\');
        ++scan;
    }
    block.m_begin = position;
    block.m_end = scan;
    block.m_content = Part(position, scan);
    return block;
}

std::vector<stCommandLineRawBlock> CCommandLineParserUtils::ParseBlocks(const XString& text)
{
    std::vector<stCommandLineRawBlock> blocks;
    const char* position = text.GetString();
    while (position && *position)
    {
        stCommandLineRawBlock block = ParseBlock(position);
        position = SkipEmptyDividers(block.m_end);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// ---------------------------------------------------------------------------------------------
// Interpreting

stCommandLineItem CCommandLineParserUtils::InterpretArgument(const XString& text, bool isExecutable) const
{
    stCommandLineItem item;
    if (isExecutable)
    {
        item.m_type = enmExecutable;
        item.m_value = text;
        return item;
    }
    for (const XString& introducer : m_introducers)
    {
        if (!text.StartsWith(introducer.GetString()))
            continue;
        XString name(text.GetString() + introducer.GetLength(), text.GetLength() - introducer.GetLength());
        const char* begin = name.GetString();
        const size_t length = name.GetLength();
        for (const stCommandLineValueDivider& divider : m_dividers)
        {
            const void* found = std::memchr(begin, divider.m_divider, length);
            if (!found)
                continue;
            const char* at = static_cast<const char*>(found);
            const char* valueEnd = begin + length;
            if (divider.m_encapsulated)
            {
                const void* close =
                    std::memchr(at + 1, divider.m_divider, static_cast<size_t>(begin + length - at - 1));
                if (!close)
                    continue;
                valueEnd = static_cast<const char*>(close);
            }
            item.m_value = Part(at + 1, valueEnd);
            name = Part(begin, at);
            break;
        }
        item.m_name = name;
        return item;
    }
    item.m_value = text;
    return item;
}

stCommandLineItem CCommandLineParserUtils::InterpretBlock(const stCommandLineRawBlock& block, bool isExecutable) const
{
    return InterpretArgument(block.GetContent(false), isExecutable);
}

std::vector<stCommandLineItem>
CCommandLineParserUtils::InterpretBlocks(const std::vector<stCommandLineRawBlock>& blocks, bool firstIsExecutable) const
{
    std::vector<stCommandLineItem> items;
    items.reserve(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i)
        items.push_back(InterpretBlock(blocks[i], firstIsExecutable && i == 0));
    return items;
}

std::vector<stCommandLineItem> CCommandLineParserUtils::ParseAndInterpretBlocks(const XString& text,
                                                                                bool firstIsExecutable) const
{
    return InterpretBlocks(ParseBlocks(text), firstIsExecutable);
}

// ---------------------------------------------------------------------------------------------
// Text helpers

XString CCommandLineParserUtils::JoinBlocksToString(const std::vector<stCommandLineRawBlock>& blocks)
{
    XString result("");
    for (const stCommandLineRawBlock& block : blocks)
    {
        if (!result.IsEmpty() && !result.EndsWith(' '))
            result += ' ';
        result += block.m_content;
    }
    return result;
}

CFilePath CCommandLineParserUtils::GetExecutablePath(const XString& commandLine)
{
    return CFilePath(ParseBlock(commandLine.GetString()).GetContent(false));
}

XString CCommandLineParserUtils::GetCommandParamsFromCommandLine(const XString& commandLine)
{
    const char* text = commandLine.GetString();
    if (!text || !*text)
        return XString("");
    if (*text == '"')
    {
        const char* close = SearchForEncapsulerEnd(text + 1);
        if (!*close)
            return XString("");
        return XString(SkipEmptyDividers(close + 1));
    }
    const char* blank = SearchForEmptyDivider(text);
    if (!*blank)
        return XString("");
    return XString(SkipEmptyDividers(blank + 1));
}

// ---------------------------------------------------------------------------------------------
// Argument lists as text

XString CCommandLineParserUtils::QuoteArguments(const std::vector<XString>& arguments)
{
    XString text("");
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const XString& argument = arguments[i];
        if (i)
            text += ' ';
        const char* begin = argument.IsNull() ? "" : argument.GetString();
        const size_t length = argument.IsNull() ? 0 : argument.GetLength();
        bool quoted = length == 0;
        for (size_t j = 0; j < length && !quoted; ++j)
            quoted = std::strchr(" \t\r\n\"\\", begin[j]) != nullptr;
        if (!quoted)
        {
            text += argument;
            continue;
        }
        text += '"';
        for (size_t j = 0; j < length; ++j)
        {
            if (begin[j] == '"' || begin[j] == '\\')
                text += '\\';
            text += begin[j];
        }
        text += '"';
    }
    return text;
}

std::vector<XString> CCommandLineParserUtils::SplitQuotedArguments(const XString& text)
{
    std::vector<XString> arguments;
    if (text.IsNull())
        return arguments;
    const char* position = text.GetString();
    const char* const end = position + text.GetLength();
    while (position < end)
    {
        while (position < end && std::strchr(" \t\r\n", *position) && *position)
            ++position;
        if (position >= end)
            break;
        std::string argument;
        bool inQuotes = false;
        for (; position < end; ++position)
        {
            const char c = *position;
            if (!inQuotes && std::strchr(" \t\r\n", c) && c)
                break;
            if (c == '"')
                inQuotes = !inQuotes;
            else if (c == '\\' && position + 1 < end)
                argument += *++position;
            else
                argument += c;
        }
        arguments.emplace_back(argument.data(), argument.size());
    }
    return arguments;
}

} // namespace Velkor
