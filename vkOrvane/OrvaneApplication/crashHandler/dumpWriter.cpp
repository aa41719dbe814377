/*
 * Records a crash, or the calling thread on request, as a small text file and can launch a
 * follow-up command. Changes to a writer are made under g_lock and end in Publish, which swaps a
 * complete stCrashState into an atomic pointer; the signal handler reads only that state and so
 * needs no lock. The first crashing thread prepares the folders, writes the record, starts the
 * command and ends the process. WriteMinidump shares the folder and record steps but uses up the
 * current id and reports through the callback.
 */
#include "vkOrvane/OrvaneApplication/crashHandler/dumpWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace Velkor
{
namespace
{
// g_previous runs parallel to this array: entry i holds the action that signal i had before
// installation.
const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
const int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
const size_t kAltStackSize = 64 * 1024;
const int kMaxFrames = 64;

// What the handler reads: made whole before it is published and never changed. A replaced state
// is freed at once unless a handler has started (it may be reading it); then it is kept.
struct stCrashState
{
    std::string m_dumpPath;
    std::vector<std::string> m_folders;
    std::string m_dumpNotice;    // shown when the record was written
    std::string m_commandNotice; // shown before the command starts
    std::vector<std::string> m_items;
    std::vector<char*> m_argv; // into m_items, null-terminated; empty: start nothing
};

std::atomic<stCrashState*> g_crashState{nullptr};
// Kernel id of the thread that claimed the crash, 0 while there is none. It is not reset, since
// the claiming handler ends the process.
std::atomic<long> g_handlingThread{0};
std::mutex g_lock; // guards the members below (never taken in the handler)
CSignalDumpWriter* g_installed = nullptr;
struct sigaction g_previous[kSignalCount];
void* g_altStack = nullptr;
std::vector<stCrashState*> g_retiredStates;

// A fixed buffer that writes itself to a descriptor when full: no allocation.
class CRecordOut
{
public:
    explicit CRecordOut(int fd) : m_fd(fd) {}
    ~CRecordOut() { Flush(); }
    void Text(const char* text, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
        {
            if (m_used == sizeof(m_buffer))
                Flush();
            m_buffer[m_used++] = text[i];
        }
    }
    void Text(const char* text) { Text(text, std::strlen(text)); }
    // Digits are collected lowest first and sent in reverse: -45 stores 5 and 4, writes the minus
    // sign, then 4 and 5. The do loop gives 0 its single digit.
    void Decimal(long long value)
    {
        char digits[24];
        int n = 0;
        // Negating in unsigned arithmetic also works for the smallest long long, where a signed
        // negation would overflow.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
        do
        {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            Text("-", 1);
        while (n)
            Text(&digits[--n], 1);
    }
    void Hex(uintptr_t value)
    {
        char digits[2 + 2 * sizeof(uintptr_t)];
        digits[0] = '0';
        digits[1] = 'x';
        for (size_t i = 0; i < 2 * sizeof(uintptr_t); ++i)
            digits[2 + i] = "0123456789abcdef"[(value >> (4 * (2 * sizeof(uintptr_t) - 1 - i))) & 0xF];
        Text(digits, sizeof(digits));
    }
    // Continues after short writes and interrupted calls. An error drops the pending bytes and
    // stays in m_failed, so later calls return false even if their own bytes went out.
    bool Flush()
    {
        size_t done = 0;
        while (done < m_used)
        {
            const ssize_t n = ::write(m_fd, m_buffer + done, m_used - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                m_failed = true;
                break;
            }
            done += static_cast<size_t>(n);
        }
        m_used = 0;
        return !m_failed;
    }
    bool Failed() const { return m_failed; }

private:
    int m_fd;
    char m_buffer[1024];
    size_t m_used = 0;
    bool m_failed = false;
};

// Copies the file-backed mappings of /proc/self/maps, one "module" line each.
void WriteModules(CRecordOut& out)
{
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Static, to keep more than 4 KiB off the small signal stack. Longer lines lose their tail.
    static char line[4096 + 256];
    size_t length = 0;
    bool hasPath = false;
    char chunk[1024];
    for (;;)
    {
        const ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
        {
            const char c = chunk[i];
            if (c != '\n')
            {
                if (length < sizeof(line))
                    line[length++] = c;
                // A file path brings a slash into a maps line; anonymous regions and names such as
                // [stack] have none and are left out.
                hasPath = hasPath || c == '/';
                continue;
            }
            if (hasPath)
            {
                out.Text("module ");
                out.Text(line, length);
                out.Text("\n");
            }
            length = 0;
            hasPath = false;
        }
    }
    ::close(fd);
}

void GetRegisters(const void* ucontext, uintptr_t& pc, uintptr_t& sp)
{
    const ucontext_t* context = static_cast<const ucontext_t*>(ucontext);
#if defined(__x86_64__)
    pc = static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
    sp = static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    pc = static_cast<uintptr_t>(context->uc_mcontext.pc);
    sp = static_cast<uintptr_t>(context->uc_mcontext.sp);
#else
    (void)context;
    pc = 0;
    sp = 0;
#endif
}

// The record of docs/crash-dump-record.md; true when all of it reached the file.
bool WriteRecord(const char* path, int signal, int code, uintptr_t address, uintptr_t pc, uintptr_t sp)
{
    // O_EXCL with O_CREAT refuses a name that already exists, even as a link, so nothing is
    // overwritten. O_CLOEXEC keeps the descriptor from the crash command.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written;
    {
        CRecordOut out(fd);
        out.Text("VKDUMP1\nsignal ");
        out.Decimal(signal);
        out.Text("\ncode ");
        out.Decimal(code);
        out.Text("\naddress ");
        out.Hex(address);
        out.Text("\nthread ");
        out.Decimal(static_cast<long long>(::syscall(SYS_gettid)));
        out.Text("\npc ");
        out.Hex(pc);
        out.Text("\nsp ");
        out.Hex(sp);
        out.Text("\n");
        void* frames[kMaxFrames];
        // Unwinding starts in this function, so the first frames are the writer's own; pc names
        // the interrupted place.
        const int count = ::backtrace(frames, kMaxFrames);
        for (int i = 0; i < count; ++i)
        {
            out.Text("frame ");
            out.Hex(reinterpret_cast<uintptr_t>(frames[i]));
            out.Text("\n");
        }
        WriteModules(out);
        out.Text("end\n");
        written = out.Flush();
    }
    // close stands first in the condition so that the descriptor is released even when writing
    // failed.
    return ::close(fd) == 0 && written;
}

// Makes the missing folders, root first, and checks that each is the user's own folder and no
// link, root open to no one else.
bool PrepareFolders(const std::vector<std::string>& folders)
{
    const uid_t user = ::getuid();
    // The mkdir result is ignored because an existing folder is fine; the lstat after it decides,
    // and it sees a link as a link. An empty list passes at once, so the dump folder must then
    // exist already.
    for (size_t i = 0; i < folders.size(); ++i)
    {
        ::mkdir(folders[i].c_str(), 0700);
        struct stat info;
        if (::lstat(folders[i].c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user)
            return false;
        // Only the root's mode is tested: without its group and other bits, those users cannot
        // reach the parts below. 0755 & 077 leaves 055 and is refused, 0700 leaves 0.
        if (i == 0 && (info.st_mode & 077) != 0)
            return false;
    }
    return true;
}

void WriteAll(int fd, const char* text, size_t length)
{
    while (length)
    {
        const ssize_t n = ::write(fd, text, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

// The default action is set before unblocking, so the raised signal is not caught again.
// Unblocking is needed because a signal is blocked while its handler runs, and raise would only
// leave it pending. The _exit covers a raise that returns: 128 + 11 gives 139 for SIGSEGV.
[[noreturn]] void EndBySignal(int signal)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void CrashSignalHandler(int signal, siginfo_t* info, void* ucontext)
{
    const long self = static_cast<long>(::syscall(SYS_gettid));
    long expected = 0;
    // Only the first crashing thread succeeds here. On failure expected receives the owner's id,
    // which tells a nested fault from a crash in another thread.
    if (!g_handlingThread.compare_exchange_strong(expected, self))
    {
        if (expected == self) // a fault inside the handler itself
            EndBySignal(signal);
        for (;;) // another thread is writing its dump: the process ends with it
            ::pause();
    }
    const stCrashState* state = g_crashState.load();
    if (state)
    {
        uintptr_t pc = 0;
        uintptr_t sp = 0;
        if (ucontext)
            GetRegisters(ucontext, pc, sp);
        // Folders come before the record, which cannot make them. A failure skips the notice but
        // not the command below.
        if (PrepareFolders(state->m_folders) &&
            WriteRecord(state->m_dumpPath.c_str(), signal, info ? info->si_code : 0,
                        info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0, pc, sp))
            WriteAll(STDERR_FILENO, state->m_dumpNotice.data(), state->m_dumpNotice.size());
        if (!state->m_argv.empty())
        {
            WriteAll(STDERR_FILENO, state->m_commandNotice.data(), state->m_commandNotice.size());
            // _Fork skips the pthread_atfork handlers that fork would run and that may wait for
            // locks held at the crash. On failure it returns -1 and the process just ends by its
            // signal.
            const pid_t child = ::_Fork();
            if (child == 0)
            {
                // The signal mask survives exec, so without this the command would start with the
                // crash signal blocked. setsid then gives it a session of its own; 127 is the
                // status if execve fails.
                sigset_t none;
                sigemptyset(&none);
                ::sigprocmask(SIG_SETMASK, &none, nullptr);
                ::setsid();
                ::execve(state->m_argv[0], state->m_argv.data(), environ);
                ::_exit(127);
            }
        }
    }
    EndBySignal(signal);
}

// An argument as the notice shows it: in double quotes, '"' and '\\' escaped, when it is empty or
// holds a blank, a quote or a backslash.
std::string ShowArgument(const std::string& item)
{
    if (!item.empty() && item.find_first_of(" \t\n\"\\") == std::string::npos)
        return item;
    // For example, a b is shown as "a b", x"y as "x\"y", and an empty item as a bare pair of
    // quotes.
    std::string shown("\"");
    for (char c : item)
    {
        if (c == '"' || c == '\\')
            shown += '\\';
        shown += c;
    }
    return shown + "\"";
}

// Returns 36 characters: 32 hex digits with dashes, grouped 8-4-4-4-12.
std::string MakeDumpId()
{
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof(bytes))
    {
        const ssize_t n = ::getrandom(bytes + got, sizeof(bytes) - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    if (got < sizeof(bytes)) // no random source: time and process make it unique enough
    {
        const uint64_t a = static_cast<uint64_t>(::time(nullptr)) ^ (static_cast<uint64_t>(::getpid()) << 32);
        const uint64_t b = reinterpret_cast<uintptr_t>(&got) ^ static_cast<uint64_t>(::clock());
        std::memcpy(bytes, &a, 8);
        std::memcpy(bytes + 8, &b, 8);
    }
    // These bits mark a version 4 UUID: 0xAB in byte 6 becomes 0x4B, 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string id;
    for (int i = 0; i < 16; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        id += "0123456789abcdef"[bytes[i] >> 4];
        id += "0123456789abcdef"[bytes[i] & 0xF];
    }
    return id;
}
} // namespace

CSignalDumpWriter::CSignalDumpWriter(const std::string& folder, TDumpCallback callback, void* context)
    : m_folder(folder), m_callback(callback), m_context(context), m_nextId(MakeDumpId())
{
    // Loads the unwinder now, so that nothing is loaded inside the handler.
    void* frames[2];
    ::backtrace(frames, 2);

    std::lock_guard<std::mutex> lock(g_lock);
    // Only the first writer installs the actions. A second round would save CrashSignalHandler
    // itself in g_previous, and the destructor would then restore that.
    const bool first = g_installed == nullptr;
    g_installed = this;
    Publish();
    if (!first)
        return;
    if (!g_altStack)
        g_altStack = std::malloc(kAltStackSize);
    // Gives the handler room to run after a stack overflow. sigaltstack applies to the calling
    // thread only; other threads are handled on their own stacks.
    if (g_altStack)
    {
        stack_t stack;
        std::memset(&stack, 0, sizeof(stack));
        stack.ss_sp = g_altStack;
        stack.ss_size = kAltStackSize;
        ::sigaltstack(&stack, nullptr);
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = CrashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

CSignalDumpWriter::~CSignalDumpWriter()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_installed != this)
        return;
    g_installed = nullptr;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    stack_t current;
    // The stack is freed only when this thread has it registered and is not running on it; from
    // another thread it stays allocated, as its user may still need it.
    if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == g_altStack && !(current.ss_flags & SS_ONSTACK))
    {
        stack_t off;
        std::memset(&off, 0, sizeof(off));
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        std::free(g_altStack);
        g_altStack = nullptr;
    }
    if (g_handlingThread.load() == 0)
    {
        delete g_crashState.exchange(nullptr);
        for (stCrashState* state : g_retiredStates)
            delete state;
        g_retiredStates.clear();
    }
}

void CSignalDumpWriter::SetCrashCommand(const std::vector<std::string>& arguments)
{
    std::lock_guard<std::mutex> lock(g_lock);
    m_command = arguments;
    Publish();
}

void CSignalDumpWriter::SetPrivateRoot(const std::string& root)
{
    std::lock_guard<std::mutex> lock(g_lock);
    m_folders.clear();
    if (!root.empty() && (m_folder == root || m_folder.compare(0, root.size() + 1, root + "/") == 0))
    {
        m_folders.push_back(root);
        // Collects the prefixes that end before a slash below the root: root /h/u and folder
        // /h/u/App/dumps give /h/u, /h/u/App and then the folder itself.
        for (size_t at = m_folder.find('/', root.size() + 1); at != std::string::npos; at = m_folder.find('/', at + 1))
            m_folders.push_back(m_folder.substr(0, at));
        if (m_folder != root)
            m_folders.push_back(m_folder);
    }
    Publish();
}

std::string CSignalDumpWriter::GetNextDumpId() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return m_nextId;
}

// Under g_lock. Only the installed writer publishes what the handler reads.
void CSignalDumpWriter::Publish()
{
    if (g_installed && g_installed != this)
        return;
    std::unique_ptr<stCrashState> state(new stCrashState);
    state->m_dumpPath = m_folder + "/" + m_nextId + ".dmp";
    state->m_folders = m_folders;
    state->m_dumpNotice = "\n###############################################\n# Crash dump generated to : \n# " +
                          state->m_dumpPath + "\n";
    state->m_items = m_command;
    if (!state->m_items.empty())
    {
        std::string shown;
        // m_argv points into m_items, so the strings must be final and the vector must not grow
        // after this loop. For an empty item &item[0] is its terminating null character, which
        // execve passes on as an empty argument.
        for (std::string& item : state->m_items)
        {
            shown += shown.empty() ? "" : " ";
            shown += ShowArgument(item);
            state->m_argv.push_back(&item[0]);
        }
        state->m_argv.push_back(nullptr);
        state->m_commandNotice = "# Executing CrashReporter: \n# " + shown + "\n";
    }
    stCrashState* replaced = g_crashState.exchange(state.release());
    // A handler loads the state after it has claimed g_handlingThread: none claimed it now, so
    // none holds the replaced state.
    if (g_handlingThread.load() == 0)
        delete replaced;
    else if (replaced)
        g_retiredStates.push_back(replaced);
}

bool CSignalDumpWriter::WriteMinidump()
{
    std::string id;
    std::string path;
    std::vector<std::string> folders;
    {
        // Taking the id and publishing the next one is a single locked step, so two requests do
        // not aim at the same file. The id is used up even if the record fails.
        std::lock_guard<std::mutex> lock(g_lock);
        id = m_nextId;
        folders = m_folders;
        path = m_folder + "/" + id + ".dmp";
        m_nextId = MakeDumpId();
        Publish();
    }
    // Signal, code and address are 0 because nothing crashed. The pc is this method's return
    // address and so lies in its caller.
    const bool written = PrepareFolders(folders) &&
                         WriteRecord(path.c_str(), 0, 0, 0, reinterpret_cast<uintptr_t>(__builtin_return_address(0)),
                                     reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    // Called without g_lock, so the callback can use the writer's locking methods without a
    // deadlock; it is told of failed records too.
    const bool answered = m_callback ? m_callback(m_folder.c_str(), id.c_str(), m_context, written) : true;
    return written && answered;
}

} // namespace Velkor
