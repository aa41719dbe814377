/*
 * Finds, creates and counts the modules of a project and lists the objects lying directly in a
 * module. Creation always goes through GetOrCreate, which looks a module up by name and project
 * and persists a new one only when none is found; the unique-name and temporary-module methods
 * build on it. The object lists share one query template, and their overloads taking a module just
 * pass on its id.
 */
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"

#include "EditorBase/OrmModel/ormModelHolders.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

namespace OrmModel
{
namespace
{
// The objects of the table whose module is the given one and that lie in no region.
template <class TArray, class TTable>
TArray DirectModuleObjects(Velkor::Orm::IOrmEntityManager& manager, long moduleId)
{
    // The table type supplies the ModuleId, RegionId and Id fields, so one query serves entities,
    // collections and universal objects. A new object type can use it if its table has all three.
    Velkor::Orm::CQueryBuilder builder = manager.GetQueryBuilder();
    builder.SelectEntity("e");
    builder.FromEntity<TTable>("e");
    builder.GetConditions().AddFieldCondition<typename TTable::ModuleId>("e", moduleId, Velkor::Orm::enmOperatorEqual);
    // An object inside a region can carry the module's id as well; the null test on the region
    // keeps it out of the direct list.
    builder.GetConditions().AddFieldCondition<typename TTable::RegionId>("e", String::NullString(),
                                                                         Velkor::Orm::enmOperatorIsNull);
    // A fixed order by id keeps the result the same from call to call.
    builder.AddOrderBy<typename TTable::Id>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    return Detail::ToTypedArray<TArray>(builder.CreateQuery().GetResult());
}
} // namespace

XModule CModuleRepository::GetOrCreate(XProject project, XString name)
{
    // The callback fills in a new module only; a module that was found is returned with its fields
    // untouched.
    return RepositoryLoadHelper::FoundOrPersisted(GetEntityManager(), GetByNameAndProject(name, project),
                                                  [&](XModule& module) {
                                                      module->SetName(name);
                                                      module->SetLocalName(name);
                                                      // SetProject also sets the owner project, which
                                                      // GetNumberOfModulesWithExportSettings filters on.
                                                      module->SetProject(project);
                                                  });
}

XModule CModuleRepository::CreateUnique(XProject project, XString name)
{
    // The callback answers true when a candidate is taken. With "Blog" and "Blog2" in the project,
    // the free name is "Blog3". GetOrCreate then finds no module of that name and makes one.
    return GetOrCreate(project, RepositoryLoadHelper::FreeName(name, [&](const XString& candidate) {
                           return !GetByNameAndProject(candidate, project).IsEmpty();
                       }));
}

XModule CModuleRepository::GetTemporaryModule(XProject project, bool create)
{
    // The name "tmp" is the only mark of the temporary module, so an ordinary module with that
    // name in the project would be returned here as well.
    if (create)
        return GetOrCreate(project, "tmp");
    return GetByNameAndProject("tmp", project);
}

long CModuleRepository::GetProjectId(long moduleId)
{
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    // Selects just the one column, so no module object is loaded for the look-up.
    builder.SelectField<ProjectModel::Module::ProjectId>("m", String::NullString());
    builder.FromEntity<ProjectModel::Module>("m");
    builder.GetConditions().AddFieldCondition<ProjectModel::Module::Id>("m", moduleId, Velkor::Orm::enmOperatorEqual);
    return builder.CreateQuery().GetScalarResult().AsLong(true);
}

bool CModuleRepository::CheckNameUniqueness(long parentId, long moduleId, const XString& name)
{
    // The parent type passed is Project, so parentId must be a project id.
    return RepositoryLoadHelper::CheckModelNameUniqueness(
        GetEntityManager(), ProjectModel::Module::Get().GetStaticObjectType(),
        ProjectModel::Project::Get().GetStaticObjectType(), parentId, moduleId, name);
}

long CModuleRepository::GetNumberOfModulesWithExportSettings(long projectId)
{
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectExpression("count(m.id)", "cnd");
    builder.FromEntity<ProjectModel::Module>("m");
    // The condition is raw SQL and relies on the alias "m" given to the table above. Both columns
    // must be set: a module with a format but no path is not counted.
    builder.GetConditions().AddExpressionCondition(
        "m.importExportFormat_Id IS NOT NULL and m.relativeImportExportPath IS NOT NULL");
    builder.GetConditions().AddFieldCondition<ProjectModel::Module::OwnerProjectId>("m", projectId,
                                                                                    Velkor::Orm::enmOperatorEqual);
    return builder.CreateQuery().GetScalarResult().AsLong(true);
}

XEntityArray CModuleRepository::GetDirectModuleEntities(long moduleId)
{
    // Takes the id alone, so the module object need not be loaded.
    return DirectModuleObjects<XEntityArray, ProjectModel::Entity>(GetEntityManager(), moduleId);
}

XEntityArray CModuleRepository::GetDirectModuleEntities(XModule module)
{
    return GetDirectModuleEntities(module->GetId());
}

XCollectionArray CModuleRepository::GetDirectModuleCollections(long moduleId)
{
    return DirectModuleObjects<XCollectionArray, ProjectModel::Collection>(GetEntityManager(), moduleId);
}

XCollectionArray CModuleRepository::GetDirectModuleCollections(XModule module)
{
    return GetDirectModuleCollections(module->GetId());
}

XUniversalObjectArray CModuleRepository::GetDirectModuleUniversalObjects(long moduleId)
{
    return DirectModuleObjects<XUniversalObjectArray, ProjectModel::UniversalObject>(GetEntityManager(), moduleId);
}

XUniversalObjectArray CModuleRepository::GetDirectModuleUniversalObjects(XModule module)
{
    return GetDirectModuleUniversalObjects(module->GetId());
}
} // namespace OrmModel
