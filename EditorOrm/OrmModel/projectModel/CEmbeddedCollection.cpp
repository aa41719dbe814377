#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
CEmbeddedCollection::CEmbeddedCollection() {}

CEmbeddedCollection::~CEmbeddedCollection() {}

void CEmbeddedCollection::SetFromEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseEmbeddedCollection::SetFromEntity(entity);
}

Velkor::Orm::XOrmObjectBase CEmbeddedCollection::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetFromEntity(false));
}

XString CEmbeddedCollection::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("EmbeddedCollection");
}
} // namespace OrmModel
