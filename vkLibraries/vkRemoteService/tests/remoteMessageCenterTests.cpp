// A client's "error" and "message" channels shown on the server's trace channel.
#include "vkLibraries/vkRemoteService/utils/remoteMessageCenter/remoteMessageCenter.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/tests/serverTestSupport.h"
#include "vkLibraries/vkRemoteService/transport/direct/transportDirect.h"

#include <gtest/gtest.h>

namespace RemoteMessageCenterTest
{
using namespace Velkor::RemoteService;
using namespace Velkor::MessageCenter;
using VkTest::MessageOf;

struct stFixture
{
    explicit stFixture(bool withError = true, bool withMessage = true)
    {
        center.RegisterFilter(new CMessageFilterDirect(), "direct");
        if (withError)
            error = &center.RegisterChannel(new CMessageChannelSimple("error"), "error");
        if (withMessage)
            message = &center.RegisterChannel(new CMessageChannelSimple("message"), "message");
        serverSide.RegisterToServer(server);
        server.RegisterServerTransport(direct);
    }

    CMessageCenter center;
    IMessageChannel* error = nullptr;
    IMessageChannel* message = nullptr;
    CRemoteServer server;
    CRemoteMessageServerSide serverSide;
    CTransportDirect direct;
};

bool Contains(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(RemoteMessageCenter, AClientsErrorAndMessageTextsShowOnTheServersTrace)
{
    stFixture fixture;
    VkTest::CChannelTexts trace(g_channelTrace);
    {
        CRemoteMessageClientSide client(fixture.direct);
        // Before registration the text follows the bracketed pair directly.
        client.WriteMessage(CMessageString("direct write", ""), *fixture.error);
        client.RegisterToMessageCenter(&fixture.center);
        fixture.error->WriteMessage(CMessageString("disk failed", "cat"));
        fixture.message->WriteMessage(CMessageString("all done", "cat"));
        const std::vector<std::string> texts = trace.Texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].rfind("[-not avail-|", 0), 0u) << texts[0];
        EXPECT_NE(texts[0].find("]direct write"), std::string::npos) << texts[0];
        EXPECT_NE(texts[1].find("]DLL: disk failed"), std::string::npos) << texts[1];
        EXPECT_NE(texts[2].find("]DLL: all done"), std::string::npos) << texts[2];

        client.UnregisterFromMessageCenter();
        fixture.error->WriteMessage(CMessageString("after unregister", "cat"));
        EXPECT_FALSE(Contains(trace.Texts(), "after unregister"));
        client.RegisterToMessageCenter(&fixture.center);
    }
    // A destroyed client side has left the center: nothing reaches it any more.
    fixture.error->WriteMessage(CMessageString("after destruction", "cat"));
    EXPECT_FALSE(Contains(trace.Texts(), "after destruction"));
    EXPECT_EQ(fixture.center.GetOutputs().size(), 0u);
}

TEST(RemoteMessageCenter, OnlyTheChannelsTheCenterHasAreConnected)
{
    stFixture fixture(false, true);
    VkTest::CChannelTexts trace(g_channelTrace);
    CRemoteMessageClientSide client(fixture.direct);
    client.RegisterToMessageCenter(&fixture.center);
    fixture.message->WriteMessage(CMessageString("only message", "cat"));
    EXPECT_TRUE(Contains(trace.Texts(), "DLL: only message"));
}

TEST(RemoteMessageCenter, TheServerSideRefusesOtherCommandsAndCanHideTexts)
{
    stFixture fixture;
    VkTest::CChannelTexts trace(g_channelTrace);
    stRemoteServiceRequest request(20140725, 1);
    request.service = "remote-message";
    request.command = "sendMessageX";
    stRemoteServiceResponse response(20140725, 1);
    EXPECT_EQ(MessageOf([&] { fixture.serverSide.ProceedCommand(request, response); }), "Unknown command");

    // "text" is required.
    request.command = "sendMessage";
    fixture.direct.SendRequest(request, response);
    EXPECT_EQ(response.statusCode, 500);

    fixture.serverSide.SetDebugHideMessages();
    CRemoteMessageProxy proxy(fixture.direct, CNoSecurity::GetStatic());
    EXPECT_NO_THROW(proxy.sendMessage("hidden text"));
    EXPECT_FALSE(Contains(trace.Texts(), "hidden text"));
}
} // namespace RemoteMessageCenterTest
