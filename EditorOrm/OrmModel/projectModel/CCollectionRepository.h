#pragma once

// The repository of the table Collection.

#include "EditorOrm/OrmModel/projectModel/CCollectionBaseRepository.h"

namespace OrmModel
{
class CCollectionRepository : public BaseObjects::CCollectionBaseRepository
{
};
} // namespace OrmModel
