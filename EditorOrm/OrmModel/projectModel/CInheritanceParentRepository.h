#pragma once

// The repository of the table InheritanceParent: the one inheritance record of a base entity.

#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParentBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CInheritanceParentRepository
    : public CNotifyDeleteRepository<BaseObjects::CInheritanceParentBaseRepository, CInheritanceParent>
{
public:
    XInheritanceParent GetOrCreate(XEntity baseEntity);
    XInheritanceParent GetOrCreate(long baseEntityId);
};
} // namespace OrmModel
