#pragma once

// The repository of the table NewProjectImporter: rows found or created by name.

#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporterBaseRepository.h"

namespace OrmModel
{
class CNewProjectImporterRepository : public BaseObjects::CNewProjectImporterBaseRepository
{
public:
    // The row of that name, created and persisted when there is none; never empty.
    OrmModel::XNewProjectImporter GetOrCreate(XString name);
};
} // namespace OrmModel
