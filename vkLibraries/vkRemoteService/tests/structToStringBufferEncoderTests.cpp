// Requests and responses through the compact text form and into a log message.
#include "vkLibraries/vkRemoteService/communication/encoders/structToStringBufferEncoder.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace BufferEncoderTest
{
using namespace Velkor::RemoteService;
using VkTest::MessageOf;

std::string Str(const XString& text)
{
    return text.IsNull() ? std::string("(null)") : std::string(text.GetString(), text.GetLength());
}

stRemoteServiceRequest Request()
{
    stRemoteServiceRequest request(20140725, 3);
    request.commandType = POST;
    request.service = "echo";
    request.command = "ping";
    request.params["b"] = "two\nlines";
    request.params["a"] = "1";
    request.params["none"] = String::NullString();
    request.params.orderedNames.push_back("a");
    request.metadata["VK-Password"] = "hunter2";
    request.metadata["Accept"] = "application/json";
    request.metadata["apikey"] = "k-123";
    request.strRequestData = XString("bytes\0with nul", 14);
    request.sender = "peer";
    return request;
}

TEST(StringBufferEncoder, RequestsAndResponsesSurviveTheTextForm)
{
    const CStructToStringBufferEncoder3 encoder;
    EXPECT_EQ(Str(encoder.GetEncoderName()), "StrData-3.0 ");
    const stRemoteServiceRequest request = Request();
    stRemoteServiceRequest back;
    ASSERT_TRUE(encoder.DecodeStreamToRequest(encoder.EncodeRequestToStream(request), back));
    EXPECT_EQ(back.versionStruct, 20140725);
    EXPECT_EQ(back.version, 3);
    EXPECT_EQ(back.params, request.params);
    EXPECT_TRUE(back.params.orderedNames.empty());
    EXPECT_EQ(back.metadata, request.metadata);
    EXPECT_EQ(back.commandType, POST);
    EXPECT_EQ(Str(back.service), "echo");
    EXPECT_EQ(Str(back.command), "ping");
    EXPECT_EQ(Str(back.strRequestData), Str(request.strRequestData));
    EXPECT_TRUE(back.sender.IsNullOrEmpty());

    stRemoteServiceResponse response;
    response.SetStatus(403, "denied");
    response.SetData(XML, "<a/>");
    response.params["reason"] = "key";
    stRemoteServiceResponse responseBack;
    ASSERT_TRUE(encoder.DecodeStreamToResponse(encoder.EncodeResponseToStream(response), responseBack));
    EXPECT_EQ(responseBack.statusCode, 403);
    EXPECT_EQ(Str(responseBack.statusText), "denied");
    EXPECT_EQ(responseBack.dataType, XML);
    EXPECT_EQ(Str(responseBack.data), "<a/>");
    EXPECT_EQ(responseBack.params, response.params);
    EXPECT_EQ(responseBack.commandDefinition, nullptr);

    // A name the record holds already keeps its value.
    stRemoteServiceRequest holding;
    holding.params["a"] = "kept";
    encoder.DecodeStreamToRequest(encoder.EncodeRequestToStream(request), holding);
    EXPECT_EQ(Str(holding.params["a"]), "kept");
}

TEST(StringBufferEncoder, EmptyTextLeavesTheRecordAndBadTextRaises)
{
    const CStructToStringBufferEncoder3 encoder;
    stRemoteServiceRequest request = Request();
    for (const XString& text : {XString(""), XString(String::NullString())})
    {
        stRemoteServiceRequest copy = request;
        EXPECT_TRUE(encoder.DecodeStreamToRequest(text, copy));
        EXPECT_EQ(copy.params, request.params);
        EXPECT_EQ(Str(copy.sender), "peer");
    }
    const std::string encoded = Str(encoder.EncodeRequestToStream(request));
    // Random bytes, a cut stream and a stream with a flipped byte raise; none crashes.
    std::string flipped = encoded;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    for (const std::string& bad :
         {std::string("\x01\x02garbage\xff", 11), encoded.substr(0, encoded.size() / 2), encoded.substr(0, 3), flipped})
    {
        stRemoteServiceRequest target;
        std::string message =
            MessageOf([&] { encoder.DecodeStreamToRequest(XString(bad.data(), bad.size()), target); });
        // A flipped byte may still decode into other values; what matters is no crash and no
        // silent success on a cut stream.
        if (bad.size() < encoded.size())
        {
            EXPECT_NE(message, "<no exception>") << bad.size();
        }
    }
}

TEST(LogEncoder, RequestAndResponseSectionsWithCredentialsMasked)
{
    const CStructToLogEncoder encoder;
    EXPECT_EQ(Str(encoder.GetEncoderName()), "LogEncoder-1.0 ");
    Velkor::MessageCenter::CMessageLog log("start");
    ASSERT_TRUE(encoder.EncodeRequestToLog(Request(), log));
    stRemoteServiceResponse response;
    response.SetStatus(500, "failed");
    response.SetData(JSON, "{}");
    response.metadata["X-Vormi-APIKEY"] = "secret-key";
    ASSERT_TRUE(encoder.EncodeResponseToLog(response, log));

    EXPECT_EQ(Str(log.GetHeader()), "echo-ping");
    EXPECT_EQ(Str(log.GetKeyValue("Request", "method")), "POST");
    EXPECT_EQ(Str(log.GetKeyValue("Request", "version")), "3");
    EXPECT_EQ(Str(log.GetKeyValue("Request", "version struct")), "20140725");
    EXPECT_EQ(Str(log.GetKeyValue("Request params", "b")), "two\nlines");
    EXPECT_EQ(Str(log.GetKeyValue("Request metadata", "Accept")), "application/json");
    EXPECT_EQ(Str(log.GetKeyValue("Response", "status code")), "500");
    EXPECT_EQ(Str(log.GetKeyValue("Response", "data type")), std::to_string(static_cast<int>(JSON)));
    EXPECT_EQ(Str(log.GetRawData("Response data")), "{}");
    const std::string text = Str(log.GetText());
    for (const char* secret : {"hunter2", "k-123", "secret-key"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_EQ(Str(log.GetKeyValue("Request metadata", "VK-Password")), "***");
    EXPECT_EQ(Str(log.GetKeyValue("Response metadata", "X-Vormi-APIKEY")), "***");

    stRemoteServiceRequest unknown = Request();
    unknown.commandType = static_cast<TenmCommandType>(99);
    Velkor::MessageCenter::CMessageLog other("x");
    EXPECT_NE(MessageOf([&] { encoder.EncodeRequestToLog(unknown, other); }).find("Unknown enum value [99]"),
              std::string::npos);
}
} // namespace BufferEncoderTest
