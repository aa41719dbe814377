#pragma once

// The model class of a row of the table AssociationPolymorph.

#include "EditorOrm/OrmModel/projectModel/CBaseAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseAssociationPolymorph>;

class CAssociationPolymorph : public CModelObjectFrame<BaseObjects::CBaseAssociationPolymorph>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetAssociation(XAssociation association);
    // Gives the object the parent's owner project, then sets the link.
    void SetManyToManyAssociation(XManyToManyAssociation association);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
};
} // namespace OrmModel
