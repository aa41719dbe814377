/*
 * Holds what is applied to selected rows: a limit and offset pair, a list of sort terms and a list
 * of grouping terms, gathered under ResultModificators. Sort and group terms accept either a ready
 * expression node or plain text, which is wrapped in a Constant. A missing limit or offset is
 * marked by a value, kNullInteger, while the three parts of ResultModificators come into being
 * when first asked for.
 */
#pragma once

// What shapes a result after selection: limit and offset, sort order and grouping.

#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkOrm/vql/vqlExpressions.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
VK_VQL_NUMERIC_ATOM(SelectLimitValue, "Limit");
VK_VQL_NUMERIC_ATOM(SelectOffsetValue, "Offset");
VK_VQL_STRING_ATOM(OrderByDirection, "OrderDirection");

// The limit is slot 0 and the offset slot 1, but the constructor takes the offset first:
// SelectOffsetLimit(20, 10) means offset 20, limit 10.
class SelectOffsetLimit : public CommandChildObject,
                          public Containers::CSinglesContainer2<SelectLimitValue, SelectOffsetValue, StaticAllocator>
{
public:
    SelectOffsetLimit(int offset = Velkor::kNullInteger, int limit = Velkor::kNullInteger)
    {
        SetOffset(offset);
        SetLimit(limit);
    }
    void SetOffset(int offset) { Slot<1>().Get().SetValue(static_cast<int64_t>(offset)); }
    void SetLimit(int limit) { Slot<0>().Get().SetValue(static_cast<int64_t>(limit)); }
    // Reads the number back from the atom's text and compares it with kNullInteger, the value the
    // constructor stores by default. Setting kNullInteger again therefore withdraws an offset.
    bool IsSetOffset() const { return Slot<1>().Get().GetStringValue().AsInt(true) != Velkor::kNullInteger; }
    bool IsSetLimit() const { return Slot<0>().Get().GetStringValue().AsInt(true) != Velkor::kNullInteger; }
    bool IsSetAnyLimitation() const { return IsSetOffset() || IsSetLimit(); }
    VK_VQL_NODE(SelectOffsetLimit, "SelectOffsetLimit")
};

// Slot 0 is typed as the base ExpressionObject, so different kinds of expression can be sorted by;
// slot 1 holds the direction.
class OrderBy : public CommandChildObject,
                public Containers::CSinglesContainer2<ExpressionObject, OrderByDirection, DuplicateAllocator>
{
public:
    OrderBy() {}
    OrderBy(const ExpressionObject& expression, bool ascending)
    {
        SetExpression(expression);
        SetOrderDirection(ascending);
    }
    // The text is not parsed here; it becomes a Constant as it stands.
    OrderBy(const XString& expressionText, bool ascending)
    {
        SetExpression(Constant(expressionText));
        SetOrderDirection(ascending);
    }
    void SetExpression(const ExpressionObject& expression) { Slot<0>().Set(expression); }
    // Replaces the whole direction atom, so it works whether or not one was set before: true gives
    // "ASC", false gives "DESC".
    void SetOrderDirection(bool ascending) { Slot<1>().Set(OrderByDirection(ascending ? "ASC" : "DESC")); }
    VK_VQL_NODE(OrderBy, "OrderBy")
};

class OrderByList : public CommandChildObject, public CListContainer<OrderBy, DuplicateAllocator>
{
public:
    OrderBy& AddOrderBy(const ExpressionObject& expression, bool ascending)
    {
        return Add(OrderBy(expression, ascending));
    }
    VK_VQL_LIST_NODE(OrderByList, "OrderByList")
};

// Has the same expression slot as OrderBy but no direction.
class GroupBy : public CommandChildObject, public Containers::CSinglesContainer1<ExpressionObject, DuplicateAllocator>
{
public:
    GroupBy() {}
    explicit GroupBy(const ExpressionObject& expression) { SetExpression(expression); }
    explicit GroupBy(const XString& expressionText) { SetExpression(Constant(expressionText)); }
    void SetExpression(const ExpressionObject& expression) { Slot<0>().Set(expression); }
    VK_VQL_NODE(GroupBy, "GroupBy")
};

class GroupByList : public CommandChildObject, public CListContainer<GroupBy, DuplicateAllocator>
{
public:
    GroupBy& AddGroupBy(const ExpressionObject& expression) { return Add(GroupBy(expression)); }
    VK_VQL_LIST_NODE(GroupByList, "GroupByList")
};

// The getters create the part they return, so calling one merely to look leaves an empty node in
// the tree.
class ResultModificators
    : public CommandChildObject,
      public Containers::CSinglesContainer3<SelectOffsetLimit, OrderByList, GroupByList, DuplicateAllocator>
{
public:
    SelectOffsetLimit& GetSelectOffsetLimit() { return Slot<0>().GetOrCreate(); }
    OrderByList& GetOrderByList() { return Slot<1>().GetOrCreate(); }
    GroupByList& GetGroupByList() { return Slot<2>().GetOrCreate(); }
    VK_VQL_NODE(ResultModificators, "ResultModificators")
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor
