#include "EditorOrm/OrmModel/projectModel/CInheritanceChildRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParentRepository.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/relationRepositorySupport.h"
#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

namespace OrmModel
{
XInheritanceParent CInheritanceParentRepository::GetOrCreate(XEntity baseEntity)
{
    return RepositoryLoadHelper::FoundOrPersisted(
        GetEntityManager(), GetByBaseEntity(baseEntity),
        [&](XInheritanceParent& parent) { parent->SetBaseEntity(baseEntity); });
}

XInheritanceParent CInheritanceParentRepository::GetOrCreate(long baseEntityId)
{
    CEntityRepository& entities = RelationSupport::Repository<CEntityRepository>(GetEntityManager());
    return GetOrCreate(entities.GetById(static_cast<int>(baseEntityId)));
}

XInheritanceChild CInheritanceChildRepository::GetOrCreate(XEntity baseEntity, XEntity derivedEntity)
{
    return RepositoryLoadHelper::FoundOrPersisted(
        GetEntityManager(), GetByDerivedEntity(derivedEntity), [&](XInheritanceChild& child) {
            XInheritanceParent parent =
                RelationSupport::Repository<CInheritanceParentRepository>(GetEntityManager()).GetOrCreate(baseEntity);
            child->SetChildEntity(derivedEntity);
            child->SetInheritanceParent(parent);
        });
}

XInheritanceChild CInheritanceChildRepository::GetOrCreate(long baseEntityId, long derivedEntityId)
{
    CEntityRepository& entities = RelationSupport::Repository<CEntityRepository>(GetEntityManager());
    XEntity baseEntity = entities.GetById(static_cast<int>(baseEntityId));
    XEntity derivedEntity = entities.GetById(static_cast<int>(derivedEntityId));
    return GetOrCreate(baseEntity, derivedEntity);
}

long CInheritanceChildRepository::GetProjectId(long inheritanceChildId)
{
    using Child = ProjectModel::InheritanceChild;
    return RelationSupport::RowColumnId<Child, Child::OwnerProjectId>(GetEntityManager(), inheritanceChildId);
}

long CInheritanceChildRepository::GetDerivedEntityId(long inheritanceChildId)
{
    using PM = ProjectModel;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.FromEntity<PM::InheritanceChild>("ic");
    builder.JoinEntity<PM::InheritanceChild::Associations::ChildEntity>("che", "ic");
    builder.SelectField<PM::Entity::Id>("che", String::NullString());
    builder.GetConditions().AddFieldCondition<PM::InheritanceChild::Id>(
        "ic", RelationSupport::IdText(inheritanceChildId), Velkor::Orm::enmOperatorEqual);
    return RelationSupport::ScalarId(builder.CreateQuery().GetScalarResult());
}

long CInheritanceChildRepository::GetBaseEntityId(long inheritanceChildId)
{
    using PM = ProjectModel;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.FromEntity<PM::InheritanceChild>("ic");
    builder.JoinEntity<PM::InheritanceChild::Associations::InheritanceParent>("ip", "ic");
    builder.JoinEntity<PM::InheritanceParent::Associations::BaseEntity>("be", "ip");
    builder.SelectField<PM::Entity::Id>("be", String::NullString());
    builder.GetConditions().AddFieldCondition<PM::InheritanceChild::Id>(
        "ic", RelationSupport::IdText(inheritanceChildId), Velkor::Orm::enmOperatorEqual);
    return RelationSupport::ScalarId(builder.CreateQuery().GetScalarResult());
}

bool CInheritanceChildRepository::ExistsInheritanceChildForEntity(long entityId)
{
    using PM = ProjectModel;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectExpression("COUNT(ich.id)", "cnt");
    builder.FromEntity<PM::InheritanceChild>("ich");
    builder.GetConditions().AddFieldCondition<PM::InheritanceChild::ChildEntityId>(
        "ich", RelationSupport::IdText(entityId), Velkor::Orm::enmOperatorEqual);
    const XString count = builder.CreateQuery().GetScalarResult("cnt");
    return !count.IsNull() && count.AsLong(false) > 0;
}
} // namespace OrmModel
