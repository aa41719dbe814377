#pragma once

// The MySQL engine of the connection base, over MariaDB Connector/C: several statements per
// text, several result sets, and a reconnect when the server connection is lost.

#include "vkLibraries/vkDatabase/connection/connection.h"

#include <memory>

namespace Velkor
{
namespace Database
{
namespace Drivers
{
struct mysql_connection;
}

class CMySqlConnection : public CConnection
{
public:
    CMySqlConnection();
    ~CMySqlConnection() override;

    using CConnection::Connect;
    bool Connect(const XString& host, const XString& catalog, const XString& user, const XString& password, long port,
                 bool persistent);

    // The server's id of the open connection, 0 without one.
    unsigned long GetConnectionId() const;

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
    bool _InternalConnectionException(CException& exception) override;
    void _InternalDirectTransactionBegin(long level) override;
    void _InternalDirectTransactionCommit(long level) override;
    void _InternalDirectTransactionRollback(long level) override;

private:
    Drivers::mysql_connection& Record() const;
    void TraceConnected();

    std::shared_ptr<Drivers::mysql_connection> m_connection;
};
} // namespace Database
} // namespace Velkor
