#pragma once

// The model class of a row of the table ScriptHook.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseScriptHook.h"

namespace OrmModel
{
class CScriptHook : public BaseObjects::CBaseScriptHook
{
};
} // namespace OrmModel
