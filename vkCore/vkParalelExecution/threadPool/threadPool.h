#pragma once

#include "vkCore/vkDebug/noCopy.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

namespace Velkor
{
namespace Synchronization
{
class CEventFlag;
}

namespace Paralel
{

namespace Private
{
// Reports the failed copy of a task holder (which must only ever be moved).
void ReportHolderCopied();

// A function and its arguments, owned by one task and only ever moved. std::function needs a
// copy constructor; calling it is a failed check and leaves an empty holder behind.
template <class F, class... Args>
class TupleParamHolder
{
public:
    TupleParamHolder(F&& function, Args&&... arguments)
        : m_content(std::in_place, std::forward<F>(function), std::forward<Args>(arguments)...)
    {
    }
    TupleParamHolder(TupleParamHolder&&) = default;
    TupleParamHolder(const TupleParamHolder&) { ReportHolderCopied(); }
    TupleParamHolder& operator=(TupleParamHolder&&) = default;
    TupleParamHolder& operator=(const TupleParamHolder&) = delete;

    void operator()()
    {
        if (!m_content)
            throw std::bad_function_call();
        std::apply([](auto& function, auto&... arguments) { function(arguments...); }, *m_content);
    }

private:
    std::optional<std::tuple<std::decay_t<F>, std::decay_t<Args>...>> m_content;
};
} // namespace Private

// The cores this process may run on (its affinity, as taskset or a container sets it), at least one.
unsigned AvailableCores();

// Runs task functions from one first-in, first-out queue on a growing set of worker threads,
// started on demand up to an adjustable maximum and kept until the pool is stopped.
// A task that lets an exception out is reported on the "message" channel; its worker goes on.
class CThreadPool
{
public:
    typedef std::function<void()> TTask;

    CThreadPool(unsigned long maximum, unsigned long count);
    ~CThreadPool();
    VK_NO_COPY(CThreadPool);

    // A lower maximum stops (and joins) every worker first; count workers are started in any case.
    void ChangeMaximumThreads(unsigned long maximum, unsigned long count);
    void AddTaskFunction(TTask&& task);

    template <class F, class... Args>
    void AddTask(F&& function, Args&&... arguments)
    {
        AddTaskFunction(
            TTask(Private::TupleParamHolder<F, Args...>(std::forward<F>(function), std::forward<Args>(arguments)...)));
    }

    // Returns when every worker is idle and the queue is empty (or no worker exists).
    void WaitForQueue();
    void ClearTasks();
    void StopThreads(bool join);

    unsigned long GetThreadCount() const { return m_threadCount.load(); }
    unsigned long GetIdleCount() const { return m_idleCount.load(); }
    unsigned long GetMaximumThreads() const { return m_maximum.load(); }
    size_t GetQueueSize();

private:
    void CreateThreadInternal(bool waitForStart);
    void StopThreadsInternal();
    void worker_loop(Synchronization::CEventFlag* started);

    std::list<std::thread> m_workers;
    std::mutex m_threadsMutex;
    std::atomic<unsigned long> m_maximum{0};
    std::atomic<unsigned long> m_threadCount{0};
    std::atomic<unsigned long> m_idleCount{0};
    std::deque<TTask> m_queue;
    std::mutex m_queueMutex;
    std::condition_variable m_queueCondition;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_stopping{false}; // a stop holds the threads mutex
};

} // namespace Paralel
} // namespace Velkor
