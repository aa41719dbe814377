#pragma once

// The part the three engine connections share over the connection base: the engine record,
// which connection objects share, and the operations that differ only by record and driver.
// TEngine names the engine's driver calls and statements; the three are in
// engineConnection.cpp, the only place this template is instantiated.

#include "vkLibraries/vkDatabase/connection/connection.h"

#include <memory>

namespace Velkor
{
namespace Database
{
struct stMySqlEngine;
struct stPostgresEngine;
struct stSqliteEngine;

template <class TRecord, class TEngine>
class CEngineConnection : public CConnection
{
public:
    const Adapters::IDatabaseAdapter& GetConnectionAdapter() const override;
    bool ResultRetrieveRows() override;

protected:
    CEngineConnection() = default;

    // For the engine's destructor: disconnects, a failure left unreported, and drops the record.
    void CloseOnDestruction() noexcept;
    // The record; raises when no connection was prepared.
    TRecord& Record() const;

    void _InternalCleanupConnection() override;
    // Takes the other connection's record: it must be a connection of the same engine.
    void _InternalShareConnection(const CConnection& other) override;
    // A persistent connection is connected while its engine connection is open, any other
    // while it has a record.
    bool _InternalIsConnected() override;
    // Closes the engine connection unless another connection object still shares it.
    bool _InternalDisconnectFromSource() override;
    void _InternalDirectTransactionBegin(long level) override;
    void _InternalDirectTransactionCommit(long level) override;
    void _InternalDirectTransactionRollback(long level) override;

    std::shared_ptr<TRecord> m_connection;
};

namespace Drivers
{
struct mysql_connection;
struct postgres_connection;
struct sqlite_connection;
} // namespace Drivers

extern template class CEngineConnection<Drivers::mysql_connection, stMySqlEngine>;
extern template class CEngineConnection<Drivers::postgres_connection, stPostgresEngine>;
extern template class CEngineConnection<Drivers::sqlite_connection, stSqliteEngine>;
} // namespace Database
} // namespace Velkor
