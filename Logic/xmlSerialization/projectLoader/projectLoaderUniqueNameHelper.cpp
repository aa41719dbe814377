/*
 * Derives the namespaces and names of loaded objects by plain text operations on
 * backslash-separated names. A namespace is worked out first, and its result feeds the full-name
 * calculation, where an explicit local value wins over a general one. Once an object has its
 * actual name, a changed last segment is recorded in a rename map, which later translates
 * references to the requested name. Renames must therefore be recorded before the references to
 * them are looked up. Null and empty texts are kept apart in several places, as null stands for
 * "no such part".
 */
#include "Logic/xmlSerialization/projectLoader/projectLoaderUniqueNameHelper.h"

#include "Logic/modelLogic/namespaceHelper.h"

#include <string>

namespace XmlSerialization
{
namespace
{
// Spaces do not count as blank; only null and empty texts do.
bool IsBlank(const XString& text)
{
    return text.IsNullOrEmpty();
}

std::string Std(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

XString FromStd(const std::string& text)
{
    return XString(text.data(), text.size());
}

// The text after the first occurrence of the part; the null string when it does not occur.
XString AfterFirst(const XString& text, const XString& part)
{
    const std::string whole = Std(text);
    const size_t at = whole.find(Std(part));
    if (at == std::string::npos)
        return String::NullString();
    return FromStd(whole.substr(at + part.GetLength()));
}

// Removes one backslash at most. A null text comes back null, which the full-name calculation
// tests for after calling this.
XString WithoutLeadingBackslash(const XString& text)
{
    if (!text.IsNull() && text.GetLength() > 0 && text.GetString()[0] == '\\')
        return FromStd(Std(text).substr(1));
    return text;
}

bool StartsWithText(const XString& text, const XString& prefix)
{
    return Std(text).compare(0, prefix.GetLength(), Std(prefix)) == 0 && text.GetLength() >= prefix.GetLength();
}

bool HasBackslash(const XString& text)
{
    return Std(text).find('\\') != std::string::npos;
}

// The part after the last backslash, the whole text when it has none.
XString LastSegment(const XString& text)
{
    const std::string whole = Std(text);
    const size_t at = whole.rfind('\\');
    // Handing back the text itself keeps a null name null, which the comparison in
    // CheckAndUpdateFullNameDefBy depends on.
    return at == std::string::npos ? text : FromStd(whole.substr(at + 1));
}
} // namespace

stNamespaceDefs CProjectLoaderUniqueNameHelper::CalculateAndValidateNamespace(const XString& localNamespace,
                                                                              const XString& ns,
                                                                              const XString& parentNamespace) const
{
    stNamespaceDefs result;
    result.parentNamespace = parentNamespace;
    // A given local namespace settles the matter; ns is then not looked at.
    if (!IsBlank(localNamespace))
    {
        result.fullNamespace = Logic::CNamespaceHelper::ConcatNamespaces(parentNamespace, localNamespace);
        result.localNamespace = localNamespace;
        return result;
    }
    if (IsBlank(ns))
    {
        result.fullNamespace = parentNamespace;
        result.localNamespace = String::NullString();
        return result;
    }
    const bool parentNull = parentNamespace.IsNull();
    // An absolute namespace outside the parent stands as it is: with parent "\App", ns
    // "\Other\Model" becomes both the full and the local namespace. An empty parent does not come
    // here, since every text starts with it; a null one does.
    if (ns.GetString()[0] == '\\' && (parentNull || !StartsWithText(ns, parentNamespace)))
    {
        result.fullNamespace = ns;
        const XString after = parentNull ? String::NullString() : AfterFirst(ns, parentNamespace);
        result.localNamespace = after.IsNull() ? ns : after;
        return result;
    }
    // With parent "\App", ns "\App\Model" leaves "\Model", then "Model" once the backslash is
    // gone. A relative ns that does not contain the parent is taken whole.
    XString local = IsBlank(parentNamespace) ? ns : AfterFirst(ns, parentNamespace);
    if (local.IsNull())
        local = ns;
    // ns equal to the parent leaves nothing over, which is stored as null, not as an empty text.
    if (local.IsEmpty())
        local = String::NullString();
    local = WithoutLeadingBackslash(local);
    result.localNamespace = local;
    result.fullNamespace = Logic::CNamespaceHelper::ConcatNamespaces(parentNamespace, local);
    return result;
}

stFullNameDef CProjectLoaderUniqueNameHelper::CalculateAndValidateFullName(const stNamespaceDefs& definitions,
                                                                           const XString& localName, XString& name,
                                                                           bool underFullNamespace) const
{
    stFullNameDef result;
    result.parentNamespace = definitions.parentNamespace;
    result.localNamespace = definitions.localNamespace;
    result.fullNamespace = definitions.fullNamespace;
    // Matters only for the two cases that build a full name; a name with a backslash is already
    // full.
    const XString& base = underFullNamespace ? definitions.fullNamespace : definitions.parentNamespace;
    if (!IsBlank(localName))
    {
        result.localName = localName;
        result.fullName = Logic::CNamespaceHelper::ConcatNamespaces(base, localName);
    }
    else if (!IsBlank(name) && !HasBackslash(name))
    {
        result.localName = name;
        result.fullName = Logic::CNamespaceHelper::ConcatNamespaces(base, name);
        // Must come after the short name has been copied to localName, as this overwrites the
        // caller's variable.
        name = result.fullName;
    }
    else if (!IsBlank(name))
    {
        result.fullName = name;
        const XString& parent = definitions.parentNamespace;
        // With parent "\App", name "\App\Model\User" leaves "Model\User", split below into local
        // namespace "Model" and local name "User". If the parent does not occur in the name, both
        // parts become null. The fullNamespace from the definitions stays in either case.
        XString rest = IsBlank(parent) ? name : AfterFirst(name, parent);
        rest = WithoutLeadingBackslash(rest);
        if (rest.IsNull())
        {
            result.localNamespace = String::NullString();
            result.localName = String::NullString();
        }
        else
        {
            const std::string text = Std(rest);
            const size_t at = text.rfind('\\');
            if (at == std::string::npos)
            {
                result.localNamespace = String::NullString();
                result.localName = rest;
            }
            else
            {
                result.localNamespace = FromStd(text.substr(0, at));
                result.localName = FromStd(text.substr(at + 1));
            }
        }
    }
    return result;
}

stFullNameDef CProjectLoaderUniqueNameHelper::CalculateAndValidateNonNamespacedName(const XString& name) const
{
    stFullNameDef result;
    result.localName = name;
    result.fullName = name;
    return result;
}

stFullNameDef CProjectLoaderUniqueNameHelper::CheckAndUpdateFullNameDefBy(const stFullNameDef& definition,
                                                                          const XString& actualName,
                                                                          const char* objectKind)
{
    stFullNameDef result = definition;
    const XString local = LastSegment(actualName);
    // Null is compared besides the text, so a null and an empty local name count as different.
    if (Std(local) == Std(definition.localName) && local.IsNull() == definition.localName.IsNull())
        return result;
    // Requested "\App\User" and received "\App\User1" gives an entry from the first to the second,
    // and localName "User1". The result's fullName stays the requested one.
    m_renamed[objectKind][definition.fullName] = actualName;
    result.localName = local;
    return result;
}

XString CProjectLoaderUniqueNameHelper::UpdateRerefencedNameByRenammedMap(const XString& name,
                                                                          const char* objectKind) const
{
    auto kind = m_renamed.find(objectKind);
    if (kind == m_renamed.end())
        return name;
    auto exact = kind->second.find(name);
    if (exact != kind->second.end())
        return exact->second;
    // An absolute name has to match exactly, so the search by ending is for relative names only.
    if (!name.IsNull() && name.GetLength() > 0 && name.GetString()[0] == '\\')
        return name;
    // The added backslash makes the match cover whole segments: "User" finds "\App\User" but not
    // "\App\SuperUser". If several keys fit, the first in map order wins.
    const std::string suffix = "\\" + Std(name);
    for (const auto& entry : kind->second)
    {
        const std::string key = Std(entry.first);
        if (key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            return entry.second;
    }
    return name;
}
} // namespace XmlSerialization
