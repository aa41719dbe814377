#pragma once

// The repository of the table ScriptFile.

#include "EditorOrm/OrmModel/projectConfiguration/CScriptFileBaseRepository.h"

namespace OrmModel
{
class CScriptFileRepository : public BaseObjects::CScriptFileBaseRepository
{
};
} // namespace OrmModel
