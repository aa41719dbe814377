/*
 * Ties the inheritance record of a base entity to that entity as its model parent, and names it
 * for display.
 */
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(InheritanceParent, SetBaseEntity, GetBaseEntity, XEntity)

XString CInheritanceParent::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Inheritance parent");
}
} // namespace OrmModel
