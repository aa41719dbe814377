#include "vkLibraries/vkRemoteService/security/transportSecurity.h"
#include "vkLibraries/vkRemoteService/serviceDefinition/serviceDefinition.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/tests/testService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Velkor;
using namespace Velkor::RemoteService;
using VkTest::MessageOf;
using VkTest::Ordered;
using VkTest::Text;

namespace
{
stRemoteServiceRequest Request(const char* service, const char* command, TenmCommandType type = GET)
{
    stRemoteServiceRequest request;
    request.service = service;
    request.command = command;
    request.commandType = type;
    return request;
}
} // namespace

TEST(ServiceDefinition, ValidationTable)
{
    struct stCase
    {
        const char* title;
        std::function<void(stRemoteServiceRequest&)> fill;
        const char* command;
        std::string expected; // empty: accepted
    };
    const stCase cases[] = {
        {"service name is case-sensitive", [](stRemoteServiceRequest& r) { r.service = "Svc"; }, "cmd",
         "Invalid service name [Svc] instead of [svc]"},
        {"unknown command", nullptr, "nothing", "Service [svc] doesn't contain command with name [nothing]"},
        {"positional parameters take their names",
         [](stRemoteServiceRequest& r) {
             r.params["_1"] = "Ann";
             r.params["_2"] = "40";
         },
         "person", ""},
        {"a required parameter missing", [](stRemoteServiceRequest& r) { r.params["_1"] = "Ann"; }, "person",
         "Missing parameter [age] in service [svc] and command [person]"},
        {"a positional parameter beyond the ordered names",
         [](stRemoteServiceRequest& r) {
             r.params["_1"] = "Ann";
             r.params["_2"] = "40";
             r.params["_4"] = "x";
         },
         "person", "Unknown parameter [_4] in service [svc] and command [person]"},
        {"a parameter left over after the declared ones",
         [](stRemoteServiceRequest& r) {
             r.params["app-code"] = "v";
             r.params["zeta"] = "z";
         },
         "codes", "Unknown parameter [zeta] in service [svc] and command [codes]\nContent: z"},
        {"names match without regard to case", [](stRemoteServiceRequest& r) { r.params["APP-CODE"] = "v"; }, "codes",
         ""},
        {"request data refused where none is declared", [](stRemoteServiceRequest& r) { r.strRequestData = "data"; },
         "cmd", "Exceed unformatted data request (variable strRequestData) data in service [svc] and command [cmd]."},
        {"request data required", [](stRemoteServiceRequest& r) { r.commandType = POST; }, "upload",
         "Missing unformatted data request (variable strRequestData) data in service [svc] and command [upload]."},
        {"request data given where required",
         [](stRemoteServiceRequest& r) {
             r.commandType = POST;
             r.strRequestData = "data";
         },
         "upload", ""},
        {"optional request data", [](stRemoteServiceRequest& r) { r.strRequestData = "data"; }, "optional", ""},
        {"POST refuses GET", [](stRemoteServiceRequest& r) { r.strRequestData = "data"; }, "upload",
         "Command [svc:upload] require commandType:[POST] but [GET] received"},
        {"any command type where none is required", [](stRemoteServiceRequest& r) { r.commandType = DELETE; }, "cmd",
         ""},
    };
    const VkTest::CTestServiceDefinition definition;
    for (const stCase& c : cases)
    {
        stRemoteServiceRequest request = Request("svc", c.command);
        if (c.fill)
            c.fill(request);
        const std::string message = MessageOf([&]() { definition.ValidateRequest(request); });
        EXPECT_EQ(c.expected.empty() ? "<no exception>" : c.expected, message) << c.title;
    }
}

TEST(ServiceDefinition, PositionalParametersAreRenamedAndOrdered)
{
    const VkTest::CTestServiceDefinition definition;
    stRemoteServiceRequest request = Request("svc", "person");
    request.params["_1"] = "Ann";
    request.params["_2"] = "40";
    definition.ValidateRequest(request);
    EXPECT_EQ((std::vector<std::string>{"name", "age", "sex"}), Ordered(request.params));
    EXPECT_EQ("Ann", Text(request.params["name"]));
    EXPECT_EQ("40", Text(request.params["age"]));
    EXPECT_FALSE(request.params.Exists("sex"));
    EXPECT_FALSE(request.params.Exists("_1"));
}

TEST(ServiceDefinition, DataRefusalCarriesTheDataAsTrace)
{
    const VkTest::CTestServiceDefinition definition;
    stRemoteServiceRequest request = Request("svc", "cmd");
    request.strRequestData = "the data";
    try
    {
        definition.ValidateRequest(request);
        FAIL() << "accepted";
    }
    catch (const CException& exception)
    {
        EXPECT_EQ("the data", Text(exception.GetTraceData()));
    }
}

TEST(ServiceDefinition, SecurityIsChosenByCommandThenService)
{
    CRemoteServiceApiKeySecurity security("k1");
    const VkTest::CTestServiceDefinition definition;

    // The service's no-validation check takes the credential away.
    stRemoteServiceRequest open = Request("svc", "cmd");
    open.metadata["VK-Password"] = "k1";
    definition.ValidateRequestSecurity(open, security);
    EXPECT_FALSE(open.metadata.Exists("VK-Password"));

    // The command's own validated check refuses a caller without key.
    stRemoteServiceRequest closed = Request("svc", "secret");
    EXPECT_EQ("Authentization error. Can't execute protected method [svc.secret].",
              MessageOf([&]() { definition.ValidateRequestSecurity(closed, security); }));

    // Inherited on both levels: no security settings, before any parameter is looked at.
    const VkTest::CTestInheritDefinition inherit;
    stRemoteServiceRequest request = Request("svc", "cmd");
    request.params["unknown"] = "x";
    EXPECT_EQ("Missing security settings for service [svc] and command [cmd]",
              MessageOf([&]() { inherit.ValidateRequestSecurity(request, CNoSecurity::GetStatic()); }));
}

TEST(ServiceDefinition, CommandsAndParamsAreAddedOnce)
{
    CServiceDefinition definition("svc", SecurityNoValidation);
    CServiceDefinitionCommand& first = definition.AddCommand("cmd");
    first.AddParam("b").bRequired = false;
    EXPECT_EQ(&first, &definition.AddCommand("cmd"));
    EXPECT_FALSE(first.AddParam("b").bRequired);
    EXPECT_TRUE(definition.ExistsCommand("cmd"));
    EXPECT_FALSE(definition.ExistsCommand("Cmd"));

    stRemoteServiceRequest request = Request("svc", "cmd");
    stRemoteServiceResponse response;
    definition.ConfigureResponse(request, response);
    EXPECT_EQ(&first, response.commandDefinition);
}

TEST(ServiceDefinition, XmlSelfDescriptionListsParamsAlphabetically)
{
    CServiceDefinition definition("svc", SecurityNoValidation);
    CServiceDefinitionCommand& person = definition.AddCommand("person");
    person.enmRequiredCommandType = POST;
    person.AddParam("name");
    person.AddParam("age").bRequired = false;
    person.OrderParams("name", "age");
    definition.AddCommand("a-first");
    EXPECT_EQ(" <service name='svc'>\n"
              "  <command name='a-first' type='UNKNOWN'>\n"
              "  </command>\n"
              "  <command name='person' type='POST'>\n"
              "   <param name='age' required='false'/>\n"
              "   <param name='name' required='true'/>\n"
              "  </command>\n"
              " </service>\n",
              Text(definition.GenerateServiceDefinitionAsXml()));
    const std::string xml =
        "<remote-service>\n" + Text(definition.GenerateServiceDefinitionAsXml()) + "</remote-service>\n";
    EXPECT_EQ("", VkTest::RunCommand("printf '%s' \"" + xml + "\" | xmllint --noout - 2>&1"));
}
