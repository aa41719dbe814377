#pragma once

// The model class of a row of the table ManyToManyAssociation.

#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseManyToManyAssociation>;
extern template class CAttributableModelObject<BaseObjects::CBaseManyToManyAssociation>;

class CManyToManyAssociation : public CAttributableModelObject<BaseObjects::CBaseManyToManyAssociation>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetManyToManyEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
