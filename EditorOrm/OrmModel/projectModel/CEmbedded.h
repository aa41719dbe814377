#pragma once

// The model class of a row of the table Embedded.

#include "EditorOrm/OrmModel/projectModel/CBaseEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseEmbedded>;
extern template class CAttributableModelObject<BaseObjects::CBaseEmbedded>;

class CEmbedded : public CAttributableModelObject<BaseObjects::CBaseEmbedded>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetFromEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
