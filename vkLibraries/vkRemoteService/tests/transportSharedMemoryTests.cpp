// Shared-memory blocks, channels and the client and server transports carrying services.
#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemory.h"
#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryProvider.h"

#include "vkLibraries/vkRemoteService/serviceProxy/remoteEndpoints.h"
#include "vkLibraries/vkRemoteService/services/echoService/echoService.h"
#include "vkLibraries/vkRemoteService/services/maintenanceService/maintenanceService.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <thread>

namespace TransportSharedMemoryTest
{
using namespace Velkor::RemoteService;
using VkTest::Clock;
using VkTest::MessageOf;
using VkTest::MsSince;
using VkTest::Text;

// An owner of raw channels whose server side answers with the request itself.
class CEchoOwner : public IMemoryTransport
{
public:
    explicit CEchoOwner(IMemoryProvider& provider) { m_provider = &provider; }
    XString onProceedRequest(XString request) const override { return request; }
};

TEST(TransportSharedMemoryProvider, BlocksAreNamedCountedAndChecked)
{
    CTransportSharedMemoryProviderLocal provider;
    const long before = provider.GetOpenedChannelsCount();
    stConnectionMemorySharedBlock* first = provider.AllocateConnectionSharedBlock("shm-test-a");
    stConnectionMemorySharedBlock* second = provider.AllocateConnectionSharedBlock("shm-test-a");
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::string(first->header.magic, 3), "VKC");
    EXPECT_STREQ(first->header.name, "shm-test-a");
    EXPECT_EQ(first->header.dataOffset, 168u);
    EXPECT_EQ(first->header.capacity, 0u);
    EXPECT_EQ(provider.GetOpenedChannelsCount(), before + 1);
    provider.DeallocateConnectionSharedBlock(first);
    EXPECT_EQ(provider.GetOpenedChannelsCount(), before + 1);
    provider.DeallocateConnectionSharedBlock(second);
    EXPECT_EQ(provider.GetOpenedChannelsCount(), before);

    stChannelMemorySharedBlock* channel = provider.AllocateChannelSharedBlock(std::string(126, 'n').c_str(), 1024);
    EXPECT_EQ(channel->header.dataOffset, 256u);
    EXPECT_EQ(channel->header.capacity, 1024u);
    EXPECT_EQ(strlen(channel->header.name), 126u);
    provider.DeallocateChannelSharedBlock(channel);
    EXPECT_EQ(MessageOf([&] { provider.AllocateChannelSharedBlock(std::string(127, 'n').c_str(), 1024); }),
              "Invalid shared memory block name [" + std::string(127, 'n') + "]: 1 to 126 characters expected");

    // A block whose creator has not initialised it is refused.
    auto raw = provider.AllocateSharedBlock("shm-test-raw", sizeof(stConnectionMemorySharedBlock));
    ASSERT_TRUE(raw.second);
    std::memset(raw.first, 0, sizeof(stConnectionMemorySharedBlock));
    EXPECT_EQ(MessageOf([&] { provider.AllocateConnectionSharedBlock("shm-test-raw"); }),
              "Error opening remote struct. Crc value is [0] instead of 42");
    provider.DeallocateSharedBlock("shm-test-raw", raw.first);
    EXPECT_TRUE(provider.DeallocateSharedBlock("shm-test-raw", raw.first));
    provider.FreeAllocatedMemory(raw.first);
    EXPECT_EQ(provider.GetOpenedChannelsCount(), before);
}

TEST(TransportSharedMemoryChannel, CarriesMessagesOfEverySizeInParts)
{
    CTransportSharedMemoryProviderLocal provider;
    CEchoOwner owner(provider);
    CMemoryTransportDataChannel server(owner, "shm-sizes", "shm-sizes##1", 10000, 10000);
    CMemoryTransportDataChannel client(owner, "shm-sizes", "shm-sizes##1", 10000, 10000);
    for (size_t size : {size_t(1), size_t(1024), size_t(1025), size_t(1000000)})
    {
        std::string text(size, 'x');
        for (size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>('a' + (i * 7) % 26);
        std::thread serving([&] {
            ASSERT_TRUE(server.GetConnectionBlock()->serverWakeUp.Wait(true, 30000));
            server.MarkChannelIsInProcess(true);
            server.ProceedDataChanelRequest();
            server.MarkChannelIsInProcess(false);
        });
        const XString answer = client.SendRequestToServer(XString(text.data(), text.size()));
        serving.join();
        EXPECT_EQ(Text(answer), text) << size;
        EXPECT_EQ(client.GetChannelBlock()->state, static_cast<std::uint32_t>(ChannelIdle));
    }
    EXPECT_EQ(provider.GetOpenedChannelsCount() >= 2, true);
}

TEST(TransportSharedMemoryChannel, SilenceEmptyMessagesAndOversizedPartsEndWithErrors)
{
    CTransportSharedMemoryProviderLocal provider;
    CEchoOwner owner(provider);
    CMemoryTransportDataChannel server(owner, "shm-errors", "shm-errors##1", 200, 200);
    CMemoryTransportDataChannel client(owner, "shm-errors", "shm-errors##1", 200, 200);

    // The server reads the request and never answers.
    std::thread reading([&] {
        server.GetChannelBlock()->clientDataReady.Wait(true, 30000);
        server.ReadDataFromChannel(CMemoryTransportChannel::ServerSide);
    });
    auto start = Clock::now();
    EXPECT_THROW(client.SendRequestToServer("question"), CTransportSharedMemoryDataTimeoutException);
    reading.join();
    EXPECT_GE(MsSince(start), 200);

    // An empty message is not sent; nobody answers.
    start = Clock::now();
    EXPECT_THROW(client.SendRequestToServer(""), CTransportSharedMemoryDataTimeoutException);
    EXPECT_EQ(client.GetChannelBlock()->state, static_cast<std::uint32_t>(ChannelBusy));
    // Nobody reads at all.
    EXPECT_THROW(client.SendRequestToServer("lost"), CTransportSharedMemoryConnectionTimeoutException);

    // A length over the capacity is refused, not copied.
    client.GetChannelBlock()->header.length = 5000;
    client.GetChannelBlock()->state = ChannelReady;
    EXPECT_EQ(MessageOf([&] { server.ReadDataFromChannel(CMemoryTransportChannel::ServerSide); }),
              "Shared memory channel [shm-errors##1] holds a part of 5000 bytes over its capacity of 1024");
}

// A server with the echo and maintenance services on one address.
struct stSharedServer
{
    explicit stSharedServer(const char* address)
        : transport(Velkor::DI::CContainer::GetNullContainer(), provider, address), maintenance(server),
          maintenanceService(maintenance, CNoSecurity::GetStatic())
    {
        server.RegisterRemoteService(echo);
        server.RegisterRemoteService(maintenanceService);
        server.RegisterServerTransport(transport);
        server.RunTransports(true);
    }

    CTransportSharedMemoryProviderLocal provider;
    CRemoteServer server;
    CTransportSharedMemoryServer transport;
    CEchoService echo;
    CMaintenanceServer maintenance;
    CMaintenanceRemoteService maintenanceService;
};

TEST(TransportSharedMemory, ClientsConnectThroughTheHandshakeAndReachTheServices)
{
    const long before = CTransportSharedMemoryProviderLocal().GetOpenedChannelsCount();
    {
        stSharedServer fixture("shm-echo@local");
        EXPECT_EQ(Text(fixture.transport.GetVisualConnectionInfo()), "memory://shm-echo");
        CTransportSharedMemoryClient first(fixture.provider, "shm-echo@local");
        EXPECT_TRUE(first.IsConnected());
        CEchoClient echo(first, CNoSecurity::GetStatic());
        EXPECT_EQ(Text(echo.Ping()), "pong");
        EXPECT_EQ(Text(first.GetTransportDataChannel()->GetChannelBlock()->header.name), "shm-echo@local##1");
        EXPECT_TRUE(echo.GetThisClientIdentification().IsNullOrEmpty());
        const std::string big(100000, 'q');
        EXPECT_EQ(Text(echo.Echo(XString(big.c_str()))), big);
        EXPECT_EQ(MessageOf([&] { echo.ExceptionTest(); }), "Test exception");

        CTransportSharedMemoryClient second(fixture.provider, "shm-echo@local");
        CEchoClient secondEcho(second, CNoSecurity::GetStatic());
        EXPECT_EQ(Text(secondEcho.Ping()), "pong");
        EXPECT_EQ(Text(second.GetTransportDataChannel()->GetChannelBlock()->header.name), "shm-echo@local##2");

        // A notification runs on the server; the channel is free again afterwards.
        stRemoteServiceRequest counter(20140725, 1);
        counter.service = "echoService";
        counter.command = "counter";
        EXPECT_TRUE(second.SendNotification(counter));
        EXPECT_EQ(Text(secondEcho.Ping()), "pong");
        EXPECT_EQ(fixture.echo.GetCounter(), 1);

        // A disconnected channel is dropped by the server's next walk.
        EXPECT_EQ(fixture.transport.GetChannelsCount(), 3);
        second.DisconnectTransport();
        EXPECT_FALSE(second.IsConnected());
        EXPECT_EQ(MessageOf([&] { secondEcho.Ping(); }), "Data Channel not configured");
        const auto start = Clock::now();
        while (fixture.transport.GetChannelsCount() != 2 && MsSince(start) < 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(fixture.transport.GetChannelsCount(), 2);
    }
    EXPECT_EQ(CTransportSharedMemoryProviderLocal().GetOpenedChannelsCount(), before);
}

TEST(TransportSharedMemory, ABadHandshakeDoesNotCloseTheServerAndReconfiguringGivesBlocksBack)
{
    CTransportSharedMemoryProviderLocal provider;
    const long before = provider.GetOpenedChannelsCount();
    {
        stSharedServer fixture("shm-handshake");
        EXPECT_EQ(Text(fixture.transport.GetVisualConnectionInfo()), "memory://(NULL)");
        CEchoOwner owner(fixture.provider);
        CMemoryTransportHandshakeChannel rogue(owner, "shm-handshake", 300, 300);
        stChannelMemorySharedBlock& block = *rogue.GetChannelBlock();
        block.lock.WaitForExclusiveAccess();
        EXPECT_THROW(
            {
                rogue.PutDataToChannel(CMemoryTransportChannel::ClientSide, "hndshk", 0);
                if (!block.serverDataReady.Wait(true, 300))
                    throw CTransportSharedMemoryDataTimeoutException();
            },
            CTransportSharedMemoryDataTimeoutException);
        block.lock.UnlockExclusiveAccess();

        CTransportSharedMemoryClient client(fixture.provider, "shm-handshake");
        CEchoClient echo(client, CNoSecurity::GetStatic());
        EXPECT_EQ(Text(echo.Ping()), "pong");
    }
    EXPECT_EQ(provider.GetOpenedChannelsCount(), before);

    CTransportSharedMemoryServer server(Velkor::DI::CContainer::GetNullContainer(), provider, "shm-first");
    EXPECT_TRUE(server.IsTransportConfigured());
    EXPECT_EQ(provider.GetOpenedChannelsCount(), before + 2);
    server.ConfigureTransport("shm-second");
    EXPECT_EQ(provider.GetOpenedChannelsCount(), before + 2);
    EXPECT_EQ(server.GetChannelsCount(), 1);
}

TEST(TransportSharedMemory, ParallelDelayRequestsRunOnSeveralPoolThreadsAtMostFiftyAtOnce)
{
    stSharedServer fixture("shm-parallel");
    const int kClients = 60;
    std::vector<std::unique_ptr<CTransportSharedMemoryClient>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back(new CTransportSharedMemoryClient(fixture.provider, "shm-parallel"));
    // Connect first, so that the handshakes are not timed.
    for (auto& client : clients)
        client->GetTransportDataChannel();
    std::vector<std::string> answers(kClients);
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] {
            CMaintenanceRemoteServiceProxy proxy(*clients[i], CNoSecurity::GetStatic());
            answers[i] = Text(proxy.DelayTest(1));
        });
    for (auto& thread : threads)
        thread.join();
    const long long elapsed = MsSince(start);
    // Sixty one-second requests on fifty threads take two rounds.
    EXPECT_GE(elapsed, 2000);
    EXPECT_LT(elapsed, 30000);
    std::set<std::string> handlerThreads;
    for (const std::string& answer : answers)
    {
        ASSERT_EQ(answer.rfind("[Delay 1, thread: ", 0), 0u) << answer;
        handlerThreads.insert(answer.substr(0, answer.find(']')));
    }
    EXPECT_GE(handlerThreads.size(), 2u);
    EXPECT_LE(handlerThreads.size(), 50u);
}
} // namespace TransportSharedMemoryTest
