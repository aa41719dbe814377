#pragma once

// Runs registered clients side by side, each on a thread of its own, at most a given number at
// once, with optional random pauses before each start and inside each client's thread.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/events/semaphore.h"
#include "vkCore/vkString/vkString.h"

#include <cstddef>
#include <list>
#include <memory>

namespace boost
{
class thread_group;
}

namespace Velkor
{
namespace ParalelExecution
{

class IParalelExecutionClient
{
public:
    virtual ~IParalelExecutionClient() = default;
    // A new client doing the same work; the caller owns it.
    virtual IParalelExecutionClient* Duplicate() = 0;
    virtual void Execute() = 0;
};

struct stParalelExecutionTask
{
    stParalelExecutionTask() = default;
    VK_NO_COPY(stParalelExecutionTask);
    ~stParalelExecutionTask();

    IParalelExecutionClient* m_client = nullptr;
    bool m_owned = false;
    XString m_error{""}; // diagnostic text of the last run's failure
};

namespace Internal
{
class CParalelExecutionThread
{
public:
    CParalelExecutionThread(stParalelExecutionTask& task, Synchronization::CSemaphore& semaphore, size_t delay)
        : m_task(task), m_semaphore(semaphore), m_delay(delay)
    {
    }
    void operator()();

private:
    stParalelExecutionTask& m_task;
    Synchronization::CSemaphore& m_semaphore;
    size_t m_delay = size_t(-1);
};

class CParalelExecutionSingleTaskThread
{
public:
    explicit CParalelExecutionSingleTaskThread(IParalelExecutionClient* client) : m_client(client) {}
    void operator()();

private:
    IParalelExecutionClient* m_client;
};
} // namespace Internal

class CParalelExecutionManager
{
public:
    static constexpr size_t g_noLimit = size_t(-1);

    CParalelExecutionManager();
    ~CParalelExecutionManager();
    VK_NO_COPY(CParalelExecutionManager);

    // The client and count - 1 owned duplicates; a count of 0 registers nothing (and deletes
    // an owned client).
    void RegisterClient(IParalelExecutionClient* client, bool owned, size_t count);
    void RegisterClient(IParalelExecutionClient& client, size_t count);

    // Starts every task on its own thread, at most maxConcurrent at once (all ones or 0: all);
    // returns once the last one has started.
    void RunClientsWithoutWait(size_t maxConcurrent);
    void RunClients(size_t maxConcurrent);
    void WaitForClients();

    // Runs a client once on a detached thread; the pointer form also registers it.
    void RunSingleClient(IParalelExecutionClient& client);
    void RunSingleClient(IParalelExecutionClient* client, bool owned);

    // All ones (no pause) for a minimum of 0 or all ones; the minimum for a maximum of 0 or
    // all ones; else min + rand() mod (max - min).
    static size_t CalculateRandomDelay(size_t min, size_t max);

    // Pause bounds in milliseconds; all ones means no pause.
    void SetStartDelay(size_t min, size_t max);
    void SetThreadDelay(size_t min, size_t max);

    // Deletes the tasks (and the owned clients); only while no client thread runs.
    void Clear();

    const std::list<stParalelExecutionTask*>& GetTasks() const { return m_tasks; }

private:
    stParalelExecutionTask& AddTask(IParalelExecutionClient* client, bool owned);

    std::list<stParalelExecutionTask*> m_tasks;
    Synchronization::CSemaphore m_semaphore;
    std::unique_ptr<boost::thread_group> m_threads;
    size_t m_startDelayMin = size_t(-1);
    size_t m_startDelayMax = size_t(-1);
    size_t m_threadDelayMin = size_t(-1);
    size_t m_threadDelayMax = size_t(-1);
};

} // namespace ParalelExecution
} // namespace Velkor
