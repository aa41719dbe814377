// The release service's proxy and client against a fake HTTP server on 127.0.0.1.
#include "vkOrvane/OrvaneApplication/ApplicationServer/applicationClient.h"
#include "vkOrvane/OrvaneApplication/ApplicationServer/applicationServerProxy.h"
#include "vkOrvane/OrvaneApplication/tests/fakeUpdateService.h"

#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace ApplicationServerTest
{
using Orvane::IApplicationServerPublic;
using VkTest::MessageOf;

std::string Str(const XString& text)
{
    return text.IsNull() ? std::string("(null)") : std::string(text.GetString(), text.GetLength());
}

// The proxy over the REST transport to a fake server answering every request with `answer`.
struct stFakeApplicationServer
{
    VkTest::CFakeHttpServer server;
    std::string answer = "{}";
    Velkor::RemoteService::CTransportRestClient transport;
    Velkor::RemoteService::CNoSecurity security;
    Orvane::RemoteService::CApplicationServerProxy proxy;
    Velkor::DI::CContainer container;

    stFakeApplicationServer()
        : transport(XString(server.Url().c_str())), proxy(transport, security),
          container(Velkor::DI::CContainer::ConfigurationDeferred)
    {
        auto reply = [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(answer, "application/json");
        };
        server.Server().Post(".*", reply);
        server.Server().Get(".*", reply);
        container.Store<IApplicationServerPublic>(proxy);
    }
};

TEST(ApplicationServerProxy, EachCommandWithItsMethodPathAndParameters)
{
    stFakeApplicationServer s;
    s.proxy.RegisterApplicationAsJson("Vantor", "vantor");
    s.proxy.RegisterApplicationVersionAsJson("vantor", "1.2.3");
    s.proxy.GetApplicationVersionInfoAsJson("vantor", "1.2.3");
    s.answer = "true";
    EXPECT_TRUE(
        s.proxy.ChangeApplicationVersionTypeByString("vantor", "1.2.3", IApplicationServerPublic::VersionTypeBeta));
    s.answer = "{}";
    s.proxy.RegisterApplicationReleaseFileAsJson("vantor", "1.2.3", "https://h/1.2.3/setup.zip", 0, "lin", 12, 64,
                                                 "zip");
    s.proxy.ClearAllApplicationReleaseFiles("vantor", "1.2.3");

    const auto seen = s.server.Requests();
    ASSERT_EQ(seen.size(), 6u);
    const struct
    {
        const char* line;
        const char* jq;
        const char* body;
    } expected[] = {
        {"POST /v1/application-server/register-application", "[.[\"app-name\"], .[\"app-code\"]]",
         "[\"Vantor\",\"vantor\"]\n"},
        {"POST /v1/application-server/register-application-version", "[.[\"app-code\"], .[\"version-code\"]]",
         "[\"vantor\",\"1.2.3\"]\n"},
        // A GET's two parameters are path segments in their order.
        {"GET /v1/application-server/get-application-version-info/vantor/1.2.3", nullptr, nullptr},
        {"POST /v1/application-server/change-application-version-type", ".[\"version-type\"]", "\"beta\"\n"},
        {"POST /v1/application-server/register-application-release-file",
         "[.url, .size, .os, .[\"os-version\"], .[\"os-bit\"], .[\"file-type\"]]",
         "[\"https://h/1.2.3/setup.zip\",\"0\",\"lin\",\"12\",\"64\",\"zip\"]\n"},
        {"POST /v1/application-server/clear-application-release-files", ".[\"version-code\"]", "\"1.2.3\"\n"},
    };
    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_EQ(seen[i].method + " " + seen[i].path, expected[i].line);
        if (expected[i].jq)
        {
            EXPECT_EQ(VkTest::Jq(expected[i].jq, seen[i].body), expected[i].body) << expected[i].line;
        }
    }
}

TEST(ApplicationServerProxy, RefusalsSendNothing)
{
    stFakeApplicationServer s;
    EXPECT_EQ(MessageOf([&] {
                  s.proxy.ChangeApplicationVersionTypeByString(
                      "vantor", "1.2.3", static_cast<IApplicationServerPublic::TenmVersionType>(7));
              }),
              "Unknown version type");
    for (const char* code : {"a/b", "a?b", "a#b", "a b"})
        EXPECT_NE(MessageOf([&] {
                      s.proxy.GetApplicationVersionInfoAsJson("vantor", code);
                  }).find("can't stand in a request path"),
                  std::string::npos)
            << code;
    EXPECT_TRUE(s.server.Requests().empty());
    // An answer that is no boolean reads as false.
    s.answer = "maybe";
    EXPECT_FALSE(
        s.proxy.ChangeApplicationVersionTypeByString("vantor", "1", IApplicationServerPublic::VersionTypeFull));
}

TEST(ApplicationClient, ReadsTheAnswersAndRegistersReleaseFilesUnderTheDownloadAddress)
{
    Velkor::CSettingsSingleton::Instance().AddStorage(new Velkor::CSettingsStorageMemory(), true, false);
    Velkor::CSettingsSingleton::Instance().SetString(XString("cfg/application-server/download-host/vantor"),
                                                     XString("https://downloads.example.org/vantor"));
    stFakeApplicationServer s;
    Orvane::CApplicationClient client(s.container);

    s.answer = R"({"code":"app-1","rsaPublic":"p","rsaPrivate":"q","aes":"k","randomVector":"v"})";
    EXPECT_TRUE(client.RegisterApplication("Vantor", "vantor"));
    s.answer = R"({"code":"ver-1"})";
    EXPECT_TRUE(client.RegisterApplicationVersion("vantor", "1.2.3"));
    s.answer = R"({"changeLog":"- faster exports"})";
    EXPECT_EQ(Str(client.GetApplicationVersionChangeLog("vantor", "1.2.3")), "- faster exports");

    s.answer = R"({"state":"ok"})";
    EXPECT_FALSE(client.RegisterApplicationReleaseFile("vantor", "1.2.3", 0, "lin", 12, 64, "zip",
                                                       Velkor::CFilePath("/any/folder/setup.zip")));
    s.answer = R"({"id":"17"})";
    EXPECT_TRUE(client.RegisterApplicationReleaseFile("vantor", "1.2.3", 2048, "lin", 12, 64, "zip",
                                                      Velkor::CFilePath("/other/setup.zip")));
    const auto seen = s.server.Requests();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(VkTest::Jq("[.url, .size]", seen[3].body),
              "[\"https://downloads.example.org/vantor/1.2.3/setup.zip\",\"0\"]\n");
    EXPECT_EQ(VkTest::Jq(".size", seen[4].body), "\"2048\"\n");

    // Another code takes the pattern's address.
    EXPECT_EQ(Str(Orvane::CApplicationClient::GetDownloadBaseAddress("other")), "https://other.download.invalid");
    Velkor::CSettingsSingleton::Instance().SetString(XString("cfg/application-server/download-host-pattern"),
                                                     XString("https://files.example.org/%s"));
    EXPECT_EQ(Str(Orvane::CApplicationClient::GetDownloadBaseAddress("other")), "https://files.example.org/other");
}

TEST(ApplicationClient, AMissingServiceIsAContainerError)
{
    Velkor::DI::CContainer empty(Velkor::DI::CContainer::ConfigurationImmediate);
    const std::string message = MessageOf([&] { Orvane::CApplicationClient client(empty); });
    // Resolved at construction: the container's own error names the interface.
    EXPECT_NE(message.find("IApplicationServerPublic"), std::string::npos) << message;
    EXPECT_NE(message.find("DependencyInjection container"), std::string::npos) << message;
}
} // namespace ApplicationServerTest
