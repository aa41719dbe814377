#pragma once

// The base of every server transport, and the container that registers a server's transports
// under handles, runs and stops them together, checks logins and hands incoming requests to
// its callbacks and then to its own handler.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkCore/vkLogger/callbackHandleHolder.h"
#include "vkCore/vkLogger/callbackList.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkLibraries/vkRemoteService/transport/base/iTransportServer.h"
#include "vkLibraries/vkRemoteService/transport/base/requestHooks.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>

namespace Velkor
{
namespace RemoteService
{
class IRemoteTransportsServerContainer
{
public:
    virtual ~IRemoteTransportsServerContainer() = default;
    virtual void ProceedIncommingRequest(const stRemoteServiceRequest& request,
                                         stRemoteServiceResponse& response) const = 0;
    virtual void ProceedIncommingNotification(const stRemoteServiceRequest& request) const = 0;
    virtual void UnregisterServerTransport(ITransportServerInterface& transport) = 0;
    virtual void OnRequestReceived(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const = 0;
    virtual void OnNotificationReceived(const stRemoteServiceRequest& request) const = 0;
    virtual bool OnClientAuthenticate(const ITransportServerInterface* transport, const XString& user,
                                      const XString& password) = 0;
    virtual void OnClientConnected(ITransportServerClientInterface& client) = 0;
    virtual void OnClientDisconnected(ITransportServerClientInterface& client) = 0;
};

class CTransportServerBase : public ITransportServerInterface
{
public:
    // The container is not owned; without one, a process-wide empty container is used.
    explicit CTransportServerBase(const DI::CContainer& container);
    CTransportServerBase();
    VK_NO_COPY(CTransportServerBase);
    // Unregisters the transport from its server container.
    ~CTransportServerBase() override;

    bool IsTransportFinalizing() const override { return false; }
    XString GetVisualConnectionInfo() const override { return XString(""); }
    bool HasErrorState() const override;
    XString GetLastError() const override;
    void AttachTransportsContainer(IRemoteTransportsServerContainer* container) override;
    void DetachTransportsContainer() override;

    void OnRequestReceived(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const;
    void OnNotificationReceived(const stRemoteServiceRequest& request) const;
    bool OnClientAuthentiate(const XString& user, const XString& password) const;
    void OnClientConnected(ITransportServerClientInterface& client) const;
    void OnClientDisconnected(ITransportServerClientInterface& client) const;
    void SetErrorState(const XString& error);
    void ResetErrorState();

    const DI::CContainer& GetDiContainer() const { return m_diContainer; }

protected:
    const DI::CContainer& m_diContainer;
    IRemoteTransportsServerContainer* m_container = nullptr;

private:
    mutable Synchronization::CMutexLock m_errorLock;
    bool m_errorState = false;
    XString m_lastError;
};

class CRemoteServerTransportsContainer : public CIncommingCommands<IRemoteTransportsServerContainer>
{
public:
    CRemoteServerTransportsContainer();
    VK_NO_COPY(CRemoteServerTransportsContainer);
    // Stops, waits for and detaches every transport.
    ~CRemoteServerTransportsContainer() override;

    // Handles come from a counter and are never reused.
    long RegisterServerTransport(const boost::shared_ptr<ITransportServerInterface>& transport);
    // The caller keeps the transport alive while it is registered.
    long RegisterServerTransport(ITransportServerInterface& transport);
    void UnregisterServerTransport(ITransportServerInterface& transport) override;
    void UnregisterAllTransports();

    // Raises, naming the transport's type, on a transport that is not configured; with wait,
    // also when the transports are not all running within waitLimitMs.
    void RunTransports(bool wait, long waitLimitMs = 30000);
    void StopTransports(bool wait);

    // Raises "Transport interface with handle [%d] not exists".
    ITransportServerInterface& GetServerTransportInterface(long handle);
    const ITransportServerInterface& GetServerTransportInterface(long handle) const;
    // The first transport of exactly this type; raises "Can't find transport with such type".
    ITransportServerInterface& GetServerTransportInterfaceByType(const std::type_info& type);

    bool IsAllTransportRunning() const;
    bool IsAllTransportFinalized() const;
    long GetTransportsCount() const;
    long GetConnectedClientTransportsCount() const;
    std::list<ITransportServerClientInterface*> GetConnectedClientTransports() const;
    void SetAllowedBasicAuth(const XString& user, const XString& password);
    bool HasErrorState() const;
    XString GetLastError() const;
    bool OnClientAuthenticate(const ITransportServerInterface* transport, const XString& user,
                              const XString& password) override;
    void OnClientConnected(ITransportServerClientInterface& client) override;
    void OnClientDisconnected(ITransportServerClientInterface& client) override;

private:
    struct stPrivate;
    std::unique_ptr<stPrivate> m_private;
};

// A container whose handlers are replaceable functions.
class CRemoteServerTransportsDebugContainer : public CRequestHooks<CRemoteServerTransportsContainer>
{
public:
    std::function<void(ITransportServerClientInterface&)> m_onClientConnected;
    std::function<void(ITransportServerClientInterface&)> m_onClientDisconnected;

    ~CRemoteServerTransportsDebugContainer() override { UnregisterAllTransports(); }

    void OnClientConnected(ITransportServerClientInterface& client) override
    {
        CRemoteServerTransportsContainer::OnClientConnected(client);
        if (m_onClientConnected)
            m_onClientConnected(client);
    }
    void OnClientDisconnected(ITransportServerClientInterface& client) override
    {
        CRemoteServerTransportsContainer::OnClientDisconnected(client);
        if (m_onClientDisconnected)
            m_onClientDisconnected(client);
    }
};

// The readable name of a type, for messages.
XString ReadableTypeName(const std::type_info& type);
} // namespace RemoteService
} // namespace Velkor
