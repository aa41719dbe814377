#pragma once

// Text rules behind the strings extension namespace: naming styles, backslash-separated
// namespace paths and English inflection of single words, on the framework's string helpers.

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace XsltStringRules
{
// String::CStringNameHelper: camel case to separated words (a run of capitals is one word when
// runIsOneWord) and separated words to camel case.
XString ConvertCamelCaseToUnderline(const XString& text, char separator, bool runIsOneWord, bool upperCase);
XString ConvertUnderlineToCamelCase(const XString& text, char separator, bool firstLower);

// Velkor::CStringPathHelper with the backslash as separator.
XString MergeTwoPaths(const XString& base, const XString& path, bool emptyForBothEmpty);
XString SubtractTwoPaths(const XString& path, const XString& part, bool fromStart);
XString RemoveStartingSlash(const XString& path);
XString GetRelativePath(const XString& base, const XString& path);
XString GetLocalName(const XString& path);
XString GetPathWithoutLocalName(const XString& path);

// String::CStringSingularPluralHelper. The multiword forms inflect the last word; words are
// split at "_" (underline) or at capitals.
XString MakeEnglishPlural(const XString& word);
XString MakeEnglishSingular(const XString& word);
XString MakeEnglishPluralMultiword(const XString& name, bool underline);
XString MakeEnglishSingularMultiword(const XString& name, bool underline);
} // namespace XsltStringRules
} // namespace Velkor
