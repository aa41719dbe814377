#pragma once

// The repository of the table InheritanceChild.

#include "EditorOrm/OrmModel/projectModel/CInheritanceChildBaseRepository.h"

namespace OrmModel
{
class CInheritanceChildRepository : public BaseObjects::CInheritanceChildBaseRepository
{
};
} // namespace OrmModel
