#include "vkLibraries/vkRemoteService/transport/base/transportClientContainer.h"

#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include "vkCore/vkTime/time/timeHelper.h"

namespace Velkor
{
namespace RemoteService
{
CRemoteClientTransportsContainer::~CRemoteClientTransportsContainer()
{
    if (m_transport)
    {
        m_transport->DisconnectTransport();
        m_transport->DetachTransportsContainer();
        m_transport.reset();
    }
}

void CRemoteClientTransportsContainer::SetClientTransport(std::shared_ptr<ITransportClientInterface> transport)
{
    m_transport = std::move(transport);
    if (!m_transport)
        return;
    m_transport->AttachTransportsContainer(this);
    if (m_transportChanged)
        m_transportChanged(*m_transport);
}

void CRemoteClientTransportsContainer::SetClientTransport(ITransportClientInterface& transport)
{
    SetClientTransport(std::shared_ptr<ITransportClientInterface>(&transport, KeepAliveDeallocator()));
}

void CRemoteClientTransportsContainer::UnregisterClientTransport()
{
    if (!m_transport)
        return;
    m_transport->DetachTransportsContainer();
    m_transport.reset();
}

void CRemoteClientTransportsContainer::Connect(bool wait)
{
    if (!m_transport)
        VK_THROW_EXCEPTION_MSG("Can't connect without transport");
    m_transport->ConnectTransport();
    if (wait)
        while (!m_transport->IsConnected())
            CTimeHelper::Sleep(1);
}

void CRemoteClientTransportsContainer::Disconnect()
{
    if (m_transport)
        m_transport->DisconnectTransport();
}

bool CRemoteClientTransportsContainer::IsConnected() const
{
    return m_transport && m_transport->IsConnected();
}

bool CRemoteClientTransportsContainer::bIsRunning() const
{
    return m_transport && m_transport->bIsRunning();
}

bool CRemoteClientTransportsContainer::HasErrorState() const
{
    return m_transport && m_transport->HasErrorState();
}

XString CRemoteClientTransportsContainer::GetLastError() const
{
    return m_transport ? m_transport->GetLastError() : String::NullString();
}

void CRemoteClientTransportsContainer::SetBasicAuth(const XString& user, const XString& password)
{
    if (m_transport)
        m_transport->SetBasicAuthentization(user, password);
}

void CRemoteClientTransportsContainer::SetTransportChangedCallback(TTransportChangedCallback callback)
{
    m_transportChanged = std::move(callback);
}

} // namespace RemoteService
} // namespace Velkor
