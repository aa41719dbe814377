#pragma once

// The model class of a row of the table OrmFramework.

#include "EditorOrm/OrmModel/applicationConfiguration/CBaseOrmFramework.h"

namespace OrmModel
{
class COrmFramework : public BaseObjects::CBaseOrmFramework
{
};
} // namespace OrmModel
