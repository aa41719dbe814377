#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkCurlNetworkHelper/tests/fakeHttpServer.h"
#include "vkLibraries/vkRemoteService/security/transportSecurity.h"
#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/tests/testService.h"
#include "vkLibraries/vkRemoteService/transport/rest/transportClient/transportRestClient.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velkor;
using namespace Velkor::RemoteService;
using VkTest::MessageOf;
using VkTest::Text;

namespace
{
// A fake service that answers every call with the given status, content type and body.
struct stAnsweringService
{
    VkTest::CFakeHttpServer server;
    CTransportRestClient transport;

    stAnsweringService(int status, const std::string& contentType, const std::string& body)
        : transport(XString(server.Url().c_str()))
    {
        server.Server().Get(".*", [=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, contentType.c_str());
        });
        server.Server().Post(".*", [=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, contentType.c_str());
        });
    }
};

struct stRaised
{
    std::string message = "(nothing raised)";
    std::string trace;
    std::string debug;
};

stRaised RaisedBy(const std::function<void()>& action)
{
    stRaised raised;
    try
    {
        action();
    }
    catch (const CException& exception)
    {
        raised.message = Text(exception.GetMessage());
        // Absent fields read as empty.
        const XString trace = exception.GetTraceData();
        const XString debug = exception.GetDebugData();
        raised.trace = trace.IsNullOrEmpty() ? "" : Text(trace);
        raised.debug = debug.IsNullOrEmpty() ? "" : Text(debug);
    }
    return raised;
}
} // namespace

TEST(RemoteProxy, AnswersBecomeDataOrExceptions)
{
    struct stCase
    {
        const char* title;
        int status;
        const char* contentType;
        const char* body;
        std::string message;
        std::string trace;
        std::string debug;
    };
    const stCase cases[] = {
        {"200 without data", 200, "text/plain", "", "(nothing raised)", "", ""},
        {"404 with plain text names the status text", 404, "text/plain", "no such",
         "[svc.cmd] SendRequest error. [404] - Not Found", "", ""},
        {"500 error JSON", 500, "application/json",
         R"({"state":"error","message":"Boom","exceptionInfo":"trace","debug":""})", "Boom", "trace", ""},
        {"debug wins over header", 500, "application/json", R"({"message":"m","header":"H","debug":"D"})", "m", "",
         "D"},
        {"a header alone is the debug data", 500, "application/json", R"({"message":"m","header":"H"})", "m", "", "H"},
        {"a body that only looks like JSON", 500, "application/json", "{not json}",
         "[svc.cmd] SendRequest error. [500] - Internal Server Error", "", ""},
    };
    for (const stCase& c : cases)
    {
        stAnsweringService service(c.status, c.contentType, c.body);
        VkTest::CTestProxy proxy(service.transport, CNoSecurity::GetStatic());
        XString data("(unset)");
        const stRaised raised = RaisedBy([&]() { data = proxy.Cmd(); });
        EXPECT_EQ(c.message, raised.message) << c.title;
        if (c.message == "(nothing raised)")
        {
            EXPECT_EQ(c.body, Text(data)) << c.title;
        }
        EXPECT_EQ(c.trace, raised.trace) << c.title;
        EXPECT_EQ(c.debug, raised.debug) << c.title;
    }
}

TEST(RemoteProxy, ClearedThrowOnErrorReturnsTheData)
{
    stAnsweringService service(500, "text/plain", "failed here");
    VkTest::CTestProxy proxy(service.transport, CNoSecurity::GetStatic());
    EXPECT_EQ("failed here", Text(proxy.Cmd(false)));
}

TEST(RemoteProxy, OwnHandlerGetsTheExceptionAndTheCallReturnsEmpty)
{
    stAnsweringService service(500, "text/plain", "failed here");
    VkTest::CTestProxy proxy(service.transport, CNoSecurity::GetStatic());
    CExceptionRecorderHandler handler;
    proxy.SetCustomExceptionHandler(handler);
    EXPECT_EQ("", Text(proxy.Cmd()));
    EXPECT_TRUE(handler.IsExceptionRecorded());
    EXPECT_EQ("[svc.cmd] SendRequest error. [500] - Internal Server Error",
              MessageOf([&]() { handler.ThrowIfAnyExists(); }));
}

TEST(RemoteProxy, InvalidRequestIsRefusedBeforeAnythingIsSent)
{
    stAnsweringService service(200, "text/plain", "");
    VkTest::CTestProxy proxy(service.transport, CNoSecurity::GetStatic());
    stRemoteServiceRequest request;
    stRemoteServiceResponse response;
    request.service = "svc";
    request.command = "unknown";
    EXPECT_EQ("Service [svc] doesn't contain command with name [unknown]",
              MessageOf([&]() { proxy.SendRequestToServer(request, response); }));
    EXPECT_TRUE(service.server.Requests().empty());
}

TEST(RemoteProxy, NotificationIsSentWithoutTheDefinition)
{
    stAnsweringService service(200, "text/plain", "");
    VkTest::CTestProxy proxy(service.transport, CNoSecurity::GetStatic());
    stRemoteServiceRequest request;
    request.service = "svc";
    request.command = "unknown";
    request.commandType = GET;
    EXPECT_TRUE(proxy.SendNotificationToServer(request));
    const auto requests = service.server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("/v1/svc/unknown", requests[0].path);

    // A transport that cannot hand the request on.
    const std::string closedAddress = "http://127.0.0.1:" + std::to_string(VkTest::ClosedLocalPort());
    CTransportRestClient closed(XString((closedAddress + "/").c_str()));
    VkTest::CTestProxy unreachable(closed, CNoSecurity::GetStatic());
    const std::string failure = MessageOf([&]() { unreachable.SendNotificationToServer(request); });
    EXPECT_EQ(0u, failure.find("curl_easy_perform(), url:" + closedAddress + "/v1/svc/unknown\n failed: ")) << failure;
    EXPECT_NE(std::string::npos, failure.find("Couldn't connect to server")) << failure;
}

TEST(RemoteProxy, UninitialisedProxyAndContainer)
{
    const boost::shared_ptr<ITransportConnectionInterface> noTransport;
    const boost::shared_ptr<ITransportSecurityProxy> noSecurity;
    VkTest::CTestProxy proxy(noTransport, noSecurity);
    EXPECT_EQ("Can't use not-initialized proxy", MessageOf([&]() { proxy.GetTransportClient(); }));
    EXPECT_EQ("Can't use not-initialized proxy", MessageOf([&]() { proxy.GetProxySecurity(); }));

    CRemoteProxyContainer container;
    EXPECT_EQ("<no exception>", MessageOf([&]() { container.GetDefaultSecurity(); }));
    EXPECT_EQ("Default proxy transports not configured", MessageOf([&]() { container.GetDefaultTransport(); }));
    container.SetDefaultSecurity(boost::shared_ptr<ITransportSecurityProxy>());
    EXPECT_EQ("Default proxy security not configured", MessageOf([&]() { container.GetDefaultSecurity(); }));
}

TEST(TransportSecurity, ApiKeyTravelsAsHeader)
{
    stAnsweringService service(200, "text/plain", "");
    CRemoteProxyApiKeySecurity security("k-123");
    VkTest::CTestProxy proxy(service.transport, security);
    proxy.Cmd();
    const auto requests = service.server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("k-123", requests[0].Header("VK-Password"));
}

TEST(TransportSecurity, ServerHalfTable)
{
    struct stCase
    {
        const char* title;
        const char* acceptedKey;
        const char* master;
        const char* where; // "param", "metadata" or "" for no credential
        const char* name;
        const char* value;
        bool accepted;
    };
    const stCase cases[] = {
        {"apikey metadata", "k1", "", "metadata", "apikey", "k1", true},
        {"apikey as a parameter is not looked at", "k1", "", "param", "apikey", "k1", false},
        {"VK-Password parameter", "k1", "", "param", "VK-Password", "k1", true},
        {"X-Vormi-APIKEY metadata", "k1", "", "metadata", "X-Vormi-APIKEY", "k1", true},
        {"wrong key", "k1", "", "metadata", "VK-Password", "k2", false},
        {"no key and no master password", "", "", "", "", "", false},
        {"empty key against empty settings", "", "", "metadata", "VK-Password", "", false},
        {"master password", "", "m4ster", "metadata", "VK-Password", "m4ster", true},
        {"empty key does not match empty master", "", "", "metadata", "apikey", "", false},
    };
    for (const stCase& c : cases)
    {
        CRemoteServiceApiKeySecurity::strMasterPassword = c.master;
        CRemoteServiceApiKeySecurity security(c.acceptedKey);
        stRemoteServiceRequest request;
        request.service = "svc";
        request.command = "secret";
        if (std::string(c.where) == "param")
            request.params[c.name] = c.value;
        else if (std::string(c.where) == "metadata")
            request.metadata[c.name] = c.value;
        int code = 0;
        try
        {
            security.OnRequestWithValidation(request);
        }
        catch (const CException& exception)
        {
            const int* returned = boost::get_error_info<response_return_code>(exception);
            code = returned ? *returned : -1;
            EXPECT_EQ("Authentization error. Can't execute protected method [svc.secret].",
                      Text(exception.GetMessage()))
                << c.title;
        }
        EXPECT_EQ(c.accepted ? 0 : 403, code) << c.title;
        if (c.accepted)
        {
            EXPECT_FALSE(request.params.Exists("VK-Password")) << c.title;
            EXPECT_FALSE(request.metadata.Exists("VK-Password")) << c.title;
        }
    }
    CRemoteServiceApiKeySecurity::strMasterPassword = "";
}

TEST(TransportSecurity, SigningAndIpFilter)
{
    CRemoteServiceApiKeySecurity::strMasterPassword = "";
    CRemoteServiceIpFilterOrApiKeySecurity security("k1", {XString("10.0.0.1")});
    stRemoteServiceRequest request;
    security.SignRequest(request);
    EXPECT_FALSE(request.metadata.Exists("VK-Password"));
    CRemoteServiceApiKeySecurity::strMasterPassword = "m4ster";
    security.SignRequest(request);
    EXPECT_EQ("m4ster", Text(request.metadata["VK-Password"]));
    CRemoteServiceApiKeySecurity::strMasterPassword = "";

    stRemoteServiceRequest allowed;
    allowed.metadata["VK-RemoteIp"] = "10.0.0.1";
    EXPECT_EQ("<no exception>", MessageOf([&]() { security.OnRequestWithValidation(allowed); }));
    stRemoteServiceRequest other;
    other.metadata["VK-RemoteIp"] = "10.0.0.2";
    EXPECT_EQ("Authentization error. Can't execute protected method [.].",
              MessageOf([&]() { security.OnRequestWithValidation(other); }));
}
