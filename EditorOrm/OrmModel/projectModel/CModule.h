#pragma once

// The model class of a row of the table Module.

#include "EditorOrm/OrmModel/projectModel/CBaseModule.h"

namespace OrmModel
{
class CModule : public BaseObjects::CBaseModule
{
};
} // namespace OrmModel
