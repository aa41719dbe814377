#pragma once

// Manipulation mixin of XString: searching, cutting, replacing, trimming and case changes.
// Positions and lengths count bytes; -1 (the largest size_t) means absent in results and
// the end of the text / no limit in arguments. The null string counts as its text "(NULL)".

#include "vkCore/vkString/UniversalCore/StringBase.h"

#include <utility>

namespace String
{
class CSmartString;

class CSmartStringManipulation
{
public:
    typedef CStringHolder<string_trait<char>> holder_type;

    enum AppendMode
    {
        AppendModeJoin = 0,   // exactly one delimiter between the old text and the new one
        AppendModeAlways = 1, // always writes the delimiter
    };

    // Made by CSmartString with itself.
    explicit CSmartStringManipulation(holder_type*) {}
    CSmartStringManipulation(const CSmartStringManipulation&) = delete;
    CSmartStringManipulation& operator=(const CSmartStringManipulation&) { return *this; }

    // Searching
    size_t Find(const char* pattern, size_t start = 0) const;
    size_t Find(char c, size_t start = 0) const;
    size_t ReverseFind(const char* pattern, size_t start = 0, size_t end = size_t(-1)) const;
    size_t FindBinary(const char* pattern, size_t start = 0, size_t patternLength = size_t(-1)) const;
    std::pair<size_t, size_t> FindReplacableMark(const char* mark, size_t start = 0) const;
    size_t Count(const char* pattern) const;
    size_t Count(char c) const;
    bool StartsWith(const char* prefix, bool caseSensitive = true) const;
    bool StartsWith(char c) const;
    bool EndsWith(const char* suffix, bool caseSensitive = true) const;
    bool EndsWith(char c) const;
    char GetAt(size_t position) const;
    char GetRevAt(size_t position) const;

    // Parts of the text (new holders)
    holder_type Mid(size_t start, size_t count) const;
    holder_type Mid(size_t start) const;
    holder_type Left(size_t count) const;
    holder_type Right(size_t count) const;
    holder_type SubstringBefore(const char* pattern, bool mustBeTrue, bool wholeIfAbsent) const;
    holder_type SubstringAfter(const char* pattern, bool mustBeTrue, bool wholeIfAbsent) const;
    holder_type SubstringBeforeLast(const char* pattern, bool mustBeTrue, bool wholeIfAbsent) const;
    holder_type SubstringAfterLast(const char* pattern, bool mustBeTrue, bool wholeIfAbsent) const;

    // Changes of the text
    bool Replace(char from, char to);
    size_t Replace(const char* pattern, const char* replacement);
    bool ReplaceMultipleCharacters(const char* characters, char to);
    void SetAt(size_t position, char c);
    void SetRevAt(size_t position, char c);
    size_t Delete(size_t start, size_t count = 1);
    size_t ReverseDelete(size_t fromEnd, size_t count = 1);
    void DeleteLastChar(char c);
    void DeleteLastString(const char* suffix);
    void DeleteBetweenMarks(const char* startMark, const char* endMark, bool includeMarks);
    bool AppendDelimiter(const char* delimiter);
    bool AppendWithDelimiter(const char* text, const char* delimiter, AppendMode mode = AppendModeJoin);
    CSmartString& MakeUpper();
    CSmartString& MakeLower();
    CSmartString& MakeFirstUpper();
    CSmartString& MakeFirstLower();
    CSmartString& MakeReverse();
    CSmartString& TrimRight();
    CSmartString& TrimLeft();
    CSmartString& Trim();

private:
    // The string this part of: every one is a base of CSmartString, which holds the text; no
    // pointer of its own is kept (each string would carry three).
    holder_type* OwnText() const;

    CSmartString& Self();
    size_t FindLast(const char* pattern) const;
};
} // namespace String
