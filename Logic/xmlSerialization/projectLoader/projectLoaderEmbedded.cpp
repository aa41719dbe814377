#include "Logic/xmlSerialization/projectLoader/projectLoaderEmbedded.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderInternals.h"
#include "vkCore/vkExceptions/exception.h"

namespace XmlSerialization
{
using namespace LoaderDetail;
using Velkor::XmlElement;
namespace Element = ProjectDocument::Element;
namespace Attribute = ProjectDocument::Attribute;

namespace
{
void CheckEnds(const XmlElement& element, const XString& from, const XString& to, const char* tag, const char* wrongTag)
{
    if (from.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Missing `from` attribute for `%ts`.", element->GetName());
    if (to.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Missing `to` attribute for `%ts`.", element->GetName());
    if (!IsTag(element, tag))
        VK_THROW_EXCEPTION_MSG(wrongTag, element->GetName());
}

// Texts, aliases and "many", then uuid, ORM attributes and visual data.
template <class THandle>
void Finish(CProjectLoader* loader, THandle object, const XmlElement& element)
{
    const XString ownerAlias = Attr(element, Attribute::kOwnerAlias);
    const XString inverseAlias = Attr(element, Attribute::kInverseAlias);
    const XString description = Attr(element, Attribute::kDescription);
    const XString caption = Attr(element, Attribute::kCaption);
    const bool many = Attr(element, Attribute::kMany).AsBool(false);
    if (!description.IsNull())
        object->SetDescription(description);
    if (!caption.IsNull())
        object->SetCaption(caption);
    if (!ownerAlias.IsNull())
        object->SetOwnerAlias(ownerAlias);
    if (!inverseAlias.IsNull())
        object->SetInverseAlias(inverseAlias);
    object->SetMany(many ? 1 : 0);
    CProjectLoader::TryToLoadObjectUuid(element, object.GetPtr());
    loader->TryToLoadOrmAttributes(element, object.GetPtr());
    loader->LoadVisualElements(element, object.GetPtr());
}
} // namespace

CProjectLoaderEmbedded::CProjectLoaderEmbedded(CProjectLoader* loader)
    : m_loader(loader), m_entityManager(&loader->m_entityManager)
{
}

OrmModel::XEmbedded CProjectLoaderEmbedded::LoadEmbedded(const XmlElement& element, OrmModel::XModule module)
{
    OrmModel::XEmbedded embedded;
    const XString uid = Attr(element, Attribute::kUid);
    if (!uid.IsNullOrEmpty())
        embedded = BoundRepository<OrmModel::CEmbeddedRepository>(*m_entityManager).GetByUid(UidNumber(uid));
    if (embedded.IsEmpty())
        embedded = FindOrCreateEmbedded(element, module);
    if (embedded.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create/find `%ts` from [%ts] to [%ts]", element->GetName(),
                               Attr(element, Attribute::kFrom), Attr(element, Attribute::kTo));
    m_entityManager->Persist(embedded.GetPtr());
    Finish(m_loader, embedded, element);
    return embedded;
}

OrmModel::XEmbedded CProjectLoaderEmbedded::FindOrCreateEmbedded(const XmlElement& element, OrmModel::XModule module)
{
    XString from = Attr(element, Attribute::kFrom);
    XString to = Attr(element, Attribute::kTo);
    const XString ownerAlias = Attr(element, Attribute::kOwnerAlias);
    const XString inverseAlias = Attr(element, Attribute::kInverseAlias);
    CheckEnds(element, from, to, Element::kEmbedded, "Invalid embedded element `%ts`");
    const char* entityKey = OrmModel::ProjectModel::Entity::Get().GetStaticObjectType();
    from = m_loader->m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(from, entityKey);
    to = m_loader->m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(to, entityKey);
    OrmModel::XEntity fromEntity = ReferencedEntity(*m_entityManager, module, from);
    OrmModel::XEntity toEntity = ReferencedEntity(*m_entityManager, module, to);
    OrmModel::CEmbeddedRepository& relations = BoundRepository<OrmModel::CEmbeddedRepository>(*m_entityManager);
    if (m_loader->m_loaderMode != Serialization::enmLoaderModeProject)
        return relations.CreateEmbedded(fromEntity, toEntity, ownerAlias, inverseAlias);
    return relations.GetOrCreateEmbedded(fromEntity, toEntity, ownerAlias, inverseAlias);
}

OrmModel::XEmbeddedCollection CProjectLoaderEmbedded::LoadEmbeddedCollection(const XmlElement& element,
                                                                             OrmModel::XModule module)
{
    OrmModel::XEmbeddedCollection embedded;
    const XString uid = Attr(element, Attribute::kUid);
    if (!uid.IsNullOrEmpty())
        embedded = BoundRepository<OrmModel::CEmbeddedCollectionRepository>(*m_entityManager).GetByUid(UidNumber(uid));
    if (embedded.IsEmpty())
        embedded = FindOrCreateEmbeddedCollection(element, module);
    if (embedded.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create/find `%ts` from [%ts] to [%ts]", element->GetName(),
                               Attr(element, Attribute::kFrom), Attr(element, Attribute::kTo));
    m_entityManager->Persist(embedded.GetPtr());
    Finish(m_loader, embedded, element);
    return embedded;
}

OrmModel::XEmbeddedCollection CProjectLoaderEmbedded::FindOrCreateEmbeddedCollection(const XmlElement& element,
                                                                                     OrmModel::XModule module)
{
    XString from = Attr(element, Attribute::kFrom);
    XString to = Attr(element, Attribute::kTo);
    const XString ownerAlias = Attr(element, Attribute::kOwnerAlias);
    const XString inverseAlias = Attr(element, Attribute::kInverseAlias);
    CheckEnds(element, from, to, Element::kEmbeddedCollection, "Invalid embedded-collection element `%ts`");
    from = m_loader->m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(
        from, OrmModel::ProjectModel::Entity::Get().GetStaticObjectType());
    to = m_loader->m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(
        to, OrmModel::ProjectModel::Collection::Get().GetStaticObjectType());
    OrmModel::XEntity fromEntity = ReferencedEntity(*m_entityManager, module, from);
    OrmModel::XCollection toCollection = ReferencedCollection(*m_entityManager, module, to);
    OrmModel::CEmbeddedCollectionRepository& relations =
        BoundRepository<OrmModel::CEmbeddedCollectionRepository>(*m_entityManager);
    if (m_loader->m_loaderMode != Serialization::enmLoaderModeProject)
        return relations.CreateEmbeddedCollection(fromEntity, toCollection, ownerAlias, inverseAlias);
    return relations.GetOrCreateEmbeddedCollection(fromEntity, toCollection, ownerAlias, inverseAlias);
}
} // namespace XmlSerialization
