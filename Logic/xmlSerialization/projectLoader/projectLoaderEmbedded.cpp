/*
 * Turns embedded and embedded-collection elements into relation objects and copies the element's
 * data onto them. Both kinds take the same path: the load method looks for an object by uid, falls
 * back to its find-or-create method, has the result persisted, and then applies the remaining
 * attributes. The two paths differ in the repository used and in whether the to end is an entity
 * or a collection. The loader supplies the mode, the rename map and the warnings for placeholder
 * ends.
 */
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
// Texts, aliases and "many", then uuid, ORM attributes and visual data.
template <class THandle>
void Finish(CProjectLoader* loader, THandle object, const XmlElement& element)
{
    LoadRelationTexts(object, element);
    // Unlike the texts, which stay as they are when their attribute is absent, this flag is
    // written on each load: an element without `many` sets it to 0.
    object->SetMany(Attr(element, Attribute::kMany).AsBool(false) ? 1 : 0);
    LoadObjectExtras(*loader, element, object.GetPtr());
}
} // namespace

// Both members are borrowed raw pointers, so the loader and its entity manager must outlive this
// object.
CProjectLoaderEmbedded::CProjectLoaderEmbedded(CProjectLoader* loader)
    : m_loader(loader), m_entityManager(&loader->m_entityManager)
{
}

// The lambda runs only when the uid names no known object, so a uid match skips the reading of the
// ends altogether. LoadRelationObject throws on an empty result, which is why Finish can use the
// handle unchecked.
OrmModel::XEmbedded CProjectLoaderEmbedded::LoadEmbedded(const XmlElement& element, OrmModel::XModule module)
{
    OrmModel::XEmbedded embedded = LoadRelationObject<OrmModel::CEmbeddedRepository>(
        *m_entityManager, element, [&] { return FindOrCreateEmbedded(element, module); });
    Finish(m_loader, embedded, element);
    return embedded;
}

OrmModel::XEmbedded CProjectLoaderEmbedded::FindOrCreateEmbedded(const XmlElement& element, OrmModel::XModule module)
{
    const stRelationEnds ends =
        ReadRelationEnds(*m_loader, element, Element::kEmbedded, "Invalid embedded element `%ts`",
                         OrmModel::ProjectModel::Entity::Get().GetStaticObjectType());
    // The ends were checked and renamed above, so a malformed element throws before a placeholder
    // entity can be made here.
    OrmModel::XEntity fromEntity = ReferencedEntity(*m_loader, *m_entityManager, element, module, ends.from);
    OrmModel::XEntity toEntity = ReferencedEntity(*m_loader, *m_entityManager, element, module, ends.to);
    OrmModel::CEmbeddedRepository& relations = BoundRepository<OrmModel::CEmbeddedRepository>(*m_entityManager);
    // Outside project mode a new relation is created without looking for an existing one. In
    // project mode a relation with the same ends and aliases is reused, so loading an element
    // twice doesn't double it.
    if (m_loader->m_loaderMode != Serialization::enmLoaderModeProject)
        return relations.CreateEmbedded(fromEntity, toEntity, ends.ownerAlias, ends.inverseAlias);
    return relations.GetOrCreateEmbedded(fromEntity, toEntity, ends.ownerAlias, ends.inverseAlias);
}

OrmModel::XEmbeddedCollection CProjectLoaderEmbedded::LoadEmbeddedCollection(const XmlElement& element,
                                                                             OrmModel::XModule module)
{
    OrmModel::XEmbeddedCollection embedded = LoadRelationObject<OrmModel::CEmbeddedCollectionRepository>(
        *m_entityManager, element, [&] { return FindOrCreateEmbeddedCollection(element, module); });
    Finish(m_loader, embedded, element);
    return embedded;
}

OrmModel::XEmbeddedCollection CProjectLoaderEmbedded::FindOrCreateEmbeddedCollection(const XmlElement& element,
                                                                                     OrmModel::XModule module)
{
    // The to end is renamed under the collection type key; a rename recorded for an entity of the
    // same name is looked up under a different key.
    const stRelationEnds ends =
        ReadRelationEnds(*m_loader, element, Element::kEmbeddedCollection, "Invalid embedded-collection element `%ts`",
                         OrmModel::ProjectModel::Collection::Get().GetStaticObjectType());
    OrmModel::XEntity fromEntity = ReferencedEntity(*m_loader, *m_entityManager, element, module, ends.from);
    OrmModel::XCollection toCollection = ReferencedCollection(*m_loader, *m_entityManager, element, module, ends.to);
    OrmModel::CEmbeddedCollectionRepository& relations =
        BoundRepository<OrmModel::CEmbeddedCollectionRepository>(*m_entityManager);
    if (m_loader->m_loaderMode != Serialization::enmLoaderModeProject)
        return relations.CreateEmbeddedCollection(fromEntity, toCollection, ends.ownerAlias, ends.inverseAlias);
    return relations.GetOrCreateEmbeddedCollection(fromEntity, toCollection, ends.ownerAlias, ends.inverseAlias);
}
} // namespace XmlSerialization
