#pragma once

// Path arithmetic on plain text for one separator character (the namespaces of the model are
// backslash-separated paths such as 'App\Entity'). No file-system access.

#include "vkCore/vkString/vkString.h"

#include <vector>

namespace Velkor
{
class CStringPathHelper
{
public:
    explicit CStringPathHelper(char separator);

    // The two paths joined with one separator; a second path that begins with '\' is taken as
    // absolute and returned alone. Both null or empty: the empty text with emptyNotNull, else
    // the null string.
    XString MergeTwoPaths(XString first, XString second, bool emptyNotNull) const;
    // The path without the part at its start (then without one leading separator) or at its
    // end; the null string when the path does not start / end with the part.
    XString SubtractTwoPaths(XString path, XString part, bool fromStart) const;
    XString RemoveStartingSlash(XString path) const;
    // The path up to its count-th separator from the left (the whole path when it has fewer).
    XString GetPathPrefix(XString path, size_t count) const;
    // The path after its count-th separator from the right (the whole path when it has fewer).
    XString GetPathPostfix(XString path, size_t count) const;
    // The common leading segments of the two paths.
    XString GetCommonPart(XString first, XString second) const;
    // The rest of the path below the base, without the separator between; the null string when
    // the path does not lie under the base (the base must end at a separator of the path).
    XString GetExtensionPart(XString base, XString path) const;
    // As GetExtensionPart, but the whole path when it does not lie under the base.
    XString GetRelativePath(XString base, XString path) const;
    XString GetLocalName(XString path) const;
    XString GetPathWithoutLocalName(XString path) const;
    bool StartsWithPath(XString path, XString prefix) const;
    bool EndsWithPath(XString path, XString suffix) const;
    bool IsPathAbsolute(XString path) const;
    bool IsPathString(XString path) const;
    XString MakePathAbsolute(XString path) const;
    // Pointers to every separator of the text, in order; a null text gives none.
    std::vector<const char*> FindSeparators(const char* text) const;

private:
    char m_separator;
    XString m_separatorText;

    size_t FindLastSeparator(const XString& path) const;
};
} // namespace Velkor
