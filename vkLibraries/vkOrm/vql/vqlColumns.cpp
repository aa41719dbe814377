/*
 * Fills column definitions from either form of data type, a text or an enumerator, and stores a
 * text in both cases. Both AddNewColumn overloads share one template, in which the argument's type
 * picks the SetDataType overload.
 */
#include "vkLibraries/vkOrm/vql/vqlColumns.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
void ColumnDefinition::SetDataType(const char* type)
{
    // Called for its check alone, as the result is dropped. It comes before the store, so if it
    // throws, the column keeps its earlier type.
    TranslateColumnDataTypeStringToEnum(type);
    Slot<3>().Get().SetValue(type);
}

void ColumnDefinition::SetDataType(DataTypes::TenmColumnDataType type)
{
    const XString text = TranslateColumnDataTypeEnumToString(type);
    Slot<3>().Get().SetValue(text.GetString());
}

namespace
{
// The column of the name, with its data type given as a text or as a type of the list.
template <class TDataType>
ColumnDefinition NewColumn(const char* name, TDataType dataType, unsigned long size, bool allowsNull,
                           const char* defaultValue)
{
    // Table, former name and case sensitivity are not parameters, so they keep their defaults.
    ColumnDefinition column;
    column.SetName(XString(name));
    column.SetDataType(dataType);
    column.SetDataTypeSize(size);
    column.SetAllowsNull(allowsNull);
    column.SetDefault(defaultValue);
    return column;
}
} // namespace

ColumnDefinition& ColumnListDefinition::AddNewColumn(const char* name, const char* dataType, unsigned long size,
                                                     bool allowsNull, const char* defaultValue)
{
    // Returns the stored column, so a caller can go on setting it, for instance with
    // SetCaseSensitive(false).
    return Add(NewColumn(name, dataType, size, allowsNull, defaultValue));
}

ColumnDefinition& ColumnListDefinition::AddNewColumn(const char* name, DataTypes::TenmColumnDataType type,
                                                     unsigned long size, bool allowsNull, const char* defaultValue)
{
    return Add(NewColumn(name, type, size, allowsNull, defaultValue));
}
} // namespace Vql
} // namespace Orm
} // namespace Velkor
