#pragma once

// The repository of the table NewProjectImporter.

#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporterBaseRepository.h"

namespace OrmModel
{
class CNewProjectImporterRepository : public BaseObjects::CNewProjectImporterBaseRepository
{
};
} // namespace OrmModel
