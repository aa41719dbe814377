/*
 * Ties an index field to its index and, on removal, takes the index along once no other field
 * remains.
 */
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"

#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(IndexField, SetIndex, GetIndex, XIndex)

XString CIndexField::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Index Field");
}

void CIndexField::onPreRemove()
{
    CModelObjectFrame<BaseObjects::CBaseIndexField>::onPreRemove();
    XIndex index = GetIndex(false);
    if (index.IsEmpty())
        return;
    XIndexFieldArray fields = index->GetIndexFields(false);
    const size_t count = fields->GetCount();
    // The list may or may not still hold this field, so both an empty list and one holding just
    // this object count as last.
    const bool last = count == 0 || (count == 1 && fields->GetAt(0) == this);
    if (last && !IsUndoRedoReplaying())
        GetOwnerEntityManagerRef().Remove(index.GetPtr());
}
} // namespace OrmModel
