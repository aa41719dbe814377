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
    // Gives the object the parent's owner project, then sets the link.
    void SetManyToManyAssociation(XManyToManyAssociation association);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    // For the Entity type key: "local" this side's destination; "owner" and "inverse" this side's
    // when it plays that role, else the other side's; any other role the other side's.
    Velkor::Orm::XOrmObjectBase GetModelRelatedObject(const char* type, XString role) override;
    // Also removes the whole many-to-many association.
    void onPreRemove() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
