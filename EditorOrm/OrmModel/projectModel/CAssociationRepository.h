#pragma once

// The repository of the table Association: find-or-create of an association between two
// entities by its field pairs, its polymorphic fields or its aliases, the type flags from the
// from-fields, alias conflicts and small look-ups.

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

#include <list>
#include <tuple>

namespace OrmModel
{
class CAssociationRepository : public CNotifyDeleteRepository<BaseObjects::CAssociationBaseRepository, CAssociation>
{
public:
    // One field pair: from-field name, to-field name, uuid of the pair row (may be empty).
    typedef std::list<std::tuple<XString, XString, XString>> TlistFromToFields;
    // Morph id field name, morph type field name, uuid of the polymorphic row; an empty id
    // field name means the relation is not polymorphic.
    typedef std::tuple<XString, XString, XString> TpairMorphableIdTypeFields;
    // Names of the to-fields that had to be created.
    typedef std::list<XString> TlistNewPkFields;

    // `made`, when given, tells whether the association was made (and persisted as it stands) here;
    // newFromFields, when given, receives the names of the from-fields that had to be created.
    XAssociation GetOrCreateAssociation(XEntity fromEntity, XEntity toEntity, XString ownerAlias, XString inverseAlias,
                                        const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph,
                                        TlistNewPkFields* newKeyFields, bool* made = nullptr,
                                        TlistNewPkFields* newFromFields = nullptr);
    XAssociation GetAssociation(XEntity fromEntity, XEntity toEntity, XString ownerAlias, XString inverseAlias,
                                const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph);
    // Raises before anything is created when a pair lacks a from- or to-field name.
    XAssociation CreateAssociation(XEntity fromEntity, XEntity toEntity, XString ownerAlias, XString inverseAlias,
                                   const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph,
                                   TlistNewPkFields* newKeyFields, TlistNewPkFields* newFromFields = nullptr);

    // An association from an entity named fromName to one named toName (names without case).
    XAssociation GetFirstAssociationBetweenEntities(XString toName, XString fromName);
    long GetProjectId(long associationId);
    // An association that starts at the entity with the inverse alias, or ends at it with the
    // owner alias (aliases without ASCII case); ignoredId 0x7FFFFFFE ignores none.
    XAssociation FindAssociationAliasConflictForEntity(long entityId, XString alias, long ignoredId);
    XAssociation FindAssociationAliasConflictForEntity(XEntity entity, XString alias, long ignoredId);
    // Sets parentRequired, manyOwners and manyInverse from the from-fields' flags when they
    // disagree, and persists the association then.
    void RecalculateAssociationTypeIfNecessary(XAssociation association);
};
} // namespace OrmModel
