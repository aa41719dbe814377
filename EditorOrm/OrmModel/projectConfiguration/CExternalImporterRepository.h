#pragma once

// The repository of the table ExternalImporter: the external importers of a project configuration, found or created by
// name.

#include "EditorOrm/OrmModel/projectConfiguration/CExternalImporterBaseRepository.h"

namespace OrmModel
{
class CExternalImporterRepository : public BaseObjects::CExternalImporterBaseRepository
{
public:
    // The configuration's row of that name (persisted or stored), else a new persisted one.
    XExternalImporter GetOrCreate(XProjectCfg configuration, XString name);
};
} // namespace OrmModel
