#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/threadPool/threadPool.h"

#include <atomic>
#include <thread>

namespace Velkor
{
namespace MessageBroker
{

class CMessageBroker;

// Works off the broker's queue: a master loop takes one entry after another and handles it
// itself or hands it to a pool of workers.
class CMessageBrokerThreads
{
public:
    explicit CMessageBrokerThreads(CMessageBroker& broker);
    ~CMessageBrokerThreads();
    VK_NO_COPY(CMessageBrokerThreads);

    // A master thread feeding a pool of at most count workers (2 started at once).
    void StartThreads(unsigned long count);
    // One master thread that handles the entries itself, in queue order.
    void StartOneThread();
    // The master loop on the calling thread, until another thread stops it.
    void StartInCurrentThread();
    void Stop();
    bool IsRunning() const { return m_running.load(); }

private:
    void threadMaster();
    void WaitUntilRunning();

    CMessageBroker& m_broker;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    bool m_usePool = false;
    std::thread m_master;
    Paralel::CThreadPool m_pool{0, 0};
};

} // namespace MessageBroker
} // namespace Velkor
