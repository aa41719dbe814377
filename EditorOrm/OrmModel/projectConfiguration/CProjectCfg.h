#pragma once

// The model class of a row of the table ProjectCfg.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseProjectCfg.h"

namespace OrmModel
{
class CProjectCfg : public BaseObjects::CBaseProjectCfg
{
};
} // namespace OrmModel
