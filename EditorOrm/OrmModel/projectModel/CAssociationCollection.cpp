#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
CAssociationCollection::CAssociationCollection() {}

CAssociationCollection::~CAssociationCollection() {}

void CAssociationCollection::SetFromEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseAssociationCollection::SetFromEntity(entity);
}

Velkor::Orm::XOrmObjectBase CAssociationCollection::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetFromEntity(false));
}

XString CAssociationCollection::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("AssociationCollection");
}
} // namespace OrmModel
