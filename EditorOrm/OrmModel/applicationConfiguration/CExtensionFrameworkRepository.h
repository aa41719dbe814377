#pragma once

// The repository of the table ExtensionFramework.

#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFrameworkBaseRepository.h"

namespace OrmModel
{
class CExtensionFrameworkRepository : public BaseObjects::CExtensionFrameworkBaseRepository
{
};
} // namespace OrmModel
