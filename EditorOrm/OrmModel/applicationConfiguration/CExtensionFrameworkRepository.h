#pragma once

// The repository of the table ExtensionFramework: rows found or created by name.

#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFrameworkBaseRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/namedRowRepository.h"

namespace OrmModel
{
class CExtensionFrameworkRepository
    : public CNamedRowRepository<CExtensionFrameworkRepository, BaseObjects::CExtensionFrameworkBaseRepository,
                                 CExtensionFramework, XExtensionFramework>
{
};
} // namespace OrmModel
