// Dispatch of requests to registered services, the error JSON of failures and the call log.
#include "vkLibraries/vkRemoteService/serviceProxy/remoteServiceContainer.h"

#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/tests/serverTestSupport.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace RemoteServiceContainerTest
{
using namespace Velkor::RemoteService;
using VkTest::CalcRequest;
using VkTest::Jq;
using VkTest::Text;

// The proxy's connection straight into a container.
class CContainerConnection : public ITransportConnectionInterface
{
public:
    explicit CContainerConnection(const CRemoteServiceContainer& container) : m_container(container) {}
    bool SendRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const override
    {
        stRemoteServiceRequest copy = request;
        m_container.ProceedCommandAndHandleExceptions(copy, response);
        return true;
    }
    bool SendNotification(const stRemoteServiceRequest&) const override { return false; }

private:
    const CRemoteServiceContainer& m_container;
};

class CCalcProxy : public CRemoteProxyWithDefinition<VkTest::CCalcDefinition>
{
public:
    using CRemoteProxyWithDefinition::CRemoteProxyWithDefinition;
    XString Fail(const char* message)
    {
        stRemoteServiceRequest request = CalcRequest("fail");
        stRemoteServiceResponse response(20140725, 1);
        request.params["message"] = message;
        return SendRequestToServer(request, response);
    }
};

TEST(RemoteServiceContainer, RunsARegisteredCommandAndAnswersAnUnknownServiceWithTheErrorJson)
{
    CRemoteServiceContainer container;
    VkTest::CCalcService calc;
    container.RegisterRemoteService(calc);
    EXPECT_TRUE(container.HasService("calc"));
    EXPECT_FALSE(container.HasService("CALC"));

    stRemoteServiceResponse done(20140725, 1);
    container.ProceedCommandAndHandleExceptions(CalcRequest("ok"), done);
    EXPECT_EQ(done.statusCode, 200);
    EXPECT_EQ(Text(done.data), "done");

    stRemoteServiceResponse missing(20140725, 1);
    container.ProceedCommandAndHandleExceptions(CalcRequest("ok", "nope"), missing);
    EXPECT_EQ(missing.statusCode, 500);
    EXPECT_EQ(Text(missing.statusText), "Can't find service [nope] in service definition map");
    EXPECT_EQ(missing.dataType, TEXT);
    EXPECT_EQ(Jq("[keys_unsorted, .state, .message, .debug]", Text(missing.data)),
              "[[\"state\",\"message\",\"exceptionInfo\",\"debug\"],\"error\","
              "\"Can't find service [nope] in service definition map\",\"\"]\n");
    EXPECT_NE(Jq(".exceptionInfo", Text(missing.data)).find("Can't find service [nope]"), std::string::npos);

    // A request that does not fit the definition.
    stRemoteServiceResponse unknownCommand(20140725, 1);
    container.ProceedCommandAndHandleExceptions(CalcRequest("nothing"), unknownCommand);
    EXPECT_EQ(unknownCommand.statusCode, 500);
    EXPECT_NE(Text(unknownCommand.statusText).find("nothing"), std::string::npos) << Text(unknownCommand.statusText);

    // Only exceptions of the framework's kind become answers.
    stRemoteServiceResponse plain(20140725, 1);
    EXPECT_THROW(container.ProceedCommandAndHandleExceptions(CalcRequest("std"), plain), std::runtime_error);
}

TEST(RemoteServiceContainer, AFailureCarriesItsReturnCodeMessageAndDebugData)
{
    struct stCase
    {
        const char* message;
        const char* debug;
        const char* code;
        long status;
        const char* json;
    };
    const stCase cases[] = {
        {"refused", nullptr, "403", 403, "[\"refused\",\"\"]\n"},
        {nullptr, nullptr, nullptr, 500, "[\"\",\"\"]\n"},
        {"broken", "at step 3", nullptr, 500, "[\"broken\",\"at step 3\"]\n"},
    };
    CRemoteServiceContainer container;
    VkTest::CCalcService calc;
    container.RegisterRemoteService(calc);
    for (const stCase& item : cases)
    {
        stRemoteServiceRequest request = CalcRequest("fail");
        if (item.message)
            request.params["message"] = item.message;
        if (item.debug)
            request.params["debug"] = item.debug;
        if (item.code)
            request.params["code"] = item.code;
        stRemoteServiceResponse response(20140725, 1);
        container.ProceedCommandAndHandleExceptions(request, response);
        EXPECT_EQ(response.statusCode, item.status) << item.json;
        EXPECT_EQ(Text(response.statusText), item.message ? item.message : "");
        EXPECT_EQ(Jq("[.message, .debug]", Text(response.data)), item.json);
    }
}

TEST(RemoteServiceContainer, CommandSecurityRunsBeforeValidationAndRefusesWith403)
{
    CRemoteServiceContainer container;
    CRemoteServiceApiKeySecurity keys("key-1");
    VkTest::CCalcService calc;
    container.RegisterRemoteService(calc);
    container.SetDefaultSecurity(keys);

    stRemoteServiceResponse refused(20140725, 1);
    container.ProceedCommandAndHandleExceptions(CalcRequest("secret"), refused);
    EXPECT_EQ(refused.statusCode, 403);
    EXPECT_EQ(Text(refused.statusText), "Authentization error. Can't execute protected method [calc.secret].");

    // The key travels as a parameter the definition does not declare; the security removes it first.
    stRemoteServiceRequest keyed = CalcRequest("secret");
    keyed.params["VK-Password"] = "key-1";
    stRemoteServiceResponse opened(20140725, 1);
    container.ProceedCommandAndHandleExceptions(keyed, opened);
    EXPECT_EQ(opened.statusCode, 200) << Text(opened.statusText);
    EXPECT_EQ(Text(opened.data), "opened");
}

TEST(RemoteServiceContainer, RegistrationKeepsTheFirstOfANameAndTheDefaultSecurityReachesRegisteredServices)
{
    CRemoteServiceContainer container;
    VkTest::CCalcService first;
    VkTest::CCalcService second;
    container.RegisterRemoteService(first);
    EXPECT_EQ(VkTest::MessageOf([&] { container.RegisterRemoteService(second); }),
              "Remote server already contains service with name [calc]");
    VkTest::CCalcService unnamed(CNoSecurity::GetStatic(), "");
    const std::string unnamedMessage = VkTest::MessageOf([&] { container.RegisterRemoteService(unnamed); });
    EXPECT_EQ(unnamedMessage.rfind("Missing service name in service definition for service [", 0), 0u);
    EXPECT_NE(unnamedMessage.find("CCalcService"), std::string::npos) << unnamedMessage;

    CRemoteServiceApiKeySecurity keys("key-1");
    container.SetDefaultSecurity(keys);
    EXPECT_EQ(&first.GetServiceSecurity(), &keys);
    EXPECT_EQ(&container.GetDefaultSecurity(), &keys);
    EXPECT_EQ(&second.GetServiceSecurity(), &CNoSecurity::GetStatic());

    // Registered after the default changed: keeps its own.
    auto later = boost::make_shared<VkTest::CCalcService>(CNoSecurity::GetStatic(), "later");
    container.RegisterRemoteService(later);
    EXPECT_EQ(&later->GetServiceSecurity(), &CNoSecurity::GetStatic());
    stRemoteServiceResponse response(20140725, 1);
    container.ProceedCommandAndHandleExceptions(CalcRequest("secret", "later"), response);
    EXPECT_EQ(response.statusCode, 200);

    container.ClearRemoteServicePool();
    EXPECT_FALSE(container.HasService("calc"));
}

TEST(RemoteServiceContainer, DefinitionXmlListsServicesInByteOrder)
{
    CRemoteServiceContainer container;
    EXPECT_EQ(Text(container.GenerateServiceDefinitionXml()), "<remote-service>\n</remote-service>\n");
    VkTest::CCalcService lower(CNoSecurity::GetStatic(), "alpha");
    VkTest::CCalcService upper(CNoSecurity::GetStatic(), "Beta");
    container.RegisterRemoteService(lower);
    container.RegisterRemoteService(upper);
    const std::string xml = Text(container.GenerateServiceDefinitionXml());
    EXPECT_EQ(xml, "<remote-service>\n" + Text(upper.GetRemoteDefinition().GenerateServiceDefinitionAsXml()) +
                       Text(lower.GetRemoteDefinition().GenerateServiceDefinitionAsXml()) + "</remote-service>\n");
}

TEST(RemoteServiceContainer, TheProxyRaisesTheServerMessageAndTheCustomHandlerSeesTheFailure)
{
    struct CCountingHandler : public ICustomExceptionHandler
    {
        void onExceptionOnRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response,
                                  boost::exception&) const override
        {
            seen.push_back(Text(request.command) + ":" + std::to_string(response.statusCode));
        }
        mutable std::vector<std::string> seen;
    } handler;
    CRemoteServiceContainer container(handler);
    VkTest::CCalcService calc;
    container.RegisterRemoteService(calc);
    CContainerConnection connection(container);
    CCalcProxy proxy(connection, CNoSecurity::GetStatic());
    EXPECT_EQ(VkTest::MessageOf([&] { proxy.Fail("disk full"); }), "disk full");
    EXPECT_EQ(handler.seen, std::vector<std::string>{"fail:500"});
}

TEST(RemoteServiceContainer, EachRequestIsLoggedOnceToTheRemoteServiceChannelWithCredentialsMasked)
{
    Velkor::MessageCenter::CMessageCenter& center = *vkGlobalMessageCenter();
    CRemoteServiceContainer container;
    VkTest::CCalcService calc;
    container.RegisterRemoteService(calc);
    stRemoteServiceResponse response(20140725, 1);
    if (!center.ExistsChannel("remoteservice"))
    {
        // Nothing is sent while the channel is missing.
        container.ProceedCommandAndHandleExceptions(CalcRequest("ok"), response);
        EXPECT_FALSE(center.ExistsChannel("remoteservice"));
        center.RegisterChannel(new Velkor::MessageCenter::CMessageChannelSimple("remoteservice"), "remoteservice");
    }
    VkTest::CChannelTexts capture(&center.GetChannel("remoteservice"));

    stRemoteServiceRequest request = CalcRequest("fail");
    request.params["message"] = "broken";
    request.metadata["apikey"] = "top-secret";
    container.ProceedCommandAndHandleExceptions(request, response);
    container.ProceedCommandAndHandleExceptions(CalcRequest("ok"), response);
    const std::vector<std::string> texts = capture.Texts();
    ASSERT_EQ(texts.size(), 2u);
    const std::string& failed = texts[0];
    const size_t exception = failed.find("Exception");
    const size_t requestSection = failed.find("Request");
    const size_t responseSection = failed.find("Response");
    ASSERT_NE(exception, std::string::npos) << failed;
    EXPECT_LT(exception, requestSection) << failed;
    EXPECT_LT(requestSection, responseSection) << failed;
    EXPECT_NE(failed.find("calc-fail"), std::string::npos) << failed;
    EXPECT_EQ(failed.find("top-secret"), std::string::npos) << failed;
    EXPECT_EQ(texts[1].find("Exception"), std::string::npos) << texts[1];
}
} // namespace RemoteServiceContainerTest
