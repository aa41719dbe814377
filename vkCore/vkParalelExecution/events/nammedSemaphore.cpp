#include "vkCore/vkParalelExecution/events/nammedSemaphore.h"

#include <boost/interprocess/exceptions.hpp>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velkor
{
namespace Synchronization
{

namespace
{
[[noreturn]] void Raise(int error)
{
    throw boost::interprocess::interprocess_exception(boost::interprocess::error_info(error));
}

std::string Escaped(const XString& name)
{
    std::string text(name.GetString());
    if (!text.empty() && text[0] == '/')
        text.erase(0, 1);
    std::string result;
    for (char c : text)
    {
        if (c == '/' || c == '%')
        {
            static const char digits[] = "0123456789ABCDEF";
            result += '%';
            result += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
            result += digits[static_cast<unsigned char>(c) & 0xF];
        }
        else
            result += c;
    }
    return result;
}

int Flock(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

// The guard serialises the opening and closing steps of all openers of one name.
class CGuardFile
{
public:
    explicit CGuardFile(const std::string& path)
    {
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            Raise(errno);
        struct stat info;
        if (::fstat(m_fd, &info) != 0 || info.st_uid != ::getuid())
        {
            ::close(m_fd);
            Raise(EACCES);
        }
        if (Flock(m_fd, LOCK_EX) != 0)
        {
            const int error = errno;
            ::close(m_fd);
            Raise(error);
        }
    }
    ~CGuardFile() { ::close(m_fd); }

private:
    int m_fd;
};

int OpenOwnFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        Raise(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_uid != ::getuid())
    {
        ::close(fd);
        Raise(EACCES);
    }
    return fd;
}
} // namespace

XString CNamedSemaphoreHandle::GetSystemName(const XString& name)
{
    return XString(("/vk-" + std::to_string(::getuid()) + "-" + Escaped(name)).c_str());
}

XString CNamedSemaphoreHandle::GetLockFilePath(const XString& name)
{
    return XString(("/dev/shm/vk-" + std::to_string(::getuid()) + "-" + Escaped(name) + ".users").c_str());
}

CNamedSemaphoreHandle::CNamedSemaphoreHandle(const XString& name, unsigned int initialCount)
    : m_systemName(GetSystemName(name)), m_lockPath(GetLockFilePath(name))
{
    const std::string lockPath(m_lockPath.GetString());
    CGuardFile guard(lockPath + ".guard");
    m_usersFile = OpenOwnFile(lockPath);
    const bool alone = Flock(m_usersFile, LOCK_EX | LOCK_NB) == 0;
    if (alone)
    {
        // No live opener: whatever exists under the name was left by dead processes.
        ::sem_unlink(m_systemName.GetString());
    }
    if (Flock(m_usersFile, LOCK_SH) != 0)
    {
        const int error = errno;
        ::close(m_usersFile);
        Raise(error);
    }
    for (;;)
    {
        sem_t* semaphore = ::sem_open(m_systemName.GetString(), O_CREAT | O_EXCL, 0600, initialCount);
        if (semaphore == SEM_FAILED && errno == EEXIST)
            semaphore = ::sem_open(m_systemName.GetString(), 0);
        if (semaphore != SEM_FAILED)
        {
            m_semaphore = semaphore;
            break;
        }
        if (errno == ENOENT)
            continue; // vanished in between
        const int error = errno;
        ::close(m_usersFile);
        Raise(error);
    }
}

CNamedSemaphoreHandle::~CNamedSemaphoreHandle()
{
    try
    {
        const std::string lockPath(m_lockPath.GetString());
        CGuardFile guard(lockPath + ".guard");
        ::sem_close(static_cast<sem_t*>(m_semaphore));
        if (Flock(m_usersFile, LOCK_EX | LOCK_NB) == 0)
        {
            ::sem_unlink(m_systemName.GetString());
            ::unlink(lockPath.c_str());
        }
        ::close(m_usersFile);
    }
    catch (...)
    {
        ::sem_close(static_cast<sem_t*>(m_semaphore));
        ::close(m_usersFile);
    }
}

void CNamedSemaphoreHandle::Wait()
{
    while (::sem_wait(static_cast<sem_t*>(m_semaphore)) != 0)
        if (errno != EINTR)
            Raise(errno);
}

bool CNamedSemaphoreHandle::TryWait()
{
    for (;;)
    {
        if (::sem_trywait(static_cast<sem_t*>(m_semaphore)) == 0)
            return true;
        if (errno == EAGAIN)
            return false;
        if (errno != EINTR)
            Raise(errno);
    }
}

bool CNamedSemaphoreHandle::TimedWait(unsigned long ms)
{
    if (TryWait())
        return true;
    timespec deadline;
    ::clock_gettime(CLOCK_REALTIME, &deadline);
    const unsigned long long nanoseconds = static_cast<unsigned long long>(deadline.tv_nsec) + (ms % 1000) * 1000000ULL;
    const unsigned long long seconds =
        static_cast<unsigned long long>(deadline.tv_sec) + ms / 1000 + nanoseconds / 1000000000ULL;
    // A deadline that does not fit the clock lies in the past: the one try above was all.
    if (seconds > 0x7FFFFFFFFFFFULL)
        return false;
    deadline.tv_sec = static_cast<time_t>(seconds);
    deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000ULL);
    for (;;)
    {
        if (::sem_timedwait(static_cast<sem_t*>(m_semaphore), &deadline) == 0)
            return true;
        if (errno == ETIMEDOUT)
            return false;
        if (errno != EINTR)
            Raise(errno);
    }
}

void CNamedSemaphoreHandle::Post()
{
    if (::sem_post(static_cast<sem_t*>(m_semaphore)) != 0)
        Raise(errno);
}

CNammedSemaphore::CNammedSemaphore(XString name, unsigned long count) : m_handle(name, static_cast<unsigned int>(count))
{
}

void CNammedSemaphore::Acquire()
{
    m_handle.Wait();
}

bool CNammedSemaphore::AcquireTimeout(unsigned long ms)
{
    return m_handle.TimedWait(ms);
}

void CNammedSemaphore::Release()
{
    m_handle.Post();
}

} // namespace Synchronization
} // namespace Velkor
