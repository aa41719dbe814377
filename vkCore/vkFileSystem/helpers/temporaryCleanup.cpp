#include "vkCore/vkFileSystem/helpers/temporaryCleanup.h"

#include <boost/filesystem/operations.hpp>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdio_ext.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Velkor
{
namespace TemporaryCleanup
{
namespace
{
// Slot states. A slot is written while claimed and read by the handlers only after they have
// taken it from a registered state, so neither sees a path half written.
enum : int
{
    SlotFree = 0,
    SlotClaimed = 1,
    SlotFile = 2,
    SlotFolder = 3,
    SlotRemoving = 4
};

const char kLockName[] = ".lock";
// A held folder younger than this without its lock file may be one a process is making.
const long kCreationWindowSeconds = 5;
constexpr int kSlots = 64;
constexpr size_t kPathBytes = 4096;
constexpr int kDepth = 24;

struct stSlot
{
    std::atomic<int> state{SlotFree};
    char path[kPathBytes];
};

// The signals that a user or the system sends to stop a run (no fault raises them): each removes
// the registered paths first.
const int kStoppingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2};

stSlot g_slots[kSlots];
std::atomic<bool> g_installed{false};

struct stDirent64
{
    unsigned long long d_ino;
    long long d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Empties the open folder and its subfolders; only calls that a signal handler may make.
bool EmptyFolder(int folder, int depth)
{
    if (depth > kDepth)
        return false;
    bool complete = true;
    for (int pass = 0; pass < 64; ++pass)
    {
        if (::lseek(folder, 0, SEEK_SET) < 0)
            return false;
        bool removed = false;
        bool left = false;
        alignas(8) char buffer[4096];
        for (;;)
        {
            const long n = ::syscall(SYS_getdents64, folder, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            for (long at = 0; at < n;)
            {
                const stDirent64* entry = reinterpret_cast<const stDirent64*>(buffer + at);
                at += entry->d_reclen;
                if (IsDotEntry(entry->d_name))
                    continue;
                if (::unlinkat(folder, entry->d_name, 0) == 0)
                {
                    removed = true;
                    continue;
                }
                if (errno == EISDIR || errno == EPERM)
                {
                    const int child = ::openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (child >= 0)
                    {
                        EmptyFolder(child, depth + 1);
                        ::close(child);
                    }
                    if (::unlinkat(folder, entry->d_name, AT_REMOVEDIR) == 0)
                    {
                        removed = true;
                        continue;
                    }
                }
                if (errno != ENOENT)
                    left = true;
            }
        }
        if (!left)
            return complete;
        if (!removed)
            return false;
    }
    return false;
}

bool RemoveTreeAt(const char* path)
{
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return errno == ENOENT;
    const bool emptied = EmptyFolder(folder, 0);
    ::close(folder);
    return emptied && (::rmdir(path) == 0 || errno == ENOENT);
}

void RemoveRegistered(int kind)
{
    for (stSlot& slot : g_slots)
    {
        int expected = kind;
        if (!slot.state.compare_exchange_strong(expected, SlotRemoving, std::memory_order_acq_rel))
            continue;
        if (kind == SlotFile)
            ::unlink(slot.path);
        else
            RemoveTreeAt(slot.path);
    }
}

// The line that says why the run ended, for each stopping signal.
const char* StoppedLine(int signal)
{
    switch (signal)
    {
    case SIGTERM: return "Error: The run was stopped by SIGTERM before it ended\n";
    case SIGINT: return "Error: The run was stopped by SIGINT before it ended\n";
    case SIGHUP: return "Error: The run was stopped by SIGHUP before it ended\n";
    case SIGQUIT: return "Error: The run was stopped by SIGQUIT before it ended\n";
    case SIGPIPE: return "Error: The run was stopped by SIGPIPE before it ended\n";
    case SIGALRM: return "Error: The run was stopped by SIGALRM before it ended\n";
    case SIGUSR1: return "Error: The run was stopped by SIGUSR1 before it ended\n";
    case SIGUSR2: return "Error: The run was stopped by SIGUSR2 before it ended\n";
    }
    return "Error: The run was stopped by a signal before it ended\n";
}

// Writes what a descriptor takes without waiting: a pipe no one reads any more must not hold the
// handler, so each part is at most what a writable pipe takes whole.
void WriteWhileWritable(int descriptor, const char* data, size_t size)
{
    while (size > 0)
    {
        struct pollfd ready = {descriptor, POLLOUT, 0};
        if (::poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0)
            return;
        const ssize_t written = ::write(descriptor, data, size < PIPE_BUF ? size : PIPE_BUF);
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void OnSignal(int signal)
{
    const int saved = errno;
    RemoveRegistered(SlotFile);
    RemoveRegistered(SlotFolder);
    // The process ends as the signal ends it by default, so its parent reads the same status; a
    // standard error that is a pipe no one reads fails the line below without a SIGPIPE of its own.
    ::signal(signal, SIG_DFL);
    if (signal != SIGPIPE)
        ::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
    // The lines standard output holds are written out as they stand: a handler may call no stdio
    // function, which fflush is.
    if (const size_t pending = __fpending(stdout))
        WriteWhileWritable(STDOUT_FILENO, stdout->_IO_write_base, pending);
#endif
    const char* line = StoppedLine(signal);
    WriteWhileWritable(STDERR_FILENO, line, std::strlen(line));
    errno = saved;
    ::raise(signal);
}

void Install(int signal)
{
    struct sigaction previous;
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int other : kStoppingSignals)
        sigaddset(&action.sa_mask, other);
    // The raise at the end of the handler takes effect at once.
    action.sa_flags = SA_NODEFER;
    ::sigaction(signal, &action, nullptr);
}
// PREFIX-PID-XXXXXX
bool IsHeldFolderName(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] != '-')
        return false;
    size_t at = prefix.size() + 1;
    const size_t digits = at;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])))
        ++at;
    if (at == digits || at >= name.size() || name[at] != '-' || name.size() != at + 1 + 6)
        return false;
    for (++at; at < name.size(); ++at)
        if (!std::isalnum(static_cast<unsigned char>(name[at])))
            return false;
    return true;
}
} // namespace

CRegistration::CRegistration(const boost::filesystem::path& path, bool folder)
{
    const std::string& text = path.native();
    if (text.empty() || text.size() >= kPathBytes)
        return;
    for (int i = 0; i < kSlots; ++i)
    {
        int expected = SlotFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, SlotClaimed, std::memory_order_acq_rel))
            continue;
        std::memcpy(g_slots[i].path, text.c_str(), text.size() + 1);
        g_slots[i].state.store(folder ? SlotFolder : SlotFile, std::memory_order_release);
        m_slot = i;
        return;
    }
}

bool IsRunTemporary(const std::string& path)
{
    if (path.empty())
        return false;
    for (stSlot& slot : g_slots)
    {
        const int state = slot.state.load(std::memory_order_acquire);
        if (state != SlotFile && state != SlotFolder)
            continue;
        const std::string registered(slot.path, ::strnlen(slot.path, kPathBytes));
        if (slot.state.load(std::memory_order_acquire) != state || registered.empty())
            continue;
        if (path == registered)
            return true;
        if (state == SlotFolder && path.size() > registered.size() &&
            path.compare(0, registered.size(), registered) == 0 &&
            (registered.back() == '/' || path[registered.size()] == '/'))
            return true;
    }
    return false;
}

CRegistration::~CRegistration()
{
    Release();
}

CRegistration::CRegistration(CRegistration&& other) noexcept : m_slot(other.m_slot)
{
    other.m_slot = -1;
}

CRegistration& CRegistration::operator=(CRegistration&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_slot = other.m_slot;
        other.m_slot = -1;
    }
    return *this;
}

void CRegistration::Release()
{
    if (m_slot < 0)
        return;
    // A slot a handler has taken stays taken: the process is ending.
    stSlot& slot = g_slots[m_slot];
    int state = slot.state.load(std::memory_order_acquire);
    if (state == SlotFile || state == SlotFolder)
        slot.state.compare_exchange_strong(state, SlotFree, std::memory_order_acq_rel);
    m_slot = -1;
}

void InstallSignalCleanup()
{
    if (g_installed.exchange(true))
        return;
    for (int signal : kStoppingSignals)
        Install(signal);
    // A write past the file-size limit (ulimit -f) fails with EFBIG, which the writer reports,
    // instead of ending the process with the file half-written.
    ::signal(SIGXFSZ, SIG_IGN);
}

bool LockDescriptor(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

bool IsHeld(const boost::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool held = false;
    while (::flock(fd, LOCK_SH | LOCK_NB) != 0)
    {
        if (errno == EINTR)
            continue;
        held = errno == EWOULDBLOCK;
        break;
    }
    ::close(fd);
    return held;
}

bool RemoveTree(const boost::filesystem::path& folder)
{
    return RemoveTreeAt(folder.c_str());
}

void RemoveStaleHeldFolders(const boost::filesystem::path& base, const std::string& prefix)
{
    std::vector<boost::filesystem::path> stale;
    boost::system::error_code ec;
    for (boost::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
    {
        const boost::filesystem::path path = it->path();
        if (!IsHeldFolderName(path.filename().string(), prefix))
            continue;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const boost::filesystem::path lock = path / kLockName;
        struct stat lockStat;
        if (::lstat(lock.c_str(), &lockStat) != 0)
        {
            if (std::time(nullptr) - st.st_mtime < kCreationWindowSeconds)
                continue;
        }
        else if (IsHeld(lock))
            continue;
        stale.push_back(path);
    }
    for (const boost::filesystem::path& path : stale)
        RemoveTree(path);
}

CHeldTemporaryFolder::CHeldTemporaryFolder(const std::string& prefix)
{
    boost::system::error_code ec;
    const boost::filesystem::path base = boost::filesystem::temp_directory_path(ec);
    if (ec)
    {
        m_error = ec.message();
        return;
    }
    RemoveStaleHeldFolders(base, prefix);
    const std::string pattern = (base / (prefix + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    if (!::mkdtemp(text.data()))
    {
        m_error = std::strerror(errno);
        return;
    }
    const std::string path(text.data());
    m_registration = CRegistration(path, true);
    m_lock = ::open((path + "/" + kLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_lock < 0 || !LockDescriptor(m_lock))
    {
        m_error = std::strerror(errno);
        if (m_lock >= 0)
            ::close(m_lock);
        m_lock = -1;
        m_registration.Release();
        RemoveTree(path);
        return;
    }
    m_path = path;
}

CHeldTemporaryFolder::~CHeldTemporaryFolder()
{
    if (m_path.empty())
        return;
    m_registration.Release();
    RemoveTree(m_path);
    if (m_lock >= 0)
        ::close(m_lock);
}

} // namespace TemporaryCleanup
} // namespace Velkor
