/*
 * Models where rows come from and which are kept. FromSource takes the first table and a
 * JoinTables list, where each join brings its own table, condition and join type. Table and
 * condition slots are typed by base classes, so different node kinds fit in them. WhereConditions
 * wraps a single expression, so several conditions have to be combined into one expression before
 * they are set.
 */
#pragma once

// FROM parts (first table and joins), table references and the WHERE part.

#include "vkLibraries/vkOrm/vql/vqlExpressions.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
class FromSourceDefObject : public CommandChildObject
{
};

// Base of whatever can stand as the first table or as a joined one.
class TableDefObject : public CommandChildObject
{
};

VK_VQL_STRING_ATOM(TableDefName, "TableName");
VK_VQL_STRING_ATOM(TableDefAlias, "Alias");
VK_VQL_STRING_ATOM(JoinTypeName, "JoinType");

// Slots: 0 table name, 1 alias. The node name is "JoinTable" even when the object serves as the
// first table of a FromSource.
class TableDefByName : public TableDefObject,
                       public Containers::CSinglesContainer2<TableDefName, TableDefAlias, StaticAllocator>
{
public:
    TableDefByName() {}
    TableDefByName(const XString& tableName, const XString& alias)
    {
        Slot<0>().Get().SetValue(tableName.GetString());
        Slot<1>().Get().SetValue(alias.GetString());
    }
    VK_VQL_NODE(TableDefByName, "JoinTable")
};

// The join type is a plain member, not a container slot, so a derived class has to present it as a
// child itself, as JoinTableByExpr does.
class JoinTableDefObject : public FromSourceDefObject
{
public:
    JoinTableDefObject() {}
    const JoinTypeName& GetJoinType() const { return m_joinType; }
    void SetJoinType(const XString& joinType) { m_joinType.SetValue(joinType.GetString()); }

protected:
    JoinTypeName m_joinType;
};

// Children: 0 the join type atom, 1 the joined table, 2 the condition.
class JoinTableByExpr : public JoinTableDefObject,
                        public Containers::CSinglesContainer2<TableDefObject, ExpressionObject, DuplicateAllocator>
{
public:
    JoinTableByExpr() {}
    JoinTableByExpr(const TableDefObject& table, const ExpressionObject& condition, const XString& joinType)
    {
        Slot<0>().Set(table);
        Slot<1>().Set(condition);
        SetJoinType(joinType);
    }
    // Constant, even while table or condition is unset; HasChildObject tells which are there.
    size_t GetChildObjectsCount() const override { return 3; }
    // Puts the join type ahead of the container's children, so indexes shift by one: 1 reads
    // container slot 0 (table), 2 reads slot 1 (condition), and 3 or more gives nullptr.
    const Containers::ITreeObject* GetChildObject(size_t index) const override
    {
        if (index == 0)
            return &m_joinType;
        if (index > 2)
            return nullptr;
        return CSinglesContainerN::GetChildObject(index - 1);
    }
    // Has to use the same index shift as GetChildObject, or a walk over the children would test
    // one child and fetch another.
    bool HasChildObject(size_t index) const override
    {
        if (index == 0)
            return true;
        return index <= 2 && CSinglesContainerN::HasChildObject(index - 1);
    }
    VK_VQL_NODE(JoinTableByExpr, "Join")
};

class JoinTables : public FromSourceDefObject, public CListContainer<JoinTableByExpr, Containers::NewAllocator>
{
    VK_VQL_NODE(JoinTables, "JoinTables")
};

class FromSource : public FromSourceDefObject,
                   public Containers::CSinglesContainer2<TableDefObject, JoinTables, DuplicateAllocator>
{
public:
    void SetTable(const TableDefObject& table) { Slot<0>().Set(table); }
    JoinTables& GetJoinTables() { return Slot<1>().GetOrCreate(); }
    // The first call also creates the join list, so a source without joins has none unless
    // GetJoinTables() was called.
    JoinTableByExpr& AddJoin(const JoinTableByExpr& join) { return GetJoinTables().Add(join); }
    VK_VQL_NODE(FromSource, "FromSource")
};

class WhereConditions : public CommandChildObject,
                        public Containers::CSinglesContainer1<ExpressionObject, DuplicateAllocator>
{
public:
    // Holds a copy of the condition in place of the previous one; returns the copy.
    ExpressionObject& SetCondition(const ExpressionObject& condition) { return Slot<0>().Set(condition); }
    bool HasCondition() const { return !Slot<0>().IsEmpty(); }
    // Doesn't create a condition, unlike the getters built on GetOrCreate; check HasCondition()
    // first.
    ExpressionObject& GetCondition() { return Slot<0>().Get(); }
    VK_VQL_NODE(WhereConditions, "Where")
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor
