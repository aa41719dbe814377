#pragma once

// The repository of the table ProjectCfg.

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgBaseRepository.h"

namespace OrmModel
{
class CProjectCfgRepository : public BaseObjects::CProjectCfgBaseRepository
{
};
} // namespace OrmModel
