#include "vkCore/vkParalelExecution/synchronization/mutexLockReadersWriter.h"

#include "vkCore/vkDebug/assertHook.h"

#include <boost/thread/shared_mutex.hpp>

namespace Velkor
{
namespace Synchronization
{

CMutexReadersWriterLock::CMutexReadersWriterLock() : m_mutex(new boost::shared_mutex()) {}

CMutexReadersWriterLock::~CMutexReadersWriterLock()
{
    delete m_mutex;
}

void CMutexReadersWriterLock::Lock(EnmLockType type)
{
    switch (type)
    {
    case enmLockShared: m_mutex->lock_shared(); break;
    case enmLockExclusive: m_mutex->lock(); break;
    default: VK_CHECK(false, "Lock"); break;
    }
}

void CMutexReadersWriterLock::Unlock(EnmLockType type)
{
    switch (type)
    {
    case enmLockShared: m_mutex->unlock_shared(); break;
    case enmLockExclusive: m_mutex->unlock(); break;
    default: VK_CHECK(false, "Unlock"); break;
    }
}

CMutexReadersWriterUpgradeableLock::CMutexReadersWriterUpgradeableLock() : m_mutex(new boost::shared_mutex()) {}

CMutexReadersWriterUpgradeableLock::~CMutexReadersWriterUpgradeableLock()
{
    delete m_mutex;
}

void CMutexReadersWriterUpgradeableLock::Lock(EnmLockType type)
{
    switch (type)
    {
    case enmLockShared: m_mutex->lock_shared(); break;
    case enmLockExclusive: m_mutex->lock(); break;
    case enmLockUpgradeable: m_mutex->lock_upgrade(); break;
    default: VK_CHECK(false, "Lock"); break;
    }
}

void CMutexReadersWriterUpgradeableLock::Unlock(EnmLockType type)
{
    switch (type)
    {
    case enmLockShared: m_mutex->unlock_shared(); break;
    case enmLockExclusive: m_mutex->unlock(); break;
    case enmLockUpgradeable: m_mutex->unlock_upgrade(); break;
    default: VK_CHECK(false, "Unlock"); break;
    }
}

void CMutexReadersWriterUpgradeableLock::UpgradeableLockExclusive()
{
    m_mutex->unlock_upgrade_and_lock();
}

} // namespace Synchronization
} // namespace Velkor
