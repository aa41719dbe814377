#include "EditorOrm/OrmModel/projectModel/CIndex.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
CIndex::CIndex() {}

CIndex::~CIndex() {}

void CIndex::SetEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseIndex::SetEntity(entity);
}

Velkor::Orm::XOrmObjectBase CIndex::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetEntity(false));
}

XString CIndex::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Index");
}
} // namespace OrmModel
