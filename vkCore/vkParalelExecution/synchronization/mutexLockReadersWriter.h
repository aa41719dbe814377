#pragma once

#include "vkCore/vkDebug/noCopy.h"

namespace boost
{
class shared_mutex;
}

namespace Velkor
{
namespace Synchronization
{

// Kind of hold taken on a readers-writer lock.
enum EnmLockType : int
{
    enmLockShared = 1,
    enmLockExclusive = 2,
    enmLockUpgradeable = 3,
};

// Readers-writer lock: shared holds coexist, the exclusive hold excludes all others, and a
// waiting writer keeps new readers out. A lock type it does not take is a failed check.
class CMutexReadersWriterLock
{
public:
    CMutexReadersWriterLock();
    ~CMutexReadersWriterLock();
    VK_NO_COPY(CMutexReadersWriterLock);

    void Lock(EnmLockType type);
    void Unlock(EnmLockType type);

    void ReaderLock() { Lock(enmLockShared); }
    void ReaderUnlock() { Unlock(enmLockShared); }
    void WriterLock() { Lock(enmLockExclusive); }
    void WriterUnlock() { Unlock(enmLockExclusive); }

private:
    boost::shared_mutex* m_mutex;
};

// Readers-writer lock that also takes the upgradeable hold: it coexists with shared holds,
// excludes the exclusive and other upgradeable holds, and can become the exclusive hold.
class CMutexReadersWriterUpgradeableLock
{
public:
    CMutexReadersWriterUpgradeableLock();
    ~CMutexReadersWriterUpgradeableLock();
    VK_NO_COPY(CMutexReadersWriterUpgradeableLock);

    void Lock(EnmLockType type);
    void Unlock(EnmLockType type);

    void ReaderLock() { Lock(enmLockShared); }
    void WriterLock() { Lock(enmLockExclusive); }
    void UpgradeableLock() { Lock(enmLockUpgradeable); }
    void ReaderUnlock() { Unlock(enmLockShared); }
    void WritterUnlock() { Unlock(enmLockExclusive); }
    void UpgradeableUnlock() { Unlock(enmLockUpgradeable); }

    // Turns the caller's upgradeable hold into the exclusive hold once every reader has left;
    // release it with WritterUnlock().
    void UpgradeableLockExclusive();

private:
    boost::shared_mutex* m_mutex;
};

} // namespace Synchronization
} // namespace Velkor
