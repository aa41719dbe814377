#pragma once

// The model class of a row of the table AssociationCollection.

#include "EditorOrm/OrmModel/projectModel/CBaseAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseAssociationCollection>;
extern template class CAttributableModelObject<BaseObjects::CBaseAssociationCollection>;

class CAssociationCollection : public CAttributableModelObject<BaseObjects::CBaseAssociationCollection>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetFromEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
