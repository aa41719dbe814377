#pragma once

// The repository of the table Region: regions made in a module, optionally inside another.

#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CRegionRepository : public CNotifyDeleteRepository<BaseObjects::CRegionBaseRepository, CRegion>
{
public:
    // A new persisted region; an empty parent leaves it directly in the module.
    XRegion Create(XModule module, XRegion parentRegion, XString caption);
};
} // namespace OrmModel
