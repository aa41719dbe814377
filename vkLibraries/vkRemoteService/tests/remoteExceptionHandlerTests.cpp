// The default exception hook's trace report and the parallel client tester's copies.
#include "vkLibraries/vkRemoteService/utils/exceptionHandler/remoteExceptionHandler.h"

#include "testing/vkTestChannelCapture.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkLibraries/vkCurlNetworkHelper/tests/fakeHttpServer.h"
#include "vkLibraries/vkRemoteService/transport/rest/transportClient/transportRestClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace RemoteExceptionHandlerTest
{
using namespace Velkor::RemoteService;

stRemoteServiceRequest Request()
{
    stRemoteServiceRequest request(20140725, 1);
    request.commandType = POST;
    request.service = "echo";
    request.command = "ping";
    request.params["value"] = "42";
    request.metadata["VK-Password"] = "hunter2";
    request.metadata["X-Vormi-APIKEY"] = "key-9";
    return request;
}

TEST(RemoteExceptionHandler, TheDefaultHookTracesTheRequestAndTheDiagnosticsWithCredentialsMasked)
{
    const CExceptionHandlerEmpty hook;
    Velkor::CException failure;
    failure.SetMessage("service exploded");
    stRemoteServiceRequest request = Request();
    stRemoteServiceResponse response(20140725, 1);
    response.SetStatus(500, "kept");

    ASSERT_FALSE(Velkor::IsChannelActive(Velkor::MessageCenter::g_channelTrace));
    hook.onExceptionOnRequest(request, response, failure);

    VkTest::CChannelTexts trace(Velkor::MessageCenter::g_channelTrace);
    hook.onExceptionOnRequest(request, response, failure);
    std::string text;
    for (const std::string& part : trace.Texts())
        text += part;
    EXPECT_EQ(text.rfind("Exception info:\nRequest Exception\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n\nException\n"), std::string::npos);
    EXPECT_NE(text.find("service exploded"), std::string::npos);
    EXPECT_NE(text.find("ping"), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(text.find("key-9"), std::string::npos);
    EXPECT_EQ(response.statusCode, 500);
    EXPECT_EQ(std::string(response.statusText.GetString()), "kept");
    // The caller's request keeps its values.
    EXPECT_EQ(std::string(request.metadata["VK-Password"].GetString()), "hunter2");
}

TEST(ParalelTransportClientTester, CopiesOwnTheirTransportsAndSendTheSameRequest)
{
    VkTest::CFakeHttpServer server;
    server.Server().Post(
        ".*", [](const httplib::Request&, httplib::Response& response) { response.set_content("pong", "text/plain"); });
    CParalelTransportClientTester tester(new CTransportRestClient(XString(server.Url().c_str())), Request());
    std::vector<std::unique_ptr<CParalelTransportClientTester>> copies;
    for (int i = 0; i < 4; ++i)
        copies.emplace_back(static_cast<CParalelTransportClientTester*>(tester.Duplicate()));
    for (const auto& copy : copies)
    {
        EXPECT_NE(copy->GetTransport(), tester.GetTransport());
        EXPECT_EQ(copy->GetResponse().commandDefinition, nullptr);
    }
    std::vector<std::thread> threads;
    for (const auto& copy : copies)
        threads.emplace_back([&copy] { copy->Execute(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(server.Requests().size(), 4u);
    for (const auto& copy : copies)
        EXPECT_EQ(std::string(copy->GetResponse().data.GetString()), "pong");
}
} // namespace RemoteExceptionHandlerTest
