#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"

namespace OrmModel
{
CManyToManyAssociationEntity::CManyToManyAssociationEntity() {}

CManyToManyAssociationEntity::~CManyToManyAssociationEntity() {}

void CManyToManyAssociationEntity::SetManyToManyAssociation(XManyToManyAssociation association)
{
    TakeOwnerProjectOf(association);
    BaseObjects::CBaseManyToManyAssociationEntity::SetManyToManyAssociation(association);
}

Velkor::Orm::XOrmObjectBase CManyToManyAssociationEntity::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetManyToManyAssociation(false));
}

XString CManyToManyAssociationEntity::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("MN Entity");
}
} // namespace OrmModel
