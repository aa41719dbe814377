#pragma once

// The repository of the table Region.

#include "EditorOrm/OrmModel/projectModel/CRegionBaseRepository.h"

namespace OrmModel
{
class CRegionRepository : public BaseObjects::CRegionBaseRepository
{
};
} // namespace OrmModel
