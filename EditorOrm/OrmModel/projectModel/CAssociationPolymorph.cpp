/*
 * Links a polymorphic row to either kind of association; only the plain association acts as its
 * direct parent.
 */
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(AssociationPolymorph, SetAssociation, GetAssociation, XAssociation)

void CAssociationPolymorph::SetManyToManyAssociation(XManyToManyAssociation association)
{
    TakeOwnerProjectOf(association);
    // The call is qualified because this method hides the base setter; unqualified, it would call
    // itself.
    BaseObjects::CBaseAssociationPolymorph::SetManyToManyAssociation(association);
}

} // namespace OrmModel
