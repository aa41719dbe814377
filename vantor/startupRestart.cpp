/*
 * Gathers facts about the running process and decides from them whether it should start itself
 * again with malloc on huge pages. ReadRestartFacts fills one record from the arguments, the
 * environment, /proc and /sys; ShouldRestartWithHugePages judges that record without reading
 * anything more. RestartTunables and OwnExecutablePath then supply the environment value and the
 * path for the new start. A fact that can't be read shows as an empty text, false or -1.
 */
#include "vantor/startupRestart.h"

#include "vantor/commandOptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace Vantor
{
namespace Startup
{
namespace
{
const char* const kModelOptions[] = {"open-project", "import-project", "import-database", "self-test"};

// Start-up runs before the C++ streams exist: plain reads only.
std::string ReadFile(const char* path)
{
    std::string text;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    // Files in /proc report a size of 0, so the text is read until nothing more comes. A read
    // error ends it too and keeps what was read so far.
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool IsTraced()
{
    const std::string status = ReadFile("/proc/self/status");
    // The leading line break ties the match to the start of a line. The number behind it is the
    // tracer's process id, and 0 means that no process traces this one.
    const size_t at = status.find("\nTracerPid:");
    return at != std::string::npos && std::atoi(status.c_str() + at + std::strlen("\nTracerPid:")) != 0;
}

// Whether the mapping that holds `code` comes from the same file as /proc/self/exe; through the
// dynamic loader (`ld.so ./vantor`) /proc/self/exe is the loader.
bool LoadedFromOwnExecutable(const void* code)
{
    struct stat exe;
    if (::stat("/proc/self/exe", &exe) != 0)
        return false;
    const uintptr_t address = reinterpret_cast<uintptr_t>(code);
    const std::string maps = ReadFile("/proc/self/maps");
    for (size_t start = 0; start < maps.size();)
    {
        // A last line without a line break gives npos, which is cut to the text's size; start then
        // lies past the end and the loop stops.
        const size_t end = std::min(maps.find('\n', start), maps.size());
        const std::string line = maps.substr(start, end - start);
        start = end + 1;
        unsigned long long from = 0, to = 0, offset = 0, inode = 0;
        unsigned int major = 0, minor = 0;
        char permissions[8] = {};
        // Seven fields must be read, up to the inode; the file name behind them isn't needed.
        // "%7s" leaves room for the closing zero in the 8 bytes of permissions.
        if (std::sscanf(line.c_str(), "%llx-%llx %7s %llx %x:%x %llu", &from, &to, permissions, &offset, &major, &minor,
                        &inode) != 7)
            continue;
        // The end address of a mapping is exclusive: an address equal to `to` belongs to no byte
        // of it.
        if (address < from || address >= to)
            continue;
        // An inode number is unique only within one file system, so the device numbers must match
        // as well.
        return inode == static_cast<unsigned long long>(exe.st_ino) && major == ::major(exe.st_dev) &&
               minor == ::minor(exe.st_dev);
    }
    return false;
}

// The size of the file given to "-open-project" ("-x FILE" or "-x=FILE"); -1 when there is none
// or it can't be read.
long long ProjectBytes(const std::vector<std::string>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // The first "open-project" decides; later ones aren't looked at.
        if (CommandOptions::OptionName(argument) != "open-project")
            continue;
        const size_t equals = argument.find('=');
        std::string file;
        if (equals != std::string::npos)
            file = argument.substr(equals + 1);
        else if (i + 1 < arguments.size())
            file = arguments[i + 1];
        struct stat status;
        // A folder or a device has no useful size and counts as unknown, like a missing file.
        if (file.empty() || ::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            return -1;
        return static_cast<long long>(status.st_size);
    }
    return -1;
}
} // namespace

// One of the listed options is enough. An option that isn't in kModelOptions never leads to a
// restart.
bool BuildsModel(const std::vector<std::string>& arguments)
{
    return std::any_of(std::begin(kModelOptions), std::end(kModelOptions),
                       [&](const char* option) { return CommandOptions::NamesOption(arguments, option); });
}

bool OnlyPrintsFacts(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    for (const std::string& argument : arguments)
    {
        const std::string name = CommandOptions::OptionName(argument);
        // One other argument is enough for false: "--version" alone gives true, "--version file"
        // and "--help=x" give false.
        if (argument.find('=') != std::string::npos || (name != "version" && name != "help"))
            return false;
    }
    return true;
}

bool ShouldRestartWithHugePages(const stRestartFacts& facts)
{
    if (!facts.buildsModel)
        return false;
    // A caller's own huge page setting is respected, whatever its value.
    if (facts.hasTunables && facts.tunables.find("glibc.malloc.hugetlb") != std::string::npos)
        return false;
    // The kernel puts the active mode in brackets: "always [madvise] never" goes on, "[always]
    // madvise never" stops here, and so does an empty text from an unreadable file.
    if (facts.hugePageMode.find("[madvise]") == std::string::npos)
        return false;
    if (facts.traced || facts.underValgrind || !facts.startedAsItself)
        return false;
    // An unknown size (-1), as in a database import, doesn't prevent the restart; only a project
    // known to be small does.
    if (facts.projectBytes >= 0 && facts.projectBytes < kRestartProjectBytes)
        return false;
    return true;
}

std::string RestartTunables(const stRestartFacts& facts)
{
    const std::string own = "glibc.malloc.hugetlb=1";
    // "a=1" becomes "a=1:glibc.malloc.hugetlb=1"; a variable that is set but empty gets no leading
    // colon.
    return facts.hasTunables && !facts.tunables.empty() ? facts.tunables + ":" + own : own;
}

bool NamesTunable(const char* tunables, const std::string& name)
{
    if (!tunables)
        return false;
    for (const char* item = tunables;; ++item)
    {
        const char* end = std::strchr(item, ':');
        const size_t length = end ? size_t(end - item) : std::strlen(item);
        // The search is limited to the current item, so an '=' of a later item isn't taken. In
        // "ab:c=1" the item "ab" has none and is passed over.
        const char* equals = static_cast<const char*>(std::memchr(item, '=', length));
        // Lengths are compared first, so a name that is only the beginning of another doesn't
        // match.
        if (equals && size_t(equals - item) == name.size() && name.compare(0, name.size(), item, name.size()) == 0)
            return true;
        if (!end)
            return false;
        // This points at the colon, and the loop's ++item steps over it to the next item.
        item = end;
    }
}

stRestartFacts ReadRestartFacts(int argc, char** argv, const void* code)
{
    stRestartFacts facts;
    std::vector<std::string> arguments;
    for (int i = 1; argv && i < argc && argv[i]; ++i)
        arguments.emplace_back(argv[i]);
    facts.buildsModel = BuildsModel(arguments);
    // A run that builds no model skips all the file reads below. The other facts stay unfilled,
    // which is why ShouldRestartWithHugePages tests buildsModel first.
    if (!facts.buildsModel)
        return facts;
    if (const char* tunables = std::getenv("GLIBC_TUNABLES"))
    {
        facts.hasTunables = true;
        facts.tunables = tunables;
    }
    const std::string mode = ReadFile("/sys/kernel/mm/transparent_hugepage/enabled");
    facts.hugePageMode = mode.substr(0, mode.find('\n'));
    facts.traced = IsTraced();
    const char* preload = std::getenv("LD_PRELOAD");
    // Valgrind loads its own libraries into the program through LD_PRELOAD, and their names
    // contain this text.
    facts.underValgrind = preload && std::strstr(preload, "vgpreload") != nullptr;
    facts.startedAsItself = LoadedFromOwnExecutable(code);
    facts.projectBytes = ProjectBytes(arguments);
    return facts;
}

std::string OwnExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    // readlink writes no closing zero, so the text is built from the returned length.
    return std::string(path, static_cast<size_t>(length));
}
} // namespace Startup
} // namespace Vantor
