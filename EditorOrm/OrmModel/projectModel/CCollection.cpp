/*
 * Identifies a collection by its type label and its name.
 */
#include "EditorOrm/OrmModel/projectModel/CCollection.h"

namespace OrmModel
{
XString CCollection::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Collection", GetName());
}
} // namespace OrmModel
