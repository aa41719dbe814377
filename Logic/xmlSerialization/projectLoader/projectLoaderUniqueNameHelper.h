#pragma once

// Names and namespaces of loaded objects: the rules that derive an object's local and full
// namespace and name from its element and from the namespace that encloses it, and the map of
// names that objects received instead of the ones the document asked for.

#include "Logic/xmlSerialization/projectLoader/universalProjectLoader.h"

#include "vkCore/vkString/vkString.h"

#include <map>

namespace XmlSerialization
{
struct stNamespaceDefs
{
    XString parentNamespace;
    XString localNamespace;
    XString fullNamespace;
};

struct stFullNameDef
{
    XString parentNamespace;
    XString localNamespace;
    XString fullNamespace;
    XString localName;
    XString fullName;
};

class CProjectLoaderUniqueNameHelper
{
public:
    CProjectLoaderUniqueNameHelper(Velkor::Orm::IOrmEntityManager& entityManager, Serialization::TenmLoaderMode mode)
        : m_entityManager(&entityManager), m_loaderMode(mode)
    {
    }

    stNamespaceDefs CalculateAndValidateNamespace(const XString& localNamespace, const XString& ns,
                                                  const XString& parentNamespace) const;
    // The name argument becomes the full name when it is the only name given and has no
    // backslash.
    stFullNameDef CalculateAndValidateFullName(const stNamespaceDefs& definitions, const XString& localName,
                                               XString& name, bool underFullNamespace) const;
    stFullNameDef CalculateAndValidateNonNamespacedName(const XString& name) const;
    // The definition with the local name of the name an object received; a changed local name
    // records the requested full name under the object kind.
    stFullNameDef CheckAndUpdateFullNameDefBy(const stFullNameDef& definition, const XString& actualName,
                                              const char* objectKind);
    // The name a reference of that kind is to use.
    XString UpdateRerefencedNameByRenammedMap(const XString& name, const char* objectKind) const;

    Velkor::Orm::IOrmEntityManager& GetEntityManager() const { return *m_entityManager; }
    Serialization::TenmLoaderMode GetLoaderMode() const { return m_loaderMode; }
    // Per object kind (compared by address): requested full name to the name received.
    const std::map<const char*, std::map<XString, XString>>& GetRenamedNames() const { return m_renamed; }

private:
    Velkor::Orm::IOrmEntityManager* m_entityManager;
    Serialization::TenmLoaderMode m_loaderMode;
    std::map<const char*, std::map<XString, XString>> m_renamed;
};
} // namespace XmlSerialization
