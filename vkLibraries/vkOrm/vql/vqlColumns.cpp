#include "vkLibraries/vkOrm/vql/vqlColumns.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
void ColumnDefinition::SetDataType(const char* type)
{
    TranslateColumnDataTypeStringToEnum(type);
    Slot<3>().Get().SetValue(type);
}

void ColumnDefinition::SetDataType(DataTypes::TenmColumnDataType type)
{
    const XString text = TranslateColumnDataTypeEnumToString(type);
    Slot<3>().Get().SetValue(text.GetString());
}

ColumnDefinition& ColumnListDefinition::AddNewColumn(const char* name, const char* dataType, unsigned long size,
                                                     bool allowsNull, const char* defaultValue)
{
    ColumnDefinition column;
    column.SetName(XString(name));
    column.SetDataType(dataType);
    column.SetDataTypeSize(size);
    column.SetAllowsNull(allowsNull);
    column.SetDefault(defaultValue);
    return Add(column);
}

ColumnDefinition& ColumnListDefinition::AddNewColumn(const char* name, DataTypes::TenmColumnDataType type,
                                                     unsigned long size, bool allowsNull, const char* defaultValue)
{
    ColumnDefinition column;
    column.SetName(XString(name));
    column.SetDataType(type);
    column.SetDataTypeSize(size);
    column.SetAllowsNull(allowsNull);
    column.SetDefault(defaultValue);
    return Add(column);
}
} // namespace Vql
} // namespace Orm
} // namespace Velkor
