#pragma once

// The contract between infrastructure agents and their coordinator: the two service
// definitions and the proxies that call them.

#include "vkCore/vkTime/time/time.h"
#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"

namespace Velkor
{
namespace RemoteService
{
class CInfrastructureAgentDefinition : public IRemoteDefinition
{
public:
    CInfrastructureAgentDefinition();
    static const CInfrastructureAgentDefinition& Get();
};

class CInfrastructureCoordinatorDefinition : public IRemoteDefinition
{
public:
    CInfrastructureCoordinatorDefinition();
    static const CInfrastructureCoordinatorDefinition& Get();
};

struct stConnectToCoordinatorResult
{
    CTime coordinatorTime;
    bool accepted = false;
};

class CInfrastructureAgentProxy : public CRemoteProxyWithDefinition<CInfrastructureAgentDefinition>
{
public:
    using CRemoteProxyWithDefinition::CRemoteProxyWithDefinition;

    // Milliseconds until the answer; raises "Ping failed. Invalid response [%s]" unless it is "pong".
    double Ping() const;
    XString GetUuid() const;
    void onCoordinatorDisconnected() const;
};

class CInfrastructureCoordinatorProxy : public CRemoteProxyWithDefinition<CInfrastructureCoordinatorDefinition>
{
public:
    CInfrastructureCoordinatorProxy(ITransportConnectionInterface& transport, ITransportSecurityProxy& security)
        : CRemoteProxyWithDefinition(transport, security)
    {
    }

    stConnectToCoordinatorResult ConnectToCoordinator(XString uuid, XString connectionString);
    bool DisconnectFromCoordinator(XString uuid);
    double Ping();
    XString GetConnectionStringToAgent(XString uuid);
    void StopCoordinator();
    bool SetAgentConfiguration(XString uuid, double agentToCoordinatorTimeOffset);
};
} // namespace RemoteService
} // namespace Velkor
