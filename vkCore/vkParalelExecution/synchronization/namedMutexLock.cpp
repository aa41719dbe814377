#include "vkCore/vkParalelExecution/synchronization/namedMutexLock.h"

#include <boost/interprocess/exceptions.hpp>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velkor
{
namespace Synchronization
{

namespace
{

[[noreturn]] void RaiseSystemError(int error)
{
    throw boost::interprocess::interprocess_exception(boost::interprocess::error_info(error));
}

// A folder that only the current user can enter: created 0700 when missing; an existing one
// must be a real folder owned by the user, and is closed to others when it is not yet.
bool EnsurePrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

std::string GetLockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
    {
        struct stat info;
        if (::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
        {
            std::string folder = std::string(runtime) + "/vantor-locks";
            if (EnsurePrivateFolder(folder))
                return folder;
        }
    }
    std::string folder = "/tmp/vantor-locks-" + std::to_string(::geteuid());
    if (!EnsurePrivateFolder(folder))
        RaiseSystemError(errno ? errno : EACCES);
    return folder;
}

// The file name of a lock: the name without its leading "/", every byte outside
// [A-Za-z0-9._-] written as %XX, so that no name can leave the folder.
std::string EncodeName(const char* name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string result = "lock-";
    if (name && name[0] == '/')
        ++name;
    for (const char* p = name; p && *p; ++p)
    {
        unsigned char c = static_cast<unsigned char>(*p);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
            c == '-')
            result += static_cast<char>(c);
        else
        {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 15];
        }
    }
    return result;
}

std::string LockFilePath(const XString& name)
{
    return GetLockFolder() + "/" + EncodeName(name.GetString());
}

} // namespace

struct CNamedMutexLock::stImpl
{
    int fd = -1;
    std::mutex stateMutex;
    std::condition_variable stateChanged;
    bool held = false;      // this object holds the file lock
    bool acquiring = false; // a thread waits for the file lock through this object
};

CNamedMutexLock::CNamedMutexLock(const XString& name) : m_impl(new stImpl())
{
    Open(LockFilePath(name), O_RDWR | O_CREAT | O_NOFOLLOW);
}

CNamedMutexLock::CNamedMutexLock(const stExistingPath& target) : m_impl(new stImpl())
{
    // flock() needs no write access: a folder is opened for reading like a file.
    Open(target.path.IsNull() ? std::string() : std::string(target.path.GetString()), O_RDONLY);
}

void CNamedMutexLock::Open(const std::string& path, int flags)
{
    int fd;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        RaiseSystemError(errno);
    m_impl->fd = fd;
}

CNamedMutexLock::~CNamedMutexLock()
{
    // Closing the file releases a hold that is still taken.
    if (m_impl->fd >= 0)
        ::close(m_impl->fd);
}

void CNamedMutexLock::Lock()
{
    std::unique_lock<std::mutex> state(m_impl->stateMutex);
    m_impl->stateChanged.wait(state, [this] { return !m_impl->held && !m_impl->acquiring; });
    m_impl->acquiring = true;
    state.unlock();

    int rc;
    do
        rc = ::flock(m_impl->fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    const int error = errno;

    state.lock();
    m_impl->acquiring = false;
    if (rc != 0)
    {
        m_impl->stateChanged.notify_all();
        RaiseSystemError(error);
    }
    m_impl->held = true;
}

bool CNamedMutexLock::TryLock()
{
    std::lock_guard<std::mutex> state(m_impl->stateMutex);
    if (m_impl->held || m_impl->acquiring)
        return false;
    int rc;
    do
        rc = ::flock(m_impl->fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0)
    {
        if (errno == EWOULDBLOCK)
            return false;
        RaiseSystemError(errno);
    }
    m_impl->held = true;
    return true;
}

bool CNamedMutexLock::TryLockFor(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!TryLock())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void CNamedMutexLock::Unlock()
{
    std::lock_guard<std::mutex> state(m_impl->stateMutex);
    if (!m_impl->held)
        return;
    if (::flock(m_impl->fd, LOCK_UN) != 0)
        RaiseSystemError(errno);
    m_impl->held = false;
    m_impl->stateChanged.notify_all();
}

XString CNamedMutexLock::GetLockFilePath(const XString& name)
{
    return XString(LockFilePath(name).c_str());
}

} // namespace Synchronization
} // namespace Velkor
