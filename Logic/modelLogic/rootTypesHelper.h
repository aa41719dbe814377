#pragma once

// The root type names by which ORM attribute trees and the diagram serializers name the kind of
// model object, in both directions.

#include "vkLibraries/vkOrm/interfaces/ormTypes.h"
#include "vkCore/vkString/vkString.h"

namespace Logic
{
class CRootTypesHelper
{
public:
    // The null key gives the null string; a kind without a root type name raises.
    static XString TranslateStaticObjectTypeToRootTypeName(Velkor::Orm::StaticObjectType type);
    // A null or empty name gives the null key; an unknown name raises.
    static Velkor::Orm::StaticObjectType TranslateRootTypeNameToStaticObjectType(XString name);
};
} // namespace Logic
