/*
 * Ties a many-to-many association to its join entity, which serves as the model parent, and names
 * it for display.
 */
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"

namespace OrmModel
{
VK_MODEL_PARENT_LINK(ManyToManyAssociation, SetManyToManyEntity, GetManyToManyEntity, XEntity)

XString CManyToManyAssociation::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Many to Many Association");
}
} // namespace OrmModel
