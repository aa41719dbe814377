/*
 * Ties an EmbeddedCollection row to its from entity as direct parent and identifies it by a fixed
 * label.
 */
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(EmbeddedCollection, SetFromEntity, GetFromEntity, XEntity)

XString CEmbeddedCollection::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("EmbeddedCollection");
}
} // namespace OrmModel
