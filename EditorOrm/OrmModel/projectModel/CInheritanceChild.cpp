/*
 * Ties an inheritance record to its derived entity as model parent, and lets the last child take
 * the shared parent record along when it is removed.
 */
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(InheritanceChild, SetChildEntity, GetChildEntity, XEntity)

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
    // With two children the count is 2 and the parent stays. Removing the remaining one gives
    // count 1 with this object first, so the parent goes too. A count of 0 covers a list this
    // object has already left.
    const bool last = count == 0 || (count == 1 && *children->begin() == this);
    if (last && !IsUndoRedoReplaying())
        GetOwnerEntityManager()->Remove(parent.GetPtr());
}
} // namespace OrmModel
