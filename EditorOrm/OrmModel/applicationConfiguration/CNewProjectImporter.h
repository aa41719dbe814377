#pragma once

// The model class of a row of the table NewProjectImporter.

#include "EditorOrm/OrmModel/applicationConfiguration/CBaseNewProjectImporter.h"

namespace OrmModel
{
class CNewProjectImporter : public BaseObjects::CBaseNewProjectImporter
{
};
} // namespace OrmModel
