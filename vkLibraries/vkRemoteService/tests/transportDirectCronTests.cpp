// Client and server endpoints over the direct transport, the cron transport's deliveries and
// the null transport.
#include "vkLibraries/vkRemoteService/serviceProxy/remoteEndpoints.h"

#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/tests/serverTestSupport.h"
#include "vkLibraries/vkRemoteService/transport/cron/transportCron.h"
#include "vkLibraries/vkRemoteService/transport/direct/transportDirect.h"
#include "vkLibraries/vkRemoteService/transport/none/transportClientNone.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace TransportDirectCronTest
{
using namespace Velkor::RemoteService;
using VkTest::CalcRequest;
using VkTest::MessageOf;
using VkTest::Text;
typedef std::chrono::steady_clock Clock;

class CCalcProxy : public CRemoteProxyWithDefinition<VkTest::CCalcDefinition>
{
public:
    using CRemoteProxyWithDefinition::CRemoteProxyWithDefinition;
    XString Call(const char* command, const char* message = nullptr)
    {
        stRemoteServiceRequest request = CalcRequest(command);
        stRemoteServiceResponse response(20140725, 1);
        if (message)
            request.params["message"] = message;
        return SendRequestToServer(request, response);
    }
};

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST(TransportDirect, AProxyReachesTheServersServiceOnTheCallersThread)
{
    CRemoteServer server;
    VkTest::CCalcService calc;
    server.RegisterRemoteService(calc);
    CTransportDirect direct;
    server.RegisterServerTransport(direct);
    server.RunTransports(true);

    CCalcProxy proxy(direct, CNoSecurity::GetStatic());
    EXPECT_EQ(Text(proxy.Call("ok")), "done");
    EXPECT_EQ(MessageOf([&] { proxy.Call("fail", "no space left"); }), "no space left");

    // The idle loop waits instead of turning.
    const double before = CpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(CpuSeconds() - before, 0.1);

    const auto start = Clock::now();
    server.StopTransports(true);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 1000);
    EXPECT_TRUE(server.IsAllTransportFinalized());
}

TEST(TransportDirect, APeerAddressSentByTheClientIsNotBelieved)
{
    CRemoteServer server;
    CRemoteServiceIpFilterOrApiKeySecurity security("key-1", {"127.0.0.1"});
    VkTest::CCalcService calc;
    server.RegisterRemoteService(calc);
    server.SetDefaultSecurity(security);
    CTransportDirect direct;
    server.RegisterServerTransport(direct);

    stRemoteServiceRequest forged = CalcRequest("secret");
    forged.metadata["VK-RemoteIp"] = "127.0.0.1";
    stRemoteServiceResponse response(20140725, 1);
    EXPECT_TRUE(direct.SendRequest(forged, response));
    EXPECT_EQ(response.statusCode, 403);

    stRemoteServiceRequest keyed = CalcRequest("secret");
    keyed.metadata["apikey"] = "key-1";
    stRemoteServiceResponse opened(20140725, 1);
    direct.SendRequest(keyed, opened);
    EXPECT_EQ(Text(opened.data), "opened");

    // Without a server container the response stays as the caller built it.
    CTransportDirect detached;
    stRemoteServiceResponse untouched(20140725, 1);
    untouched.SetStatus(299, "mine");
    EXPECT_TRUE(detached.SendRequest(CalcRequest("ok"), untouched));
    EXPECT_EQ(untouched.statusCode, 299);
    EXPECT_EQ(Text(untouched.statusText), "mine");
}

TEST(TransportDirect, LoginsAndConnectionsKeepTheServersClientListTrue)
{
    CRemoteServer server;
    server.SetAllowedBasicAuth("admin", "pw");
    EXPECT_TRUE(server.GetConnectedClients().empty());
    {
        CTransportDirect direct;
        server.RegisterServerTransport(direct);
        direct.ConfigureBasicAuthentization("admin", "PW");
        direct.ConnectTransport();
        EXPECT_FALSE(direct.IsConnected());
        EXPECT_EQ(server.GetConnectedClientTransportsCount(), 0);

        direct.ConfigureBasicAuthentization("admin", "pw");
        direct.ConnectTransport();
        EXPECT_TRUE(direct.IsConnected());
        direct.ConnectTransport();
        // The second connect replaced the first client: one remains listed.
        EXPECT_EQ(server.GetConnectedClientTransportsCount(), 1);
        ASSERT_EQ(server.GetConnectedClients().size(), 1u);
        EXPECT_EQ(server.GetConnectedClients().front()->GetClientTransport().GetTransportServer(), &direct);

        // An empty user switches the login off; a transport destroyed while connected is
        // reported gone.
        CTransportDirect open;
        server.RegisterServerTransport(open);
        open.ConfigureBasicAuthentization("", "whatever");
        server.SetAllowedBasicAuth("other", "x");
        open.ConnectTransport();
        EXPECT_TRUE(open.IsConnected());
        EXPECT_EQ(server.GetConnectedClientTransportsCount(), 2);
    }
    EXPECT_EQ(server.GetConnectedClientTransportsCount(), 0);
    EXPECT_TRUE(server.GetConnectedClients().empty());
    EXPECT_EQ(server.GetTransportsCount(), 0);
}

TEST(RemoteEndpoints, TheServerCallsAServiceOfItsConnectedClient)
{
    CRemoteServer server;
    CTransportDirect direct;
    server.RegisterServerTransport(direct);

    CRemoteClient client;
    VkTest::CCalcService clientService;
    client.RegisterRemoteService(clientService);
    client.SetClientTransport(direct);
    // The transport set after construction is the proxies' default at once.
    EXPECT_EQ(&client.GetDefaultTransport(), static_cast<ITransportConnectionInterface*>(&direct));
    client.Connect(true);

    const auto clients = server.GetConnectedClients();
    ASSERT_EQ(clients.size(), 1u);
    CCalcProxy push(clients.front()->GetDefaultTransport(), clients.front()->GetDefaultSecurity());
    EXPECT_EQ(Text(push.Call("ok")), "done");
    EXPECT_EQ(MessageOf([&] { push.Call("fail", "client refused"); }), "client refused");

    // A failing notification leaves no trace on the sending side.
    stRemoteServiceRequest notification = CalcRequest("fail");
    CCalcProxy toServer(client.GetDefaultTransport(), client.CRemoteProxyContainer::GetDefaultSecurity());
    EXPECT_TRUE(toServer.SendNotificationToServer(notification));

    client.Disconnect();
    EXPECT_TRUE(server.GetConnectedClients().empty());
    // The copy the caller kept stays valid.
    EXPECT_NO_THROW(clients.front()->GetDefaultTransport());
}

TEST(TransportCron, DeliversOnItsTableAndStopsWithinASecond)
{
    CRemoteServerTransportsDebugContainer container;
    std::mutex lock;
    std::vector<std::pair<std::string, Clock::time_point>> deliveries;
    container.m_onNotification = [&](const stRemoteServiceRequest& request) {
        std::lock_guard<std::mutex> hold(lock);
        deliveries.emplace_back(Text(request.command), Clock::now());
    };
    CTransportCron cron;
    EXPECT_FALSE(cron.IsTransportConfigured());
    stRemoteServiceRequest first = CalcRequest("first");
    stRemoteServiceRequest second = CalcRequest("second");
    second.metadata["VK-RemoteIp"] = "10.0.0.1";
    cron.RegisterRequest(first, 200);
    cron.RegisterRequest(second, 5000);
    CRemoteServiceApiKeySecurity::strMasterPassword = "";
    EXPECT_TRUE(cron.IsTransportConfigured());
    container.RegisterServerTransport(cron);
    container.RunTransports(true);

    auto count = [&] {
        std::lock_guard<std::mutex> hold(lock);
        return deliveries.size();
    };
    const auto start = Clock::now();
    while (count() < 4 && Clock::now() - start < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto stopStart = Clock::now();
    container.StopTransports(true);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stopStart).count(), 1000);

    std::lock_guard<std::mutex> hold(lock);
    ASSERT_GE(deliveries.size(), 4u);
    EXPECT_EQ(deliveries[0].first, "first");
    EXPECT_EQ(deliveries[1].first, "second");
    EXPECT_EQ(deliveries[2].first, "first");
    EXPECT_EQ(deliveries[3].first, "first");
    for (size_t i = 2; i < 4; ++i)
    {
        const size_t previous = i == 2 ? 0 : i - 1;
        const auto gap =
            std::chrono::duration_cast<std::chrono::milliseconds>(deliveries[i].second - deliveries[previous].second);
        EXPECT_GE(gap.count(), 195) << i;
    }
}

TEST(TransportCron, ASignedRegistrationCarriesTheSecuritysCredential)
{
    CRemoteServiceApiKeySecurity::strMasterPassword = "master-1";
    CRemoteServiceApiKeySecurity security("key");
    CRemoteServerTransportsDebugContainer container;
    std::vector<std::string> passwords;
    std::mutex lock;
    container.m_onNotification = [&](const stRemoteServiceRequest& request) {
        std::lock_guard<std::mutex> hold(lock);
        passwords.push_back(Text(request.metadata.GetWithDefault("VK-Password", "(none)")));
    };
    CTransportCron cron;
    cron.RegisterRequest("calc", "ok", security, 10000);
    CRemoteServiceApiKeySecurity::strMasterPassword = "";
    container.RegisterServerTransport(cron);
    container.RunTransports(true);
    const auto start = Clock::now();
    for (;;)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            if (!passwords.empty() || Clock::now() - start > std::chrono::seconds(30))
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    container.StopTransports(true);
    EXPECT_EQ(passwords, std::vector<std::string>{"master-1"});
}

TEST(TransportClientNone, SendsNothingAndIsAlwaysConnected)
{
    CTransportClientNone none;
    stRemoteServiceResponse response(20140725, 1);
    response.SetStatus(201, "kept");
    EXPECT_FALSE(none.SendRequest(CalcRequest("ok"), response));
    EXPECT_FALSE(none.SendNotification(CalcRequest("ok")));
    EXPECT_EQ(response.statusCode, 201);
    EXPECT_TRUE(none.IsConnected());
    EXPECT_TRUE(none.bIsRunning());
    EXPECT_EQ(Text(none.GetTransportConfiguration()), "none");
    EXPECT_EQ(MessageOf([&] { none.ConfigureTransport("x"); }), "Not supported by this transport");
    std::unique_ptr<ITransportClientInterface> copy(none.Duplicate());
    EXPECT_EQ(Text(copy->GetTransportConfiguration()), "none");
}
} // namespace TransportDirectCronTest
