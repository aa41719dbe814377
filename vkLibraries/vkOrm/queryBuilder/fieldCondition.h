#pragma once

// The field condition both builders add to a VQL group: `alias.field op value`, with the
// value as a variable registered in the builder's order.

#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/vql/vqlExpressions.h"

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class CFieldMap;
}

// The query builder takes every operator and unquotes set members in SQL's way (either quote,
// a doubled quote inside stands for one); the update builder takes neither IS [NOT] NULL nor
// NOT IN, and drops only a member's surrounding single quotes.
enum class EnmConditionDialect
{
    query,
    update
};

// Adds the condition to the group. A null value compares with IS [NOT] NULL and registers
// nothing; a set's members are each checked to be a number unless the column holds text, and
// take one variable each, or one variable for the whole set where a query builder that widens it
// is given (CQueryBuilder::RegisterNewVariableSet). An operator the dialect does not take raises
// an error.
void AddFieldConditionToGroup(Vql::Group& group, const ModelMap::CFieldMap& field, const XString& alias,
                              const XString& value, EnmExpressionOperator op, IQueryBuilderVariable& variables,
                              EnmConditionDialect dialect, CQueryBuilder* widening = nullptr);
} // namespace Orm
} // namespace Velkor
