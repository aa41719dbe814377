#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/events/semaphore.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Synchronization
{

// A system-wide named semaphore, shared by the processes of one user.
//
// The system object is named "/vk-<uid>-<name>" and created with mode 0600. Every opener holds
// a shared lock on a companion lock file for as long as it is open; the kernel drops that lock
// when a process dies. The last opener to close removes the semaphore, and an opener that
// finds no live opener removes a semaphore left by dead processes and creates it afresh, so a
// killed holder does not block later runs. Failures raise boost::interprocess's
// interprocess_exception with the system's error text.
class CNamedSemaphoreHandle
{
public:
    CNamedSemaphoreHandle(const XString& name, unsigned int initialCount);
    ~CNamedSemaphoreHandle();
    VK_NO_COPY(CNamedSemaphoreHandle);

    void Wait();
    bool TryWait();
    bool TimedWait(unsigned long ms);
    void Post();

    // The system name ("/vk-<uid>-<escaped name>") and the companion lock file's path.
    static XString GetSystemName(const XString& name);
    static XString GetLockFilePath(const XString& name);

private:
    void* m_semaphore = nullptr;
    int m_usersFile = -1;
    XString m_systemName;
    XString m_lockPath;
};

// A counting semaphore over a system-wide named one. GetAvailable and ChangeCount are left to a
// subclass.
class CNammedSemaphore : public ISemaphore
{
public:
    CNammedSemaphore(XString name, unsigned long count);
    virtual ~CNammedSemaphore() = default;

    void Acquire() override;
    bool AcquireTimeout(unsigned long ms) override;
    void Release() override;

private:
    CNamedSemaphoreHandle m_handle;
};

} // namespace Synchronization
} // namespace Velkor
