#include "EditorOrm/OrmModel/projectModel/CField.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
namespace
{
// Every field made in the process takes the next sort order.
int g_fieldSortCounter = 0;
} // namespace

CField::CField()
{
    SetSortOrder(g_fieldSortCounter++);
}

CField::~CField() {}

void CField::SetEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseField::SetEntity(entity);
}

void CField::CopyAttributesRequiredForAssociation(XField other)
{
    SetType(other->GetType());
    SetSize(other->GetSize());
    SetScale(other->GetScale());
    SetUnsigned(other->GetUnsigned());
}

Velkor::Orm::XOrmObjectBase CField::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetEntity(false));
}

XString CField::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Field", GetName());
}
} // namespace OrmModel
