#pragma once

// The repository of the table Collection.

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CCollectionRepository : public CNotifyDeleteRepository<BaseObjects::CCollectionBaseRepository, CCollection>
{
};
} // namespace OrmModel
