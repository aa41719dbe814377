#pragma once

// The repository of the table OrmFramework.

#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkBaseRepository.h"

namespace OrmModel
{
class COrmFrameworkRepository : public BaseObjects::COrmFrameworkBaseRepository
{
};
} // namespace OrmModel
