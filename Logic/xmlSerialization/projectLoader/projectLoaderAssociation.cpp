/*
 * Turns association and association-collection elements into relation objects between entities, or
 * between an entity and a collection. For both kinds the ends are read and resolved first, then
 * the relation is fetched or made through its repository, and last LoadAssociationHelper writes
 * texts, flags and the polymorph part onto it. The loader's mode decides whether an existing
 * relation may be reused or a new one is made. Plain associations take extra steps: their field
 * pairs are matched against the fields the repository had to add, so that warnings land on the
 * right pair, and their many flags are recalculated and then corrected from the document.
 */
#include "Logic/xmlSerialization/projectLoader/projectLoaderAssociation.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "Logic/xmlSerialization/elementTemplates/elementTemplates.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderAssociationHelper.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderInternals.h"
#include "vkCore/vkExceptions/exception.h"

#include <tuple>
#include <vector>

namespace XmlSerialization
{
using namespace LoaderDetail;
using Velkor::XmlElement;
namespace Element = ProjectDocument::Element;
namespace Attribute = ProjectDocument::Attribute;

// The loader holds this object as a member, so its own construction is still under way here.
// Reading m_entityManager from it works because that member is inherited, and a base is
// constructed before the members.
CProjectLoaderAssociation::CProjectLoaderAssociation(CProjectLoader* loader)
    : m_loader(loader), m_entityManager(loader->m_entityManager)
{
}

// Works in a fixed order: find or make the association, write the document's values, recalculate,
// then put back the flags the document states. Recalculating before the helper ran would be
// undone, because the helper writes both many flags, null ones included.
OrmModel::XAssociation CProjectLoaderAssociation::LoadAssociation(const XmlElement& element, OrmModel::XModule module)
{
    bool made = false;
    OrmModel::XAssociation association = LoadRelationObject<OrmModel::CAssociationRepository>(
        m_entityManager, element, [&] { return FindOrCreateAssociation(element, module, &made); }, &made);
    LoadAssociationHelper(m_loader, association, element);
    BoundRepository<OrmModel::CAssociationRepository>(m_entityManager)
        .RecalculateAssociationTypeIfNecessary(association);
    // The recalculation fills the flags the document leaves unset; a flag it sets stays, so a
    // saved document loads again to what it says.
    const Velkor::CBool manyOwners = Attr(element, Attribute::kManyOwner).AsTribool(true);
    const Velkor::CBool manyInverse = Attr(element, Attribute::kManyInverse).AsTribool(true);
    bool kept = false;
    // Example: the document gives false for many-owner and leaves out many-inverse. If the
    // recalculation turned many-owner to true, it is set back to false here, while many-inverse is
    // null in the document and keeps the calculated value.
    if (!manyOwners.IsNull() && association->GetManyOwners() != manyOwners)
    {
        association->SetManyOwners(manyOwners);
        kept = true;
    }
    if (!manyInverse.IsNull() && association->GetManyInverse() != manyInverse)
    {
        association->SetManyInverse(manyInverse);
        kept = true;
    }
    // Persisted again only if a flag was really put back; when the calculated values agree with
    // the document nothing more is written.
    if (kept)
        m_entityManager.Persist(association.GetPtr());
    return association;
}

// Resolves both ends, collects the field pairs and the polymorph fields, and hands them to the
// repository in one call. Fields that call had to add are then warned of, and those added to the
// target entity also go through a template. On return, made tells whether the association is new;
// it may be null for a caller that does not ask.
OrmModel::XAssociation CProjectLoaderAssociation::FindOrCreateAssociation(const XmlElement& element,
                                                                          OrmModel::XModule module, bool* made)
{
    // Cleared before anything can throw, so a caller never sees a stale true after a failed load.
    if (made)
        *made = false;
    const stRelationEnds ends =
        ReadRelationEnds(*m_loader, element, Element::kAssociation, "Invalid association element `%ts`",
                         OrmModel::ProjectModel::Entity::Get().GetStaticObjectType());
    bool fromPlaceholder = false;
    bool toPlaceholder = false;
    OrmModel::XEntity fromEntity =
        ReferencedEntity(*m_loader, m_entityManager, element, module, ends.from, &fromPlaceholder);
    OrmModel::XEntity toEntity = ReferencedEntity(*m_loader, m_entityManager, element, module, ends.to, &toPlaceholder);

    // fields and pairElements grow together, one entry per pair, so an index into one is valid in
    // the other. The warnings below depend on that.
    OrmModel::CAssociationRepository::TlistFromToFields fields;
    std::vector<XmlElement> pairElements;
    Velkor::XmlElementList pairs = element->GetChildElementsByTagName(Element::kAssociationField);
    if (pairs)
        for (const XmlElement& pair : *pairs)
        {
            XString fromName = Attr(pair, Attribute::kFrom);
            XString toName = Attr(pair, Attribute::kTo);
            // Must stay ahead of emplace_back: the stored tuple takes the two names as they stand
            // after this call.
            CProjectLoaderAssociationHelper::ProcessMissingAssociationField(m_entityManager, fromEntity, toEntity,
                                                                            fromName, toName, true);
            fields.emplace_back(fromName, toName, Attr(pair, Attribute::kUuid));
            pairElements.push_back(pair);
        }
    // Three null strings stand for an association without a polymorph part; otherwise the order is
    // id field, type field, uuid.
    OrmModel::CAssociationRepository::TpairMorphableIdTypeFields morph{String::NullString(), String::NullString(),
                                                                       String::NullString()};
    XmlElement polymorph = element->GetFirstChildElemenByTagName(Element::kAssociationPolymorph);
    if (polymorph)
        morph = {Attr(polymorph, Attribute::kIdField), Attr(polymorph, Attribute::kTypeField),
                 Attr(polymorph, Attribute::kUuid)};

    OrmModel::CAssociationRepository& associations = BoundRepository<OrmModel::CAssociationRepository>(m_entityManager);
    OrmModel::CAssociationRepository::TlistNewPkFields created;
    OrmModel::CAssociationRepository::TlistNewPkFields createdFrom;
    // Outside project mode CreateAssociation is called unconditionally, so this starts as true and
    // stays so. In project mode it starts as false and GetOrCreateAssociation fills it in.
    bool madeHere = m_loader->m_loaderMode != Serialization::enmLoaderModeProject;
    OrmModel::XAssociation association =
        madeHere ? associations.CreateAssociation(fromEntity, toEntity, ends.ownerAlias, ends.inverseAlias, fields,
                                                  morph, &created, &createdFrom)
                 : associations.GetOrCreateAssociation(fromEntity, toEntity, ends.ownerAlias, ends.inverseAlias, fields,
                                                       morph, &created, &madeHere, &createdFrom);
    if (made)
        *made = madeHere;
    // Only project mode can come back with an association that already existed, so only there can
    // an element have been read onto an earlier one.
    if (m_loader->m_loaderMode == Serialization::enmLoaderModeProject)
        m_loader->WarnOnAssociationLoadedAgain(element, association.GetPtr(), madeHere);
    // A field a pair named that its defined entity did not hold (a name mistyped by hand) is told
    // at the pair; the lists hold the created names in the order of the pairs. A placeholder, made
    // by this element or an earlier one in the temporary module, defines no fields of its own.
    const auto placeholder = [](OrmModel::XEntity entity, bool madeHere) {
        // This parameter hides the outer variable of the same name: here it says that the current
        // element made the entity, not the association.
        if (madeHere)
            return true;
        // An entity without a module counts as defined, so fields added to it are warned of.
        OrmModel::XModule in = entity->GetModule(false);
        return !in.IsEmpty() && in->GetName() == XString("tmp");
    };
    // The module lookup is needed only if a field was added on that side; otherwise the flag is
    // not used again.
    if (!createdFrom.empty())
        fromPlaceholder = placeholder(fromEntity, fromPlaceholder);
    if (!created.empty())
        toPlaceholder = placeholder(toEntity, toPlaceholder);
    auto to = created.begin();
    auto from = createdFrom.begin();
    size_t at = 0;
    // Walks the pairs once, with one cursor in each list of added names. Example: for the pairs
    // (a, id), (b, code) with created holding only code, the first pair matches nothing, the
    // second matches, the warning goes to pairElements[1] and the cursor reaches the end. A name
    // out of pair order would hold its cursor there, and the names after it would go unreported.
    for (const auto& pair : fields)
    {
        if (from != createdFrom.end() && *from == std::get<0>(pair))
        {
            if (!fromPlaceholder)
                m_loader->WarnAddedRelationField(pairElements[at], *from, fromEntity->GetName(), false);
            ++from;
        }
        if (to != created.end() && *to == std::get<1>(pair))
        {
            if (!toPlaceholder)
                m_loader->WarnAddedRelationField(pairElements[at], *to, toEntity->GetName(), true);
            ++to;
        }
        // Advances for each pair, matched or not, to stay in step with fields.
        ++at;
    }
    // Only fields added to the target entity are given the primary-field template; those added on
    // the from side are just warned of. The module handle is dereferenced here, so it must not be
    // empty once a target field was added.
    if (!created.empty())
    {
        OrmModel::XProject project = module->GetOwnerProject(false);
        // A module without an owner project is tolerated: the templates then get an empty
        // configuration handle.
        CElementTemplates templates(m_entityManager,
                                    project.IsEmpty() ? OrmModel::XProjectCfg() : project->GetProjectCfg(false));
        Velkor::Orm::XOrmObjectBase parent;
        parent.Attach(toEntity.GetPtr());
        for (const XString& name : created)
            templates.CreateObjectFromTemplate("field", "create", "primary-field", parent, name, 17,
                                               CElementTemplates::TmapTemplateXmlAttributes());
    }
    return association;
}

// Simpler than LoadAssociation: there are no field pairs, and no recalculation follows, so the
// many flags stay exactly as the helper writes them, null where the document leaves them out.
OrmModel::XAssociationCollection CProjectLoaderAssociation::LoadAssociationCollection(const XmlElement& element,
                                                                                      OrmModel::XModule module)
{
    OrmModel::XAssociationCollection association = LoadRelationObject<OrmModel::CAssociationCollectionRepository>(
        m_entityManager, element, [&] { return FindOrCreateAssociationCollection(element, module); });
    LoadAssociationHelper(m_loader, association, element);
    return association;
}

OrmModel::XAssociationCollection CProjectLoaderAssociation::FindOrCreateAssociationCollection(const XmlElement& element,
                                                                                              OrmModel::XModule module)
{
    // The from end names an entity and the to end a collection, which is why the collection's
    // object type is passed here and the to end is resolved by ReferencedCollection.
    const stRelationEnds ends = ReadRelationEnds(*m_loader, element, Element::kAssociationCollection,
                                                 "Invalid association-collection element `%ts`",
                                                 OrmModel::ProjectModel::Collection::Get().GetStaticObjectType());
    OrmModel::XEntity entity = ReferencedEntity(*m_loader, m_entityManager, element, module, ends.from);
    OrmModel::XCollection collection = ReferencedCollection(*m_loader, m_entityManager, element, module, ends.to);
    OrmModel::CAssociationCollectionRepository& relations =
        BoundRepository<OrmModel::CAssociationCollectionRepository>(m_entityManager);
    // Outside project mode a repeated element gives another relation; in project mode the lookup
    // by ends and aliases may return the one already there.
    if (m_loader->m_loaderMode != Serialization::enmLoaderModeProject)
        return relations.CreateAssociationCollection(entity, collection, ends.ownerAlias, ends.inverseAlias);
    return relations.GetOrCreateAssociationCollection(entity, collection, ends.ownerAlias, ends.inverseAlias);
}

// Shared by both relation kinds, so it uses only calls that both handle types offer. It overwrites
// what a reused relation held: a many flag missing from the element is stored as null, not left at
// its old value.
template <class THandle>
void LoadAssociationHelper(CProjectLoader* loader, THandle object, const XmlElement& element)
{
    const Velkor::CBool manyOwners = Attr(element, Attribute::kManyOwner).AsTribool(true);
    const Velkor::CBool manyInverse = Attr(element, Attribute::kManyInverse).AsTribool(true);
    Velkor::CBool parentRequired = Attr(element, Attribute::kParentRequired).AsTribool(true);
    // Unlike the many flags, which may stay null for a later recalculation, this one is always
    // stored as a definite value, false when left out.
    if (parentRequired.IsNull())
        parentRequired = Velkor::CBool(false);
    LoadRelationTexts(object, element);
    object->SetManyOwners(manyOwners);
    object->SetManyInverse(manyInverse);
    object->SetParentRequired(parentRequired);
    XmlElement polymorphElement = element->GetFirstChildElemenByTagName(Element::kAssociationPolymorph);
    if (polymorphElement)
    {
        OrmModel::XAssociationPolymorph polymorph = object->GetAssociationPolymorph(false);
        // The polymorph part is not made here. For an association its fields went to the
        // repository in FindOrCreateAssociation, so it has to exist by now, and the load stops
        // with an exception if it does not.
        if (polymorph.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Integrity error, association-polymorph object not found");
        // The morph name is required: without a "name" a stored one stays, a new part gets "".
        const XString morphName = Attr(polymorphElement, Attribute::kName);
        if (!morphName.IsNull())
            polymorph->SetMorphName(morphName);
        else if (polymorph->GetMorphName().IsNull())
            polymorph->SetMorphName("");
        // Set without a check, in contrast to the morph name: an element without the id attribute
        // replaces the stored identification.
        polymorph->SetMorphIdentification(Attr(polymorphElement, Attribute::kId));
        // The relation's own entity manager is preferred, so that the part is persisted where its
        // owner lives; the loader's manager is the fallback for a relation that has none.
        Velkor::Orm::IOrmEntityManager* manager = object->GetOwnerEntityManager();
        (manager ? *manager : loader->m_entityManager).Persist(polymorph.GetPtr());
    }
    LoadObjectExtras(*loader, element, object.GetPtr());
}

// The template's body is in this source file, so other source files can link only against the
// instantiations listed here. A further handle type used elsewhere needs its own line.
template void LoadAssociationHelper<OrmModel::XAssociation>(CProjectLoader*, OrmModel::XAssociation, const XmlElement&);
template void LoadAssociationHelper<OrmModel::XAssociationCollection>(CProjectLoader*, OrmModel::XAssociationCollection,
                                                                      const XmlElement&);
} // namespace XmlSerialization
