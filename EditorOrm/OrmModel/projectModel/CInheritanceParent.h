#pragma once

// The model class of a row of the table InheritanceParent.

#include "EditorOrm/OrmModel/projectModel/CBaseInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseInheritanceParent>;
extern template class CAttributableModelObject<BaseObjects::CBaseInheritanceParent>;

class CInheritanceParent : public CAttributableModelObject<BaseObjects::CBaseInheritanceParent>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetBaseEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
