#pragma once

// The repository of the table InheritanceType.

#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceTypeBaseRepository.h"

namespace OrmModel
{
class CInheritanceTypeRepository : public BaseObjects::CInheritanceTypeBaseRepository
{
};
} // namespace OrmModel
