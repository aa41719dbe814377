#pragma once

// The repository of the table DataType: the data types of a project configuration, found or created by
// name.

#include "EditorOrm/OrmModel/projectConfiguration/CDataTypeBaseRepository.h"

namespace OrmModel
{
class CDataTypeRepository : public BaseObjects::CDataTypeBaseRepository
{
public:
    // The configuration's row of that name (persisted or stored), else a new persisted one.
    XDataType GetOrCreate(XProjectCfg configuration, XString name);
};
} // namespace OrmModel
