#include "vkLibraries/vkDatabase/drivers/postgresDriver.h"
#include "vkLibraries/vkDatabase/drivers/driverError.h"
#include "vkLibraries/vkDatabase/databaseNull.h"

#include "vkCore/vkExceptions/exception.h"

#include <libpq-fe.h>

#include <cerrno>
#include <cstring>
#include <poll.h>

#include <memory>
#include <string>

namespace Velkor
{
namespace Database
{
namespace Drivers
{
postgres_connection::~postgres_connection()
{
    postgres_driver::Close(*this);
}

namespace
{

// Server notices (a cascading drop, a truncate) are no errors; they are not printed.
void IgnoreNotice(void*, const char*) {}

int MapType(Oid oid, const char* column)
{
    switch (oid)
    {
    case 16: return 1;
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 26: return 2;
    case 700:
    case 701: return 6;
    case 1083:
    case 1114:
    case 1184: return 14;
    case 19:
    case 25:
    case 142:
    case 1043: return 254;
    case 24:
    case 32:
    case 194:
    case 1008:
    case 1033:
    case 1034:
    case 3361:
    case 3402:
    case 3734:
    case 3735:
    case 3769:
    case 3770:
    case 4089:
    case 4090:
    case 4096:
    case 4097: return 19;
    }
    if (oid >= 2202 && oid <= 2211)
        return 19;
    VK_THROW_EXCEPTION_MSG("Unkown postgres type [%d] for column [%s]", int(oid), column);
}

long ServerPort(const postgres_connection& record)
{
    return record.port == NullInteger || record.port == 0 ? 5432 : record.port;
}

// Waits for the socket to be ready for `events` within what is left of the limit, a signal's
// interruption aside: poll's answer (0 when the limit passed, negative when the wait failed).
int PollSocket(int socketId, short events, const CServerWait& wait)
{
    for (;;)
    {
        pollfd socket = {socketId, events, 0};
        const int ready = poll(&socket, 1, wait.RemainingMilliseconds());
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

// The local socket a connection went through, as "FOLDER/.s.PGSQL.PORT", or empty when it went
// to a host: without a host libpq takes the socket of its build (or of PGHOST), which failures
// name rather than a host it never tried.
std::string LocalSocket(const postgres_connection& record)
{
    const char* used = record.handle ? PQhost(record.handle) : nullptr;
    if (!used || used[0] != '/')
        return std::string();
    const char* usedPort = PQport(record.handle);
    return std::string(used) + "/.s.PGSQL." +
           (usedPort && *usedPort ? std::string(usedPort) : std::to_string(ServerPort(record)));
}

// The host a failure names: the one given, else the one libpq took (from PGHOST) where that is
// no socket folder, else none (the message's own default).
XString ShownHost(const postgres_connection& record)
{
    if (!record.host.IsNullOrEmpty() || !record.handle)
        return record.host;
    const char* used = PQhost(record.handle);
    if (!used || !*used || used[0] == '/')
        return record.host;
    return XString(used);
}

// Reads until the next result is complete, so that PQgetResult does not block; a server that
// sends nothing within the time limit ends the connection with a time-out.
void WaitForAnswer(postgres_connection& record)
{
    const CServerWait wait(record.timeout);
    while (PQisBusy(record.handle))
    {
        const int ready = PollSocket(PQsocket(record.handle), POLLIN, wait);
        if (ready == 0)
        {
            const XString query = record.lastQuery;
            const std::string socket = LocalSocket(record);
            const XString host = ShownHost(record);
            postgres_driver::Close(record);
            ThrowAnswerTimeout("Postgres", host, ServerPort(record), 0, query, record.timeout, socket);
        }
        // A broken connection is reported by PQgetResult.
        if (ready < 0 || !PQconsumeInput(record.handle))
            return;
    }
}

// Drives a connection started by PQconnectStartParams until it is made or has failed; false
// when the limit passes first. A wait that fails puts its reason into `failure`.
bool ConnectWithin(PGconn* handle, const CServerWait& wait, std::string& failure)
{
    PostgresPollingStatusType state = PQstatus(handle) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED)
    {
        const int ready = PollSocket(PQsocket(handle), state == PGRES_POLLING_READING ? POLLIN : POLLOUT, wait);
        if (ready == 0)
            return false;
        if (ready < 0)
        {
            failure = std::string("waiting for the server failed: ") + std::strerror(errno);
            return true;
        }
        state = PQconnectPoll(handle);
    }
    return true;
}

PGresult* NextResult(postgres_connection& record)
{
    WaitForAnswer(record);
    return PQgetResult(record.handle);
}

void AfterSend(postgres_connection& record, int accepted, const char* sql)
{
    record.status = accepted;
    record.lastQuery = XString(sql);
    if (!accepted)
        postgres_driver::ThrowConnectionErrorException(record, "Send query command.");
    PQsetSingleRowMode(record.handle);
    postgres_driver::Receive(record);
}
} // namespace

namespace postgres_driver
{
void ThrowConnectionErrorException(const postgres_connection& record, const char* text)
{
    XString code(record.handle ? PQerrorMessage(record.handle) : "no connection");
    long number = 0;
    if (record.result)
    {
        const XString resultMessage(PQresultErrorMessage(record.result));
        if (resultMessage != code)
            code += XString("; ") + resultMessage;
        number = long(PQresultStatus(record.result));
    }
    CException exception;
    exception << exception_formatted_message("Postgres query failed (statusCode:%d, errorCode:%d)\n[%s] ",
                                             record.status, record.status, text)
              << exception_error_code(code) << exception_error_number(number) << exception_debug_data(record.lastQuery)
              << exception_trace_data(XString(text));
    VK_THROW_EXCEPTION(AttachEngineReason(exception, code.GetString()));
}

void Connect(postgres_connection& record)
{
    Close(record);
    // Keywords, not a connection text, so no value is parsed as options.
    std::vector<const char*> keys, values;
    std::string port;
    if (!record.host.IsNullOrEmpty())
    {
        keys.push_back("host");
        values.push_back(record.host.GetString());
    }
    if (record.port != NullInteger)
    {
        if (record.port < 0 || record.port > 65535)
            VK_THROW_EXCEPTION_MSG("Postgres connection failed: invalid port %d", record.port);
        port = std::to_string(record.port == 0 ? 5432 : record.port);
        keys.push_back("port");
        values.push_back(port.c_str());
    }
    if (!record.catalog.IsNullOrEmpty())
    {
        keys.push_back("dbname");
        values.push_back(record.catalog.GetString());
    }
    if (!record.user.IsNullOrEmpty())
    {
        keys.push_back("user");
        values.push_back(record.user.GetString());
    }
    if (!record.password.IsNull())
    {
        keys.push_back("password");
        values.push_back(record.password.GetString());
    }
    // Names from a database in another encoding arrive as UTF-8.
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    // Connecting is bounded by ConnectWithin (libpq's own connect_timeout counts whole seconds
    // and may give up a second early); sending by libpq; reading by WaitForAnswer.
    record.timeout = ServerTimeoutSeconds();
    const std::string sendTimeout = std::to_string(record.timeout * 1000);
    keys.push_back("tcp_user_timeout");
    values.push_back(sendTimeout.c_str());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    const CServerWait wait(record.timeout);
    record.handle = PQconnectStartParams(keys.data(), values.data(), 0);
    std::string waitFailure;
    const bool timedOut = record.handle && !ConnectWithin(record.handle, wait, waitFailure);
    if (record.handle && !timedOut && waitFailure.empty() && PQstatus(record.handle) == CONNECTION_OK)
    {
        PQsetNoticeProcessor(record.handle, IgnoreNotice, nullptr);
        return;
    }
    const std::string text = timedOut               ? "timeout expired"
                             : !waitFailure.empty() ? waitFailure
                             : record.handle        ? PQerrorMessage(record.handle)
                                                    : "libpq could not make a connection";
    const std::string socket = LocalSocket(record);
    const XString host = ShownHost(record);
    Close(record);
    // The wait is exact, so a server's own refusal near the limit keeps its words.
    ThrowConnectFailure("Postgres", host, ServerPort(record), 0, text.c_str(), record.timeout, timedOut, socket);
}

void Close(postgres_connection& record)
{
    ReleaseAndClear(record.result, PQclear);
    ReleaseAndClear(record.handle, PQfinish);
    record.prepared.clear();
}

void ClearResults(postgres_connection& record)
{
    ReleaseAndClear(record.result, PQclear);
    if (!record.handle)
        return;
    while (PGresult* pending = NextResult(record))
        PQclear(pending);
}

void Send(postgres_connection& record, const char* sql)
{
    if (!record.handle)
        VK_THROW_EXCEPTION_MSG("Postgres connection is not open");
    ClearResults(record);
    AfterSend(record, PQsendQuery(record.handle, sql), sql);
}

void SendBound(postgres_connection& record, const char* sql, const std::vector<XString>& values)
{
    if (!record.handle)
        VK_THROW_EXCEPTION_MSG("Postgres connection is not open");
    ClearResults(record);
    std::vector<const char*> texts;
    for (const XString& value : values)
        texts.push_back(value.IsNull() ? nullptr : value.GetString());
    // Prepared once per connection: the catalogue reads run the same few statements
    // for every table, and the server plans each only once.
    auto found = record.prepared.find(sql);
    if (found == record.prepared.end())
    {
        const std::string name = "vk_statement_" + std::to_string(record.prepared.size() + 1);
        record.lastQuery = XString(sql);
        if (!PQsendPrepare(record.handle, name.c_str(), sql, int(texts.size()), nullptr))
            ThrowConnectionErrorException(record, "Prepare query");
        record.result = NextResult(record);
        record.status = record.result ? int(PQresultStatus(record.result)) : 0;
        while (PGresult* rest = NextResult(record))
            PQclear(rest);
        if (record.status != PGRES_COMMAND_OK)
            ThrowConnectionErrorException(record, "Prepare query");
        PQclear(record.result);
        record.result = nullptr;
        found = record.prepared.emplace(sql, name).first;
    }
    AfterSend(
        record,
        PQsendQueryPrepared(record.handle, found->second.c_str(), int(texts.size()), texts.data(), nullptr, nullptr, 0),
        sql);
}

bool Receive(postgres_connection& record)
{
    ReleaseAndClear(record.result, PQclear);
    record.result = NextResult(record);
    if (!record.result)
        return false;
    record.status = int(PQresultStatus(record.result));
    if (record.status == PGRES_COMMAND_OK || record.status == PGRES_TUPLES_OK || record.status == PGRES_SINGLE_TUPLE)
        return true;
    ThrowConnectionErrorException(record, "Receive query response");
}

bool HasRows(const postgres_connection& record)
{
    return record.result && PQntuples(record.result) > 0;
}

data_header* RetrieveDataHeader(postgres_connection& record)
{
    std::unique_ptr<data_header> header(new data_header());
    if (!record.result)
        return header.release();
    const int count = PQnfields(record.result);
    header->SetColumnsCount(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        const char* name = PQfname(record.result, i);
        header->SetColumn(size_t(i), XString(name), PQfsize(record.result, i),
                          MapType(PQftype(record.result, i), name));
    }
    return header.release();
}

void RetrieveRows(postgres_connection& record, data_rows& rows)
{
    while (!rows.IsComplete())
    {
        if (!HasRows(record))
        {
            rows.SetComplete(true);
            break;
        }
        const int count = PQntuples(record.result);
        const int fields = PQnfields(record.result);
        for (int r = 0; r < count; ++r)
        {
            const char** cells = rows.AppendRow();
            for (int i = 0; i < fields && size_t(i) < rows.GetColumnsCount(); ++i)
                cells[i] = PQgetisnull(record.result, r, i) ? nullptr
                                                            : rows.StoreCell(PQgetvalue(record.result, r, i),
                                                                             size_t(PQgetlength(record.result, r, i)));
        }
        Receive(record);
    }
}

bool SkipResultSet(postgres_connection& record)
{
    for (;;)
    {
        const bool hadRows = HasRows(record);
        if (!Receive(record))
            return false;
        if (!hadRows)
            return true;
    }
}

long ReturnedValue(postgres_connection& record)
{
    std::unique_ptr<data_header> header(RetrieveDataHeader(record));
    data_rows rows(header->GetColumnsCount());
    RetrieveRows(record, rows);
    if (header->GetColumnsCount() == 1 && rows.GetRowsCount() > 0)
        return XString(rows.GetCell(0, 0)).AsLong(false);
    return NullInteger;
}
} // namespace postgres_driver
} // namespace Drivers
} // namespace Database
} // namespace Velkor
