#pragma once

// The two sides of a remote-service connection in one object each: a client with its transport,
// proxies and the services it offers the server; a server with its transports, services and
// one proxy container per connected client.

#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"
#include "vkLibraries/vkRemoteService/serviceProxy/remoteServiceContainer.h"
#include "vkLibraries/vkRemoteService/transport/base/transportClientContainer.h"
#include "vkLibraries/vkRemoteService/transport/base/transportServerContainer.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>

namespace Velkor
{
namespace RemoteService
{
class IRemoteClient
{
public:
    virtual ~IRemoteClient() = default;
};

class IRemoteServer
{
public:
    virtual ~IRemoteServer() = default;
    virtual XString GenerateServiceDefinitionXml() const = 0;
};

class IRemoteServerClient
{
public:
    virtual ~IRemoteServerClient() = default;
};

class CRemoteClient : public IRemoteClient,
                      public CRemoteServiceContainer,
                      public CRemoteProxyContainer,
                      public CRemoteClientTransportsContainer
{
public:
    CRemoteClient();
    explicit CRemoteClient(const ICustomExceptionHandler& handler);
    ~CRemoteClient() override;

    // Makes every client transport set from now on the proxies' default transport.
    void Initialize();

    void OnRequestReceived(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const override;
    void OnNotificationReceived(const stRemoteServiceRequest& request) const override;
};

// Stands for one connected client; its proxies call services of that client.
class CRemoteServerClient : public IRemoteServerClient, public CRemoteProxyContainer
{
public:
    explicit CRemoteServerClient(ITransportServerClientInterface& client);
    ITransportServerClientInterface& GetClientTransport() const { return m_client; }

private:
    ITransportServerClientInterface& m_client;
};

class CRemoteServer : public IRemoteServer, public CRemoteServiceContainer, public CRemoteServerTransportsContainer
{
public:
    CRemoteServer();
    explicit CRemoteServer(const ICustomExceptionHandler& handler);
    // Stops and detaches the transports while the server's handlers still exist.
    ~CRemoteServer() override;

    std::list<boost::shared_ptr<CRemoteServerClient>> GetConnectedClients() const;
    XString GenerateServiceDefinitionXml() const override;

    void OnRequestReceived(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const override;
    void OnNotificationReceived(const stRemoteServiceRequest& request) const override;
    void OnClientConnected(ITransportServerClientInterface& client) override;
    void OnClientDisconnected(ITransportServerClientInterface& client) override;

private:
    mutable Synchronization::CMutexLock m_clientsLock;
    std::map<ITransportServerClientInterface*, boost::shared_ptr<CRemoteServerClient>> m_clients;
};
} // namespace RemoteService
} // namespace Velkor
