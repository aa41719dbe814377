#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
CInheritanceChild::CInheritanceChild() {}

CInheritanceChild::~CInheritanceChild() {}

void CInheritanceChild::SetChildEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseInheritanceChild::SetChildEntity(entity);
}

Velkor::Orm::XOrmObjectBase CInheritanceChild::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetChildEntity(false));
}

XString CInheritanceChild::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Inheritance");
}
} // namespace OrmModel
