/*
 * Implements the connection operations that differ between MySQL, PostgreSQL and SQLite only in
 * driver calls and SQL text. Each engine is a struct of static members that CEngineConnection
 * reaches through its TEngine parameter, so the engine is chosen at compile time. The engine
 * record sits in a shared_ptr that several connection objects may hold, and its share count
 * decides whether a disconnect really closes it. Transaction steps pick their statements here and
 * leave the execution to ExecTransactionStep.
 */
#include "vkLibraries/vkDatabase/connection/engineConnection.h"

#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/drivers/mySqlDriver.h"
#include "vkLibraries/vkDatabase/drivers/postgresDriver.h"
#include "vkLibraries/vkDatabase/drivers/sqliteDriver.h"

namespace Velkor
{
namespace Database
{
// Per engine: the message of a missing record, the adapter, whether the engine connection is
// open, how it is closed, how the rows of a result are read, and the transaction statements
// (outer ones, then savepoint formats taking the level); a savepoint step that fails shows the
// transaction level (MySQL, PostgreSQL) or the level of the step (SQLite).
struct stMySqlEngine
{
    typedef Drivers::mysql_connection Record;
    static constexpr const char* kUnprepared = "MySql connection is not prepared";
    static const Adapters::IDatabaseAdapter& Adapter() { return Adapters::MySqlAdapter::Instance(); }
    static bool IsOpen(const Record& record) { return record.handle != nullptr; }
    static void Close(const CConnection& connection, Record& record)
    {
        if (!record.handle)
            return;
        // The connection id is read from the record, so the trace has to come before the close.
        connection.DebugTrace(long(Drivers::mysql_driver::ConnectionId(record)), "MySQL", "Disconnected");
        Drivers::mysql_driver::Close(record);
    }
    static void RetrieveRows(Record& record, Drivers::data_rows& rows)
    {
        Drivers::mysql_driver::RetrieveRows(record, rows);
    }
    static constexpr bool kShowsStepLevel = false;
    static constexpr const char* kBegin[2] = {"START TRANSACTION", "SAVEPOINT SP_%d"};
    static constexpr const char* kCommit[2] = {"COMMIT;", "RELEASE SAVEPOINT SP_%d"};
    // ROLLBACK TO SAVEPOINT undoes the work done since the savepoint but keeps the savepoint
    // itself; only RELEASE, or the end of the outer transaction, removes it.
    static constexpr const char* kRollback[2] = {"ROLLBACK;", "ROLLBACK TO SAVEPOINT SP_%d"};
};

struct stPostgresEngine
{
    typedef Drivers::postgres_connection Record;
    static constexpr const char* kUnprepared = "Postgres connection is not prepared";
    static const Adapters::IDatabaseAdapter& Adapter() { return Adapters::PostgresAdapter::Instance(); }
    static bool IsOpen(const Record& record) { return record.handle != nullptr; }
    static void Close(const CConnection& connection, Record& record)
    {
        if (!record.handle)
            return;
        connection.DebugTrace(0, "Postgres", "Disconnected");
        Drivers::postgres_driver::Close(record);
    }
    static void RetrieveRows(Record& record, Drivers::data_rows& rows)
    {
        Drivers::postgres_driver::RetrieveRows(record, rows);
    }
    static constexpr bool kShowsStepLevel = false;
    static constexpr const char* kBegin[2] = {"START TRANSACTION", "SAVEPOINT SP_%d"};
    static constexpr const char* kCommit[2] = {"COMMIT;", "RELEASE SAVEPOINT SP_%d"};
    static constexpr const char* kRollback[2] = {"ROLLBACK;", "ROLLBACK TO SAVEPOINT SP_%d"};
};

struct stSqliteEngine
{
    typedef Drivers::sqlite_connection Record;
    static constexpr const char* kUnprepared = "SQLite connection is not prepared";
    static const Adapters::IDatabaseAdapter& Adapter() { return Adapters::SqliteAdapter::Instance(); }
    static bool IsOpen(const Record& record) { return record.database != nullptr; }
    static void Close(const CConnection&, Record& record) { record.Close(); }
    static void RetrieveRows(Record& record, Drivers::data_rows& rows)
    {
        // Rows come one per call here, where the other two engines fetch them in a single call.
        // The loop ends only when the row set reports itself complete, so RetrieveNextRow has to
        // bring that about at the end of the result.
        while (!rows.IsComplete())
            Drivers::sqlite_driver::RetrieveNextRow(record, rows);
    }
    static constexpr bool kShowsStepLevel = true;
    static constexpr const char* kBegin[2] = {"BEGIN TRANSACTION", "SAVEPOINT Level%d"};
    static constexpr const char* kCommit[2] = {"COMMIT TRANSACTION", "RELEASE SAVEPOINT Level%d"};
    static constexpr const char* kRollback[2] = {"ROLLBACK TRANSACTION", "ROLLBACK TO SAVEPOINT Level%d"};
};

template <class TRecord, class TEngine>
const Adapters::IDatabaseAdapter& CEngineConnection<TRecord, TEngine>::GetConnectionAdapter() const
{
    return TEngine::Adapter();
}

// Creates the row container on the first call, sized by the column count, which must therefore be
// known by then; later calls fill the same container. The return value is true whenever the method
// returns, so a failure can reach the caller only as an exception.
template <class TRecord, class TEngine>
bool CEngineConnection<TRecord, TEngine>::ResultRetrieveRows()
{
    CDataResult& result = GetDataResult();
    if (!result.GetResultRows())
        result.SetResultRows(new Drivers::data_rows(result.GetColumnsCount()));
    TEngine::RetrieveRows(Record(), *result.GetResultRows());
    return true;
}

// The catch-all is needed because an exception leaving a noexcept function terminates the program.
// The record is dropped last, since closing the engine connection works through it, and it is
// dropped even when the disconnect failed.
template <class TRecord, class TEngine>
void CEngineConnection<TRecord, TEngine>::CloseOnDestruction() noexcept
{
    try
    {
        Disconnect();
    }
    catch (...)
    {
    }
    m_connection.reset();
}

// A const method can hand out a modifiable record because the constness of a shared_ptr does not
// extend to what it points to. Changes made through the reference are seen by each object that
// shares the record.
template <class TRecord, class TEngine>
TRecord& CEngineConnection<TRecord, TEngine>::Record() const
{
    if (!m_connection)
        VK_THROW_EXCEPTION_MSG("%s", TEngine::kUnprepared);
    return *m_connection;
}

// Gives up this object's share only and makes no call to TEngine::Close; other holders keep the
// record alive.
template <class TRecord, class TEngine>
void CEngineConnection<TRecord, TEngine>::_InternalCleanupConnection()
{
    m_connection.reset();
}

// The cast succeeds only for the same record and engine pair, so a SQLite connection offered to a
// MySQL one raises. An unprepared source passes the cast and leaves this object without a record
// as well.
template <class TRecord, class TEngine>
void CEngineConnection<TRecord, TEngine>::_InternalShareConnection(const CConnection& other)
{
    const CEngineConnection* same = dynamic_cast<const CEngineConnection*>(&other);
    if (!same)
        VK_THROW_EXCEPTION_MSG("Invalid shared connection type");
    m_connection = same->m_connection;
}

// The pointer is tested before IsOpen, which dereferences the record. For a connection that is not
// persistent, a record whose handle was closed still counts as connected.
template <class TRecord, class TEngine>
bool CEngineConnection<TRecord, TEngine>::_InternalIsConnected()
{
    if (IsPersistent())
        return m_connection && TEngine::IsOpen(*m_connection);
    return static_cast<bool>(m_connection);
}

// With two holders the count is 2 and nothing is closed. Disconnecting does not lower the count;
// it falls when a holder resets its pointer or takes another record.
template <class TRecord, class TEngine>
bool CEngineConnection<TRecord, TEngine>::_InternalDisconnectFromSource()
{
    // Another connection object still works on the shared engine connection: it stays open,
    // and this object keeps the record it reopens from.
    if (m_connection && m_connection.use_count() == 1)
        TEngine::Close(*this, *m_connection);
    return true;
}

template <class TRecord, class TEngine>
void CEngineConnection<TRecord, TEngine>::_InternalDirectTransactionBegin(long level)
{
    // The first argument is the level of the step for each engine; only the second, the level
    // shown on failure, depends on kShowsStepLevel.
    ExecTransactionStep(level, TEngine::kShowsStepLevel ? level : GetTransactionLevel(), TEngine::kBegin[0],
                        TEngine::kBegin[1]);
}

template <class TRecord, class TEngine>
void CEngineConnection<TRecord, TEngine>::_InternalDirectTransactionCommit(long level)
{
    ExecTransactionStep(level, TEngine::kShowsStepLevel ? level : GetTransactionLevel(), TEngine::kCommit[0],
                        TEngine::kCommit[1]);
}

template <class TRecord, class TEngine>
void CEngineConnection<TRecord, TEngine>::_InternalDirectTransactionRollback(long level)
{
    ExecTransactionStep(level, TEngine::kShowsStepLevel ? level : GetTransactionLevel(), TEngine::kRollback[0],
                        TEngine::kRollback[1]);
}

// The header only forward-declares the engine structs and declares these instantiations extern, so
// the member bodies are generated here. A further engine needs its struct, its extern declaration
// and a line here, or its users fail to link.
template class CEngineConnection<Drivers::mysql_connection, stMySqlEngine>;
template class CEngineConnection<Drivers::postgres_connection, stPostgresEngine>;
template class CEngineConnection<Drivers::sqlite_connection, stSqliteEngine>;
} // namespace Database
} // namespace Velkor
