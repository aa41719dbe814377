#pragma once

// The repository of the table ContainerType: the container types of a project configuration, found or created by
// name.

#include "EditorOrm/OrmModel/projectConfiguration/CContainerTypeBaseRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/configurationRowRepository.h"

namespace OrmModel
{
class CContainerTypeRepository
    : public CConfigurationRowRepository<BaseObjects::CContainerTypeBaseRepository, CContainerType, XContainerType>
{
};
} // namespace OrmModel
