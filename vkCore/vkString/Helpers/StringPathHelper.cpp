/*
 * Joins, cuts and compares paths as plain text around one separator character, kept both as a char
 * for scanning and as text for joining. Some methods work on whole segments and others on raw
 * characters, which decides whether 'App' counts as a part of 'Application'. A null string from
 * SubtractTwoPaths or GetExtensionPart means that the part or base did not fit; GetRelativePath
 * relies on this to fall back to the whole path.
 */
#include "vkCore/vkString/Helpers/StringPathHelper.h"

#include "vkCore/vkString/Helpers/StringHelper.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"

#include <cstring>

namespace Velkor
{

CStringPathHelper::CStringPathHelper(char separator)
    : m_separator(separator), m_separatorText(String::CSmartStringConvert::FromChar(separator))
{
}

XString CStringPathHelper::MergeTwoPaths(XString first, XString second, bool emptyNotNull) const
{
    const bool firstEmpty = first.IsNullOrEmpty();
    const bool secondEmpty = second.IsNullOrEmpty();
    // Tested first, because the next check would return the empty second path and ignore
    // emptyNotNull.
    if (firstEmpty && secondEmpty)
        return emptyNotNull ? XString("") : String::NullString();
    if (firstEmpty)
        return second;
    if (secondEmpty)
        return first;
    if (second.StartsWith('\\'))
        return second;
    return String::CStringHelper::ConcatWithSeparator(m_separatorText, first, second);
}

// Both directions compare characters, not segments: 'Application' without 'App' at its start is
// 'lication'. Cutting at the end leaves the separator in place, so 'App\Entity' without 'Entity'
// is 'App\'.
XString CStringPathHelper::SubtractTwoPaths(XString path, XString part, bool fromStart) const
{
    if (fromStart)
    {
        if (!path.StartsWith(part.GetString()))
            return String::NullString();
        return RemoveStartingSlash(XString(path.Mid(part.GetLength())));
    }
    if (!path.EndsWith(part.GetString()))
        return String::NullString();
    return XString(path.Left(path.GetLength() - part.GetLength()));
}

XString CStringPathHelper::RemoveStartingSlash(XString path) const
{
    if (path.StartsWith(m_separator))
        path.Delete(0, 1);
    return path;
}

XString CStringPathHelper::GetPathPrefix(XString path, size_t count) const
{
    if (count == 0)
        return path;
    const char* chars = path.GetString();
    const size_t length = path.GetLength();
    size_t hit = size_t(-1);
    size_t from = 0;
    for (size_t step = 0; step < count; ++step)
    {
        // The guard covers empty text and a separator at the very end, where nothing is left to
        // search. For 'a\b\c' and count 2 the hits are 1 and 3, so the result is 'a\b'.
        const void* found = from < length ? std::memchr(chars + from, m_separator, length - from) : nullptr;
        if (!found)
            return path;
        hit = static_cast<size_t>(static_cast<const char*>(found) - chars);
        from = hit + 1;
    }
    return XString(path.Left(hit));
}

XString CStringPathHelper::GetPathPostfix(XString path, size_t count) const
{
    if (count == 0)
        return path;
    const char* chars = path.GetString();
    // Positions below `limit` are searched; the first step covers the whole text.
    size_t limit = path.GetLength();
    size_t hit = size_t(-1);
    for (size_t step = 0; step < count; ++step)
    {
        if (step > 0)
        {
            // Nothing lies before position 0, and hit - 1 would wrap round to the largest size_t.
            if (hit == 0)
                return path;
            limit = hit - 1;
        }
        hit = size_t(-1);
        for (size_t p = limit; p-- > 0;)
            if (chars[p] == m_separator)
            {
                hit = p;
                break;
            }
        if (hit == size_t(-1))
            return path;
    }
    return XString(path.Mid(hit + 1));
}

XString CStringPathHelper::GetCommonPart(XString first, XString second) const
{
    CStringTokenizer firstItems(first.GetString(), m_separatorText.GetString(), nullptr, true);
    CStringTokenizer secondItems(second.GetString(), m_separatorText.GetString(), nullptr, true);
    const size_t firstCount = firstItems.GetItemsCount();
    const size_t secondCount = secondItems.GetItemsCount();
    size_t common = 0;
    // Whole items are compared, so 'App\Entity' and 'App\EntityList' share only 'App\'.
    while (common < firstCount && common < secondCount && firstItems.GetItem(common) == secondItems.GetItem(common))
        ++common;
    if (common == firstCount)
        return first;
    if (common == secondCount)
        return second;
    if (common > 0)
    {
        // The mark points into the buffer of first, hence the subtraction. Both paths go on after
        // the common items, so a separator follows and is kept: 'a\b\c' and 'a\b\d' give 'a\b\'.
        const char* end = firstItems.GetItemMark(common - 1).second;
        const size_t offset = static_cast<size_t>(end - first.GetString());
        return XString(first.Left(offset + m_separatorText.GetLength()));
    }
    return XString("");
}

XString CStringPathHelper::GetExtensionPart(XString base, XString path) const
{
    if (!path.StartsWith(base.GetString()))
        return String::NullString();
    XString rest(path.Mid(base.GetLength()));
    // The base must end at a segment boundary: 'a\b' is not a base of 'a\bc'.
    const bool baseEndsAtSeparator = base.IsEmpty() || base.EndsWith(m_separator);
    // With base 'a\b', the path 'a\b\c' gives 'c'. With base 'a\', the rest of 'a\b' is 'b',
    // accepted because the base already brought the separator.
    if (rest.StartsWith(m_separator))
        rest.Delete(0, m_separatorText.GetLength());
    else if (!rest.IsEmpty() && !baseEndsAtSeparator)
        return String::NullString();
    return rest;
}

XString CStringPathHelper::GetRelativePath(XString base, XString path) const
{
    XString rest = GetExtensionPart(base, path);
    // Only null means no fit; an empty rest, as when the path equals the base, counts as a result.
    if (rest.IsNull())
        return path;
    return rest;
}

size_t CStringPathHelper::FindLastSeparator(const XString& path) const
{
    const char* chars = path.GetString();
    for (size_t p = path.GetLength(); p-- > 0;)
        if (chars[p] == m_separator)
            return p;
    return size_t(-1);
}

XString CStringPathHelper::GetLocalName(XString path) const
{
    if (path.IsNull())
        return XString("");
    // 'App\' has an empty local name. A path without a separator is its own local name, and
    // GetPathWithoutLocalName then returns empty text.
    const size_t last = FindLastSeparator(path);
    if (last == size_t(-1))
        return path;
    return XString(path.Mid(last + 1));
}

XString CStringPathHelper::GetPathWithoutLocalName(XString path) const
{
    if (path.IsNull())
        return XString("");
    const size_t last = FindLastSeparator(path);
    if (last == size_t(-1))
        return XString("");
    return XString(path.Left(last));
}

bool CStringPathHelper::StartsWithPath(XString path, XString prefix) const
{
    if (prefix.IsNullOrEmpty())
        return true;
    // The added separator keeps 'App' from matching 'Application\X'. It also means that the path
    // 'App' alone does not start with the prefix 'App'.
    if (!prefix.EndsWith(m_separator))
        prefix += m_separatorText;
    return path.StartsWith(prefix.GetString());
}

bool CStringPathHelper::EndsWithPath(XString path, XString suffix) const
{
    if (suffix.IsNullOrEmpty())
        return true;
    // 'Entity' ends 'App\Entity', but neither 'App\MyEntity' nor the bare path 'Entity'.
    if (!suffix.StartsWith(m_separator))
        suffix = m_separatorText + suffix;
    return path.EndsWith(suffix.GetString());
}

bool CStringPathHelper::IsPathAbsolute(XString path) const
{
    return path.StartsWith(m_separator);
}

bool CStringPathHelper::IsPathString(XString path) const
{
    return path.Find(m_separator) != size_t(-1);
}

XString CStringPathHelper::MakePathAbsolute(XString path) const
{
    if (path.StartsWith(m_separator))
        return path;
    return m_separatorText + path;
}

// The pointers lead into the caller's text and hold only as long as that buffer does.
std::vector<const char*> CStringPathHelper::FindSeparators(const char* text) const
{
    std::vector<const char*> result;
    if (!text)
        return result;
    for (const char* found = std::strchr(text, m_separator); found; found = std::strchr(found + 1, m_separator))
        result.push_back(found);
    return result;
}
} // namespace Velkor
