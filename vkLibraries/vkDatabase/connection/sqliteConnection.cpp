/*
 * Runs the connection base's hooks against a SQLite record and adds what an embedded database
 * offers: copying a whole database to or from a file or a memory image, reporting row writes, and
 * reading change counts and column defaults. Preparing stores the path and flags in a new record,
 * connecting opens it, and statements end in AfterSend, which notes the last row id on request.
 * Backup and both restores share CopyDatabase, which also closes the helper connection. Calls that
 * work on the raw handle demand an open database first, except RecordRowWrites, which answers
 * false without one.
 */
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"

#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/drivers/sqliteDriver.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <strings.h>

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
    CloseOnDestruction();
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
    // Two states are refused: no record prepared yet, and a record whose database is not open.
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
    // The temporary is the connection the caller opened for this copy: the target of a backup, the
    // source of a restore. When init gives null, SQLite leaves the error on the target handle,
    // where it is read below.
    sqlite3_backup* backup = sqlite3_backup_init(target.database, "main", source.database, "main");
    if (backup)
    {
        // -1 asks for all remaining pages in a single step.
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    const int code = sqlite3_errcode(target.database);
    if (code != SQLITE_OK)
    {
        // The error is raised from the target's handle, and in a backup the target is the
        // temporary. It is therefore closed only once the exception exists.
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
    // The new file is both target and temporary, so it is closed when the copy ends, with or
    // without an error.
    CopyDatabase(file, *m_connection, file);
}

void CSqliteConnection::RestoreDatabaseFromFile(CFilePath path) const
{
    RequireOpenDatabase("RestoreDatabaseFromFile");
    Drivers::sqlite_connection file;
    file.path = path;
    Drivers::sqlite_driver::Connect(file);
    // The file is now the source: the main database of the open connection is replaced as a whole,
    // and an error is read from this connection's handle.
    CopyDatabase(*m_connection, file, file);
}

std::string CSqliteConnection::SerializeDatabase() const
{
    RequireOpenDatabase("SerializeDatabase");
    sqlite3_int64 size = 0;
    // With flags 0 SQLite hands out a copy it allocated, which has to go back through
    // sqlite3_free. The image may hold zero bytes, so its length comes from size.
    unsigned char* bytes = sqlite3_serialize(m_connection->database, "main", &size, 0);
    if (!bytes)
        VK_THROW_EXCEPTION_MSG("Sqlite database [%s] can't be serialized (%d)", m_connection->path.GetAsPCXSTR(),
                               sqlite3_errcode(m_connection->database));
    std::string image(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    return image;
}

void CSqliteConnection::RestoreDatabaseFromImage(const void* data, size_t size) const
{
    RequireOpenDatabase("RestoreDatabaseFromImage");
    // A connection in memory carries the image: its main database becomes the given bytes and is
    // then copied into the open one. The buffer remains the caller's, as SQLite is not told to
    // free it, and must stay valid until CopyDatabase has closed this connection.
    Drivers::sqlite_connection image;
    image.path = CFilePath(XString(":memory:"));
    Drivers::sqlite_driver::Connect(image);
    // Read in place: the image is never written, so SQLite needs no copy of its own.
    const int code = sqlite3_deserialize(image.database, "main", static_cast<unsigned char*>(const_cast<void*>(data)),
                                         static_cast<sqlite3_int64>(size), static_cast<sqlite3_int64>(size),
                                         SQLITE_DESERIALIZE_READONLY);
    if (code != SQLITE_OK)
    {
        // Closed by hand, because CopyDatabase, which otherwise does it, is not reached.
        image.Close();
        VK_THROW_EXCEPTION_MSG("Sqlite database image of %d bytes can't be read (%d)", static_cast<int>(size), code);
    }
    CopyDatabase(*m_connection, image, image);
    DebugTrace(0, "SQLite",
               String::CSmartStringFormat::FromFormat("-- the database restored from an image of %d bytes",
                                                      static_cast<int>(size))
                   .GetString());
}

bool CSqliteConnection::HasMoreResultSets()
{
    VK_CHECK(false, "HasMoreResultSets");
    return false;
}

void CSqliteConnection::GetConnectionParams(IConnectionParams& params) const
{
    SqliteConnectionParams* sqlite = dynamic_cast<SqliteConnectionParams*>(&params);
    if (!sqlite)
        VK_THROW_EXCEPTION_MSG("Invalid connection param struct. Can't cast to SqliteConnectionParams");
    // Without a record the file name and its flags are reset to empty and false, not left as the
    // caller filled them.
    sqlite->filename = m_connection ? m_connection->path : CFilePath();
    sqlite->fileName = m_connection && m_connection->fileName;
    sqlite->readOnly = m_connection && m_connection->readOnly;
    sqlite->persistent = IsPersistent();
}

bool CSqliteConnection::ResultRetrieveHeader()
{
    Drivers::data_header* header = Drivers::RetrieveDataHeader(Record());
    ReinitDataResult(header);
    return header != nullptr;
}

void CSqliteConnection::_InternalPrepareConnection(const IConnectionParams& params)
{
    const SqliteConnectionParams& sqlite = params.GetAs<SqliteConnectionParams>();
    std::shared_ptr<Drivers::sqlite_connection> record(new Drivers::sqlite_connection());
    record->path = sqlite.filename;
    record->fileName = sqlite.fileName;
    record->readOnly = sqlite.readOnly;
    // Assigned last, so parameters of another engine raise the bad cast while the current record
    // is still in place.
    m_connection = record;
}

bool CSqliteConnection::_InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId)
{
    DebugTrace(0, "SQLite", sql);
    return AfterSend(Drivers::sqlite_driver::SendQuery(Record(), sql, ids), storeLastId);
}

size_t CSqliteConnection::GetPreparedStatementCount() const
{
    return m_connection ? m_connection->prepared.size() : 0;
}

long long CSqliteConnection::GetTotalChanges() const
{
    RequireOpenDatabase("GetTotalChanges");
    // Counts from the opening of the database and includes rows changed by triggers, so the
    // difference of two calls gives the rows changed in between.
    return static_cast<long long>(sqlite3_total_changes64(m_connection->database));
}

long long CSqliteConnection::GetChanges() const
{
    RequireOpenDatabase("GetChanges");
    // Counts only the rows changed directly by the latest INSERT, UPDATE or DELETE, without those
    // its triggers changed. A SELECT leaves the number as it was.
    return static_cast<long long>(sqlite3_changes64(m_connection->database));
}

void CSqliteConnection::OnRowWrite(void* self, int, const char*, const char* table, long long)
{
    // SQLite calls this from inside the running statement, so the stored function must not run or
    // prepare statements on this connection.
    static_cast<CSqliteConnection*>(self)->m_rowWrites(table);
}

bool CSqliteConnection::RecordRowWrites(std::function<void(const char* table)> written)
{
    if (!m_connection || !m_connection->database)
    {
        // The old function is dropped too, so an earlier recording does not seem to go on.
        m_rowWrites = nullptr;
        return false;
    }
    m_rowWrites = std::move(written);
    // Ties the recording to this opening of the database. If it was noted at opening 1 and the
    // record is now at opening 2, IsRecordingRowWrites answers false until this method is called
    // again.
    m_recordedOpening = m_connection->opening;
    // A handle has one update hook, so a new function replaces the former and an empty one removes
    // the hook. The hook keeps the address of this object, which must not go away while it is set.
    if (m_rowWrites)
        sqlite3_update_hook(m_connection->database, &CSqliteConnection::OnRowWrite, this);
    else
        sqlite3_update_hook(m_connection->database, nullptr, nullptr);
    return true;
}

bool CSqliteConnection::IsRecordingRowWrites() const
{
    // A database opened again since has no hook: what it wrote before one was set went unheard.
    return m_rowWrites && m_connection && m_connection->database && m_connection->opening == m_recordedOpening;
}

bool CSqliteConnection::HasTriggers() const
{
    RequireOpenDatabase("HasTriggers");
    sqlite3_stmt* statement = nullptr;
    // Triggers made with CREATE TEMP TRIGGER are listed only in sqlite_temp_master, so both tables
    // are searched.
    const char* sql = "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' "
                      "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type = 'trigger')";
    // Becomes true only when the query ran and answered 0. A failed prepare or step therefore
    // reports that there are triggers.
    bool none = false;
    if (sqlite3_prepare_v2(m_connection->database, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        none = sqlite3_column_int(statement, 0) == 0;
    sqlite3_finalize(statement);
    return !none;
}

namespace
{
// The value of a default's text where it is a literal of one value.
bool LiteralDefault(const char* text, stBindValue& value)
{
    value = stBindValue();
    value.text = XString(String::CStringBase::GetNullString());
    // A column without a default and one with DEFAULT NULL both give the null value set above.
    if (!text || strcasecmp(text, "NULL") == 0)
        return true;
    if (strcasecmp(text, "TRUE") == 0 || strcasecmp(text, "FALSE") == 0)
    {
        value.integer = true;
        value.number = (text[0] == 't' || text[0] == 'T') ? 1 : 0;
        return true;
    }
    const std::string literal(text);
    if (literal.size() >= 2 && literal.front() == '\'' && literal.back() == '\'')
    {
        std::string content;
        for (size_t i = 1; i + 1 < literal.size(); ++i)
        {
            // Inside the literal a quote must be doubled: 'it''s' gives it's, while 'a'b' is
            // refused. The bound i + 2 keeps the closing quote from counting as the second half of
            // a pair, so 'a'' is refused as well.
            if (literal[i] == '\'')
            {
                if (i + 2 >= literal.size() || literal[i + 1] != '\'')
                    return false;
                ++i;
            }
            content += literal[i];
        }
        value.text = XString(content.c_str());
        return true;
    }
    // At most one sign is allowed. "-5" gives 1 and the digits are checked from there; "--5" and
    // "-" give 0, so the sign itself fails the digit check. "1.5" and CURRENT_TIMESTAMP are
    // refused the same way.
    const size_t digits = literal.find_first_not_of("+-") == 1 ? 1 : 0;
    if (literal.size() <= digits || literal.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    // std::strtoll sets errno on overflow but does not clear it. Without the reset an older error
    // would refuse a good number; with it, 9223372036854775808 is refused and not cut to the
    // largest value.
    errno = 0;
    const long long number = std::strtoll(literal.c_str(), nullptr, 10);
    if (errno != 0)
        return false;
    value.integer = true;
    value.number = number;
    return true;
}
} // namespace

std::map<std::string, stBindValue> CSqliteConnection::LiteralColumnDefaults(const char* table) const
{
    RequireOpenDatabase("LiteralColumnDefaults");
    // A column whose default is an expression is left out of the map, while one without a default
    // is in it with the null value. A missing name thus means "not a literal" or "no such column",
    // and a failed query gives an empty map.
    std::map<std::string, stBindValue> defaults;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection->database, "SELECT name, dflt_value FROM pragma_table_info(?)", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, table, -1, SQLITE_TRANSIENT) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            stBindValue value;
            if (name && LiteralDefault(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), value))
                defaults.emplace(name, std::move(value));
        }
    sqlite3_finalize(statement);
    return defaults;
}

long long CSqliteConnection::GetLastInsertRowid() const
{
    RequireOpenDatabase("GetLastInsertRowid");
    // Gives 0 as long as no insert into a rowid table has succeeded on this connection.
    return static_cast<long long>(sqlite3_last_insert_rowid(m_connection->database));
}

bool CSqliteConnection::_InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId)
{
    DebugTraceBound(0, "SQLite", sql, values);
    return AfterSend(Drivers::sqlite_driver::SendQueryBound(Record(), sql, values), storeLastId);
}

bool CSqliteConnection::_InternalExecBoundValues(const char* sql, const std::vector<stBindValue>& values,
                                                 bool storeLastId)
{
    DebugTraceBound(0, "SQLite", sql, values);
    return AfterSend(Drivers::sqlite_driver::SendQueryBound(Record(), sql, values), storeLastId);
}

bool CSqliteConnection::AfterSend(bool sent, bool storeLastId)
{
    // The callers send the statement while forming the first argument, so the id is read after it
    // ran. SQLite keeps the id per connection: after a statement that inserts nothing it is still
    // that of an earlier insert.
    if (storeLastId)
        SetLastInsertedId(long(sqlite3_last_insert_rowid(m_connection->database)));
    return sent;
}

bool CSqliteConnection::_InternalTestActiveConnection()
{
    return _InternalIsConnected();
}

bool CSqliteConnection::_InternalConnectToSource()
{
    if (Record().database)
        return true;
    const bool ok = Drivers::sqlite_driver::Connect(*m_connection);
    if (ok)
        Drivers::sqlite_driver::SendQuery(*m_connection, "PRAGMA encoding = \"UTF-8\";", nullptr);
    return ok;
}
} // namespace Database
} // namespace Velkor
