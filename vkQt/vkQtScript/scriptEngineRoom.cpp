/*
 * Tries out, with a throwaway mapping, whether the address space of the process's first script
 * engine fits under the limit, and raises an error before the engine's constructor is reached when
 * it does not. An atomic flag, set by NewScriptEngine and read by RequireScriptEngineRoom,
 * switches the trial off for the whole process once an engine exists.
 */
#include "vkQt/vkQtScript/scriptEngineRoom.h"

#include "vkCore/vkExceptions/exception.h"

#include <atomic>

#include <sys/mman.h>
#include <sys/resource.h>

namespace Velkor
{
namespace QtScript
{
namespace
{
std::atomic<bool> g_engineMade{false};

long Megabytes(rlim_t bytes)
{
    // The division truncates; the engine's (2048 + 64) * 1024 * 1024 bytes give 2112.
    return static_cast<long>(bytes / (1024 * 1024));
}
} // namespace

void RequireScriptEngineRoom()
{
    if (g_engineMade.load(std::memory_order_acquire))
        return;
    struct rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    // The same kind of reservation the engine makes: it fits now or the engine would not.
    void* block =
        ::mmap(nullptr, kScriptEngineAddressSpace, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // A block that fits is unmapped at once, so that the engine can take the room itself.
    if (block != MAP_FAILED)
    {
        ::munmap(block, kScriptEngineAddressSpace);
        return;
    }
    VK_THROW_EXCEPTION_MSG("The script engine needs %d MB of address space, more than the limit of this process "
                           "(ulimit -v, %d MB) leaves; raise the limit",
                           Megabytes(kScriptEngineAddressSpace), Megabytes(limit.rlim_cur));
}

std::unique_ptr<QScriptEngine> NewScriptEngine()
{
    RequireScriptEngineRoom();
    std::unique_ptr<QScriptEngine> engine(new QScriptEngine());
    // Set after the constructor has returned: one that throws leaves the trial on for the next
    // call.
    g_engineMade.store(true, std::memory_order_release);
    return engine;
}
} // namespace QtScript
} // namespace Velkor
