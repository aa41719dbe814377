#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkDatabase/connection/connection.h"

namespace Velkor
{
namespace Database
{
// A scoped transaction: a guard that is left active commits (mode 1), rolls back (mode 0)
// or leaves the transaction open (any other mode).
class CConnectionTransactionGuard
{
public:
    enum TenmAutoMode
    {
        enmAutoRollback = 0,
        enmAutoCommit = 1,
        enmAutoNone = 2
    };

    CConnectionTransactionGuard(CConnection& connection, bool begin, TenmAutoMode mode);
    virtual ~CConnectionTransactionGuard();
    VK_NO_COPY(CConnectionTransactionGuard);

    bool BeginTransaction();
    bool CommitTransaction();
    bool RollbackTransaction();
    bool IsActive() const { return m_active; }

private:
    CConnection& m_connection;
    bool m_active;
    TenmAutoMode m_autoMode;
};

} // namespace Database
} // namespace Velkor
