#pragma once

// The model class of a row of the table Project.

#include "EditorOrm/OrmModel/projectModel/CBaseProject.h"

namespace OrmModel
{
class CProject : public BaseObjects::CBaseProject
{
};
} // namespace OrmModel
