#pragma once

// A mapped object as plain strings and back: its field names, its values as an ordered list
// or a name-to-value map, and its primary key as one text.

#include "vkLibraries/vkOrm/interfaces/ormForward.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"
#include "vkCore/vkString/vkString.h"

#include <list>
#include <map>

namespace Velkor
{
namespace Orm
{
namespace Utility
{
typedef std::list<XString> TlistObjectFieldValues;
typedef std::map<XString, XString> TmapObjectValues;

class COrmObjectSerializer
{
public:
    static bool SerializeObjectFieldNamesToList(const ModelMap::CEntityMap& entity, TlistObjectFieldValues& names);
    static bool SerializeObjectFieldValuesToList(const ModelMap::CEntityMap& entity, IOrmObject* object,
                                                 TlistObjectFieldValues& values, TenmSerializationMode mode,
                                                 int option);
    static XString SerializeObjectPkToHash(IOrmObject* object, TenmSerializationMode mode);
    static bool SerializeObjectToMap(const ModelMap::CEntityMap& entity, IOrmObject* object, TmapObjectValues& values,
                                     TenmSerializationMode mode);
    static bool FillObjectFromMap(const ModelMap::CEntityMap& entity, IOrmObject* object, TmapObjectValues& values);
    static bool FillObjectFromOrderedList(IOrmObject* object, const TlistObjectFieldValues& values, int option);
};
} // namespace Utility
} // namespace Orm
} // namespace Velkor
