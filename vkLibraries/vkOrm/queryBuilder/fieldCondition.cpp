/*
 * Turns one comparison of a model field into a VQL node in a condition group, and hands the
 * compared value to the variable registry. The node holds only placeholder variables, so the
 * values must be registered in the order in which their variables enter the tree. SetMembers and
 * Unquoted cut the text of a set into single members first. Refused operators and set members that
 * aren't numbers raise their error before the group or the registry is touched.
 */
#include "vkLibraries/vkOrm/queryBuilder/fieldCondition.h"

#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkOrm/vql/vqlSelect.h"
#include "vkCore/vkExceptions/exception.h"

#include <string>
#include <vector>

namespace Velkor
{
namespace Orm
{
namespace
{
// A set member the caller quoted, without its quotes.
std::string Unquoted(const std::string& member, EnmConditionDialect dialect)
{
    // A lone quote would otherwise match itself as both ends, and size() - 2 would wrap around
    // below.
    if (member.size() < 2)
        return member;
    if (dialect == EnmConditionDialect::update)
        return member.front() == '\'' && member.back() == '\'' ? member.substr(1, member.size() - 2) : member;
    const char quote = member.front();
    if ((quote != '\'' && quote != '"') || member.back() != quote)
        return member;
    std::string inner;
    for (size_t i = 1; i + 1 < member.size(); ++i)
    {
        inner += member[i];
        // A doubled quote is copied once and its twin skipped: 'a''b' becomes a'b.
        if (member[i] == quote && member[i + 1] == quote && i + 2 < member.size())
            ++i;
    }
    return inner;
}

// The members of a set text: split at commas, trimmed and unquoted.
std::vector<XString> SetMembers(const XString& value, EnmConditionDialect dialect)
{
    std::vector<XString> members;
    const std::string text(value.GetString());
    size_t start = 0;
    for (;;)
    {
        const size_t comma = text.find(',', start);
        std::string member = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t first = member.find_first_not_of(" \t\r\n");
        const size_t last = member.find_last_not_of(" \t\r\n");
        member = first == std::string::npos ? std::string() : member.substr(first, last - first + 1);
        members.push_back(XString(Unquoted(member, dialect).c_str()));
        // The return comes after the push, so even an empty text gives one empty member and the
        // list is never empty; "1,,2" gives three.
        if (comma == std::string::npos)
            return members;
        start = comma + 1;
    }
}
} // namespace

void AddFieldConditionToGroup(Vql::Group& group, const ModelMap::CFieldMap& field, const XString& alias,
                              const XString& value, EnmExpressionOperator op, IQueryBuilderVariable& variables,
                              EnmConditionDialect dialect, CQueryBuilder* widening)
{
    const Vql::Constant column(XString::FromFormat("%ts.%ts", alias, field.GetName()));
    const Vql::Variable variable(String::CStringBase::GetNullString(), field.IsTextValue());
    // Checked ahead of the switch because the IS NULL cases there and the set case serve both
    // dialects.
    const bool refused = op == enmOperatorIsNull || op == enmOperatorIsNotNull || op == enmOperatorNotInSet;
    if (dialect == EnmConditionDialect::update && refused)
        VK_THROW_EXCEPTION_MSG("Unknown expression operator. VQL operator without handler");
    switch (op)
    {
    case enmOperatorEqual:
    case enmOperatorNotEqual:
        if (value.IsNull())
        {
            if (op == enmOperatorEqual)
                group.Add(Vql::IsNull(column));
            else
                group.Add(Vql::IsNotNull(column));
            // IS [NOT] NULL holds no variable, so registering the value here would shift the
            // values after it to the wrong variables.
            return;
        }
        if (op == enmOperatorEqual)
            group.Add(Vql::Equal(column, variable));
        else
            group.Add(Vql::NotEqual(column, variable));
        break;
    case enmOperatorIsNull: group.Add(Vql::IsNull(column)); return;
    case enmOperatorIsNotNull: group.Add(Vql::IsNotNull(column)); return;
    case enmOperatorEqualOrLess: group.Add(Vql::EqualOrLess(column, variable)); break;
    case enmOperatorEqualOrMore: group.Add(Vql::EqualOrMore(column, variable)); break;
    case enmOperatorLess: group.Add(Vql::Less(column, variable)); break;
    case enmOperatorMore: group.Add(Vql::More(column, variable)); break;
    case enmOperatorInSet:
    case enmOperatorNotInSet:
    {
        // A variable per member, or one for the set that the query widens: quoted for a text
        // column, a checked number otherwise.
        const std::vector<XString> members = SetMembers(value, dialect);
        // All members are checked before the node is added, so a bad one leaves the condition
        // group as it was.
        for (const XString& member : members)
            if (!field.IsTextValue() && !Vql::IsPlainMarkValue(member))
                VK_THROW_EXCEPTION_MSG("Value [%ts] of the set for column [%ts] isn't a number", member,
                                       field.GetName());
        Vql::ExpressionList list;
        // The variables added here must match what is registered below. For "1, 2, 3" without
        // widening, three variables go into the list and three values are registered; with
        // widening, one variable goes in and one set of three members is registered.
        for (size_t i = 0; i < (widening ? 1 : members.size()); ++i)
            list.Add(Vql::Variable(String::CStringBase::GetNullString(), field.IsTextValue()));
        if (op == enmOperatorInSet)
            group.Add(Vql::InSet(column, list));
        else
            group.Add(Vql::NotInSet(column, list));
        if (widening)
            widening->RegisterNewVariableSet(members);
        else
            for (const XString& member : members)
                variables.RegisterNewUnnamedVariable(member);
        return;
    }
    default: VK_THROW_EXCEPTION_MSG("Unknown expression operator. VQL operator without handler");
    }
    // Reached just by the cases that break, each of which put exactly one variable into the tree.
    variables.RegisterNewUnnamedVariable(value);
}
} // namespace Orm
} // namespace Velkor
