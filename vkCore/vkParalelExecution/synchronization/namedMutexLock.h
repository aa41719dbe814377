#pragma once

#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkCore/vkString/vkString.h"

#include <chrono>
#include <memory>

namespace Velkor
{
namespace Synchronization
{

// A lock shared by every thread and process of the same user that opens the same name
// ("name" and "/name" are one lock). It is backed by an advisory lock on a 0600 file in the
// user's private lock folder, so the kernel releases a hold when its process dies.
// Not recursive: a second Lock() of the same object waits until someone calls Unlock();
// any thread may Unlock(). Failures raise boost::interprocess::interprocess_exception.
// A lock may also stand on an existing file or folder itself (stExistingPath): every holder that
// opens the same path shares it, and nothing is created on the disk.
class CNamedMutexLock : public IMutexLock
{
public:
    struct stExistingPath
    {
        XString path;
    };

    explicit CNamedMutexLock(const XString& name);
    explicit CNamedMutexLock(const stExistingPath& target);
    ~CNamedMutexLock() override;
    CNamedMutexLock(const CNamedMutexLock&) = delete;
    CNamedMutexLock& operator=(const CNamedMutexLock&) = delete;

    void Lock() override;
    bool TryLock() override;
    // Tries until the lock is taken or the time limit has passed; false when it was not taken.
    bool TryLockFor(std::chrono::milliseconds limit);
    // Releases this object's hold; without a hold it does nothing.
    void Unlock() override;

    // The lock file that stands for a name (the folder is created on demand).
    static XString GetLockFilePath(const XString& name);

private:
    void Open(const std::string& path, int flags);

    struct stImpl;
    std::unique_ptr<stImpl> m_impl;
};

} // namespace Synchronization
} // namespace Velkor
