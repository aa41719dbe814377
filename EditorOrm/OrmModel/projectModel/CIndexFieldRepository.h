#pragma once

// The repository of the table IndexField: one member field of an index, found or created per pair.

#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CIndexFieldBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CIndexFieldRepository : public CNotifyDeleteRepository<BaseObjects::CIndexFieldBaseRepository, CIndexField>
{
public:
    XIndexField GetOrCreate(XIndex index, XField field);
};
} // namespace OrmModel
