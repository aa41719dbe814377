/*
 * Implements the word-level reading of the cursor: character classes, white space skipping and the
 * reading of keywords, words and character runs. The readers scan ahead with a separate pointer or
 * a copy and take the text between the cursor and that point; bit 1 of the flags then moves the
 * cursor there, and without it the call is a mere look ahead. A reader that finds nothing gives a
 * null string, not an empty one.
 */
#include "vkLibraries/vkProgramParser2/parsers/context/parserCodeContext.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringHelper.h"

#include <cstring>

namespace ProgramParser2
{

// Resets every setting of the class, so a language's own values must be set after this call. The
// comment marks are assigned, not appended, so that a second call does not double them.
void CCodeParserContext::InitDefaultCodeParserSettings()
{
    m_separators = ",;";
    m_encapsulers = "'\"";
    m_whitespaces = " \t\r\n";
    m_newLines = "\r\n";
    m_singleCommentMarks.assign(1, XString("//"));
    m_escapingChar = '\\';
    m_multiCommentMark = {"/*", "*/"};
    m_brackets = MakePair('{', '}');
    m_parentheses = MakePair('(', ')');
    m_templateMarks = MakePair('<', '>');
    m_arrayMarks = MakePair('[', ']');
    m_attributeMark = nullptr;
    m_nonAsciiKeywordBytes = false;
}

bool CCodeParserContext::IsWhitespace(char c) const
{
    // The zero test comes first because strchr also finds the terminator of the set, and a zero
    // byte would count as white space.
    return c && m_whitespaces && std::strchr(m_whitespaces, c);
}

bool CCodeParserContext::IsAsciiKeywordChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 128)
        return false;
    // Dots, colons and backslashes belong to the word, so "a.b", "A::B" and "A\B" are each read as
    // one keyword. A digit may also stand first.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' || u == ':' ||
           u == '\\' || u == '_';
}

int CCodeParserContext::IsUtf8Char(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    int count = 0;
    // Counts the leading one bits: 0xC3 gives 2, a lone continuation byte such as 0xA9 gives 1,
    // ASCII gives 0.
    while (u & 0x80)
    {
        ++count;
        u = static_cast<unsigned char>(u << 1);
    }
    return count;
}

int CCodeParserContext::IsCurrentCharKeywordChar() const
{
    // The result is the number of bytes to step over, not just a truth value; 0 means no keyword
    // character.
    if (!IsContextValid())
        return 0;
    const unsigned char first = static_cast<unsigned char>(*m_current);
    if (first < 128)
        return IsAsciiKeywordChar(char(first)) ? 1 : 0;
    if (m_nonAsciiKeywordBytes)
        return 1;
    int length = IsUtf8Char(char(first));
    // Refuses a stray continuation byte, an impossible length and a sequence cut off by the end of
    // the text, so the loop below stays within the text.
    if (length < 2 || length > 4 || size_t(length) > GetCharsLeft())
        return 0;
    // Keeps the payload bits of the first byte, then adds six from each that follows. For 0xC3
    // 0xA9: 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9, an accented "e".
    uint32_t code = first & (0x7F >> length);
    for (int i = 1; i < length; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(m_current[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    return Velkor::CStringAccentsHelper::IsDiacriticCharacter(wchar_t(code)) ? length : 0;
}

const char* CCodeParserContext::SearchForEndOfWhitespaces(bool stopAtNewLine, bool* newLineFound) const
{
    if (newLineFound)
        *newLineFound = false;
    if (!IsContextValid())
        return m_end;
    const char* p = m_current;
    while (p < m_end && IsWhitespace(*p))
    {
        if (m_newLines && std::strchr(m_newLines, *p))
        {
            if (newLineFound)
                *newLineFound = true;
            // The pointer stays on the line end itself, so the caller can still read it.
            if (stopAtNewLine)
                break;
        }
        ++p;
    }
    return p;
}

char CCodeParserContext::GetNextNonWhitespaceChar() const
{
    // Looks no further than the current line: before "  x" it gives "x", before a line end or the
    // end of the text 0.
    const char* p = SearchForEndOfWhitespaces(true);
    if (!p || p >= m_end)
        return 0;
    if (*p == 0 || (m_newLines && std::strchr(m_newLines, *p)))
        return 0;
    return *p;
}

XString CCodeParserContext::ReadOneKeyword(int flags, const char* extraChars)
{
    CCodeParserContext copy(*this);
    while (copy.IsContextValid())
    {
        int k = copy.IsCurrentCharKeywordChar();
        if (!k)
        {
            const char c = *copy.m_current;
            if (c && extraChars && std::strchr(extraChars, c))
                k = 1;
            else
                break;
        }
        // Steps over the whole character, so a multi-byte letter is never split.
        copy.m_current += k;
    }
    XString text = copy.GetFromMarkToCurrent(m_current, true);
    if (flags & 1)
        m_current = copy.m_current;
    return text;
}

XString CCodeParserContext::ReadOneWord(int flags, const char* stopText)
{
    const size_t stopLength = stopText ? std::strlen(stopText) : 0;
    const char* p = m_current;
    while (p && p < m_end)
    {
        if (IsWhitespace(*p))
            break;
        // The word ends before stopText, which stays unread. The length test keeps the comparison
        // within the text.
        if (stopLength && size_t(m_end - p) >= stopLength && std::memcmp(p, stopText, stopLength) == 0)
            break;
        ++p;
    }
    XString text = GetFromMarkToMark(m_current, p ? p : m_current, true);
    if ((flags & 1) && p)
        m_current = p;
    return text;
}

XString CCodeParserContext::ReadAllowedChars(const char* allowedChars, int flags)
{
    const char* p = m_current;
    while (p && p < m_end && *p && allowedChars && std::strchr(allowedChars, *p))
        ++p;
    XString text = GetFromMarkToMark(m_current, p ? p : m_current, true);
    if ((flags & 1) && p)
        m_current = p;
    return text;
}

XString CCodeParserContext::RemoveStringEncapsulersIfExists(const XString& text) const
{
    if (text.IsNullOrEmpty())
        return text;
    const char first = text.GetAt(0);
    if (!m_encapsulers || !std::strchr(m_encapsulers, first))
        return text;
    const char last = text.GetRevAt(0);
    // The length test keeps a lone quote from serving as its own closing mark. "'a'" gives "a",
    // text without an opening quote comes back unchanged, and a quote with no equal partner at the
    // end throws.
    if (text.GetLength() >= 2 && last == first)
        return XString(text.Mid(1, text.GetLength() - 2));
    VK_THROW_EXCEPTION_MSG("Inconsisten string encapsulation [%c and %c]. Loc: %ts", first, last, GetDebugLocation());
}

} // namespace ProgramParser2
