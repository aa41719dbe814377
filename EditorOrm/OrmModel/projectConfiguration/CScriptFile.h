#pragma once

// The model class of a row of the table ScriptFile.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseScriptFile.h"

namespace OrmModel
{
class CScriptFile : public BaseObjects::CBaseScriptFile
{
};
} // namespace OrmModel
