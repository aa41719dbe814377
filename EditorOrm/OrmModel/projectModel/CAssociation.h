#pragma once

// The model class of a row of the table Association.

#include "EditorOrm/OrmModel/projectModel/CBaseAssociation.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseAssociation>;
extern template class CAttributableModelObject<BaseObjects::CBaseAssociation>;

class CAssociation : public CAttributableModelObject<BaseObjects::CBaseAssociation>
{
public:
    CAssociation();
    ~CAssociation() override;

    // Gives the object the parent's owner project, then sets the link.
    void SetFromEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
