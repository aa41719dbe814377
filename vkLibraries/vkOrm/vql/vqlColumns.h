/*
 * Describes table columns as nodes of eight fixed atoms, reached by slot position and written
 * through named setters. The commands that create, alter or drop a column are the same node under
 * another name, with constructors that fill in the table and names they need. Lists of
 * definitions, names and name pairs build on these for use in larger statements.
 */
#pragma once

// Column definitions, the column commands, and the name and pair lists of keys and relations.

#include "vkLibraries/vkOrm/vql/vqlDataManipulation.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
VK_VQL_STRING_ATOM(PropertyColumnTable, "Table");
VK_VQL_STRING_ATOM(PropertyColumnName, "Column");
VK_VQL_STRING_ATOM(PropertyColumnNameOriginal, "ColumnOriginal");
VK_VQL_STRING_ATOM(PropertyColumnDataType, "DataType");
VK_VQL_BOOL_ATOM(PropertyColumnAllowsNull, "AllowsNull", true);
VK_VQL_SIZE_ATOM(PropertyColumnDataSize, "DataSize");
VK_VQL_STRING_ATOM(PropertyColumnDefault, "Default");
VK_VQL_BOOL_ATOM(PropertyColumnCaseSensitive, "CaseSensitive", true);

// The order of the template arguments fixes the slot numbers used by the setters: 0 table, 1 name,
// 2 former name, 3 data type, 4 allows null, 5 size, 6 default, 7 case sensitive. Inserting or
// moving an argument means renumbering the setters, and the slots 3 used in the source file too.
class ColumnDefinition
    : public CommandChildObject,
      public Containers::CSinglesContainer8<PropertyColumnTable, PropertyColumnName, PropertyColumnNameOriginal,
                                            PropertyColumnDataType, PropertyColumnAllowsNull, PropertyColumnDataSize,
                                            PropertyColumnDefault, PropertyColumnCaseSensitive, StaticAllocator>
{
public:
    // The setters use Get without creating anything first, so they rely on StaticAllocator slots
    // being filled from construction on.
    ColumnDefinition() {}
    explicit ColumnDefinition(const XString& name) { SetName(name); }
    void SetTableName(const XString& table) { Slot<0>().Get().SetValue(table.GetString()); }
    void SetName(const XString& name) { Slot<1>().Get().SetValue(name.GetString()); }
    void SetNameOriginal(const XString& name) { Slot<2>().Get().SetValue(name.GetString()); }
    // Checked against the known texts and stored as written.
    void SetDataType(const char* type);
    void SetDataType(DataTypes::TenmColumnDataType type);
    void SetDataTypeSize(unsigned long size) { Slot<5>().Get().SetValue(size); }
    void SetAllowsNull(bool allowsNull) { Slot<4>().Get().SetValue(allowsNull); }
    void SetDefault(const char* value) { Slot<6>().Get().SetValue(value); }
    void SetCaseSensitive(bool caseSensitive) { Slot<7>().Get().SetValue(caseSensitive); }
    VK_VQL_NODE(ColumnDefinition, "ColumnDefinition")
};

// Inherits the slots and setters unchanged; the node name is what tells a reader of the tree which
// action is meant.
class CreateColumn : public ColumnDefinition
{
public:
    CreateColumn() {}
    CreateColumn(const XString& table, const XString& name) : ColumnDefinition(name) { SetTableName(table); }
    VK_VQL_NODE(CreateColumn, "CreateColumn")
};

class AlterColumn : public ColumnDefinition
{
public:
    AlterColumn() {}
    // The former name comes before the new one. AlterColumn("contact", "name", "title") stores
    // "title" in slot 1 and "name" in slot 2.
    AlterColumn(const XString& table, const XString& nameOriginal, const XString& name) : ColumnDefinition(name)
    {
        SetTableName(table);
        SetNameOriginal(nameOriginal);
    }
    VK_VQL_NODE(AlterColumn, "AlterColumn")
};

class DropColumn : public ColumnDefinition
{
public:
    DropColumn() {}
    // Table and name are filled in; the remaining atoms stay at their defaults.
    DropColumn(const XString& table, const XString& name) : ColumnDefinition(name) { SetTableName(table); }
    VK_VQL_NODE(DropColumn, "DropColumn")
};

class ColumnListDefinition : public CommandChildObject,
                             public CListContainer<ColumnDefinition, Containers::NewAllocator>
{
public:
    // The two overloads differ in the data type argument alone, and both return the column held by
    // the list.
    ColumnDefinition& AddNewColumn(const char* name, const char* dataType, unsigned long size, bool allowsNull,
                                   const char* defaultValue);
    ColumnDefinition& AddNewColumn(const char* name, DataTypes::TenmColumnDataType type, unsigned long size,
                                   bool allowsNull, const char* defaultValue);
    VK_VQL_LIST_NODE(ColumnListDefinition, "ColumnListDefinition")
};

class ColumnNameList : public CommandChildObject, public CListContainer<ColumnName, Containers::NewAllocator>
{
    // The macro opens a public section itself, so the class needs no access label.
    VK_VQL_LIST_NODE(ColumnNameList, "ColumnNameList")
};

// Both slots hold a ColumnName, so the stFirst and stSecond tags are needed to make them distinct
// types.
class ColumnPair
    : public CommandChildObject,
      public Containers::CSinglesContainer2<NammedObject<ColumnName, Containers::stFirst>,
                                            NammedObject<ColumnName, Containers::stSecond>, StaticAllocator>
{
public:
    ColumnPair(const char* first = nullptr, const char* second = nullptr)
    {
        // Both atoms would otherwise carry the default name "Column". The setters below change the
        // value and keep the name found here.
        Slot<0>().Set(ColumnName("First", first));
        Slot<1>().Set(ColumnName("Second", second));
    }
    void SetFirstColumn(const char* column) { Slot<0>().Get().SetValue(column); }
    void SetSecondColumn(const char* column) { Slot<1>().Get().SetValue(column); }
    VK_VQL_NODE(ColumnPair, "ColumnPair")
};

class ColumnPairList : public CommandChildObject, public CListContainer<ColumnPair, Containers::NewAllocator>
{
public:
    // Neither name is checked here, and repeated pairs are not filtered out.
    ColumnPair& AddColumnPair(const char* first, const char* second) { return Add(ColumnPair(first, second)); }
    VK_VQL_LIST_NODE(ColumnPairList, "ColumnPairList")
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor
