/*
 * Binds the placed and namespaced frames to the generated base of one table and adds only a label.
 */
#pragma once

// The model class of a row of the table UniversalObject.

#include "EditorOrm/OrmModel/projectModel/CBaseUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/placedModelObject.h"

namespace OrmModel
{
// These declarations suppress implicit instantiation in including units, so one unit must
// instantiate each template explicitly.
extern template class CModelObjectFrame<BaseObjects::CBaseUniversalObject>;
extern template class CAttributableModelObject<BaseObjects::CBaseUniversalObject>;
extern template class CPlacedModelObject<BaseObjects::CBaseUniversalObject>;

class CUniversalObject : public CNamespacedModelObject<BaseObjects::CBaseUniversalObject, CUniversalObject,
                                                       &IModelHooks::OnUniversalObjectNamespace>
{
public:
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
