/*
 * Ties one transaction on a borrowed connection to a scope: m_active records whether the guard has
 * one to end, and the destructor ends a still active one as m_autoMode says. The connection must
 * outlive the guard. Commit and rollback raise when nothing is active, and begin raises when
 * something is.
 */
#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

namespace Velkor
{
namespace Database
{
CConnectionTransactionGuard::CConnectionTransactionGuard(CConnection& connection, bool begin, TenmAutoMode mode)
    : m_connection(connection), m_active(false), m_autoMode(mode)
{
    if (begin)
        BeginTransaction();
}

// An exception that escapes a destructor ends the program, so a failed commit or rollback stops
// here.
CConnectionTransactionGuard::~CConnectionTransactionGuard()
{
    if (!m_active)
        return;
    try
    {
        if (m_autoMode == enmAutoCommit)
            CommitTransaction();
        else if (m_autoMode == enmAutoRollback)
            RollbackTransaction();
    }
    catch (const std::exception& exception)
    {
        // Already written to the exception channel when it was raised; say where it ended.
        VK_TRACE(MessageCenter::g_channelMessage, "#WARNING: Transaction guard could not end its transaction: %s\n",
                 exception.what());
    }
    catch (...)
    {
    }
}

bool CConnectionTransactionGuard::BeginTransaction()
{
    if (m_active)
        VK_THROW_EXCEPTION_MSG("Transaction already executed");
    m_active = true;
    m_connection.BeginTransaction();
    return true;
}

bool CConnectionTransactionGuard::CommitTransaction()
{
    if (!m_active)
        VK_THROW_EXCEPTION_MSG("No transaction found");
    // The flag falls only after the connection call returns: a commit that throws leaves the guard
    // active, and the destructor then applies m_autoMode.
    m_connection.CommitTransaction();
    m_active = false;
    return true;
}

bool CConnectionTransactionGuard::RollbackTransaction()
{
    if (!m_active)
        VK_THROW_EXCEPTION_MSG("No transaction found");
    m_connection.RollbackTransaction();
    m_active = false;
    return true;
}
} // namespace Database
} // namespace Velkor
