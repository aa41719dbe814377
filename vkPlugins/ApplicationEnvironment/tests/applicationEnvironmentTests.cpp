#include "testing/vkPluginsTestApplication.h"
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

using VkPluginsTest::CPluginsApplication;
const ::testing::Environment* const g_home = ::testing::AddGlobalTestEnvironment(new VkPluginsTest::CPrivateHome());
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
