#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"

#include "EditorBase/OrmModel/ormModelHolders.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <set>

namespace OrmModel
{
CEntityRepository::CEntityRepository()
{
    SetNamespaceSearchOwner(this);
}

XEntity CEntityRepository::GetOrCreate(XProject project, XModule module, XString name, ObjectNamespaceSearch mode,
                                       bool temporaryModule)
{
    return GetOrCreateObject(project, module, name, mode, temporaryModule);
}

XEntity CEntityRepository::GetOrCreate(XProject project, XString name)
{
    return GetOrCreateObject(project, XModule(), name, SearchFullName, false);
}

XEntity CEntityRepository::GetOrCreate(XModule module, XString name)
{
    return GetOrCreateObject(XProject(), module, name, SearchFullName, false);
}

XEntity CEntityRepository::SearchForEntity(XProject project, XModule module, XString name, ObjectNamespaceSearch mode)
{
    return SearchObject(project, module, name, mode);
}

XEntity CEntityRepository::CreateUnique(XModule module, XString name)
{
    XProject project = module->GetProject(false);
    while (!GetByNameAndProject(name, project).IsEmpty())
        name = String::CStringNameHelper::GetNextNameInRow(name, 2);
    return GetOrCreateObject(XProject(), module, name, SearchFullName, false);
}

bool CEntityRepository::CheckNameUniqueness(long projectId, long entityId, const XString& name)
{
    return RepositoryLoadHelper::CheckModelNameUniqueness(
        GetEntityManager(), ProjectModel::Entity::Get().GetStaticObjectType(),
        ProjectModel::Project::Get().GetStaticObjectType(), projectId, entityId, name);
}

long CEntityRepository::GetProjectId(long entityId)
{
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectField<ProjectModel::Entity::OwnerProjectId>("e", String::NullString());
    builder.FromEntity<ProjectModel::Entity>("e");
    builder.GetConditions().AddFieldCondition<ProjectModel::Entity::Id>("e", entityId, Velkor::Orm::enmOperatorEqual);
    return builder.CreateQuery().GetScalarResult().AsLong(true);
}

XEntityArray CEntityRepository::GetBaseEntitiesAndSelf(long entityId)
{
    XEntityArray result;
    result.Get();
    XEntity current = GetById(static_cast<int>(entityId));
    std::set<CEntity*> visited;
    while (!current.IsEmpty() && visited.insert(current.GetPtr()).second)
    {
        result->Add(current.GetPtr());
        // The back link is read (and loaded when it was not yet) rather than tested.
        XInheritanceChild child = current->GetInheritanceChild(false);
        XInheritanceParent parent = child.IsEmpty() ? XInheritanceParent() : child->GetInheritanceParent(false);
        current = parent.IsEmpty() ? XEntity() : parent->GetBaseEntity(false);
    }
    return result;
}

bool CEntityRepository::HasPrimaryKeyField(long entityId)
{
    XEntityArray chain = GetBaseEntitiesAndSelf(entityId);
    for (size_t i = 0; i < chain->GetCount(); ++i)
    {
        Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
        builder.SelectExpression("COUNT(f.id)", "cnt");
        builder.FromEntity<ProjectModel::Entity>("e");
        builder.JoinEntity<ProjectModel::Entity::Associations::Fields>("f", "e");
        builder.GetConditions().AddFieldCondition<ProjectModel::Field::PrimaryKey>("f", "1",
                                                                                   Velkor::Orm::enmOperatorEqual);
        builder.GetConditions().AddFieldCondition<ProjectModel::Entity::Id>("e", chain->GetAt(i)->GetId(),
                                                                            Velkor::Orm::enmOperatorEqual);
        if (builder.CreateQuery().GetScalarResult("cnt").AsLong(false) > 0)
            return true;
    }
    return false;
}

bool CEntityRepository::HasPrimaryKeyField(XEntity entity)
{
    return HasPrimaryKeyField(entity->GetId());
}

XEntityArray CEntityRepository::GetEntitiesOrderedByLoadOrder(XModule module, XRegion region)
{
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectEntity("e");
    builder.FromEntity<ProjectModel::Entity>("e");
    if (!module.IsEmpty())
    {
        builder.GetConditions().AddFieldCondition<ProjectModel::Entity::ModuleId>("e", module->GetId(),
                                                                                  Velkor::Orm::enmOperatorEqual);
        builder.GetConditions().AddFieldCondition<ProjectModel::Entity::RegionId>("e", String::NullString(),
                                                                                  Velkor::Orm::enmOperatorIsNull);
    }
    if (!region.IsEmpty())
        builder.GetConditions().AddFieldCondition<ProjectModel::Entity::RegionId>("e", region->GetId(),
                                                                                  Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<ProjectModel::Entity::InnerLoadOrder>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    builder.AddOrderBy<ProjectModel::Entity::Id>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    return Detail::ToTypedArray<XEntityArray>(builder.CreateQuery().GetResult());
}
} // namespace OrmModel
