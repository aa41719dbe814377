#pragma once

// The model class of a row of the table Entity.

#include "EditorOrm/OrmModel/projectModel/CBaseEntity.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseEntity>;
extern template class CAttributableModelObject<BaseObjects::CBaseEntity>;

class CEntity : public CAttributableModelObject<BaseObjects::CBaseEntity>
{
public:
    CEntity();
    ~CEntity() override;

    // Gives the object the parent's owner project, then sets the link.
    void SetModule(XModule module);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    // The namespace this object's local namespace hangs under.
    virtual XString GetParentNamespace();
    XString GetOrmObjectIdentification() override;
    void onObjectDuplicated() override;

protected:
    TenmNamespaceHookOrder GetNamespaceHookOrder() const override { return enmNamespaceHookAfterModifiedMark; }
    void ApplyNamespaceLogic(int action) override;
};
} // namespace OrmModel
