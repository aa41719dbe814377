#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"

namespace OrmModel
{
CAssociationPolymorph::CAssociationPolymorph() {}

CAssociationPolymorph::~CAssociationPolymorph() {}

void CAssociationPolymorph::SetAssociation(XAssociation association)
{
    TakeOwnerProjectOf(association);
    BaseObjects::CBaseAssociationPolymorph::SetAssociation(association);
}

void CAssociationPolymorph::SetManyToManyAssociation(XManyToManyAssociation association)
{
    TakeOwnerProjectOf(association);
    BaseObjects::CBaseAssociationPolymorph::SetManyToManyAssociation(association);
}

Velkor::Orm::XOrmObjectBase CAssociationPolymorph::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetAssociation(false));
}
} // namespace OrmModel
