#pragma once

// The model class of a row of the table InheritanceChild.

#include "EditorOrm/OrmModel/projectModel/CBaseInheritanceChild.h"

namespace OrmModel
{
class CInheritanceChild : public BaseObjects::CBaseInheritanceChild
{
};
} // namespace OrmModel
