/*
 * Ties an Embedded row to its from entity as direct parent and identifies it by a fixed label.
 */
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(Embedded, SetFromEntity, GetFromEntity, XEntity)

XString CEmbedded::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Embedded");
}
} // namespace OrmModel
