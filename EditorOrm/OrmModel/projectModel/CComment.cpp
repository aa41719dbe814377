#include "EditorOrm/OrmModel/projectModel/CComment.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"

namespace OrmModel
{
CComment::CComment() {}

CComment::~CComment() {}

void CComment::SetModule(XModule module)
{
    TakeOwnerProjectOf(module);
    BaseObjects::CBaseComment::SetModule(module);
}

Velkor::Orm::XOrmObjectBase CComment::GetModelDirectParent()
{
    if (HasRegion())
        return Detail::AsObjectHandle(GetRegion(false));
    return Detail::AsObjectHandle(GetModule(false));
}

XString CComment::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Comment", GetCaption());
}

void CComment::onObjectDuplicated()
{
    ResetVisualPosition();
}
} // namespace OrmModel
