/*
 * Identifies an entity by a fixed label together with its current name.
 */
#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
XString CEntity::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Entity", GetName());
}
} // namespace OrmModel
