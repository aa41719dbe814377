#include "vkCore/vkParalelExecution/paralelExecutionManager/paralelExecutionManager.h"

#include "vkCore/vkParalelExecution/events/sleeper.h"
#include "vkCore/vkParalelExecution/paralelReport.h"

#include <boost/thread/thread.hpp>

#include <cstdint>
#include <cstdlib>

namespace Velkor
{
namespace ParalelExecution
{

namespace
{
const size_t g_allOnes = size_t(-1);

// The diagnostic text of the exception being handled, traced on the "trace" channel.
XString TraceCurrentFailure()
{
    const XString text = Paralel::DescribeException(std::current_exception());
    VK_PARALEL_TRACE("#ERROR in CParalelExecutionThread: %s\n", text.GetString());
    return text;
}
} // namespace

stParalelExecutionTask::~stParalelExecutionTask()
{
    if (m_owned && m_client)
        delete m_client;
}

namespace Internal
{
void CParalelExecutionThread::operator()()
{
    if (m_delay != 0 && m_delay != g_allOnes)
        Synchronization::CSleeper::SleepMiliseconds(static_cast<unsigned long>(m_delay));
    try
    {
        if (m_task.m_client)
            m_task.m_client->Execute();
    }
    catch (...)
    {
        try
        {
            m_task.m_error = TraceCurrentFailure();
        }
        catch (...)
        {
        }
    }
    m_semaphore.Release();
}

void CParalelExecutionSingleTaskThread::operator()()
{
    try
    {
        if (m_client)
            m_client->Execute();
    }
    catch (...)
    {
        try
        {
            TraceCurrentFailure();
        }
        catch (...)
        {
        }
    }
}
} // namespace Internal

CParalelExecutionManager::CParalelExecutionManager() : m_semaphore(0), m_threads(new boost::thread_group) {}

CParalelExecutionManager::~CParalelExecutionManager()
{
    Clear();
}

stParalelExecutionTask& CParalelExecutionManager::AddTask(IParalelExecutionClient* client, bool owned)
{
    std::unique_ptr<stParalelExecutionTask> task(new stParalelExecutionTask);
    task->m_client = client;
    task->m_owned = owned;
    m_tasks.push_back(task.get());
    return *task.release();
}

void CParalelExecutionManager::RegisterClient(IParalelExecutionClient* client, bool owned, size_t count)
{
    if (!client)
        return;
    if (count == 0)
    {
        if (owned)
            delete client;
        return;
    }
    AddTask(client, owned);
    for (size_t i = 1; i < count; ++i)
        AddTask(client->Duplicate(), true);
}

void CParalelExecutionManager::RegisterClient(IParalelExecutionClient& client, size_t count)
{
    RegisterClient(&client, false, count);
}

void CParalelExecutionManager::RunClientsWithoutWait(size_t maxConcurrent)
{
    // More units than tasks change nothing; 0 would never start a client.
    if (maxConcurrent == g_allOnes || maxConcurrent == 0 || maxConcurrent > m_tasks.size())
        maxConcurrent = m_tasks.size();
    m_semaphore.ChangeCount(static_cast<unsigned long>(maxConcurrent));
    for (stParalelExecutionTask* task : m_tasks)
    {
        m_semaphore.Acquire();
        const size_t startDelay = CalculateRandomDelay(m_startDelayMin, m_startDelayMax);
        const size_t threadDelay = CalculateRandomDelay(m_threadDelayMin, m_threadDelayMax);
        if (startDelay != g_allOnes)
            Synchronization::CSleeper::SleepMiliseconds(static_cast<unsigned long>(startDelay));
        try
        {
            m_threads->create_thread(Internal::CParalelExecutionThread(*task, m_semaphore, threadDelay));
        }
        catch (...)
        {
            m_semaphore.Release();
            throw;
        }
    }
}

void CParalelExecutionManager::RunClients(size_t maxConcurrent)
{
    RunClientsWithoutWait(maxConcurrent);
    WaitForClients();
}

void CParalelExecutionManager::WaitForClients()
{
    m_threads->join_all();
}

void CParalelExecutionManager::RunSingleClient(IParalelExecutionClient& client)
{
    boost::thread thread{Internal::CParalelExecutionSingleTaskThread(&client)};
    thread.detach();
}

void CParalelExecutionManager::RunSingleClient(IParalelExecutionClient* client, bool owned)
{
    if (!client)
        return;
    AddTask(client, owned);
    boost::thread thread{Internal::CParalelExecutionSingleTaskThread(client)};
    thread.detach();
}

size_t CParalelExecutionManager::CalculateRandomDelay(size_t min, size_t max)
{
    if (min == 0 || min == g_allOnes)
        return g_allOnes;
    if (max == 0 || max == g_allOnes)
        return min;
    if (max <= min)
        return min;
    const std::uint64_t r = static_cast<std::uint64_t>(std::rand());
    return static_cast<size_t>(static_cast<std::uint64_t>(min) + r % (static_cast<std::uint64_t>(max) - min));
}

void CParalelExecutionManager::SetStartDelay(size_t min, size_t max)
{
    m_startDelayMin = min;
    m_startDelayMax = max;
}

void CParalelExecutionManager::SetThreadDelay(size_t min, size_t max)
{
    m_threadDelayMin = min;
    m_threadDelayMax = max;
}

void CParalelExecutionManager::Clear()
{
    for (stParalelExecutionTask* task : m_tasks)
        delete task;
    m_tasks.clear();
}

} // namespace ParalelExecution
} // namespace Velkor
