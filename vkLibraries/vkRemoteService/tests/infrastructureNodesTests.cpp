// Agents and a coordinator in one process over the shared-memory transport.
#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/infrastructureNodes.h"

#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// The installation's id as a fixed text; counts how often it was asked.
class CFixedInstallationId : public IInstallationIdSource
{
public:
    XString GetOrCreateInstallationId() override
    {
        ++asked;
        return XString("0123456789abcdef0123456789abcdef");
    }
    std::atomic<int> asked{0};
};

struct stEnvironment
{
    explicit stEnvironment(bool withInstallationId = true) : meta(provider), security("")
    {
        meta.m_connectionTimeout = 1000;
        meta.m_dataTimeout = 1000;
        container.Store<ITransportMeta>(meta);
        container.Store<ITransportSecurityMeta>(security);
        container.Store<Velkor::IDateTimeProvider>(clock);
        if (withInstallationId)
            container.Store<IInstallationIdSource>(installation);
    }

    CTransportSharedMemoryProviderLocal provider;
    CTransportSharedMemoryMeta meta;
    CTransportSecurityMetaApiKey security;
    Velkor::CDateTimeProviderRealClock clock;
    CFixedInstallationId installation;
    Velkor::DI::CContainer container{Velkor::DI::CContainer::ConfigurationImmediate};
};

// What the listeners were told, in order.
class CRecordingListeners : public IAgentDisconnectionListener, public ICoordinatorDisconnectionListener
{
public:
    explicit CRecordingListeners(CInfrastructureAgent* agent = nullptr) : m_agent(agent) {}
    void OnDisconnectedFromCoordinator() override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Told after the agent's transports stopped.
        m_told.push_back(std::string("agent") +
                         (m_agent && m_agent->GetTransportAgentListen().IsTransportRunning() ? " while running" : ""));
    }
    void OnAgentDisconnected(XString uuid) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_told.push_back("coordinator " + Text(uuid));
    }
    std::vector<std::string> Told()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_told;
    }

private:
    CInfrastructureAgent* m_agent;
    std::mutex m_lock;
    std::vector<std::string> m_told;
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

// Without a computer id an agent takes the installation's stable id, the same for every agent;
// a container without the source refuses to build one.
TEST(InfrastructureNodes, TheDefaultComputerIdIsTheInstallationsStableId)
{
    stEnvironment environment;
    CInfrastructureAgent first(environment.container, "a-1", "");
    CInfrastructureAgent second(environment.container, "a-2", XString(XString::GetNullString()));
    CInfrastructureAgent named(environment.container, "a-3", "bench-7");
    EXPECT_EQ(Text(first.GetComputerId()), "cmp-0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Text(second.GetComputerId()), Text(first.GetComputerId()));
    EXPECT_EQ(Text(named.GetComputerId()), "bench-7");
    EXPECT_EQ(environment.installation.asked, 2);

    stEnvironment bare(false);
    CInfrastructureAgent given(bare.container, "a-4", "bench-8");
    EXPECT_EQ(Text(given.GetComputerId()), "bench-8");
    EXPECT_NE(MessageOf([&] { CInfrastructureAgent none(bare.container, "a-5", ""); }), "<no exception>");
}

// The coordinator tells its listener each agent that leaves, also one it never knew; the agent
// tells its own when the coordinator drops it, after its transports stopped.
TEST(InfrastructureNodes, DisconnectionListenersAreToldWhoLeft)
{
    stEnvironment environment;
    CInfrastructureCoordinator coordinator(environment.container);
    CRecordingListeners coordinatorHeard;
    coordinator.SetDisconnectionListener(&coordinatorHeard);
    coordinator.SetupListenConnection("shm-listened:9");
    coordinator.StartListenInThread();

    CInfrastructureAgent first(environment.container, "first", "");
    CInfrastructureAgent second(environment.container, "second", "");
    CRecordingListeners firstHeard(&first);
    first.SetDisconnectionListener(&firstHeard);
    first.SetupListenConnection("shm-first:1", "");
    second.SetupListenConnection("shm-second:1", "");
    first.ConnectToCoordinator("shm-listened:9");
    second.ConnectToCoordinator("shm-listened:9");

    // "DisconnectFromCoordinator" for a uuid nobody registered answers true and tells the listener.
    CInfrastructureCoordinatorProxy proxy(first.GetTransportToCoordinator(), first.GetSecurityToCoordinator());
    EXPECT_TRUE(proxy.DisconnectFromCoordinator("nobody"));
    EXPECT_EQ(coordinatorHeard.Told(), (std::vector<std::string>{"coordinator nobody"}));
    EXPECT_EQ(coordinator.GetAgentsCount(), 2);

    // An agent that no longer answers is dropped by the refresh, and the listener hears of it.
    second.Disconnect(false);
    coordinator.RefreshOnlineAgents();
    EXPECT_EQ(coordinatorHeard.Told(), (std::vector<std::string>{"coordinator nobody", "coordinator second"}));

    // Stopping tells every agent left; each is reported once it is out of the registry's walk.
    coordinator.Stop();
    first.WaitForDetachedStop();
    EXPECT_EQ(coordinatorHeard.Told(),
              (std::vector<std::string>{"coordinator nobody", "coordinator second", "coordinator first"}));
    EXPECT_EQ(firstHeard.Told(), (std::vector<std::string>{"agent"}));
    EXPECT_FALSE(first.IsConnectedToCoordinator());

    // Without a listener nobody is told and nothing fails.
    coordinator.SetDisconnectionListener(nullptr);
    EXPECT_TRUE(coordinator.onDisconnectFromCoordinator("later"));
    EXPECT_EQ(coordinatorHeard.Told().size(), 3u);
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
