/*
 * Keeps one process-wide pointer to the installed calls, without owning it; the two getters differ
 * only when it is null.
 */
#include "Services/sessionServices/sessionServiceCalls.h"

#include "vkCore/vkExceptions/exception.h"

#include <atomic>

namespace Services
{
namespace
{
std::atomic<ISessionServiceCalls*> g_calls{nullptr};
} // namespace

void InstallSessionServiceCalls(ISessionServiceCalls* calls)
{
    g_calls.store(calls);
}

ISessionServiceCalls* InstalledSessionServiceCalls()
{
    return g_calls.load();
}

ISessionServiceCalls& SessionServiceCalls()
{
    // Loaded once, so the pointer checked is the one returned even if another thread replaces it.
    ISessionServiceCalls* calls = g_calls.load();
    if (!calls)
        VK_THROW_EXCEPTION_MSG("The session services are not installed: the start-up calls "
                               "Services::InstallSessionServices before it runs the controllers");
    return *calls;
}
} // namespace Services
