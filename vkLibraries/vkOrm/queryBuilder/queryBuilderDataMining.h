/*
 * Declares the builder that gathers tables, columns, joins, conditions and values of a query, and
 * the group object through which its WHERE clause grows. Announce an alias with SelectEntity
 * first, then bring in its table with FromEntity or a join, and finally call CreateQuery. The
 * template forms name model elements by C++ type and pass on to the forms that take a
 * StaticObjectType. Groups hold a pointer to the builder and to a node of its command, so
 * references to them are good just while the builder lives.
 */
#pragma once

// One SELECT of the ORM: the VQL tree and, beside it, the result-set mapping of its entities.

#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/resultSetMapping/mappingObjects/resultSetMapping.h"
#include "vkLibraries/vkOrm/vql/constants/vqlDataTypes.h"
#include "vkLibraries/vkOrm/vql/vqlExpressions.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace Velkor
{
namespace Orm
{
namespace Vql
{
class SelectCommand;
struct stVariableSetMark;
} // namespace Vql
class CQuery;
class CQueryBuilderGroup;

// The comparison of a field condition.
enum EnmExpressionOperator
{
    enmOperatorEqual = 0,
    enmOperatorNotEqual = 1,
    // The two null tests ignore the value passed with them and register none.
    enmOperatorIsNull = 2,
    enmOperatorIsNotNull = 3,
    enmOperatorEqualOrLess = 4,
    enmOperatorEqualOrMore = 5,
    enmOperatorLess = 6,
    enmOperatorMore = 7,
    // For the set operators the value is one text with commas between the members, such as "1, 2,
    // 3".
    enmOperatorInSet = 8,
    enmOperatorNotInSet = 9
};

class CQueryBuilder : public IQueryBuilderVariable
{
public:
    explicit CQueryBuilder(IOrmEntityManager& manager);
    // Condition groups point to their builder: it stays where it was made (returned by value
    // through copy elision only).
    CQueryBuilder(CQueryBuilder&&) = delete;
    CQueryBuilder(const CQueryBuilder&) = delete;
    CQueryBuilder& operator=(const CQueryBuilder&) = delete;
    ~CQueryBuilder();

    // True until FromEntity or a join has added a table; announced aliases, columns and limits
    // don't count.
    bool IsEmpty() const;
    void SelectEntity(XString alias);
    void FromEntity(StaticObjectType entityType, XString alias);
    // Adds a LEFT JOIN, so rows of fromAlias without a partner stay in the result.
    void JoinEntity(StaticObjectType aliasType, XString newAlias, XString fromAlias);
    // Joins one table that must match two associations at once, the first seen from fromAlias1 and
    // the second from fromAlias2. Raises an error if they lead to different entities.
    void JoinEntity(StaticObjectType aliasType1, StaticObjectType aliasType2, XString newAlias, XString fromAlias1,
                    XString fromAlias2);
    void JoinEntity(StaticObjectType aliasType1, StaticObjectType aliasType2, StaticObjectType aliasType3,
                    XString newAlias, XString fromAlias1, XString fromAlias2, XString fromAlias3);
    void JoinEntityExpression(StaticObjectType aliasType, XString newAlias, XString fromAlias, XString expression);
    // A null resultName gives the column the name alias_field.
    void SelectField(StaticObjectType fieldType, XString alias, XString resultName);
    void SelectExpression(XString expression, XString resultName);
    // Creates the AND group of the WHERE clause on the first call and returns the same one
    // afterwards.
    CQueryBuilderGroup& GetConditions();
    void RegisterNewUnnamedVariable(XString value) override;
    // Registers a set's members, which stand in the tree behind one variable: the query widens
    // that variable's mark to one mark per member before it fills in the values, so the tree and
    // its conversion keep one shape for a set of any size. At least one member.
    void RegisterNewVariableSet(const std::vector<XString>& members);
    Vql::SelectCommand& GetSelectCommand();
    const Vql::SelectCommand& GetSelectCommand() const;
    void SetLimit(int limit);
    void SetOffset(int offset);
    void AddOrderByExpression(XString expression, bool ascending);
    // A castType of zero orders by the column as it is.
    void AddOrderBy(StaticObjectType fieldType, XString alias, bool ascending, DataTypes::TenmColumnDataType castType);
    void AddGroupBy(StaticObjectType fieldType, XString alias);
    void SetDeepMapping(StaticObjectType aliasType, XString alias);
    const ModelMap::IModelStaticMap& GetObjectStaticMap() const;
    IOrmEntityManager* GetEntityManager() const;
    const Containers::IIterable<XString>& GetRegisteredVariables() const;
    // The marks that stand for sets, in the order of the marks.
    const std::vector<Vql::stVariableSetMark>& GetRegisteredVariableSets() const;
    // Raises an error when the mapping fails its integrity check.
    const ResultSetMapping::CResultSetMapping& GetResultSetMapping() const;
    CQuery CreateQuery() const;

    template <class TEntity>
    void FromEntity(XString alias)
    {
        // The type's typeid name is the key for the lookup in the static map, so the model element
        // must be registered under that same name.
        FromEntity(typeid(TEntity).name(), alias);
    }
    template <class TField>
    void SelectField(XString alias, XString resultName)
    {
        SelectField(typeid(TField).name(), alias, resultName);
    }
    template <class TAlias>
    void JoinEntity(XString newAlias, XString fromAlias)
    {
        JoinEntity(typeid(TAlias).name(), newAlias, fromAlias);
    }
    template <class TAlias>
    void JoinEntityExpression(XString newAlias, XString fromAlias, XString expression)
    {
        JoinEntityExpression(typeid(TAlias).name(), newAlias, fromAlias, expression);
    }
    template <class TField>
    void AddOrderBy(XString alias, bool ascending, DataTypes::TenmColumnDataType castType)
    {
        AddOrderBy(typeid(TField).name(), alias, ascending, castType);
    }
    template <class TField>
    void AddGroupBy(XString alias)
    {
        AddGroupBy(typeid(TField).name(), alias);
    }

    class CQueryBuilderImpl;

private:
    void InnerAddEntityFieldsToVql(StaticObjectType entityType, XString alias);
    void JoinEntityBuildLeftJoin(Vql::Group& expression, const ModelMap::CEntityMap& entity,
                                 const ModelMap::CAssociationAliasMap& aliasMap, XString newAlias, XString fromAlias);
    void JoinEntityConditionBuilder(Vql::Group& group, const ModelMap::CAssociationAliasMap& aliasMap, XString newAlias,
                                    XString fromAlias);

    std::shared_ptr<CQueryBuilderImpl> m_impl;
};

// A handle on one AND or OR group of the builder's condition tree. It adds conditions and nested
// groups, and each value it takes is registered with the builder at that moment, so calls on
// different groups must come in the order in which their marks appear in the SQL.
class CQueryBuilderGroup
{
public:
    CQueryBuilderGroup(CQueryBuilder& builder, Vql::Group& group);
    CQueryBuilderGroup(const CQueryBuilderGroup&) = delete;
    CQueryBuilderGroup& operator=(const CQueryBuilderGroup&) = delete;
    ~CQueryBuilderGroup();

    void AddExpressionCondition(XString expression);
    void AddFieldCondition(StaticObjectType fieldType, XString alias, XString value, EnmExpressionOperator op);
    void ChangeGroupOperator(TenmGroupOperatorType op);
    // The returned group belongs to this one; callers must not delete it.
    CQueryBuilderGroup& AddSubGroup(TenmGroupOperatorType op);

    template <class TField>
    void AddFieldCondition(XString alias, XString value, EnmExpressionOperator op)
    {
        AddFieldCondition(typeid(TField).name(), alias, value, op);
    }
    template <class TField>
    void AddFieldCondition(XString alias, const char* value, EnmExpressionOperator op)
    {
        AddFieldCondition(typeid(TField).name(), alias, XString(value), op);
    }
    // Takes every integral type. A literal 0 matches here exactly, ahead of the const char* form,
    // and is compared as "0"; true becomes "1", and a char becomes its numeric code.
    template <class TField, class TValue, class = typename std::enable_if<std::is_integral<TValue>::value>::type>
    void AddFieldCondition(XString alias, TValue value, EnmExpressionOperator op)
    {
        AddFieldCondition(typeid(TField).name(), alias, XString(std::to_string(static_cast<long>(value)).c_str()), op);
    }

    class CQueryBuilderGroupImpl;

private:
    // Owned and deleted by the destructor, which is why copying is disabled: two copies would
    // delete it twice.
    CQueryBuilderGroupImpl* m_impl;
};
} // namespace Orm
} // namespace Velkor
