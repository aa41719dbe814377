/*
 * Finds or creates indexes by name within an entity, and index fields by field and index. Both
 * creators hand a look-up result and a filling callback to the same helper, and the callback sets
 * the very pair that was looked up, so that a later look-up with the same arguments matches the
 * new row.
 */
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
    return RepositoryLoadHelper::FoundOrPersisted(GetEntityManager(), GetByNameAndEntity(name, entity),
                                                  [&](XIndex& index) {
                                                      index->SetName(name);
                                                      index->SetEntity(entity);
                                                  });
}

XIndex CIndexRepository::CreateUnique(XEntity entity, XString name)
{
    // The predicate answers true for a name already taken in this entity only, so indexes of two
    // entities may share a name. GetOrCreate then looks the chosen name up once more before
    // creating.
    return GetOrCreate(entity, RepositoryLoadHelper::FreeName(name, [&](const XString& candidate) {
                           return !GetByNameAndEntity(candidate, entity).IsEmpty();
                       }));
}

bool CIndexRepository::CheckNameUniqueness(long entityId, long indexId, const XString& name)
{
    // The entity's id sets the scope of the check, and the index's own id goes along with it.
    return RepositoryLoadHelper::CheckModelNameUniqueness(
        GetEntityManager(), ProjectModel::Index::Get().GetStaticObjectType(),
        ProjectModel::Entity::Get().GetStaticObjectType(), entityId, indexId, name);
}

XIndexField CIndexFieldRepository::GetOrCreate(XIndex index, XField field)
{
    return RepositoryLoadHelper::FoundOrPersisted(GetEntityManager(), GetByFieldAndIndex(field, index),
                                                  [&](XIndexField& indexField) {
                                                      indexField->SetField(field);
                                                      indexField->SetIndex(index);
                                                  });
}
} // namespace OrmModel
