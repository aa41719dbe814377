#pragma once

// The repository of the table CollectionEntity.

#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntityBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CCollectionEntityRepository
    : public CNotifyDeleteRepository<BaseObjects::CCollectionEntityBaseRepository, CCollectionEntity>
{
};
} // namespace OrmModel
