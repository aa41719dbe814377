/*
 * Makes the from-entity the direct parent of a relation to a collection and supplies the label
 * that identifies the relation.
 */
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(AssociationCollection, SetFromEntity, GetFromEntity, XEntity)

XString CAssociationCollection::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("AssociationCollection");
}
} // namespace OrmModel
