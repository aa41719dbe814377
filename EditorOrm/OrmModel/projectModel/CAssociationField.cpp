#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"

namespace OrmModel
{
CAssociationField::CAssociationField() {}

CAssociationField::~CAssociationField() {}

void CAssociationField::SetAssociation(XAssociation association)
{
    TakeOwnerProjectOf(association);
    BaseObjects::CBaseAssociationField::SetAssociation(association);
}

Velkor::Orm::XOrmObjectBase CAssociationField::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetAssociation(false));
}
} // namespace OrmModel
