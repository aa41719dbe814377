#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

namespace OrmModel
{
CInheritanceChild::CInheritanceChild() {}

CInheritanceChild::~CInheritanceChild() {}

void CInheritanceChild::SetChildEntity(XEntity entity)
{
    TakeOwnerProjectOf(entity);
    BaseObjects::CBaseInheritanceChild::SetChildEntity(entity);
}

Velkor::Orm::XOrmObjectBase CInheritanceChild::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetChildEntity(false));
}

XString CInheritanceChild::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Inheritance");
}

void CInheritanceChild::onPreRemove()
{
    CAttributableModelObject<BaseObjects::CBaseInheritanceChild>::onPreRemove();
    XInheritanceParent parent = GetInheritanceParent(false);
    XInheritanceChildArray children = parent->GetInheritanceChilds(false);
    const size_t count = children->GetCount();
    const bool last = count == 0 || (count == 1 && *children->begin() == this);
    if (last && !IsUndoRedoReplaying())
        GetOwnerEntityManager()->Remove(parent.GetPtr());
}
} // namespace OrmModel
