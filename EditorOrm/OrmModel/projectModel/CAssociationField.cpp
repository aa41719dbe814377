/*
 * Links a field pair to its parent association and takes the association away together with its
 * last pair.
 */
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(AssociationField, SetAssociation, GetAssociation, XAssociation)

void CAssociationField::onPreRemove()
{
    CModelObjectFrame<BaseObjects::CBaseAssociationField>::onPreRemove();
    XAssociation association = GetAssociation(false);
    XAssociationFieldArray fields = association->GetAssociationFields(false);
    const size_t count = fields->GetCount();
    // Covers both states of the list: this row already gone from it, or still there as the sole
    // entry.
    const bool last = count == 0 || (count == 1 && *fields->begin() == this);
    if (last && !IsUndoRedoReplaying())
        GetOwnerEntityManagerRef().Remove(association.GetPtr());
}
} // namespace OrmModel
