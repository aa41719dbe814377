#pragma once

// The repository of the table ContainerType: the container types of a project configuration, found or created by
// name.

#include "EditorOrm/OrmModel/projectConfiguration/CContainerTypeBaseRepository.h"

namespace OrmModel
{
class CContainerTypeRepository : public BaseObjects::CContainerTypeBaseRepository
{
public:
    // The configuration's row of that name (persisted or stored), else a new persisted one.
    XContainerType GetOrCreate(XProjectCfg configuration, XString name);
};
} // namespace OrmModel
