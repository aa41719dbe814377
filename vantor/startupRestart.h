#pragma once

// The tool's one restart at start-up: a run that builds a model fills hundreds of megabytes of
// fresh heap, and where the system gives huge pages only on request, glibc puts its heap on them
// only when told so by GLIBC_TUNABLES at start. The restart is made only where it serves: a run
// that builds a model, started by the kernel as this executable (not through the dynamic
// loader), with no tracer or valgrind in the way, and not for a small project file. It runs the
// executable's own file, so the process keeps its name.

#include <string>
#include <vector>

namespace Vantor
{
namespace Startup
{
// What the decision reads, gathered by ReadRestartFacts or written by a test.
struct stRestartFacts
{
    bool buildsModel = false;     // an option builds a model (BuildsModel)
    bool hasTunables = false;     // GLIBC_TUNABLES is set
    std::string tunables;         // its value
    std::string hugePageMode;     // the line of /sys/kernel/mm/transparent_hugepage/enabled
    bool traced = false;          // a debugger or tracer is attached (TracerPid)
    bool underValgrind = false;   // valgrind's preload libraries are in LD_PRELOAD
    bool startedAsItself = false; // /proc/self/exe is the file this code was loaded from
    long long projectBytes = -1;  // the size of the file "-open-project" names; -1 unknown
};

// A project file smaller than this opens into a heap that huge pages do not pay for: the restart
// costs more than it saves.
constexpr long long kRestartProjectBytes = 256 * 1024;

// True when an option of the command line builds a model: opening or importing a project,
// importing a database or the self-test. "-x", "--x" and "-x=value" name the option x.
bool BuildsModel(const std::vector<std::string>& arguments);

// True when the command line is only "-version" and "-help" options: the run prints and ends
// without a model.
bool OnlyPrintsFacts(const std::vector<std::string>& arguments);

// The one decision: a run whose options build no model is never restarted.
bool ShouldRestartWithHugePages(const stRestartFacts& facts);

// The value GLIBC_TUNABLES gets for the restart: the caller's tunables, then the huge-page heap.
std::string RestartTunables(const stRestartFacts& facts);

// True when the tunables text (GLIBC_TUNABLES: "name=value" items between colons; null for none)
// sets the tunable of that exact name.
bool NamesTunable(const char* tunables, const std::string& name);

// The facts of this process. `code` is an address inside the executable. The options are read
// first; the rest comes from /proc, /sys and the project file, and is read only for a run whose
// options build a model (the others keep their defaults).
stRestartFacts ReadRestartFacts(int argc, char** argv, const void* code);

// The file to start again: the resolved path of /proc/self/exe; empty when it can't be read.
std::string OwnExecutablePath();
} // namespace Startup
} // namespace Vantor
