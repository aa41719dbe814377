#include "vkLibraries/vkRemoteService/transport/direct/transportDirect.h"

#include "vkLibraries/vkRemoteService/security/transportSecurity.h"

bool stServerClientSimulator::SendRequest(const Velkor::RemoteService::stRemoteServiceRequest& request,
                                          Velkor::RemoteService::stRemoteServiceResponse& response) const
{
    return m_transport->SendClientRequest(request, response);
}

bool stServerClientSimulator::SendNotification(const Velkor::RemoteService::stRemoteServiceRequest& request) const
{
    return m_transport->SendClientNotification(request);
}

Velkor::RemoteService::ITransportServerInterface* stServerClientSimulator::GetTransportServer()
{
    return m_transport;
}

namespace Velkor
{
namespace RemoteService
{
namespace
{
stRemoteServiceRequest WithoutPeerAddress(const stRemoteServiceRequest& request)
{
    stRemoteServiceRequest copy = request;
    copy.metadata.Erase(g_securityKeyRemoteIp);
    return copy;
}
} // namespace

CTransportDirect::CTransportDirect(const DI::CContainer& container) : CTransportServerLoopBase(container) {}

CTransportDirect::CTransportDirect() : CTransportServerLoopBase() {}

CTransportDirect::~CTransportDirect()
{
    DisconnectTransport();
    StopAndJoin();
}

void CTransportDirect::onServerInitialization()
{
    m_wakeUp.ResetEvent();
}

XTransportConnection CTransportDirect::onServerWaitForConnection()
{
    m_wakeUp.WaitAndResetEvent(Synchronization::CEventFlag::kInfinite);
    return XTransportConnection();
}

void CTransportDirect::onWakeupServer()
{
    m_wakeUp.SetEvent();
}

bool CTransportDirect::SendClientRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const
{
    CTransportClientBase::ProceedIncommingRequest(request, response);
    return true;
}

bool CTransportDirect::SendClientNotification(const stRemoteServiceRequest& request) const
{
    CTransportClientBase::ProceedIncommingNotification(request);
    return true;
}

bool CTransportDirect::SendRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const
{
    CTransportServerLoopBase::OnRequestReceived(WithoutPeerAddress(request), response);
    return true;
}

bool CTransportDirect::SendNotification(const stRemoteServiceRequest& request) const
{
    CTransportServerLoopBase::OnNotificationReceived(WithoutPeerAddress(request));
    return true;
}

void CTransportDirect::ConfigureBasicAuthentization(const XString& user, const XString& password)
{
    std::lock_guard<std::mutex> hold(m_clientLock);
    if (!user.IsNullOrEmpty())
    {
        m_basicAuth = true;
        m_user = user;
        m_password = password;
        return;
    }
    m_basicAuth = false;
    m_user = XString("");
    m_password = XString("");
}

void CTransportDirect::ConnectTransport()
{
    XString user;
    XString password;
    bool basicAuth;
    {
        std::lock_guard<std::mutex> hold(m_clientLock);
        basicAuth = m_basicAuth;
        user = m_user;
        password = m_password;
    }
    if (basicAuth && !OnClientAuthentiate(user, password))
        return;
    DisconnectTransport();
    std::shared_ptr<ITransportServerClientInterface> client(new stServerClientSimulator(this));
    {
        std::lock_guard<std::mutex> hold(m_clientLock);
        m_client = client;
        m_connected = true;
    }
    CTransportServerLoopBase::OnClientConnected(*client);
}

void CTransportDirect::DisconnectTransport()
{
    std::shared_ptr<ITransportServerClientInterface> client;
    {
        std::lock_guard<std::mutex> hold(m_clientLock);
        m_connected = false;
        client.swap(m_client);
    }
    if (client)
        CTransportServerLoopBase::OnClientDisconnected(*client);
}

bool CTransportDirect::IsConnected() const
{
    std::lock_guard<std::mutex> hold(m_clientLock);
    return m_connected;
}

ITransportClientInterface* CTransportDirect::Duplicate()
{
    return new CTransportDirect(GetDiContainer());
}

bool CTransportDirect::HasErrorState() const
{
    return CTransportServerLoopBase::HasErrorState() || CTransportClientBase::HasErrorState();
}

XString CTransportDirect::GetLastError() const
{
    if (CTransportServerLoopBase::HasErrorState())
        return CTransportServerLoopBase::GetLastError();
    return CTransportClientBase::GetLastError();
}
} // namespace RemoteService
} // namespace Velkor
