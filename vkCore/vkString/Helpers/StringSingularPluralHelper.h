#pragma once

// English singular and plural of nouns and identifier names: ordered regular-expression
// rules, irregular words and uninflected words, one set per direction, built once per process.

#include "vkCore/vkString/vkString.h"

namespace String
{
// Joins the range with the separator between elements; the default text for an empty range.
XString JoinStrings(vkListString::const_iterator first, vkListString::const_iterator end, const XString& separator,
                    const XString& defaultText);

class CStringSingularPluralHelper
{
public:
    enum EnmWordForm
    {
        WordFormCamelCase = 0, // 'OrderItem'
        WordFormUnderline = 1, // 'order_item' (and every other non-zero value)
    };

    // Null or empty words give the empty text.
    static XString MakeEnglishPlural(XString word);
    static XString MakeEnglishSingular(XString word);
    // The name with its last word inflected; null and empty names come back unchanged, and so
    // do names without any word (only separators).
    static XString MakeEnglishPluralMultiword(XString name, EnmWordForm form);
    static XString MakeEnglishSingluarMultiword(XString name, EnmWordForm form);
    // The older plural by the last letter (f -> ves; h, s, x -> es; y -> ies / s; else s).
    static XString MakeEnglishPluralOld(XString word);
};
} // namespace String
