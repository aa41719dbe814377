#pragma once

// The SQLite engine state and the driver operations over SQLite's C interface.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkDatabase/connection/bindValue.h"
#include "vkLibraries/vkDatabase/drivers/dataHeader.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Velkor
{
namespace Database
{
namespace Drivers
{
struct sqlite_connection
{
    sqlite_connection() {}
    ~sqlite_connection();
    VK_NO_COPY(sqlite_connection);

    void Close();

    CFilePath path;
    // The path names a file as it stands: one that begins with "file:" is not read as a URI.
    bool fileName = false;
    // The database is only read: where a WAL database has its log file, it is opened read-only, so
    // the log is not merged into the database on close; without one it is opened as usual (a
    // read-write close removes the log and index files the read made), never made when missing.
    bool readOnly = false;
    int status = 0;
    sqlite3* database = nullptr;
    // Which opening of a database the handle is, unique in the process (0 before the first).
    unsigned long long opening = 0;
    sqlite3_stmt* statement = nullptr;
    // Statements with bound values prepared once per text and reset between runs; `statement`
    // may be one of them, which is then reset instead of finalized.
    std::unordered_map<std::string, sqlite3_stmt*> prepared;
    bool statementPrepared = false;
    int busyWait = 500; // milliseconds
    // The longest a statement waits for another connection's lock, in milliseconds.
    long lockWaitLimit = 60000;
    // Set by the busy handler while a step waits; a BUSY without it is a deadlock.
    bool busyHandlerCalled = false;
    // The last statement's wait for a lock lasted the whole wait limit.
    bool lockWaitUsedUp = false;
};

// How many texts of statements with bound values a connection keeps prepared.
constexpr size_t kPreparedStatementLimit = 256;

// The settings key of the longest wait for a lock (milliseconds).
extern const char* const SqliteLockWaitLimitKey;

namespace sqlite_driver
{
bool Connect(sqlite_connection& record);
bool SendQuery(sqlite_connection& record, const char* text, Containers::IInsertable<int>* ids);
// One statement whose "?" placeholders take the values (null binds NULL). The statement is
// prepared once per text (up to kPreparedStatementLimit texts a connection) and run again with
// the next values.
bool SendQueryBound(sqlite_connection& record, const char* text, const std::vector<XString>& values);
// The same, a value with a number bound as an integer.
bool SendQueryBound(sqlite_connection& record, const char* text, const std::vector<stBindValue>& values);
void RetrieveNextRow(sqlite_connection& record, data_rows& rows);
[[noreturn]] void ThrowSqliteError(const sqlite_connection& record, int code, const XString& message,
                                   const XString& debugData);
} // namespace sqlite_driver

// The header of the record's statement; null when there is no statement.
data_header* RetrieveDataHeader(sqlite_connection& record);
} // namespace Drivers
} // namespace Database
} // namespace Velkor
