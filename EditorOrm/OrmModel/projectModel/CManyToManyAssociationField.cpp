#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"

namespace OrmModel
{
CManyToManyAssociationField::CManyToManyAssociationField() {}

CManyToManyAssociationField::~CManyToManyAssociationField() {}

void CManyToManyAssociationField::SetManyToManyAssociationEntity(XManyToManyAssociationEntity side)
{
    TakeOwnerProjectOf(side);
    BaseObjects::CBaseManyToManyAssociationField::SetManyToManyAssociationEntity(side);
}

Velkor::Orm::XOrmObjectBase CManyToManyAssociationField::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetManyToManyAssociationEntity(false));
}
} // namespace OrmModel
