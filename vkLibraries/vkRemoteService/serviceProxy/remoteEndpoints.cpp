#include "vkLibraries/vkRemoteService/serviceProxy/remoteEndpoints.h"

namespace Velkor
{
namespace RemoteService
{
namespace
{
void ProceedNotification(const CRemoteServiceContainer& services, const stRemoteServiceRequest& request)
{
    stRemoteServiceResponse response(20140725, 1);
    services.ProceedCommandAndHandleExceptions(request, response);
}
} // namespace

// ---- CRemoteClient ----

CRemoteClient::CRemoteClient()
{
    Initialize();
}

CRemoteClient::CRemoteClient(const ICustomExceptionHandler& handler) : CRemoteServiceContainer(handler)
{
    Initialize();
}

CRemoteClient::~CRemoteClient()
{
    // The transport goes first, while the handlers it may call still exist.
    if (m_transport)
    {
        m_transport->DisconnectTransport();
        m_transport->DetachTransportsContainer();
        m_transport.reset();
    }
}

void CRemoteClient::Initialize()
{
    SetTransportChangedCallback(
        [this](ITransportClientInterface& transport) { CRemoteProxyContainer::SetDefaultTransport(transport); });
    CRemoteServiceContainer::SetDefaultSecurity(boost::shared_ptr<ITransportSecurityService>(new CNoSecurity()));
}

void CRemoteClient::OnRequestReceived(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const
{
    ProceedCommandAndHandleExceptions(request, response);
}

void CRemoteClient::OnNotificationReceived(const stRemoteServiceRequest& request) const
{
    ProceedNotification(*this, request);
}

// ---- CRemoteServerClient ----

CRemoteServerClient::CRemoteServerClient(ITransportServerClientInterface& client) : m_client(client)
{
    SetDefaultTransport(client);
    SetDefaultSecurity(boost::shared_ptr<ITransportSecurityProxy>(new CNoSecurity()));
}

// ---- CRemoteServer ----

CRemoteServer::CRemoteServer() = default;

CRemoteServer::CRemoteServer(const ICustomExceptionHandler& handler) : CRemoteServiceContainer(handler) {}

CRemoteServer::~CRemoteServer()
{
    UnregisterAllTransports();
    Synchronization::CMutexLockGuard guard(m_clientsLock);
    m_clients.clear();
}

std::list<boost::shared_ptr<CRemoteServerClient>> CRemoteServer::GetConnectedClients() const
{
    Synchronization::CMutexLockGuard guard(m_clientsLock);
    std::list<boost::shared_ptr<CRemoteServerClient>> clients;
    for (const auto& entry : m_clients)
        clients.push_back(entry.second);
    return clients;
}

XString CRemoteServer::GenerateServiceDefinitionXml() const
{
    return CRemoteServiceContainer::GenerateServiceDefinitionXml();
}

void CRemoteServer::OnRequestReceived(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const
{
    ProceedCommandAndHandleExceptions(request, response);
}

void CRemoteServer::OnNotificationReceived(const stRemoteServiceRequest& request) const
{
    ProceedNotification(*this, request);
}

void CRemoteServer::OnClientConnected(ITransportServerClientInterface& client)
{
    CRemoteServerTransportsContainer::OnClientConnected(client);
    boost::shared_ptr<CRemoteServerClient> entry(new CRemoteServerClient(client));
    Synchronization::CMutexLockGuard guard(m_clientsLock);
    m_clients[&client] = entry;
}

void CRemoteServer::OnClientDisconnected(ITransportServerClientInterface& client)
{
    CRemoteServerTransportsContainer::OnClientDisconnected(client);
    boost::shared_ptr<CRemoteServerClient> released;
    Synchronization::CMutexLockGuard guard(m_clientsLock);
    const auto found = m_clients.find(&client);
    if (found == m_clients.end())
        return;
    released = found->second;
    m_clients.erase(found);
}
} // namespace RemoteService
} // namespace Velkor
