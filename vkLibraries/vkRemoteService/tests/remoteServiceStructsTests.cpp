#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSerialization/serializationBinarySerializer.h"
#include "vkCore/vkSerialization/serializationPackedTextSerializer.h"
#include "vkLibraries/vkCompression/packedTextCompressedSerializer.h"
#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
} // namespace

TEST(RemoteServiceParams, IndexEraseRenameAndCompare)
{
    stParams params;
    params["Name"] = "Ann";
    EXPECT_EQ("Ann", Text(params["name"]));
    EXPECT_EQ(std::vector<std::string>{"Name"}, Ordered(params));
    ASSERT_EQ(1u, params.values.size());
    EXPECT_EQ("Name", Text(params.values.begin()->first));

    params.Erase("NAME");
    EXPECT_FALSE(params.Exists("Name"));
    EXPECT_EQ(std::vector<std::string>{"Name"}, Ordered(params));
    const stParams& constant = params;
    EXPECT_EQ("", Text(constant["missing"]));
    EXPECT_FALSE(params.Exists("missing"));
    EXPECT_EQ("dflt", Text(params.GetWithDefault("missing", "dflt")));

    params.RenameKey("_1", "id", true);
    EXPECT_TRUE(params.values.empty());
    try
    {
        params.RenameKey("_1", "id", false);
        ADD_FAILURE() << "no failure raised";
    }
    catch (const CException& exception)
    {
        EXPECT_EQ("Unknown param _1", Text(exception.GetMessage()));
    }

    stParams both;
    both["a"] = "1";
    both["b"] = "2";
    both.RenameKey("a", "b", false);
    ASSERT_EQ(1u, both.values.size());
    EXPECT_EQ("1", Text(both["b"]));
    both.Clear();
    EXPECT_TRUE(both.values.empty());
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Ordered(both));

    struct stCase
    {
        std::vector<std::pair<const char*, const char*>> left, right;
        bool equal;
    } cases[] = {
        {{{"a", "x"}, {"b", "y"}}, {{"b", "y"}, {"a", "x"}}, true},
        {{{"a", "x"}}, {{"A", "x"}}, false},
        {{{"a", "x"}}, {{"a", "X"}}, false},
        {{{"a", "x"}}, {{"a", "x"}, {"b", ""}}, false},
        {{}, {}, true},
    };
    for (const stCase& c : cases)
    {
        stParams left, right;
        for (const auto& p : c.left)
            left[p.first] = p.second;
        for (const auto& p : c.right)
            right[p.first] = p.second;
        EXPECT_EQ(c.equal, left == right) << left.DebugGetData().GetString() << "|" << right.DebugGetData().GetString();
        EXPECT_EQ(!c.equal, left != right);
    }
    stParams nullValue, emptyValue;
    nullValue["a"] = String::NullString();
    emptyValue["a"] = "";
    EXPECT_NE(nullValue, emptyValue);
}

TEST(RemoteServiceRecords, DefaultsAndDebugTexts)
{
    stRemoteServiceRequest request;
    EXPECT_EQ(20140725, request.versionStruct);
    EXPECT_EQ(1, request.version);
    EXPECT_EQ(UNKNOWN, request.commandType);
    EXPECT_EQ("UNKNOWN", Text(TCommandTypeMetaData::Translate(request.commandType)));
    EXPECT_TRUE(request.throwOnError);
    const std::string bare = Text(request.DebugGetData());
    const std::string tail = "Params:\n\nMetadata:\n\nRequest data:\n";
    ASSERT_GE(bare.size(), tail.size());
    EXPECT_EQ(tail, bare.substr(bare.size() - tail.size()));

    request.service = "echo";
    request.command = "ping";
    request.commandType = POST;
    request.sender = "client-1";
    request.params["b"] = "2";
    request.params["a"] = "1";
    request.metadata["X-Trace"] = "abc";
    request.strRequestData = "DATA";
    EXPECT_EQ("\nService: echo\nCommand: ping\nCommandType: POST\nSender: client-1\n\nParams:\na: 1\nb: 2\n"
              "\nMetadata:\nX-Trace: abc\n\nRequest data:\nDATA",
              Text(request.DebugGetData()));

    request.commandType = static_cast<TenmCommandType>(7);
    try
    {
        request.DebugGetData();
        ADD_FAILURE() << "no failure raised";
    }
    catch (const CException& exception)
    {
        EXPECT_EQ(0u, Text(exception.GetMessage()).find("Unknown enum value [7] for enum ["));
    }

    stRemoteServiceResponse response;
    EXPECT_EQ(200, response.statusCode);
    EXPECT_EQ("ok", Text(response.statusText));
    EXPECT_EQ(TEXT, response.dataType);
    EXPECT_TRUE(response.data.IsEmpty());
    response.SetStatus(404, "Not Found");
    response.SetData(JSON, "{}");
    EXPECT_EQ(404, response.statusCode);
    EXPECT_EQ("Not Found", Text(response.statusText));
    EXPECT_EQ(JSON, response.dataType);
    EXPECT_EQ("{}", Text(response.data));
}

TEST(RemoteServiceRecords, SerializationKeepsTheCarriedFieldsOnly)
{
    stRemoteServiceRequest request(20140725, 3);
    request.commandType = RemoteService::DELETE;
    request.service = "store";
    request.command = "remove";
    request.strRequestData = XString("raw\0data", 8);
    request.params["id"] = "7";
    request.params["Empty"] = "";
    request.params["none"] = String::NullString();
    request.metadata["Accept"] = "application/json";
    request.sender = "peer";
    request.throwOnError = false;

    stRemoteServiceResponse response;
    response.SetStatus(500, "failed\nline two");
    response.SetData(XML, "<a/>");
    response.params["reason"] = "gone";

    using TSave = std::function<XString(const std::function<void(Serialization::ISerializer&)>&)>;
    using TLoad = std::function<void(const XString&, const std::function<void(Serialization::ISerializer&)>&)>;
    auto saver = [](auto* save) {
        return [save](const std::function<void(Serialization::ISerializer&)>& body) {
            Serialization::ISerializer serializer(save);
            save->DocumentBegin();
            body(serializer);
            save->DocumentEnd();
            return save->GetResult();
        };
    };
    auto loader = [](auto* load) {
        return [load](const XString& data, const std::function<void(Serialization::ISerializer&)>& body) {
            load->SetData(data);
            Serialization::ISerializer serializer(static_cast<const Serialization::ISerializerLoad*>(load));
            load->DocumentBegin();
            body(serializer);
            load->DocumentEnd();
        };
    };
    for (int kind = 0; kind < 3; ++kind)
    {
        Serialization::CBinaryStringSerializationSave binarySave;
        Serialization::CBinaryStringSerializationLoad binaryLoad;
        Serialization::CPackedTextSerializationSave textSave;
        Serialization::CPackedTextSerializationLoad textLoad;
        Serialization::CPackedTextCompressedSerializationSave compressedSave;
        Serialization::CPackedTextCompressedSerializationLoad compressedLoad;
        TSave save = kind == 0   ? TSave(saver(&binarySave))
                     : kind == 1 ? TSave(saver(&textSave))
                                 : TSave(saver(&compressedSave));
        TLoad load = kind == 0   ? TLoad(loader(&binaryLoad))
                     : kind == 1 ? TLoad(loader(&textLoad))
                                 : TLoad(loader(&compressedLoad));

        const XString data = save([&](Serialization::ISerializer& s) {
            request.Serialize(s);
            response.Serialize(s);
        });
        stRemoteServiceRequest requestBack;
        stRemoteServiceResponse responseBack;
        load(data, [&](Serialization::ISerializer& s) {
            requestBack.Serialize(s);
            responseBack.Serialize(s);
        });
        EXPECT_EQ(20140725, requestBack.versionStruct) << kind;
        EXPECT_EQ(3, requestBack.version) << kind;
        EXPECT_EQ(request.params, requestBack.params) << kind;
        EXPECT_TRUE(requestBack.params["none"].IsNull()) << kind;
        EXPECT_EQ(request.metadata, requestBack.metadata) << kind;
        EXPECT_EQ(RemoteService::DELETE, requestBack.commandType) << kind;
        EXPECT_EQ("store", Text(requestBack.service));
        EXPECT_EQ("remove", Text(requestBack.command));
        EXPECT_EQ(Text(request.strRequestData), Text(requestBack.strRequestData));
        EXPECT_TRUE(requestBack.params.orderedNames.empty()) << kind;
        EXPECT_TRUE(requestBack.sender.IsEmpty()) << kind;
        EXPECT_TRUE(requestBack.throwOnError) << kind;
        EXPECT_EQ(500, responseBack.statusCode);
        EXPECT_EQ("failed\nline two", Text(responseBack.statusText));
        EXPECT_EQ(XML, responseBack.dataType);
        EXPECT_EQ("<a/>", Text(responseBack.data));
        EXPECT_EQ(response.params, responseBack.params);
        EXPECT_EQ(nullptr, responseBack.commandDefinition);
    }

    // A name already present keeps its value on load.
    Serialization::CPackedTextSerializationSave save;
    Serialization::ISerializer saving(&save);
    save.DocumentBegin();
    request.params.Serialize(saving);
    save.DocumentEnd();
    stParams existing;
    existing["ID"] = "kept";
    Serialization::CPackedTextSerializationLoad load(save.GetResult());
    Serialization::ISerializer loading(static_cast<const Serialization::ISerializerLoad*>(&load));
    load.DocumentBegin();
    existing.Serialize(loading);
    load.DocumentEnd();
    EXPECT_EQ("kept", Text(existing["id"]));
    EXPECT_EQ(3u, existing.values.size());
}
