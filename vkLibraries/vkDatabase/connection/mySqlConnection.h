#pragma once

// The MySQL engine of the connection base, over MariaDB Connector/C: several statements per
// text, several result sets, and a reconnect when the server connection is lost.

#include "vkLibraries/vkDatabase/connection/engineConnection.h"

#include <memory>

namespace Velkor
{
namespace Database
{
class CMySqlConnection : public CEngineConnection<Drivers::mysql_connection, stMySqlEngine>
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
    void GetConnectionParams(IConnectionParams& params) const override;
    bool ResultRetrieveHeader() override;

protected:
    void _InternalPrepareConnection(const IConnectionParams& params) override;
    bool _InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId) override;
    bool _InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId) override;
    bool _InternalTestActiveConnection() override;
    bool _InternalConnectToSource() override;
    bool _InternalConnectionException(CException& exception) override;

private:
    void TraceConnected();
};
} // namespace Database
} // namespace Velkor
