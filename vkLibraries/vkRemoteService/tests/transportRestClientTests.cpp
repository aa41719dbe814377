#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkCurlNetworkHelper/tests/fakeHttpServer.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/transport/rest/transportClient/transportRestClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <string>

using namespace Velkor;
using namespace Velkor::RemoteService;
using VkTest::Jq;
using VkTest::MessageOf;
using VkTest::Text;
using VkTest::WorkedRequest;

namespace
{
class CInspectableRestClient : public CTransportRestClient
{
public:
    using CTransportRestClient::CTransportRestClient;
    using CTransportRestClient::PrepareHttpRequest;
};

// Answers one request: "100 Continue" once the headers are in, then a 500 with the body size.
class CContinueThenFailServer
{
public:
    CContinueThenFailServer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_listener, 1);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this]() { Serve(); });
    }
    ~CContinueThenFailServer()
    {
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    void Serve()
    {
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        timeval limit{2, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        std::string received;
        char buffer[65536];
        ssize_t n;
        while (received.find("\r\n\r\n") == std::string::npos && (n = recv(client, buffer, sizeof(buffer), 0)) > 0)
            received.append(buffer, n);
        const size_t headerEnd = received.find("\r\n\r\n") + 4;
        const size_t lengthAt = received.find("Content-Length: ");
        const size_t expected = lengthAt == std::string::npos ? 0 : std::stoul(received.substr(lengthAt + 16));
        const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
        send(client, interim.data(), interim.size(), 0);
        size_t body = received.size() - headerEnd;
        while (body < expected && (n = recv(client, buffer, sizeof(buffer), 0)) > 0)
            body += static_cast<size_t>(n);
        const std::string json = "{\"size\":\"" + std::to_string(body) + "\"}";
        const std::string answer =
            "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\nContent-Length: " +
            std::to_string(json.size()) + "\r\nConnection: close\r\n\r\n" + json;
        send(client, answer.data(), answer.size(), 0);
        close(client);
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};
} // namespace

TEST(TransportRestClient, WorkedRequestReachesTheServerWithItsHeadersAndBody)
{
    VkTest::CFakeHttpServer server;
    server.Server().Post(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("VK-RS-reason", "gone");
        res.set_content("pong", "text/plain");
    });
    for (const std::string& address : {server.Url(""), server.Url("/")})
    {
        CTransportRestClient transport(address.c_str());
        EXPECT_EQ(address, Text(transport.GetTransportConfiguration()));
        stRemoteServiceResponse response;
        ASSERT_TRUE(transport.SendRequest(WorkedRequest(), response));
        EXPECT_EQ(200, response.statusCode);
        EXPECT_EQ("OK", Text(response.statusText));
        EXPECT_EQ("pong", Text(response.data));
        EXPECT_EQ(TEXT, response.dataType);
        EXPECT_EQ("reason: gone\n", Text(response.params.DebugGetData()));
        EXPECT_EQ("text/plain", Text(response.metadata["content-type"]));
    }
    const auto seen = server.Requests();
    ASSERT_EQ(2u, seen.size());
    for (const auto& request : seen)
    {
        EXPECT_EQ("POST", request.method);
        EXPECT_EQ("/v1/echo/ping/hello/null", request.target);
        EXPECT_EQ("VelkorRemoteService", request.Header("User-Agent"));
        EXPECT_EQ("abc", request.Header("X-Trace"));
        EXPECT_EQ("true", request.Header("VK-ParamsAsJson"));
        EXPECT_EQ("{\"mode\":\"fast\"}\n", Jq(".", request.body));
    }

    // With request data the unordered parameters are dropped.
    stRemoteServiceRequest withData = WorkedRequest();
    withData.strRequestData = "raw data";
    withData.metadata["User-Agent"] = "custom";
    CTransportRestClient transport(server.Url().c_str());
    EXPECT_TRUE(transport.SendNotification(withData));
    const auto last = server.Requests().back();
    EXPECT_EQ("raw data", last.body);
    EXPECT_EQ("", last.Header("VK-ParamsAsJson"));
    EXPECT_EQ("custom", last.Header("User-Agent"));
}

TEST(TransportRestClient, ErrorAnswersAndTheLastResponseDecide)
{
    VkTest::CFakeHttpServer server;
    server.Server().Get(".*", [](const httplib::Request& req, httplib::Response& res) {
        if (req.path.find("/v1/svc/missing") == 0)
        {
            res.status = 404;
            res.set_content("{\"state\":\"error\"}", "application/json");
        }
        else if (req.path.find("/v1/svc/moved") == 0)
            res.set_redirect("/v1/svc/broken");
        else
        {
            res.status = 500;
            res.set_header("VK-RS-reason", "boom");
            res.set_content("{\"state\":\"error\",\"message\":\"Boom\"}", "application/json");
        }
    });
    server.Server().Post(".*", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 500;
        res.set_content("{\"size\":\"" + std::to_string(req.body.size()) + "\"}", "application/json");
    });
    CTransportRestClient transport(server.Url().c_str());
    stRemoteServiceRequest request;
    request.commandType = GET;
    request.service = "svc";

    request.command = "missing";
    stRemoteServiceResponse missing;
    ASSERT_TRUE(transport.SendRequest(request, missing));
    EXPECT_EQ(404, missing.statusCode);
    EXPECT_EQ("Not Found", Text(missing.statusText));
    EXPECT_EQ(JSON, missing.dataType);
    EXPECT_EQ("{\"state\":\"error\"}", Text(missing.data));

    request.command = "moved";
    stRemoteServiceResponse moved;
    ASSERT_TRUE(transport.SendRequest(request, moved));
    EXPECT_EQ(500, moved.statusCode);
    EXPECT_EQ("Internal Server Error", Text(moved.statusText));
    EXPECT_EQ(JSON, moved.dataType);
    EXPECT_EQ("boom", Text(moved.params["reason"]));
    EXPECT_FALSE(moved.metadata.Exists("Location")) << "headers of the redirection are not the answer's";

    // libcurl asks for "100 Continue" before a large body; the final answer is a 500.
    CContinueThenFailServer continueServer;
    CTransportRestClient uploader(continueServer.Url().c_str());
    request.commandType = POST;
    request.command = "upload";
    request.strRequestData = XString(std::string(2 * 1024 * 1024, 'x').c_str());
    stHttpRequest http(continueServer.Url().c_str());
    uploader.ConvertServiceRequestToHttpRequest(request, http);
    stHttpResponse raw;
    ASSERT_TRUE(CCurlNetworkHelper::SendHttpRequest(http, raw));
    EXPECT_EQ(0u, Text(raw.headersText).find("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 500 Internal Server Error\r\n"))
        << Text(raw.headersText);
    stRemoteServiceResponse uploaded;
    uploader.ConvertHttpResponseToServiceResponse(raw, uploaded);
    EXPECT_EQ(500, uploaded.statusCode);
    EXPECT_EQ("Internal Server Error", Text(uploaded.statusText));
    EXPECT_EQ(JSON, uploaded.dataType);
    EXPECT_EQ("{\"size\":\"2097152\"}", Text(uploaded.data));

    // An exchange without a status is a failure.
    stHttpResponse none;
    none.body = "data";
    stRemoteServiceResponse untouched;
    EXPECT_THROW(transport.ConvertHttpResponseToServiceResponse(none, untouched), CException);
    EXPECT_EQ(200, untouched.statusCode);
}

TEST(TransportRestClient, ProxySettingsAndDuplicate)
{
    struct stCase
    {
        const char* login;
        const char* password;
        const char* combined;
        const char* expectedLogin;
        const char* expectedPassword;
    } cases[] = {
        {"user", "pw", "other:x", "user", "pw"},
        {"", "", "joe:se:cret", "joe", "se:cret"},
        {"", "ignored", "nocolon", "(NULL)", "(NULL)"},
        {nullptr, nullptr, nullptr, "kept", "kept-pw"},
    };
    for (const stCase& c : cases)
    {
        CInspectableRestClient transport("http://127.0.0.1:9/");
        transport.SetProxySettings("127.0.0.1", 3128, "kept", "kept-pw", XString());
        transport.SetProxySettings("proxy.local", 8080, c.login, c.password, c.combined);
        stHttpRequest http("http://127.0.0.1:9/");
        transport.PrepareHttpRequest(WorkedRequest(), http);
        EXPECT_EQ("proxy.local", Text(http.proxyServer));
        EXPECT_EQ(8080, http.proxyPort);
        EXPECT_EQ(c.expectedLogin, Text(http.proxyLogin)) << c.combined;
        EXPECT_EQ(c.expectedPassword, Text(http.proxyPassword)) << c.combined;
    }

    // A duplicate talks to the server directly although its original has a closed proxy.
    VkTest::CFakeHttpServer server;
    server.Server().Post(".*",
                         [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    CTransportRestClient original(server.Url().c_str());
    original.SetProxySettings("127.0.0.1", VkTest::ClosedLocalPort(), "user", "hunter2", XString());
    std::unique_ptr<ITransportClientInterface> copy(original.Duplicate());
    EXPECT_EQ(Text(original.GetTransportConfiguration()), Text(copy->GetTransportConfiguration()));
    stRemoteServiceResponse response;
    EXPECT_TRUE(copy->SendRequest(WorkedRequest(), response));
    EXPECT_EQ(200, response.statusCode);
    try
    {
        original.SendRequest(WorkedRequest(), response);
        ADD_FAILURE() << "the closed proxy was not used";
    }
    catch (const CException& exception)
    {
        EXPECT_EQ(std::string::npos, Text(exception.GetMessage()).find("hunter2"));
        EXPECT_NE(std::string::npos, Text(exception.GetMessage()).find("login:user, pass:-]"));
    }
}
