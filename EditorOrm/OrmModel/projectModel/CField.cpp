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

VK_MODEL_PARENT_LINK(Field, SetEntity, GetEntity, XEntity)

void CField::CopyAttributesRequiredForAssociation(XField other)
{
    SetType(other->GetType());
    SetSize(other->GetSize());
    SetScale(other->GetScale());
    SetUnsigned(other->GetUnsigned());
}

XString CField::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Field", GetName());
}
} // namespace OrmModel
