#include "vkApplication/vkApp/applicationContextBase.h"
#include "vkApplication/vkAppWithPlugins/applicationWithPlugins.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkTime/time/dateTimeProvider.h"
#include "vkOrvane/OrvaneApplication/applicationEnvironment/iApplication.h"
#include "vkOrvane/OrvaneApplication/deviceClient/iDeviceClient.h"
#include "vkPlugins/ApplicationEnvironment/applicationEnvironmentController.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

using namespace Velkor;

namespace
{
std::string Text(const XString& text)
{
    return text.IsNullOrEmpty() ? std::string() : std::string(text.GetString(), text.GetLength());
}

// The plug-in layer's start-up with a main step that the test gives.
class CPluginsApplication : public CApplicationWithPlugins
{
public:
    CPluginsApplication(int& argc, char** argv, std::function<long(CPluginsApplication&)> step)
        : CApplicationWithPlugins(argc, argv), m_step(std::move(step))
    {
    }
    // The crash-handler plug-in, which starts next, needs its server's address.
    long InitApplicationConfigurations(ISettingsStorage* storage) override
    {
        storage->SetValue(XString("cfg/crashHandler/restServer"), XString("http://127.0.0.1:9"));
        return kApplicationStatusContinue;
    }
    long ExecuteMainApplication() override { return m_step(*this); }
    CApplicationContextBase& GetApplicationContextBase() override { return *m_context; }
    CApplicationContextBase& SetupApplicationContext(EnmContextOperation) override
    {
        m_context.reset(new CApplicationContextBase(GetRootDiContainer()));
        return *m_context;
    }
    void RemoveApplicationContext() override { m_context.reset(); }

private:
    std::function<long(CPluginsApplication&)> m_step;
    std::unique_ptr<CApplicationContextBase> m_context;
};

class CPrivateHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const std::string root = m_folder.path().toStdString();
        ::setenv("HOME", root.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("TMPDIR", root.c_str(), 1);
    }

private:
    QTemporaryDir m_folder;
};
const ::testing::Environment* const g_home = ::testing::AddGlobalTestEnvironment(new CPrivateHome());
} // namespace

TEST(ApplicationEnvironment, StartUpRegistersTheFactsForTheServiceClients)
{
    std::string seen;
    char program[] = "ApplicationEnvironment_tests";
    char* argv[] = {program, nullptr};
    int argc = 1;
    auto step = [&seen](CPluginsApplication& application) -> long {
        DI::CContainer& container = application.GetRootDiContainer();
        for (const char* name : {typeid(IDateTimeProvider).name(), typeid(Orvane::IApplication).name(),
                                 typeid(Orvane::IDeviceClient).name()})
            if (!container.GetContainerObject(XString(name), false))
                seen += std::string("missing ") + name + "\n";

        Orvane::IApplication& facts = container.Get<Orvane::IApplication>();
        const std::string real = Text(application.GetApplicationVersion());
        CSettingsSingleton::Instance().SetValueString(XString("cfg/system/simulatedVersion"), XString("9.9"));
        if (Text(facts.GetApplicationVersion()) != "9.9")
            seen += "simulated version not reported\n";
        CSettingsSingleton::Instance().SetValueString(XString("cfg/system/simulatedVersion"), XString(""));
        if (Text(facts.GetApplicationVersion()) != real || real.empty())
            seen += "real version not reported: " + real + "\n";
        if (Text(facts.GetApplicationCode()) != "vantor" &&
            Text(facts.GetApplicationCode()) != Text(application.GetApplicationCode()))
            seen += "application code\n";

        const CTime date = facts.GetReleaseDate();
        if (!date.IsValid() || date.GetInternalBoostTime().time_of_day().total_seconds() != 0)
            seen += "release date has a time of day or is invalid\n";
        if (Text(container.Get<Orvane::IDeviceClient>().GetOs()) != "lin")
            seen += "device facts\n";
        const CTime now = container.Get<IDateTimeProvider>().GetCurrentDateTime();
        if (!now.IsValid())
            seen += "clock\n";
        seen += "ran";
        return 0;
    };
    EXPECT_EQ(0, CApplication::ExecuteApplication(new CPluginsApplication(argc, argv, step), false));
    EXPECT_EQ("ran", seen);
}
