#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/events/eventFlag.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <set>

namespace Velkor
{
namespace Synchronization
{

typedef boost::shared_ptr<IEventFlag> XEventFlag;

// An exclusive lock per name. A waiting Lock never blocks other names; flags of names no one
// holds any more are kept for reuse. The registry must be empty when it is destroyed.
class CExclusiveLockByName
{
public:
    struct stEntry
    {
        XEventFlag m_flag;
        std::int64_t m_count = 0;
    };

    CExclusiveLockByName() = default;
    ~CExclusiveLockByName();
    VK_NO_COPY(CExclusiveLockByName);

    void Lock(XString name);
    void Unlock(XString name);
    XEventFlag& GetLock(XString name, int delta);
    void ReleaseLock(XString name);

    size_t GetEntriesCount();
    size_t GetSpareFlagsCount();

private:
    CMutexRecursiveLock m_lock;
    std::set<XEventFlag> m_spareFlags;
    std::map<XString, stEntry> m_entries;
};

// Holds the lock of one name for its scope; a null registry does nothing.
class CExclusiveLockByNameAutolocker
{
public:
    CExclusiveLockByNameAutolocker(CExclusiveLockByName& registry, XString name);
    CExclusiveLockByNameAutolocker(CExclusiveLockByName* registry, XString name);
    ~CExclusiveLockByNameAutolocker();
    VK_NO_COPY(CExclusiveLockByNameAutolocker);

private:
    XString m_name;
    CExclusiveLockByName* m_registry;
};

} // namespace Synchronization
} // namespace Velkor
