#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
CInheritanceParent::CInheritanceParent() {}

CInheritanceParent::~CInheritanceParent() {}

void CInheritanceParent::SetBaseEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseInheritanceParent::SetBaseEntity(entity);
}

Velkor::Orm::XOrmObjectBase CInheritanceParent::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetBaseEntity(false));
}

XString CInheritanceParent::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Inheritance parent");
}
} // namespace OrmModel
