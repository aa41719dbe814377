#pragma once

// The model class of a row of the table Entity.

#include "EditorOrm/OrmModel/projectModel/CBaseEntity.h"
#include "EditorOrm/OrmModel/projectModel/placedModelObject.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseEntity>;
extern template class CAttributableModelObject<BaseObjects::CBaseEntity>;
extern template class CPlacedModelObject<BaseObjects::CBaseEntity>;

class CEntity : public CNamespacedModelObject<BaseObjects::CBaseEntity, CEntity, &IModelHooks::OnEntityNamespace>
{
public:
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
