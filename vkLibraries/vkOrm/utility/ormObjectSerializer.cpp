/*
 * Moves field data between an object's data holder and string containers; the holder does the
 * saving and loading, and the functions here choose the parts, the order and the checks. Full
 * exports go through one helper that takes the insert order from the entity, so that values line
 * up by position with the entity's field names. The map form is built from that pairing and is
 * read back by looking the names up in the same field order. No state is kept between calls.
 */
#include "vkLibraries/vkOrm/utility/ormObjectSerializer.h"

#include "vkCore/vkDataStructures/templateContainers/containerKit/appendingInsertable.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkCore/vkExceptions/exception.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
namespace Utility
{
namespace
{
// All parts, in the entity's insert order: a key column filled from a link keeps one value.
void ValuesInInsertOrder(const ModelMap::CEntityMap& entity, IOrmObject* object, TlistObjectFieldValues& values,
                         TenmSerializationMode mode, int option)
{
    std::vector<int> order;
    // The order must be filled before the holder saves, since ordered is built on it and passes
    // the values on to target, which appends them to the caller's list.
    entity.FillInsertOrderVectorForObjectSerialization(order, SerializeAll);
    Containers::AppendingInsertable target(values);
    Containers::AlgorithmInsertOrder<XString> ordered(target, order);
    object->GetDataHolder().SaveObjectToVectorTempl(ordered, mode, SerializeAll, option);
}
} // namespace

bool COrmObjectSerializer::SerializeObjectFieldNamesToList(const ModelMap::CEntityMap& entity,
                                                           TlistObjectFieldValues& names)
{
    names.clear();
    for (const ModelMap::CFieldMap* field : entity.GetAllFields())
        names.push_back(field->GetName());
    return true;
}

bool COrmObjectSerializer::SerializeObjectFieldValuesToList(const ModelMap::CEntityMap& entity, IOrmObject* object,
                                                            TlistObjectFieldValues& values, TenmSerializationMode mode,
                                                            int option)
{
    values.clear();
    ValuesInInsertOrder(entity, object, values, mode, option);
    return true;
}

XString COrmObjectSerializer::SerializeObjectPkToHash(IOrmObject* object, TenmSerializationMode mode)
{
    TlistObjectFieldValues keys;
    Containers::AppendingInsertable target(keys);
    // Only the key parts are saved, straight to the list in the holder's own order, so no entity
    // map is needed. Parts 7 and 12 give the text 7,12.
    object->GetDataHolder().SaveObjectToVectorTempl(target, mode, SerializePrimaryKey, 0);
    XString result("");
    for (const XString& key : keys)
        result.AppendWithDelimiter(key.GetString(), ",");
    return result;
}

bool COrmObjectSerializer::SerializeObjectToMap(const ModelMap::CEntityMap& entity, IOrmObject* object,
                                                TmapObjectValues& values, TenmSerializationMode mode)
{
    values.clear();
    TlistObjectFieldValues list;
    ValuesInInsertOrder(entity, object, list, mode, 0);
    // Names and values are paired purely by position below, so the counts must agree first: with 3
    // fields and 2 values the third step would read past the end of the list.
    if (list.size() != entity.GetAllFieldsCount())
        VK_THROW_EXCEPTION_MSG("Integrity error, different size of field names and values");
    auto value = list.begin();
    for (const ModelMap::CFieldMap* field : entity.GetAllFields())
        values[field->GetName()] = *value++;
    return true;
}

bool COrmObjectSerializer::FillObjectFromMap(const ModelMap::CEntityMap& entity, IOrmObject* object,
                                             TmapObjectValues& values)
{
    TlistObjectFieldValues names;
    SerializeObjectFieldNamesToList(entity, names);
    Containers::CVectorIterable<XString> ordered;
    for (const XString& name : names)
    {
        auto found = values.find(name);
        // A field the map lacks is inserted into the caller's own map, so the ordered list still
        // gets one entry per field and later fields keep their positions. Map names that are no
        // field of the entity are not looked up.
        if (found == values.end())
            found = values.emplace(name, XString("")).first;
        ordered.Add(found->second);
    }
    object->GetDataHolder().LoadObjectFromVectorTempl(ordered, SerializeAll, 0);
    return true;
}

bool COrmObjectSerializer::FillObjectFromOrderedList(IOrmObject* object, const TlistObjectFieldValues& values,
                                                     int option)
{
    const size_t size = object->GetDataHolder().GetSerializationSize(SerializeAll, option);
    // Values are matched by position alone, so a list of 4 for an object of 5 raises before
    // anything is loaded.
    if (size != values.size())
        VK_THROW_EXCEPTION_MSG("Can't fill object with data, different object size [%d] and data size [%d]",
                               static_cast<int>(size), static_cast<int>(values.size()));
    Containers::CVectorIterable<XString> list(std::vector<XString>(values.begin(), values.end()));
    object->GetDataHolder().LoadObjectFromVectorTempl(list, SerializeAll, option);
    return true;
}
} // namespace Utility
} // namespace Orm
} // namespace Velkor
