#pragma once

// The character cursor of every parser: a position in a text the caller keeps alive, searches,
// tests and extraction of text between marks. Positions count bytes.

#include "vkCore/vkString/vkString.h"

#include <vector>

namespace ProgramParser2
{

// True only for the null string itself: source text that reads "(NULL)" is text, not null.
inline bool IsNullText(const XString& text)
{
    return text.GetString() == XString::GetNullString().GetString();
}

class CParserContext
{
public:
    CParserContext() = default;
    CParserContext(const char* begin, const char* end) : m_current(begin), m_start(begin), m_end(end) {}
    explicit CParserContext(const XString& text) { SetData(text); }
    CParserContext(const CParserContext&) = default;
    CParserContext& operator=(const CParserContext&) = default;

    void SetData(const XString& text);

    void MoveBy(size_t count);
    void MoveTo(const char* position);
    void MoveTo(const CParserContext& other) { MoveTo(other.m_current); }

    size_t GetCharsLeft() const { return size_t(m_end - m_current); }
    bool IsAtEnd() const { return m_current == m_end; }
    bool IsContextValid() const { return m_current && m_start <= m_current && m_current < m_end; }
    char GetCurrentChar() const { return IsContextValid() ? *m_current : 0; }
    char GetNextChar() const { return IsContextValid() && m_current + 1 < m_end ? m_current[1] : 0; }
    XString GetCurrentString(size_t count) const;

    char ReadChar(int flags);
    XString ReadString(size_t count, int flags);

    bool TestCurrentChar(char c, int flags);
    bool TestCurrentChar(const char* set, int flags);
    bool TestCurrentString(const char* text, int flags, size_t maxLength = size_t(-1), size_t* outLength = nullptr);
    bool TestCurrentString(const XString& text, int flags, size_t maxLength = size_t(-1), size_t* outLength = nullptr)
    {
        return TestCurrentString(IsNullText(text) ? nullptr : text.GetString(), flags, maxLength, outLength);
    }
    bool TestCurrentString(const std::vector<XString>& texts, int flags, size_t* outIndex);

    const char* SearchForChar(char c, int flags) const;
    const char* SearchForChar(const char* set, int flags) const;
    const char* SearchForString(const char* text, int flags) const;
    const char* SearchForEndOfLine(int flags) const { return SearchForChar("\r\n", flags); }

    void MoveBeforeString(const char* text);
    void MoveAfterString(const char* text);
    void MoveAfterChar(char c);
    bool MoveBeforeEndOfLine(int flags);

    XString GetFromMarkToMark(const char* startMark, const char* endMark, bool nullIfEmpty) const;
    XString GetFromMarkToCurrent(const char* mark, bool nullIfEmpty) const
    {
        return GetFromMarkToMark(mark, m_current, nullIfEmpty);
    }
    XString GetFromCurrentToMark(const char* mark, bool nullIfEmpty) const
    {
        return GetFromMarkToMark(m_current, mark, nullIfEmpty);
    }
    XString GetFromMarkToCurrent(const CParserContext& other, bool nullIfEmpty) const
    {
        return GetFromMarkToMark(other.m_current, m_current, nullIfEmpty);
    }
    XString GetFromCurrentToMark(const CParserContext& other, bool nullIfEmpty) const
    {
        return GetFromMarkToMark(m_current, other.m_current, nullIfEmpty);
    }

    // "Line: N, Position: M" of the cursor (from 0); with the location text off, "Line: 0,
    // Position: 0" without counting, for a caller that puts the failure's line in place of the text.
    XString GetDebugLocation() const;
    void SetLocationText(bool on) { m_locationText = on; }

    const char* GetCurrent() const { return m_current; }
    const char* GetStart() const { return m_start; }
    const char* GetEnd() const { return m_end; }

protected:
    const char* m_current = nullptr;
    const char* m_start = nullptr;
    const char* m_end = nullptr;
    bool m_locationText = true;
};

} // namespace ProgramParser2
