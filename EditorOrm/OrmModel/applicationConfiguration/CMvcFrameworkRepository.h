#pragma once

// The repository of the table MvcFramework.

#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkBaseRepository.h"

namespace OrmModel
{
class CMvcFrameworkRepository : public BaseObjects::CMvcFrameworkBaseRepository
{
};
} // namespace OrmModel
