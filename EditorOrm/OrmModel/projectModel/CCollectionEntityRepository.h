#pragma once

// The repository of the table CollectionEntity: the one link row of a collection and an entity.

#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntityBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CCollectionEntityRepository
    : public CNotifyDeleteRepository<BaseObjects::CCollectionEntityBaseRepository, CCollectionEntity>
{
public:
    // The link of the pair, made and persisted when missing (and then flushed when asked).
    XCollectionEntity GetOrCreate(XCollection collection, XEntity entity, bool flush);
    long GetOwnerCollectionId(long linkId);
};
} // namespace OrmModel
