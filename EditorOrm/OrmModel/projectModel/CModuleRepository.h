#pragma once

// The repository of the table Module.

#include "EditorOrm/OrmModel/projectModel/CModuleBaseRepository.h"

namespace OrmModel
{
class CModuleRepository : public BaseObjects::CModuleBaseRepository
{
};
} // namespace OrmModel
