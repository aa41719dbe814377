#pragma once

// The repository of the table OrmAndExtension.

#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtensionBaseRepository.h"

namespace OrmModel
{
class COrmAndExtensionRepository : public BaseObjects::COrmAndExtensionBaseRepository
{
};
} // namespace OrmModel
