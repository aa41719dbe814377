#include "vkCore/vkParalelExecution/events/exclusiveLockByName.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkString/nullInteger.h"

namespace Velkor
{
namespace Synchronization
{

CExclusiveLockByName::~CExclusiveLockByName()
{
    // A name still held is reported, never raised out of the destructor.
    VK_CHECK_IN_DESTRUCTOR(m_entries.empty(), "~CExclusiveLockByName");
}

void CExclusiveLockByName::Lock(XString name)
{
    // The shared pointer is copied: the entry may be re-filed while this thread waits.
    XEventFlag flag = GetLock(name, 1);
    flag->WaitAndResetEvent(CEventFlag::kInfinite);
}

void CExclusiveLockByName::Unlock(XString name)
{
    XEventFlag flag = GetLock(name, -1);
    flag->SetEvent();
    CMutexLockGuard guard(m_lock);
    auto found = m_entries.find(name);
    if (found != m_entries.end() && found->second.m_count == 0)
        ReleaseLock(name);
}

XEventFlag& CExclusiveLockByName::GetLock(XString name, int delta)
{
    CMutexLockGuard guard(m_lock);
    auto found = m_entries.find(name);
    if (found != m_entries.end())
    {
        found->second.m_count += delta;
        return found->second.m_flag;
    }
    XEventFlag flag;
    if (!m_spareFlags.empty())
    {
        flag = *m_spareFlags.begin();
        m_spareFlags.erase(m_spareFlags.begin());
    }
    else
        flag.reset(new CEventFlag(true));
    VK_CHECK(m_entries.find(name) == m_entries.end(), "GetLock");
    stEntry& entry = m_entries[name];
    entry.m_flag = flag;
    entry.m_count = (delta >= 1 && delta != Velkor::kNullInteger) ? delta : 0;
    return entry.m_flag;
}

void CExclusiveLockByName::ReleaseLock(XString name)
{
    CMutexLockGuard guard(m_lock);
    auto found = m_entries.find(name);
    if (found == m_entries.end() || found->second.m_count != 0)
        return;
    m_spareFlags.insert(found->second.m_flag);
    m_entries.erase(found);
}

size_t CExclusiveLockByName::GetEntriesCount()
{
    CMutexLockGuard guard(m_lock);
    return m_entries.size();
}

size_t CExclusiveLockByName::GetSpareFlagsCount()
{
    CMutexLockGuard guard(m_lock);
    return m_spareFlags.size();
}

CExclusiveLockByNameAutolocker::CExclusiveLockByNameAutolocker(CExclusiveLockByName& registry, XString name)
    : m_name(name), m_registry(&registry)
{
    m_registry->Lock(m_name);
}

CExclusiveLockByNameAutolocker::CExclusiveLockByNameAutolocker(CExclusiveLockByName* registry, XString name)
    : m_name(name), m_registry(registry)
{
    if (m_registry)
        m_registry->Lock(m_name);
}

CExclusiveLockByNameAutolocker::~CExclusiveLockByNameAutolocker()
{
    VK_DESTRUCTOR_SCOPE();
    if (m_registry)
        m_registry->Unlock(m_name);
}

} // namespace Synchronization
} // namespace Velkor
