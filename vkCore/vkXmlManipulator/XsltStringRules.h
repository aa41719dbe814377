#pragma once

// Text rules behind the strings extension namespace: naming styles, backslash-separated
// namespace paths and English inflection of single words.

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace XsltStringRules
{
// Camel case to separated words: letters in upper or lower case, a separator before a new
// word (a run of capitals is one word when runIsOneWord), a space written as the separator.
XString ConvertCamelCaseToUnderline(const XString& text, char separator, bool runIsOneWord, bool upperCase);
// Separated words to camel case: the first character lower (firstLower) or upper case, each
// separator dropped and the character after it upper-cased.
XString ConvertUnderlineToCamelCase(const XString& text, char separator, bool firstLower);

// Backslash-separated namespace paths.
XString MergeTwoPaths(const XString& base, const XString& path, bool emptyForBothEmpty);
XString SubtractTwoPaths(const XString& path, const XString& part, bool fromStart);
XString RemoveStartingSlash(const XString& path);
XString GetRelativePath(const XString& base, const XString& path);
XString GetLocalName(const XString& path);
XString GetPathWithoutLocalName(const XString& path);

// English inflection by the regular rules and a short list of irregular and uninflected words.
XString MakeEnglishPlural(const XString& word);
XString MakeEnglishSingular(const XString& word);
// The last word inflected: words split at "_" (underline) or at capitals.
XString MakeEnglishPluralMultiword(const XString& name, bool underline);
XString MakeEnglishSingularMultiword(const XString& name, bool underline);
} // namespace XsltStringRules
} // namespace Velkor
