#include "vkCore/vkMessageBroker/messageBrokerThreads.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageBroker/messageBroker.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <memory>

namespace Velkor
{
namespace MessageBroker
{

CMessageBrokerThreads::CMessageBrokerThreads(CMessageBroker& broker) : m_broker(broker) {}

CMessageBrokerThreads::~CMessageBrokerThreads()
{
    m_stop = true;
    if (m_master.joinable())
        m_master.join();
}

void CMessageBrokerThreads::WaitUntilRunning()
{
    while (!m_running.load())
        CTimeHelper::SleepMicro(100);
}

void CMessageBrokerThreads::StartThreads(unsigned long count)
{
    m_stop = false;
    m_usePool = true;
    m_pool.ChangeMaximumThreads(count, 2);
    m_master = std::thread(&CMessageBrokerThreads::threadMaster, this);
    WaitUntilRunning();
}

void CMessageBrokerThreads::StartOneThread()
{
    m_stop = false;
    m_usePool = false;
    m_master = std::thread(&CMessageBrokerThreads::threadMaster, this);
    WaitUntilRunning();
}

void CMessageBrokerThreads::StartInCurrentThread()
{
    m_stop = false;
    m_usePool = false;
    threadMaster();
}

void CMessageBrokerThreads::Stop()
{
    m_stop = true;
    if (m_master.joinable())
        m_master.join();
}

void CMessageBrokerThreads::threadMaster()
{
    m_running = true;
    while (!m_stop.load())
    {
        try
        {
            stMessageBrokerEvent entry = m_broker.WaitForEvent(500);
            if (entry.IsEmpty())
                continue;
            if (m_usePool)
            {
                std::unique_ptr<stMessageBrokerEvent> copy(new stMessageBrokerEvent(entry));
                CMessageBroker* broker = &m_broker;
                m_pool.AddTask([broker](std::unique_ptr<stMessageBrokerEvent>& held) { broker->ProceedEvent(*held); },
                               std::move(copy));
            }
            else
                m_broker.ProceedEvent(entry);
        }
        catch (const CException& e)
        {
            VK_TRACE(MessageCenter::g_channelMessage,
                     "#EXCEPTION (Velkor::exception) in CMessageBrokerThreads::threadMaster\n%s",
                     e.GetDiagnosticInformation());
        }
        catch (...)
        {
            VK_TRACE(MessageCenter::g_channelMessage, "#EXCEPTION (unknown) in CMessageBrokerThreads::threadMaster\n");
        }
    }
    m_running = false;
    m_pool.WaitForQueue();
}

} // namespace MessageBroker
} // namespace Velkor
