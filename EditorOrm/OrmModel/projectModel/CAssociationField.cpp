#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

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

void CAssociationField::onPreRemove()
{
    CModelObjectFrame<BaseObjects::CBaseAssociationField>::onPreRemove();
    XAssociation association = GetAssociation(false);
    XAssociationFieldArray fields = association->GetAssociationFields(false);
    const size_t count = fields->GetCount();
    const bool last = count == 0 || (count == 1 && *fields->begin() == this);
    if (last && !IsUndoRedoReplaying())
        GetOwnerEntityManagerRef().Remove(association.GetPtr());
}
} // namespace OrmModel
