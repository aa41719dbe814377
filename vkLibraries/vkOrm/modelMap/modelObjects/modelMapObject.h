#pragma once

// The base of every metadata object of the model maps.

#include "vkLibraries/vkOrm/interfaces/ormTypes.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
enum TenmObjectType
{
    ObjectTypeModel = 0,
    ObjectTypeModule = 1,
    ObjectTypeEntity = 2,
    ObjectTypeField = 3,
    ObjectTypeIndex = 4,
    ObjectTypeIndexField = 5,
    ObjectTypeAssociation = 6,
    ObjectTypeAssociationField = 7,
    ObjectTypeAssociationAlias = 8,
    ObjectTypeInheritance = 9,
    ObjectTypeMigrationLog = 10,
    ObjectTypeMigrationRevision = 11
};

class CModelMap;

class IModelMapObject
{
public:
    virtual ~IModelMapObject() {}
    virtual StaticObjectType GetStaticObjectType() const = 0;
    virtual TenmObjectType GetObjectType() const = 0;
    virtual XString GetName() const = 0;
};

// The static object type of a metadata class: the address of its run-time type name.
template <class T>
StaticObjectType StaticTypeOf()
{
    return typeid(T).name();
}
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
