#pragma once

// The repository of the table ContainerType.

#include "EditorOrm/OrmModel/projectConfiguration/CContainerTypeBaseRepository.h"

namespace OrmModel
{
class CContainerTypeRepository : public BaseObjects::CContainerTypeBaseRepository
{
};
} // namespace OrmModel
