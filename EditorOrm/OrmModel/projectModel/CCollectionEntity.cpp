#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"

namespace OrmModel
{
CCollectionEntity::CCollectionEntity() {}

CCollectionEntity::~CCollectionEntity() {}

void CCollectionEntity::SetCollection(XCollection collection)
{
    TakeOwnerProjectOf(collection);
    BaseObjects::CBaseCollectionEntity::SetCollection(collection);
}

Velkor::Orm::XOrmObjectBase CCollectionEntity::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetCollection(false));
}

XString CCollectionEntity::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Collection entity");
}
} // namespace OrmModel
