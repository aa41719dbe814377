/*
 * Collects SQL statements into one buffer and runs them together, each batch in a transaction, on
 * a duplicate of the caller's connection. AddQuery flushes once the batch size is reached; the
 * destructor sends nothing, so a caller must end with FlushQueries to run a partly filled batch.
 */
#include "vkLibraries/vkDatabase/utils/batchQueryExecute.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <cstring>

namespace Velkor
{
namespace Database
{
CBatchQueryExecute::CBatchQueryExecute(CConnection& connection, bool share, long batchSize)
    : m_connection(connection.DuplicateConnection(share)), m_batchSize(batchSize), m_pendingCount(0),
      m_transactionCount(0)
{
    if (!m_connection)
        VK_THROW_EXCEPTION_MSG("The connection of a batch can't be duplicated");
}

CBatchQueryExecute::~CBatchQueryExecute()
{
    VK_DESTRUCTOR_SCOPE();
    // Counts only transactions opened through BeginTransaction; the one inside FlushQueries is not
    // included.
    if (!VK_CHECK_IN_DESTRUCTOR(m_transactionCount == 0, "~CBatchQueryExecute"))
    {
        for (; m_transactionCount > 0; --m_transactionCount)
        {
            try
            {
                m_connection->RollbackTransaction();
            }
            catch (...)
            {
                // The connection is released below whatever its state.
            }
        }
    }
}

void CBatchQueryExecute::AddQuery(const char* sql)
{
    ++m_pendingCount;
    if (sql)
        m_buffer += sql;
    size_t length = m_buffer.GetLength();
    // The buffer ends in a newline after each earlier query, so a null or empty query still adds a
    // lone ";" and counts towards the batch.
    if (length == 0 || m_buffer.GetString()[length - 1] != ';')
        m_buffer += ";";
    m_buffer += "\n";
    // With a batch size of 3, two calls only buffer and the third sends all three; a size of 1 or
    // less sends every query immediately.
    if (m_pendingCount >= m_batchSize)
        FlushQueries();
}

void CBatchQueryExecute::FlushQueries()
{
    if (m_buffer.IsNull() || m_buffer.GetLength() == 0)
        return;
    m_connection->BeginTransaction();
    try
    {
        m_connection->Exec(m_buffer.GetString(), nullptr);
        m_connection->CommitTransaction();
    }
    catch (...)
    {
        try
        {
            m_connection->RollbackTransaction();
        }
        catch (...)
        {
            // The statement's own error is the one the caller needs.
        }
        // Rethrows before the reset below, so a failed batch stays buffered and counted.
        throw;
    }
    m_pendingCount = 0;
    m_buffer = XString("");
}

void CBatchQueryExecute::BeginTransaction()
{
    ++m_transactionCount;
    m_connection->BeginTransaction();
}

void CBatchQueryExecute::CommitTransaction()
{
    --m_transactionCount;
    m_connection->CommitTransaction();
}

void CBatchQueryExecute::RollbackTransaction()
{
    --m_transactionCount;
    m_connection->RollbackTransaction();
}
} // namespace Database
} // namespace Velkor
