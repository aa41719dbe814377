#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CIndexFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndexRepository.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"

namespace OrmModel
{
XIndex CIndexRepository::GetOrCreate(XEntity entity, XString name)
{
    XIndex index = GetByNameAndEntity(name, entity);
    if (!index.IsEmpty())
        return index;
    index->SetName(name);
    index->SetEntity(entity);
    GetEntityManager().Persist(index.GetPtr());
    return index;
}

XIndex CIndexRepository::CreateUnique(XEntity entity, XString name)
{
    while (!GetByNameAndEntity(name, entity).IsEmpty())
        name = String::CStringNameHelper::GetNextNameInRow(name, 2);
    return GetOrCreate(entity, name);
}

bool CIndexRepository::CheckNameUniqueness(long entityId, long indexId, const XString& name)
{
    return RepositoryLoadHelper::CheckModelNameUniqueness(
        GetEntityManager(), ProjectModel::Index::Get().GetStaticObjectType(),
        ProjectModel::Entity::Get().GetStaticObjectType(), entityId, indexId, name);
}

XIndexField CIndexFieldRepository::GetOrCreate(XIndex index, XField field)
{
    XIndexField indexField = GetByFieldAndIndex(field, index);
    if (!indexField.IsEmpty())
        return indexField;
    indexField->SetField(field);
    indexField->SetIndex(index);
    GetEntityManager().Persist(indexField.GetPtr());
    return indexField;
}
} // namespace OrmModel
