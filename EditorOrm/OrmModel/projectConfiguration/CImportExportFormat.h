#pragma once

// The model class of a row of the table ImportExportFormat.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseImportExportFormat.h"

namespace OrmModel
{
class CImportExportFormat : public BaseObjects::CBaseImportExportFormat
{
};
} // namespace OrmModel
