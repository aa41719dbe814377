/*
 * Describes a SELECT as a command with four children: result columns, source, conditions and
 * result modifiers. A caller starts from an empty SelectCommand and fills it through the getters,
 * each of which creates its part on first use. Columns are handed to the list as nodes or as an
 * expression with an alias.
 */
#pragma once

// SELECT with its result columns.

#include "vkLibraries/vkOrm/vql/vqlResultModificators.h"
#include "vkLibraries/vkOrm/vql/vqlSources.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
// The list holds this base type, so column kinds other than SelectColumn can stand beside it.
class SelectColumnObject : public CommandChildObject
{
};

VK_VQL_STRING_ATOM(SelectColumnAlias, "Alias");

class SelectColumn : public SelectColumnObject,
                     public Containers::CSinglesContainer2<ExpressionObject, SelectColumnAlias, DuplicateAllocator>
{
public:
    SelectColumn() {}
    SelectColumn(const ExpressionObject& expression, const XString& alias)
    {
        SetExpression(expression);
        SetAlias(alias);
    }
    // The expression text is taken unchanged as a constant.
    SelectColumn(const XString& expressionText, const XString& alias)
    {
        SetExpression(Constant(expressionText));
        SetAlias(alias);
    }
    // Three strings mean a two-part name and an alias: "c", "id", "contactId" gives
    // ObjectName("c", "id") under the alias contactId. With two strings the first is expression
    // text instead.
    SelectColumn(const XString& first, const XString& second, const XString& alias)
    {
        SetExpression(ObjectName(first, second));
        SetAlias(alias);
    }
    void SetExpression(const ExpressionObject& expression) { Slot<0>().Set(expression); }
    // The alias atom doesn't exist after default construction, hence GetOrCreate; the atom is
    // created even for an empty alias.
    void SetAlias(const XString& alias) { Slot<1>().GetOrCreate().SetValue(alias.GetString()); }
    VK_VQL_NODE(SelectColumn, "Column")
};

class SelectColumnList : public CommandChildObject, public CListContainer<SelectColumnObject, DuplicateAllocator>
{
public:
    // Returns the base type, so set expression and alias beforehand; their setters are not
    // reachable through the result.
    SelectColumnObject& AddColumn(const ExpressionObject& expression, const XString& alias)
    {
        return Add(SelectColumn(expression, alias));
    }
    SelectColumnObject& AddColumn(const SelectColumnObject& column) { return Add(column); }
    VK_VQL_LIST_NODE(SelectColumnList, "ColumnList")
};

class SelectCommand : public CommandObject,
                      public Containers::CSinglesContainer4<SelectColumnList, FromSource, WhereConditions,
                                                            ResultModificators, Containers::NewAllocator>
{
public:
    SelectColumnList& GetColumnList() { return Slot<0>().GetOrCreate(); }
    FromSource& GetFromSource() { return Slot<1>().GetOrCreate(); }
    // Virtual, so that a derived command can supply its conditions from elsewhere; this version
    // uses slot 2.
    virtual WhereConditions& GetWhereConditions() { return Slot<2>().GetOrCreate(); }
    ResultModificators& GetResultModificators() { return Slot<3>().GetOrCreate(); }
    VK_VQL_NODE(SelectCommand, "SelectCommand")
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor
