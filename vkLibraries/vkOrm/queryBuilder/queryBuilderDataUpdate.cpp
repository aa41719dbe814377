/*
 * Builds one UPDATE statement piece by piece and sends it to the database. The builder keeps the
 * command, the root condition group and the registered values in one implementation object, and
 * the groups write straight into nodes of that command. UpdateEntity supplies the table name,
 * SetField the SET pairs and GetConditions the WHERE tree, so these calls come before
 * ExecuteQuery, which converts whatever the command holds at that moment.
 */
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataUpdate.h"
#include "vkLibraries/vkOrm/queryBuilder/fieldCondition.h"

#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Orm
{
// Holds the manager and its static map by reference, so the entity manager must outlive the
// builder.
class CUpdateBuilder::CUpdateBuilderImpl
{
public:
    explicit CUpdateBuilderImpl(IOrmEntityManager& manager) : m_manager(manager), m_staticMap(manager.GetStaticMap()) {}
    IOrmEntityManager& m_manager;
    const ModelMap::IModelStaticMap& m_staticMap;
    std::vector<XString> m_variables;
    // Null until GetConditions is first called.
    std::unique_ptr<CUpdateBuilderGroup> m_root;
    Vql::UpdateCommand m_command;
};

CUpdateBuilderGroup::CUpdateBuilderGroup(CUpdateBuilder& builder, Vql::Group& group)
    : m_builder(builder), m_group(group)
{
}

CUpdateBuilderGroup::~CUpdateBuilderGroup() {}

void CUpdateBuilderGroup::AddFieldCondition(StaticObjectType fieldType, XString alias, XString value,
                                            EnmExpressionOperator op)
{
    // The builder goes along as the IQueryBuilderVariable, the place where unnamed variables are
    // registered for the final replacement.
    AddFieldConditionToGroup(m_group,
                             m_builder.GetObjectStaticMap().GetModelElementByType<ModelMap::CFieldMap>(fieldType),
                             alias, value, op, m_builder, EnmConditionDialect::update);
}

void CUpdateBuilderGroup::ChangeGroupOperator(TenmGroupOperatorType op)
{
    // AND and OR are the only operators accepted; another value throws before the group is
    // touched. AddSubGroup is more lenient and takes whatever isn't AND as OR.
    if (op != enmGroupOperatorAnd && op != enmGroupOperatorOr)
        VK_THROW_EXCEPTION_MSG("unknown operator");
    m_group.SetOperator(op);
}

CUpdateBuilderGroup& CUpdateBuilderGroup::AddSubGroup(TenmGroupOperatorType op)
{
    // The sub-group must be bound to the node that Add returns, not to the temporary Group passed
    // in, which is gone after this statement. The unchecked cast relies on Add returning a node of
    // the type it was given.
    Vql::Group& node = static_cast<Vql::Group&>(
        m_group.Add(Vql::Group(op == enmGroupOperatorAnd ? enmGroupOperatorAnd : enmGroupOperatorOr)));
    // The parent owns its sub-groups, and a list never moves its elements, so the returned
    // reference stays valid while more sub-groups are added and until the parent is destroyed.
    m_subGroups.push_back(std::make_shared<CUpdateBuilderGroup>(m_builder, node));
    return *m_subGroups.back();
}

CUpdateBuilder::CUpdateBuilder(IOrmEntityManager& manager) : m_impl(std::make_shared<CUpdateBuilderImpl>(manager)) {}

CUpdateBuilder::~CUpdateBuilder()
{
    // The root group refers to this builder, so it must not outlive it.
    m_impl->m_root.reset();
}

void CUpdateBuilder::UpdateEntity(StaticObjectType entityType, XString)
{
    const ModelMap::CEntityMap& entity = m_impl->m_staticMap.GetModelElementByType<ModelMap::CEntityMap>(entityType);
    m_impl->m_command.SetTableName(entity.GetName().GetString());
}

Vql::ColumnValuePair& CUpdateBuilder::SetField(StaticObjectType fieldType, XString,
                                               const Vql::ExpressionObject& expression)
{
    const ModelMap::CFieldMap& field = m_impl->m_staticMap.GetModelElementByType<ModelMap::CFieldMap>(fieldType);
    return m_impl->m_command.GetColumnValuePairList().Add(field.GetName().GetString(), expression);
}

Vql::ColumnValuePair& CUpdateBuilder::SetField(StaticObjectType fieldType, XString alias, XString expression)
{
    // The text becomes a Constant inside the command and isn't registered as a variable, so
    // ExecuteQuery has no value to replace for it.
    return SetField(fieldType, alias, Vql::Constant(expression));
}

CUpdateBuilderGroup& CUpdateBuilder::GetConditions()
{
    // The AND group is made on the first call and returned again by later ones, so conditions
    // added through several calls join in one WHERE.
    if (!m_impl->m_root)
    {
        Vql::WhereConditions& where = m_impl->m_command.GetWhereConditions();
        Vql::Group& group = static_cast<Vql::Group&>(where.SetCondition(Vql::Group(enmGroupOperatorAnd)));
        m_impl->m_root.reset(new CUpdateBuilderGroup(*this, group));
    }
    return *m_impl->m_root;
}

void CUpdateBuilder::RegisterNewUnnamedVariable(XString value)
{
    // Keeps the order of registration, which is the order in which ExecuteQuery hands the values
    // over.
    m_impl->m_variables.push_back(value);
}

Vql::UpdateCommand& CUpdateBuilder::GetUpdateCommand()
{
    return m_impl->m_command;
}

const Vql::UpdateCommand& CUpdateBuilder::GetUpdateCommand() const
{
    return m_impl->m_command;
}

const ModelMap::IModelStaticMap& CUpdateBuilder::GetObjectStaticMap() const
{
    return m_impl->m_staticMap;
}

const std::vector<XString>& CUpdateBuilder::GetRegisteredVariables() const
{
    return m_impl->m_variables;
}

IOrmEntityManager& CUpdateBuilder::GetEntityManager() const
{
    return m_impl->m_manager;
}

void CUpdateBuilder::ExecuteQuery() const
{
    const Vql::IVqlQueryGenerator& generator = m_impl->m_manager.GetVqlQueryGenerator();
    // The command is converted first, because the variable marks exist only in the generated SQL;
    // the registered values then take their places.
    const XString sql =
        generator.ReplaceVariableMarksByValues(generator.ConvertVql(m_impl->m_command),
                                               Containers::CVectorIterable<XString>(m_impl->m_variables), false, false);
    m_impl->m_manager.GetDatabaseConnection()->Query(sql.GetString());
}
} // namespace Orm
} // namespace Velkor
