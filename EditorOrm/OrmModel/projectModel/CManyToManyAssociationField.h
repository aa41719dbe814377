#pragma once

// The model class of a row of the table ManyToManyAssociationField.

#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseManyToManyAssociationField>;

class CManyToManyAssociationField : public CModelObjectFrame<BaseObjects::CBaseManyToManyAssociationField>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetManyToManyAssociationEntity(XManyToManyAssociationEntity side);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    // Also removes the side (and with it the relation), and the from-field that no other pair
    // uses (not while undo/redo replays).
    void onPreRemove() override;
};
} // namespace OrmModel
