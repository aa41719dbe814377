#pragma once

// Small helpers of the relation parts of the loader: attribute texts, element names, uid
// numbers, repositories bound to the entity manager and the ends that relations name. Included
// by the loader's sources only.

#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"

#include <libxml/tree.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace XmlSerialization
{
namespace LoaderDetail
{
inline std::string Std(const XString& text)
{
    if (text.IsNull())
        return std::string();
    return std::string(text.GetString(), text.GetLength());
}

inline bool SameText(const XString& a, const XString& b)
{
    return a.IsNull() == b.IsNull() && Std(a) == Std(b);
}

inline XString Attr(const Velkor::XmlElement& element, const char* name)
{
    return element->GetAttribute(name, nullptr);
}

namespace AttrTextsDetail
{
// The text of one name: a value that is one text of its own from the node, else by Attr when the
// attribute is there or the name is to be read so; else none.
inline XString AttrText(const Velkor::XmlElement& element, const char* name, const xmlAttr* attribute, bool readByName)
{
    const xmlNode* text = attribute ? attribute->children : nullptr;
    if (text && !text->next && (text->type == XML_TEXT_NODE || text->type == XML_CDATA_SECTION_NODE) && text->content)
        return XString(reinterpret_cast<const char*>(text->content));
    if (attribute || readByName)
        return Attr(element, name);
    return String::NullString();
}

template <size_t N, size_t... I>
std::array<XString, N> Texts(const Velkor::XmlElement& element, const char* const (&names)[N],
                             const std::array<const xmlAttr*, N>& first, bool readByName, std::index_sequence<I...>)
{
    return {{AttrText(element, names[I], first[I], readByName)...}};
}
} // namespace AttrTextsDetail

// The texts of an element's attributes of the names, each as Attr reads it, from one walk of the
// attributes: a value that is one text of its own is taken from the node, any other (an entity
// reference, a value a declaration of the document may give) is read by Attr.
template <size_t N>
std::array<XString, N> AttrTexts(const Velkor::XmlElement& element, const char* const (&names)[N])
{
    // The first attribute of each name, with or without a namespace, as Attr finds it.
    std::array<const xmlAttr*, N> first{};
    const xmlNode* node = element->GetNode();
    const bool walked = node && node->type == XML_ELEMENT_NODE;
    if (walked)
        for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
            for (size_t i = 0; i < N; ++i)
                if (!first[i] && attribute->name[0] == static_cast<unsigned char>(names[i][0]) &&
                    xmlStrEqual(attribute->name, BAD_CAST names[i]))
                {
                    first[i] = attribute;
                    break;
                }
    const bool readByName = !walked || (node->doc && node->doc->intSubset);
    return AttrTextsDetail::Texts(element, names, first, readByName, std::make_index_sequence<N>());
}

inline bool IsTag(const Velkor::XmlElement& element, const char* tag)
{
    const xmlNode* node = element->GetNode();
    return node ? xmlStrEqual(node->name, BAD_CAST tag) != 0 : Std(element->GetName()) == tag;
}

// An optional leading "-" and the leading decimal digits; anything else reads as 0.
inline int LeadingInteger(const XString& text)
{
    const std::string s = Std(text);
    size_t i = 0;
    bool negative = false;
    if (!s.empty() && s[0] == '-')
    {
        negative = true;
        i = 1;
    }
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    {
        value = value * 10 + (s[i] - '0');
        if (value > 2147483647LL)
            value = 2147483647LL;
    }
    return static_cast<int>(negative ? -value : value);
}

// The text after the last backslash; the whole text without one.
inline XString LocalPart(const XString& name)
{
    const std::string text = Std(name);
    const size_t at = text.rfind('\\');
    return at == std::string::npos ? name : XString(text.substr(at + 1).c_str());
}

template <class TRepository>
TRepository& BoundRepository(Velkor::Orm::IOrmEntityManager& em)
{
    TRepository& repository = em.GetRepositoriesMap().GetRepository<TRepository>();
    repository.SetEntityManager(&em);
    return repository;
}

// The entity or collection a relation element names: found by the namespace search from the
// module (a bare name also by its local name), else created in the project's "tmp" as a
// placeholder, which the loader names in a warning at the element (placeholder tells which, when
// given).
template <class TRepository>
auto ReferencedObject(CProjectLoader& loader, Velkor::Orm::IOrmEntityManager& em, const Velkor::XmlElement& element,
                      OrmModel::XModule module, const XString& name, const char* kind, bool* placeholder = nullptr)
{
    bool created = false;
    auto object = BoundRepository<TRepository>(em).GetOrCreate(
        OrmModel::XProject(), module, name, OrmModel::SearchLocalNameInParentNamespaces, true, &created);
    if (created)
        loader.WarnPlaceholder(element, kind, name);
    if (placeholder)
        *placeholder = created;
    return object;
}

inline OrmModel::XEntity ReferencedEntity(CProjectLoader& loader, Velkor::Orm::IOrmEntityManager& em,
                                          const Velkor::XmlElement& element, OrmModel::XModule module,
                                          const XString& name, bool* placeholder = nullptr)
{
    return ReferencedObject<OrmModel::CEntityRepository>(loader, em, element, module, name, "entity", placeholder);
}

inline OrmModel::XCollection ReferencedCollection(CProjectLoader& loader, Velkor::Orm::IOrmEntityManager& em,
                                                  const Velkor::XmlElement& element, OrmModel::XModule module,
                                                  const XString& name)
{
    return ReferencedObject<OrmModel::CCollectionRepository>(loader, em, element, module, name, "collection");
}

// The names a relation element gives its ends and aliases, its ends after the loader's renames.
struct stRelationEnds
{
    XString from;
    XString to;
    XString ownerAlias;
    XString inverseAlias;
};

// Checked before anything is made: both ends named, then the element's tag (wrongTag is the
// message with the tag as its argument). The from end is an entity; the to end is renamed as an
// object of the type key given.
inline stRelationEnds ReadRelationEnds(CProjectLoader& loader, const Velkor::XmlElement& element, const char* tag,
                                       const char* wrongTag, const char* toKey)
{
    stRelationEnds ends{Attr(element, ProjectDocument::Attribute::kFrom),
                        Attr(element, ProjectDocument::Attribute::kTo),
                        Attr(element, ProjectDocument::Attribute::kOwnerAlias),
                        Attr(element, ProjectDocument::Attribute::kInverseAlias)};
    if (ends.from.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Missing `from` attribute for `%ts`.", element->GetName());
    if (ends.to.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Missing `to` attribute for `%ts`.", element->GetName());
    if (!IsTag(element, tag))
        VK_THROW_EXCEPTION_MSG(wrongTag, element->GetName());
    ends.from = loader.m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(
        ends.from, OrmModel::ProjectModel::Entity::Get().GetStaticObjectType());
    ends.to = loader.m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(ends.to, toKey);
    return ends;
}

// The object of the repository that the uid text names; empty without a uid or for an unknown one.
template <class TRepository>
auto ObjectByUid(Velkor::Orm::IOrmEntityManager& em, const XString& uid)
    -> decltype(BoundRepository<TRepository>(em).GetByUid(0))
{
    if (uid.IsNullOrEmpty())
        return {};
    return BoundRepository<TRepository>(em).GetByUid(LeadingInteger(uid));
}

// The object a relation element loads onto: the one its uid names, else the one find-or-create
// gives; persisted, unless `persisted` tells that find-or-create made and persisted it as it stands.
template <class TRepository, class TFindOrCreate>
auto LoadRelationObject(Velkor::Orm::IOrmEntityManager& em, const Velkor::XmlElement& element,
                        TFindOrCreate findOrCreate, const bool* persisted = nullptr) -> decltype(findOrCreate())
{
    decltype(findOrCreate()) object = ObjectByUid<TRepository>(em, Attr(element, ProjectDocument::Attribute::kUid));
    if (object.IsEmpty())
        object = findOrCreate();
    if (object.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create/find `%ts` from [%ts] to [%ts]", element->GetName(),
                               Attr(element, ProjectDocument::Attribute::kFrom),
                               Attr(element, ProjectDocument::Attribute::kTo));
    if (!persisted || !*persisted)
        em.Persist(object.GetPtr());
    return object;
}

// The description, caption and aliases a relation element gives; one it leaves out keeps the
// object's.
template <class THandle>
void LoadRelationTexts(THandle object, const Velkor::XmlElement& element)
{
    namespace Attribute = ProjectDocument::Attribute;
    const auto given = [&](const char* name, auto set) {
        const XString value = Attr(element, name);
        if (!value.IsNull())
            set(value);
    };
    given(Attribute::kDescription, [&](const XString& text) { object->SetDescription(text); });
    given(Attribute::kCaption, [&](const XString& text) { object->SetCaption(text); });
    given(Attribute::kOwnerAlias, [&](const XString& text) { object->SetOwnerAlias(text); });
    given(Attribute::kInverseAlias, [&](const XString& text) { object->SetInverseAlias(text); });
}

// The element's uuid, ORM attributes and visual data, loaded onto the object.
inline void LoadObjectExtras(CProjectLoader& loader, const Velkor::XmlElement& element, Velkor::Orm::IOrmObject* object)
{
    loader.LoadObjectUuid(element, object);
    loader.TryToLoadOrmAttributes(element, object);
    loader.LoadVisualElements(element, object);
}
} // namespace LoaderDetail
} // namespace XmlSerialization
