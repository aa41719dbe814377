#pragma once

// The repository of the table ExternalImporter.

#include "EditorOrm/OrmModel/projectConfiguration/CExternalImporterBaseRepository.h"

namespace OrmModel
{
class CExternalImporterRepository : public BaseObjects::CExternalImporterBaseRepository
{
};
} // namespace OrmModel
