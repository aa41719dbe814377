#pragma once

// The repository of the table ScriptHook.

#include "EditorOrm/OrmModel/projectConfiguration/CScriptHookBaseRepository.h"

namespace OrmModel
{
class CScriptHookRepository : public BaseObjects::CScriptHookBaseRepository
{
};
} // namespace OrmModel
