#pragma once

// Statements collected and sent to the database in batches over a connection of the batch's
// own, with that connection's transactions.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkDatabase/connection/connection.h"

#include "vkCore/vkString/SmartString/SmartString.h"

#include <memory>

namespace Velkor
{
namespace Database
{
class CBatchQueryExecute
{
public:
    // The batch works on connection.DuplicateConnection(share). A batch size of 1 or less
    // sends every statement at once.
    CBatchQueryExecute(CConnection& connection, bool share, long batchSize);
    ~CBatchQueryExecute();
    VK_NO_COPY(CBatchQueryExecute);

    void AddQuery(const char* sql);
    template <class... TArgs>
    void AddQueryFmt(const char* format, const TArgs&... args)
    {
        AddQuery(XString(String::CSmartStringFormat::FromFormat(format, args...)).GetString());
    }
    // Sends the buffer as one text inside a savepoint (a transaction when none is open): a
    // failure leaves the store as it was before the flush and keeps the buffer and the count.
    void FlushQueries();

    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();

    CConnection& GetConnection() const { return *m_connection; }
    long GetPendingCount() const { return m_pendingCount; }
    long GetTransactionCount() const { return m_transactionCount; }
    const XString& GetBuffer() const { return m_buffer; }

private:
    std::shared_ptr<CConnection> m_connection;
    long m_batchSize;
    long m_pendingCount;
    long m_transactionCount;
    XString m_buffer;
};
} // namespace Database
} // namespace Velkor
