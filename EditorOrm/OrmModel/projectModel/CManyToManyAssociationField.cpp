/*
 * Models one field pair of a many-to-many side and spreads its removal in both directions: down to
 * the from-field when no other pair needs it, and up to the side that holds the pair.
 */
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"

#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(ManyToManyAssociationField, SetManyToManyAssociationEntity, GetManyToManyAssociationEntity,
                     XManyToManyAssociationEntity)

void CManyToManyAssociationField::onPreRemove()
{
    CModelObjectFrame<BaseObjects::CBaseManyToManyAssociationField>::onPreRemove();
    Velkor::Orm::IOrmEntityManager* manager = GetOwnerEntityManager();
    if (manager && !IsUndoRedoReplaying())
    {
        XField from = GetFromField(false);
        // The count includes this pair: 1 means nobody else uses the field, while 2 means another
        // pair still starts at it and it must stay.
        if (from->GetManyToManyFromField(true)->GetCount() <= 1)
            manager->Remove(from.GetPtr());
    }
    XManyToManyAssociationEntity side = GetManyToManyAssociationEntity(false);
    GetOwnerEntityManagerRef().Remove(side.GetPtr());
}
} // namespace OrmModel
