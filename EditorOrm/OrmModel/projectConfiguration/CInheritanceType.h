#pragma once

// The model class of a row of the table InheritanceType.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseInheritanceType.h"

namespace OrmModel
{
class CInheritanceType : public BaseObjects::CBaseInheritanceType
{
};
} // namespace OrmModel
