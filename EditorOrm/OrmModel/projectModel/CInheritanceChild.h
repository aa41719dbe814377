#pragma once

// The model class of a row of the table InheritanceChild.

#include "EditorOrm/OrmModel/projectModel/CBaseInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseInheritanceChild>;
extern template class CAttributableModelObject<BaseObjects::CBaseInheritanceChild>;

class CInheritanceChild : public CAttributableModelObject<BaseObjects::CBaseInheritanceChild>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetChildEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
    // Also removes the inheritance parent with its last child, unless undo/redo replays.
    void onPreRemove() override;
};
} // namespace OrmModel
