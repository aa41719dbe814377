/*
 * Makes the entity the direct parent of an Index row, identified by a fixed label.
 */
#include "EditorOrm/OrmModel/projectModel/CIndex.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(Index, SetEntity, GetEntity, XEntity)

XString CIndex::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Index");
}
} // namespace OrmModel
