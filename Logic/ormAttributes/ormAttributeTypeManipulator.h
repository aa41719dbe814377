#pragma once

// The attribute types that may be added as children below an attribute of a given type.

#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace Logic
{
class COrmAttributeTypeManipulator
{
public:
    // A single value, a structure and a group offer none; a container offers the types of its
    // elements, those of the referred group or the referred structure itself for a reference.
    static OrmModel::XAttributeTypeArray GetAvailableChilds(Velkor::Orm::IOrmEntityManager& manager,
                                                            OrmModel::XAttributeType type);
    static OrmModel::XAttributeTypeArray GetAvailableChilds(Velkor::Orm::IOrmEntityManager& manager,
                                                            long attributeTypeId);
};
} // namespace Logic
