#pragma once

// Agents and their coordinator: each runs a remote server of its own; agents register at the
// coordinator with the connection string at which they are reached and ask it for the strings
// of other agents.

#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkCore/vkTime/time/dateTimeProvider.h"
#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/infrastructureDefinitions.h"
#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/installationIdSource.h"
#include "vkLibraries/vkRemoteService/services/maintenanceService/maintenanceService.h"
#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemory.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace Velkor
{
namespace RemoteService
{
class ITransportSecurityMeta
{
public:
    virtual ~ITransportSecurityMeta() = default;
    virtual boost::shared_ptr<ITransportSecurityService> CreateServiceSecurity() const = 0;
    virtual boost::shared_ptr<ITransportSecurityProxy> CreateProxySecurity() const = 0;
};

// Securities by API key; an empty key gives the securities that check nothing.
class CTransportSecurityMetaApiKey : public ITransportSecurityMeta
{
public:
    explicit CTransportSecurityMetaApiKey(const XString& apiKey) : m_apiKey(apiKey) {}
    boost::shared_ptr<ITransportSecurityService> CreateServiceSecurity() const override;
    boost::shared_ptr<ITransportSecurityProxy> CreateProxySecurity() const override;

private:
    XString m_apiKey;
};

// Told when the coordinator drops the agent, after the agent has stopped its transports (on a
// thread of the agent's own).
class IAgentDisconnectionListener
{
public:
    virtual ~IAgentDisconnectionListener() = default;
    virtual void OnDisconnectedFromCoordinator() = 0;
};

// Told, with the agent's uuid, when an agent leaves the coordinator's registry or asks to leave
// it; called with the registry lock held.
class ICoordinatorDisconnectionListener
{
public:
    virtual ~ICoordinatorDisconnectionListener() = default;
    virtual void OnAgentDisconnected(XString uuid) = 0;
};

class IInfrastructureConnectionResolver
{
public:
    virtual ~IInfrastructureConnectionResolver() = default;
    virtual boost::shared_ptr<ITransportClientInterface> GetTransportToAgent(XString uuid) = 0;
    virtual boost::shared_ptr<ITransportSecurityProxy> GetSecurityToAgent(XString uuid) = 0;
};

// Runs one stop at a time on a thread of its own, so that a serving thread can stop its server.
class CDetachedStopper
{
public:
    ~CDetachedStopper() { Join(); }
    void Run(std::function<void()> stop);
    void Join();

private:
    std::mutex m_lock;
    std::thread m_thread;
};

class CInfrastructureAgent;

class CInfrastructureAgentService : public IRemoteServiceWithDefinition
{
public:
    CInfrastructureAgentService(CInfrastructureAgent& agent, const ITransportSecurityService& security);
    void ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) override;

private:
    CInfrastructureAgent& m_agent;
};

class CInfrastructureAgent : public IInfrastructureConnectionResolver
{
public:
    // Takes the ITransportMeta, ITransportSecurityMeta and IDateTimeProvider of the container; an
    // empty computer id is "cmp-" and the container's IInstallationIdSource's id.
    CInfrastructureAgent(DI::CContainer& container, XString uuid, XString computerId);
    ~CInfrastructureAgent() override;

    // An empty announced string announces the listen string.
    void SetupListenConnection(XString listen, XString announced);
    // Raises when the agent's announced string names no port.
    void ConnectToCoordinator(XString coordinator);
    void Disconnect(bool tellCoordinator);
    bool IsConnectedToCoordinator() const { return m_connected; }
    double PingConnectedCoordinator();
    double PingAnotherAgent(XString uuid);
    boost::shared_ptr<ITransportClientInterface> GetTransportToAgent(XString uuid) override;
    boost::shared_ptr<ITransportSecurityProxy> GetSecurityToAgent(XString uuid) override;
    // Stops the agent's server on another thread: it is called on one of its serving threads.
    virtual void onCoordinatorDisconnected();
    // Waits for a stop that onCoordinatorDisconnected started.
    void WaitForDetachedStop() { m_stopper.Join(); }
    // Not owned; null tells nobody.
    void SetDisconnectionListener(IAgentDisconnectionListener* listener) { m_disconnectionListener = listener; }

    const XString& GetUuid() const { return m_uuid; }
    const XString& GetComputerId() const { return m_computerId; }
    double GetClockOffset() const { return m_clockOffset; }
    CRemoteServer& GetServer() { return m_server; }
    ITransportClientInterface& GetTransportToCoordinator();
    ITransportSecurityProxy& GetSecurityToCoordinator();
    ITransportServerInterface& GetTransportAgentListen();
    ITransportSecurityService& GetSecurityAgenListen();

private:
    DI::CContainer& m_container;
    ITransportMeta* m_transportMeta;
    ITransportSecurityMeta* m_securityMeta;
    IDateTimeProvider* m_clock;
    boost::shared_ptr<ITransportSecurityProxy> m_ptrSecurityAgentToCoordinator;
    boost::shared_ptr<ITransportClientInterface> m_ptrTransportAgentToCoordinator;
    boost::shared_ptr<ITransportSecurityService> m_ptrSecurityAgentListen;
    boost::shared_ptr<ITransportServerInterface> m_ptrTransportAgentListen;
    CRemoteServer m_server;
    CMaintenanceServer m_maintenanceServer;
    CInfrastructureCoordinatorProxy m_coordinatorProxy;
    CInfrastructureAgentService m_agentService;
    CMaintenanceRemoteService m_maintenanceService;
    XString m_uuid;
    XString m_computerId;
    XString m_connectionString;
    std::atomic<bool> m_connected{false};
    double m_clockOffset = 0;
    std::atomic<IAgentDisconnectionListener*> m_disconnectionListener{nullptr};
    CDetachedStopper m_stopper;
};

class CInfrastructureCoordinator;

class CInfrastructureCoordinatorService : public IRemoteServiceWithDefinition
{
public:
    CInfrastructureCoordinatorService(CInfrastructureCoordinator& coordinator,
                                      const ITransportSecurityService& security);
    void ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) override;
    // "localhost[:port]" announced by a sender becomes "<sender>[:port]".
    static XString EvaluateBetterConnectionString(XString connectionString, XString sender);

private:
    CInfrastructureCoordinator& m_coordinator;
};

class CInfrastructureCoordinator : public IInfrastructureConnectionResolver, public IClassWithCustomExceptionHandler
{
public:
    struct stClientStruct
    {
        XString uuid;
        XString connectionString;
        CTime lastPingTime;
        CTime connectTime;
        double clockOffset = 1.7976931348623157e308;
    };

    explicit CInfrastructureCoordinator(const DI::CContainer& container);
    ~CInfrastructureCoordinator() override;

    void SetupListenConnection(XString connection);
    void StartListenInThread();
    void Stop();
    // Stop() on another thread, for a serving thread of the coordinator's own server.
    void StopDetached();
    void WaitForDetachedStop() { m_stopper.Join(); }
    bool IsCoordinatorRunning() const;
    bool IsCoordinatorFinalized() const;
    void DisconnectAllAgents(bool notify);
    std::map<XString, double> PingConnectedAgents();
    void RefreshOnlineAgents();
    boost::shared_ptr<CInfrastructureAgentProxy> GetProxyToAgent(XString uuid);
    boost::shared_ptr<ITransportClientInterface> GetTransportToAgent(XString uuid) override;
    boost::shared_ptr<ITransportSecurityProxy> GetSecurityToAgent(XString uuid) override;
    // A copy of the entry; raises "Unknown agent with uuid [%s]".
    stClientStruct GetClientStructByUuid(XString uuid) const;
    long GetAgentsCount() const;
    stConnectToCoordinatorResult onConnectToCoordinator(XString uuid, XString connectionString);
    bool onDisconnectFromCoordinator(XString uuid);
    void onSetAgentConfiguration(XString uuid, double offset);
    // Not owned; null tells nobody.
    void SetDisconnectionListener(ICoordinatorDisconnectionListener* listener);

private:
    const DI::CContainer& m_container;
    ITransportMeta* m_transportMeta;
    ITransportSecurityMeta* m_securityMeta;
    IDateTimeProvider* m_clock;
    boost::shared_ptr<ITransportSecurityService> m_listenSecurity;
    boost::shared_ptr<ITransportServerInterface> m_listenTransport;
    CRemoteServer m_server;
    CMaintenanceServer m_maintenanceServer;
    CMaintenanceRemoteService m_maintenanceService;
    CInfrastructureCoordinatorService m_coordinatorService;
    mutable Synchronization::CMutexRecursiveLock m_registryLock;
    std::map<XString, stClientStruct> m_registry;
    ICoordinatorDisconnectionListener* m_disconnectionListener = nullptr;
    CDetachedStopper m_stopper;
};
} // namespace RemoteService
} // namespace Velkor
