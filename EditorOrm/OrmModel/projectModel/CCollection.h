#pragma once

// The model class of a row of the table Collection.

#include "EditorOrm/OrmModel/projectModel/CBaseCollection.h"
#include "EditorOrm/OrmModel/projectModel/placedModelObject.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseCollection>;
extern template class CAttributableModelObject<BaseObjects::CBaseCollection>;
extern template class CPlacedModelObject<BaseObjects::CBaseCollection>;

class CCollection
    : public CNamespacedModelObject<BaseObjects::CBaseCollection, CCollection, &IModelHooks::OnCollectionNamespace>
{
public:
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
