#pragma once

// The PostgreSQL engine of the connection base, over libpq in single-row mode.

#include "vkLibraries/vkDatabase/connection/connection.h"

#include <memory>

namespace Velkor
{
namespace Database
{
namespace Drivers
{
struct postgres_connection;
}

class CPostgresConnection : public CConnection
{
public:
    CPostgresConnection();
    ~CPostgresConnection() override;

    using CConnection::Connect;
    bool Connect(const XString& host, const XString& database, const XString& user, const XString& password, long port,
                 bool persistent);

    // The schema the catalogue reads: the connection string's, "public" when none is given.
    XString GetSchema() const;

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
    Drivers::postgres_connection& Record() const;
    bool AfterSend(Containers::IInsertable<int>* ids, bool storeLastId);

    std::shared_ptr<Drivers::postgres_connection> m_connection;
};
} // namespace Database
} // namespace Velkor
