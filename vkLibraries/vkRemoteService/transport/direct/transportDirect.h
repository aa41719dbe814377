#pragma once

// A client and a server in the same process: a request sent through the client side reaches
// the server container on the caller's thread, and the server pushes requests back through an
// in-process client.

#include "vkCore/vkParalelExecution/events/eventFlag.h"
#include "vkLibraries/vkRemoteService/transport/base/transportClientBase.h"
#include "vkLibraries/vkRemoteService/transport/base/transportServerLoop.h"

#include <memory>
#include <mutex>

namespace Velkor
{
namespace RemoteService
{
class CTransportDirect;
}
} // namespace Velkor

struct stServerClientSimulator : public Velkor::RemoteService::ITransportServerClientInterface
{
    explicit stServerClientSimulator(Velkor::RemoteService::CTransportDirect* transport) : m_transport(transport) {}
    bool SendRequest(const Velkor::RemoteService::stRemoteServiceRequest& request,
                     Velkor::RemoteService::stRemoteServiceResponse& response) const override;
    bool SendNotification(const Velkor::RemoteService::stRemoteServiceRequest& request) const override;
    Velkor::RemoteService::ITransportServerInterface* GetTransportServer() override;

    Velkor::RemoteService::CTransportDirect* m_transport;
};

namespace Velkor
{
namespace RemoteService
{
class CTransportDirect : public CTransportServerLoopBase, public CTransportClientBase
{
public:
    explicit CTransportDirect(const DI::CContainer& container);
    CTransportDirect();
    // Reports its in-process client's disconnection, then stops the loop.
    ~CTransportDirect() override;

    // Server side.
    bool IsTransportConfigured() const override { return true; }
    XString GetVisualConnectionInfo() const override { return XString("Direct"); }
    void onServerInitialization() override;
    void onServerHandleConnection(XTransportConnection) override {}
    // Waits for the wake-up of StopTransport; requests never come through the loop.
    XTransportConnection onServerWaitForConnection() override;
    void onWakeupServer() override;
    void onServerDenitialization() override {}
    bool SendClientRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const;
    bool SendClientNotification(const stRemoteServiceRequest& request) const;

    // Client side. "VK-RemoteIp" that arrives with a request is removed: this transport knows
    // no peer address.
    bool SendRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const override;
    bool SendNotification(const stRemoteServiceRequest& request) const override;
    // An empty or null user switches the login off.
    void ConfigureBasicAuthentization(const XString& user, const XString& password);
    // A refused login leaves the transport unconnected; a repeated connect reports the earlier
    // in-process client's disconnection first.
    void ConnectTransport() override;
    void DisconnectTransport() override;
    bool IsConnected() const override;
    bool bIsRunning() const override { return true; }
    ITransportClientInterface* Duplicate() override;
    XString GetTransportConfiguration() override { return XString("direct"); }

    bool HasErrorState() const override;
    XString GetLastError() const override;
    // Attach and detach stay the two bases' own: each side has its container.

private:
    Synchronization::CEventFlag m_wakeUp;
    mutable std::mutex m_clientLock;
    bool m_connected = false;
    std::shared_ptr<ITransportServerClientInterface> m_client;
    bool m_basicAuth = false;
    XString m_user;
    XString m_password;
};
} // namespace RemoteService
} // namespace Velkor
