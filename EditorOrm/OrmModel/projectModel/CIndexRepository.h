#pragma once

// The repository of the table Index: find-or-create by name within an entity, free names and the
// name check.

#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CIndexRepository : public CNotifyDeleteRepository<BaseObjects::CIndexBaseRepository, CIndex>
{
public:
    XIndex GetOrCreate(XEntity entity, XString name);
    XIndex CreateUnique(XEntity entity, XString name);
    bool CheckNameUniqueness(long entityId, long indexId, const XString& name);
};
} // namespace OrmModel
