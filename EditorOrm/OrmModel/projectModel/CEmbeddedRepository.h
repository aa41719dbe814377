#pragma once

// The repository of the table Embedded.

#include "EditorOrm/OrmModel/projectModel/CEmbeddedBaseRepository.h"

namespace OrmModel
{
class CEmbeddedRepository : public BaseObjects::CEmbeddedBaseRepository
{
};
} // namespace OrmModel
