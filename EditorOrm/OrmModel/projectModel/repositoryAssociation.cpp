/*
 * Finds or makes the association between two entities, along with its field pairs and an optional
 * polymorphic id and type field. GetOrCreateAssociation searches the associations already attached
 * to the from entity, and only when none fits does it go on to create one, making missing fields
 * by name on the way. Lookups by entity name, owner project and alias conflict are handed to
 * AliasRelationSupport. RecalculateAssociationTypeIfNecessary works on an existing association and
 * derives its cardinality and required flags from the from-side fields.
 */
#include "EditorOrm/OrmModel/projectModel/CAssociationRepository.h"

#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/aliasRelationSupport.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <set>
#include <string>

namespace OrmModel
{
namespace AssociationRepositoryDetail
{
using namespace RelationSupport;
using PM = OrmModel::ProjectModel;

// Gathers the from-side names as raw bytes, so later matching is case-sensitive and ignores order.
// A null name is stored as the empty string, and a repeated name collapses into one entry, which
// makes the set smaller than the list of pairs.
std::set<std::string> FromFieldNames(const CAssociationRepository::TlistFromToFields& fields)
{
    using namespace AssociationRepositoryDetail;
    std::set<std::string> names;
    for (const auto& pair : fields)
    {
        const XString& name = std::get<0>(pair);
        names.insert(name.IsNull() ? std::string() : std::string(name.GetString(), name.GetLength()));
    }
    return names;
}

// A null name is rejected before the lookup. Without that test it would have to be turned into an
// empty string, and could then match a null name stored by FromFieldNames.
bool HasName(const std::set<std::string>& names, const XString& name)
{
    return !name.IsNull() && names.count(std::string(name.GetString(), name.GetLength())) != 0;
}

// The field's name, or the null text when the link is empty.
XString LinkedFieldName(XField field)
{
    return field.IsEmpty() ? String::NullString() : field->GetName();
}

// The counts are compared first, then each stored from field must be in the set. With the names
// {a, b}, stored pairs on b and a match in spite of their order, while a single pair on a fails on
// the count. The to-side fields take no part.
bool PairsMatch(CAssociation& association, const std::set<std::string>& names)
{
    XAssociationFieldArray pairs = association.GetAssociationFields(false);
    if (pairs->GetCount() != names.size())
        return false;
    for (CAssociationField* pair : *pairs)
        if (!HasName(names, LinkedFieldName(pair->GetFromField(false))))
            return false;
    return true;
}

// Both names have to agree byte for byte. An unset field link yields the null text, which SameText
// equates only with another null text, not with an empty one.
bool MorphMatches(CAssociation& association, const XString& idName, const XString& typeName)
{
    XAssociationPolymorph polymorph = association.GetAssociationPolymorph(false);
    if (polymorph.IsEmpty())
        return false;
    return SameText(LinkedFieldName(polymorph->GetMorphIdField(false)), idName) &&
           SameText(LinkedFieldName(polymorph->GetMorphTypeField(false)), typeName);
}

} // namespace AssociationRepositoryDetail

XAssociation CAssociationRepository::GetOrCreateAssociation(XEntity fromEntity, XEntity toEntity, XString ownerAlias,
                                                            XString inverseAlias, const TlistFromToFields& fields,
                                                            const TpairMorphableIdTypeFields& morph,
                                                            TlistNewPkFields* newKeyFields, bool* made,
                                                            TlistNewPkFields* newFromFields)
{
    using namespace AssociationRepositoryDetail;
    XAssociation found = GetAssociation(fromEntity, toEntity, ownerAlias, inverseAlias, fields, morph);
    // Written before the early return, so the caller's flag is set on both paths. It already reads
    // true if the creation below throws.
    if (made)
        *made = found.IsEmpty();
    if (!found.IsEmpty())
        return found;
    return CreateAssociation(fromEntity, toEntity, ownerAlias, inverseAlias, fields, morph, newKeyFields,
                             newFromFields);
}

// Returns the first association that meets the strongest criterion supplied: the field pairs if
// there are any, else the morph id and type, else the aliases. Once fields or a morph id are given
// the aliases are ignored, so the result may carry other aliases than those asked for.
XAssociation CAssociationRepository::GetAssociation(XEntity fromEntity, XEntity toEntity, XString ownerAlias,
                                                    XString inverseAlias, const TlistFromToFields& fields,
                                                    const TpairMorphableIdTypeFields& morph)
{
    using namespace AssociationRepositoryDetail;
    const std::set<std::string> names = FromFieldNames(fields);
    const XString& morphId = std::get<0>(morph);
    const XString& morphType = std::get<1>(morph);
    const bool byAliases = fields.empty() && morphId.IsNullOrEmpty();
    XAssociationArray associations = fromEntity->GetFromAssociations(false);
    for (CAssociation* association : *associations)
    {
        // The far end is compared by object identity, not by id or name, so both sides must refer
        // to the same loaded entity object.
        if (association->GetToEntity(false).GetPtr() != toEntity.GetPtr())
            continue;
        // An empty alias acts as a wildcard. With no fields, no morph id and both aliases empty,
        // the first association leading to the to entity is taken.
        if (byAliases && !ownerAlias.IsNullOrEmpty() && !SameText(association->GetOwnerAlias(), ownerAlias))
            continue;
        if (byAliases && !inverseAlias.IsNullOrEmpty() && !SameText(association->GetInverseAlias(), inverseAlias))
            continue;
        // When both field pairs and a morph id are passed, the pairs alone decide and the morph
        // names are not looked at.
        if (!fields.empty())
        {
            if (!PairsMatch(*association, names))
                continue;
        }
        else if (!morphId.IsNullOrEmpty())
        {
            if (!MorphMatches(*association, morphId, morphType))
                continue;
        }
        XAssociation result;
        result.Attach(association);
        return result;
    }
    return XAssociation();
}

// Makes the association and all it needs, without looking for an existing one. The two optional
// lists are appended to, not cleared: newKeyFields gets the names of fields made on the to entity,
// newFromFields those made on the from entity.
XAssociation CAssociationRepository::CreateAssociation(XEntity fromEntity, XEntity toEntity, XString ownerAlias,
                                                       XString inverseAlias, const TlistFromToFields& fields,
                                                       const TpairMorphableIdTypeFields& morph,
                                                       TlistNewPkFields* newKeyFields, TlistNewPkFields* newFromFields)
{
    using namespace AssociationRepositoryDetail;
    // Every pair is checked before anything is made, so a bad pair leaves nothing behind.
    for (const auto& pair : fields)
        if (std::get<0>(pair).IsNullOrEmpty() || std::get<1>(pair).IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG("Can't create association from [%ts] to [%ts], because of invalid from[%ts] and "
                                   "to[%ts] fields",
                                   fromEntity->GetName(), toEntity->GetName(), std::get<0>(pair), std::get<1>(pair));

    Velkor::Orm::IOrmEntityManager& manager = GetEntityManager();
    CFieldRepository& fieldRepository = Repository<CFieldRepository>(manager);
    XAssociation association;
    association->SetFromEntity(fromEntity);
    association->SetToEntity(toEntity);
    association->SetOwnerAlias(ownerAlias);
    association->SetInverseAlias(inverseAlias);
    // The pairs and the polymorph below link to this association, so it is handed to the entity
    // manager ahead of them.
    manager.Persist(association.GetPtr());

    for (const auto& pair : fields)
    {
        // The flags are fresh for each pair, so one pair's result can't leak into the next. For a
        // pair (customer_id, id) where only id exists, fromCreated becomes true and customer_id
        // goes into newFromFields, while newKeyFields gets nothing.
        bool fromCreated = false;
        XField fromField = fieldRepository.GetOrCreate(fromEntity, std::get<0>(pair), &fromCreated);
        bool toCreated = false;
        XField toField = fieldRepository.GetOrCreate(toEntity, std::get<1>(pair), &toCreated);
        XAssociationField associationField;
        // The third tuple element is an optional uuid for the pair. When it is null or empty, no
        // uuid is set here.
        if (!std::get<2>(pair).IsNullOrEmpty())
            associationField->SetUuid(std::get<2>(pair));
        associationField->SetAssociation(association);
        associationField->SetFromField(fromField);
        associationField->SetToField(toField);
        manager.Persist(associationField.GetPtr());
        if (newKeyFields && toCreated)
            newKeyFields->push_back(toField->GetName());
        if (newFromFields && fromCreated)
            newFromFields->push_back(fromField->GetName());
    }

    const XString& morphId = std::get<0>(morph);
    // The morph id name decides whether there is a polymorphic part at all. If it is empty, the
    // type name and uuid in the same tuple are ignored.
    if (morphId.IsNullOrEmpty())
        return association;
    // Fields made for the polymorphic part are not reported in newKeyFields or newFromFields,
    // which cover the field pairs only.
    XField idField = fieldRepository.GetOrCreate(fromEntity, morphId);
    XField typeField = fieldRepository.GetOrCreate(fromEntity, std::get<1>(morph));
    XAssociationPolymorph polymorph;
    if (!std::get<2>(morph).IsNullOrEmpty())
        polymorph->SetUuid(std::get<2>(morph));
    polymorph->SetAssociation(association);
    polymorph->SetMorphIdField(idField);
    polymorph->SetMorphTypeField(typeField);
    manager.Persist(polymorph.GetPtr());
    return association;
}

// The to name comes first in this signature, whereas the shared helper is given the from name
// first. Both are strings, so swapped arguments would still compile.
XAssociation CAssociationRepository::GetFirstAssociationBetweenEntities(XString toName, XString fromName)
{
    using PM = ProjectModel;
    return AliasRelationSupport::FirstBetween<XAssociation, PM::Association, PM::Association::Associations::ToEntity,
                                              PM::Entity::Name>(GetEntityManager(), fromName, toName);
}

long CAssociationRepository::GetProjectId(long associationId)
{
    return AliasRelationSupport::GetProjectId<ProjectModel::Association>(GetEntityManager(), associationId);
}

// The `true` goes with relations whose far end is an entity; the repositories of relations to a
// collection pass false.
XAssociation CAssociationRepository::FindAssociationAliasConflictForEntity(long entityId, XString alias, long ignoredId)
{
    return AliasRelationSupport::FindAliasConflict<XAssociation, ProjectModel::Association, true>(
        GetEntityManager(), entityId, alias, ignoredId);
}

// Only the entity's id is used, so this gives the same answer as the overload taking an id.
XAssociation CAssociationRepository::FindAssociationAliasConflictForEntity(XEntity entity, XString alias,
                                                                           long ignoredId)
{
    using namespace AssociationRepositoryDetail;
    return FindAssociationAliasConflictForEntity(static_cast<long>(entity->GetId()), alias, ignoredId);
}

// One required from field makes the parent required, and one unique from field rules out many
// owners. For example, two fields of which one is required and the other unique give required =
// true and manyOwners = false.
void CAssociationRepository::RecalculateAssociationTypeIfNecessary(XAssociation association)
{
    using namespace AssociationRepositoryDetail;
    XAssociationFieldArray pairs = association->GetAssociationFields(false);
    const size_t count = pairs->GetCount();
    // Without field pairs there is nothing to derive from, so the stored flags stay as they are.
    if (count == 0)
        return;
    bool required = false;
    bool manyOwners = true;
    for (CAssociationField* pair : *pairs)
    {
        XField from = pair->GetFromField(false);
        // A pair with no from field has no say. If that holds for every pair, the starting values
        // stand: not required, many owners.
        if (from.IsEmpty())
            continue;
        required = required || from->GetRequired();
        manyOwners = manyOwners && !from->GetUnique();
    }
    const Velkor::CBool currentOwners = association->GetManyOwners();
    const Velkor::CBool currentInverse = association->GetManyInverse();
    const Velkor::CBool currentRequired = association->GetParentRequired();
    // The write is skipped only when all three flags are set and already hold the derived values,
    // with many inverse being false. A null flag counts as a difference, so it gets filled in
    // below.
    if (!currentOwners.IsNull() && currentOwners.AsBool() == manyOwners && !currentInverse.IsNull() &&
        !currentInverse.AsBool() && !currentRequired.IsNull() && currentRequired.AsBool() == required)
        return;
    // A single pair settles the cardinality, so both flags are overwritten.
    if (count == 1)
    {
        association->SetManyInverse(Velkor::CBool(false));
        association->SetManyOwners(Velkor::CBool(manyOwners));
    }
    else
    {
        // With several pairs, only unset cardinality flags are filled. If many owners is stored as
        // true and one of two fields is unique, the derived value is false but the stored true is
        // kept.
        if (currentInverse.IsNull())
            association->SetManyInverse(Velkor::CBool(false));
        if (currentOwners.IsNull())
            association->SetManyOwners(Velkor::CBool(manyOwners));
    }
    // Unlike the cardinality, the required flag follows the fields whatever the number of pairs.
    association->SetParentRequired(Velkor::CBool(required));
    GetEntityManager().Persist(association.GetPtr());
}
} // namespace OrmModel
