#include "EditorOrm/OrmModel/projectModel/CCollectionEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCommentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectRepository.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "EditorOrm/OrmModel/projectModel/relationRepositorySupport.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

namespace OrmModel
{
namespace
{
// A new object in the module with the text set by `set`, persisted.
template <class THandle, class TObject>
THandle CreatedInModule(Velkor::Orm::IOrmEntityManager& manager, XModule module, void (TObject::*set)(XString),
                        XString text)
{
    THandle object;
    ((*object).*set)(text);
    object->SetModule(module);
    manager.Persist(object.GetPtr());
    return object;
}
} // namespace

XRegion CRegionRepository::Create(XModule module, XRegion parentRegion, XString caption)
{
    XRegion region;
    region->SetCaption(caption);
    region->SetOwnerRegion(parentRegion);
    region->SetModule(module);
    GetEntityManager().Persist(region.GetPtr());
    return region;
}

XComment CCommentRepository::Create(XModule module, XString caption)
{
    return CreatedInModule<XComment>(GetEntityManager(), module, &CComment::SetCaption, caption);
}

XUniversalObject CUniversalObjectRepository::Create(XModule module, XString name)
{
    return CreatedInModule<XUniversalObject>(GetEntityManager(), module, &CUniversalObject::SetName, name);
}

XCollection CCollectionRepository::CreateUnique(XModule module, XString name)
{
    XProject project = module->GetProject(false);
    const XString free = RepositoryLoadHelper::FreeName(
        name, [&](const XString& candidate) { return !GetByNameAndProject(candidate, project).IsEmpty(); });
    return GetOrCreateObject(XProject(), module, free, SearchFullName, false);
}

bool CCollectionRepository::CheckNameUniqueness(long projectId, long collectionId, const XString& name)
{
    return RepositoryLoadHelper::CheckModelNameUniqueness(
        GetEntityManager(), ProjectModel::Collection::Get().GetStaticObjectType(),
        ProjectModel::Project::Get().GetStaticObjectType(), projectId, collectionId, name);
}

long CCollectionRepository::GetProjectId(long collectionId)
{
    using Table = ProjectModel::Collection;
    return RelationSupport::RowColumnId<Table, Table::OwnerProjectId>(GetEntityManager(), collectionId);
}

bool CCollectionRepository::ExistsCollectionEntity(long collectionId, long entityId)
{
    using PM = ProjectModel;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectExpression("COUNT(ec.id)", "cnt");
    builder.FromEntity<PM::CollectionEntity>("ec");
    builder.JoinEntity<PM::CollectionEntity::Associations::Collection>("c", "ec");
    builder.JoinEntity<PM::CollectionEntity::Associations::Entity>("e", "ec");
    builder.GetConditions().AddFieldCondition<PM::Collection::Id>("c", RelationSupport::IdText(collectionId),
                                                                  Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<PM::Entity::Id>("e", RelationSupport::IdText(entityId),
                                                              Velkor::Orm::enmOperatorEqual);
    const XString count = builder.CreateQuery().GetScalarResult("cnt");
    return !count.IsNull() && count.AsLong(false) > 0;
}

XCollectionEntity CCollectionEntityRepository::GetOrCreate(XCollection collection, XEntity entity, bool flush)
{
    XCollectionEntity found = GetByCollectionAndEntity(collection, entity);
    if (!found.IsEmpty())
        return found;
    XCollectionEntity link;
    link->SetCollection(collection);
    link->SetEntity(entity);
    GetEntityManager().Persist(link.GetPtr());
    if (flush)
        GetEntityManager().Flush();
    return link;
}

long CCollectionEntityRepository::GetOwnerCollectionId(long linkId)
{
    XCollectionEntity link = GetById(static_cast<int>(linkId));
    return link.IsEmpty() ? RelationSupport::kNullId : link->GetCollectionId();
}
} // namespace OrmModel
