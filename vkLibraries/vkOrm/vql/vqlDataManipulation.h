/*
 * Models the statements that change rows as nodes with a table name, column-value pairs and
 * conditions in numbered slots. A slot may be empty until it is set or first asked for, and the
 * getters create what they return. Callers therefore fill a statement by calling a getter and
 * adding to the result.
 */
#pragma once

// INSERT, UPDATE and DELETE with their table name, column names and column-value pairs.

#include "vkLibraries/vkOrm/vql/vqlSources.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
VK_VQL_STRING_ATOM(CommandTableName, "Table");
VK_VQL_STRING_ATOM(ColumnName, "Column");

// The value slot is declared as ExpressionObject, so it takes a constant, a variable or a nested
// expression alike.
class ColumnValuePair : public CommandChildObject,
                        public Containers::CSinglesContainer2<ColumnName, ExpressionObject, DuplicateAllocator>
{
public:
    ColumnValuePair() {}
    ColumnValuePair(const char* column, const ExpressionObject& value)
    {
        SetColumn(column);
        Slot<1>().Set(value);
    }
    // A default-constructed pair may have no column atom yet, so it is created on demand.
    void SetColumn(const char* column) { Slot<0>().GetOrCreate().SetValue(column); }
    void SetValue(const ExpressionObject& value) { Slot<1>().Set(value); }
    VK_VQL_NODE(ColumnValuePair, "ColumnValuePair")
};

// The pairs in the order added, with an index from column name to the pair last
// added under it.
class ColumnValuePairList : public CommandChildObject, public CListContainer<ColumnValuePair, Containers::NewAllocator>
{
public:
    ColumnValuePairList() {}
    ColumnValuePairList(const ColumnValuePairList& other);
    // Written out by hand because memberwise copying would carry over index pointers to the other
    // list's pairs.
    ColumnValuePairList& operator=(const ColumnValuePairList& other);

    // The inherited Add is made private below, so callers of this class add through this method
    // and the index is updated with the list.
    ColumnValuePair& Add(const char* column, const ExpressionObject& value);
    // After Add("age", a) and Add("age", b) the list holds two pairs and this returns the one with
    // b.
    ColumnValuePair& GetByColumnName(const char* column) const { return m_index.GetByKey(XString(column)); }
    VK_VQL_LIST_NODE(ColumnValuePairList, "ColumnValuePairList")

private:
    using CListContainer::Add;
    void RebuildIndexFrom(const ColumnValuePairList& other);
    // Does not own the pairs. The entries stay valid as long as the pairs keep their addresses in
    // the list.
    Containers::MapHolder<ColumnValuePair> m_index;
};

class InsertCommand
    : public CommandObject,
      public Containers::CSinglesContainer2<CommandTableName, ColumnValuePairList, Containers::NewAllocator>
{
public:
    // A null table leaves the name slot unset, so a statement can be built first and named later.
    explicit InsertCommand(const char* table = nullptr)
    {
        if (table)
            SetTableName(table);
    }
    void SetTableName(const char* table) { Slot<0>().Set(CommandTableName(table)); }
    // Creates the list on first use, so even a call meant for reading adds the node to the
    // statement.
    ColumnValuePairList& GetColumnValuePairList() { return Slot<1>().GetOrCreate(); }
    VK_VQL_NODE(InsertCommand, "InsertCommand")
};

class UpdateCommand : public CommandObject,
                      public Containers::CSinglesContainer3<CommandTableName, ColumnValuePairList, WhereConditions,
                                                            Containers::NewAllocator>
{
public:
    explicit UpdateCommand(const char* table = nullptr)
    {
        if (table)
            SetTableName(table);
    }
    void SetTableName(const char* table) { Slot<0>().Set(CommandTableName(table)); }
    ColumnValuePairList& GetColumnValuePairList() { return Slot<1>().GetOrCreate(); }
    // The first call creates the conditions node. A caller that wants no conditions should not
    // call this just to look.
    WhereConditions& GetWhereConditions() { return Slot<2>().GetOrCreate(); }
    VK_VQL_NODE(UpdateCommand, "UpdateCommand")
};

// Has no pair list, so the conditions sit in slot 1 here and in slot 2 of UpdateCommand.
class DeleteCommand : public CommandObject,
                      public Containers::CSinglesContainer2<CommandTableName, WhereConditions, Containers::NewAllocator>
{
public:
    explicit DeleteCommand(const char* table = nullptr)
    {
        if (table)
            SetTableName(table);
    }
    void SetTableName(const char* table) { Slot<0>().Set(CommandTableName(table)); }
    WhereConditions& GetWhereConditions() { return Slot<1>().GetOrCreate(); }
    VK_VQL_NODE(DeleteCommand, "DeleteCommand")
};

namespace dataManipulationExamples
{
// These three return shared, modifiable objects, and changes to them persist between calls.
InsertCommand& GetSimpleInsertCommand();
UpdateCommand& GetSimpleUpdateCommand();
DeleteCommand& GetSimpleDeleteCommand();
} // namespace dataManipulationExamples
} // namespace Vql
} // namespace Orm
} // namespace Velkor
