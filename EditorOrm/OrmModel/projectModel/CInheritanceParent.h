#pragma once

// The model class of a row of the table InheritanceParent.

#include "EditorOrm/OrmModel/projectModel/CBaseInheritanceParent.h"

namespace OrmModel
{
class CInheritanceParent : public BaseObjects::CBaseInheritanceParent
{
};
} // namespace OrmModel
