/*
 * Moves a cursor through a text it does not own, by three pointers: start, current position and
 * end, with the end just past the last character. Reading and testing calls leave the position
 * alone unless bit 1 of the flags is set; searches never move it and give null when nothing is
 * found, or throw when bit 4 is set. The moving calls are built on the searches with bit 4 and go
 * through MoveTo, which keeps the position inside the text.
 */
#include "vkLibraries/vkProgramParser2/parsers/context/parserContext.h"

#include "vkCore/vkExceptions/exception.h"

#include <cstring>

namespace ProgramParser2
{

void CParserContext::SetData(const XString& text)
{
    // Only pointers into the string's buffer are kept, so the string must live on unchanged while
    // this cursor or a copy of it is in use.
    m_start = text.GetString();
    m_end = m_start + text.GetLength();
    m_current = m_start;
}

void CParserContext::MoveBy(size_t count)
{
    if (!m_current)
        return;
    // Compares with the characters left instead of adding first, so that a huge count stops at the
    // end and forms no pointer outside the text.
    if (count >= GetCharsLeft())
        m_current = m_end;
    else
        m_current += count;
}

void CParserContext::MoveTo(const char* position)
{
    if (!m_current)
        return;
    // The end itself is a valid position; one step further throws. A cursor without text ignores
    // the move altogether.
    if (position < m_start || position > m_end)
        VK_THROW_EXCEPTION_MSG("Invalid move to pointer. Char pointer isn't in parsed string range");
    m_current = position;
}

XString CParserContext::GetCurrentString(size_t count) const
{
    if (!IsContextValid())
        return XString(XString::GetNullString());
    // Near the end the result is shorter than asked: 5 characters wanted with 3 left gives 3.
    const size_t length = count < GetCharsLeft() ? count : GetCharsLeft();
    return XString(m_current, length);
}

char CParserContext::ReadChar(int flags)
{
    const char c = GetCurrentChar();
    if ((flags & 1) && IsContextValid())
        ++m_current;
    return c;
}

XString CParserContext::ReadString(size_t count, int flags)
{
    XString text = GetCurrentString(count);
    // Moves by the length actually read, which may be less than count.
    if ((flags & 1) && !IsNullText(text))
        MoveBy(text.GetLength());
    return text;
}

bool CParserContext::TestCurrentChar(char c, int flags)
{
    if (!IsContextValid() || *m_current != c)
        return false;
    if (flags & 1)
        ++m_current;
    return true;
}

bool CParserContext::TestCurrentChar(const char* set, int flags)
{
    const char c = GetCurrentChar();
    // A zero character is refused first, since strchr would find the set's own terminator and
    // report a match.
    if (!c || !set || !std::strchr(set, c))
        return false;
    if (flags & 1)
        ++m_current;
    return true;
}

bool CParserContext::TestCurrentString(const char* text, int flags, size_t maxLength, size_t* outLength)
{
    if (!text || !m_current)
        return false;
    // maxLength cuts the mark, not the text: "function" with 4 matches wherever "func" stands, and
    // the cursor then moves by 4.
    size_t length = std::strlen(text);
    if (maxLength < length)
        length = maxLength;
    // Set before the comparison, so the caller gets the length on a mismatch too.
    if (outLength)
        *outLength = length;
    // At the end nothing matches, not even an empty mark; elsewhere an empty mark matches and
    // moves nothing.
    if (IsAtEnd())
        return false;
    if (length > GetCharsLeft() || std::memcmp(m_current, text, length) != 0)
        return false;
    if (flags & 1)
        m_current += length;
    return true;
}

bool CParserContext::TestCurrentString(const std::vector<XString>& texts, int flags, size_t* outIndex)
{
    if (outIndex)
        *outIndex = size_t(-1);
    // The first match wins, so a mark must come before any shorter one it begins with: with "/"
    // listed ahead of "//", the longer is never reached. Without a match outIndex keeps
    // size_t(-1).
    for (size_t i = 0; i < texts.size(); ++i)
    {
        if (TestCurrentString(texts[i], flags))
        {
            if (outIndex)
                *outIndex = i;
            return true;
        }
    }
    return false;
}

const char* CParserContext::SearchForChar(char c, int flags) const
{
    if (m_current)
    {
        // memchr goes by length, so a zero byte inside the text does not end the search.
        const void* found = std::memchr(m_current, c, GetCharsLeft());
        if (found)
            return static_cast<const char*>(found);
    }
    if (flags & 4)
        VK_THROW_EXCEPTION_MSG("Program parser error, can't find [%c]", c);
    return nullptr;
}

const char* CParserContext::SearchForChar(const char* set, int flags) const
{
    if (m_current && set)
    {
        for (const char* p = m_current; p < m_end; ++p)
            if (*p == 0 || std::strchr(set, *p))
                return p;
    }
    if (flags & 4)
        VK_THROW_EXCEPTION_MSG("Program parser error, can't find one of char [%s]", set ? set : "");
    return nullptr;
}

const char* CParserContext::SearchForString(const char* text, int flags) const
{
    // An empty text is found at once, at the cursor.
    if (!text || !*text)
        return m_current;
    if (m_current)
    {
        const size_t length = std::strlen(text);
        for (const char* p = m_current; p + length <= m_end; ++p)
        {
            p = static_cast<const char*>(std::memchr(p, text[0], size_t(m_end - p)));
            if (!p || p + length > m_end)
                break;
            if (std::memcmp(p, text, length) == 0)
                return p;
        }
    }
    if (flags & 4)
        VK_THROW_EXCEPTION_MSG("Program parser error, can't find [%s]", text);
    return nullptr;
}

void CParserContext::MoveBeforeString(const char* text)
{
    // Bit 4 makes a failed search throw, so no null pointer reaches MoveTo.
    MoveTo(SearchForString(text, 4));
}

void CParserContext::MoveAfterString(const char* text)
{
    const char* found = SearchForString(text, 4);
    MoveTo(found + std::strlen(text));
}

void CParserContext::MoveAfterChar(char c)
{
    MoveTo(SearchForChar(c, 4) + 1);
}

bool CParserContext::MoveBeforeEndOfLine(int flags)
{
    // The cursor stops on the line end, not after it. On a last line without one it goes to the
    // end of the text, unless bit 4 asks for an exception.
    const char* found = SearchForChar("\r\n", 0);
    if (!found)
    {
        if (flags & 4)
            VK_THROW_EXCEPTION_MSG("Can't find end of line");
        found = m_end;
    }
    MoveTo(found);
    return true;
}

XString CParserContext::GetFromMarkToMark(const char* startMark, const char* endMark, bool nullIfEmpty) const
{
    if (startMark < m_start || startMark > m_end)
        VK_THROW_EXCEPTION_MSG("Invalid start mark pointer position. Position out of code range");
    if (endMark < m_start || endMark > m_end)
        VK_THROW_EXCEPTION_MSG("Invalid end mark pointer position. Position out of code range");
    // The end mark is exclusive, and the marks must be given in order; swapped ones throw, as
    // otherwise the length below would wrap to a huge number.
    if (endMark < startMark)
        VK_THROW_EXCEPTION_MSG("Invalid mark pointers. Start can't be larger than end");
    // nullIfEmpty lets a caller tell "nothing read" (null) from a range that is merely empty.
    if (startMark == endMark)
        return nullIfEmpty ? XString(XString::GetNullString()) : XString("");
    return XString(startMark, size_t(endMark - startMark));
}

XString CParserContext::GetDebugLocation() const
{
    // With location text switched off the answer is fixed and says nothing of the cursor; this
    // avoids the scan from the start of the text.
    if (!m_locationText)
        return XString("Line: 0, Position: 0");
    int line = 0;
    const char* lineStart = m_start;
    for (const char* p = m_start; p && p < m_current; ++p)
    {
        if (*p == '\r' || *p == '\n' || *p == 0)
        {
            ++line;
            lineStart = p + 1;
        }
    }
    XString location;
    location.Format("Line: %d, Position: %d", line, int(m_current - lineStart));
    return location;
}

} // namespace ProgramParser2
