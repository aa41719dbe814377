#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
CManyToManyAssociation::CManyToManyAssociation() {}

CManyToManyAssociation::~CManyToManyAssociation() {}

void CManyToManyAssociation::SetManyToManyEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseManyToManyAssociation::SetManyToManyEntity(entity);
}

Velkor::Orm::XOrmObjectBase CManyToManyAssociation::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetManyToManyEntity(false));
}

XString CManyToManyAssociation::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Many to Many Association");
}
} // namespace OrmModel
