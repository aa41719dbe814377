#pragma once

// The model class of a row of the table IndexField.

#include "EditorOrm/OrmModel/projectModel/CBaseIndexField.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseIndexField>;
extern template class CAttributableModelObject<BaseObjects::CBaseIndexField>;

class CIndexField : public CAttributableModelObject<BaseObjects::CBaseIndexField>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetIndex(XIndex index);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
    // Also removes the index when this is its last field (not while undo/redo replays).
    void onPreRemove() override;
};
} // namespace OrmModel
