#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/infrastructureDefinitions.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkTime/time/timeHelper.h"

namespace Velkor
{
namespace RemoteService
{
namespace
{
stRemoteServiceRequest InfrastructureRequest(const CServiceDefinition& definition, const char* command)
{
    stRemoteServiceRequest request(20140725, 1);
    request.service = definition.GetName();
    request.command = command;
    return request;
}

template <class TProxy>
double MeasuredPing(const TProxy& proxy, const char* command)
{
    stRemoteServiceRequest request = InfrastructureRequest(proxy.GetRemoteDefinition(), command);
    stRemoteServiceResponse response(20140725, 1);
    const unsigned long long start = CTimeHelper::GetTickCount64();
    const XString answer = proxy.SendRequestToServer(request, response);
    const unsigned long long end = CTimeHelper::GetTickCount64();
    if (!(answer == "pong"))
        VK_THROW_EXCEPTION_MSG("Ping failed. Invalid response [%ts]", answer);
    return static_cast<double>(end - start) / 1e6;
}
} // namespace

CInfrastructureAgentDefinition::CInfrastructureAgentDefinition()
    : IRemoteDefinition("infrastructureAgentService", SecurityNoValidation)
{
    AddCommand("ping");
    AddCommand("getUuid");
    AddCommand("onCoordinatorDisconnected");
}

const CInfrastructureAgentDefinition& CInfrastructureAgentDefinition::Get()
{
    static const CInfrastructureAgentDefinition definition;
    return definition;
}

CInfrastructureCoordinatorDefinition::CInfrastructureCoordinatorDefinition()
    : IRemoteDefinition("infrastructureCoordinatorService", SecurityNoValidation)
{
    CServiceDefinitionCommand& connect = AddCommand("ConnectToCoordinator");
    connect.AddParam("uuid");
    connect.AddParam("connectionString");
    AddCommand("DisconnectFromCoordinator").AddParam("uuid");
    AddCommand("Ping");
    AddCommand("GetConnectionStringToAgent").AddParam("uuid");
    AddCommand("StopCoordinator");
    CServiceDefinitionCommand& configuration = AddCommand("SetAgentConfiguration");
    configuration.AddParam("uuid");
    configuration.AddParam("dbAgentToCoordinatorTimeOffset");
}

const CInfrastructureCoordinatorDefinition& CInfrastructureCoordinatorDefinition::Get()
{
    static const CInfrastructureCoordinatorDefinition definition;
    return definition;
}

double CInfrastructureAgentProxy::Ping() const
{
    return MeasuredPing(*this, "ping");
}

XString CInfrastructureAgentProxy::GetUuid() const
{
    stRemoteServiceRequest request = InfrastructureRequest(CInfrastructureAgentDefinition::Get(), "getUuid");
    stRemoteServiceResponse response(20140725, 1);
    return SendRequestToServer(request, response);
}

void CInfrastructureAgentProxy::onCoordinatorDisconnected() const
{
    stRemoteServiceRequest request =
        InfrastructureRequest(CInfrastructureAgentDefinition::Get(), "onCoordinatorDisconnected");
    stRemoteServiceResponse response(20140725, 1);
    SendRequestToServer(request, response);
}

stConnectToCoordinatorResult CInfrastructureCoordinatorProxy::ConnectToCoordinator(XString uuid,
                                                                                   XString connectionString)
{
    stRemoteServiceRequest request =
        InfrastructureRequest(CInfrastructureCoordinatorDefinition::Get(), "ConnectToCoordinator");
    request.params["uuid"] = uuid;
    request.params["connectionString"] = connectionString;
    stRemoteServiceResponse response(20140725, 1);
    SendRequestToServer(request, response);
    stConnectToCoordinatorResult result;
    result.coordinatorTime = response.params.GetWithDefault("tmConnectionTime", String::NullString()).AsTime();
    result.accepted = true;
    return result;
}

bool CInfrastructureCoordinatorProxy::DisconnectFromCoordinator(XString uuid)
{
    stRemoteServiceRequest request =
        InfrastructureRequest(CInfrastructureCoordinatorDefinition::Get(), "DisconnectFromCoordinator");
    request.params["uuid"] = uuid;
    stRemoteServiceResponse response(20140725, 1);
    return SendRequestToServer(request, response).AsBool();
}

double CInfrastructureCoordinatorProxy::Ping()
{
    return MeasuredPing(*this, "Ping");
}

XString CInfrastructureCoordinatorProxy::GetConnectionStringToAgent(XString uuid)
{
    stRemoteServiceRequest request =
        InfrastructureRequest(CInfrastructureCoordinatorDefinition::Get(), "GetConnectionStringToAgent");
    request.params["uuid"] = uuid;
    stRemoteServiceResponse response(20140725, 1);
    return SendRequestToServer(request, response);
}

void CInfrastructureCoordinatorProxy::StopCoordinator()
{
    stRemoteServiceRequest request =
        InfrastructureRequest(CInfrastructureCoordinatorDefinition::Get(), "StopCoordinator");
    stRemoteServiceResponse response(20140725, 1);
    SendRequestToServer(request, response);
}

bool CInfrastructureCoordinatorProxy::SetAgentConfiguration(XString uuid, double agentToCoordinatorTimeOffset)
{
    stRemoteServiceRequest request =
        InfrastructureRequest(CInfrastructureCoordinatorDefinition::Get(), "SetAgentConfiguration");
    request.params["uuid"] = uuid;
    request.params["dbAgentToCoordinatorTimeOffset"] = XString::FromDouble(agentToCoordinatorTimeOffset);
    stRemoteServiceResponse response(20140725, 1);
    return SendRequestToServer(request, response).AsBool();
}
} // namespace RemoteService
} // namespace Velkor
