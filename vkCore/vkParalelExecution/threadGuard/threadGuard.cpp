/*
 * Keeps a map from location key to the thread that holds it and its number of nested entries,
 * under one lock. A scope formats its key, pushes it on construction and pops it on destruction if
 * the push succeeded. A push from a second thread leaves the map alone and goes to the error
 * report, which ends in a failed check.
 */
#include "vkCore/vkParalelExecution/threadGuard/threadGuard.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <pthread.h>

#include <cstdio>
#include <map>
#include <string>

namespace Velkor
{
namespace Paralel
{

namespace
{
const char* const kGuardSource = "vkCore/vkParalelExecution/threadGuard/threadGuard";

// With a file the format must take file, line and object in that order, otherwise the object
// alone; line is cast to match %d. Results are cut at 4095 characters.
XString Formatted(const char* format, const void* object, const char* file = nullptr, unsigned long line = 0)
{
    char buffer[4096];
    if (file)
        std::snprintf(buffer, sizeof(buffer), format, file, static_cast<int>(line), object);
    else
        std::snprintf(buffer, sizeof(buffer), format, object);
    return XString(buffer);
}
} // namespace

struct CThreadGuard::stInner
{
    // thread is set by the first entry and stays until the entry is erased; count is at least 1
    // while the entry is in the map.
    struct stEntry
    {
        pthread_t thread;
        std::int64_t count;
        XString text;
    };
    Synchronization::CMutexLock lock;
    std::map<std::string, stEntry> entries;
};

// Built during static initialization and destroyed at exit; guarded scopes have to live between
// the two.
CThreadGuard g_guard;

CThreadGuard::CThreadGuard() : m_inner(new stInner) {}

CThreadGuard::~CThreadGuard()
{
    delete m_inner;
}

CThreadGuard& CThreadGuard::Instance()
{
    return g_guard;
}

bool CThreadGuard::PushLocation(const XString& location, const XString& text)
{
    Synchronization::CMutexLockGuard hold(m_inner->lock);
    const std::string key(location.GetString(), location.GetLength());
    auto found = m_inner->entries.find(key);
    if (found == m_inner->entries.end())
    {
        m_inner->entries.emplace(key, stInner::stEntry{pthread_self(), 1, text});
        return true;
    }
    // pthread_t is an opaque type, so it is compared with pthread_equal and not with ==.
    if (pthread_equal(found->second.thread, pthread_self()))
    {
        ++found->second.count;
        return true;
    }
    // The report carries the text of the thread that came second. If the check throws, hold still
    // releases the lock and the entry is unchanged.
    ErrorMultiAccess(location, text);
    return false;
}

void CThreadGuard::PopLocation(const XString& location)
{
    Pop(location, false);
}

// Destructors are noexcept by default, so an exception leaving one ends the process; the scope's
// destructor therefore selects a check macro of its own.
void CThreadGuard::Pop(const XString& location, bool inDestructor)
{
    Synchronization::CMutexLockGuard hold(m_inner->lock);
    auto found = m_inner->entries.find(std::string(location.GetString(), location.GetLength()));
    const bool present = found != m_inner->entries.end();
    // Returning here keeps the end iterator from being dereferenced below.
    if (!(inDestructor ? VK_CHECK_IN_DESTRUCTOR(present, "PopLocation") : VK_CHECK(present, "PopLocation")))
        return;
    // Two nested entries go from 2 to 1 and stay; the next pop reaches 0 and frees the key for any
    // thread.
    if (--found->second.count == 0)
        m_inner->entries.erase(found);
}

void CThreadGuard::ErrorMultiAccess(const XString& location, const XString& text)
{
    if (g_customXErrorChannelHandler)
    {
        g_customXErrorChannelHandler(false);
    }
    else if (IsChannelActive(MessageCenter::g_channelError))
    {
        const stLocationInfo where(
            kGuardSource, __LINE__,
            "void Velkor::Paralel::CThreadGuard::ErrorMultiAccess(const XString &, const XString &)");
        vkTraceFileLineCategoryWritter(*MessageCenter::g_channelError, where)
            .Write("Error, multi access to guarded location! %s [%s]", text, location);
    }
    // Runs after the handler as well as after the message, and also when the channel is inactive.
    VK_CHECK(false, "ErrorMultiAccess");
}

std::int64_t CThreadGuard::GetCount(const XString& location)
{
    Synchronization::CMutexLockGuard hold(m_inner->lock);
    auto found = m_inner->entries.find(std::string(location.GetString(), location.GetLength()));
    return found == m_inner->entries.end() ? 0 : found->second.count;
}

CThreadGuardAutoScope::CThreadGuardAutoScope(const char* file, unsigned long line, const void* object)
    : m_location(Formatted("%s:%d (%p)", object, file, line)), m_registered(false)
{
    m_registered = g_guard.PushLocation(m_location, XString(""));
}

// The name is only report text and not part of the key: scopes with different names on one object
// share one key.
CThreadGuardAutoScope::CThreadGuardAutoScope(const char* name, const void* object)
    : m_location(Formatted("class (%p)", object)), m_registered(false)
{
    m_registered = g_guard.PushLocation(m_location, XString(name));
}

CThreadGuardAutoScope::~CThreadGuardAutoScope()
{
    // Popping after a refused push would take an entry away from the thread that holds the key.
    if (m_registered)
        g_guard.Pop(m_location, true);
}

} // namespace Paralel
} // namespace Velkor
