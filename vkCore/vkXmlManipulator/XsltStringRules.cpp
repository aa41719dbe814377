/*
 * Carries out the text rules by handing each call to a string helper of the framework and
 * returning its result unchanged. It adds two decisions of its own: the path rules share one
 * helper built for the backslash, and the multiword inflections turn a flag into the helper's word
 * form. Nothing else is kept between calls, so the functions can be called in any order.
 */
#include "vkCore/vkXmlManipulator/XsltStringRules.h"

#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/Helpers/StringPathHelper.h"
#include "vkCore/vkString/Helpers/StringSingularPluralHelper.h"

namespace Velkor
{
namespace XsltStringRules
{
namespace
{
// The namespace paths of the model (App\Entity\User); built on first use, read-only after.
const CStringPathHelper& PathHelper()
{
    // The literal is a single backslash. C++ initialises a local static once even when several
    // threads make the first call together, so no lock is needed here.
    static const CStringPathHelper g_pathHelper('\\');
    return g_pathHelper;
}

// Chooses how the multiword rules find the last word: true suits order_item, where item is
// inflected, false suits OrderItem, where Item is.
String::CStringSingularPluralHelper::EnmWordForm WordForm(bool underline)
{
    return underline ? String::CStringSingularPluralHelper::WordFormUnderline
                     : String::CStringSingularPluralHelper::WordFormCamelCase;
}
} // namespace

XString ConvertCamelCaseToUnderline(const XString& text, char separator, bool runIsOneWord, bool upperCase)
{
    return String::CStringNameHelper::ConvertCamelCaseToUnderline(text, separator, runIsOneWord, upperCase);
}

XString ConvertUnderlineToCamelCase(const XString& text, char separator, bool firstLower)
{
    return String::CStringNameHelper::ConvertUnderlineToCamelCase(text, separator, firstLower);
}

XString MergeTwoPaths(const XString& base, const XString& path, bool emptyForBothEmpty)
{
    return PathHelper().MergeTwoPaths(base, path, emptyForBothEmpty);
}

XString SubtractTwoPaths(const XString& path, const XString& part, bool fromStart)
{
    return PathHelper().SubtractTwoPaths(path, part, fromStart);
}

XString RemoveStartingSlash(const XString& path)
{
    return PathHelper().RemoveStartingSlash(path);
}

XString GetRelativePath(const XString& base, const XString& path)
{
    return PathHelper().GetRelativePath(base, path);
}

XString GetLocalName(const XString& path)
{
    return PathHelper().GetLocalName(path);
}

XString GetPathWithoutLocalName(const XString& path)
{
    return PathHelper().GetPathWithoutLocalName(path);
}

XString MakeEnglishPlural(const XString& word)
{
    return String::CStringSingularPluralHelper::MakeEnglishPlural(word);
}

XString MakeEnglishSingular(const XString& word)
{
    return String::CStringSingularPluralHelper::MakeEnglishSingular(word);
}

XString MakeEnglishPluralMultiword(const XString& name, bool underline)
{
    return String::CStringSingularPluralHelper::MakeEnglishPluralMultiword(name, WordForm(underline));
}

XString MakeEnglishSingularMultiword(const XString& name, bool underline)
{
    return String::CStringSingularPluralHelper::MakeEnglishSingluarMultiword(name, WordForm(underline));
}
} // namespace XsltStringRules
} // namespace Velkor
