#pragma once

// The check that the aliases of a relation are free on the entities that carry them: an alias is
// a property of one entity, so no two associations, association collections, embedded objects,
// embedded collections or many-to-many associations may put the same alias on one entity.

#include "vkApplication/vkControllers/controllerBase.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkString/vkString.h"

namespace Services
{
class CRelationAliasModelService : public Velkor::Controllers::CVkOrmControllerBase
{
public:
    explicit CRelationAliasModelService(Velkor::Orm::IOrmEntityManager& entityManager)
        : CVkOrmControllerBase(entityManager)
    {
    }

    // Runs every kind's check; the object is skipped only among relations of its own kind
    // ("ASSOCIATION", "ASSOCIATIONCOLLECTION", "EMBEDDED", "EMBEDDEDCOLLECTION", "MANYTOMANY").
    void ValidateAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias, XString inverseAlias,
                                 long objectId, XString relationKind, Velkor::XValidatorResult& result);

    void ValidateAssociationAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias,
                                            XString inverseAlias, long excludedId, Velkor::XValidatorResult& result);
    void ValidateAssociationCollectionAliasUniqueness(long ownerEntityId, XString inverseAlias, long excludedId,
                                                      Velkor::XValidatorResult& result);
    // Also searches the collections that start at the inverse entity for the owner alias, which
    // is a property of that entity (the null integer as inverse entity searches none).
    void ValidateAssociationCollectionAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias,
                                                      XString inverseAlias, long excludedId,
                                                      Velkor::XValidatorResult& result);
    void ValidateEmbeddedAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias,
                                         XString inverseAlias, long excludedId, Velkor::XValidatorResult& result);
    void ValidateEmbeddedCollectionAliasUniqueness(long ownerEntityId, XString inverseAlias, long excludedId,
                                                   Velkor::XValidatorResult& result);
    void ValidateEmbeddedCollectionAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias,
                                                   XString inverseAlias, long excludedId,
                                                   Velkor::XValidatorResult& result);
    void ValidateManyToManyAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias,
                                           XString inverseAlias, long excludedId, Velkor::XValidatorResult& result);

private:
    bool AllowSameInverseAliases(long ownerEntityId);
    // The error of the inverse alias's conflict when there is one, else of the owner alias's: the
    // message, translated here, over the alias, the conflicting relation's owner and its other end.
    template <class THandle, class TOtherEnd>
    void AddAliasConflict(THandle inverseConflict, THandle ownerConflict, const XString& ownerAlias,
                          const XString& inverseAlias, const char* message, TOtherEnd otherEnd,
                          Velkor::XValidatorResult& result);
};
} // namespace Services
