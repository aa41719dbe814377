/*
 * Labels a universal object with its translated type name and quoted name.
 */
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"

namespace OrmModel
{
XString CUniversalObject::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("UniversalObject", GetName());
}
} // namespace OrmModel
