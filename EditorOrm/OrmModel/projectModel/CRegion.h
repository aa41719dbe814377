#pragma once

// The model class of a row of the table Region.

#include "EditorOrm/OrmModel/projectModel/CBaseRegion.h"

namespace OrmModel
{
class CRegion : public BaseObjects::CBaseRegion
{
};
} // namespace OrmModel
