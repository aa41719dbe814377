#pragma once

// The model class of a row of the table EmbeddedCollection.

#include "EditorOrm/OrmModel/projectModel/CBaseEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseEmbeddedCollection>;
extern template class CAttributableModelObject<BaseObjects::CBaseEmbeddedCollection>;

class CEmbeddedCollection : public CAttributableModelObject<BaseObjects::CBaseEmbeddedCollection>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetFromEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
