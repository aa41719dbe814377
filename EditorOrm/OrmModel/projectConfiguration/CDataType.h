#pragma once

// The model class of a row of the table DataType.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseDataType.h"

namespace OrmModel
{
class CDataType : public BaseObjects::CBaseDataType
{
};
} // namespace OrmModel
