#include "EditorOrm/OrmModel/projectModel/CAssociation.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
CAssociation::CAssociation() {}

CAssociation::~CAssociation() {}

void CAssociation::SetFromEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseAssociation::SetFromEntity(entity);
}

Velkor::Orm::XOrmObjectBase CAssociation::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetFromEntity(false));
}

XString CAssociation::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Association");
}
} // namespace OrmModel
