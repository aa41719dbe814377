#pragma once

// The repository of the table CollectionEntity.

#include "EditorOrm/OrmModel/projectModel/CCollectionEntityBaseRepository.h"

namespace OrmModel
{
class CCollectionEntityRepository : public BaseObjects::CCollectionEntityBaseRepository
{
};
} // namespace OrmModel
