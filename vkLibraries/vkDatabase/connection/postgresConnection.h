#pragma once

// The PostgreSQL engine of the connection base, over libpq in single-row mode.

#include "vkLibraries/vkDatabase/connection/engineConnection.h"

#include <memory>

namespace Velkor
{
namespace Database
{
class CPostgresConnection : public CEngineConnection<Drivers::postgres_connection, stPostgresEngine>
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
    void GetConnectionParams(IConnectionParams& params) const override;
    bool ResultRetrieveHeader() override;

protected:
    void _InternalPrepareConnection(const IConnectionParams& params) override;
    bool _InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId) override;
    bool _InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId) override;
    bool _InternalTestActiveConnection() override;
    bool _InternalConnectToSource() override;

private:
    bool AfterSend(Containers::IInsertable<int>* ids, bool storeLastId);
};
} // namespace Database
} // namespace Velkor
