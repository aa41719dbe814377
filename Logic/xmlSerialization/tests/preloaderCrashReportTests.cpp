/*
 * Checks which files the project preloader hands to the crash handler controller, so that a crash
 * report can carry them. A helper starts a test application, registers a fake controller that
 * records the calls, and runs the preloading as the application's main step. The recorded list
 * belongs to the test and is compared after the application has ended. The variations are a
 * failing load, a controller absent from the container, and no application at all.
 */
#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"
#include "Logic/xmlSerialization/tests/xmlSerializationTestUtil.h"
#include "vkApplication/vkApp/tests/testApplication.h"
#include "vkPlugins/CrashHandler/Controllers/iApplicationCrashHandlerController.h"
#include "testing/vkTestRuntimeEnvironment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

using namespace XmlSerializationTest;
using XmlSerialization::CProjectPreloader;

namespace
{
// Initialized before main runs, because googletest wants its environments registered before the
// tests start; googletest also owns and deletes the object. The variable exists so that the call
// can be made at namespace scope.
const ::testing::Environment* const g_runtimeFolder =
    ::testing::AddGlobalTestEnvironment(new VkTest::CRuntimeFolderEnvironment());
typedef std::vector<std::pair<std::string, std::string>> TReportFiles;

// Only the registration of report files is recorded; the other methods of the interface are stubs,
// and sending a minidump answers false.
class CFakeCrashHandler : public Velkor::Controllers::CControllerBase,
                          public Services::IApplicationCrashHandlerController
{
public:
    explicit CFakeCrashHandler(TReportFiles& files) : m_files(files) {}
    bool SendCurrentMinidump(bool) override { return false; }
    void SetAskBeforeSending(bool) override {}
    void SetRestartApplication(bool) override {}
    void RegisterNewCrashReportFile(Velkor::CFilePath path, XString type) override
    {
        m_files.emplace_back(Str(path.GetAsString()), Str(type));
    }

private:
    // A reference to the test's own list, which must outlive the handler because it is read after
    // the application has finished.
    TReportFiles& m_files;
};

// Runs the action as the main step of an application whose controllers hold the fake crash
// handler; with inContainer it is also registered in the application's container.
void RunWithCrashHandler(bool inContainer, TReportFiles& files, const std::function<void()>& action)
{
    // The configuration folder is redirected before the application is constructed, so code that
    // follows the XDG convention looks in a temporary folder and not in the user's settings.
    QTemporaryDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
    VkAppTest::stObservations seen;
    VkAppTest::stArguments arguments({});
    VkAppTest::CTestApplication* application = new VkAppTest::CTestApplication(arguments, seen);
    // Runs inside ExecuteApplication below, while the locals captured by reference are still
    // alive.
    application->main = [&]() -> long {
        Velkor::CApplication& app = Velkor::CApplication::Instance();
        CFakeCrashHandler* handler = new CFakeCrashHandler(files);
        // Registered under the names of both the concrete class and the interface.
        app.GetControllers().RegisterExistingController(Velkor::Controllers::XController(handler),
                                                        typeid(CFakeCrashHandler).name(),
                                                        typeid(Services::IApplicationCrashHandlerController).name());
        // The preloader depends on this entry: with the controller registered above but not stored
        // here, the second test expects an empty list.
        if (inContainer)
            app.GetDiContainer().Store<Services::IApplicationCrashHandlerController>(*handler);
        action();
        return 0;
    };
    ::testing::internal::CaptureStdout();
    const long status = Velkor::CApplication::ExecuteApplication(application, false);
    const std::string output = ::testing::internal::GetCapturedStdout();
    // The captured output is shown if the status is not 0; otherwise it is dropped.
    EXPECT_EQ(0, status) << output;
}

std::string ProjectFolder()
{
    return FixturePath("preloader/p");
}
} // namespace

TEST(PreloaderCrashReports, EveryFileReadIsRegisteredOnce)
{
    const std::string folder = ProjectFolder();
    TReportFiles files;
    RunWithCrashHandler(true, files, [&] {
        CProjectPreloader preloader(false, XmlSerialization::enmNsForModuleRegionEntity);
        // The project path is passed along, yet the expected list names just the module file for
        // this call.
        preloader.PreloadZurnModules(Velkor::CFilePath((folder + "/project.xml").c_str()),
                                     {Velkor::CFilePath((folder + "/modules/a.xml").c_str())});
        CProjectPreloader outside(false, XmlSerialization::enmNsForModuleRegionEntity);
        // The load throws and its file is still expected in the list, so registration has to come
        // before the point of failure. Registering after a successful load would lose the very
        // file that caused the trouble.
        EXPECT_ANY_THROW(outside.PreloadZurnProject(Velkor::CFilePath((folder + "/outside-relative.xml").c_str())));
    });
    const TReportFiles expected = {{folder + "/modules/a.xml", "REPORT_FILE_PROJECT"},
                                   {folder + "/outside-relative.xml", "REPORT_FILE_PROJECT"}};
    // Comparing whole lists also catches a file registered twice or in another order.
    EXPECT_EQ(expected, files);
}

TEST(PreloaderCrashReports, NothingIsRegisteredWithoutTheControllerInTheContainer)
{
    TReportFiles files;
    RunWithCrashHandler(false, files, [&] {
        CProjectPreloader preloader(false, XmlSerialization::enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(Velkor::CFilePath((ProjectFolder() + "/plain.xml").c_str()));
    });
    EXPECT_TRUE(files.empty());
    // Without an application at all nothing fails either.
    EXPECT_FALSE(Velkor::CApplication::HasInstance());
    // The application has ended by now, so the preloader finds no instance to ask for a container.
    // An exception escaping from the load would fail the test by itself.
    CProjectPreloader preloader(false, XmlSerialization::enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(Velkor::CFilePath((ProjectFolder() + "/plain.xml").c_str()));
}
