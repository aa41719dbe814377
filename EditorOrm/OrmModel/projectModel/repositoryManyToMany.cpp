#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationRepository.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/relationRepositorySupport.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <set>
#include <string>

namespace OrmModel
{
XManyToManyAssociation CManyToManyAssociationRepository::GetOrCreate(XEntity manyToManyEntity, XEntity ownerEntity,
                                                                     XEntity inverseEntity)
{
    XManyToManyAssociation found = GetByOwnerInverseManyEntity(ownerEntity, inverseEntity, manyToManyEntity);
    if (!found.IsEmpty())
        return found;
    XManyToManyAssociation association;
    association->SetManyToManyEntity(manyToManyEntity);
    association->SetOwnerEntity(ownerEntity);
    association->SetInverseEntity(inverseEntity);
    GetEntityManager().Persist(association.GetPtr());
    return association;
}

long CManyToManyAssociationRepository::GetProjectId(long associationId)
{
    using Association = ProjectModel::ManyToManyAssociation;
    return RelationSupport::RowColumnId<Association, Association::OwnerProjectId>(GetEntityManager(), associationId);
}

XManyToManyAssociation
CManyToManyAssociationRepository::FindAssociationAliasConflictForEntity(long entityId, XString alias, long excludedId)
{
    using PM = ProjectModel;
    if (alias.IsNullOrEmpty())
        return XManyToManyAssociation();
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("mn");
    builder.FromEntity<PM::ManyToManyAssociationEntity>("mne");
    builder.JoinEntity<PM::ManyToManyAssociationEntity::Associations::ManyToManyAssociation>("mn", "mne");
    builder.JoinEntity<PM::ManyToManyAssociation::Associations::ManyToManyEntities>("mne2", "mn");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::ManyToManyAssociationEntity::DestinationEntityId>(
        "mne", RelationSupport::IdText(entityId), Velkor::Orm::enmOperatorEqual);
    conditions.AddFieldCondition<PM::ManyToManyAssociationEntity::Alias>("mne2", alias, Velkor::Orm::enmOperatorEqual);
    conditions.AddExpressionCondition("mne2.id != mne.id");
    if (excludedId != RelationSupport::kNullId)
        conditions.AddFieldCondition<PM::ManyToManyAssociation::Id>("mn", RelationSupport::IdText(excludedId),
                                                                    Velkor::Orm::enmOperatorNotEqual);
    return RelationSupport::Typed<XManyToManyAssociation>(builder.CreateQuery().GetSingleResult(true));
}

XManyToManyAssociation
CManyToManyAssociationRepository::FindAssociationAliasConflictForEntity(XEntity entity, XString alias, long excludedId)
{
    return FindAssociationAliasConflictForEntity(static_cast<long>(entity->GetId()), alias, excludedId);
}

XManyToManyAssociationEntity CManyToManyAssociationEntityRepository::GetOrCreate(XManyToManyAssociation association,
                                                                                 XEntity destination, bool owningSide,
                                                                                 const TlistFromToFields& fields)
{
    XManyToManyAssociationEntity found =
        GetAssociationEntityByMnAndDestinationEntityFields(association, destination, owningSide, fields);
    if (!found.IsEmpty())
        return found;
    return CreateAssociationEntity(association, destination, owningSide, fields);
}

XManyToManyAssociationEntity CManyToManyAssociationEntityRepository::GetAssociationEntityByMnAndDestinationEntityFields(
    XManyToManyAssociation association, XEntity destination, bool owningSide, const TlistFromToFields& fields)
{
    std::set<std::string> names;
    for (const auto& pair : fields)
    {
        const XString& name = std::get<0>(pair);
        names.insert(name.IsNull() ? std::string() : std::string(name.GetString(), name.GetLength()));
    }
    XManyToManyAssociationEntityArray sides = association->GetManyToManyEntities(false);
    for (CManyToManyAssociationEntity* side : *sides)
    {
        if (side->GetDestinationEntity(false).GetPtr() != destination.GetPtr())
            continue;
        if ((side->GetIsOwningSide() != 0) != owningSide)
            continue;
        auto pairs = side->GetManyToManyFields(false);
        if (pairs->GetCount() != names.size())
            continue;
        bool all = true;
        for (CManyToManyAssociationField* pair : *pairs)
        {
            XField from = pair->GetFromField(false);
            const XString name = from.IsEmpty() ? String::NullString() : from->GetName();
            if (name.IsNull() || names.count(std::string(name.GetString(), name.GetLength())) == 0)
            {
                all = false;
                break;
            }
        }
        if (!all)
            continue;
        XManyToManyAssociationEntity result;
        result.Attach(side);
        return result;
    }
    return XManyToManyAssociationEntity();
}

XManyToManyAssociationEntity
CManyToManyAssociationEntityRepository::CreateAssociationEntity(XManyToManyAssociation association, XEntity destination,
                                                                bool owningSide, const TlistFromToFields& fields)
{
    Velkor::Orm::IOrmEntityManager& manager = GetEntityManager();
    XEntity joinEntity = association->GetManyToManyEntity(false);
    XManyToManyAssociationEntity side;
    side->SetManyToManyAssociation(association);
    side->SetDestinationEntity(destination);
    side->SetIsOwningSide(owningSide ? 1 : 0);
    manager.Persist(side.GetPtr());
    for (const auto& triple : fields)
    {
        CFieldRepository& fields = RelationSupport::Repository<CFieldRepository>(manager);
        XField fromField = fields.GetOrCreate(joinEntity, std::get<0>(triple));
        XField toField = fields.GetOrCreate(destination, std::get<1>(triple));
        CManyToManyAssociationFieldRepository::TPairHandle pair =
            RelationSupport::Repository<CManyToManyAssociationFieldRepository>(manager).GetOrCreate(side, fromField,
                                                                                                    toField);
        if (!std::get<2>(triple).IsNullOrEmpty())
            pair->SetUuid(std::get<2>(triple));
    }
    return side;
}

long CManyToManyAssociationEntityRepository::GetOwnerManyToManyId(long associationEntityId)
{
    using Side = ProjectModel::ManyToManyAssociationEntity;
    return RelationSupport::RowColumnId<Side, Side::ManyToManyAssociationId>(GetEntityManager(), associationEntityId);
}

CManyToManyAssociationFieldRepository::TPairHandle
CManyToManyAssociationFieldRepository::GetOrCreate(XManyToManyAssociationEntity associationEntity, XField fromField,
                                                   XField toField)
{
    TPairHandle found = GetByManyToManyEntityAndFromFieldAndToField(fromField, toField, associationEntity);
    if (!found.IsEmpty())
        return found;
    TPairHandle pair;
    pair->SetManyToManyAssociationEntity(associationEntity);
    pair->SetFromField(fromField);
    pair->SetToField(toField);
    GetEntityManager().Persist(pair.GetPtr());
    return pair;
}
} // namespace OrmModel
