#include "Controllers/Application/applicationControllers.h"
#include "Controllers/Configurations/configurationsController.h"
#include "Controllers/ProjectSession/projectSessionControllers.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/configurationVantor/tests/runningApplication.h"
#include "Logic/projectSession/zurnScriptPrototypes.h"
#include "Services/sessionServices/sessionServiceCalls.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>

using namespace Velkor;
using namespace VantorTest;
using ::Services::Recording::Recorder;

namespace
{
const ::testing::Environment* const g_application =
    ::testing::AddGlobalTestEnvironment(new CRunningApplication("vantorControllerTests"));
// The sessions' engines receive the parser's script classes, as the tool's do.
const bool g_parserScriptsInstalled =
    (ZurnScript::InstallParserScriptRegistration(&ProgramParser2::QtScript::RegisterParserScriptPrototypes), true);

::Services::CVantorCommandLineController& CommandLine()
{
    return Application().GetControllers().GetController<::Services::CVantorCommandLineController>();
}

struct stOutcome
{
    int status;
    // Standard output, then standard error.
    std::string output;
    std::string progress;
    std::string errors;
};

// The command line as the tool is given it, with the recorder reset first.
stOutcome Proceed(const XString& commandLine)
{
    CCommandLineParser parser(XString("vantor ") + commandLine, true, true);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = 0;
    try
    {
        status = CommandLine().ProceedCommandLine(parser);
    }
    catch (...)
    {
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        throw;
    }
    const std::string progress = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    return stOutcome{status, progress + errors, progress, errors};
}

// A session of its own over the application's store and data file (the controllers only pass
// sessions on); its configuration is not stored.
Logic::XProjectSession NewSession()
{
    static Velkor::CFileAccessManager files;
    XmlSerialization::CGfsConfigurationLocator locator(Application().GetGfsLoader());
    Logic::XProjectSessionEnvironment environment(
        new Logic::CProjectSessionEnvironment(Application().GetEntityManager(), files, locator));
    return Logic::XProjectSession(
        new Logic::CProjectSession(Logic::XProjectSessionScript(new Logic::CProjectSessionScript(environment)),
                                   OrmModel::XProjectCfg(new OrmModel::CProjectCfg()), OrmModel::XProject()));
}

size_t IndexOf(const std::vector<std::string>& calls, const std::string& prefix)
{
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].compare(0, prefix.size(), prefix) == 0)
            return i;
    return calls.size();
}

class CommandLineController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Recorder().Reset();
        ASSERT_TRUE(m_folder.isValid());
        m_project = m_folder.path().toStdString() + "/project.maroka";
        QFile file(QString::fromStdString(m_project));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<maroka/>");
    }

    QTemporaryDir m_folder;
    std::string m_project;
};
} // namespace

// One input at a time: more than one input option is refused before any of them runs.
TEST_F(CommandLineController, MoreThanOneInputIsRefusedBeforeAnyRuns)
{
    Recorder().sessions["CreateProjectSessionWithoutProjectObject"] = NewSession();
    Recorder().sessions["LoadProject"] = NewSession();
    const stOutcome run = Proceed(XString(("-open-project " + m_project +
                                           " -import-database -orm doctrine -type sqlite -connection-string filename=x;"
                                           " -import-project src -export-image out.png")
                                              .c_str()));
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(run.output.find("Error: Options [-open-project] [-import-database] [-import-project] are inputs each; "
                              "give one input."),
              std::string::npos)
        << run.output;
    const std::vector<std::string>& calls = Recorder().calls;
    for (const char* call : {"ScanForOrmSchemaFiles", "ImportDatabaseStructureToToXmlFile", "LoadProject"})
        EXPECT_EQ(IndexOf(calls, call), calls.size()) << call;
    EXPECT_FALSE(Recorder().exportedSession);
}

// A framework without import function is refused before its folder is scanned; the imported
// session is the one exported.
TEST_F(CommandLineController, AnImportChecksItsFrameworkBeforeItScans)
{
    Logic::XProjectSession imported = NewSession();
    Recorder().sessions["CreateProjectSessionWithoutProjectObject"] = imported;
    const stOutcome run = Proceed(XString("-import-project src -orm doctrine -export-image out.png"));
    EXPECT_EQ(0, run.status) << run.output;
    const std::vector<std::string>& calls = Recorder().calls;
    const size_t project = IndexOf(calls, "ScanForOrmSchemaFiles");
    ASSERT_LT(project, calls.size());
    EXPECT_LT(IndexOf(calls, "RequireImportFunction"), project);
    EXPECT_EQ(imported, Recorder().exportedSession);
    EXPECT_EQ("out.png", std::string(Recorder().exportedPath.GetAsPCXSTR()));
}

TEST_F(CommandLineController, ReportedErrorsAreLinesAndMakeTheStatusOne)
{
    struct stCase
    {
        const char* commandLine;
        std::vector<std::string> lines;
    };
    const stCase cases[] = {
        // The missing option alone: no second line that no project was imported.
        {"-import-project src", {"Error: Missing `orm` argument. Check help for more info.\n"}},
        {"-open-project missing.maroka",
         {"Opening project [missing.maroka]\n", "Error: Can't find project [missing.maroka]\n"}},
        {"-open-project", {"Opening project [(NULL)]\n", "Error: No project imported or opened."}},
    };
    for (const stCase& entry : cases)
    {
        const stOutcome run = Proceed(XString(entry.commandLine));
        EXPECT_EQ(1, run.status) << entry.commandLine;
        size_t from = 0;
        for (const std::string& line : entry.lines)
        {
            const size_t at = run.output.find(line, from);
            EXPECT_NE(std::string::npos, at) << entry.commandLine << ": " << line << "\n" << run.output;
            from = at == std::string::npos ? from : at;
        }
        size_t errors = 0;
        for (size_t at = run.output.find("Error: "); at != std::string::npos; at = run.output.find("Error: ", at + 1))
            ++errors;
        EXPECT_EQ(1u, errors) << entry.commandLine << "\n" << run.output;
        // The error line, and nothing else, goes to standard error.
        EXPECT_EQ(0u, run.errors.find("Error: ")) << entry.commandLine << "\n" << run.errors;
        EXPECT_EQ(run.errors.size() - 1, run.errors.find('\n')) << entry.commandLine << "\n" << run.errors;
        EXPECT_EQ(std::string::npos, run.progress.find("Error: ")) << entry.commandLine << "\n" << run.progress;
    }
}

TEST_F(CommandLineController, AFailureNamesItsFileAndLineAfterTheMessage)
{
    struct stCase
    {
        const char* file;
        long line;
        const char* expected;
        const char* reason = nullptr;
    };
    const stCase cases[] = {
        {"/p/shop.maroka", 12, "Error: Broken (/p/shop.maroka:12)\n"},
        {"/p/shop.maroka", 12, "Error: Broken (/p/shop.maroka:12): tag mismatch\n", "tag mismatch"},
        {nullptr, 0, "Error: Broken: tag mismatch\n", "tag mismatch"},
        {"/p/shop.maroka", 12, "Error: Broken (/p/shop.maroka:12)\n", ""},
        {"/p/shop.maroka", 0, "Error: Broken (/p/shop.maroka)\n"},
        {"/p/shop.maroka", 0x7FFFFFFE, "Error: Broken (/p/shop.maroka)\n"},
        {nullptr, 12, "Error: Broken\n"},
        {"", 12, "Error: Broken\n"},
    };
    for (const stCase& entry : cases)
    {
        CException exception;
        exception.SetMessage(XString("Broken"));
        if (entry.file)
            exception.SetLocationFile(XString(entry.file));
        if (entry.line)
            exception.SetLocationLine(entry.line);
        if (entry.reason)
            exception.SetDynamicParam(XString("reason"), XString(entry.reason));
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = CommandLine().NotifyError(exception);
        EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
        EXPECT_EQ(entry.expected, ::testing::internal::GetCapturedStderr());
        EXPECT_EQ(1, status);
    }
}

TEST_F(CommandLineController, ExportWithoutPathIsReportedAndNothingIsExported)
{
    Recorder().sessions["LoadProject"] = NewSession();
    const stOutcome run = Proceed(XString(("-open-project " + m_project + " -export-image").c_str()));
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.output.find("Error: Missing `export-image` parameter with path to out image.\n"))
        << run.output;
    EXPECT_FALSE(Recorder().Called("GenerateDiagram"));
}

TEST_F(CommandLineController, VerboseLetsTheExceptionEscape)
{
    EXPECT_THROW(Proceed(XString("-open-project missing.maroka -verbose")), CException);
    Application()
        .GetControllers()
        .GetController<::Services::CVantorApplicationController>()
        .StartStopForwardingMessagesToConsole(false);
}

TEST_F(CommandLineController, ExportSettingsFollowTheOptions)
{
    struct stCase
    {
        const char* commandLine;
        bool horizontally, vertically, variedColors, border;
    };
    const stCase cases[] = {
        {"-export-image a.png", false, false, true, true},
        {"-export-image a.png -fixed-line-colors", false, false, false, true},
        {"-export-image a.png -without-border", false, false, true, false},
        {"-export-image a.png -center-entities-horizontally -without-border", false, false, true, false},
        {"-export-image a.png -center-entities-horizontally yes -center-entities-vertically 1", true, true, true, true},
        {"-export-image a.png -center-entities-vertically no", false, false, true, true},
    };
    for (const stCase& entry : cases)
    {
        CCommandLineParser parser(XString("vantor ") + entry.commandLine, true, true);
        const ::Services::stGenerateDiagramSettings settings =
            ::Services::CVantorCommandLineController::GetExportSettings(parser);
        EXPECT_EQ(entry.horizontally, settings.m_centerEntitiesHorizontally) << entry.commandLine;
        EXPECT_EQ(entry.vertically, settings.m_centerEntitiesVertically) << entry.commandLine;
        EXPECT_EQ(entry.variedColors, settings.m_variedRelationColors) << entry.commandLine;
        EXPECT_EQ(entry.variedColors, settings.m_variedInheritanceColors) << entry.commandLine;
        EXPECT_EQ(entry.border, settings.m_border) << entry.commandLine;
        EXPECT_TRUE(settings.m_banner) << entry.commandLine;
    }
}

TEST_F(CommandLineController, ImportProjectNamesTheFrameworksJoinedByPlus)
{
    Recorder().sessions["CreateProjectSessionWithoutProjectObject"] = NewSession();
    const std::string folder = m_folder.path().toStdString() + "/Shop";
    const stOutcome run = Proceed(XString(("-import-project " + folder + " -orm doctrine -mvc symfony").c_str()));
    EXPECT_NE(std::string::npos,
              run.output.find("Importing project [" + folder +
                              "]\nImporting doctrine+symfony project from directory:\n" + folder +
                              "\nInitializing project...\nScanning for files...\nImporting files...\n"))
        << run.output;
    EXPECT_EQ("CreateProjectSessionWithoutProjectObject(doctrine,symfony)",
              Recorder().calls[IndexOf(Recorder().calls, "CreateProjectSessionWithoutProjectObject")]);

    Recorder().Reset();
    const stOutcome withoutMvc = Proceed(XString(("-import-project " + folder + " -orm doctrine").c_str()));
    EXPECT_NE(std::string::npos, withoutMvc.output.find("Importing doctrine project from directory:\n"))
        << withoutMvc.output;
}

TEST_F(CommandLineController, FailedDatabaseImportIsReportedAndExportsNothing)
{
    Recorder().sessions["CreateProjectSessionWithoutProjectObject"] = NewSession();
    Recorder().results["ImportProjectFromDatabase"] = false;
    const QStringList before = QDir::temp().entryList({"vantor-import-*"}, QDir::Dirs);
    const stOutcome run = Proceed(
        XString("-import-database -orm doctrine -type sqlite -connection-string filename=x; -export-image out.png"));
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.output.find("Error: Import of the database of type [sqlite] failed"))
        << run.output;
    EXPECT_FALSE(Recorder().Called("GenerateDiagram"));
    // The structure file and the private project folder are gone; the folder was not the
    // shared temporary folder.
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(Recorder().structureFile));
    std::vector<std::string> created;
    for (const std::string& folder : Recorder().importFolders)
        if (!before.contains(QFileInfo(QString::fromStdString(folder)).fileName()))
            created.push_back(folder);
    ASSERT_EQ(1u, created.size());
    const QString searched = QString::fromStdString(created.front());
    EXPECT_FALSE(QDir(searched).exists()) << searched.toStdString();
    EXPECT_NE(QDir::tempPath(), searched);
}

// Without installed session services a controller call that reaches them raises, naming what is
// missing, before any service is called; the command line reports it as its one error.
TEST_F(CommandLineController, WithoutInstalledSessionServicesACallRaisesNamingThem)
{
    const std::string missing = "The session services are not installed";
    ::Services::ISessionServiceCalls* const installed = ::Services::InstalledSessionServiceCalls();
    ASSERT_NE(nullptr, installed);
    Velkor::Controllers::CControllerCollection& controllers = Application().GetControllers();
    ::Services::CConfigurationsController& configurations =
        controllers.GetController<::Services::CConfigurationsController>();
    ::Services::CModelZurnCfgController& frameworks = controllers.GetController<::Services::CModelZurnCfgController>();
    ::Services::CNewProjectSessionController& sessions =
        controllers.GetController<::Services::CNewProjectSessionController>();
    const std::string project = m_project;
    const std::string folder = m_folder.path().toStdString();
    struct stCase
    {
        const char* name;
        std::function<void()> call;
    };
    const stCase cases[] = {
        {"InitCoreCfgs", [&] { configurations.InitCoreCfgs(); }},
        {"InitApplicationsCfgFromGfs",
         [&] { configurations.InitApplicationsCfgFromGfs(Application().GetGfsLoader()); }},
        {"GenerateAvailableOrmDatapack",
         [&] {
             CDatapack datapack;
             frameworks.GenerateAvailableOrmDatapack(datapack, ::Services::enmFilterRealFrameworks, 0);
         }},
        {"GenerateAvailableImportersDatapack",
         [&] {
             CDatapack datapack;
             frameworks.GenerateAvailableImportersDatapack(datapack);
         }},
        {"InitializeEmptyProject",
         [&] { sessions.InitializeEmptyProject("doctrine", nullptr, CFilePath(folder.c_str()), XString("P"), true); }},
        {"ImportExternalDatabaseToProject",
         [&] { sessions.ImportExternalDatabaseToProject(NewSession(), XString("sqlite"), XString("filename=x;")); }},
        {"LoadProject", [&] { sessions.LoadProject(XString(project.c_str())); }},
        {"SaveProject", [&] { sessions.SaveProject(NewSession(), CFilePath((folder + "/saved.maroka").c_str())); }},
        {"-self-test", [] { Proceed(XString("-self-test")); }},
    };
    std::vector<std::string> failures;
    ::Services::InstallSessionServiceCalls(nullptr);
    for (const stCase& entry : cases)
    {
        try
        {
            entry.call();
            failures.push_back("nothing raised");
        }
        catch (CException& exception)
        {
            failures.push_back(exception.GetMessage().GetString());
        }
        catch (...)
        {
            failures.push_back("another exception");
        }
    }
    const stOutcome run = Proceed(XString(("-open-project " + project + " -export-image out.png").c_str()));
    ::Services::InstallSessionServiceCalls(installed);
    for (size_t i = 0; i < failures.size(); ++i)
        EXPECT_EQ(0u, failures[i].find(missing)) << cases[i].name << ": " << failures[i];
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Error: " + missing)) << run.output;
    EXPECT_TRUE(Recorder().calls.empty()) << Recorder().calls.front();
}

TEST(Controllers, SixAreRegisteredUnderTheirTypeNames)
{
    Velkor::Controllers::CControllerCollection& controllers = Application().GetControllers();
    const char* names[] = {"Services::CVantorCommandLineController", "Services::CVantorApplicationController",
                           "Services::CModelZurnCfgController",      "Services::CNewProjectSessionController",
                           "Services::CProjectSessionController",    "Services::CConfigurationsController"};
    const char* ids[] = {typeid(::Services::CVantorCommandLineController).name(),
                         typeid(::Services::CVantorApplicationController).name(),
                         typeid(::Services::CModelZurnCfgController).name(),
                         typeid(::Services::CNewProjectSessionController).name(),
                         typeid(::Services::CProjectSessionController).name(),
                         typeid(::Services::CConfigurationsController).name()};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(controllers.HasController(ids[i])) << names[i];
        const stSystemCommandResult demangled =
            CSystemHelper::RunSystemCommand(XString("c++filt"), {XString("-t"), XString(ids[i])});
        ASSERT_TRUE(demangled.Succeeded());
        EXPECT_EQ(std::string(names[i]) + "\n", demangled.output.GetString());
    }
    // The alias leads the framework's look-up to the tool's application controller.
    EXPECT_EQ(&controllers.GetController<::Services::CVantorApplicationController>(),
              &controllers.GetController<::Controllers::CApplicationController>());
    EXPECT_THROW(controllers.RegisterExistingController(
                     Velkor::Controllers::XController(
                         new ::Services::CProjectSessionController(Application().GetEntityManager())),
                     ids[4]),
                 CException);
}

TEST(Controllers, ModelCfgControllerKnowsNoDynamicCommand)
{
    ::Services::CModelZurnCfgController& controller =
        Application().GetControllers().GetController<::Services::CModelZurnCfgController>();
    Velkor::Services::CSimpleDataCommandContext context;
    for (const char* name : {"", "GenerateAvailableOrmDatapack", "anything"})
    {
        try
        {
            controller.ProceedDynamicCommand(XString(name), context);
            FAIL() << name;
        }
        catch (CException& exception)
        {
            EXPECT_EQ(std::string("Unknown controller command [") + name + "]", exception.GetMessage().GetString());
        }
    }
}

namespace
{
const std::vector<std::string> kOrms = {"Doctrine", "Doctrine2", "Propel", "CakePHP", "MongoDbOdm", "Laravel"};
const std::vector<std::string> kMvcs = {"Symfony", "Zend Framework"};

::Services::CVantorApplicationController& ApplicationController()
{
    return Application().GetControllers().GetController<::Services::CVantorApplicationController>();
}
} // namespace

TEST(SelfCheck, PrintsItsLinesInOrderWithACompleteConfiguration)
{
    Recorder().Reset();
    Recorder().ormNames = kOrms;
    Recorder().mvcNames = kMvcs;
    ::testing::internal::CaptureStdout();
    EXPECT_NO_THROW(ApplicationController().ApplicationSelfCheck());
    const std::string output = ::testing::internal::GetCapturedStdout();
    const std::string sqlite = sqlite3_libversion();
    const std::string tail =
        "Testing ORM frameworks...\nTesting MVC frameworks...\nChecking [Sqlite] version. Required [" +
        std::string(SQLITE_VERSION) + "], current [" + sqlite + "].\n";
    EXPECT_EQ(0u, output.find("Application self check...\nChecking [Qt] version.")) << output;
    EXPECT_NE(std::string::npos, output.find(tail)) << output;
    EXPECT_EQ("GenerateAvailableOrmDatapack(2147483646,0)", Recorder().calls.front());
}

TEST(SelfCheck, FrameworkNamesAreComparedExactly)
{
    struct stCase
    {
        std::vector<std::string> orms;
        std::vector<std::string> mvcs;
        const char* message;
        bool mvcTested;
    };
    std::vector<std::string> lowerCase = kOrms;
    lowerCase[0] = "doctrine";
    const stCase cases[] = {
        {lowerCase, kMvcs, "Can't find ORM framework [Doctrine] in app configuration", false},
        {kOrms, {"Symfony"}, "Can't find MVC framework [Zend Framework] in app configuration", true},
    };
    for (const stCase& entry : cases)
    {
        Recorder().Reset();
        Recorder().ormNames = entry.orms;
        Recorder().mvcNames = entry.mvcs;
        ::testing::internal::CaptureStdout();
        std::string message;
        try
        {
            ApplicationController().ApplicationSelfCheck();
        }
        catch (CException& exception)
        {
            message = exception.GetMessage().GetString();
        }
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(entry.message, message);
        EXPECT_EQ(entry.mvcTested, output.find("Testing MVC frameworks...") != std::string::npos) << output;
    }
}

TEST(SelfCheck, VerboseForwardsEveryProgressMessageAsOneLine)
{
    ::Services::CVantorApplicationController& controller = ApplicationController();
    controller.StartStopForwardingMessagesToConsole(true);
    controller.StartStopForwardingMessagesToConsole(true);
    ::testing::internal::CaptureStdout();
    Debug::vkProgressAccessor().SetMainProgressMessage("Loading entities");
    VK_TRACE(MessageCenter::g_channelLog, "not progress");
    const std::string output = ::testing::internal::GetCapturedStdout();
    controller.StartStopForwardingMessagesToConsole(false);
    EXPECT_EQ("Loading entities\n", output);
}

// The restarted program gets each argument as one item, blanks and quotes included: the test
// program itself, asked to write its (empty) test list into a file whose name has a blank.
TEST(RestartApp, ArgumentsArriveUnchanged)
{
    QTemporaryDir folder;
    const std::string report = folder.path().toStdString() + "/report file.json";
    const XString params(("--gtest_filter=NoSuch.Test \"--gtest_output=json:" + report + "\"").c_str());
    EXPECT_EQ(0, ApplicationController().RestartApp(params, true, false, false));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(report))) << report;
}

// Ends the program with the status of its one argument after the filter: run only by the test below.
TEST(RestartApp, DISABLED_EndsWithTheGivenStatus)
{
    QFile commandLine("/proc/self/cmdline");
    ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
    const QList<QByteArray> items = commandLine.readAll().split('\0');
    std::exit(items.size() > 4 ? items[items.size() - 2].toInt() : 0);
}

// An attached run returns the exit status of the restarted program; the list form passes each
// item as it stands.
TEST(RestartApp, AttachedRunReturnsTheExitStatus)
{
    for (const char* status : {"0", "7"})
    {
        vkListString items;
        items.push_back("--gtest_also_run_disabled_tests");
        items.push_back("--gtest_filter=RestartApp.DISABLED_EndsWithTheGivenStatus");
        items.push_back(status);
        EXPECT_EQ(std::atoi(status), ApplicationController().RestartApp(items, true, false, false));
    }
    QTemporaryDir folder;
    vkListString items;
    items.push_back("--gtest_filter=NoSuch.Test");
    items.push_back(("--gtest_output=json:" + folder.path().toStdString() + "/a \"quoted\" name.json").c_str());
    EXPECT_EQ(0, ApplicationController().RestartApp(items, true, false, false));
    EXPECT_TRUE(QFile::exists(folder.path() + "/a \"quoted\" name.json"));
}
