// Agents and a coordinator in one process over the shared-memory transport.
#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/infrastructureNodes.h"

#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace InfrastructureNodesTest
{
using namespace Velkor::RemoteService;
using VkTest::MessageOf;
using VkTest::Text;
typedef std::chrono::steady_clock Clock;

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto start = Clock::now();
    while (!condition())
    {
        if (Clock::now() - start > std::chrono::seconds(30))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct stEnvironment
{
    stEnvironment() : meta(provider), security("")
    {
        meta.m_connectionTimeout = 1000;
        meta.m_dataTimeout = 1000;
        container.Store<ITransportMeta>(meta);
        container.Store<ITransportSecurityMeta>(security);
        container.Store<Velkor::IDateTimeProvider>(clock);
    }

    CTransportSharedMemoryProviderLocal provider;
    CTransportSharedMemoryMeta meta;
    CTransportSecurityMetaApiKey security;
    Velkor::CDateTimeProviderRealClock clock;
    Velkor::DI::CContainer container{Velkor::DI::CContainer::ConfigurationImmediate};
};

TEST(InfrastructureNodes, AgentsRegisterFindEachOtherAndAreDroppedOrToldWhenTheCoordinatorStops)
{
    stEnvironment environment;
    CInfrastructureCoordinator coordinator(environment.container);
    coordinator.SetupListenConnection("shm-coordinator:9");
    EXPECT_EQ(MessageOf([&] { coordinator.SetupListenConnection("shm-other:9"); }),
              "Listen transport already initialized");
    coordinator.StartListenInThread();
    EXPECT_TRUE(coordinator.IsCoordinatorRunning());

    CInfrastructureAgent first(environment.container, "agent-1", "");
    CInfrastructureAgent second(environment.container, "", "");
    EXPECT_EQ(Text(first.GetUuid()), "agent-1");
    EXPECT_EQ(Text(second.GetUuid()).rfind("agn-", 0), 0u);
    EXPECT_EQ(second.GetUuid().GetLength(), 36u);
    EXPECT_EQ(MessageOf([&] { first.ConnectToCoordinator("shm-coordinator:9"); }),
              "Agent isn't configured. Missing connection string");
    first.SetupListenConnection("shm-agent-1", "");
    // The agent's own announced string must carry the port.
    EXPECT_EQ(MessageOf([&] { first.ConnectToCoordinator("shm-coordinator:9"); }),
              "Can't connect to coordinator, missing port in connection string [shm-agent-1], requires (IP:PORT)");
    first.SetupListenConnection("shm-agent-1:1", "");
    second.SetupListenConnection("shm-agent-2:1", "");
    first.ConnectToCoordinator("shm-coordinator:9");
    second.ConnectToCoordinator("shm-coordinator:9");
    EXPECT_TRUE(first.IsConnectedToCoordinator());
    EXPECT_EQ(coordinator.GetAgentsCount(), 2);
    EXPECT_LT(std::abs(first.GetClockOffset()), 5.0);
    EXPECT_LT(std::abs(coordinator.GetClientStructByUuid("agent-1").clockOffset), 5.0);

    EXPECT_EQ(Text(first.GetTransportToAgent(second.GetUuid())->GetTransportConfiguration()), "shm-agent-2:1");
    EXPECT_GE(first.PingAnotherAgent(second.GetUuid()), 0.0);
    EXPECT_GE(second.PingAnotherAgent("agent-1"), 0.0);
    EXPECT_GE(first.PingConnectedCoordinator(), 0.0);
    EXPECT_EQ(MessageOf([&] { first.PingAnotherAgent("nobody"); }), "Unknown agent with uuid [nobody]");

    // A stopped agent fails its ping and is dropped.
    second.Disconnect(false);
    second.Disconnect(false);
    const auto pings = coordinator.PingConnectedAgents();
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_LT(pings.at("agent-1"), 1e300);
    EXPECT_EQ(pings.at(second.GetUuid()), 1.7976931348623157e308);
    coordinator.RefreshOnlineAgents();
    EXPECT_EQ(coordinator.GetAgentsCount(), 1);
    EXPECT_EQ(MessageOf([&] { coordinator.GetClientStructByUuid(second.GetUuid()); }),
              "Unknown agent with uuid [" + Text(second.GetUuid()) + "]");

    // Stopping the coordinator from one of its own serving threads tells the agents and ends.
    const auto start = Clock::now();
    CInfrastructureCoordinatorProxy proxy(first.GetTransportToCoordinator(), first.GetSecurityToCoordinator());
    proxy.StopCoordinator();
    ASSERT_TRUE(WaitUntil([&] { return coordinator.IsCoordinatorFinalized() && !first.IsConnectedToCoordinator(); }));
    first.WaitForDetachedStop();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 30000);
    EXPECT_EQ(coordinator.GetAgentsCount(), 0);
    EXPECT_FALSE(first.GetTransportAgentListen().IsTransportRunning());
}

TEST(InfrastructureNodes, LocalhostAnnouncementsTakeTheSendersAddress)
{
    struct stCase
    {
        const char *announced, *sender, *registered;
    } cases[] = {{"localhost:7001", "10.0.0.5", "10.0.0.5:7001"},
                 {"localhost", "10.0.0.5", "10.0.0.5"},
                 {"192.168.1.9:7001", "10.0.0.5", "192.168.1.9:7001"},
                 {"localhost:7001", "", "localhost:7001"}};
    for (const stCase& item : cases)
        EXPECT_EQ(Text(CInfrastructureCoordinatorService::EvaluateBetterConnectionString(item.announced, item.sender)),
                  item.registered);
}
} // namespace InfrastructureNodesTest
