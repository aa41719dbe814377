#pragma once

// The repository of the table InheritanceChild: the one inheritance record of a derived entity,
// made together with the parent record of its base, and small look-ups by id.

#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChildBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CInheritanceChildRepository
    : public CNotifyDeleteRepository<BaseObjects::CInheritanceChildBaseRepository, CInheritanceChild>
{
public:
    // The derived entity's record when it has one (whatever its base), else a new one under the
    // base's parent record.
    XInheritanceChild GetOrCreate(XEntity baseEntity, XEntity derivedEntity);
    XInheritanceChild GetOrCreate(long baseEntityId, long derivedEntityId);
    long GetProjectId(long inheritanceChildId);
    long GetBaseEntityId(long inheritanceChildId);
    long GetDerivedEntityId(long inheritanceChildId);
    bool ExistsInheritanceChildForEntity(long entityId);
};
} // namespace OrmModel
