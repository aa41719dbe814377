#pragma once

// The repository of the table ImportExportFormat: the import and export formats of a project configuration, found or
// created by name.

#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormatBaseRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/configurationRowRepository.h"

namespace OrmModel
{
class CImportExportFormatRepository : public CConfigurationRowRepository<BaseObjects::CImportExportFormatBaseRepository,
                                                                         CImportExportFormat, XImportExportFormat>
{
};
} // namespace OrmModel
