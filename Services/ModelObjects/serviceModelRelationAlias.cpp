#include "Services/ModelObjects/serviceModelRelationAlias.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationRepository.h"

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;

template <class TRepository>
TRepository& Bound(TRepository& repository, Velkor::Orm::IOrmEntityManager& entityManager)
{
    repository.SetEntityManager(&entityManager);
    return repository;
}

long Excluded(const XString& relationKind, const char* kind, long objectId)
{
    return relationKind == XString(kind) ? objectId : Velkor::kNullInteger;
}

void AddConflict(Velkor::XValidatorResult& result, const char* column, const XString& message)
{
    AddError(result, column, message);
}

// The destination entity's name of the relation's side at that position.
XString SideName(OrmModel::XManyToManyAssociationEntityArray& sides, size_t at)
{
    OrmModel::XManyToManyAssociationEntity side;
    side.Attach(sides->GetAt(at));
    return side->GetDestinationEntity(false)->GetName();
}
} // namespace

template <class THandle, class TOtherEnd>
void CRelationAliasModelService::AddAliasConflict(THandle inverseConflict, THandle ownerConflict,
                                                  const XString& ownerAlias, const XString& inverseAlias,
                                                  const char* message, TOtherEnd otherEnd,
                                                  Velkor::XValidatorResult& result)
{
    const bool inverse = !inverseConflict.IsEmpty();
    if (!inverse && ownerConflict.IsEmpty())
        return;
    THandle conflict = inverse ? inverseConflict : ownerConflict;
    AddConflict(result, inverse ? "aliasInverse" : "aliasOwner",
                Formatted(VK_SERVICE_TR(message), inverse ? inverseAlias : ownerAlias,
                          conflict->GetFromEntity(false)->GetName(), otherEnd(conflict)));
}

bool CRelationAliasModelService::AllowSameInverseAliases(long ownerEntityId)
{
    OrmModel::CProjectCfgRepository& repository =
        Bound(OrmModel::RepositoryList(GetEntityManager()).GetProjectCfgRepository(), GetEntityManager());
    const long cfgId = repository.GetProjectCfgIdFromEntityId(ownerEntityId);
    const XString value = repository.GetConfigurationValueForProjectAndName(
        cfgId, XString("Model/Association/AllowSameInverseAliases"), NullText());
    return !value.IsNullOrEmpty() && value.AsBool(false);
}

void CRelationAliasModelService::ValidateAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias,
                                                         XString inverseAlias, long objectId, XString relationKind,
                                                         Velkor::XValidatorResult& result)
{
    if (inverseAlias.IsNullOrEmpty() && ownerAlias.IsNullOrEmpty())
        return;
    ValidateAssociationAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias,
                                       Excluded(relationKind, "ASSOCIATION", objectId), result);
    ValidateAssociationCollectionAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias,
                                                 Excluded(relationKind, "ASSOCIATIONCOLLECTION", objectId), result);
    ValidateEmbeddedAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias,
                                    Excluded(relationKind, "EMBEDDED", objectId), result);
    ValidateEmbeddedCollectionAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias,
                                              Excluded(relationKind, "EMBEDDEDCOLLECTION", objectId), result);
    ValidateManyToManyAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias,
                                      Excluded(relationKind, "MANYTOMANY", objectId), result);
}

void CRelationAliasModelService::ValidateAssociationAliasUniqueness(long ownerEntityId, long inverseEntityId,
                                                                    XString ownerAlias, XString inverseAlias,
                                                                    long excludedId, Velkor::XValidatorResult& result)
{
    const bool allowSame = AllowSameInverseAliases(ownerEntityId);
    OrmModel::CAssociationRepository& associations =
        Bound(OrmModel::RepositoryList(GetEntityManager()).GetAssociationRepository(), GetEntityManager());
    OrmModel::XAssociation ownerConflict =
        associations.FindAssociationAliasConflictForEntity(inverseEntityId, ownerAlias, excludedId);
    OrmModel::XAssociation inverseConflict;
    if (!allowSame)
        inverseConflict = associations.FindAssociationAliasConflictForEntity(ownerEntityId, inverseAlias, excludedId);
    AddAliasConflict(
        inverseConflict, ownerConflict, ownerAlias, inverseAlias,
        "Alias [%ts] already exists in association from [%ts] to [%ts].",
        [](OrmModel::XAssociation conflict) { return conflict->GetToEntity(false)->GetName(); }, result);
}

void CRelationAliasModelService::ValidateAssociationCollectionAliasUniqueness(long ownerEntityId, XString inverseAlias,
                                                                              long excludedId,
                                                                              Velkor::XValidatorResult& result)
{
    ValidateAssociationCollectionAliasUniqueness(ownerEntityId, Velkor::kNullInteger, NullText(), inverseAlias,
                                                 excludedId, result);
}

void CRelationAliasModelService::ValidateAssociationCollectionAliasUniqueness(long ownerEntityId, long inverseEntityId,
                                                                              XString ownerAlias, XString inverseAlias,
                                                                              long excludedId,
                                                                              Velkor::XValidatorResult& result)
{
    OrmModel::CAssociationCollectionRepository& collections =
        Bound(OrmModel::RepositoryList(GetEntityManager()).GetAssociationCollectionRepository(), GetEntityManager());
    OrmModel::XAssociationCollection inverseConflict;
    if (!AllowSameInverseAliases(ownerEntityId))
        inverseConflict =
            collections.FindAssociationCollectionAliasConflictForEntity(ownerEntityId, inverseAlias, excludedId);
    OrmModel::XAssociationCollection ownerConflict;
    if (inverseConflict.IsEmpty() && inverseEntityId != Velkor::kNullInteger)
        ownerConflict =
            collections.FindAssociationCollectionAliasConflictForEntity(inverseEntityId, ownerAlias, excludedId);
    AddAliasConflict(
        inverseConflict, ownerConflict, ownerAlias, inverseAlias,
        "Alias [%ts] already exists in association from [%ts] to collection [%ts].",
        [](OrmModel::XAssociationCollection conflict) { return conflict->GetToCollection(false)->GetName(); }, result);
}

void CRelationAliasModelService::ValidateEmbeddedAliasUniqueness(long ownerEntityId, long inverseEntityId,
                                                                 XString ownerAlias, XString inverseAlias,
                                                                 long excludedId, Velkor::XValidatorResult& result)
{
    OrmModel::CEmbeddedRepository& embedded =
        Bound(OrmModel::RepositoryList(GetEntityManager()).GetEmbeddedRepository(), GetEntityManager());
    OrmModel::XEmbedded inverseConflict =
        embedded.FindEmbeddedAliasConflictForEntity(ownerEntityId, inverseAlias, excludedId);
    OrmModel::XEmbedded ownerConflict =
        embedded.FindEmbeddedAliasConflictForEntity(inverseEntityId, ownerAlias, excludedId);
    AddAliasConflict(
        inverseConflict, ownerConflict, ownerAlias, inverseAlias,
        "Alias [%ts] already exists in embedded from [%ts] to [%ts].",
        [](OrmModel::XEmbedded conflict) { return conflict->GetToEntity(false)->GetName(); }, result);
}

void CRelationAliasModelService::ValidateEmbeddedCollectionAliasUniqueness(long ownerEntityId, XString inverseAlias,
                                                                           long excludedId,
                                                                           Velkor::XValidatorResult& result)
{
    ValidateEmbeddedCollectionAliasUniqueness(ownerEntityId, Velkor::kNullInteger, NullText(), inverseAlias, excludedId,
                                              result);
}

void CRelationAliasModelService::ValidateEmbeddedCollectionAliasUniqueness(long ownerEntityId, long inverseEntityId,
                                                                           XString ownerAlias, XString inverseAlias,
                                                                           long excludedId,
                                                                           Velkor::XValidatorResult& result)
{
    OrmModel::CEmbeddedCollectionRepository& collections =
        Bound(OrmModel::RepositoryList(GetEntityManager()).GetEmbeddedCollectionRepository(), GetEntityManager());
    OrmModel::XEmbeddedCollection inverseConflict =
        collections.FindEmbeddedCollectionAliasConflictForEntity(ownerEntityId, inverseAlias, excludedId);
    OrmModel::XEmbeddedCollection ownerConflict;
    if (inverseConflict.IsEmpty() && inverseEntityId != Velkor::kNullInteger)
        ownerConflict =
            collections.FindEmbeddedCollectionAliasConflictForEntity(inverseEntityId, ownerAlias, excludedId);
    AddAliasConflict(
        inverseConflict, ownerConflict, ownerAlias, inverseAlias,
        "Alias [%ts] already exists in embedded from [%ts] to collection [%ts].",
        [](OrmModel::XEmbeddedCollection conflict) { return conflict->GetToCollection(false)->GetName(); }, result);
}

void CRelationAliasModelService::ValidateManyToManyAliasUniqueness(long ownerEntityId, long inverseEntityId,
                                                                   XString ownerAlias, XString inverseAlias,
                                                                   long excludedId, Velkor::XValidatorResult& result)
{
    OrmModel::CManyToManyAssociationRepository& relations =
        Bound(OrmModel::RepositoryList(GetEntityManager()).GetManyToManyAssociationRepository(), GetEntityManager());
    OrmModel::XManyToManyAssociation inverseConflict =
        relations.FindAssociationAliasConflictForEntity(ownerEntityId, inverseAlias, excludedId);
    OrmModel::XManyToManyAssociation ownerConflict =
        relations.FindAssociationAliasConflictForEntity(inverseEntityId, ownerAlias, excludedId);
    if (!inverseConflict.IsEmpty())
    {
        OrmModel::XManyToManyAssociationEntityArray sides = inverseConflict->GetManyToManyEntities(false);
        AddConflict(result, "aliasInverse",
                    Formatted(VK_SERVICE_TR("Alias [%ts] already exists in MN association between [%ts] and [%ts]."),
                              inverseAlias, SideName(sides, 1), SideName(sides, 0)));
    }
    if (!ownerConflict.IsEmpty())
    {
        OrmModel::XManyToManyAssociationEntityArray sides = ownerConflict->GetManyToManyEntities(false);
        AddConflict(result, "aliasOwner",
                    Formatted(VK_SERVICE_TR("Alias [%ts] already exists in MN association between [%ts] and [%ts]."),
                              ownerAlias, SideName(sides, 0), SideName(sides, 1)));
    }
}
} // namespace Services
