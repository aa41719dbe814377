#pragma once

// The repository of the table DataType.

#include "EditorOrm/OrmModel/projectConfiguration/CDataTypeBaseRepository.h"

namespace OrmModel
{
class CDataTypeRepository : public BaseObjects::CDataTypeBaseRepository
{
};
} // namespace OrmModel
