#pragma once

// The repository of the table ExternalImporter: the external importers of a project configuration, found or created by
// name.

#include "EditorOrm/OrmModel/projectConfiguration/CExternalImporterBaseRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/configurationRowRepository.h"

namespace OrmModel
{
class CExternalImporterRepository : public CConfigurationRowRepository<BaseObjects::CExternalImporterBaseRepository,
                                                                       CExternalImporter, XExternalImporter>
{
};
} // namespace OrmModel
