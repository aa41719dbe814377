#pragma once

// The repository of the table InheritanceType: the inheritance types of a project configuration, found or created by
// name.

#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceTypeBaseRepository.h"

namespace OrmModel
{
class CInheritanceTypeRepository : public BaseObjects::CInheritanceTypeBaseRepository
{
public:
    // The configuration's row of that name (persisted or stored), else a new persisted one.
    XInheritanceType GetOrCreate(XProjectCfg configuration, XString name);
};
} // namespace OrmModel
