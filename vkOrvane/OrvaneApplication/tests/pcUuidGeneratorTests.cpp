#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"
#include "vkOrvane/OrvaneApplication/deviceClient/deviceClient.h"
#include "vkOrvane/OrvaneApplication/deviceClient/pcUuidGenerator.h"
#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/infrastructureNodes.h"
#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryProvider.h"

#include "vkOrvane/OrvaneApplication/tests/orvaneTestHelpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

using namespace Velkor;
using Velkor::Hardware::CPcUuidGenerator;
using VkOrvaneTest::Shell;
using VkOrvaneTest::Text;

namespace
{
// An application whose temporary folder is "<system temp>/vantor-<uid>/Vantor", as the tool's.
class CTestApplication : public IVelkorApplication
{
public:
    XString GetCompanyName() override { return XString(""); }
    XString GetApplicationVersion() override { return XString(""); }
    XString GetApplicationReleaseDate() override { return XString(""); }
    XString GetOperationSystemInfo() override { return XString(""); }
    XString GetApplicationName() override { return XString("Vantor"); }
    XString GetApplicationCodeName() override { return XString("Vantor"); }
    XString GetApplicationCode() override { return XString("vantor"); }
    XString GetApplicationOs() override { return XString(""); }
    XString GetApplicationOsBit() override { return XString(""); }
    XString GetApplicationOsVersion() override { return XString(""); }
    XString GetApplicationBuildInformation() override { return XString(""); }
    XString GetApplicationSupportEmail() override { return XString(""); }
    XString GetApplicationWebUrl(XString) override { return XString(""); }
    XString GetApplicationSupportUrl(XString, XString, XString) override { return XString(""); }
    XString GetApplicationContactUsUrl(XString) override { return XString(""); }
    CFilePath GetApplicationExecutablePath(bool) override { return CFilePath(); }
    CFilePath GetApplicationMainDirectory() override { return CFilePath(); }
    CFilePath GetApplicationUserDataPath(bool) override { return CFilePath(); }
    CFilePath GetApplicationUserDocuments() override { return CFilePath(); }
    CFilePath GetApplicationTemporaryPath() override
    {
        const std::string parent = Text(GetTempPath().GetAsString()) + "/vantor-" + std::to_string(getuid());
        mkdir(parent.c_str(), 0700);
        return CFilePath(XString((parent + "/Vantor").c_str()));
    }
    CFilePath GetApplicationStateStoragePath() override { return CFilePath(); }
};

class PcUuid : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/vk-pcuuid-XXXXXX";
        s_root = mkdtemp(pattern);
        setenv("TMPDIR", s_root.c_str(), 1);
        IVelkorApplication::m_ptrApplication = &s_application;
        CSettingsSingleton::Instance().AddStorage(new CSettingsStorageMemory(), true, false);
    }
    static void TearDownTestSuite()
    {
        IVelkorApplication::m_ptrApplication = nullptr;
        std::system(("rm -rf '" + s_root + "'").c_str());
    }
    void SetUp() override
    {
        std::remove(Marker().c_str());
        CSettingsSingleton::Instance().RemoveValue(XString("installation-uuid"));
    }

    static std::string Marker() { return s_root + "/vantor-" + std::to_string(getuid()) + "/Vantor/uvDEjaewDja.tmp"; }
    static std::string ReadMarker()
    {
        std::ifstream file(Marker(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void WriteMarker(const std::string& text)
    {
        CPcUuidGenerator::GetMarkerFilePath(); // makes the folder
        std::ofstream(Marker(), std::ios::binary) << text;
    }
    static std::string Setting()
    {
        return Text(CSettingsSingleton::Instance().GetString(XString("installation-uuid"), XString()));
    }
    static void SetSetting(const char* value)
    {
        CSettingsSingleton::Instance().SetString(XString("installation-uuid"), XString(value));
    }

    static std::string s_root;
    static CTestApplication s_application;
};
std::string PcUuid::s_root;
CTestApplication PcUuid::s_application;
} // namespace

TEST_F(PcUuid, CreatedOnceAndStoredInBothPlaces)
{
    const std::string uuid = Text(CPcUuidGenerator::GetOrCreatePcUuid());
    EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9a-f]{32}"))) << uuid;
    EXPECT_EQ(uuid, Setting());
    EXPECT_EQ(uuid, ReadMarker());
    EXPECT_EQ(uuid, Text(CPcUuidGenerator::GetOrCreatePcUuid()));

    // A private file in a private folder.
    struct stat info;
    ASSERT_EQ(0, stat(Marker().c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
    ASSERT_EQ(0, stat((s_root + "/vantor-" + std::to_string(getuid()) + "/Vantor").c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);

    // A random (version 4) UUID once its dashes are back.
    const std::string dashed = uuid.substr(0, 8) + "-" + uuid.substr(8, 4) + "-" + uuid.substr(12, 4) + "-" +
                               uuid.substr(16, 4) + "-" + uuid.substr(20);
    EXPECT_EQ("4\n", Shell("python3 -c \"import uuid; print(uuid.UUID('" + dashed + "').version)\""));
}

TEST_F(PcUuid, SurvivesTheLossOfOnePlace)
{
    const std::string uuid = Text(CPcUuidGenerator::GetOrCreatePcUuid());
    std::remove(Marker().c_str());
    EXPECT_EQ(uuid, Text(CPcUuidGenerator::GetPcUuid()));
    EXPECT_EQ(uuid, ReadMarker());

    CSettingsSingleton::Instance().RemoveValue(XString("installation-uuid"));
    EXPECT_EQ(uuid, Text(CPcUuidGenerator::GetPcUuid()));
    // The marker wins and the setting is left as it was.
    EXPECT_EQ("", Setting());
}

TEST_F(PcUuid, MarkerFileForms)
{
    WriteMarker("abc\n");
    SetSetting("fromsetting");
    EXPECT_EQ("abc\n", Text(CPcUuidGenerator::GetPcUuid()));
    EXPECT_EQ("fromsetting", Setting());

    WriteMarker("");
    EXPECT_EQ("fromsetting", Text(CPcUuidGenerator::GetPcUuid()));
    EXPECT_EQ("fromsetting", ReadMarker());
}

TEST_F(PcUuid, ClearingAndGeneratingAnew)
{
    const std::string first = Text(CPcUuidGenerator::GetOrCreatePcUuid());
    CPcUuidGenerator::ClearExistingPcUuid();
    EXPECT_EQ("", Setting());
    EXPECT_EQ("", ReadMarker());
    struct stat info;
    EXPECT_EQ(0, stat(Marker().c_str(), &info));
    const std::string second = Text(CPcUuidGenerator::GetOrCreatePcUuid());
    EXPECT_EQ(32u, second.size());
    EXPECT_NE(first, second);

    const std::string a = Text(CPcUuidGenerator::GenereateNewPcUuid());
    const std::string b = Text(CPcUuidGenerator::GenereateNewPcUuid());
    EXPECT_NE(a, b);
    EXPECT_EQ(second, Setting());
    EXPECT_EQ(second, ReadMarker());
}

TEST_F(PcUuid, MarkerPlantedInTheSharedFolderIsNotRead)
{
    std::ofstream(s_root + "/uvDEjaewDja.tmp") << "planted";
    SetSetting("mine");
    EXPECT_EQ("mine", Text(CPcUuidGenerator::GetPcUuid()));
    EXPECT_EQ("mine", Text(CPcUuidGenerator::GetOrCreatePcUuid()));
}

TEST_F(PcUuid, DeviceFactsOfThisMachine)
{
    Orvane::CDeviceClient device;
    EXPECT_EQ("lin", Text(device.GetOs()));
    EXPECT_EQ(64, device.GetOsBit());
    EXPECT_EQ(0, device.GetOsVersion());
    EXPECT_EQ("localhost", Text(device.GetIpAddress()));
    const std::string code = Text(device.GetMachineCode());
    ASSERT_EQ(32u, code.size());
    EXPECT_TRUE(code.substr(26, 4) == "BQIF" || code.substr(26, 4) == "AgIC") << code;
    EXPECT_EQ(Text(CPcUuidGenerator::GetPcUuid()), Text(device.GetPcUuid()));

    std::ifstream release("/etc/os-release");
    std::string line, pretty;
    while (std::getline(release, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0)
            pretty = line.substr(12);
    if (pretty.size() >= 2 && pretty.front() == '"')
        pretty = pretty.substr(1, pretty.size() - 2);
    const std::string details = Text(device.GetOsDetails(false));
    EXPECT_EQ(0u, details.find(pretty)) << details;
    EXPECT_NE(std::string::npos, details.find(", kernel ")) << details;
}

// The remote-service agents take the installation UUID as their computer id: the same for every
// agent and every run of the installation, made on the first ask.
TEST_F(PcUuid, AgentsTakeTheInstallationUuidAsTheirComputerId)
{
    using namespace Velkor::RemoteService;
    CTransportSharedMemoryProviderLocal provider;
    CTransportSharedMemoryMeta meta(provider);
    CTransportSecurityMetaApiKey security("");
    Velkor::CDateTimeProviderRealClock clock;
    Velkor::Hardware::CPcUuidInstallationIdSource installation;
    Velkor::DI::CContainer container(Velkor::DI::CContainer::ConfigurationImmediate);
    container.Store<ITransportMeta>(meta);
    container.Store<ITransportSecurityMeta>(security);
    container.Store<Velkor::IDateTimeProvider>(clock);
    container.Store<IInstallationIdSource>(installation);

    ASSERT_TRUE(Setting().empty());
    const std::string first = Text(CInfrastructureAgent(container, "a", "").GetComputerId());
    EXPECT_TRUE(std::regex_match(first, std::regex("cmp-[0-9a-f]{32}"))) << first;
    EXPECT_EQ("cmp-" + Setting(), first);
    EXPECT_EQ(first, Text(CInfrastructureAgent(container, "b", "").GetComputerId()));
}
