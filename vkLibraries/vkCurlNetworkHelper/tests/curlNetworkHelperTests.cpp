#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"
#include "vkLibraries/vkCurlNetworkHelper/tests/fakeHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

using namespace Velkor;
using VkTest::CFakeHttpServer;

namespace
{
std::string Text(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

// Sends and returns the raised exception (or a default one when nothing was raised).
CException SendExpectingFailure(stHttpRequest& request, bool& raised)
{
    stHttpResponse response;
    raised = false;
    try
    {
        CCurlNetworkHelper::SendHttpRequest(request, response);
    }
    catch (const CException& exception)
    {
        raised = true;
        return exception;
    }
    return CException();
}
} // namespace

TEST(CurlNetworkHelper, ErrorStatusesReturnTrueWithStatusAndBody)
{
    CFakeHttpServer server;
    server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server.Server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("{\"state\":\"error\"}", "application/json");
    });
    for (const auto& entry : {std::make_pair("/missing", 404), std::make_pair("/broken", 500)})
    {
        stHttpRequest request(server.Url(entry.first).c_str());
        stHttpResponse response;
        EXPECT_TRUE(CCurlNetworkHelper::SendHttpRequest(request, response));
        EXPECT_EQ(entry.second, response.statusCode);
        EXPECT_EQ(entry.second == 404 ? "not here" : "{\"state\":\"error\"}", Text(response.body));
    }
    EXPECT_TRUE(CCurlNetworkHelper::DownloadString(server.Url("/missing").c_str()).IsNull());
}

TEST(CurlNetworkHelper, MethodFollowsBodyAndPutUploadsItsBody)
{
    CFakeHttpServer server;
    auto ok = [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); };
    server.Server().Get("/m", ok);
    server.Server().Post("/m", ok);
    server.Server().Put("/m", ok);

    struct stCase
    {
        const char* method;
        const char* body;
        const char* seenMethod;
    } cases[] = {
        {"GET", "payload", "POST"}, {"DELETE", "", "GET"}, {"PUT", "", "PUT"},
        {"PUT", "abc", "PUT"},      {"POST", "", "POST"},
    };
    for (const stCase& c : cases)
    {
        stHttpRequest request(server.Url("/m").c_str());
        request.method = c.method;
        request.postData = c.body;
        stHttpResponse response;
        ASSERT_TRUE(CCurlNetworkHelper::SendHttpRequest(request, response)) << c.method;
        EXPECT_EQ(200, response.statusCode);
    }
    const auto seen = server.Requests();
    ASSERT_EQ(std::size(cases), seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_EQ(cases[i].seenMethod, seen[i].method) << i;
        EXPECT_EQ(cases[i].body, seen[i].body) << i;
    }
    EXPECT_EQ("0", seen[2].Header("Content-Length"));
}

TEST(CurlNetworkHelper, TimeOutRaisesAtOnceOrRetriesWhileAttemptsRemain)
{
    CFakeHttpServer server;
    std::atomic<int> calls{0};
    server.Server().Get("/slow", [&calls](const httplib::Request&, httplib::Response& res) {
        ++calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1600));
        res.set_content("late", "text/plain");
    });

    stHttpRequest once(server.Url("/slow").c_str());
    once.timeoutSeconds = 1;
    bool raised = false;
    CException failure = SendExpectingFailure(once, raised);
    EXPECT_TRUE(raised);
    EXPECT_NE(std::string::npos, Text(failure.GetMessage()).find("Timeout was reached")) << Text(failure.GetMessage());
    EXPECT_EQ(0, once.attempts);
    EXPECT_EQ(1, calls.load());

    calls = 0;
    stHttpRequest retried(server.Url("/slow").c_str());
    retried.timeoutSeconds = 1;
    retried.attempts = 3;
    retried.retryOnTimeout = true;
    SendExpectingFailure(retried, raised);
    EXPECT_TRUE(raised);
    EXPECT_EQ(0, retried.attempts);
    EXPECT_EQ(3, calls.load());
}

TEST(CurlNetworkHelper, FollowedRedirectionKeepsBothHeaderBlocks)
{
    CFakeHttpServer server;
    server.Server().Get("/from", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/to"); });
    server.Server().Get("/to", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Final", "yes");
        res.set_content("final", "text/plain");
    });
    stHttpRequest request(server.Url("/from").c_str());
    stHttpResponse response;
    ASSERT_TRUE(CCurlNetworkHelper::SendHttpRequest(request, response));
    const std::string headers = Text(response.headersText);
    EXPECT_EQ(0u, headers.find("HTTP/1.1 302"));
    EXPECT_NE(std::string::npos, headers.find("\r\n\r\nHTTP/1.1 200 OK\r\n"));
    EXPECT_NE(std::string::npos, headers.find("X-Final: yes"));
    EXPECT_EQ(200, response.statusCode);
    EXPECT_EQ("final", Text(response.body));
    EXPECT_EQ("final", Text(CCurlNetworkHelper::DownloadString(server.Url("/from").c_str())));

    const auto map =
        CCurlNetworkHelper::ConvertResponseHeadersToMapOfParams("HTTP/1.1 200 OK\r\nA:  1 \r\nB: x:y\r\nA: 2\r\n\r\n");
    ASSERT_EQ(2u, map.size());
    EXPECT_EQ("2", Text(map.at("A")));
    EXPECT_EQ("x:y", Text(map.at("B")));
}

TEST(CurlNetworkHelper, UrlEncodingRoundTripsAndFormsPostParams)
{
    const char* texts[] = {"",          "plain", "a+b",           "100%",        "%41",
                           "two words", " + % ", "žluťoučký kůň", "a/b?c#d&e=f", "~-._"};
    for (const char* text : texts)
    {
        const XString encoded = CCurlNetworkHelper::UrlEncode(text);
        EXPECT_EQ(std::string::npos, Text(encoded).find_first_of(" +/?#&")) << text;
        EXPECT_EQ(text, Text(CCurlNetworkHelper::UrlDecode(encoded))) << text;
    }
    EXPECT_EQ("~-._AZaz09", Text(CCurlNetworkHelper::UrlEncode("~-._AZaz09")));
    EXPECT_EQ("a b", Text(CCurlNetworkHelper::UrlDecode("a+b")));

    std::mapEx<XString, XString> params;
    params["a"] = "x y";
    params["b"] = "&";
    EXPECT_EQ("a=x%20y&b=%26", Text(CCurlNetworkHelper::ConvertMapOfParamsToPostParams(params)));
    EXPECT_EQ("YT14JTIweSZiPSUyNg==", Text(CCurlNetworkHelper::ConvertMapOfParamsToBase64Buffer(params)));
    EXPECT_EQ("", Text(CCurlNetworkHelper::ConvertMapOfParamsToPostParams({})));
    EXPECT_TRUE(CCurlNetworkHelper::HasHttpsSupport());
}

TEST(CurlNetworkHelper, HandlesArePerThreadAndConnectionsAreReused)
{
    void* first = nullptr;
    void* second = nullptr;
    std::thread a([&first]() { first = stCurlGlobalSingleton::GetCurlHandle(); });
    a.join();
    std::thread b([&second]() {
        second = stCurlGlobalSingleton::GetCurlHandle();
        EXPECT_EQ(second, stCurlGlobalSingleton::GetCurlHandle());
    });
    b.join();
    EXPECT_NE(nullptr, first);
    EXPECT_NE(nullptr, second);
    void* mine = stCurlGlobalSingleton::GetCurlHandle();
    EXPECT_NE(mine, first);
    EXPECT_NE(mine, second);

    CFakeHttpServer server;
    server.Server().Get("/k",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("k", "text/plain"); });
    std::set<int> ports;
    for (int i = 0; i < 2; ++i)
    {
        stHttpRequest request(server.Url("/k").c_str());
        stHttpResponse response;
        ASSERT_TRUE(CCurlNetworkHelper::SendHttpRequest(request, response));
    }
    std::thread other([&server]() {
        stHttpRequest request(server.Url("/k").c_str());
        stHttpResponse response;
        CCurlNetworkHelper::SendHttpRequest(request, response);
    });
    other.join();
    const auto seen = server.Requests();
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ(seen[0].remotePort, seen[1].remotePort);
    EXPECT_NE(seen[0].remotePort, seen[2].remotePort);
}

TEST(CurlNetworkHelper, FailureReportsHideProxyPasswordAndCredentialHeaders)
{
    const int closedPort = VkTest::ClosedLocalPort();
    stHttpRequest request("http://127.0.0.1:9/x");
    request.proxyServer = "127.0.0.1";
    request.proxyPort = closedPort;
    request.proxyLogin = "proxyuser";
    request.proxyPassword = "hunter2";
    request.headers["VK-Password"] = "s3cret-pass";
    request.headers["X-Vormi-APIKEY"] = "key-123456";
    request.headers["X-Trace"] = "abc";
    request.postData = "body";
    request.timeoutSeconds = 2;
    bool raised = false;
    CException failure = SendExpectingFailure(request, raised);
    ASSERT_TRUE(raised);
    const std::string message = Text(failure.GetMessage());
    const std::string debug = Text(failure.GetDebugData());
    EXPECT_NE(std::string::npos, message.find("Proxy settings: url:127.0.0.1, port:" + std::to_string(closedPort) +
                                              ", login:proxyuser, pass:-]"))
        << message;
    EXPECT_EQ(0u, message.find("curl_easy_perform(), url:http://127.0.0.1:9/x\n failed: "));
    for (const std::string secret : {"hunter2", "s3cret-pass", "key-123456"})
    {
        EXPECT_EQ(std::string::npos, message.find(secret)) << secret;
        EXPECT_EQ(std::string::npos, debug.find(secret)) << secret;
        EXPECT_EQ(std::string::npos, Text(failure.GetDiagnosticInformation()).find(secret)) << secret;
    }
    EXPECT_EQ("Headers:\nVK-Password:-\nX-Trace:abc\nX-Vormi-APIKEY:-\n\nPostData:\nbody\n\nTimeout: 2\nMethod: GET\n",
              debug);

    stHttpRequest direct(("http://127.0.0.1:" + std::to_string(closedPort) + "/").c_str());
    CException refused = SendExpectingFailure(direct, raised);
    ASSERT_TRUE(raised);
    EXPECT_NE(std::string::npos, Text(refused.GetMessage()).find("Proxy settings: url:-, port:-, login:, pass:-]"));
}

TEST(CurlNetworkHelper, ReservedInvalidHostsFailAtOnce)
{
    for (const char* url : {"https://update.example.invalid/v1/x", "http://INVALID/", "https://a.b.Invalid.:8443/p"})
    {
        stHttpRequest request(url);
        const auto start = std::chrono::steady_clock::now();
        bool raised = false;
        CException failure = SendExpectingFailure(request, raised);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(raised) << url;
        EXPECT_LT(elapsed, std::chrono::milliseconds(200)) << url;
        EXPECT_NE(std::string::npos, Text(failure.GetMessage()).find("resolve host")) << Text(failure.GetMessage());
        EXPECT_EQ(0, request.attempts);
    }
}

TEST(CurlNetworkHelper, CertificateChecksCannotBeTurnedOff)
{
    CFakeHttpServer server;
    server.Server().Get("/x",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    stHttpRequest request(server.Url("/x").c_str());
    request.verifyCertificates = false;
    bool raised = false;
    CException failure = SendExpectingFailure(request, raised);
    EXPECT_TRUE(raised);
    EXPECT_NE(std::string::npos, Text(failure.GetMessage()).find("Certificate verification can't be turned off"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST(CurlNetworkHelper, TempFilePathIsInTheSystemTemporaryFolder)
{
    EXPECT_EQ(Text(CFilePath(GetTempPath(), CFilePath("vkcacert.pem")).GetAsString()),
              Text(GetTempFilePath("vkcacert.pem").GetAsString()));
}
