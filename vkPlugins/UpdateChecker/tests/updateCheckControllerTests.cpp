/*
 * Builds the update-check controller from a container like the one it gets in the application and
 * runs it against a fake HTTP server. One test counts requests to show that a check is made once
 * per controller; the other shows that construction needs the server setting.
 */
#include "vkCore/vkSettings/settingsObject.h"
#include "vkCore/vkSettings/settingsStorage.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkOrvane/OrvaneApplication/tests/fakeUpdateService.h"
#include "vkPlugins/UpdateChecker/Controllers/applicationUpdateCheckController.h"

#include <gtest/gtest.h>

#include <memory>

using Services::CApplicationUpdateCheckController;

namespace
{
// The container the frame gives the plug-in: settings naming the fake server, the application
// and device facts, and a command line without self-update options.
struct stControllerContainer
{
    // The fake service, settings and parser are declared before the container, so they are
    // destroyed after it.
    VkOrvaneTest::stFakeUpdateService fake;
    Velkor::CSettings settings;
    Velkor::CCommandLineParser parser{XString("vantor -version"), true, true};
    Velkor::DI::CContainer container{Velkor::DI::CContainer::ConfigurationDeferred};

    // Passing false leaves out the server address, the only setting stored here.
    explicit stControllerContainer(bool withServer = true)
    {
        Velkor::CSettingsStorageMemory* memory = new Velkor::CSettingsStorageMemory();
        if (withServer)
            memory->SetValue(XString("cfg/updateChecker/restServer"), XString(fake.server.Url().c_str()));
        settings.AddStorage(memory, true, false, Velkor::ISettingsObject::enmPriorityHigh);
        container.Store<Velkor::ISettingsObject>(settings);
        container.Store<Velkor::ICommandLineParser>(parser);
        container.Store<Orvane::IApplication>(fake.application);
        container.Store<Orvane::IDeviceClient>(fake.device);
    }
};
} // namespace

// The server's request list shows when the network is used: handling the command line sends
// nothing, and two checks send one request between them.
TEST(UpdateCheckController, ChecksOncePerRunAndLetsStartUpGoOn)
{
    stControllerContainer setup;
    setup.fake.body = R"({"applicationVersion":"1.0"})";
    CApplicationUpdateCheckController controller(setup.container);
    EXPECT_EQ(0x7FFFFFFE, controller.ProceedCommandLineParams());
    EXPECT_TRUE(setup.fake.server.Requests().empty());
    EXPECT_TRUE(controller.CheckAndProceedNewVersion());
    EXPECT_TRUE(controller.CheckAndProceedNewVersion());
    EXPECT_EQ(1u, setup.fake.server.Requests().size());
    EXPECT_FALSE(controller.IsRestartRequested());
    EXPECT_EQ(XString("1.0"), controller.GetUpdateClient().GetLatestAppVersion());
}

// The exception is caught by hand because its exact text matters: it must name the missing
// setting.
TEST(UpdateCheckController, MissingServerSettingFailsConstruction)
{
    stControllerContainer setup(false);
    try
    {
        CApplicationUpdateCheckController controller(setup.container);
        FAIL() << "constructed without a server";
    }
    catch (const Velkor::CException& exception)
    {
        EXPECT_EQ(std::string("Missing value [cfg/updateChecker/restServer] in settings storage"),
                  exception.GetMessage().GetString());
    }
}
