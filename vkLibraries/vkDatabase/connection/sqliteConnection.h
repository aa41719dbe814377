#pragma once

// The SQLite engine of the connection base.

#include "vkLibraries/vkDatabase/connection/bindValue.h"
#include "vkLibraries/vkDatabase/connection/engineConnection.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Velkor
{
namespace Database
{
class CSqliteConnection : public CEngineConnection<Drivers::sqlite_connection, stSqliteEngine>
{
public:
    CSqliteConnection();
    CSqliteConnection(CFilePath path, bool persistent);
    ~CSqliteConnection() override;

    using CConnection::Connect;
    bool Connect(CFilePath path, bool persistent);

    // The version of the SQLite library in use.
    static XString GetVersion();

    // Copies the open database into the file (created when missing).
    void BackupDatabaseToFile(CFilePath path) const;
    // Copies the file's database over the open database.
    void RestoreDatabaseFromFile(CFilePath path) const;
    // The bytes of the open main database, as a database file holds them.
    std::string SerializeDatabase() const;
    // Copies the database held in the bytes (a database file's content, which must stay valid
    // during the call) over the open database.
    void RestoreDatabaseFromImage(const void* data, size_t size) const;

    // How many texts of statements with bound values the connection keeps prepared.
    size_t GetPreparedStatementCount() const;
    // The rows the connection's statements have inserted, changed or deleted since it was opened,
    // with those a failed statement leaves (ON CONFLICT FAIL).
    long long GetTotalChanges() const;
    // The rows the last finished INSERT, UPDATE or DELETE inserted, changed or deleted itself (not
    // its triggers), also those a failed one leaves (ON CONFLICT FAIL).
    long long GetChanges() const;
    // Whether the store has a trigger (true also where the schema can't be read).
    bool HasTriggers() const;
    // The value a row that leaves the column out gets, for each column of the table whose default
    // is none (NULL), NULL, TRUE, FALSE, a decimal integer or a quoted text; other columns (an
    // expression's default, one of an unknown table) are not in the map.
    std::map<std::string, stBindValue> LiteralColumnDefaults(const char* table) const;
    // The key of the last row the connection inserted, also where the statement failed after it.
    long long GetLastInsertRowid() const;
    // Hands `written` the table's name for each row that the connection's statements (their
    // triggers' too) insert, change or delete in a table with row ids (SQLite's update hook),
    // from now on; an empty function stops it. False, and nothing handed, where the database is
    // not open.
    bool RecordRowWrites(std::function<void(const char* table)> written);
    // Whether the recorder given last has heard every such write since it was given: false once
    // the database was closed, and still once it is open again (nothing heard it in between).
    bool IsRecordingRowWrites() const;

    bool HasMoreResultSets() override;
    void GetConnectionParams(IConnectionParams& params) const override;
    bool ResultRetrieveHeader() override;

protected:
    void _InternalPrepareConnection(const IConnectionParams& params) override;
    bool _InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId) override;
    bool _InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId) override;
    bool _InternalExecBoundValues(const char* sql, const std::vector<stBindValue>& values, bool storeLastId) override;
    bool _InternalTestActiveConnection() override;
    bool _InternalConnectToSource() override;

private:
    void RequireOpenDatabase(const char* operation) const;
    // The inserted row id kept when asked; the send's answer passed on.
    bool AfterSend(bool sent, bool storeLastId);
    static void OnRowWrite(void* self, int operation, const char* database, const char* table, long long rowid);

    std::function<void(const char* table)> m_rowWrites;
    // The opening of the database the recorder was given on.
    unsigned long long m_recordedOpening = 0;
};
} // namespace Database
} // namespace Velkor
