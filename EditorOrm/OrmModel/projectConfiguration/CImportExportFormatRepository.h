#pragma once

// The repository of the table ImportExportFormat: the import and export formats of a project configuration, found or
// created by name.

#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormatBaseRepository.h"

namespace OrmModel
{
class CImportExportFormatRepository : public BaseObjects::CImportExportFormatBaseRepository
{
public:
    // The configuration's row of that name (persisted or stored), else a new persisted one.
    XImportExportFormat GetOrCreate(XProjectCfg configuration, XString name);
};
} // namespace OrmModel
