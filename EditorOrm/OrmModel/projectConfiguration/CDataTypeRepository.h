#pragma once

// The repository of the table DataType: the data types of a project configuration, found or created by
// name.

#include "EditorOrm/OrmModel/projectConfiguration/CDataTypeBaseRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/configurationRowRepository.h"

namespace OrmModel
{
class CDataTypeRepository
    : public CConfigurationRowRepository<BaseObjects::CDataTypeBaseRepository, CDataType, XDataType>
{
};
} // namespace OrmModel
