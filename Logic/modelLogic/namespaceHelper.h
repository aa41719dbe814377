#pragma once

// Namespace texts of the project model: parts separated by one backslash, absolute ones
// beginning with a backslash ("\App\Model"); "\" alone is the root.

#include "vkCore/vkString/vkString.h"

namespace Logic
{
class CNamespaceHelper
{
public:
    // Both null or empty: the null string; one of them null or empty: the other; a second
    // part that begins with "\" replaces the first; otherwise the two joined with one
    // backslash (none added when the first ends with one).
    static XString ConcatNamespaces(const XString& first, const XString& second);
    static XString ConcatNamespaces(const XString& first, const XString& second, const XString& third);
    // fromStart: the namespace without the leading part and one backslash after it; else
    // without the trailing part (a backslash before it stays). The null string when the part
    // is not at that end (compared case-sensitively).
    static XString SubtractNamespaces(const XString& ns, const XString& part, bool fromStart);
    static bool IsNamespaceString(const XString& text);
};
} // namespace Logic
