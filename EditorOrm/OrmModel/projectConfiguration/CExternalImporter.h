#pragma once

// The model class of a row of the table ExternalImporter.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseExternalImporter.h"

namespace OrmModel
{
class CExternalImporter : public BaseObjects::CBaseExternalImporter
{
};
} // namespace OrmModel
