#pragma once

// The repository of the table InheritanceType: the inheritance types of a project configuration, found or created by
// name.

#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceTypeBaseRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/configurationRowRepository.h"

namespace OrmModel
{
class CInheritanceTypeRepository : public CConfigurationRowRepository<BaseObjects::CInheritanceTypeBaseRepository,
                                                                      CInheritanceType, XInheritanceType>
{
};
} // namespace OrmModel
