/*
 * Makes the collection, not the entity, the direct parent of a link row and supplies the row's
 * label.
 */
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(CollectionEntity, SetCollection, GetCollection, XCollection)

XString CCollectionEntity::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Collection entity");
}
} // namespace OrmModel
