/*
 * Runs the connection base's hooks against a MySQL record held in m_connection. Preparing stores
 * the login in a new record, connecting opens its handle, and each statement is sent over that
 * record before its results are read header by header. Bound statements are turned into plain text
 * first, so both kinds take the same path. A connection lost outside a transaction is closed and
 * opened again on the same record.
 */
#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"

#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/drivers/driverError.h"
#include "vkLibraries/vkDatabase/drivers/mySqlDriver.h"

namespace Velkor
{
namespace Database
{
CMySqlConnection::CMySqlConnection() {}

CMySqlConnection::~CMySqlConnection()
{
    // Done here and not left to a base destructor, where virtual calls no longer reach this
    // class's overrides.
    CloseOnDestruction();
}

bool CMySqlConnection::Connect(const XString& host, const XString& catalog, const XString& user,
                               const XString& password, long port, bool persistent)
{
    MySqlConnectionParams params(host, catalog, user, password, port, persistent);
    return CConnection::Connect(params);
}

unsigned long CMySqlConnection::GetConnectionId() const
{
    return m_connection ? Drivers::mysql_driver::ConnectionId(*m_connection) : 0;
}

bool CMySqlConnection::HasMoreResultSets()
{
    return m_connection && Drivers::mysql_driver::HasMoreResults(*m_connection);
}

void CMySqlConnection::GetConnectionParams(IConnectionParams& params) const
{
    MySqlConnectionParams* mysql = dynamic_cast<MySqlConnectionParams*>(&params);
    if (!mysql)
        VK_THROW_EXCEPTION_MSG("Invalid connection param struct. Can't cast to MySQLConnectionParams");
    // Without a record the caller's login fields stay as they are; only persistent is written.
    if (m_connection)
    {
        m_connection->GetLogin(mysql->host, mysql->catalog, mysql->user, mysql->password, mysql->port);
    }
    mysql->persistent = IsPersistent();
}

bool CMySqlConnection::ResultRetrieveHeader()
{
    Drivers::mysql_connection& record = Record();
    // Results without columns are passed over. For "INSERT ...; SELECT ..." the first pass finds 0
    // columns with more to come and the second stops at the SELECT. When the last result has no
    // columns either, its header stays installed and the answer is still true.
    for (;;)
    {
        Drivers::data_header* header = Drivers::mysql_driver::RetrieveDataHeader(record);
        ReinitDataResult(header);
        if (header->GetColumnsCount() > 0 || !Drivers::mysql_driver::HasMoreResults(record))
            return true;
    }
}

void CMySqlConnection::_InternalPrepareConnection(const IConnectionParams& params)
{
    const MySqlConnectionParams& mysql = params.GetAs<MySqlConnectionParams>();
    // Only the pointer is replaced, so a connection that shares the old record keeps it. The
    // handle is opened later, by _InternalConnectToSource.
    std::shared_ptr<Drivers::mysql_connection> record(new Drivers::mysql_connection());
    record->SetLogin(mysql.host, mysql.catalog, mysql.user, mysql.password, mysql.port);
    m_connection = record;
}

// With neither ids nor storeLastId the results stay unread for ResultRetrieveHeader.
bool CMySqlConnection::_InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId)
{
    Drivers::mysql_connection& record = Record();
    DebugTrace(long(GetConnectionId()), "MySQL", sql);
    Drivers::mysql_driver::Send(record, sql);
    // A statement run for its effect is read to its end, so that an error of a later
    // statement of the text is reported here.
    if (ids || storeLastId)
        Drivers::mysql_driver::CollectPendingResults(record, ids);
    if (storeLastId)
        SetLastInsertedId(Drivers::mysql_driver::InsertId(record));
    return true;
}

bool CMySqlConnection::_InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId)
{
    // The text must outlive the call below, which gets a pointer into it.
    const XString text = Drivers::mysql_driver::BindValues(Record(), sql, values);
    return _InternalExec(text.GetString(), nullptr, storeLastId);
}

bool CMySqlConnection::_InternalTestActiveConnection()
{
    return m_connection && Drivers::mysql_driver::Ping(*m_connection);
}

void CMySqlConnection::TraceConnected()
{
    const Drivers::mysql_connection* record = m_connection.get();
    XString text(String::CSmartStringFormat::FromFormat(
        "Connected (host: %s:%d, catalog: %s, persistent=%d)", record ? record->host.GetString() : "error",
        record ? record->port : 0, record ? record->catalog.GetString() : "error", IsPersistent() ? 1 : 0));
    DebugTrace(long(GetConnectionId()), "MySQL", text.GetString());
}

bool CMySqlConnection::_InternalConnectToSource()
{
    Drivers::mysql_connection& record = Record();
    // An open handle is kept, so a repeated call neither logs in again nor traces.
    if (record.handle)
        return true;
    Drivers::mysql_driver::Connect(record);
    TraceConnected();
    return true;
}

bool CMySqlConnection::_InternalConnectionException(CException& exception)
{
    // False means that nothing was reopened. In a transaction a new session would run the
    // remaining statements without the earlier ones, which the server rolled back with the lost
    // session. A timeout is left alone even if its number counts as a lost connection.
    if (!Drivers::mysql_driver::IsConnectionLost(exception.GetErrorNumber()) || IsInTransaction() || !m_connection ||
        Drivers::IsTimeout(exception))
        return false;
    // The lost handle is replaced on the record, which connections sharing it see too.
    Drivers::mysql_driver::Close(*m_connection);
    Drivers::mysql_driver::Connect(*m_connection);
    TraceConnected();
    return true;
}
} // namespace Database
} // namespace Velkor
