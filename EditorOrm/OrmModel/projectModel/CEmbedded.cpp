#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
CEmbedded::CEmbedded() {}

CEmbedded::~CEmbedded() {}

void CEmbedded::SetFromEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseEmbedded::SetFromEntity(entity);
}

Velkor::Orm::XOrmObjectBase CEmbedded::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetFromEntity(false));
}

XString CEmbedded::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Embedded");
}
} // namespace OrmModel
