#pragma once

// The model class of a row of the table ContainerType.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseContainerType.h"

namespace OrmModel
{
class CContainerType : public BaseObjects::CBaseContainerType
{
};
} // namespace OrmModel
