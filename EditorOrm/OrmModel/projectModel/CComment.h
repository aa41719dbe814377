#pragma once

// The model class of a row of the table Comment.

#include "EditorOrm/OrmModel/projectModel/CBaseComment.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseComment>;
extern template class CAttributableModelObject<BaseObjects::CBaseComment>;

class CComment : public CAttributableModelObject<BaseObjects::CBaseComment>
{
public:
    CComment();
    ~CComment() override;

    // Gives the object the parent's owner project, then sets the link.
    void SetModule(XModule module);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
    void onObjectDuplicated() override;
};
} // namespace OrmModel
