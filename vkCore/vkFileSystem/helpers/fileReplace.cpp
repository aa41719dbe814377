#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "vkCore/vkFileSystem/helpers/temporaryCleanup.h"

#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace Velkor
{
namespace FileDetail
{

namespace
{

// The stretch of written bytes handed to the system's writeback at a time.
constexpr unsigned long long kWritebackStretch = 8ull << 20;

std::string SystemError(int code)
{
    return std::strerror(code);
}

struct stScratchFolders
{
    std::mutex lock;
    std::vector<std::string> folders;
};

stScratchFolders& ScratchFolders()
{
    static stScratchFolders scratch;
    return scratch;
}

std::string NormalFolder(const fs::path& folder)
{
    std::string text = (folder.is_absolute() ? folder : fs::absolute(folder)).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

fs::path FolderOf(const fs::path& target)
{
    const fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// A link is written through: the file it leads to is replaced, not the link, and a link that leads
// to no file yet names the file to make. The links are followed one by one, as the system does
// (a path that resolves no further, a link that still leads on after as many steps as the system
// takes, is left to fail where it is opened).
fs::path ResolveTarget(const fs::path& target)
{
    boost::system::error_code ec;
    fs::path current = target;
    for (int step = 0; step < 40 && fs::is_symlink(fs::symlink_status(current, ec)); ++step)
    {
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
            return target;
        current = next.is_absolute() ? next : FolderOf(current) / next;
    }
    if (current == target)
        return target;
    const fs::path resolved = fs::weakly_canonical(current, ec);
    return ec ? current : resolved;
}

std::string RandomSuffix()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix;
    for (int i = 0; i < 10; ++i)
        suffix += alphabet[generator() % (sizeof(alphabet) - 1)];
    return suffix;
}

// The target's name as its temporary's name holds it: cut, at a character's start, so that
// ".NAME.XXXXXXXXXX.tmp" stays within the longest name a folder takes; a target's name of up to
// that length is written then.
std::string TemporaryStem(const std::string& name)
{
    constexpr size_t kLongestName = 255;
    constexpr size_t kAdded = 16;
    if (name.size() + kAdded <= kLongestName)
        return name;
    // A UTF-8 character holds at most three bytes after its first; a name of other bytes is cut
    // where the length falls.
    const size_t longest = kLongestName - kAdded;
    size_t length = longest;
    while (length > longest - 3 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    if ((static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        length = longest;
    return name.substr(0, length);
}

fs::path TemporaryName(const fs::path& target)
{
    return FolderOf(target) / ("." + TemporaryStem(target.filename().string()) + "." + RandomSuffix() + ".tmp");
}

// The reason a temporary file beside the target could not be made. A folder that refuses it
// refuses the target too, though the target itself may be written: the folder is named then; so is
// one that is missing, or that is there and answers a new file with "no such file" (/proc).
std::string TemporaryFailure(const fs::path& target, int code)
{
    std::string reason = SystemError(code);
    struct stat st;
    if ((code == EACCES || code == EPERM) && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        reason += " (the folder '" + NormalFolder(FolderOf(target)) +
                  "' can't be written; the file is replaced by a new one made in that folder)";
    else if (code == ENOENT)
        reason += " (the folder '" + NormalFolder(FolderOf(target)) +
                  (::stat(FolderOf(target).c_str(), &st) == 0 ? "' takes no new files)" : "' doesn't exist)");
    return reason;
}

// Opens a new temporary file beside the target; -1 on failure. Where the filesystem has them it is
// an unnamed file (O_TMPFILE, temporary left empty): until Finish links it nothing of it shows in
// the folder, so a run that is killed leaves nothing. Elsewhere a hidden file
// ".NAME.XXXXXXXXXX.tmp", held by a lock while it is written.
std::atomic<bool> g_unnamedTemporaries{true};

int OpenTemporary(const fs::path& target, fs::path& temporary, std::string& error)
{
    temporary.clear();
    if (g_unnamedTemporaries.load(std::memory_order_relaxed))
    {
        const int unnamed = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (unnamed >= 0)
        {
            TemporaryCleanup::LockDescriptor(unnamed);
            return unnamed;
        }
        // Filesystems and kernels without unnamed files answer with one of these; any other
        // answer (no room, no right to write) is the folder's own.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
        {
            error = TemporaryFailure(target, errno);
            return -1;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temporary = TemporaryName(target);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
        {
            // Held while this process writes it: a later run leaves it alone until then.
            TemporaryCleanup::LockDescriptor(fd);
            return fd;
        }
        if (errno != EEXIST)
        {
            error = TemporaryFailure(target, errno);
            return -1;
        }
    }
    error = SystemError(EEXIST);
    temporary.clear();
    return -1;
}

// Gives an unnamed file a hidden name beside the target; false with the reason.
bool LinkUnnamed(int fd, const fs::path& target, fs::path& named, std::string& error)
{
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        named = TemporaryName(target);
        if (::linkat(fd, "", AT_FDCWD, named.c_str(), AT_EMPTY_PATH) == 0 ||
            ::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    error = SystemError(errno);
    named.clear();
    return false;
}

// ".NAME." + ten letters or digits + ".tmp": the name OpenTemporary gives for the target NAME.
bool IsTemporaryNameOf(const std::string& entry, const std::string& name)
{
    const std::string prefix = "." + TemporaryStem(name) + ".";
    const std::string suffix = ".tmp";
    if (entry.size() != prefix.size() + 10 + suffix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + 10; ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// Removes the temporary files of the target that a stopped run left beside it: those no live
// process holds. One that is empty and new may be one a writer has just made and not yet locked.
void RemoveStaleTemporaries(const fs::path& target)
{
    // A scratch folder is this run's own: no other run left anything in it.
    if (IsInScratchFolder(target))
        return;
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string name = target.filename().string();
    boost::system::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const fs::path entry = it->path();
        if (!IsTemporaryNameOf(entry.filename().string(), name))
            continue;
        struct stat st;
        if (::lstat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (st.st_size == 0 && std::time(nullptr) - st.st_mtime < 5)
            continue;
        if (!TemporaryCleanup::IsHeld(entry))
            ::unlink(entry.c_str());
    }
}

// Holds SIGPIPE back from this thread while it writes into a pipe: a pipe whose reader has gone
// answers EPIPE, which fails the write as any other failure does, and the signal the kernel sends
// this thread with it is taken, so it does not end the run.
class CPipeSignalHold
{
public:
    explicit CPipeSignalHold(bool hold) : m_held(hold)
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        if (m_held)
            m_held = ::pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous) == 0;
    }
    ~CPipeSignalHold()
    {
        if (m_held)
            ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    CPipeSignalHold(const CPipeSignalHold&) = delete;
    CPipeSignalHold& operator=(const CPipeSignalHold&) = delete;

    void TakeSignal()
    {
        const struct timespec now = {0, 0};
        if (m_held && !sigismember(&m_previous, SIGPIPE))
            while (::sigtimedwait(&m_pipe, nullptr, &now) < 0 && errno == EINTR)
            {
            }
    }

private:
    bool m_held;
    sigset_t m_pipe;
    sigset_t m_previous;
};

// `pipe`: the descriptor may be a pipe or socket (a target that is no regular file).
bool WriteAll(int fd, const char* data, size_t length, std::string& error, bool pipe = false)
{
    CPipeSignalHold hold(pipe);
    while (length > 0)
    {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            const int code = errno;
            if (code == EPIPE)
                hold.TakeSignal();
            error = SystemError(code);
            return false;
        }
        data += written;
        length -= size_t(written);
    }
    return true;
}

// Syncs (but below a scratch folder), names an unnamed temporary file (temporary empty), closes
// and renames it over the target; removes the temporary file on any failure.
bool Finish(int fd, const fs::path& temporary, const fs::path& target, bool ok, std::string& error)
{
    if (ok && !IsInScratchFolder(target) && ::fsync(fd) != 0)
    {
        error = SystemError(errno);
        ok = false;
    }
    fs::path named = temporary;
    TemporaryCleanup::CRegistration registration;
    if (ok && named.empty())
    {
        ok = LinkUnnamed(fd, target, named, error);
        // From here to the rename the file has a name: a stopping run removes it.
        if (ok)
            registration = TemporaryCleanup::CRegistration(named, false);
    }
    if (::close(fd) != 0 && ok)
    {
        error = SystemError(errno);
        ok = false;
    }
    if (ok && ::rename(named.c_str(), target.c_str()) != 0)
    {
        error = SystemError(errno);
        ok = false;
    }
    if (!ok && !named.empty())
        ::unlink(named.c_str());
    registration.Release();
    return ok;
}

void KeepMode(int fd, const fs::path& target, const struct stat* modeSource)
{
    struct stat st;
    if (modeSource)
        ::fchmod(fd, modeSource->st_mode & 07777);
    else if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
}

// An existing target that is no regular file (a device, a pipe) is written into: a rename would
// replace the node itself.
bool IsSpecial(const fs::path& target)
{
    struct stat st;
    return ::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// Opens such a target for writing; a pipe without a reader fails at once instead of blocking.
int OpenSpecial(const fs::path& target, std::string& error)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        error = SystemError(errno);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool CloseSpecial(int fd, bool ok, std::string& error)
{
    if (::close(fd) != 0 && ok)
    {
        error = SystemError(errno);
        ok = false;
    }
    return ok;
}

bool CopyAll(int in, int out, std::string& error, bool pipe = false)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = ::read(in, buffer, sizeof(buffer));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            error = SystemError(errno);
            return false;
        }
        if (n == 0)
            return true;
        if (!WriteAll(out, buffer, size_t(n), error, pipe))
            return false;
    }
}

// A folder is no file to replace; a file the user may not write, or that no one may (every write
// bit off, which protects it from its owner, root included), is not replaced, as `cp` leaves it. A
// name longer than the file system takes is refused here, as an unnamed temporary file would only
// meet it at the rename.
bool CheckTarget(const fs::path& target, std::string& error)
{
    struct stat st;
    if (::stat(target.c_str(), &st) != 0)
    {
        if (errno != ENAMETOOLONG && errno != ELOOP)
            return true;
        error = SystemError(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode))
    {
        error = SystemError(EISDIR);
        return false;
    }
    if (!S_ISREG(st.st_mode))
        return true;
    if ((st.st_mode & 0222) == 0)
    {
        error = SystemError(EACCES) + " (the file is write-protected)";
        return false;
    }
    if (::access(target.c_str(), W_OK) != 0)
    {
        error = SystemError(errno);
        return false;
    }
    return true;
}

} // namespace

bool WriteFileReplacing(const fs::path& requested, const char* data, size_t length, std::string& error)
{
    if (!data && length)
    {
        error = SystemError(EINVAL);
        return false;
    }
    CReplacingFileWriter writer(requested);
    if (!writer.Open(error))
        return false;
    if (!writer.Write(data, length))
    {
        error = writer.Error();
        return false;
    }
    return writer.Commit(error);
}

CReplacingFileWriter::CReplacingFileWriter(const fs::path& target) : m_target(target) {}

CReplacingFileWriter::~CReplacingFileWriter()
{
    Abort();
}

bool CReplacingFileWriter::Open(std::string& error)
{
    Abort();
    m_failed = false;
    m_error.clear();
    m_resolved = ResolveTarget(m_target);
    if (!CheckTarget(m_resolved, error))
        return false;
    m_special = IsSpecial(m_resolved);
    m_writeback = !m_special && !IsInScratchFolder(m_resolved);
    m_written = 0;
    m_handed = 0;
    if (m_special)
        m_fd = OpenSpecial(m_resolved, error);
    else
    {
        RemoveStaleTemporaries(m_resolved);
        m_fd = OpenTemporary(m_resolved, m_temporary, error);
        if (m_fd >= 0)
        {
            KeepMode(m_fd, m_resolved, nullptr);
            if (!m_temporary.empty())
                m_registration = TemporaryCleanup::CRegistration(m_temporary, false);
        }
    }
    return m_fd >= 0;
}

bool CReplacingFileWriter::Write(const char* data, size_t length)
{
    if (m_failed)
        return false;
    if (m_fd < 0)
        m_error = SystemError(EBADF);
    else if (WriteAll(m_fd, data, length, m_error, m_special))
    {
        m_written += length;
#ifdef SYNC_FILE_RANGE_WRITE
        // Only a hint, that does not wait for the disk: a failure to write shows at Commit's sync.
        if (m_writeback && m_written - m_handed >= kWritebackStretch)
        {
            ::sync_file_range(m_fd, static_cast<off_t>(m_handed), static_cast<off_t>(m_written - m_handed),
                              SYNC_FILE_RANGE_WRITE);
            m_handed = m_written;
        }
#endif
        return true;
    }
    m_failed = true;
    return false;
}

bool CReplacingFileWriter::Commit(std::string& error)
{
    if (m_fd < 0)
    {
        error = m_error.empty() ? SystemError(EBADF) : m_error;
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    bool ok = !m_failed;
    if (!ok)
        error = m_error;
    if (m_special)
        return CloseSpecial(fd, ok, error);
    ok = Finish(fd, m_temporary, m_resolved, ok, error);
    m_registration.Release();
    m_temporary.clear();
    return ok;
}

void CReplacingFileWriter::Abort()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    if (!m_special && !m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_registration.Release();
    m_temporary.clear();
}

void SetUnnamedTemporaries(bool allowed)
{
    g_unnamedTemporaries.store(allowed, std::memory_order_relaxed);
}

bool CopyFileReplacing(const fs::path& source, const fs::path& requested, std::string& error)
{
    const fs::path target = ResolveTarget(requested);
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
    {
        error = SystemError(errno);
        return false;
    }
    struct stat sourceStat;
    if (::fstat(in, &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode))
    {
        error = SystemError(S_ISDIR(sourceStat.st_mode) ? EISDIR : EINVAL);
        ::close(in);
        return false;
    }
    if (!CheckTarget(target, error))
    {
        ::close(in);
        return false;
    }
    if (IsSpecial(target))
    {
        const int fd = OpenSpecial(target, error);
        const bool ok = fd >= 0 && CloseSpecial(fd, CopyAll(in, fd, error, true), error);
        ::close(in);
        return ok;
    }
    fs::path temporary;
    RemoveStaleTemporaries(target);
    const int fd = OpenTemporary(target, temporary, error);
    if (fd < 0)
    {
        ::close(in);
        return false;
    }
    TemporaryCleanup::CRegistration registration;
    if (!temporary.empty())
        registration = TemporaryCleanup::CRegistration(temporary, false);
    KeepMode(fd, target, &sourceStat);
    const bool ok = CopyAll(in, fd, error);
    ::close(in);
    return Finish(fd, temporary, target, ok, error);
}

CScratchFolder::CScratchFolder(const fs::path& folder) : m_folder(NormalFolder(folder))
{
    stScratchFolders& scratch = ScratchFolders();
    std::lock_guard<std::mutex> hold(scratch.lock);
    scratch.folders.push_back(m_folder);
}

CScratchFolder::~CScratchFolder()
{
    stScratchFolders& scratch = ScratchFolders();
    std::lock_guard<std::mutex> hold(scratch.lock);
    const auto found = std::find(scratch.folders.begin(), scratch.folders.end(), m_folder);
    if (found != scratch.folders.end())
        scratch.folders.erase(found);
}

bool IsInScratchFolder(const fs::path& file)
{
    stScratchFolders& scratch = ScratchFolders();
    std::lock_guard<std::mutex> hold(scratch.lock);
    if (scratch.folders.empty())
        return false;
    const std::string folder = NormalFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    for (const std::string& root : scratch.folders)
        if (folder.compare(0, root.size(), root) == 0 && (folder.size() == root.size() || folder[root.size()] == '/'))
            return true;
    return false;
}

bool CreateFileExclusive(const fs::path& path, unsigned mode, bool& alreadyExists, std::string& error)
{
    alreadyExists = false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    if (fd < 0)
    {
        alreadyExists = errno == EEXIST;
        error = SystemError(errno);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace FileDetail
} // namespace Velkor
