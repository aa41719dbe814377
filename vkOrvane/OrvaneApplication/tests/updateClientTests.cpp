#include "vkCore/vkString/Helpers/StringHelper.h"
#include "vkLibraries/vkCryptopp/cryptoppInternalsSymetric.h"
#include "vkOrvane/OrvaneApplication/tests/fakeUpdateService.h"
#include "vkOrvane/OrvaneApplication/tests/orvaneTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvane;
using Orvane::RemoteService::CUpdateServerProxy;
using VkOrvaneTest::Text;
using VkTest::Jq;
using VkTest::MessageOf;

namespace
{
using VkOrvaneTest::CFixedApplication;
using VkOrvaneTest::CFixedDevice;

std::string Time(const Velkor::CTime& time)
{
    return time.IsValid() ? std::to_string(time.GetTimestamp(Velkor::CTime::TimestampUtc)) : "unset";
}

struct stUpdateService : VkOrvaneTest::stFakeUpdateService
{
    using stFakeUpdateService::stFakeUpdateService;

    std::string Check(IApplicationServerPublic::TenmVersionType type = IApplicationServerPublic::VersionTypeFull)
    {
        return VkTest::MessageOf([&]() { client->CheckForNewVersion(type); });
    }

    std::string Answer() const
    {
        return Text(client->GetLatestAppVersion()) + "|" + Text(client->GetComment()) + "|" +
               Text(client->GetChangeLog()) + "|" + Text(client->GetDownloadPortable()) + "|" +
               Text(client->GetDownloadInstaller()) + "|" + Text(client->GetZipArchiveSignature()) + "|" +
               Time(client->GetRequiredMaintenance());
    }
};

const char* FullAnswer = R"({"applicationVersion":"2.1.0","comment":"spring","changeLog":"* faster layout",
 "urlZipArchive":"https://u.example/v.zip","urlInstaller":"https://u.example/v.run",
 "createdAt":"2026-03-01 10:20:30.250","zipArchiveSignature":"c2lnbmF0dXJl","extra":"ignored"})";
} // namespace

TEST(UpdateClient, CheckSendsTheTwelveParametersAndKeepsTheAnswer)
{
    stUpdateService service;
    EXPECT_FALSE(service.client->IsNewVersionChecked());
    EXPECT_EQ("||||||unset", service.Answer());
    EXPECT_FALSE(service.client->GetRequiredMaintenance().IsValid());

    service.body = FullAnswer;
    EXPECT_EQ("<no exception>", service.Check(IApplicationServerPublic::VersionTypeBeta));
    EXPECT_TRUE(service.client->IsNewVersionChecked());
    const Velkor::CTime created = service.client->GetRequiredMaintenance();
    EXPECT_EQ(Velkor::CTime(2026, 3, 1, 10, 20, 30, 250).GetTimestampMiliseconds(Velkor::CTime::TimestampUtc),
              created.GetTimestampMiliseconds(Velkor::CTime::TimestampUtc));
    EXPECT_EQ("2.1.0|spring|* faster layout|https://u.example/v.zip|https://u.example/v.run|c2lnbmF0dXJl|" +
                  Time(created),
              service.Answer());

    const auto seen = service.server.Requests();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("POST", seen[0].method);
    EXPECT_EQ("/v1/update-server/check-new-version", seen[0].path);
    EXPECT_EQ("true", seen[0].Header("VK-ParamsAsJson"));
    EXPECT_EQ("[\"app-code\",\"app-version-code\",\"custom-data-id\",\"installation-code\",\"ip-address\","
              "\"machine-code\",\"minimal-version-type\",\"os\",\"os-agent-hash\",\"os-bit\",\"os-version\","
              "\"target-request\"]\n",
              Jq("keys", seen[0].body));
    EXPECT_EQ("[\"vantor\",\"1.4.2\",\"0123456789abcdef0123456789abcdef\",\"5d3c1f0a-1111-4222-8333-944455556666\","
              "\"localhost\",\"lin\",\"64\",\"0\",\"beta\",\"app\"]\n",
              Jq("[.\"app-code\",.\"app-version-code\",.\"machine-code\",.\"installation-code\",.\"ip-address\","
                 ".os,.\"os-bit\",.\"os-version\",.\"minimal-version-type\",.\"target-request\"]",
                 seen[0].body));
    // No custom data id is sent as the null text.
    EXPECT_EQ("true\n", Jq(".\"custom-data-id\" | (. == null or . == \"\" or . == \"null\")", seen[0].body));

    // An answer with the version only empties the other fields to the null text and unsets the time.
    service.body = R"({"applicationVersion":"2.2"})";
    EXPECT_EQ("<no exception>", service.Check());
    EXPECT_EQ("2.2", Text(service.client->GetLatestAppVersion()));
    for (const XString& field :
         {service.client->GetComment(), service.client->GetChangeLog(), service.client->GetDownloadPortable(),
          service.client->GetDownloadInstaller(), service.client->GetZipArchiveSignature()})
        EXPECT_TRUE(field.IsNull());
    EXPECT_FALSE(service.client->GetRequiredMaintenance().IsValid());
}

TEST(UpdateClient, FailedChecksCountAsCheckedAndKeepThePreviousAnswer)
{
    struct stCase
    {
        const char* title;
        int status;
        const char* body;
        const char* raised;
    };
    const stCase cases[] = {
        // An error JSON gives the server's words; one without a message gives an exception without one.
        {"server error", 500, "{\"state\":\"error\",\"message\":\"down for maintenance\"}", "down for maintenance"},
        {"server error without message", 500, "{\"error\":\"down\"}", "(NULL)"},
        {"not found", 404, "", "[update-server.check-new-version] SendRequest error. [404] - Not Found"},
        {"not JSON", 200, "<html>maintenance</html>", "Can't load passed json: Invalid value. (0) "},
        {"empty body", 200, "", "Can't load passed json: The document is empty. (0) "},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        stUpdateService service;
        service.status = c.status;
        service.body = c.body;
        EXPECT_EQ(c.raised, service.Check());
        EXPECT_TRUE(service.client->IsNewVersionChecked());
        EXPECT_EQ("||||||unset", service.Answer());

        service.status = 200;
        service.body = FullAnswer;
        ASSERT_EQ("<no exception>", service.Check());
        const std::string before = service.Answer();
        service.status = c.status;
        service.body = c.body;
        EXPECT_EQ(c.raised, service.Check());
        EXPECT_TRUE(service.client->IsNewVersionChecked());
        EXPECT_EQ(before, service.Answer());
    }

    // An unreachable server: nothing listens on the port once the fake server is gone.
    std::string address;
    {
        VkTest::CFakeHttpServer gone;
        address = gone.Url();
    }
    stUpdateService unreachable(address);
    const std::string failure = unreachable.Check();
    EXPECT_EQ(0u, failure.find("curl_easy_perform(), url:" + address)) << failure;
    EXPECT_NE(std::string::npos,
              failure.find("/v1/update-server/check-new-version\n failed: Couldn't connect to server"))
        << failure;
    EXPECT_TRUE(unreachable.client->IsNewVersionChecked());
    EXPECT_EQ("||||||unset", unreachable.Answer());
    EXPECT_TRUE(unreachable.server.Requests().empty());
}

TEST(UpdateClient, VersionTypesTravelAsTheirTextsAndAnUnknownOneSendsNothing)
{
    const std::pair<int, const char*> texts[] = {{0, "none"}, {1, "alpha"}, {2, "beta"}, {3, "full"}};
    for (const auto& t : texts)
        EXPECT_EQ(t.second, Text(IApplicationServerPublic::TranslateVersionTypeToString(
                                static_cast<IApplicationServerPublic::TenmVersionType>(t.first))));

    stUpdateService service;
    for (int type : {7, -1, 4})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ("Unknown version type", service.Check(static_cast<IApplicationServerPublic::TenmVersionType>(type)));
    }
    EXPECT_TRUE(service.server.Requests().empty());
    EXPECT_TRUE(service.client->IsNewVersionChecked());
}

TEST(UpdateClient, OsAgentHashIsTheDetailsEncryptedUnderTheMachineCode)
{
    auto hashFor = [](const std::string& machineCode) {
        stUpdateService service;
        service.device.machineCode = machineCode;
        EXPECT_EQ("<no exception>", service.Check());
        const auto seen = service.server.Requests();
        EXPECT_EQ(1u, seen.size());
        std::string hash = seen.empty() ? "" : Jq(".\"os-agent-hash\"", seen.back().body);
        return hash.size() > 3 ? hash.substr(1, hash.size() - 3) : hash;
    };
    const std::string first = hashFor("0123456789abcdef0123456789abcdef");
    const std::string again = hashFor("0123456789abcdef0123456789abcdef");
    const std::string other = hashFor("fedcba9876543210fedcba9876543210");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The server reads the details back with the machine code, and finds no clear text in the hash.
    EXPECT_EQ(std::string::npos, first.find("Debian"));
    const XString decoded = String::CStringHelper::DecodeStringFromBase64(first.c_str());
    EXPECT_EQ("Debian GNU/Linux 12 (bookworm) 6.1.0",
              Text(Velkor::CCryptoInternalSymetricHelper::AesDecryptDataSimplified(
                  decoded, "0123456789abcdef0123456789abcdef")));
}

TEST(UpdateClient, AMissingServiceRaisesOnFirstUseAndSendsNothing)
{
    CFixedApplication application;
    CFixedDevice device;
    Velkor::DI::CContainer container(Velkor::DI::CContainer::ConfigurationDeferred);
    container.Store<IApplication>(application);
    container.Store<IDeviceClient>(device);
    CUpdateClient client(container);
    const std::string message =
        MessageOf([&]() { client.CheckForNewVersion(IApplicationServerPublic::VersionTypeFull); });
    EXPECT_NE(std::string::npos, message.find("IUpdateServerPublic")) << message;
    EXPECT_TRUE(client.IsNewVersionChecked());
}

TEST(UpdateServerDefinition, CommandsAndTheirParameters)
{
    Orvane::RemoteService::CUpdateServerDefinition definition;
    EXPECT_EQ("update-server", Text(definition.GetName()));
    EXPECT_EQ(Velkor::RemoteService::SecurityNoValidation, definition.GetSecurityType());
    struct stCase
    {
        const char* command;
        Velkor::RemoteService::TenmCommandType type;
        long option;
        size_t params;
        size_t ordered;
    };
    const stCase cases[] = {
        {"check-new-version", Velkor::RemoteService::POST, 0x7FFFFFFE, 13, 0},
        {"web-default-link", Velkor::RemoteService::GET, 3600, 6, 6},
        {"web-latest-version", Velkor::RemoteService::GET, 3600, 2, 2},
        {"web-available-versions", Velkor::RemoteService::GET, 3600, 2, 2},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.command);
        const Velkor::RemoteService::CServiceDefinitionCommand* command = &definition.GetCommandDefinition(c.command);
        ASSERT_NE(nullptr, command);
        EXPECT_EQ(c.type, command->enmRequiredCommandType);
        EXPECT_EQ(c.option, command->nCommandOption);
        EXPECT_EQ(c.params, command->GetParams().size());
        EXPECT_EQ(c.ordered, command->GetOrderedParams().size());
    }
    const auto& checkParams = definition.GetCommandDefinition("check-new-version").GetParams();
    for (const char* optional : {"custom-data-id", "os-agent", "os-agent-hash"})
        EXPECT_FALSE(checkParams.at(optional).bRequired) << optional;
    EXPECT_TRUE(checkParams.at("target-request").bRequired);
}
