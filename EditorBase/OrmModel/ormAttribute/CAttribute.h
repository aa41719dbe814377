#pragma once

// The model class of a row of the table Attribute.

#include "EditorBase/OrmModel/ormAttribute/CBaseAttribute.h"

namespace OrmModel
{
class CAttribute : public BaseObjects::CBaseAttribute
{
};
} // namespace OrmModel
