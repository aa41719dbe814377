#pragma once

// One UPDATE over the table of one entity, with SET expressions and condition groups, run at
// once without loading objects.

#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/vql/vqlDataManipulation.h"

#include <list>
#include <memory>

namespace Velkor
{
namespace Orm
{
class CUpdateBuilder;

class CUpdateBuilderGroup
{
public:
    CUpdateBuilderGroup(CUpdateBuilder& builder, Vql::Group& group);
    ~CUpdateBuilderGroup();
    CUpdateBuilderGroup(const CUpdateBuilderGroup&) = delete;
    CUpdateBuilderGroup& operator=(const CUpdateBuilderGroup&) = delete;

    // A set (operator 8) takes one checked value per comma-separated member.
    void AddFieldCondition(StaticObjectType field, XString alias, XString value, EnmExpressionOperator op);
    void ChangeGroupOperator(TenmGroupOperatorType op);
    CUpdateBuilderGroup& AddSubGroup(TenmGroupOperatorType op);

private:
    CUpdateBuilder& m_builder;
    Vql::Group& m_group;
    std::list<std::shared_ptr<CUpdateBuilderGroup>> m_subGroups;
};

class CUpdateBuilder : public IQueryBuilderVariable
{
public:
    explicit CUpdateBuilder(IOrmEntityManager& manager);
    ~CUpdateBuilder();

    void UpdateEntity(StaticObjectType entity, XString alias);
    Vql::ColumnValuePair& SetField(StaticObjectType field, XString alias, const Vql::ExpressionObject& expression);
    // The text is an SQL expression written by the program, put into the statement unchanged.
    Vql::ColumnValuePair& SetField(StaticObjectType field, XString alias, XString expression);
    CUpdateBuilderGroup& GetConditions();
    void RegisterNewUnnamedVariable(XString value) override;

    Vql::UpdateCommand& GetUpdateCommand();
    const Vql::UpdateCommand& GetUpdateCommand() const;
    const ModelMap::IModelStaticMap& GetObjectStaticMap() const;
    const std::vector<XString>& GetRegisteredVariables() const;
    IOrmEntityManager& GetEntityManager() const;
    void ExecuteQuery() const;

private:
    class CUpdateBuilderImpl;
    std::shared_ptr<CUpdateBuilderImpl> m_impl;
};
} // namespace Orm
} // namespace Velkor
