#pragma once

// The model class of a row of the table Entity.

#include "EditorOrm/OrmModel/projectModel/CBaseEntity.h"
#include "EditorOrm/OrmModel/projectModel/placedModelObject.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseEntity>;
extern template class CAttributableModelObject<BaseObjects::CBaseEntity>;
extern template class CPlacedModelObject<BaseObjects::CBaseEntity>;

class CEntity : public CPlacedModelObject<BaseObjects::CBaseEntity>
{
public:
    XString GetOrmObjectIdentification() override;

protected:
    TenmNamespaceHookOrder GetNamespaceHookOrder() const override { return enmNamespaceHookAfterModifiedMark; }
    void ApplyNamespaceLogic(int action) override;
};
} // namespace OrmModel
