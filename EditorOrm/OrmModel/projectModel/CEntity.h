#pragma once

// The model class of a row of the table Entity.

#include "EditorOrm/OrmModel/projectModel/CBaseEntity.h"

namespace OrmModel
{
class CEntity : public BaseObjects::CBaseEntity
{
};
} // namespace OrmModel
