/*
 * Builds a SELECT step by step into a VQL command, and in parallel the mapping that tells the
 * hydrator which result column belongs to which entity field. Model elements are looked up in the
 * static map by type, and their names, joined with the caller's aliases, become tables, columns
 * and conditions. An entity's columns are selected when FromEntity or a join brings in an alias
 * that SelectEntity announced before. Conditions go through CQueryBuilderGroup, which writes into
 * groups of the same command and registers values with the builder in the order they are added.
 */
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/queryBuilder/fieldCondition.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkOrm/vql/vqlSelect.h"

#include <map>
#include <set>

namespace Velkor
{
namespace Orm
{
using ModelMap::CAssociationAliasMap;
using ModelMap::CEntityMap;
using ModelMap::CFieldMap;

class CQueryBuilder::CQueryBuilderImpl
{
public:
    explicit CQueryBuilderImpl(IOrmEntityManager& manager) : m_manager(&manager), m_staticMap(&manager.GetStaticMap())
    {
    }
    // Deletes just the wrapper; the VQL group it points to belongs to m_command, which is
    // destroyed after this body has run.
    ~CQueryBuilderImpl() { delete m_root; }

    IOrmEntityManager* m_manager;
    const ModelMap::IModelStaticMap* m_staticMap;
    // Aliases already brought in by FromEntity or a join, whether their columns are selected or
    // not.
    std::map<XString, StaticObjectType> m_aliases;
    // Aliases announced by SelectEntity that still wait for their table; each is erased when its
    // entity arrives.
    std::set<XString> m_pending;
    // The values in mark order, with the members of a set lying flat between the single values.
    Containers::ListHolderEx<XString, Containers::StaticAllocator> m_variables;
    // Marks registered so far (a set counts once) and the marks that stand for sets.
    size_t m_marks = 0;
    std::vector<Vql::stVariableSetMark> m_sets;
    // Made by the first GetConditions call; until then the builder sets no WHERE condition.
    CQueryBuilderGroup* m_root = nullptr;
    Vql::SelectCommand m_command;
    ResultSetMapping::CResultSetMapping m_mapping;
};

CQueryBuilder::CQueryBuilder(IOrmEntityManager& manager) : m_impl(new CQueryBuilderImpl(manager)) {}

CQueryBuilder::~CQueryBuilder() {}

bool CQueryBuilder::IsEmpty() const
{
    return m_impl->m_aliases.empty();
}

void CQueryBuilder::SelectEntity(XString alias)
{
    // An alias decides about its columns when its table is added, so announcing it afterwards
    // would have no effect.
    if (m_impl->m_aliases.count(alias))
        VK_THROW_EXCEPTION_MSG(
            "Query builder error. Can't set select entity after entity is already inserterd to builder!");
    m_impl->m_pending.insert(alias);
}

void CQueryBuilder::FromEntity(StaticObjectType entityType, XString alias)
{
    const CEntityMap& entity = m_impl->m_staticMap->GetModelElementByType<CEntityMap>(entityType);
    m_impl->m_command.GetFromSource().SetTable(Vql::TableDefByName(entity.GetName(), alias));
    m_impl->m_aliases[alias] = entityType;
    // erase returns 1 just for an announced alias. For others the table is in the FROM clause and
    // can be used in conditions, but no columns are selected or mapped.
    if (m_impl->m_pending.erase(alias))
    {
        // The root is set before the fields, which the mapping receives under the same alias.
        m_impl->m_mapping.SetRootEntity(entity, alias);
        InnerAddEntityFieldsToVql(entityType, alias);
    }
}

void CQueryBuilder::InnerAddEntityFieldsToVql(StaticObjectType entityType, XString alias)
{
    const CEntityMap& entity = m_impl->m_staticMap->GetModelElementByType<CEntityMap>(entityType);
    for (const CFieldMap* field : entity.GetAllFields())
    {
        // The result name ties the column in the SQL to its mapping entry, so both must get the
        // same text: alias u and field id give u_id.
        const XString resultName(XString::FromFormat("%ts_%ts", alias, field->GetName()));
        m_impl->m_command.GetColumnList().AddColumn(
            Vql::SelectColumn(Vql::ObjectName(alias, field->GetName()), resultName));
        m_impl->m_mapping.AddField(alias, resultName, *field);
    }
}

void CQueryBuilder::JoinEntityConditionBuilder(Vql::Group& group, const CAssociationAliasMap& aliasMap,
                                               XString newAlias, XString fromAlias)
{
    const ModelMap::CAssociationMap& association = aliasMap.GetAssociation();
    // An association field pair has an owning and an inverse side, and the join direction tells
    // which alias is which. Joining c from o towards the owner gives c.<owning field> = o.<inverse
    // field>; the other way round the aliases swap.
    const XString owning = aliasMap.IsToOwnerDirection() ? newAlias : fromAlias;
    const XString inverse = aliasMap.IsToOwnerDirection() ? fromAlias : newAlias;
    for (const ModelMap::CAssociationFieldMap* field : association.GetAssociationFields())
        group.Add(
            Vql::Equal(Vql::Constant(XString::FromFormat("%ts.%ts", owning, field->GetOwningField().GetName())),
                       Vql::Constant(XString::FromFormat("%ts.%ts", inverse, field->GetInverseField().GetName()))));
}

void CQueryBuilder::JoinEntityBuildLeftJoin(Vql::Group& expression, const CEntityMap& entity,
                                            const CAssociationAliasMap& aliasMap, XString newAlias, XString fromAlias)
{
    // The expression must be complete by now, as the callers fill the group before they pass it
    // on.
    m_impl->m_command.GetFromSource().AddJoin(
        Vql::JoinTableByExpr(Vql::TableDefByName(entity.GetName(), newAlias), expression, "LEFT JOIN"));
    m_impl->m_aliases[newAlias] = entity.GetStaticObjectType();
    if (m_impl->m_pending.erase(newAlias))
    {
        // The first selected entity becomes the root. If the FROM entity wasn't selected, that is
        // the first selected join, and later ones are attached to the alias they were joined from.
        if (m_impl->m_mapping.HasRootEntity())
            m_impl->m_mapping.AddJoinedEntity(aliasMap, newAlias, fromAlias);
        else
            m_impl->m_mapping.SetRootEntity(entity, newAlias);
        InnerAddEntityFieldsToVql(entity.GetStaticObjectType(), newAlias);
    }
}

void CQueryBuilder::JoinEntity(StaticObjectType aliasType, XString newAlias, XString fromAlias)
{
    const CAssociationAliasMap& aliasMap = m_impl->m_staticMap->GetModelElementByType<CAssociationAliasMap>(aliasType);
    Vql::Group group(enmGroupOperatorAnd);
    JoinEntityConditionBuilder(group, aliasMap, newAlias, fromAlias);
    JoinEntityBuildLeftJoin(group, aliasMap.GetDirectionEntity(), aliasMap, newAlias, fromAlias);
}

void CQueryBuilder::JoinEntity(StaticObjectType aliasType1, StaticObjectType aliasType2, XString newAlias,
                               XString fromAlias1, XString fromAlias2)
{
    const CAssociationAliasMap& first = m_impl->m_staticMap->GetModelElementByType<CAssociationAliasMap>(aliasType1);
    const CAssociationAliasMap& second = m_impl->m_staticMap->GetModelElementByType<CAssociationAliasMap>(aliasType2);
    // The addresses are compared, so both associations must lead to the very same entity map; one
    // table is joined and must satisfy both conditions.
    if (&second.GetDirectionEntity() != &first.GetDirectionEntity())
        VK_THROW_EXCEPTION_MSG("Invalid association MultiJoin. Different direction entity!");
    Vql::Group group(enmGroupOperatorAnd);
    JoinEntityConditionBuilder(group, first, newAlias, fromAlias1);
    JoinEntityConditionBuilder(group, second, newAlias, fromAlias2);
    // Both associations shape the ON condition, but the mapping learns just the first, so the
    // joined object hangs on fromAlias1.
    JoinEntityBuildLeftJoin(group, first.GetDirectionEntity(), first, newAlias, fromAlias1);
}

void CQueryBuilder::JoinEntity(StaticObjectType aliasType1, StaticObjectType aliasType2, StaticObjectType aliasType3,
                               XString newAlias, XString fromAlias1, XString fromAlias2, XString fromAlias3)
{
    const CAssociationAliasMap& first = m_impl->m_staticMap->GetModelElementByType<CAssociationAliasMap>(aliasType1);
    const CAssociationAliasMap& second = m_impl->m_staticMap->GetModelElementByType<CAssociationAliasMap>(aliasType2);
    const CAssociationAliasMap& third = m_impl->m_staticMap->GetModelElementByType<CAssociationAliasMap>(aliasType3);
    if (&second.GetDirectionEntity() != &first.GetDirectionEntity() ||
        &third.GetDirectionEntity() != &first.GetDirectionEntity())
        VK_THROW_EXCEPTION_MSG("Invalid association MultiJoin. Different direction entity!");
    Vql::Group group(enmGroupOperatorAnd);
    JoinEntityConditionBuilder(group, first, newAlias, fromAlias1);
    JoinEntityConditionBuilder(group, second, newAlias, fromAlias2);
    JoinEntityConditionBuilder(group, third, newAlias, fromAlias3);
    // As with two associations, the mapping gets the first one and fromAlias1; the other two just
    // narrow the join.
    JoinEntityBuildLeftJoin(group, first.GetDirectionEntity(), first, newAlias, fromAlias1);
}

void CQueryBuilder::JoinEntityExpression(StaticObjectType aliasType, XString newAlias, XString fromAlias,
                                         XString expression)
{
    const CAssociationAliasMap& aliasMap = m_impl->m_staticMap->GetModelElementByType<CAssociationAliasMap>(aliasType);
    Vql::Group group(enmGroupOperatorAnd);
    // The caller's text replaces the comparison of association fields as the ON condition; the
    // association still gives the table and the place in the mapping.
    group.Add(Vql::Constant(expression));
    JoinEntityBuildLeftJoin(group, aliasMap.GetDirectionEntity(), aliasMap, newAlias, fromAlias);
}

void CQueryBuilder::SelectField(StaticObjectType fieldType, XString alias, XString resultName)
{
    const CFieldMap& field = m_impl->m_staticMap->GetModelElementByType<CFieldMap>(fieldType);
    // A null name falls back to the alias_field form that whole entities use. The column isn't
    // entered in the mapping, unlike those of a selected entity.
    if (resultName.IsNull())
        resultName = XString::FromFormat("%ts_%ts", alias, field.GetName());
    m_impl->m_command.GetColumnList().AddColumn(Vql::SelectColumn(Vql::ObjectName(alias, field.GetName()), resultName));
}

void CQueryBuilder::SelectExpression(XString expression, XString resultName)
{
    m_impl->m_command.GetColumnList().AddColumn(Vql::SelectColumn(Vql::Constant(expression), resultName));
}

CQueryBuilderGroup& CQueryBuilder::GetConditions()
{
    if (!m_impl->m_root)
    {
        // SetCondition returns the group held in the command, and the wrapper must point to that
        // one, not to the temporary passed in. Later calls return the same wrapper, so conditions
        // from several callers gather in one AND group.
        Vql::ExpressionObject& group =
            m_impl->m_command.GetWhereConditions().SetCondition(Vql::Group(enmGroupOperatorAnd));
        m_impl->m_root = new CQueryBuilderGroup(*this, static_cast<Vql::Group&>(group));
    }
    return *m_impl->m_root;
}

void CQueryBuilder::RegisterNewUnnamedVariable(XString value)
{
    // One value and one mark: the two counts move together here, and just a set drives them apart.
    m_impl->m_variables.Insert(value);
    ++m_impl->m_marks;
}

void CQueryBuilder::RegisterNewVariableSet(const std::vector<XString>& members)
{
    // Refused before anything is stored, so the values and marks still agree after the error.
    if (members.empty())
        VK_THROW_EXCEPTION_MSG("A set of values needs at least one member");
    for (const XString& member : members)
        m_impl->m_variables.Insert(member);
    // Stores the zero-based position of the mark, then counts it once. Registering 7, then the set
    // 1, 2, 3, then 9 gives the values 7, 1, 2, 3, 9 but three marks, and m_sets holds {1, 3}:
    // mark 1 stands for three members.
    m_impl->m_sets.push_back(Vql::stVariableSetMark{m_impl->m_marks++, members.size()});
}

Vql::SelectCommand& CQueryBuilder::GetSelectCommand()
{
    // The live command, not a copy: changes made through it show in the next query.
    return m_impl->m_command;
}

const Vql::SelectCommand& CQueryBuilder::GetSelectCommand() const
{
    return m_impl->m_command;
}

void CQueryBuilder::SetLimit(int limit)
{
    m_impl->m_command.GetResultModificators().GetSelectOffsetLimit().SetLimit(limit);
}

void CQueryBuilder::SetOffset(int offset)
{
    m_impl->m_command.GetResultModificators().GetSelectOffsetLimit().SetOffset(offset);
}

void CQueryBuilder::AddOrderByExpression(XString expression, bool ascending)
{
    m_impl->m_command.GetResultModificators().GetOrderByList().AddOrderBy(Vql::Constant(expression), ascending);
}

void CQueryBuilder::AddOrderBy(StaticObjectType fieldType, XString alias, bool ascending,
                               DataTypes::TenmColumnDataType castType)
{
    const CFieldMap& field = m_impl->m_staticMap->GetModelElementByType<CFieldMap>(fieldType);
    const Vql::ObjectName name(alias, field.GetName());
    Vql::OrderByList& list = m_impl->m_command.GetResultModificators().GetOrderByList();
    // Zero means no cast, and the column is ordered by its own type.
    if (castType != 0)
        list.AddOrderBy(Vql::Cast(name, castType), ascending);
    else
        list.AddOrderBy(name, ascending);
}

void CQueryBuilder::AddGroupBy(StaticObjectType fieldType, XString alias)
{
    const CFieldMap& field = m_impl->m_staticMap->GetModelElementByType<CFieldMap>(fieldType);
    m_impl->m_command.GetResultModificators().GetGroupByList().AddGroupBy(Vql::ObjectName(alias, field.GetName()));
}

void CQueryBuilder::SetDeepMapping(StaticObjectType aliasType, XString alias)
{
    const CAssociationAliasMap& aliasMap = m_impl->m_staticMap->GetModelElementByType<CAssociationAliasMap>(aliasType);
    // Records the association under the alias in the mapping alone; the SQL stays as it is.
    m_impl->m_mapping.AddDeepMappingEntity(alias, aliasMap.GetAssociation());
}

const ModelMap::IModelStaticMap& CQueryBuilder::GetObjectStaticMap() const
{
    return *m_impl->m_staticMap;
}

IOrmEntityManager* CQueryBuilder::GetEntityManager() const
{
    return m_impl->m_manager;
}

const Containers::IIterable<XString>& CQueryBuilder::GetRegisteredVariables() const
{
    return m_impl->m_variables;
}

const std::vector<Vql::stVariableSetMark>& CQueryBuilder::GetRegisteredVariableSets() const
{
    return m_impl->m_sets;
}

const ResultSetMapping::CResultSetMapping& CQueryBuilder::GetResultSetMapping() const
{
    // The CQuery constructor calls this, so a mapping that fails the check stops the query at its
    // creation, before any SQL is run.
    if (!m_impl->m_mapping.CheckReservationVector())
        VK_THROW_EXCEPTION_MSG("esult set mapping integrity error. Can't get result set mapping from QueryBuilder. "
                               "ReservationVector integrity failed");
    return m_impl->m_mapping;
}

CQuery CQueryBuilder::CreateQuery() const
{
    // The query keeps a pointer to this builder, so it can't be used after the builder is gone.
    return CQuery(*this);
}

// ---- condition groups

class CQueryBuilderGroup::CQueryBuilderGroupImpl
{
public:
    CQueryBuilder* m_builder;
    const ModelMap::IModelStaticMap* m_staticMap;
    Vql::SelectCommand* m_command;
    // Lives in the builder's command tree; the wrapper writes into it but doesn't own it.
    Vql::Group* m_group;
    // The same builder again, seen through the interface that registers values.
    IQueryBuilderVariable* m_variables;
    // Owns the wrappers of the nested groups, so a reference from AddSubGroup lasts as long as
    // this group.
    std::vector<std::shared_ptr<CQueryBuilderGroup>> m_subGroups;
};

// The braces fill the fields of the Impl by position, so their order there must match this list.
CQueryBuilderGroup::CQueryBuilderGroup(CQueryBuilder& builder, Vql::Group& group)
    : m_impl(new CQueryBuilderGroupImpl{
          &builder, &builder.GetObjectStaticMap(), &builder.GetSelectCommand(), &group, &builder, {}})
{
}

CQueryBuilderGroup::~CQueryBuilderGroup()
{
    delete m_impl;
}

void CQueryBuilderGroup::AddExpressionCondition(XString expression)
{
    // The text enters the tree as it is and registers no value, so it has no effect on the order
    // of marks.
    m_impl->m_group->Add(Vql::Constant(expression));
}

void CQueryBuilderGroup::AddFieldCondition(StaticObjectType fieldType, XString alias, XString value,
                                           EnmExpressionOperator op)
{
    // Passing the builder as the last argument makes a set take one variable, which the query
    // widens later.
    AddFieldConditionToGroup(*m_impl->m_group, m_impl->m_staticMap->GetModelElementByType<CFieldMap>(fieldType), alias,
                             value, op, *m_impl->m_variables, EnmConditionDialect::query, m_impl->m_builder);
}

void CQueryBuilderGroup::ChangeGroupOperator(TenmGroupOperatorType op)
{
    // Checked before the tree is changed, so a refused operator leaves the old one in force.
    if (static_cast<int>(op) > 1)
        VK_THROW_EXCEPTION_MSG("unknown operator");
    m_impl->m_group->SetOperator(op);
}

CQueryBuilderGroup& CQueryBuilderGroup::AddSubGroup(TenmGroupOperatorType op)
{
    // Zero opens an AND group and any other value an OR group, so nothing is refused here, unlike
    // in ChangeGroupOperator.
    Vql::ExpressionObject& added = m_impl->m_group->Add(Vql::Group(op != 0 ? enmGroupOperatorOr : enmGroupOperatorAnd));
    m_impl->m_subGroups.emplace_back(new CQueryBuilderGroup(*m_impl->m_builder, static_cast<Vql::Group&>(added)));
    // The vector holds pointers, so adding more subgroups doesn't move this one and the reference
    // stays valid.
    return *m_impl->m_subGroups.back();
}
} // namespace Orm
} // namespace Velkor
