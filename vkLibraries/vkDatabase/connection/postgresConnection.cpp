/*
 * Sends statements over a libpq record and walks the results that come back. Preparing fills a new
 * record with login and schema, connecting opens its handle, and plain and bound execution both
 * end in AfterSend, which decides how much is read at once. What AfterSend leaves unread is taken
 * by ResultRetrieveHeader and HasMoreResultSets, which move the same record forward, so the order
 * of those calls matters.
 */
#include "vkLibraries/vkDatabase/connection/postgresConnection.h"

#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"
#include "vkLibraries/vkDatabase/drivers/postgresDriver.h"

#include "vkCore/vkDebug/assertHook.h"

namespace Velkor
{
namespace Database
{
CPostgresConnection::CPostgresConnection() {}

CPostgresConnection::~CPostgresConnection()
{
    CloseOnDestruction();
}

bool CPostgresConnection::Connect(const XString& host, const XString& database, const XString& user,
                                  const XString& password, long port, bool persistent)
{
    PostgresConnectionParams params(host, database, user, password, port, persistent);
    return CConnection::Connect(params);
}

XString CPostgresConnection::GetSchema() const
{
    // GetConnectionParams reads the schema through here as well, so a record with an empty schema
    // is reported as "public".
    if (!m_connection || m_connection->schema.IsNullOrEmpty())
        return XString("public");
    return m_connection->schema;
}

bool CPostgresConnection::HasMoreResultSets()
{
    // This is not a pure test: it moves the record past the current result set, and a result held
    // afterwards means that another set has come. Call it once per set, after the wanted rows are
    // read.
    Drivers::postgres_connection& record = Record();
    Drivers::postgres_driver::SkipResultSet(record);
    return record.result != nullptr;
}

void CPostgresConnection::GetConnectionParams(IConnectionParams& params) const
{
    PostgresConnectionParams* postgres = dynamic_cast<PostgresConnectionParams*>(&params);
    if (!postgres)
        VK_THROW_EXCEPTION_MSG("Invalid connection param struct. Can't cast to PostgresConnectionParams");
    // Without a record the login fields and the schema keep what the caller put there.
    if (m_connection)
    {
        m_connection->GetLogin(postgres->host, postgres->database, postgres->user, postgres->password, postgres->port);
        postgres->schema = GetSchema();
    }
    postgres->persistent = IsPersistent();
}

bool CPostgresConnection::ResultRetrieveHeader()
{
    Drivers::postgres_connection& record = Record();
    // For "CREATE TABLE ...; SELECT ..." the first header has 0 columns and is skipped, and the
    // second ends the loop. If no set is left, the header without columns stays installed and the
    // answer is still true.
    for (;;)
    {
        Drivers::data_header* header = Drivers::postgres_driver::RetrieveDataHeader(record);
        ReinitDataResult(header);
        if (header->GetColumnsCount() > 0)
            return true;
        if (!Drivers::postgres_driver::SkipResultSet(record))
            return true;
    }
}

void CPostgresConnection::_InternalPrepareConnection(const IConnectionParams& params)
{
    const PostgresConnectionParams& postgres = params.GetAs<PostgresConnectionParams>();
    std::shared_ptr<Drivers::postgres_connection> record(new Drivers::postgres_connection());
    record->SetLogin(postgres.host, postgres.database, postgres.user, postgres.password, postgres.port);
    // SetLogin takes no schema, so it is stored apart, and an empty one is kept as it is.
    record->schema = postgres.schema;
    m_connection = record;
}

bool CPostgresConnection::AfterSend(Containers::IInsertable<int>* ids, bool storeLastId)
{
    Drivers::postgres_connection& record = Record();
    // Collecting ids is not supported for this engine. The results are cleared before the check
    // reports it, so none of them is left pending on the record.
    if (ids)
    {
        Drivers::postgres_driver::ClearResults(record);
        VK_CHECK(false, "FlushResults");
        return true;
    }
    if (storeLastId)
    {
        // The id is a value the statement itself returned, as with INSERT ... RETURNING, so it
        // must be taken before the loop below receives past it.
        SetLastInsertedId(Drivers::postgres_driver::ReturnedValue(record));
        // The rest of the text is read too, so that an error of a later statement is
        // reported here and not dropped by the next statement.
        while (Drivers::postgres_driver::Receive(record))
        {
        }
    }
    // When neither was asked for, nothing has been received here and the rows wait for
    // ResultRetrieveHeader.
    return true;
}

bool CPostgresConnection::_InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId)
{
    DebugTrace(0, "Postgres", sql);
    Drivers::postgres_driver::Send(Record(), sql);
    return AfterSend(ids, storeLastId);
}

bool CPostgresConnection::_InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId)
{
    // The trace shows the text with its placeholders, not the values, which go to the driver
    // separately.
    DebugTrace(0, "Postgres", sql);
    Drivers::postgres_driver::SendBound(Record(), sql, values);
    return AfterSend(nullptr, storeLastId);
}

bool CPostgresConnection::_InternalTestActiveConnection()
{
    VK_CHECK(false, "TestActiveConnect");
    return false;
}

bool CPostgresConnection::_InternalConnectToSource()
{
    Drivers::postgres_connection& record = Record();
    // The handle marks an open connection, so a repeated call returns without a second login.
    if (record.handle)
        return true;
    Drivers::postgres_driver::Connect(record);
    XString text(String::CSmartStringFormat::FromFormat("Connected (host: %s:%d, catalog: %s, persistent=%d)",
                                                        record.host.GetString(), record.port,
                                                        record.catalog.GetString(), IsPersistent() ? 1 : 0));
    DebugTrace(0, "Postgres", text.GetString());
    return true;
}
} // namespace Database
} // namespace Velkor
