/*
 * Keeps the lexical settings beside the position, so copying a context copies both, and a scan can
 * run ahead on a copy without touching the original. Each constructor that takes a text or a plain
 * cursor starts from the default settings; a language then replaces what differs through the
 * setters. Character sets and marks are held as bare pointers, bracket pairs as two bytes packed
 * in one number.
 */
#pragma once

// The code cursor: a cursor that carries a language's lexical settings (white space, line ends,
// comment marks, string quotes, escape character, bracket pairs) and reads words by them.

#include "vkLibraries/vkProgramParser2/parsers/context/parserContext.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ProgramParser2
{

class CCodeParserContext : public CParserContext
{
public:
    explicit CCodeParserContext(const XString& text) : CParserContext(text) { InitDefaultCodeParserSettings(); }
    CCodeParserContext(const char* begin, const char* end) : CParserContext(begin, end)
    {
        InitDefaultCodeParserSettings();
    }
    // Takes over only the position and range. The copy constructor below is the one that keeps
    // another context's settings.
    explicit CCodeParserContext(const CParserContext& cursor) : CParserContext(cursor)
    {
        InitDefaultCodeParserSettings();
    }
    CCodeParserContext(const CCodeParserContext&) = default;
    CCodeParserContext& operator=(const CCodeParserContext&) = default;

    void InitDefaultCodeParserSettings();

    const char* GetSeparators() const { return m_separators; }
    // Stores the pointer, not the characters, as the other setters of sets and marks do: the
    // string must outlive this context and its copies. String literals do.
    void SetSeparators(const char* set) { m_separators = set; }
    const char* GetEncapsulers() const { return m_encapsulers; }
    void SetEncapsulers(const char* set) { m_encapsulers = set; }
    const char* GetWhitespaceChars() const { return m_whitespaces; }
    void SetWhitespaces(const char* set) { m_whitespaces = set; }
    const char* GetNewLines() const { return m_newLines; }
    void SetNewLines(const char* set) { m_newLines = set; }
    std::vector<XString> GetSingleCommentMark() const { return m_singleCommentMarks; }
    // Gives the marks without the copy that GetSingleCommentMark makes; the reference is good only
    // as long as this context lives.
    const std::vector<XString>& SingleCommentMarks() const { return m_singleCommentMarks; }
    char GetEscapingChar() const { return m_escapingChar; }
    void SetEscapingChar(char c) { m_escapingChar = c; }
    std::pair<const char*, const char*> GetMultiCommentMark() const { return m_multiCommentMark; }
    // Both marks are stored as pointers too.
    void SetPairStartEndComentMark(const char* start, const char* end) { m_multiCommentMark = {start, end}; }
    uint16_t GetPairStartEndBracketMark() const { return m_brackets; }
    void SetPairStartEndBracketMark(uint16_t pair) { m_brackets = pair; }
    uint16_t GetPairParentheses() const { return m_parentheses; }
    void SetPairParenthess(uint16_t pair) { m_parentheses = pair; }
    uint16_t GetTemplateMarks() const { return m_templateMarks; }
    void SetTemplateMarks(uint16_t pair) { m_templateMarks = pair; }
    uint16_t GetArrayMarks() const { return m_arrayMarks; }
    void SetArrayMarks(uint16_t pair) { m_arrayMarks = pair; }

    // The mark that opens a run of attribute groups read as one comment (null: none).
    const char* GetAttributeMark() const { return m_attributeMark; }
    // The string is not copied, so it must stay alive as long as the context.
    void SetAttributeMark(const char* mark) { m_attributeMark = mark; }

    // Whether every byte of 128 or more belongs to a keyword (a language whose names are bytes,
    // whatever their encoding), not only the UTF-8 sequences of accented letters.
    bool GetNonAsciiKeywordBytes() const { return m_nonAsciiKeywordBytes; }
    // When set, such a byte counts as a one-byte keyword character and is not decoded as UTF-8.
    void SetNonAsciiKeywordBytes(bool all) { m_nonAsciiKeywordBytes = all; }

    // The opening character goes in the low byte and the closing one in the high byte: '(' 0x28
    // and ')' 0x29 give 0x2928. The casts to uint8_t keep a negative char from spreading its sign
    // bits over the other half.
    static uint16_t MakePair(char open, char close) { return uint16_t(uint8_t(open) | (uint8_t(close) << 8)); }
    static char PairOpen(uint16_t pair) { return char(pair & 0xFF); }
    static char PairClose(uint16_t pair) { return char(pair >> 8); }

    bool IsWhitespace(char c) const;
    bool IsCurrentCharWhitespace() const { return IsWhitespace(GetCurrentChar()); }
    static bool IsAsciiKeywordChar(char c);
    static int IsUtf8Char(char c);
    // Gives the byte length of the character, for the caller to advance by.
    int IsCurrentCharKeywordChar() const;

    // Virtual, so an override in a derived context also governs MoveToEndOfWhitespaces and
    // GetNextNonWhitespaceChar, which both go through it.
    virtual const char* SearchForEndOfWhitespaces(bool stopAtNewLine, bool* newLineFound = nullptr) const;
    void MoveToEndOfWhitespaces(bool stopAtNewLine, bool* newLineFound = nullptr)
    {
        m_current = SearchForEndOfWhitespaces(stopAtNewLine, newLineFound);
    }
    char GetNextNonWhitespaceChar() const;

    // In these three readers bit 1 of flags moves the cursor past the text read; with 0 it stays.
    XString ReadOneWord(int flags, const char* stopText = nullptr);
    XString ReadOneKeyword(int flags, const char* extraChars = nullptr);
    XString ReadAllowedChars(const char* allowedChars, int flags);
    // Strips one pair of equal quotes and throws where the opening quote has no match at the end.
    XString RemoveStringEncapsulersIfExists(const XString& text) const;

protected:
    // InitDefaultCodeParserSettings assigns all these again in the constructors, so a changed
    // default has to be changed there as well.
    const char* m_separators = ",;";
    const char* m_encapsulers = "'\"";
    const char* m_whitespaces = " \t\r\n";
    const char* m_newLines = "\r\n";
    // Empty until InitDefaultCodeParserSettings adds "//".
    std::vector<XString> m_singleCommentMarks;
    char m_escapingChar = '\\';
    std::pair<const char*, const char*> m_multiCommentMark{"/*", "*/"};
    uint16_t m_brackets = MakePair('{', '}');
    uint16_t m_parentheses = MakePair('(', ')');
    uint16_t m_templateMarks = MakePair('<', '>');
    uint16_t m_arrayMarks = MakePair('[', ']');
    const char* m_attributeMark = nullptr;
    bool m_nonAsciiKeywordBytes = false;
};

} // namespace ProgramParser2
