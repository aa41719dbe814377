// The echo and maintenance services answering their commands through proxies over the direct
// transport.
#include "vkLibraries/vkRemoteService/services/echoService/echoService.h"
#include "vkLibraries/vkRemoteService/services/maintenanceService/maintenanceService.h"

#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/transport/direct/transportDirect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace BuiltInServicesTest
{
using namespace Velkor::RemoteService;
using VkTest::Clock;
using VkTest::MessageOf;
using VkTest::MsSince;
using VkTest::Text;

class CTestApplication : public Velkor::IVelkorApplication
{
public:
    XString GetCompanyName() override { return "Company"; }
    XString GetApplicationVersion() override { return "1.2.3"; }
    XString GetApplicationReleaseDate() override { return "2026-01-02 03:04:05"; }
    XString GetOperationSystemInfo() override { return ""; }
    XString GetApplicationName() override { return "Vantor"; }
    XString GetApplicationCodeName() override { return ""; }
    XString GetApplicationCode() override { return ""; }
    XString GetApplicationOs() override { return ""; }
    XString GetApplicationOsBit() override { return ""; }
    XString GetApplicationOsVersion() override { return ""; }
    XString GetApplicationBuildInformation() override { return ""; }
    XString GetApplicationSupportEmail() override { return "help@example.org"; }
    XString GetApplicationWebUrl(XString) override { return ""; }
    XString GetApplicationSupportUrl(XString, XString, XString) override { return ""; }
    XString GetApplicationContactUsUrl(XString) override { return ""; }
    Velkor::CFilePath GetApplicationExecutablePath(bool) override { return Velkor::CFilePath(); }
    Velkor::CFilePath GetApplicationMainDirectory() override { return Velkor::CFilePath(); }
    Velkor::CFilePath GetApplicationUserDataPath(bool) override { return Velkor::CFilePath(); }
    Velkor::CFilePath GetApplicationUserDocuments() override { return Velkor::CFilePath(); }
    Velkor::CFilePath GetApplicationTemporaryPath() override { return Velkor::CFilePath(); }
    Velkor::CFilePath GetApplicationStateStoragePath() override { return Velkor::CFilePath(); }
};

// A server with both services behind a direct transport.
struct stServer
{
    stServer() : maintenance(server), maintenanceService(maintenance, keys)
    {
        server.RegisterRemoteService(echo);
        server.RegisterRemoteService(maintenanceService);
        server.RegisterServerTransport(direct);
        server.RunTransports(true);
    }

    stRemoteServiceResponse Send(stRemoteServiceRequest request)
    {
        stRemoteServiceResponse response(20140725, 1);
        direct.SendRequest(request, response);
        return response;
    }

    CRemoteServer server;
    CEchoService echo;
    CRemoteServiceApiKeySecurity keys{"key-1"};
    CMaintenanceServer maintenance;
    CMaintenanceRemoteService maintenanceService;
    CTransportDirect direct;
};

stRemoteServiceRequest Request(const char* service, const char* command,
                               std::initializer_list<std::pair<const char*, const char*>> params = {})
{
    stRemoteServiceRequest request(20140725, 1);
    request.service = service;
    request.command = command;
    for (const auto& param : params)
        request.params[param.first] = param.second;
    return request;
}

TEST(EchoService, AnswersItsCommandsThroughTheClient)
{
    stServer fixture;
    CEchoClient client(fixture.direct, CNoSecurity::GetStatic());
    EXPECT_EQ(Text(client.Ping()), "pong");
    for (const char* expected : {"1", "2", "3"})
        EXPECT_EQ(Text(fixture.Send(Request("echoService", "counter")).data), expected);
    EXPECT_EQ(fixture.echo.GetCounter(), 3);
    EXPECT_EQ(fixture.echo.GetCounter(), 3);
    EXPECT_EQ(client.GetCounter(), 4);
    EXPECT_EQ(Text(client.Echo("some text")), "some text");
    EXPECT_EQ(Text(client.CommandTypeTest("v-42")), "v-42");
    EXPECT_EQ(MessageOf([&] { client.ExceptionTest(); }), "Test exception");

    struct stCase
    {
        const char *name, *age, *sex, *address, *answer;
    } cases[] = {{"Ann", "", "", "", "Ann::"},
                 {"Ann", "", "f", "Main St", "Ann::f:Main St"},
                 {"Bob", "40", "m", "", "Bob:40:m"}};
    for (const stCase& item : cases)
        EXPECT_EQ(Text(client.RestTest(item.name, item.age, item.sex, item.address)), item.answer);
    // "city" changes nothing.
    EXPECT_EQ(Text(fixture.Send(Request("echoService", "restTest", {{"name", "Ann"}, {"city", "Oslo"}})).data),
              "Ann::");
}

TEST(EchoService, ParamsTestReadsTheDeclaredOptionalsAndBrokenRequestsAreRefused)
{
    stServer fixture;
    EXPECT_EQ(Text(fixture.Send(Request("echoService", "paramsTest", {{"value1", "a"}, {"value2", "b"}})).data), "ab");
    EXPECT_EQ(Text(fixture
                       .Send(Request("echoService", "paramsTest",
                                     {{"value1", "a"}, {"value2", "b"}, {"value1opt", "c"}, {"value3opt", "d"}}))
                       .data),
              "abcd");

    stRemoteServiceRequest wrongType = Request("echoService", "commandTypeTest", {{"value", "x"}});
    wrongType.commandType = GET;
    stRemoteServiceRequest echoWithoutData = Request("echoService", "echo");
    stRemoteServiceRequest undeclared = Request("echoService", "ping", {{"extra", "1"}});
    for (const stRemoteServiceRequest& request :
         {wrongType, echoWithoutData, undeclared, Request("echoService", "paramsTest", {{"value1", "a"}}),
          Request("echoService", "counter", {{"delay", "-5"}})})
    {
        const stRemoteServiceResponse response = fixture.Send(request);
        EXPECT_EQ(response.statusCode, 500) << Text(request.command);
    }
    EXPECT_EQ(Text(fixture.Send(Request("echoService", "counter", {{"delay", "-5"}})).statusText),
              "Invalid delay [-5] for counter: expected 0 to 2147483647 ms");
    EXPECT_EQ(fixture.echo.GetCounter(), 0);
}

TEST(EchoService, LockedCountersFollowOneAnotherAndUnlockedOnesOverlap)
{
    stServer fixture;
    auto timed = [&](const char* lock) {
        const auto start = Clock::now();
        std::thread other([&] { fixture.Send(Request("echoService", "counter", {{"delay", "250"}, {"lock", lock}})); });
        fixture.Send(Request("echoService", "counter", {{"delay", "250"}, {"lock", lock}}));
        other.join();
        return MsSince(start);
    };
    const long long locked = timed("true");
    const long long unlocked = timed("false");
    EXPECT_GE(locked, 500);
    EXPECT_GE(unlocked, 250);
    EXPECT_LT(unlocked, 500);
    EXPECT_EQ(fixture.echo.GetCounter(), 4);
}

TEST(MaintenanceService, LivenessAndInformationNeedNoKeyWhileTheOtherCommandsDo)
{
    stServer fixture;
    CMaintenanceRemoteServiceProxy anonymous(fixture.direct, CNoSecurity::GetStatic());
    EXPECT_TRUE(anonymous.IsOnline());
    EXPECT_EQ(MessageOf([&] { anonymous.PingRequest(); }),
              "Authentization error. Can't execute protected method [maintenance-service.ping-request].");
    EXPECT_EQ(MessageOf([&] { anonymous.GetServerInfo(); }), "Can't access NULLPTR application");

    CTestApplication application;
    Velkor::IVelkorApplication* previous = Velkor::IVelkorApplication::m_ptrApplication;
    Velkor::IVelkorApplication::m_ptrApplication = &application;
    EXPECT_EQ(Text(anonymous.GetServerInfo()), "Vantor 1.2.3 (2026-01-02 03:04:05). Support: help@example.org");
    Velkor::IVelkorApplication::m_ptrApplication = previous;

    CRemoteProxyApiKeySecurity key("key-1");
    CMaintenanceRemoteServiceProxy proxy(fixture.direct, key);
    CMaintenanceClient client(proxy);
    EXPECT_TRUE(client.PingRequest());
    EXPECT_GE(client.PingRequestMeasure(), 0);
    EXPECT_LT(client.PingRequestMeasure(), 30000);
    const std::string xml = Text(client.GenerateServiceDefinitionXml());
    EXPECT_NE(xml.find("echoService"), std::string::npos) << xml;
    EXPECT_NE(xml.find("maintenance-service"), std::string::npos) << xml;
}

TEST(MaintenanceService, TestCommandsAnswerAndRefuseWhatTheyCannotDo)
{
    stServer fixture;
    auto send = [&](stRemoteServiceRequest request) {
        request.metadata["VK-Password"] = "key-1";
        return fixture.Send(request);
    };
    struct stSum
    {
        const char *value1, *value2, *answer;
    } sums[] = {{"2", "40", "42"}, {"-7", "5", "-2"}, {"12abc", "0", "12"}};
    for (const stSum& sum : sums)
        EXPECT_EQ(
            Text(send(Request("maintenance-service", "params-test", {{"value1", sum.value1}, {"value2", sum.value2}}))
                     .data),
            sum.answer);

    const auto start = Clock::now();
    const std::string zero = Text(send(Request("maintenance-service", "delay-test", {{"sec", "0"}})).data);
    EXPECT_LT(MsSince(start), 1000);
    EXPECT_EQ(zero.rfind("[Delay 0, thread: ", 0), 0u) << zero;
    EXPECT_NE(zero.find(", Finished: "), std::string::npos) << zero;

    struct stRefused
    {
        stRemoteServiceRequest request;
        const char* message;
    } refused[] = {
        {Request("maintenance-service", "delay-test", {{"sec", "-1"}}),
         "Invalid delay [-1] for delay-test: expected 0 to 2147483 seconds"},
        {Request("maintenance-service", "delay-test", {{"sec", "2147484"}}),
         "Invalid delay [2147484] for delay-test: expected 0 to 2147483 seconds"},
        {Request("maintenance-service", "exception-test", {{"message", "boom"}}),
         "Test exception from MaintenanceService [boom]"},
        {Request("maintenance-service", "crash-test-invalid-pointer"),
         "The crash test is not carried out by this server"},
    };
    for (const stRefused& item : refused)
    {
        const stRemoteServiceResponse response = send(item.request);
        EXPECT_EQ(response.statusCode, 500) << item.message;
        EXPECT_EQ(Text(response.statusText), item.message);
    }
    const stRemoteServiceResponse stop = send(Request("maintenance-service", "stop-server"));
    EXPECT_EQ(stop.statusCode, 200);
    EXPECT_EQ(Text(stop.statusText), "ok");
    EXPECT_TRUE(stop.data.IsNullOrEmpty());
}

TEST(MaintenanceService, AUniversalRequestReachesAnotherServiceOfTheServer)
{
    stServer fixture;
    CRemoteProxyApiKeySecurity key("key-1");
    CMaintenanceRemoteServiceProxy proxy(fixture.direct, key);
    CMaintenanceClient client(proxy);
    stParams params;
    params["name"] = "Ann";
    params["sex"] = "f";
    EXPECT_EQ(Text(client.UniversalRequest("echoService", "restTest", GET, params)), "Ann::f");
    // An empty record travels as "{}" and the target gets no parameters.
    EXPECT_EQ(Text(client.UniversalRequest("echoService", "ping", GET, stParams())), "pong");
    EXPECT_EQ(Text(client.UniversalRequestJson("echoService", "echo", GET, "{\"a\":1}")), "{\"a\":1}");
    EXPECT_EQ(MessageOf([&] { client.UniversalRequest("echoService", "exceptionTest", GET, stParams()); }),
              "Test exception");

    stRemoteServiceRequest patch = Request(
        "maintenance-service", "universal-request",
        {{"service-name", "echoService"}, {"command-name", "ping"}, {"params", "{}"}, {"command-type", "PATCH"}});
    patch.commandType = POST;
    patch.metadata["VK-Password"] = "key-1";
    const std::string message = Text(fixture.Send(patch).statusText);
    EXPECT_EQ(message.rfind("Unknown enum value [PATCH] for enum [", 0), 0u) << message;

    stRemoteServiceRequest asGet = patch;
    asGet.commandType = GET;
    asGet.params["command-type"] = "GET";
    EXPECT_EQ(fixture.Send(asGet).statusCode, 500);
    stRemoteServiceRequest notJson = patch;
    notJson.params["command-type"] = "GET";
    notJson.params["params"] = "not json";
    EXPECT_EQ(Text(fixture.Send(notJson).statusText).rfind("Can't load passed json: ", 0), 0u);
}
} // namespace BuiltInServicesTest
