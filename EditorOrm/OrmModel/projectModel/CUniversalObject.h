#pragma once

// The model class of a row of the table UniversalObject.

#include "EditorOrm/OrmModel/projectModel/CBaseUniversalObject.h"

namespace OrmModel
{
class CUniversalObject : public BaseObjects::CBaseUniversalObject
{
};
} // namespace OrmModel
