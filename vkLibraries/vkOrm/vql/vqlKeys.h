/*
 * Builds the nodes that describe indexes, primary keys and relations inside data-definition
 * commands. Each definition is a container of fixed child slots addressed by number, so the order
 * of the template arguments is the contract that the setters rely on. The create, alter and drop
 * classes reuse a definition's slots and add constructors and a node name of their own. The list
 * nodes build a definition from plain arguments, pass it to Add and return a reference through
 * which callers go on filling the entry, for example with columns.
 */
#pragma once

// Indexes, primary keys and relations (foreign keys) of data-definition commands.

#include "vkLibraries/vkOrm/vql/vqlColumns.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
// A new value here also needs a RegisterText line in IndexDefinition::InitIndexTypes, which pairs
// each value with its text.
enum TenmIndexType
{
    enmUnique = 0,
    enmIndex = 1,
};

VK_VQL_STRING_ATOM(IndexDefinitionName, "Name");
VK_VQL_STRING_ATOM(IndexDefinitionNameOriginal, "NameOriginal");

// Starts as enmIndex and registers no texts itself; IndexDefinition does that for the copy in its
// slot 3.
class IndexDefinitionType : public Metadata::NammedEnumObject<TenmIndexType>
{
public:
    IndexDefinitionType() : NammedEnumObject("Type", enmIndex) {}
    IndexDefinitionType* Clone() const override { return new IndexDefinitionType(*this); }
};

// Slots: 0 name, 1 original name, 2 columns, 3 type. The setters call Get() with no creating step,
// so they count on StaticAllocator slots being there from construction on.
class IndexDefinition : public CommandChildObject,
                        public Containers::CSinglesContainer4<IndexDefinitionName, IndexDefinitionNameOriginal,
                                                              ColumnNameList, IndexDefinitionType, StaticAllocator>
{
public:
    IndexDefinition() { InitIndexTypes(); }
    // Leaves the original name and the column list untouched; columns follow through
    // AddIndexColumn.
    IndexDefinition(const char* name, TenmIndexType type)
    {
        InitIndexTypes();
        SetName(XString(name));
        SetType(type);
    }
    // Both constructors call this. The implicit copy constructor does not, so a copied definition
    // has just the texts that copying slot 3 brings along.
    void InitIndexTypes()
    {
        Slot<3>().Get().RegisterText(enmUnique, "UNIQUE");
        Slot<3>().Get().RegisterText(enmIndex, "INDEX");
    }
    void SetName(const XString& name) { Slot<0>().Get().SetValue(name.GetString()); }
    void SetNameOriginal(const XString& name) { Slot<1>().Get().SetValue(name.GetString()); }
    void SetType(TenmIndexType type) { Slot<3>().Get().SetValue(type); }
    TenmIndexType GetType() const { return Slot<3>().Get().GetValue(); }
    // One call per column: an index over two columns takes two calls. Nothing here checks for a
    // repeated name or for a column the table lacks.
    ColumnName& AddIndexColumn(const char* column) { return Slot<2>().Get().Add(ColumnName(column)); }
    VK_VQL_NODE(IndexDefinition, "IndexDefinition")
};

class CreateIndex : public IndexDefinition
{
public:
    CreateIndex() {}
    CreateIndex(const XString& name, TenmIndexType type) : IndexDefinition(name.GetString(), type) {}
    VK_VQL_NODE(CreateIndex, "CreateIndex")
};

// Takes the original name first and the new one second. Both are XString, so swapped arguments
// still compile.
class AlterIndex : public IndexDefinition
{
public:
    AlterIndex() {}
    AlterIndex(const XString& nameOriginal, const XString& name, TenmIndexType type)
        : IndexDefinition(name.GetString(), type)
    {
        SetNameOriginal(nameOriginal);
    }
    VK_VQL_NODE(AlterIndex, "AlterIndex")
};

// The base constructor wants a type, so enmIndex is passed for every named drop; GetType()
// therefore doesn't tell whether the dropped index is unique.
class DropIndex : public IndexDefinition
{
public:
    DropIndex() {}
    explicit DropIndex(const XString& name) : IndexDefinition(name.GetString(), enmIndex) {}
    VK_VQL_NODE(DropIndex, "DropIndex")
};

class IndexDefinitionList : public CommandChildObject, public CListContainer<IndexDefinition, Containers::NewAllocator>
{
public:
    // Callers chain on the result, as in AddIndex("IX_UID", enmUnique).AddIndexColumn("uid").
    IndexDefinition& AddIndex(const char* name, TenmIndexType type) { return Add(IndexDefinition(name, type)); }
    VK_VQL_LIST_NODE(IndexDefinitionList, "IndexDefinitionList")
};

VK_VQL_BOOL_ATOM(PrimaryKeyAutoincrement, "AutoIncrement", false);

// Slots: 0 key columns, 1 the auto-increment flag. A composite key is made by repeated
// AddPrimaryKeyColumn calls, for example "id" and then "id2".
class PrimaryKeyDefinition
    : public CommandChildObject,
      public Containers::CSinglesContainer2<ColumnNameList, PrimaryKeyAutoincrement, StaticAllocator>
{
public:
    ColumnName& AddPrimaryKeyColumn(const char* column) { return Slot<0>().Get().Add(ColumnName(column)); }
    void SetAutoIncrement(bool autoIncrement) { Slot<1>().Get().SetValue(autoIncrement); }
    VK_VQL_NODE(PrimaryKeyDefinition, "PrimaryKeyDefinition")
};

VK_VQL_STRING_ATOM(RelationDefinitionName, "Name");
VK_VQL_STRING_ATOM(RelationDefinitionNameOriginal, "NameOriginal");
VK_VQL_STRING_ATOM(RelationDefinitionDestinationTable, "Table");
VK_VQL_BOOL_ATOM(RelationDefinitionDeferredType, "Deferred", false);
VK_VQL_STRING_ATOM(RelationDefinitionOnUpdate, "OnUpdate");
VK_VQL_STRING_ATOM(RelationDefinitionOnDelete, "OnDelete");

// Slots: 0 name, 1 original name, 2 destination table, 3 deferred flag, 4 on-update action, 5
// on-delete action, 6 column pairs. Inserting a child in the middle shifts the numbers used by the
// setters below.
class RelationDefinition
    : public CommandChildObject,
      public Containers::CSinglesContainer7<RelationDefinitionName, RelationDefinitionNameOriginal,
                                            RelationDefinitionDestinationTable, RelationDefinitionDeferredType,
                                            RelationDefinitionOnUpdate, RelationDefinitionOnDelete, ColumnPairList,
                                            StaticAllocator>
{
public:
    // Also serves as the default constructor; a null name goes to SetValue as it is.
    explicit RelationDefinition(const char* name = nullptr) { Slot<0>().Get().SetValue(name); }
    RelationDefinition(const char* name, const XString& destinationTable, const char* firstColumn,
                       const char* secondColumn)
    {
        Slot<0>().Get().SetValue(name);
        SetDestinationTable(destinationTable);
        // The pair is added only when both names are given. Passing nullptr for both is the way to
        // start a relation over several columns, whose pairs then come from AddRelatedColumn.
        if (firstColumn && secondColumn)
            AddRelatedColumn(firstColumn, secondColumn);
    }
    void SetRelationName(const XString& name) { Slot<0>().Get().SetValue(name.GetString()); }
    void SetNameOriginal(const XString& name) { Slot<1>().Get().SetValue(name.GetString()); }
    void SetDestinationTable(const XString& table) { Slot<2>().Get().SetValue(table.GetString()); }
    // The first name is the column of the table being defined, the second that of the destination
    // table: "department_id" and "id" for a relation to "department".
    ColumnPair& AddRelatedColumn(const char* first, const char* second)
    {
        return Slot<6>().Get().AddColumnPair(first, second);
    }
    void SetDeferredType(bool deferred) { Slot<3>().Get().SetValue(deferred); }
    void SetOnUpdate(const XString& action) { Slot<4>().Get().SetValue(action.GetString()); }
    void SetOnDelete(const XString& action) { Slot<5>().Get().SetValue(action.GetString()); }
    VK_VQL_NODE(RelationDefinition, "RelationDefinition")
};

class CreateRelation : public RelationDefinition
{
public:
    explicit CreateRelation(const char* name = nullptr) : RelationDefinition(name) {}
    CreateRelation(const char* name, const XString& destinationTable, const char* firstColumn, const char* secondColumn)
        : RelationDefinition(name, destinationTable, firstColumn, secondColumn)
    {
    }
    VK_VQL_NODE(CreateRelation, "CreateRelation")
};

// Both constructors forward the new name to the base and then fill slot 1 with the original name,
// which comes first in the argument list.
class AlterRelation : public RelationDefinition
{
public:
    AlterRelation() {}
    // Sets the two names only; destination table and column pairs stay as constructed.
    AlterRelation(const char* nameOriginal, const char* name) : RelationDefinition(name)
    {
        SetNameOriginal(XString(nameOriginal));
    }
    AlterRelation(const char* nameOriginal, const char* name, const XString& destinationTable, const char* firstColumn,
                  const char* secondColumn)
        : RelationDefinition(name, destinationTable, firstColumn, secondColumn)
    {
        SetNameOriginal(XString(nameOriginal));
    }
    VK_VQL_NODE(AlterRelation, "AlterRelation")
};

// A drop fills in just the name; the other slots keep their constructed state.
class DropRelation : public RelationDefinition
{
public:
    DropRelation() {}
    explicit DropRelation(const XString& name) : RelationDefinition(name.GetString()) {}
    VK_VQL_NODE(DropRelation, "DropRelation")
};

class RelationDefinitionList : public CommandChildObject,
                               public CListContainer<RelationDefinition, Containers::NewAllocator>
{
public:
    // The column arguments may both be nullptr; the returned relation then takes its pairs one by
    // one.
    RelationDefinition& AddRelation(const char* name, const XString& destinationTable, const char* firstColumn,
                                    const char* secondColumn)
    {
        return Add(RelationDefinition(name, destinationTable, firstColumn, secondColumn));
    }
    VK_VQL_LIST_NODE(RelationDefinitionList, "RelationDefinitionList")
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor
