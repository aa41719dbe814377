/*
 * Searches, cuts and edits the text of the CSmartString that this mixin is a base of. Positions
 * are byte offsets, and npos stands for "not found" in results and for "up to the end" in counts.
 * Searches built on strstr or strchr stop at the first NUL, while FindBytes and the methods using
 * the stored length also cover bytes behind one. Edits first look whether there is anything to do,
 * then take a writable buffer with GetBuffer and, where the size changes, finish with SetLength.
 * Pointers from GetString should not be used after GetBuffer or Append, since the block may move.
 */
#include "vkCore/vkString/SmartString/Extensions/SmartStringManipulation.h"

#include "vkCore/vkString/SmartString/SmartString.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctype.h>
#include <string>
#include <vector>

namespace String
{
namespace
{
const size_t npos = size_t(-1);

inline bool IsSpace(char c)
{
    // The cast matters: passing a negative char to the ctype functions is undefined.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

inline bool IsMarkCharacter(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return std::islower(u) || std::isupper(u) || std::isdigit(u) || c == '_';
}

// Byte-wise search over [start, length) of text, embedded NULs included.
size_t FindBytes(const char* text, size_t length, const char* pattern, size_t patternLength, size_t start)
{
    // The order of the tests keeps length - start from wrapping below zero.
    if (start > length || length - start < patternLength)
        return npos;
    // An empty pattern matches at start itself; it must leave here because the loop reads
    // pattern[0].
    if (patternLength == 0)
        return start;
    const size_t last = length - patternLength;
    for (size_t i = start; i <= last; ++i)
    {
        // Comparing the first byte here spares a memcmp call at positions that cannot match.
        if (text[i] == pattern[0] && std::memcmp(text + i + 1, pattern + 1, patternLength - 1) == 0)
            return i;
    }
    return npos;
}
} // namespace

CSmartStringManipulation::holder_type* CSmartStringManipulation::OwnText() const
{
    // The const_cast lets const and changing methods share this accessor, so const methods must
    // not write through the result.
    return static_cast<CSmartString*>(const_cast<CSmartStringManipulation*>(this));
}

CSmartString& CSmartStringManipulation::Self()
{
    return *static_cast<CSmartString*>(this);
}

// ---- searching ---------------------------------------------------------------------------

size_t CSmartStringManipulation::Find(const char* pattern, size_t start) const
{
    // A start equal to the length is allowed and searches the empty rest, where only an empty
    // pattern is found.
    if (!pattern || start > OwnText()->GetLength())
        return npos;
    const char* text = OwnText()->GetString();
    const char* found = std::strstr(text + start, pattern);
    return found ? static_cast<size_t>(found - text) : npos;
}

size_t CSmartStringManipulation::Find(char c, size_t start) const
{
    if (start > OwnText()->GetLength())
        return npos;
    const char* text = OwnText()->GetString();
    // strchr also matches the terminator, so searching for a NUL character gives the position of
    // the first NUL instead of npos.
    const char* found = std::strchr(text + start, c);
    return found ? static_cast<size_t>(found - text) : npos;
}

// Walks forward from match to match and keeps the last one beginning before end; the match itself
// may reach past end. Stepping by one character also finds overlapping matches: "aa" in "aaa"
// gives 1. An empty pattern ends too, because Find returns npos once the start exceeds the length.
size_t CSmartStringManipulation::ReverseFind(const char* pattern, size_t start, size_t end) const
{
    size_t position = Find(pattern, start);
    if (position == npos || position >= end)
        return npos;
    for (;;)
    {
        const size_t next = Find(pattern, position + 1);
        if (next == npos || next >= end)
            return position;
        position = next;
    }
}

size_t CSmartStringManipulation::FindLast(const char* pattern) const
{
    return ReverseFind(pattern, 0, npos);
}

size_t CSmartStringManipulation::FindBinary(const char* pattern, size_t start, size_t patternLength) const
{
    if (!pattern)
        return npos;
    // An explicit length allows patterns that contain NULs; npos means the pattern is
    // NUL-terminated.
    if (patternLength == npos)
        patternLength = std::strlen(pattern);
    return FindBytes(OwnText()->GetString(), OwnText()->GetLength(), pattern, patternLength, start);
}

// Returns the half-open range from the mark through the letters, digits and underscores after its
// first character. In "Hi $name!" the mark "$" gives {3, 8}, which covers "$name".
std::pair<size_t, size_t> CSmartStringManipulation::FindReplacableMark(const char* mark, size_t start) const
{
    const size_t begin = Find(mark, start);
    if (begin == npos)
        return {npos, npos};
    const char* text = OwnText()->GetString();
    const size_t length = OwnText()->GetLength();
    size_t end = begin + 1;
    while (end < length && IsMarkCharacter(text[end]))
        ++end;
    // An empty mark found at the very end would make end one more than the length, hence the
    // limit.
    return {begin, std::min(end, length)};
}

size_t CSmartStringManipulation::Count(const char* pattern) const
{
    // An empty pattern would never advance the loop below, so it counts as zero.
    if (!pattern || !*pattern || OwnText()->IsEmpty())
        return 0;
    const size_t patternLength = std::strlen(pattern);
    size_t count = 0;
    // Continues behind each match, so matches do not overlap: "aa" occurs twice in "aaaa".
    for (const char* p = std::strstr(OwnText()->GetString(), pattern); p; p = std::strstr(p + patternLength, pattern))
        ++count;
    return count;
}

size_t CSmartStringManipulation::Count(char c) const
{
    const char* text = OwnText()->GetString();
    // Counts over the stored length, so characters behind an embedded NUL are included, unlike in
    // the pattern overload.
    return static_cast<size_t>(std::count(text, text + OwnText()->GetLength(), c));
}

bool CSmartStringManipulation::StartsWith(const char* prefix, bool caseSensitive) const
{
    if (!prefix)
        return false;
    const size_t n = std::strlen(prefix);
    if (n == 0)
        return true;
    // strncmp stops at the terminator of a text shorter than the prefix, so no separate length
    // test is needed.
    if (caseSensitive)
        return std::strncmp(OwnText()->GetString(), prefix, n) == 0;
    return string_trait<char>::Compare(OwnText()->GetString(), prefix, false, n) == 0;
}

bool CSmartStringManipulation::StartsWith(char c) const
{
    return !OwnText()->IsEmpty() && OwnText()->GetString()[0] == c;
}

bool CSmartStringManipulation::EndsWith(const char* suffix, bool caseSensitive) const
{
    if (!suffix)
        return false;
    const size_t n = std::strlen(suffix);
    const size_t length = OwnText()->GetLength();
    // Without this test, tail would point before the start of the text. An empty suffix passes and
    // matches.
    if (n > length)
        return false;
    const char* tail = OwnText()->GetString() + length - n;
    if (caseSensitive)
        return std::memcmp(tail, suffix, n) == 0;
    return string_trait<char>::Compare(tail, suffix, false, n) == 0;
}

bool CSmartStringManipulation::EndsWith(char c) const
{
    const size_t length = OwnText()->GetLength();
    return length > 0 && OwnText()->GetString()[length - 1] == c;
}

char CSmartStringManipulation::GetAt(size_t position) const
{
    // A position outside the text yields 0, which looks the same as a stored NUL.
    if (!VK_CHECK(position < OwnText()->GetLength(), "GetAt"))
        return 0;
    return OwnText()->GetString()[position];
}

char CSmartStringManipulation::GetRevAt(size_t position) const
{
    // Position 0 is the last character. A position beyond the text wraps to a huge value that
    // GetAt rejects: with length 3, position 3 becomes the largest size_t.
    return GetAt(OwnText()->GetLength() - 1 - position);
}

// ---- parts of the text -------------------------------------------------------------------

CSmartStringManipulation::holder_type CSmartStringManipulation::Mid(size_t start, size_t count) const
{
    const size_t length = OwnText()->GetLength();
    // Comparing with length - start instead of adding start and count avoids overflow. On "hello",
    // Mid(3, 10) is cut to two characters and gives "lo"; a start at or past the end gives an
    // empty string.
    if (start >= length)
        start = length, count = 0;
    else if (count == npos || count > length - start)
        count = length - start;
    // The whole text is returned as a copy of the holder, without filling a new buffer.
    if (start == 0 && count == length && length > 0)
        return *OwnText();
    holder_type result;
    char* buffer = result.GetBuffer(count);
    std::memcpy(buffer, OwnText()->GetString() + start, count);
    result.SetLength(count);
    return result;
}

CSmartStringManipulation::holder_type CSmartStringManipulation::Mid(size_t start) const
{
    return Mid(start, npos);
}

CSmartStringManipulation::holder_type CSmartStringManipulation::Left(size_t count) const
{
    // Too large a count is no error and returns the whole text.
    if (count >= OwnText()->GetLength())
        return *OwnText();
    return Mid(0, count);
}

CSmartStringManipulation::holder_type CSmartStringManipulation::Right(size_t count) const
{
    const size_t length = OwnText()->GetLength();
    if (count >= length)
        return *OwnText();
    return Mid(length - count, count);
}

namespace
{
// Common fallback of the Substring methods when the pattern is not found: either the whole text or
// the null string.
CStringHolder<string_trait<char>> Absent(const CStringHolder<string_trait<char>>& whole, bool wholeIfAbsent)
{
    if (wholeIfAbsent)
        return whole;
    return CStringBase::GetNullString();
}
} // namespace

// For "a.b.c" and ".", the four methods give "a" before, "b.c" after, "a.b" before the last and
// "c" after the last match.
CSmartStringManipulation::holder_type CSmartStringManipulation::SubstringBefore(const char* pattern, bool mustBeTrue,
                                                                                bool wholeIfAbsent) const
{
    VK_CHECK(mustBeTrue, "SubstringBefore");
    const size_t position = Find(pattern, 0);
    if (position == npos)
        return Absent(*OwnText(), wholeIfAbsent);
    return Mid(0, position);
}

CSmartStringManipulation::holder_type CSmartStringManipulation::SubstringAfter(const char* pattern, bool mustBeTrue,
                                                                               bool wholeIfAbsent) const
{
    VK_CHECK(mustBeTrue, "SubstringAfter");
    const size_t position = Find(pattern, 0);
    if (position == npos)
        return Absent(*OwnText(), wholeIfAbsent);
    // strlen is reached only with a non-null pattern, since Find reports npos for null and the
    // method has returned by then.
    return Mid(position + std::strlen(pattern));
}

CSmartStringManipulation::holder_type
CSmartStringManipulation::SubstringBeforeLast(const char* pattern, bool mustBeTrue, bool wholeIfAbsent) const
{
    VK_CHECK(mustBeTrue, "SubstringBeforeLast");
    const size_t position = FindLast(pattern);
    if (position == npos)
        return Absent(*OwnText(), wholeIfAbsent);
    return Mid(0, position);
}

CSmartStringManipulation::holder_type CSmartStringManipulation::SubstringAfterLast(const char* pattern, bool mustBeTrue,
                                                                                   bool wholeIfAbsent) const
{
    VK_CHECK(mustBeTrue, "SubstringAfterLast");
    const size_t position = FindLast(pattern);
    if (position == npos)
        return Absent(*OwnText(), wholeIfAbsent);
    return Mid(position + std::strlen(pattern));
}

// ---- changes of the text -----------------------------------------------------------------

bool CSmartStringManipulation::Replace(char from, char to)
{
    // False means only that both characters are equal; a text without the character still gives
    // true.
    if (from == to)
        return false;
    const size_t length = OwnText()->GetLength();
    // Looking first avoids asking for a writable buffer when nothing would change.
    if (!std::memchr(OwnText()->GetString(), from, length))
        return true;
    char* buffer = OwnText()->GetBuffer(length);
    std::replace(buffer, buffer + length, from, to);
    return true;
}

// Collects the matches in the old text first, then shifts the pieces within one buffer. Inserted
// text is therefore not searched again, and the final size is known before writing. Returns the
// number of replacements; a null replacement deletes the matches.
size_t CSmartStringManipulation::Replace(const char* pattern, const char* replacement)
{
    const size_t length = OwnText()->GetLength();
    if (!pattern || !*pattern || length == 0)
        return 0;
    // After the search only this length is used, not the pattern's characters, so a pattern inside
    // the string's own block needs no copy.
    const size_t patternLength = std::strlen(pattern);
    std::vector<size_t> positions;
    const char* text = OwnText()->GetString();
    for (size_t p = FindBytes(text, length, pattern, patternLength, 0); p != npos;
         p = FindBytes(text, length, pattern, patternLength, p + patternLength))
        positions.push_back(p);
    if (positions.empty())
        return 0;

    // The replacement may lie in the string's own block, which is written below.
    std::string ownCopy;
    const size_t replacementLength = replacement ? std::strlen(replacement) : 0;
    std::less<const char*> less;
    if (replacement && !less(replacement, text) && less(replacement, text + OwnText()->GetCapacity()))
    {
        ownCopy.assign(replacement, replacementLength);
        replacement = ownCopy.c_str();
    }

    const size_t count = positions.size();
    // Matches do not overlap, so the subtraction cannot go below zero. Replacing "." by "::" in
    // "a.b.c" gives 5 - 2 + 4 = 7.
    const size_t newLength = length - count * patternLength + count * replacementLength;
    // The buffer has to hold the old text as well, because shrinking still reads up to the old
    // length.
    char* buffer = OwnText()->GetBuffer(std::max(length, newLength));
    // When the text does not grow, write never passes read, so working from the front does not
    // overwrite unread characters.
    if (replacementLength <= patternLength)
    {
        size_t write = 0, read = 0;
        for (size_t position : positions)
        {
            std::memmove(buffer + write, buffer + read, position - read);
            write += position - read;
            if (replacementLength)
                std::memcpy(buffer + write, replacement, replacementLength);
            write += replacementLength;
            read = position + patternLength;
        }
        std::memmove(buffer + write, buffer + read, length - read);
    }
    else
    {
        // Growing text is filled from the back for the same reason. In the "a.b.c" example "c"
        // moves to 6, "::" goes to 4, "b" moves to 3 and "::" goes to 1; the leading "a" is
        // already in place.
        size_t write = newLength, read = length;
        for (size_t i = count; i-- > 0;)
        {
            const size_t tailStart = positions[i] + patternLength;
            const size_t tail = read - tailStart;
            write -= tail;
            std::memmove(buffer + write, buffer + tailStart, tail);
            write -= replacementLength;
            std::memcpy(buffer + write, replacement, replacementLength);
            read = positions[i];
        }
    }
    OwnText()->SetLength(newLength);
    return count;
}

bool CSmartStringManipulation::ReplaceMultipleCharacters(const char* characters, char to)
{
    if (!characters)
        return true;
    const size_t length = OwnText()->GetLength();
    const char* text = OwnText()->GetString();
    // strchr would match its own terminator for a NUL, so the test on c keeps embedded NULs
    // unchanged.
    auto matches = [characters](char c) { return c != 0 && std::strchr(characters, c) != nullptr; };
    if (std::find_if(text, text + length, matches) == text + length)
        return true;
    char* buffer = OwnText()->GetBuffer(length);
    std::replace_if(buffer, buffer + length, matches, to);
    return true;
}

void CSmartStringManipulation::SetAt(size_t position, char c)
{
    const size_t length = OwnText()->GetLength();
    if (!VK_CHECK(position < length, "SetAt"))
        return;
    // Requests the current length so that the rest of the text is kept and only one byte changes.
    OwnText()->GetBuffer(length)[position] = c;
}

void CSmartStringManipulation::SetRevAt(size_t position, char c)
{
    // As in GetRevAt, a position beyond the text wraps and is refused by the range check in SetAt.
    SetAt(OwnText()->GetLength() - 1 - position, c);
}

// Returns the length after the deletion, which is the old length if start lies at or past the end.
size_t CSmartStringManipulation::Delete(size_t start, size_t count)
{
    const size_t length = OwnText()->GetLength();
    if (start >= length)
        return length;
    if (count == npos || count > length - start)
        count = length - start;
    if (count == 0)
        return length;
    char* buffer = OwnText()->GetBuffer(length);
    // Closes the gap by moving the tail down; memmove is needed because the ranges may overlap. On
    // "abcdef", Delete(1, 2) moves "def" to 1 and sets length 4, giving "adef".
    std::memmove(buffer + start, buffer + start + count, length - start - count);
    OwnText()->SetLength(length - count);
    return length - count;
}

size_t CSmartStringManipulation::ReverseDelete(size_t fromEnd, size_t count)
{
    // fromEnd characters at the end are skipped: on "abcdef", ReverseDelete(1, 2) starts at 3 and
    // leaves "abcf". Signed arithmetic makes a start before the text show up as negative instead
    // of wrapping.
    const long long start = static_cast<long long>(OwnText()->GetLength()) - static_cast<long long>(fromEnd) -
                            static_cast<long long>(count);
    return Delete(start < 0 ? 0 : static_cast<size_t>(start), count);
}

void CSmartStringManipulation::DeleteLastChar(char c)
{
    // EndsWith is false for an empty text, so the subtraction cannot wrap.
    if (EndsWith(c))
        Delete(OwnText()->GetLength() - 1, 1);
}

void CSmartStringManipulation::DeleteLastString(const char* suffix)
{
    // Removes one occurrence at most, and the comparison is case-sensitive.
    if (!suffix || !*suffix || !EndsWith(suffix, true))
        return;
    const size_t n = std::strlen(suffix);
    Delete(OwnText()->GetLength() - n, n);
}

void CSmartStringManipulation::DeleteBetweenMarks(const char* startMark, const char* endMark, bool includeMarks)
{
    if (!startMark || !endMark)
        return;
    const size_t startLength = std::strlen(startMark);
    const size_t endLength = std::strlen(endMark);
    // With two empty marks, deleting nothing at the same position would repeat forever.
    if (startLength + endLength == 0)
        return;
    size_t position = 0;
    for (;;)
    {
        const size_t begin = Find(startMark, position);
        if (begin == npos || begin + startLength > OwnText()->GetLength())
            return;
        // Searching behind the start mark lets both marks be the same string. A start mark without
        // a matching end ends the work and leaves the rest as it is.
        const size_t end = Find(endMark, begin + startLength);
        if (end == npos)
            return;
        if (includeMarks)
        {
            Delete(begin, end + endLength - begin);
            // The text behind the deleted part has moved to begin, so the search goes on from
            // there.
            position = begin;
        }
        else
        {
            Delete(begin + startLength, end - (begin + startLength));
            // The end mark now directly follows the start mark, and both are skipped. With "[" and
            // "]", "a[x]b[y]" becomes "a[]b[y]", the search resumes at 3, and the result is
            // "a[]b[]".
            position = begin + startLength + endLength;
        }
    }
}

bool CSmartStringManipulation::AppendDelimiter(const char* delimiter)
{
    if (delimiter && !OwnText()->IsEmpty())
        OwnText()->Append(delimiter, std::strlen(delimiter));
    return true;
}

bool CSmartStringManipulation::AppendWithDelimiter(const char* text, const char* delimiter, AppendMode mode)
{
    // Tests the first character, so a text beginning with a NUL also counts as empty and is
    // replaced. No delimiter is added in front of the first text.
    if (OwnText()->GetString()[0] == 0)
    {
        OwnText()->Assign(text, text ? std::strlen(text) : 0);
        return true;
    }
    // Nothing to append means no delimiter either, so no dangling one is left at the end.
    if (!text || !*text)
        return true;

    // The text or the delimiter may lie in this string's own block, which may move below.
    std::string ownText, ownDelimiter;
    const char* chars = OwnText()->GetString();
    std::less<const char*> less;
    auto inside = [&](const char* p) { return !less(p, chars) && less(p, chars + OwnText()->GetCapacity()); };
    if (inside(text))
        text = (ownText = text).c_str();
    if (delimiter && inside(delimiter))
        delimiter = (ownDelimiter = delimiter).c_str();

    const size_t textLength = std::strlen(text);
    const size_t delimiterLength = delimiter ? std::strlen(delimiter) : 0;
    // AppendModeAlways inserts the delimiter even if one is already present on either side.
    if (mode == AppendModeAlways || delimiterLength == 0)
    {
        if (delimiterLength)
            OwnText()->Append(delimiter, delimiterLength);
        OwnText()->Append(text, textLength);
        return true;
    }
    const size_t length = OwnText()->GetLength();
    // The other mode leaves one delimiter at the joint: with "/", "a" and "b", "a/" and "b", or
    // "a/" and "/b" each give "a/b". Both tests ask for more than the delimiter itself, so a text
    // consisting of just the delimiter does not count as having one.
    const bool oldEnds = length > delimiterLength && EndsWith(delimiter, true);
    const bool newStarts = textLength > delimiterLength && std::strncmp(text, delimiter, delimiterLength) == 0;
    if (!oldEnds && !newStarts)
    {
        OwnText()->Append(delimiter, delimiterLength);
        OwnText()->Append(text, textLength);
    }
    else if (oldEnds && newStarts)
        OwnText()->Append(text + delimiterLength, textLength - delimiterLength);
    else
        OwnText()->Append(text, textLength);
    return true;
}

namespace
{
// Applies change to the first count bytes, which must not exceed the length. A count of zero
// returns before a writable buffer is requested. Bytes are passed as unsigned char, so change sees
// values from 0 to 255.
template <typename Change>
void ChangeBytes(CStringHolder<string_trait<char>>& string, size_t count, Change change)
{
    if (count == 0)
        return;
    char* buffer = string.GetBuffer(string.GetLength());
    for (size_t i = 0; i < count; ++i)
        buffer[i] = static_cast<char>(change(static_cast<unsigned char>(buffer[i])));
}
} // namespace

CSmartString& CSmartStringManipulation::MakeUpper()
{
#ifdef __GLIBC__
    // The locale's table that std::toupper reads, taken once for the text instead of once a byte.
    const int32_t* upper = *__ctype_toupper_loc();
    // strlen limits the change to the text before the first NUL. The table can be indexed directly
    // because ChangeBytes passes 0 to 255.
    ChangeBytes(*OwnText(), std::strlen(OwnText()->GetString()), [upper](int c) { return upper[c]; });
#else
    ChangeBytes(*OwnText(), std::strlen(OwnText()->GetString()), [](int c) { return std::toupper(c); });
#endif
    return Self();
}

CSmartString& CSmartStringManipulation::MakeLower()
{
#ifdef __GLIBC__
    const int32_t* lower = *__ctype_tolower_loc();
    ChangeBytes(*OwnText(), std::strlen(OwnText()->GetString()), [lower](int c) { return lower[c]; });
#else
    ChangeBytes(*OwnText(), std::strlen(OwnText()->GetString()), [](int c) { return std::tolower(c); });
#endif
    return Self();
}

CSmartString& CSmartStringManipulation::MakeFirstUpper()
{
    // The test guarantees that there is a first byte to change.
    if (!OwnText()->IsEmpty())
        ChangeBytes(*OwnText(), 1, [](int c) { return std::toupper(c); });
    return Self();
}

CSmartString& CSmartStringManipulation::MakeFirstLower()
{
    if (!OwnText()->IsEmpty())
        ChangeBytes(*OwnText(), 1, [](int c) { return std::tolower(c); });
    return Self();
}

CSmartString& CSmartStringManipulation::MakeReverse()
{
    // Only the part before the first NUL is reversed, while the buffer is requested for the full
    // length so that the remainder survives.
    const size_t n = std::strlen(OwnText()->GetString());
    if (n > 1)
    {
        char* buffer = OwnText()->GetBuffer(OwnText()->GetLength());
        std::reverse(buffer, buffer + n);
    }
    return Self();
}

CSmartString& CSmartStringManipulation::TrimRight()
{
    const char* text = OwnText()->GetString();
    // Starts from the first NUL, so anything stored behind an embedded one is cut off too, even
    // when no white space is found.
    size_t end = std::strlen(text);
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    if (end != OwnText()->GetLength())
        OwnText()->SetLength(end);
    return Self();
}

CSmartString& CSmartStringManipulation::TrimLeft()
{
    const char* text = OwnText()->GetString();
    size_t first = 0;
    // Needs no length test: the terminator is not white space and stops the loop.
    while (IsSpace(text[first]))
        ++first;
    if (first == 0)
        return Self();
    const size_t length = OwnText()->GetLength();
    char* buffer = OwnText()->GetBuffer(length);
    // Moves the rest to the front before the length is reduced; the ranges may overlap, hence
    // memmove.
    std::memmove(buffer, buffer + first, length - first);
    OwnText()->SetLength(length - first);
    return Self();
}

CSmartString& CSmartStringManipulation::Trim()
{
    // Trimming the right side first leaves fewer bytes for TrimLeft to move, and text of white
    // space only is already empty by then.
    TrimRight();
    return TrimLeft();
}
} // namespace String
