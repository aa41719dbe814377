/*
 * Keeps the owner links of attributes and attribute types in step with their parents, builds a
 * type's full path, and forwards the attribute's insert, update and remove events to its own
 * handlers.
 */
#include "EditorBase/OrmModel/ormAttribute/AttributeHolder.h"
#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"

namespace OrmModel
{
void CAttributeType::SetParentAttributeType(XAttributeType parent)
{
    // An empty parent leaves the owner configuration as it was; only the base call sees it.
    if (!parent.IsEmpty())
        SetOwnerProjectCfg(parent->GetOwnerProjectCfg(false));
    BaseObjects::CBaseAttributeType::SetParentAttributeType(parent);
}

XString CAttributeType::GetAttributeFullPath()
{
    XString result = GetName();
    XAttributeType node = GetParentAttributeType(false);
    // The walk ends at a type without a parent, so the chain must hold no cycle.
    while (!node.IsEmpty())
    {
        result = node->GetName() + "/" + result;
        node = node->GetParentAttributeType(false);
    }
    return result;
}

void CAttribute::SetParentAttribute(XAttribute parent)
{
    SetOwnerProject(parent->GetOwnerProject(false));
    // A parent without a root is the top of its tree and becomes the root itself.
    if (parent->HasRootAttribute())
        SetRootAttribute(parent->GetRootAttribute(false));
    else
        SetRootAttribute(parent);
    BaseObjects::CBaseAttribute::SetParentAttribute(parent);
}

void CAttribute::onPostInsert()
{
    onInsert();
}

void CAttribute::onPreUpdate()
{
    onUpdate();
}

void CAttribute::onPreRemove()
{
    onDelete();
}

void CAttribute::onPostRemove()
{
    SetOwnerProject(XProject());
    SetAttributeType(XAttributeType());
}

bool CAttribute::IsChildAttributesArrayLoaded() const
{
    return !Holder().m_associationChildAttributes.IsNotLoaded();
}
} // namespace OrmModel
