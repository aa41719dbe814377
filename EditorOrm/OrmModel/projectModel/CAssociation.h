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
    // Gives the object the parent's owner project, then sets the link.
    void SetFromEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    // For the Entity type key: "local" and "owner" the from-entity, "foreign" and "inverse" the
    // to-entity (roles compared exactly); an empty handle otherwise.
    Velkor::Orm::XOrmObjectBase GetModelRelatedObject(const char* type, XString role) override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
