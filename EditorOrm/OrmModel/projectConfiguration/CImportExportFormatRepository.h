#pragma once

// The repository of the table ImportExportFormat.

#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormatBaseRepository.h"

namespace OrmModel
{
class CImportExportFormatRepository : public BaseObjects::CImportExportFormatBaseRepository
{
};
} // namespace OrmModel
