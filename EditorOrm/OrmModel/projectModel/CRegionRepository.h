#pragma once

// The repository of the table Region.

#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CRegionRepository : public CNotifyDeleteRepository<BaseObjects::CRegionBaseRepository, CRegion>
{
};
} // namespace OrmModel
