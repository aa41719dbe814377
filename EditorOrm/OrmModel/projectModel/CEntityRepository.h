#pragma once

// The repository of the table Entity.

#include "EditorOrm/OrmModel/projectModel/CEntityBaseRepository.h"

namespace OrmModel
{
class CEntityRepository : public BaseObjects::CEntityBaseRepository
{
};
} // namespace OrmModel
