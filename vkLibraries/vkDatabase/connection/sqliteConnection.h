#pragma once

// The SQLite engine of the connection base.

#include "vkLibraries/vkDatabase/connection/connection.h"

#include <memory>

namespace Velkor
{
namespace Database
{
namespace Drivers
{
struct sqlite_connection;
}

class CSqliteConnection : public CConnection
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

    bool HasMoreResultSets() override;
    const Adapters::IDatabaseAdapter& GetConnectionAdapter() const override;
    void GetConnectionParams(IConnectionParams& params) const override;
    bool ResultRetrieveHeader() override;
    bool ResultRetrieveRows() override;

protected:
    void _InternalPrepareConnection(const IConnectionParams& params) override;
    void _InternalCleanupConnection() override;
    void _InternalShareConnection(const CConnection& other) override;
    bool _InternalIsConnected() override;
    bool _InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId) override;
    bool _InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId) override;
    bool _InternalTestActiveConnection() override;
    bool _InternalConnectToSource() override;
    bool _InternalDisconnectFromSource() override;
    void _InternalDirectTransactionBegin(long level) override;
    void _InternalDirectTransactionCommit(long level) override;
    void _InternalDirectTransactionRollback(long level) override;

private:
    void RequireOpenDatabase(const char* operation) const;

    std::shared_ptr<Drivers::sqlite_connection> m_connection;
};
} // namespace Database
} // namespace Velkor
