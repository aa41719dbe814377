#pragma once

// The model class of a row of the table OrmAndExtension.

#include "EditorOrm/OrmModel/applicationConfiguration/CBaseOrmAndExtension.h"

namespace OrmModel
{
class COrmAndExtension : public BaseObjects::CBaseOrmAndExtension
{
};
} // namespace OrmModel
