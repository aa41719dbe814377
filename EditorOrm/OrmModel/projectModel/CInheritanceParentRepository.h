#pragma once

// The repository of the table InheritanceParent.

#include "EditorOrm/OrmModel/projectModel/CInheritanceParentBaseRepository.h"

namespace OrmModel
{
class CInheritanceParentRepository : public BaseObjects::CInheritanceParentBaseRepository
{
};
} // namespace OrmModel
