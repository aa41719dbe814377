#pragma once

// The model class of a row of the table AssociationField.

#include "EditorOrm/OrmModel/projectModel/CBaseAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseAssociationField>;

class CAssociationField : public CModelObjectFrame<BaseObjects::CBaseAssociationField>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetAssociation(XAssociation association);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    // Also removes the association with its last field, unless undo/redo replays.
    void onPreRemove() override;
};
} // namespace OrmModel
