/*
 * Resolves short class and annotation names to full ones from three pieces of state: aliases,
 * default prefixes for annotations and the current namespace. The register and set calls fill that
 * state and ConvertToFullName reads it, so they must come before the names that depend on them.
 */
#include "vkLibraries/vkProgramParser2/ast/utils/astNamespaceManager.h"

#include "vkCore/vkString/Helpers/StringTokenizer.h"

namespace ProgramParser2
{

struct CAstNamespaceManager::stData
{
    std::mapEx<XString, XString> m_aliases;
    std::mapEx<XString, XString> m_annotationDefaults;
    XString m_currentNamespace{""};
};

namespace
{
XString Trimmed(XString text)
{
    text.Trim();
    return text;
}
} // namespace

CAstNamespaceManager::CAstNamespaceManager() : m_data(new stData) {}
// Defaulted here, where stData is a complete type and can be destroyed.
CAstNamespaceManager::~CAstNamespaceManager() = default;

void CAstNamespaceManager::Clear()
{
    m_data->m_aliases.clear();
    m_data->m_annotationDefaults.clear();
    m_data->m_currentNamespace = "";
}

void CAstNamespaceManager::SetCurrentNamespace(XString ns)
{
    m_data->m_currentNamespace = ns;
}

XString CAstNamespaceManager::GetCurrentNamespace() const
{
    return m_data->m_currentNamespace;
}

void CAstNamespaceManager::RegisterNewAlias(XString fullName, XString alias, XString importKind)
{
    // Registering an alias again replaces its earlier target.
    m_data->m_aliases[Trimmed(alias)] = Trimmed(fullName);
}

void CAstNamespaceManager::RegisterMultipleAliases(XString fullName, XString aliases, XString importKind,
                                                   const char* separators)
{
    // Without an alias the last segment serves: "Doctrine\ORM\Mapping" is registered as "Mapping".
    // A name with no backslash registers nothing.
    if (aliases.IsNullOrEmpty())
    {
        const size_t last = fullName.ReverseFind("\\");
        if (last == size_t(-1))
            return;
        aliases = XString(fullName.Mid(last + 1));
    }
    Velkor::CStringTokenizer items(aliases.GetString(), separators);
    // "A, B" split at "," gives two aliases for the same name; trimming removes the space before
    // B.
    for (size_t i = 0; i < items.GetItemsCount(); ++i)
        RegisterNewAlias(fullName, items.GetItem(i), importKind);
}

void CAstNamespaceManager::RegisterDefaultNamespaceForAnnotations(XString ns, XString annotationNames,
                                                                  const char* separators)
{
    Velkor::CStringTokenizer items(annotationNames.GetString(), separators);
    for (size_t i = 0; i < items.GetItemsCount(); ++i)
        m_data->m_annotationDefaults[Trimmed(items.GetItem(i))] = Trimmed(ns);
}

XString CAstNamespaceManager::TryToGetPrefixForAnnotationWithoutNamespace(XString annotationName) const
{
    auto found = m_data->m_annotationDefaults.find(annotationName);
    if (found == m_data->m_annotationDefaults.end())
        return XString(XString::GetNullString());
    return found->second;
}

XString CAstNamespaceManager::TranslatePrefixToFullPath(XString prefix) const
{
    auto found = m_data->m_aliases.find(prefix);
    // The prefix is looked up as a whole, and an unknown one is taken to be a full path already.
    return found == m_data->m_aliases.end() ? prefix : found->second;
}

// The prefix is the name's own, else the annotation default, else the current namespace; with none
// of them the name is returned unchanged. Whichever is chosen then passes through the aliases, so
// a default may itself be an alias: "Entity" with default "ORM", an alias of
// "Doctrine\ORM\Mapping", becomes "Doctrine\ORM\Mapping\Entity".
XString CAstNamespaceManager::ConvertToFullName(XString name, bool useAnnotationDefaults) const
{
    const size_t last = name.IsNull() ? size_t(-1) : name.ReverseFind("\\");
    XString prefix = last == size_t(-1) ? XString(XString::GetNullString()) : XString(name.Left(last));
    const XString shortName = last == size_t(-1) ? name : XString(name.Mid(last + 1));
    if (prefix.IsNullOrEmpty())
    {
        if (useAnnotationDefaults)
            prefix = TryToGetPrefixForAnnotationWithoutNamespace(shortName);
        if (prefix.IsNullOrEmpty())
            prefix = m_data->m_currentNamespace;
        if (prefix.IsNullOrEmpty())
            return name;
    }
    return TranslatePrefixToFullPath(prefix) + "\\" + shortName;
}

size_t CAstNamespaceManager::GetAliasesCount() const
{
    return m_data->m_aliases.size();
}

size_t CAstNamespaceManager::GetAnnotationDefaultsCount() const
{
    return m_data->m_annotationDefaults.size();
}

} // namespace ProgramParser2
