#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/infrastructureNodes.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkCore/vkTime/time/timeHelper.h"

namespace Velkor
{
namespace RemoteService
{
namespace
{
const double kNullDouble = 1.7976931348623157e308;
const char* const kNodeTimeFormat = "%Y-%m-%d %H:%M:%S%F";

void ReportNodeError(const char* text)
{
    if (g_customXErrorChannelHandler)
    {
        g_customXErrorChannelHandler(false);
        return;
    }
    if (IsChannelActive(MessageCenter::g_channelError))
        VK_TRACE(MessageCenter::g_channelError, "%s", text);
}

template <class T>
T& NotNull(const boost::shared_ptr<T>& pointer, const char* name)
{
    if (!pointer)
        VK_THROW_EXCEPTION_MSG("Can't get interface for %s, because it is null", name);
    return *pointer;
}
} // namespace

// ---- securities and stopper ----

boost::shared_ptr<ITransportSecurityService> CTransportSecurityMetaApiKey::CreateServiceSecurity() const
{
    if (m_apiKey.IsNullOrEmpty())
        return boost::shared_ptr<ITransportSecurityService>(new CNoSecurity());
    return boost::shared_ptr<ITransportSecurityService>(new CRemoteServiceApiKeySecurity(m_apiKey));
}

boost::shared_ptr<ITransportSecurityProxy> CTransportSecurityMetaApiKey::CreateProxySecurity() const
{
    if (m_apiKey.IsNullOrEmpty())
        return boost::shared_ptr<ITransportSecurityProxy>(new CNoSecurity());
    return boost::shared_ptr<ITransportSecurityProxy>(new CRemoteProxyApiKeySecurity(m_apiKey));
}

void CDetachedStopper::Run(std::function<void()> stop)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_thread.joinable())
        m_thread.join();
    m_thread = std::thread(std::move(stop));
}

void CDetachedStopper::Join()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

// ---- agent ----

CInfrastructureAgentService::CInfrastructureAgentService(CInfrastructureAgent& agent,
                                                         const ITransportSecurityService& security)
    : IRemoteServiceWithDefinition(security, CInfrastructureAgentDefinition::Get()), m_agent(agent)
{
}

void CInfrastructureAgentService::ProceedCommand(const stRemoteServiceRequest& request,
                                                 stRemoteServiceResponse& response)
{
    if (request.command == "ping")
        response.SetData(TEXT, XString("pong"));
    else if (request.command == "getUuid")
        response.SetData(TEXT, m_agent.GetUuid());
    else if (request.command == "onCoordinatorDisconnected")
        m_agent.onCoordinatorDisconnected();
    else
        VK_THROW_EXCEPTION_MSG("Unknown command [%ts] in service [%ts]", request.command, request.service);
}

CInfrastructureAgent::CInfrastructureAgent(DI::CContainer& container, XString uuid, XString computerId)
    : m_container(container), m_transportMeta(&container.Get<ITransportMeta>()),
      m_securityMeta(&container.Get<ITransportSecurityMeta>()), m_clock(&container.Get<IDateTimeProvider>()),
      m_ptrSecurityAgentToCoordinator(m_securityMeta->CreateProxySecurity()),
      m_ptrTransportAgentToCoordinator(m_transportMeta->CreateClientInterface()),
      m_ptrSecurityAgentListen(m_securityMeta->CreateServiceSecurity()),
      m_ptrTransportAgentListen(m_transportMeta->CreateServerInterface(container)), m_maintenanceServer(m_server),
      m_coordinatorProxy(*m_ptrTransportAgentToCoordinator, *m_ptrSecurityAgentToCoordinator),
      m_agentService(*this, *m_ptrSecurityAgentListen),
      m_maintenanceService(m_maintenanceServer, *m_ptrSecurityAgentListen),
      m_uuid(uuid.IsNullOrEmpty() ? XString("agn-") + CUuidHelper::GenerateUuidShortForm() : uuid),
      m_computerId(computerId.IsNullOrEmpty()
                       ? XString("cmp-") + container.Get<IInstallationIdSource>().GetOrCreateInstallationId()
                       : computerId),
      m_connectionString("")
{
    m_server.RegisterServerTransport(*m_ptrTransportAgentListen);
    m_server.RegisterRemoteService(m_agentService);
    m_server.RegisterRemoteService(m_maintenanceService);
}

CInfrastructureAgent::~CInfrastructureAgent()
{
    m_stopper.Join();
    if (m_connected)
        ReportNodeError("#ERROR: Destroying agent connected to coordinator. Please disconnect it first.\n");
    m_server.UnregisterAllTransports();
}

void CInfrastructureAgent::SetupListenConnection(XString listen, XString announced)
{
    m_connectionString = announced.IsNullOrEmpty() ? listen : announced;
    m_ptrTransportAgentListen->ConfigureTransport(listen);
}

void CInfrastructureAgent::ConnectToCoordinator(XString coordinator)
{
    if (m_connectionString.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Agent isn't configured. Missing connection string");
    if (m_connectionString.Find(':') == size_t(-1))
        VK_THROW_EXCEPTION_MSG("Can't connect to coordinator, missing port in connection string [%ts], requires "
                               "(IP:PORT)",
                               m_connectionString);
    m_stopper.Join();
    m_ptrTransportAgentToCoordinator->ConfigureTransport(coordinator);
    const unsigned long long t0 = CTimeHelper::GetTickCount64();
    const stConnectToCoordinatorResult result = m_coordinatorProxy.ConnectToCoordinator(m_uuid, m_connectionString);
    const CTime now = m_clock->GetCurrentDateTime();
    const unsigned long long t1 = CTimeHelper::GetTickCount64();
    const double differenceNs = (static_cast<double>(now.GetMicrosecodsSinceEpoch()) -
                                 static_cast<double>(result.coordinatorTime.GetMicrosecodsSinceEpoch())) *
                                1000.0;
    m_clockOffset = (differenceNs - static_cast<double>(t1 - t0) * 0.5) / 1e9;
    m_connected = result.accepted;
    m_coordinatorProxy.SetAgentConfiguration(m_uuid, m_clockOffset);
    if (m_connected)
        m_server.RunTransports(true);
}

void CInfrastructureAgent::Disconnect(bool tellCoordinator)
{
    if (!m_connected.exchange(false))
        return;
    if (tellCoordinator)
        m_coordinatorProxy.DisconnectFromCoordinator(m_uuid);
    m_server.StopTransports(true);
}

double CInfrastructureAgent::PingConnectedCoordinator()
{
    return m_coordinatorProxy.Ping();
}

boost::shared_ptr<ITransportClientInterface> CInfrastructureAgent::GetTransportToAgent(XString uuid)
{
    const XString connection = m_coordinatorProxy.GetConnectionStringToAgent(uuid);
    boost::shared_ptr<ITransportClientInterface> transport = m_transportMeta->CreateClientInterface();
    transport->ConfigureTransport(connection);
    return transport;
}

boost::shared_ptr<ITransportSecurityProxy> CInfrastructureAgent::GetSecurityToAgent(XString)
{
    return m_securityMeta->CreateProxySecurity();
}

double CInfrastructureAgent::PingAnotherAgent(XString uuid)
{
    boost::shared_ptr<ITransportClientInterface> transport = GetTransportToAgent(uuid);
    boost::shared_ptr<ITransportSecurityProxy> security = m_securityMeta->CreateProxySecurity();
    CInfrastructureAgentProxy proxy(*transport, *security);
    return proxy.Ping();
}

void CInfrastructureAgent::onCoordinatorDisconnected()
{
    m_connected = false;
    m_stopper.Run([this] {
        m_server.StopTransports(true);
        if (IAgentDisconnectionListener* listener = m_disconnectionListener)
            listener->OnDisconnectedFromCoordinator();
    });
}

ITransportClientInterface& CInfrastructureAgent::GetTransportToCoordinator()
{
    return NotNull(m_ptrTransportAgentToCoordinator, "m_ptrTransportAgentToCoordinator");
}

ITransportSecurityProxy& CInfrastructureAgent::GetSecurityToCoordinator()
{
    return NotNull(m_ptrSecurityAgentToCoordinator, "m_ptrSecurityAgentToCoordinator");
}

ITransportServerInterface& CInfrastructureAgent::GetTransportAgentListen()
{
    return NotNull(m_ptrTransportAgentListen, "m_ptrTransportAgentListen");
}

ITransportSecurityService& CInfrastructureAgent::GetSecurityAgenListen()
{
    return NotNull(m_ptrSecurityAgentListen, "m_ptrSecurityAgentListen");
}

// ---- coordinator ----

CInfrastructureCoordinatorService::CInfrastructureCoordinatorService(CInfrastructureCoordinator& coordinator,
                                                                     const ITransportSecurityService& security)
    : IRemoteServiceWithDefinition(security, CInfrastructureCoordinatorDefinition::Get()), m_coordinator(coordinator)
{
}

XString CInfrastructureCoordinatorService::EvaluateBetterConnectionString(XString connectionString, XString sender)
{
    if (sender.IsNullOrEmpty() || std::strncmp(connectionString.GetString(), "localhost", 9) != 0)
        return connectionString;
    const size_t colon = connectionString.ReverseFind(":");
    const XString port = colon == size_t(-1) ? XString("") : XString(connectionString.GetString() + colon + 1);
    return port.IsNullOrEmpty() ? sender : sender + ":" + port;
}

void CInfrastructureCoordinatorService::ProceedCommand(const stRemoteServiceRequest& request,
                                                       stRemoteServiceResponse& response)
{
    const XString& command = request.command;
    const XString empty("");
    if (command == "ConnectToCoordinator")
    {
        const XString connection =
            EvaluateBetterConnectionString(request.params.GetWithDefault("connectionString", empty), request.sender);
        const stConnectToCoordinatorResult result =
            m_coordinator.onConnectToCoordinator(request.params.GetWithDefault("uuid", empty), connection);
        response.params["tmConnectionTime"] = result.coordinatorTime.ToString(kNodeTimeFormat);
        response.SetData(TEXT, XString(result.accepted ? "true" : "false"));
    }
    else if (command == "DisconnectFromCoordinator")
        response.SetData(TEXT,
                         XString(m_coordinator.onDisconnectFromCoordinator(request.params.GetWithDefault("uuid", empty))
                                     ? "true"
                                     : "false"));
    else if (command == "SetAgentConfiguration")
    {
        m_coordinator.onSetAgentConfiguration(
            request.params.GetWithDefault("uuid", empty),
            request.params.GetWithDefault("dbAgentToCoordinatorTimeOffset", empty).AsDouble());
        response.SetData(TEXT, XString("true"));
    }
    else if (command == "Ping")
        response.SetData(TEXT, XString("pong"));
    else if (command == "GetConnectionStringToAgent")
        response.SetData(
            TEXT, m_coordinator.GetClientStructByUuid(request.params.GetWithDefault("uuid", empty)).connectionString);
    else if (command == "StopCoordinator")
    {
        // Runs on a serving thread of the server it stops.
        m_coordinator.StopDetached();
        response.SetData(TEXT, XString("ok"));
    }
    else
        VK_THROW_EXCEPTION_MSG("Unknown command [%ts] in service [%ts]", command, request.service);
}

CInfrastructureCoordinator::CInfrastructureCoordinator(const DI::CContainer& container)
    : m_container(container), m_transportMeta(&container.Get<ITransportMeta>()),
      m_securityMeta(&container.Get<ITransportSecurityMeta>()), m_clock(&container.Get<IDateTimeProvider>()),
      m_listenSecurity(m_securityMeta->CreateServiceSecurity()), m_maintenanceServer(m_server),
      m_maintenanceService(m_maintenanceServer, *m_listenSecurity), m_coordinatorService(*this, *m_listenSecurity)
{
    m_server.RegisterRemoteService(m_coordinatorService);
    m_server.RegisterRemoteService(m_maintenanceService);
}

CInfrastructureCoordinator::~CInfrastructureCoordinator()
{
    m_stopper.Join();
    {
        Synchronization::CMutexLockGuard guard(m_registryLock);
        if (!m_registry.empty())
            ReportNodeError(
                "#ERROR: Destroying infrastructure coordinator with connected agents. Please disconnect it first.\n");
    }
    m_server.UnregisterAllTransports();
}

void CInfrastructureCoordinator::SetupListenConnection(XString connection)
{
    if (m_listenTransport)
        VK_THROW_EXCEPTION_MSG("Listen transport already initialized");
    boost::shared_ptr<ITransportServerInterface> transport = m_transportMeta->CreateServerInterface(m_container);
    transport->ConfigureTransport(connection);
    m_listenTransport = transport;
    m_server.RegisterServerTransport(*m_listenTransport);
    if (HasCustomExceptionHandler())
        m_listenTransport->SetCustomExceptionHandler(GetCustomExceptionHandler());
}

void CInfrastructureCoordinator::StartListenInThread()
{
    m_stopper.Join();
    m_server.RunTransports(true);
}

void CInfrastructureCoordinator::Stop()
{
    DisconnectAllAgents(true);
    m_server.StopTransports(true);
}

void CInfrastructureCoordinator::StopDetached()
{
    m_stopper.Run([this] { Stop(); });
}

bool CInfrastructureCoordinator::IsCoordinatorRunning() const
{
    return m_server.IsAllTransportRunning();
}

bool CInfrastructureCoordinator::IsCoordinatorFinalized() const
{
    return !m_server.IsAllTransportRunning() && m_server.IsAllTransportFinalized();
}

void CInfrastructureCoordinator::DisconnectAllAgents(bool notify)
{
    Synchronization::CMutexLockGuard guard(m_registryLock);
    for (const auto& entry : m_registry)
    {
        if (notify)
        {
            try
            {
                GetProxyToAgent(entry.first)->onCoordinatorDisconnected();
            }
            catch (...)
            {
            }
        }
        if (m_disconnectionListener)
            m_disconnectionListener->OnAgentDisconnected(entry.first);
    }
    m_registry.clear();
}

std::map<XString, double> CInfrastructureCoordinator::PingConnectedAgents()
{
    Synchronization::CMutexLockGuard guard(m_registryLock);
    std::map<XString, double> result;
    for (auto& entry : m_registry)
    {
        entry.second.lastPingTime = m_clock->GetCurrentDateTime();
        boost::shared_ptr<CInfrastructureAgentProxy> proxy = GetProxyToAgent(entry.first);
        try
        {
            result[entry.first] = proxy->Ping();
        }
        catch (...)
        {
            result[entry.first] = kNullDouble;
        }
    }
    return result;
}

void CInfrastructureCoordinator::RefreshOnlineAgents()
{
    for (const auto& entry : PingConnectedAgents())
        if (entry.second == kNullDouble)
            onDisconnectFromCoordinator(entry.first);
}

boost::shared_ptr<CInfrastructureAgentProxy> CInfrastructureCoordinator::GetProxyToAgent(XString uuid)
{
    return boost::shared_ptr<CInfrastructureAgentProxy>(
        new CInfrastructureAgentProxy(boost::shared_ptr<ITransportConnectionInterface>(GetTransportToAgent(uuid)),
                                      m_securityMeta->CreateProxySecurity()));
}

boost::shared_ptr<ITransportClientInterface> CInfrastructureCoordinator::GetTransportToAgent(XString uuid)
{
    const XString connection = GetClientStructByUuid(uuid).connectionString;
    boost::shared_ptr<ITransportClientInterface> transport = m_transportMeta->CreateClientInterface();
    transport->ConfigureTransport(connection);
    return transport;
}

boost::shared_ptr<ITransportSecurityProxy> CInfrastructureCoordinator::GetSecurityToAgent(XString)
{
    return m_securityMeta->CreateProxySecurity();
}

CInfrastructureCoordinator::stClientStruct CInfrastructureCoordinator::GetClientStructByUuid(XString uuid) const
{
    Synchronization::CMutexLockGuard guard(m_registryLock);
    const auto found = m_registry.find(uuid);
    if (found == m_registry.end())
        VK_THROW_EXCEPTION_MSG("Unknown agent with uuid [%ts]", uuid);
    return found->second;
}

long CInfrastructureCoordinator::GetAgentsCount() const
{
    Synchronization::CMutexLockGuard guard(m_registryLock);
    return static_cast<long>(m_registry.size());
}

stConnectToCoordinatorResult CInfrastructureCoordinator::onConnectToCoordinator(XString uuid, XString connectionString)
{
    Synchronization::CMutexLockGuard guard(m_registryLock);
    const CTime now = m_clock->GetCurrentDateTime();
    stClientStruct entry;
    entry.uuid = uuid;
    entry.connectionString = connectionString;
    entry.lastPingTime = now;
    entry.connectTime = now;
    m_registry[uuid] = entry;
    stConnectToCoordinatorResult result;
    result.accepted = true;
    result.coordinatorTime = m_clock->GetCurrentDateTime();
    return result;
}

bool CInfrastructureCoordinator::onDisconnectFromCoordinator(XString uuid)
{
    Synchronization::CMutexLockGuard guard(m_registryLock);
    m_registry.erase(uuid);
    // Also for a uuid that was not registered.
    if (m_disconnectionListener)
        m_disconnectionListener->OnAgentDisconnected(uuid);
    return true;
}

void CInfrastructureCoordinator::SetDisconnectionListener(ICoordinatorDisconnectionListener* listener)
{
    Synchronization::CMutexLockGuard guard(m_registryLock);
    m_disconnectionListener = listener;
}

void CInfrastructureCoordinator::onSetAgentConfiguration(XString uuid, double offset)
{
    Synchronization::CMutexLockGuard guard(m_registryLock);
    const auto found = m_registry.find(uuid);
    if (found == m_registry.end())
        VK_THROW_EXCEPTION_MSG("Integrity error, unknown client uuid [%ts] to set configuration", uuid);
    found->second.clockOffset = offset;
}
} // namespace RemoteService
} // namespace Velkor
