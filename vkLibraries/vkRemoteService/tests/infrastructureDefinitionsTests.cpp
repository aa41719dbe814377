// The agent and coordinator contracts: definitions, proxies and measured pings.
#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/infrastructureDefinitions.h"

#include "vkLibraries/vkRemoteService/serviceProxy/remoteEndpoints.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/transport/direct/transportDirect.h"

#include <gtest/gtest.h>

#include <map>

namespace InfrastructureDefinitionsTest
{
using namespace Velkor::RemoteService;
using VkTest::MessageOf;
using VkTest::Text;

class CAgentService : public IRemoteServiceWithDefinition
{
public:
    CAgentService() : IRemoteServiceWithDefinition(CNoSecurity::GetStatic(), CInfrastructureAgentDefinition::Get()) {}
    void ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) override
    {
        if (request.command == "ping")
            response.SetData(TEXT, pingAnswer);
        else if (request.command == "getUuid")
            response.SetData(TEXT, XString("agent-1"));
    }
    XString pingAnswer = "pong";
};

class CCoordinatorService : public IRemoteServiceWithDefinition
{
public:
    CCoordinatorService()
        : IRemoteServiceWithDefinition(CNoSecurity::GetStatic(), CInfrastructureCoordinatorDefinition::Get())
    {
    }
    void ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) override
    {
        const XString& command = request.command;
        if (command == "ConnectToCoordinator")
        {
            agents[Text(request.params["uuid"])] = Text(request.params["connectionString"]);
            response.params["tmConnectionTime"] = "2026-03-04 05:06:07";
            response.SetData(TEXT, XString("true"));
        }
        else if (command == "GetConnectionStringToAgent")
            response.SetData(TEXT, XString(agents[Text(request.params["uuid"])].c_str()));
        else if (command == "SetAgentConfiguration")
        {
            offset = Text(request.params["dbAgentToCoordinatorTimeOffset"]);
            response.SetData(TEXT, XString("true"));
        }
        else if (command == "DisconnectFromCoordinator")
            response.SetData(TEXT, XString("true"));
        else if (command == "Ping")
            response.SetData(TEXT, XString("pong"));
        else if (command == "StopCoordinator")
            response.SetData(TEXT, XString("ok"));
    }
    std::map<std::string, std::string> agents;
    std::string offset;
};

struct stFixture
{
    stFixture()
    {
        server.RegisterRemoteService(agent);
        server.RegisterRemoteService(coordinator);
        server.RegisterServerTransport(direct);
    }
    stRemoteServiceResponse Send(const stRemoteServiceRequest& request)
    {
        stRemoteServiceResponse response(20140725, 1);
        direct.SendRequest(request, response);
        return response;
    }

    CRemoteServer server;
    CAgentService agent;
    CCoordinatorService coordinator;
    CTransportDirect direct;
};

TEST(InfrastructureDefinitions, TheProxiesCallTheirServicesAndMeasurePings)
{
    stFixture fixture;
    CInfrastructureAgentProxy agent(fixture.direct, CNoSecurity::GetStatic());
    CInfrastructureCoordinatorProxy coordinator(fixture.direct, CNoSecurity::GetStatic());
    EXPECT_GE(agent.Ping(), 0.0);
    EXPECT_LT(agent.Ping(), 30000.0);
    EXPECT_EQ(Text(agent.GetUuid()), "agent-1");
    EXPECT_NO_THROW(agent.onCoordinatorDisconnected());
    fixture.agent.pingAnswer = "Pong";
    EXPECT_EQ(MessageOf([&] { agent.Ping(); }), "Ping failed. Invalid response [Pong]");

    const stConnectToCoordinatorResult result = coordinator.ConnectToCoordinator("agent-1", "memory-agent-1");
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(Text(result.coordinatorTime.ToString("%Y-%m-%d %H:%M:%S")), "2026-03-04 05:06:07");
    EXPECT_EQ(Text(coordinator.GetConnectionStringToAgent("agent-1")), "memory-agent-1");
    EXPECT_TRUE(coordinator.SetAgentConfiguration("agent-1", 0.25));
    EXPECT_EQ(fixture.coordinator.offset, "0.25");
    EXPECT_TRUE(coordinator.DisconnectFromCoordinator("agent-1"));
    EXPECT_GE(coordinator.Ping(), 0.0);
    EXPECT_NO_THROW(coordinator.StopCoordinator());
}

TEST(InfrastructureDefinitions, RequestsOutsideTheContractsAreRefused)
{
    stFixture fixture;
    auto request = [](const char* service, const char* command) {
        stRemoteServiceRequest made(20140725, 1);
        made.service = service;
        made.command = command;
        return made;
    };
    stRemoteServiceRequest withoutConnection = request("infrastructureCoordinatorService", "ConnectToCoordinator");
    withoutConnection.params["uuid"] = "agent-1";
    stRemoteServiceRequest withData = request("infrastructureAgentService", "ping");
    withData.strRequestData = "payload";
    for (const stRemoteServiceRequest& refused :
         {request("infrastructureAgentService", "Ping"), request("infrastructureCoordinatorService", "ping"),
          withoutConnection, withData})
    {
        const stRemoteServiceResponse response = fixture.Send(refused);
        EXPECT_EQ(response.statusCode, 500) << Text(refused.command);
    }
    EXPECT_NE(Text(fixture.Send(withoutConnection).statusText).find("connectionString"), std::string::npos);
    EXPECT_TRUE(fixture.coordinator.agents.empty());
}
} // namespace InfrastructureDefinitionsTest
