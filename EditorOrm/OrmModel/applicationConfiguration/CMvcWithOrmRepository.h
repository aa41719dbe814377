#pragma once

// The repository of the table MvcWithOrm.

#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrmBaseRepository.h"

namespace OrmModel
{
class CMvcWithOrmRepository : public BaseObjects::CMvcWithOrmBaseRepository
{
};
} // namespace OrmModel
