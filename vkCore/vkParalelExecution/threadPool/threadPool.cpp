#include "vkCore/vkParalelExecution/threadPool/threadPool.h"

#include "vkCore/vkParalelExecution/events/eventFlag.h"
#include "vkCore/vkParalelExecution/paralelReport.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <sched.h>

namespace Velkor
{
namespace Paralel
{

namespace
{
constexpr unsigned long kAbsent = ~0UL;

// The one of a and b that pick chooses; an absent one gives way to the other.
template <class Pick>
unsigned long PresentOf(unsigned long a, unsigned long b, Pick pick)
{
    if (a == kAbsent)
        return b;
    if (b == kAbsent)
        return a;
    return pick(a, b);
}

unsigned long MinOf(unsigned long a, unsigned long b)
{
    return PresentOf(a, b, [](unsigned long x, unsigned long y) { return std::min(x, y); });
}

unsigned long MaxOf(unsigned long a, unsigned long b)
{
    return PresentOf(a, b, [](unsigned long x, unsigned long y) { return std::max(x, y); });
}
} // namespace

unsigned AvailableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

void Private::ReportHolderCopied()
{
    ReportFailedCheck("TupleParamHolder");
}

CThreadPool::CThreadPool(unsigned long maximum, unsigned long count)
{
    if (maximum != 0)
        ChangeMaximumThreads(maximum, count);
}

CThreadPool::~CThreadPool()
{
    ClearTasks();
    StopThreads(true);
}

void CThreadPool::ChangeMaximumThreads(unsigned long maximum, unsigned long count)
{
    const unsigned long current = m_maximum.load();
    if (current < maximum)
        m_maximum = maximum;
    else if (current > maximum)
    {
        std::lock_guard<std::mutex> threads(m_threadsMutex);
        m_stopping = true;
        StopThreadsInternal();
        m_maximum = maximum;
        m_stopping = false;
    }

    std::lock_guard<std::mutex> queue(m_queueMutex);
    const unsigned long freeSlots = maximum > m_threadCount.load() ? maximum - m_threadCount.load() : 0;
    unsigned long n = MinOf(static_cast<unsigned long>(m_queue.size()), freeSlots);
    n = MaxOf(n, count);
    std::lock_guard<std::mutex> threads(m_threadsMutex);
    for (unsigned long i = 0; i < n; ++i)
        CreateThreadInternal(false);
}

void CThreadPool::AddTaskFunction(TTask&& task)
{
    std::lock_guard<std::mutex> queue(m_queueMutex);
    m_queue.push_back(std::move(task));
    if (m_idleCount.load() == 0 && m_threadCount.load() < m_maximum.load())
    {
        // While a stop holds the threads mutex it joins the workers, which need the queue mutex
        // this thread holds: no worker is started then. A lowered maximum starts the workers
        // the queue needs once the old ones are gone.
        std::unique_lock<std::mutex> threads(m_threadsMutex, std::try_to_lock);
        while (!threads.owns_lock() && !m_stopping.load())
        {
            std::this_thread::yield();
            threads.try_lock();
        }
        if (threads.owns_lock() && m_idleCount.load() == 0 && m_threadCount.load() < m_maximum.load())
            CreateThreadInternal(true);
    }
    m_queueCondition.notify_one();
}

void CThreadPool::WaitForQueue()
{
    for (;;)
    {
        if (m_threadCount.load() == 0)
            return; // nothing would ever take a queued task
        if (m_idleCount.load() != m_threadCount.load())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        std::lock_guard<std::mutex> queue(m_queueMutex);
        if (m_queue.empty())
            return;
    }
}

void CThreadPool::ClearTasks()
{
    std::deque<TTask> dropped;
    {
        std::lock_guard<std::mutex> queue(m_queueMutex);
        dropped.swap(m_queue);
    }
}

size_t CThreadPool::GetQueueSize()
{
    std::lock_guard<std::mutex> queue(m_queueMutex);
    return m_queue.size();
}

void CThreadPool::StopThreads(bool join)
{
    std::lock_guard<std::mutex> threads(m_threadsMutex);
    m_stopping = true;
    StopThreadsInternal();
    m_stopping = false;
}

void CThreadPool::StopThreadsInternal()
{
    // Workers test the flag under the queue mutex and wait in short slices, so a worker that is
    // about to wait sees the flag at the latest after one slice, without this thread taking the
    // queue mutex (which ranks before the threads mutex).
    m_stop = true;
    m_queueCondition.notify_all();
    for (std::thread& worker : m_workers)
        if (worker.joinable())
            worker.join();
    m_workers.clear();
    m_threadCount = 0;
    m_stop = false;
}

void CThreadPool::CreateThreadInternal(bool waitForStart)
{
    Synchronization::CEventFlag started;
    m_workers.emplace_back(&CThreadPool::worker_loop, this, waitForStart ? &started : nullptr);
    if (waitForStart)
        started.WaitForEvent(Synchronization::CEventFlag::kInfinite);
    ++m_threadCount;
}

void CThreadPool::worker_loop(Synchronization::CEventFlag* started)
{
    if (started)
        started->SetEvent();
    while (!m_stop.load())
    {
        TTask task;
        {
            std::unique_lock<std::mutex> queue(m_queueMutex);
            if (m_queue.empty() && !m_stop.load())
            {
                ++m_idleCount;
                while (m_queue.empty() && !m_stop.load())
                    m_queueCondition.wait_for(queue, std::chrono::milliseconds(20));
                --m_idleCount;
            }
            if (m_stop.load())
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        try
        {
            task();
        }
        catch (...)
        {
            ReportCurrentException("#ERROR in CThreadPool: %s\n", __FILE__, __LINE__, __PRETTY_FUNCTION__);
        }
        try
        {
            task = TTask();
        }
        catch (...)
        {
            ReportCurrentException("#ERROR in CThreadPool: %s\n", __FILE__, __LINE__, __PRETTY_FUNCTION__);
        }
    }
}

} // namespace Paralel
} // namespace Velkor
