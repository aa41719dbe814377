#pragma once

// The repository of the table NewProjectImporter: rows found or created by name.

#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporterBaseRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/namedRowRepository.h"

namespace OrmModel
{
class CNewProjectImporterRepository
    : public CNamedRowRepository<CNewProjectImporterRepository, BaseObjects::CNewProjectImporterBaseRepository,
                                 CNewProjectImporter, XNewProjectImporter>
{
};
} // namespace OrmModel
