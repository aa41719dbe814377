#pragma once

// The model class of a row of the table CollectionEntity.

#include "EditorOrm/OrmModel/projectModel/CBaseCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseCollectionEntity>;
extern template class CAttributableModelObject<BaseObjects::CBaseCollectionEntity>;

class CCollectionEntity : public CAttributableModelObject<BaseObjects::CBaseCollectionEntity>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetCollection(XCollection collection);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
