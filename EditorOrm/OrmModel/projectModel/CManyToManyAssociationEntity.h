#pragma once

// The model class of a row of the table ManyToManyAssociationEntity.

#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseManyToManyAssociationEntity>;
extern template class CAttributableModelObject<BaseObjects::CBaseManyToManyAssociationEntity>;

class CManyToManyAssociationEntity : public CAttributableModelObject<BaseObjects::CBaseManyToManyAssociationEntity>
{
public:
    CManyToManyAssociationEntity();
    ~CManyToManyAssociationEntity() override;

    // Gives the object the parent's owner project, then sets the link.
    void SetManyToManyAssociation(XManyToManyAssociation association);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
