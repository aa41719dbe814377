#include "vkLibraries/vkRemoteService/transport/cron/transportCron.h"

#include "vkCore/vkTime/time/timeHelper.h"

#include <algorithm>

namespace Velkor
{
namespace RemoteService
{
CTransportCron::~CTransportCron()
{
    StopAndJoin();
}

void CTransportCron::RegisterRequest(stRemoteServiceRequest& request, long interval)
{
    stCronTable entry;
    entry.interval = interval;
    entry.request = request;
    m_shortestInterval = m_table.empty() ? interval : std::min<long long>(m_shortestInterval, interval);
    m_table.push_back(entry);
}

void CTransportCron::RegisterRequest(XString service, XString command, ITransportSecurityService& security,
                                     long interval)
{
    stRemoteServiceRequest request(20140725, 1);
    request.service = service;
    request.command = command;
    security.SignRequest(request);
    RegisterRequest(request, interval);
}

bool CTransportCron::IsTransportConfigured() const
{
    return !m_table.empty();
}

XTransportConnection CTransportCron::onServerWaitForConnection()
{
    for (;;)
    {
        if (IsStopRequested())
            return XTransportConnection();
        const unsigned long long now = CTimeHelper::GetTickCount64();
        for (stCronTable& entry : m_table)
        {
            const long long elapsedMs = static_cast<long long>(static_cast<double>(now - entry.lastDelivery) / 1e6);
            if (elapsedMs > entry.interval)
            {
                entry.lastDelivery = now;
                return XTransportConnection(new stTransportConnectionInfo<stCronTable*>(&entry));
            }
        }
        const unsigned long wait = m_table.empty()
                                       ? Synchronization::CEventFlag::kInfinite
                                       : static_cast<unsigned long>(std::max<long long>(m_shortestInterval, 1));
        m_wakeUp.WaitAndResetEvent(wait);
    }
}

void CTransportCron::onWakeupServer()
{
    m_wakeUp.SetEvent();
}

void CTransportCron::onServerHandleConnection(XTransportConnection connection)
{
    auto* info = dynamic_cast<stTransportConnectionInfo<stCronTable*>*>(connection.get());
    if (!info)
        return;
    stRemoteServiceRequest request = info->data->request;
    request.metadata.Erase(g_securityKeyRemoteIp);
    OnNotificationReceived(request);
}
} // namespace RemoteService
} // namespace Velkor
