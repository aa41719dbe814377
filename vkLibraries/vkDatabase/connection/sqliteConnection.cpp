#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"

#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/drivers/sqliteDriver.h"

#include <sqlite3.h>

namespace Velkor
{
namespace Database
{
CSqliteConnection::CSqliteConnection() {}

CSqliteConnection::CSqliteConnection(CFilePath path, bool persistent)
{
    Connect(path, persistent);
}

CSqliteConnection::~CSqliteConnection()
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

bool CSqliteConnection::Connect(CFilePath path, bool persistent)
{
    SqliteConnectionParams params(path, persistent);
    return CConnection::Connect(params);
}

XString CSqliteConnection::GetVersion()
{
    return XString(sqlite3_libversion());
}

void CSqliteConnection::RequireOpenDatabase(const char* operation) const
{
    if (!m_connection || !m_connection->database)
        VK_THROW_EXCEPTION_MSG("%s needs an open SQLite database", operation);
}

namespace
{
// Copies every page of source's main database into target's; a failure raises the
// destination's error.
void CopyDatabase(Drivers::sqlite_connection& target, Drivers::sqlite_connection& source,
                  Drivers::sqlite_connection& temporary)
{
    sqlite3_backup* backup = sqlite3_backup_init(target.database, "main", source.database, "main");
    if (backup)
    {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    const int code = sqlite3_errcode(target.database);
    if (code != SQLITE_OK)
    {
        try
        {
            Drivers::sqlite_driver::ThrowSqliteError(
                target, code, XString(String::CSmartStringFormat::FromFormat("Sqlite backup failed (%d)", code)),
                source.path.GetAsString());
        }
        catch (...)
        {
            temporary.Close();
            throw;
        }
    }
    temporary.Close();
}
} // namespace

void CSqliteConnection::BackupDatabaseToFile(CFilePath path) const
{
    RequireOpenDatabase("BackupDatabaseToFile");
    Drivers::sqlite_connection file;
    file.path = path;
    Drivers::sqlite_driver::Connect(file);
    CopyDatabase(file, *m_connection, file);
}

void CSqliteConnection::RestoreDatabaseFromFile(CFilePath path) const
{
    RequireOpenDatabase("RestoreDatabaseFromFile");
    Drivers::sqlite_connection file;
    file.path = path;
    Drivers::sqlite_driver::Connect(file);
    CopyDatabase(*m_connection, file, file);
}

bool CSqliteConnection::HasMoreResultSets()
{
    VK_CHECK(false, "HasMoreResultSets");
    return false;
}

const Adapters::IDatabaseAdapter& CSqliteConnection::GetConnectionAdapter() const
{
    return Adapters::SqliteAdapter::Instance();
}

void CSqliteConnection::GetConnectionParams(IConnectionParams& params) const
{
    SqliteConnectionParams* sqlite = dynamic_cast<SqliteConnectionParams*>(&params);
    if (!sqlite)
        VK_THROW_EXCEPTION_MSG("Invalid connection param struct. Can't cast to SqliteConnectionParams");
    sqlite->filename = m_connection ? m_connection->path : CFilePath();
    sqlite->persistent = IsPersistent();
}

bool CSqliteConnection::ResultRetrieveHeader()
{
    if (!m_connection)
        VK_THROW_EXCEPTION_MSG("SQLite connection is not prepared");
    Drivers::data_header* header = Drivers::RetrieveDataHeader(*m_connection);
    ReinitDataResult(header);
    return header != nullptr;
}

bool CSqliteConnection::ResultRetrieveRows()
{
    CDataResult& result = GetDataResult();
    if (!result.GetResultRows())
        result.SetResultRows(new Drivers::data_rows(result.GetColumnsCount()));
    Drivers::data_rows& rows = *result.GetResultRows();
    while (!rows.IsComplete())
        Drivers::sqlite_driver::RetrieveNextRow(*m_connection, rows);
    return true;
}

void CSqliteConnection::_InternalPrepareConnection(const IConnectionParams& params)
{
    const SqliteConnectionParams& sqlite = params.GetAs<SqliteConnectionParams>();
    std::shared_ptr<Drivers::sqlite_connection> record(new Drivers::sqlite_connection());
    record->path = sqlite.filename;
    m_connection = record;
}

void CSqliteConnection::_InternalCleanupConnection()
{
    m_connection.reset();
}

void CSqliteConnection::_InternalShareConnection(const CConnection& other)
{
    const CSqliteConnection* sqlite = dynamic_cast<const CSqliteConnection*>(&other);
    if (!sqlite)
        VK_THROW_EXCEPTION_MSG("Invalid shared connection type");
    m_connection = sqlite->m_connection;
}

bool CSqliteConnection::_InternalIsConnected()
{
    if (IsPersistent())
        return m_connection && m_connection->database;
    return static_cast<bool>(m_connection);
}

bool CSqliteConnection::_InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId)
{
    DebugTrace(0, "SQLite", sql);
    if (!m_connection)
        VK_THROW_EXCEPTION_MSG("SQLite connection is not prepared");
    const bool ok = Drivers::sqlite_driver::SendQuery(*m_connection, sql, ids);
    if (storeLastId)
        SetLastInsertedId(long(sqlite3_last_insert_rowid(m_connection->database)));
    return ok;
}

bool CSqliteConnection::_InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId)
{
    DebugTrace(0, "SQLite", sql);
    if (!m_connection)
        VK_THROW_EXCEPTION_MSG("SQLite connection is not prepared");
    const bool ok = Drivers::sqlite_driver::SendQueryBound(*m_connection, sql, values);
    if (storeLastId)
        SetLastInsertedId(long(sqlite3_last_insert_rowid(m_connection->database)));
    return ok;
}

bool CSqliteConnection::_InternalTestActiveConnection()
{
    return _InternalIsConnected();
}

bool CSqliteConnection::_InternalConnectToSource()
{
    if (!m_connection)
        VK_THROW_EXCEPTION_MSG("SQLite connection is not prepared");
    if (m_connection->database)
        return true;
    const bool ok = Drivers::sqlite_driver::Connect(*m_connection);
    if (ok)
        Drivers::sqlite_driver::SendQuery(*m_connection, "PRAGMA encoding = \"UTF-8\";", nullptr);
    return ok;
}

bool CSqliteConnection::_InternalDisconnectFromSource()
{
    if (!m_connection)
        return true;
    // Another connection object still works on the shared engine connection: it stays
    // open, and this object keeps the record it reopens from.
    if (m_connection.use_count() > 1)
        return true;
    m_connection->Close();
    return true;
}

void CSqliteConnection::_InternalDirectTransactionBegin(long level)
{
    ExecTransactionStep(level, level, "BEGIN TRANSACTION", "SAVEPOINT Level%d");
}

void CSqliteConnection::_InternalDirectTransactionCommit(long level)
{
    ExecTransactionStep(level, level, "COMMIT TRANSACTION", "RELEASE SAVEPOINT Level%d");
}

void CSqliteConnection::_InternalDirectTransactionRollback(long level)
{
    ExecTransactionStep(level, level, "ROLLBACK TRANSACTION", "ROLLBACK TO SAVEPOINT Level%d");
}
} // namespace Database
} // namespace Velkor
