#pragma once

// Small text tests shared by the tree tools; the null string stays the null string.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

namespace ProgramParser2
{
inline bool IsSet(const XString& text)
{
    return !text.IsNullOrEmpty();
}

inline XString OrEmpty(const XString& text)
{
    return text.IsNull() ? XString("") : text;
}

inline XString TrimmedText(const XString& text)
{
    if (IsNullBlock(text))
        return text;
    XString trimmed(text);
    trimmed.Trim();
    return trimmed;
}
} // namespace ProgramParser2
