#pragma once

// The repository of the table ExtensionFramework: rows found or created by name.

#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFrameworkBaseRepository.h"

namespace OrmModel
{
class CExtensionFrameworkRepository : public BaseObjects::CExtensionFrameworkBaseRepository
{
public:
    // The row of that name, created and persisted when there is none; never empty.
    OrmModel::XExtensionFramework GetOrCreate(XString name);
};
} // namespace OrmModel
