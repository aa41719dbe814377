#pragma once

// A choice among the rows of a datapack list: a value column names each item, a check column
// holds whether it is ticked. Conversions between that form, sets of values and lists of
// chosen values in another datapack. Rows are the numbered rows of the top level, in order.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/Utils/containersEx.h"

namespace Velkor
{
class CDatapackHelperCheckedItems
{
public:
    // The column's current values over the rows, null and empty ones included.
    static std::setEx<XString> GetSetOfValuesFromDatapack(CDatapack& datapack, XString column);
    // Clears the datapack and adds a row per non-empty value of the set, in the set's order.
    static bool SetCheckedItemsFromSet(CDatapack& datapack, XString column, const std::setEx<XString>& values);
    // Ticks ("true") the rows whose value is among the chosen datapack's values, "false" the others.
    static void SetCheckedItemsFromDatapack(CDatapack& datapack, XString valueColumn, XString checkColumn,
                                            CDatapack& chosen, XString chosenColumn);
    // Clears the chosen datapack and adds the value of every ticked row to it, in order.
    static void GetCheckedItemsToDatapack(CDatapack& datapack, XString valueColumn, XString checkColumn,
                                          CDatapack& chosen, XString chosenColumn);
    // The values of the ticked rows.
    static std::setEx<XString> GetCheckedItemsToSet(CDatapack& datapack, XString valueColumn, XString checkColumn);
    // The values of the rows whose key is among the chosen datapack's values.
    static std::setEx<XString> GetCheckedItemsToSet(CDatapack& datapack, XString keyColumn, XString valueColumn,
                                                    CDatapack& chosen, XString chosenColumn);
};
} // namespace Velkor
