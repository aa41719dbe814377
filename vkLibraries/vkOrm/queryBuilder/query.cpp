/*
 * Runs the SELECT held by a query builder and returns its rows as hydrated objects, as a raw row
 * set or as one scalar text. Each result method ends up in ExecuteQueryAndGetData, which turns the
 * command into SQL, fills in the registered values and leaves the rows on the connection for the
 * caller to pick up. The builder is read at each run rather than copied, so it must outlive the
 * query, and what was added to it since shows in the next run.
 */
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkOrm/vql/vqlSelect.h"

namespace Velkor
{
namespace Orm
{
// shared_ptr fixes its deleter here, where the included header makes CDataResult a complete type.
XArrayResult::XArrayResult(Database::CDataResult* result) : m_result(result) {}

XArrayResult::~XArrayResult() {}

class CQuery::CQueryImpl
{
public:
    explicit CQueryImpl(const CQueryBuilder& builder)
        : m_manager(builder.GetEntityManager()), m_builder(&builder), m_identityMap(&m_manager->GetIdentityMap()),
          m_mapper(*m_identityMap, m_manager->GetObjectFactory(), m_manager), m_mapping(&builder.GetResultSetMapping())
    {
    }

    // Members are initialised in the order declared: m_mapper is built from m_identityMap and
    // m_manager, so it must stay below them.
    IOrmEntityManager* m_manager;
    const CQueryBuilder* m_builder;
    IOrmIdentityMap* m_identityMap;
    ResultSetMapper::CResultSetMapper m_mapper;
    const ResultSetMapping::CResultSetMapping* m_mapping;

    // The offset-and-limit clause of the builder's command, created unset when absent.
    Vql::SelectOffsetLimit& OffsetLimit() const
    {
        // The clause belongs to the builder, so a limit set through a query stays in the builder's
        // command for later queries too.
        return const_cast<CQueryBuilder*>(m_builder)->GetSelectCommand().GetResultModificators().GetSelectOffsetLimit();
    }
    Database::CConnection& Connection() const
    {
        Database::CConnection* connection = m_manager->GetDatabaseConnection();
        if (!connection)
            VK_THROW_EXCEPTION_MSG("Query can't run: the entity manager has no database connection");
        return *connection;
    }
};

CQuery::CQuery(const CQueryBuilder& builder) : m_impl(new CQueryImpl(builder)) {}

CQuery::~CQuery() {}

void CQuery::SetAllowRehydrateObjects(bool allow)
{
    m_impl->m_mapper.SetAllowRehydrateObjects(allow);
}

void CQuery::ExecuteQueryAndGetData(Database::CConnection& connection) const
{
    const Vql::IVqlQueryGenerator& generator = m_impl->m_manager->GetVqlQueryGenerator();
    XString sql = generator.ConvertVql(m_impl->m_builder->GetSelectCommand());
    // Widening comes first: the values are registered one per member, so a set of three needs
    // three marks before the values are filled in.
    if (!m_impl->m_builder->GetRegisteredVariableSets().empty())
        sql = Vql::WidenVariableSetMarks(sql, m_impl->m_builder->GetRegisteredVariableSets());
    sql = generator.ReplaceVariableMarksByValues(sql, m_impl->m_builder->GetRegisteredVariables(), false, false);
    if (!connection.Query(sql.GetString()))
        VK_THROW_EXCEPTION_MSG("Query failed: %ts", sql);
}

XOrmObjectBaseArray CQuery::GetResult() const
{
    Database::CConnection& connection = m_impl->Connection();
    ExecuteQueryAndGetData(connection);
    const Database::CDataResult& result = connection.GetDataResult();
    return m_impl->m_mapper.HydrateObjects(result.GetHeaderIterator(), result.GetDataRowsIterator(),
                                           *m_impl->m_mapping);
}

XOrmObjectBase CQuery::GetSingleResult(bool multipleRows) const
{
    // With multipleRows one object may be spread over several rows, so no limit is added then;
    // otherwise one row is enough, and a limit the builder already has is kept.
    if (!multipleRows)
    {
        Vql::SelectOffsetLimit& limit = m_impl->OffsetLimit();
        if (!limit.IsSetLimit())
            limit.SetLimit(1);
    }
    Database::CConnection& connection = m_impl->Connection();
    ExecuteQueryAndGetData(connection);
    const Database::CDataResult& result = connection.GetDataResult();
    // Without rows the mapper isn't called and the caller gets a default-made object.
    if (result.GetDataRowsIterator().GetRowsCount() == 0)
        return XOrmObjectBase();
    if (multipleRows)
        return m_impl->m_mapper.HydrateSingleObjectMultipleRow(result.GetHeaderIterator(), result.GetDataRowsIterator(),
                                                               *m_impl->m_mapping);
    return m_impl->m_mapper.HydrateSingleObjectSingleRow(result.GetHeaderIterator(), result.GetDataRowsIterator(),
                                                         *m_impl->m_mapping);
}

XArrayResult CQuery::GetArrayResult(int limit) const
{
    // kNullInteger means no limit of its own: the one in the builder, if set, still holds.
    if (limit != Velkor::kNullInteger)
        m_impl->OffsetLimit().SetLimit(limit);
    Database::CConnection& connection = m_impl->Connection();
    ExecuteQueryAndGetData(connection);
    // Detaching passes the rows to the XArrayResult, which deletes them with its last copy.
    return XArrayResult(connection.DetachResultData());
}

XString CQuery::GetScalarResult()
{
    XArrayResult result = GetArrayResult(1);
    // A missing result and a result without rows both end in a null string.
    if (result.Get() && result->GetRowsCount() > 0)
        return result->GetRowData(size_t(0), size_t(0));
    return String::CStringBase::GetNullString();
}

XString CQuery::GetScalarResult(XString column)
{
    XArrayResult result = GetArrayResult(1);
    if (result.Get() && result->GetRowsCount() > 0)
        return result->GetRowData(size_t(0), column.GetString());
    return String::CStringBase::GetNullString();
}
} // namespace Orm
} // namespace Velkor
