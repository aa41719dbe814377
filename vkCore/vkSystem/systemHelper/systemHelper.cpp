#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include "vkCore/vkExceptions/exception.h"

#include <boost/filesystem/operations.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Velkor
{

// ---------------------------------------------------------------------------------------------
// CCodeLocationHelper

XString CCodeLocationHelper::GetFunctionWithClassWithNamespace(const XString& functionText)
{
    const char* text = functionText.GetString();
    const char* bracket = std::strchr(text, '(');
    if (!bracket)
        return functionText;
    const char* start = text;
    for (const char* p = text; p < bracket; ++p)
        if (*p == ' ')
            start = p + 1;
    return XString(start, static_cast<size_t>(bracket - start));
}

XString CCodeLocationHelper::GetFunctionWithClassWithNamespace(const stLocationInfo& location)
{
    return GetFunctionWithClassWithNamespace(XString(location.function ? location.function : ""));
}

XString CCodeLocationHelper::GetClassWithNamespace(const XString& functionText)
{
    XString name = GetFunctionWithClassWithNamespace(functionText);
    const char* text = name.GetString();
    const char* last = nullptr;
    for (const char* p = std::strstr(text, "::"); p; p = std::strstr(p + 1, "::"))
        last = p;
    if (!last)
        return name;
    return XString(text, static_cast<size_t>(last - text));
}

XString CCodeLocationHelper::GetClassWithNamespace(const stLocationInfo& location)
{
    return GetClassWithNamespace(XString(location.function ? location.function : ""));
}

// ---------------------------------------------------------------------------------------------
// CSystemHelper

CFilePath CSystemHelper::GetInitialPath()
{
    return CFilePath(boost::filesystem::initial_path());
}

namespace
{
int StatusOf(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return -1;
}
} // namespace

stSystemCommandResult CSystemHelper::RunSystemCommand(const XString& program, const vkListString& arguments,
                                                      unsigned long timeoutMs)
{
    stSystemCommandResult result;
    if (program.IsNullOrEmpty())
        return result;

    std::vector<std::string> texts;
    texts.emplace_back(program.GetString());
    for (const XString& argument : arguments)
        texts.emplace_back(argument.GetString());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(&text[0]);
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);

    // The program gets a process group of its own, so that the time limit ends the
    // programs it started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        return result;
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            result.timedOut = true;
            break;
        }
        pollfd entry{fds[0], POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        if (ready == 0)
            continue;
        const ssize_t count = read(fds[0], buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break; // end of the output
        result.output.Append(buffer, static_cast<size_t>(count));
    }
    close(fds[0]);

    int waitStatus = 0;
    if (result.timedOut)
    {
        kill(-child, SIGKILL);
        while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR)
        {
        }
        result.exitStatus = StatusOf(waitStatus);
        return result;
    }
    // The output is closed; the program may still run (it closed its standard output).
    for (;;)
    {
        const pid_t done = waitpid(child, &waitStatus, WNOHANG);
        if (done == child)
        {
            result.exitStatus = StatusOf(waitStatus);
            return result;
        }
        if (done < 0 && errno != EINTR)
            return result;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            result.timedOut = true;
            kill(-child, SIGKILL);
            while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR)
            {
            }
            result.exitStatus = StatusOf(waitStatus);
            return result;
        }
        usleep(1000);
    }
}

XString CSystemHelper::GetComputerName()
{
    char name[256] = {0};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return XString("");
    return XString(name);
}

// ---------------------------------------------------------------------------------------------
// CUuidHelper

namespace
{
// Random bytes drawn from the kernel's generator a block at a time (models hold thousands of
// identifiers: one getrandom(2) for each would be a system call an object). A forked child
// discards the block it inherited, so parent and child never hand out the same bytes.
class CRandomBlock
{
public:
    void Take(unsigned char* out, size_t count)
    {
        if (m_generation != s_generation.load(std::memory_order_relaxed))
        {
            m_generation = s_generation.load(std::memory_order_relaxed);
            m_used = sizeof(m_bytes);
        }
        if (sizeof(m_bytes) - m_used < count)
            Fill();
        std::memcpy(out, m_bytes + m_used, count);
        m_used += count;
    }

private:
    void Fill()
    {
        static std::once_flag registered;
        std::call_once(registered, [] {
            pthread_atfork(nullptr, nullptr, [] { s_generation.fetch_add(1, std::memory_order_relaxed); });
        });
        size_t got = 0;
        while (got < sizeof(m_bytes))
        {
            const ssize_t count = getrandom(m_bytes + got, sizeof(m_bytes) - got, 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
            {
                m_used = sizeof(m_bytes);
                VK_THROW_EXCEPTION_MSG("Can't read the system's random source. Error: %s",
                                       count == 0 ? "no bytes" : std::strerror(errno));
            }
            got += static_cast<size_t>(count);
        }
        m_used = 0;
    }

    static std::atomic<unsigned> s_generation;
    unsigned char m_bytes[256];
    size_t m_used = sizeof(m_bytes);
    unsigned m_generation = 0;
};
std::atomic<unsigned> CRandomBlock::s_generation{0};
thread_local CRandomBlock t_randomBlock;
} // namespace

XString CUuidHelper::GenerateUuid()
{
    unsigned char bytes[16];
    t_randomBlock.Take(bytes, sizeof(bytes));

    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static const char digits[] = "0123456789abcdef";
    char text[37];
    size_t position = 0;
    for (int i = 0; i < 16; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[position++] = '-';
        text[position++] = digits[bytes[i] >> 4];
        text[position++] = digits[bytes[i] & 0x0F];
    }
    text[position] = 0;
    return XString(text, 36);
}

XString CUuidHelper::GenerateUuidShortForm()
{
    XString uuid = GenerateUuid();
    uuid.Replace("-", "");
    return uuid;
}

bool CUuidHelper::IsNullUuid(const XString& uuid)
{
    return uuid.IsNullOrEmpty() || std::strcmp(uuid.GetString(), "00000000-0000-0000-0000-000000000000") == 0;
}

// ---------------------------------------------------------------------------------------------
// CIpHelper

uint32_t CIpHelper::IPToUInt(const XString& address)
{
    int a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(address.GetString(), "%d.%d.%d.%d", &a, &b, &c, &d) < 4)
        return 0;
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(c) << 8) |
           static_cast<uint32_t>(d);
}

uint32_t CIpHelper::MaskToUInt(int bits)
{
    if (bits <= 0)
        return 0;
    if (bits >= 32)
        return 0xFFFFFFFFu;
    return ~((uint32_t(1) << (32 - bits)) - 1);
}

bool CIpHelper::IsIPInRange(uint32_t address, uint32_t network, uint32_t mask)
{
    return address >= (network & mask) && address <= (network | ~mask);
}

bool CIpHelper::IsIPInRange(const XString& address, const XString& network, uint32_t maskBits)
{
    return IsIPInRange(IPToUInt(address), IPToUInt(network),
                       MaskToUInt(static_cast<int>(std::min<uint32_t>(maskBits, 32))));
}

bool CIpHelper::IsIPInRange(const XString& address, const XString& network, const XString& mask)
{
    return IsIPInRange(IPToUInt(address), IPToUInt(network), IPToUInt(mask));
}

// ---------------------------------------------------------------------------------------------
// CStdoutRedirectorLinux

CStdoutRedirectorLinux::CStdoutRedirectorLinux()
{
    int fds[2];
    if (pipe(fds) == 0)
    {
        m_pipe[0] = fds[0];
        m_pipe[1] = fds[1];
        m_savedStdout = dup(fileno(stdout));
        m_savedStderr = dup(fileno(stderr));
    }
    std::setbuf(stdout, nullptr);
    std::setbuf(stderr, nullptr);
}

CStdoutRedirectorLinux::~CStdoutRedirectorLinux()
{
    if (m_redirecting)
    {
        dup2(m_savedStdout, fileno(stdout));
        dup2(m_savedStderr, fileno(stderr));
        m_redirecting = false;
    }
    for (int fd : {m_pipe[0], m_pipe[1], m_savedStdout, m_savedStderr})
        if (fd > 0)
            close(fd);
}

void CStdoutRedirectorLinux::StartRedirecting()
{
    if (m_redirecting || m_pipe[1] <= 0)
        return;
    dup2(m_pipe[1], fileno(stdout));
    dup2(m_pipe[1], fileno(stderr));
    m_redirecting = true;
}

void CStdoutRedirectorLinux::StopRedirecting(bool collect)
{
    if (!m_redirecting)
        return;
    if (collect)
        GetOutput();
    dup2(m_savedStdout, fileno(stdout));
    dup2(m_savedStderr, fileno(stderr));
    m_redirecting = false;
}

std::string CStdoutRedirectorLinux::GetOutput()
{
    if (m_pipe[0] <= 0)
        return m_output;
    fcntl(m_pipe[0], F_SETFL, fcntl(m_pipe[0], F_GETFL) | O_NONBLOCK);
    char buffer[4096];
    for (;;)
    {
        const ssize_t count = read(m_pipe[0], buffer, sizeof(buffer));
        if (count <= 0)
            break;
        m_output.append(buffer, strnlen(buffer, static_cast<size_t>(count)));
    }
    return m_output;
}

} // namespace Velkor
