#pragma once

// The repository of the table InheritanceParent.

#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParentBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CInheritanceParentRepository
    : public CNotifyDeleteRepository<BaseObjects::CInheritanceParentBaseRepository, CInheritanceParent>
{
};
} // namespace OrmModel
