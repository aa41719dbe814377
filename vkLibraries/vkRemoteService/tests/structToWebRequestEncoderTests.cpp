#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"
#include "vkLibraries/vkCurlNetworkHelper/tests/fakeHttpServer.h"
#include "vkLibraries/vkRemoteService/communication/encoders/structToWebRequestEncoder.h"

#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Velkor;
using namespace Velkor::RemoteService;
using VkTest::Jq;
using VkTest::MessageOf;
using VkTest::Ordered;
using VkTest::Text;
using VkTest::WorkedRequest;

namespace
{

std::string Headers(const TmapWebRequestHeaders& headers)
{
    std::string text;
    for (const auto& h : headers)
        text += Text(h.first) + ": " + Text(h.second) + "\n";
    return text;
}

} // namespace

TEST(WebRequestEncoder, WorkedRequestBothWays)
{
    const CStructToWebRequestEncoder encoder("VK-RS-");
    EXPECT_EQ("WebRequestEncoder-1.0 ", Text(encoder.GetEncoderName()));
    XString method, path, body;
    TmapWebRequestHeaders headers;
    ASSERT_TRUE(encoder.EncodeRequestToWebRequest(WorkedRequest(), method, path, body, headers,
                                                  CStructToWebRequestEncoder::UNORDERED_AS_JSON));
    EXPECT_EQ("GET", Text(method));
    EXPECT_EQ("/v1/echo/ping/hello/null", Text(path));
    EXPECT_EQ("VK-ParamsAsJson: true\nX-Trace: abc\n", Headers(headers));
    EXPECT_EQ("{\"mode\":\"fast\"}", Text(body));
    EXPECT_EQ("{\"mode\":\"fast\"}\n", Jq(".", Text(body)));
    EXPECT_EQ("\"fast\"\n", Jq(".mode", Text(body)));

    headers["User-Agent"] = "VelkorRemoteService";
    stRemoteServiceRequest read(20140725, 0);
    ASSERT_TRUE(encoder.DecodeWebRequestToRequest(method, path, body, headers, read));
    EXPECT_EQ(GET, read.commandType);
    EXPECT_EQ(1, read.version);
    EXPECT_EQ("echo", Text(read.service));
    EXPECT_EQ("ping", Text(read.command));
    EXPECT_EQ((std::vector<std::string>{"_1", "_2", "mode"}), Ordered(read.params));
    EXPECT_EQ("hello", Text(read.params["_1"]));
    EXPECT_TRUE(read.params["_2"].IsNull());
    EXPECT_EQ("fast", Text(read.params["mode"]));
    EXPECT_EQ("User-Agent: VelkorRemoteService\nVK-ParamsAsJson: true\nX-Trace: abc\n",
              Text(read.metadata.DebugGetData()));
    EXPECT_TRUE(read.strRequestData.IsEmpty());
}

TEST(WebRequestEncoder, WorkedResponseBothWays)
{
    const CStructToWebRequestEncoder encoder("VK-RS-");
    stRemoteServiceResponse response;
    response.SetStatus(404, "Not found\nno such command");
    response.SetData(JSON, "{}");
    response.params["reason"] = "gone";
    long long status = 0;
    XString reason, contentType, body;
    TmapWebRequestHeaders headers;
    ASSERT_TRUE(encoder.EncodeResponseToWebRequest(response, status, reason, contentType, body, headers));
    EXPECT_EQ(404, status);
    EXPECT_EQ("Not found", Text(reason));
    EXPECT_EQ("no such command\n\n{}", Text(body));
    EXPECT_EQ("application/json", Text(contentType));
    EXPECT_EQ("VK-RS-reason: gone\n", Headers(headers));

    headers["Content-Length"] = "19";
    stRemoteServiceResponse read;
    ASSERT_TRUE(encoder.DecodeWebResponseToResponse(status, reason, contentType, body, headers, read));
    EXPECT_EQ(404, read.statusCode);
    EXPECT_EQ("Not found", Text(read.statusText));
    EXPECT_EQ("no such command\n\n{}", Text(read.data));
    EXPECT_EQ(JSON, read.dataType);
    EXPECT_EQ("reason: gone\n", Text(read.params.DebugGetData()));
    EXPECT_EQ("Content-Length: 19\n", Text(read.metadata.DebugGetData()));
}

TEST(WebRequestEncoder, EdgeCases)
{
    const CStructToWebRequestEncoder encoder("VK-RS-");
    auto encode = [&encoder](const stRemoteServiceRequest& request,
                             CStructToWebRequestEncoder::TenmUnorderedProcessing mode, XString& path, XString& body,
                             TmapWebRequestHeaders& headers) {
        XString method;
        encoder.EncodeRequestToWebRequest(request, method, path, body, headers, mode);
    };

    // Null and empty values, and names without values, give "/null"; read back they are null.
    {
        stRemoteServiceRequest request;
        request.commandType = POST;
        request.service = "s";
        request.command = "c";
        request.params["a"] = String::NullString();
        request.params["b"] = "";
        request.params["c"] = "x";
        request.params.Erase("c");
        XString path, body;
        TmapWebRequestHeaders headers;
        encode(request, CStructToWebRequestEncoder::UNORDERED_AS_JSON, path, body, headers);
        EXPECT_EQ("/v1/s/c/null/null/null", Text(path));
        EXPECT_TRUE(headers.empty());
        stRemoteServiceRequest read;
        encoder.DecodeWebRequestToRequest("POST", "//v1///s/c//null/null/", "", headers, read);
        EXPECT_EQ("s", Text(read.service));
        EXPECT_EQ("c", Text(read.command));
        EXPECT_EQ((std::vector<std::string>{"_1", "_2"}), Ordered(read.params));
        EXPECT_TRUE(read.params["_1"].IsNull());
        EXPECT_TRUE(read.params["_2"].IsNull());
    }
    // Ordered a and b with values for a and c.
    {
        stRemoteServiceRequest request;
        request.commandType = GET;
        request.service = "s";
        request.command = "c";
        request.params.orderedNames = {"a", "b"};
        request.params.values["a"] = "a-value";
        request.params.values["c"] = "see";
        XString path, body;
        TmapWebRequestHeaders headers;
        encode(request, CStructToWebRequestEncoder::UNORDERED_AS_JSON, path, body, headers);
        EXPECT_EQ("/v1/s/c/a-value/null", Text(path));
        EXPECT_EQ("{\"c\":\"see\"}\n", Jq(".", Text(body)));
        EXPECT_EQ("true", Text(headers["VK-ParamsAsJson"]));

        // Ignored unordered parameters: no failure even beside request data.
        request.strRequestData = "raw";
        XString ignoredPath, ignoredBody;
        TmapWebRequestHeaders ignoredHeaders;
        encode(request, CStructToWebRequestEncoder::UNORDERED_IGNORE, ignoredPath, ignoredBody, ignoredHeaders);
        EXPECT_EQ("raw", Text(ignoredBody));
        EXPECT_TRUE(ignoredHeaders.empty());
        EXPECT_EQ("Logic error, can't send JSON params together with unformated data", MessageOf([&]() {
                      XString p, b;
                      TmapWebRequestHeaders h;
                      encode(request, CStructToWebRequestEncoder::UNORDERED_AS_JSON, p, b, h);
                  }));
    }
    // Metadata "Accept" and "accept" are one entry and one header; an empty name gives none.
    {
        stRemoteServiceRequest request;
        request.commandType = RemoteService::DELETE;
        request.metadata["Accept"] = "text/plain";
        request.metadata["accept"] = "application/json";
        request.metadata.values[""] = "lost";
        XString path, body;
        TmapWebRequestHeaders headers;
        headers["ACCEPT"] = "*/*";
        encode(request, CStructToWebRequestEncoder::UNORDERED_AS_JSON, path, body, headers);
        EXPECT_EQ("Accept: application/json\n", Headers(headers));
        EXPECT_EQ("/v1//", Text(path));
    }
    // The parameter prefix is compared case-sensitively; PUT reads as POST, put raises.
    {
        TmapWebRequestHeaders headers;
        headers["VK-RS-id"] = "7";
        headers["vk-rs-name"] = "x";
        stRemoteServiceRequest read;
        encoder.DecodeWebRequestToRequest("PUT", "/v2/s/c", "{not json", headers, read);
        EXPECT_EQ(POST, read.commandType);
        EXPECT_EQ(2, read.version);
        EXPECT_EQ("id: 7\n", Text(read.params.DebugGetData()));
        EXPECT_EQ("vk-rs-name: x\n", Text(read.metadata.DebugGetData()));
        EXPECT_EQ("{not json", Text(read.strRequestData));
        stRemoteServiceRequest other;
        EXPECT_EQ("Unknown web request method [put]",
                  MessageOf([&]() { encoder.DecodeWebRequestToRequest("put", "/v1/s/c", "", headers, other); }));
        EXPECT_EQ("Unknown web request method [(NULL)]", MessageOf([&]() {
                      encoder.DecodeWebRequestToRequest(String::NullString(), "/v1/s/c", "", headers, other);
                  }));
    }
    // The JSON flag: "0" keeps the body as data; a body that does not parse raises.
    {
        TmapWebRequestHeaders headers;
        headers["vk-paramsasjson"] = "0";
        stRemoteServiceRequest read;
        encoder.DecodeWebRequestToRequest("GET", "/v1/s/c", "{\"a\":\"1\"}", headers, read);
        EXPECT_EQ("{\"a\":\"1\"}", Text(read.strRequestData));
        EXPECT_TRUE(read.params.values.empty());
        headers["VK-ParamsAsJson"] = "true";
        stRemoteServiceRequest broken;
        EXPECT_EQ(0u, MessageOf([&]() {
                          encoder.DecodeWebRequestToRequest("GET", "/v1/s/c", "{\"a\":", headers, broken);
                      }).find("Can't decode JSON from HTTP request data with error ["));
    }
    // Status texts, data types and content types.
    {
        struct stCase
        {
            const char* statusText;
            const char* data;
            const char* reason;
            const char* body;
        } cases[] = {{"Fine", "", "Fine", ""}, {"A\nB", "D", "A", "B\n\nD"}, {"A\nB\nC", "", "A", "B\nC\n\n"}};
        for (const stCase& c : cases)
        {
            stRemoteServiceResponse response;
            response.SetStatus(200, c.statusText);
            response.SetData(PNG, c.data);
            long long status;
            XString reason, contentType, body;
            TmapWebRequestHeaders headers;
            encoder.EncodeResponseToWebRequest(response, status, reason, contentType, body, headers);
            EXPECT_EQ(c.reason, Text(reason));
            EXPECT_EQ(c.body, Text(body));
            EXPECT_EQ("image/png", Text(contentType));
        }
        stRemoteServiceResponse bad;
        bad.dataType = static_cast<TenmResultDataType>(9);
        EXPECT_EQ("Unknown http data type [9]", MessageOf([&]() {
                      long long status;
                      XString reason, contentType, body;
                      TmapWebRequestHeaders headers;
                      encoder.EncodeResponseToWebRequest(bad, status, reason, contentType, body, headers);
                  }));
        for (const char* type : {"application/json; charset=utf-8", "text/html"})
        {
            stRemoteServiceResponse read;
            EXPECT_EQ(std::string("Unknown data type [") + type + "]",
                      MessageOf([&]() { encoder.DecodeWebResponseToResponse(200, "OK", type, "", {}, read); }));
        }
        stRemoteServiceResponse text;
        encoder.DecodeWebResponseToResponse(500, "Internal", "", "boom", {}, text);
        EXPECT_EQ(TEXT, text.dataType);
        EXPECT_EQ(500, text.statusCode);
    }
}

TEST(WebRequestEncoder, PathSegmentsArePercentEncodedAndReachTheServerUnchanged)
{
    const std::vector<std::string> names = {"my file#1?.log", "a/b", "žluť.txt", "plain-name_1.~"};
    VkTest::CFakeHttpServer server;
    server.Server().Post(".*",
                         [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });

    stRemoteServiceRequest request;
    request.commandType = POST;
    request.service = "file-storage-server";
    request.command = "upload";
    for (size_t i = 0; i < names.size(); ++i)
        request.params[XString::FromFormat("name%d", static_cast<int>(i))] = names[i].c_str();
    request.strRequestData = "content";
    const CStructToWebRequestEncoder encoder("VK-RS-");
    XString method, path, body;
    TmapWebRequestHeaders headers;
    encoder.EncodeRequestToWebRequest(request, method, path, body, headers,
                                      CStructToWebRequestEncoder::UNORDERED_AS_JSON);
    EXPECT_EQ("/v1/file-storage-server/upload/my%20file%231%3F.log/a%2Fb/%C5%BElu%C5%A5.txt/plain-name_1.~",
              Text(path));

    stHttpRequest http((server.Url() + std::string(path.GetString() + 1)).c_str());
    http.method = method;
    http.postData = body;
    stHttpResponse response;
    ASSERT_TRUE(CCurlNetworkHelper::SendHttpRequest(http, response));
    ASSERT_EQ(200, response.statusCode);
    const auto seen = server.Requests();
    ASSERT_EQ(1u, seen.size());
    std::string decodedPath = "/v1/file-storage-server/upload";
    for (const std::string& name : names)
        decodedPath += "/" + name;
    EXPECT_EQ(decodedPath, seen[0].path);

    stRemoteServiceRequest read;
    encoder.DecodeWebRequestToRequest(seen[0].method.c_str(), seen[0].target.c_str(), seen[0].body.c_str(), {}, read);
    ASSERT_EQ(names.size(), read.params.values.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], Text(read.params[XString::FromFormat("_%d", static_cast<int>(i + 1))])) << i;
    EXPECT_EQ("file-storage-server", Text(read.service));
    EXPECT_EQ("content", Text(read.strRequestData));
}
