#pragma once

// The model class of a row of the table Index.

#include "EditorOrm/OrmModel/projectModel/CBaseIndex.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseIndex>;
extern template class CAttributableModelObject<BaseObjects::CBaseIndex>;

class CIndex : public CAttributableModelObject<BaseObjects::CBaseIndex>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetEntity(XEntity entity);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
