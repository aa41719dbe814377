/*
 * Tests the controller across real process boundaries. Most tests put a recorder program in the
 * reporter's place; it writes the items it received to the file named by VK_RECORD_FILE, so the
 * arguments are checked as the started process saw them. The crash itself happens in a disabled
 * test that RunCrashingChild() starts by name in a new process, because a real SIGSEGV would end
 * the test program. The last test uses a copy of the actual tool as reporter, sends to fake
 * services and searches what arrived for the password.
 */
#include "testing/vkPluginsTestApplication.h"
#include "vkCore/vkSettings/settingsStorage.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkOrvane/OrvaneApplication/crashHandler/tests/crashTestHelpers.h"
#include "vkOrvane/OrvaneApplication/tests/fakeCrashReportServices.h"
#include "vkPlugins/CrashHandler/Console/crashReporterRun.h"
#include "vkPlugins/CrashHandler/Controllers/crashHandlerController.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <typeinfo>
#include <utility>
#include <unistd.h>
#include <vector>

using namespace Velkor;

namespace CrashHandlerControllerTests
{
using CCrashApplication = VkPluginsTest::CPluginsApplication;

// The controller is registered under its interface, so it is cast down to reach
// GetCrashReporterArguments() and the list by type, which the interface lacks. A controller of
// another class would make the reference cast throw std::bad_cast.
Services::CApplicationCrashHandlerController& Controller(CCrashApplication& application)
{
    return dynamic_cast<Services::CApplicationCrashHandlerController&>(
        application.GetControllers().GetController<Services::IApplicationCrashHandlerController>());
}

// Runs an application over the arguments (the program name first); its exit status.
long RunApplication(std::vector<std::string> arguments, const std::string& executable,
                    const std::function<long(CCrashApplication&)>& step)
{
    // The pointers lead into the strings of the by-value parameter, which therefore stay valid for
    // the whole run. The closing null is not counted, as with a real argv: {"vantor", "-v"} gives
    // argc 2 and three pointers.
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(&argument[0]);
    pointers.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    return CApplication::ExecuteApplication(new CCrashApplication(argc, pointers.data(), step, executable), false);
}

// Registered during static initialization because googletest wants environments added before
// RUN_ALL_TESTS(); it takes ownership of the object and deletes it itself.
const ::testing::Environment* const g_home = ::testing::AddGlobalTestEnvironment(new VkPluginsTest::CPrivateHome());

const char* const kProject = "REPORT_FILE_PROJECT";
// The connection string must stay last, since the crashing child swaps it through
// arguments.back().
const char* const kSecretCommand[] = {"-import-database", "-type", "mysql", "-connection-string",
                                      "host=127.0.0.1;user=u;password=s3cret;"};

// Gives a file name with a quote, blanks and option names in it. Pasted unescaped into one quoted
// command text it would end the file argument early and add "-restart-application"; as a separate
// item it stays one name.
std::string QuotedProjectName(const std::string& folder)
{
    return folder + "/x\" -restart-application -command-line=\"evil.xml";
}
} // namespace CrashHandlerControllerTests

using namespace CrashHandlerControllerTests;

// The crashing side, in a process of its own (started by the test below): a run whose command
// line holds a password registers project files and dereferences null.
TEST(CrashHandlerChild, DISABLED_CrashWithProjectFiles)
{
    // Set by RunCrashingChild(). Without it the test skips, so running the disabled tests by hand
    // does not crash the program.
    const char* folder = std::getenv("VK_CRASH_PROJECTS");
    if (!folder)
        GTEST_SKIP();
    std::vector<std::string> arguments{"vantor"};
    arguments.insert(arguments.end(), std::begin(kSecretCommand), std::end(kSecretCommand));
    if (const char* connection = std::getenv("VK_CRASH_CONNECTION"))
        arguments.back() = connection;
    // Without this variable the recorder takes the reporter's place.
    const char* reporter = std::getenv("VK_CRASH_REPORTER");
    RunApplication(
        arguments, reporter ? reporter : VK_CRASH_RECORDER, [folder](CCrashApplication& application) -> long {
            Services::IApplicationCrashHandlerController& controller = Controller(application);
            controller.RegisterNewCrashReportFile(CFilePath(XString(folder) + XString("/a.xml")), XString(kProject));
            controller.RegisterNewCrashReportFile(CFilePath(XString(QuotedProjectName(folder).c_str())),
                                                  XString(kProject));
            // Neither of the next two registrations may show up in the reporter's arguments: a.xml
            // is already known as a project file, and notes.txt has a type that is not passed on.
            controller.RegisterNewCrashReportFile(CFilePath(XString(folder) + XString("/a.xml")),
                                                  XString("REPORT_FILE_USER"));
            controller.RegisterNewCrashReportFile(CFilePath(XString(folder) + XString("/notes.txt")),
                                                  XString("REPORT_FILE_USER"));
            // The volatile pointer keeps the compiler from relying on its null value, and the
            // volatile int keeps the write from being dropped, so the fault really happens at run
            // time.
            volatile int* volatile target = nullptr;
            *target = 1;
            return 0;
        });
}

namespace CrashHandlerControllerTests
{
// Runs the crashing side in a new process of this program, standard input from /dev/null; its
// wait status and process id.
std::pair<int, pid_t> RunCrashingChild(const std::string& projects, const std::string& record,
                                       const std::string& reporter, const std::string& connection = std::string(),
                                       const std::string& console = std::string())
{
    // The child changes just its own copy of the environment and then replaces itself with a fresh
    // run of this program, so the variables set here never reach the parent's later tests.
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::setenv("VK_CRASH_PROJECTS", projects.c_str(), 1);
        ::setenv("VK_RECORD_FILE", record.c_str(), 1);
        // The optional values are exported when they are not empty, so the crashing test falls
        // back to its defaults otherwise.
        if (!reporter.empty())
            ::setenv("VK_CRASH_REPORTER", reporter.c_str(), 1);
        // Reading from /dev/null ends at once, so a reporter that inherits this input does not
        // hang waiting for Enter.
        const int input = ::open("/dev/null", O_RDONLY);
        ::dup2(input, 0);
        if (!connection.empty())
            ::setenv("VK_CRASH_CONNECTION", connection.c_str(), 1);
        // O_APPEND lets the crashing run and the reporter write to one file without overwriting
        // each other. O_CLOEXEC closes the original descriptor at exec, while the copies made by
        // dup2() stay open as standard output and standard error.
        if (!console.empty())
        {
            // The crash notice and the reporter's output (it inherits the descriptors) go to one file.
            const int output = ::open(console.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            ::dup2(output, 1);
            ::dup2(output, 2);
        }
        ::execl("/proc/self/exe", "CrashHandler_tests",
                "--gtest_filter=CrashHandlerChild.DISABLED_CrashWithProjectFiles", "--gtest_also_run_disabled_tests",
                "--gtest_brief=1", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Reached by the parent alone. If exec fails, the child leaves with 127, which is a normal
    // exit and so fails the callers' WIFSIGNALED check. The raw wait status is returned for the
    // callers to decode.
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::make_pair(status, child);
}
} // namespace CrashHandlerControllerTests

// A crash ends the run by SIGSEGV after a private dump and starts the reporter with its items as
// they stand: a project file named to inject options arrives as one item, the password masked.
TEST(CrashHandlerController, CrashStartsTheReporterWithItsArguments)
{
    QTemporaryDir projects;
    const std::string folder = projects.path().toStdString();
    const std::string record = folder + "/recorded";
    const std::pair<int, pid_t> result = RunCrashingChild(folder, record, std::string());
    const int status = result.first;
    const pid_t child = result.second;
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(SIGSEGV, WTERMSIG(status));

    // The reporter is a process of its own and may still be writing when the crashed child has
    // already been collected.
    ASSERT_TRUE(VkCrashTests::WaitForFile(record));
    const std::vector<std::string> items = VkCrashTests::ReadRecordedItems(record);
    // The dump folder is read from item 3, so a shorter record has to stop the test here.
    ASSERT_GE(items.size(), 4u);
    // Taken from the record itself, so the comparison below does not test this item's value; the
    // search for the dump in that folder does.
    const std::string dumps = items[3];
    const std::vector<std::string> expected{
        VK_CRASH_RECORDER,
        "-crash-report",
        "-dump-directory",
        dumps,
        "-project-files",
        folder + "/a.xml",
        QuotedProjectName(folder),
        "-command-line=vantor -import-database -type mysql -connection-string host=127.0.0.1;user=u;password=***;"};
    EXPECT_EQ(expected, items);
    EXPECT_EQ(std::string::npos, VkCrashTests::ReadFile(record).find("s3cret"));

    // The reporter run reads the items back as they were meant.
    std::vector<char*> argv;
    // argv needs writable characters, so it points into copies, while the recorded items stay
    // untouched for the checks that follow.
    std::vector<std::string> copies(items);
    for (std::string& item : copies)
        argv.push_back(&item[0]);
    const CCommandLineParser parser(static_cast<int>(argv.size()), argv.data(), true);
    EXPECT_FALSE(parser.ExistOption(XString("restart-application")));
    // Two values, a.xml and the name with the quote, show that the second one was not split at its
    // blanks.
    EXPECT_EQ(2u, parser.GetNammedValues(XString("project-files")).size());
    // The expected text is the last recorded item less its option name, so the parser must return
    // the whole crashed command line unchanged.
    EXPECT_STREQ(items.back().c_str() + std::strlen("-command-line="),
                 parser.GetNammedValue(XString("command-line"), 0).GetString());

    const std::vector<std::string> files = VkCrashTests::ListFiles(dumps, ".dmp");
    ASSERT_EQ(1u, files.size());
    struct stat info;
    ASSERT_EQ(0, ::stat((dumps + "/" + files[0]).c_str(), &info));
    // The mask leaves just the permission bits; 0600 means that the owner alone can read and write
    // the dump.
    EXPECT_EQ(0600u, info.st_mode & 0777u);
    const VkCrashTests::stDumpRecord dump = VkCrashTests::ReadDumpRecord(dumps + "/" + files[0]);
    EXPECT_TRUE(dump.m_complete);
    EXPECT_EQ(SIGSEGV, dump.m_signal);
    // The crash happened on the main thread, whose thread id on Linux equals the process id
    // returned by fork().
    EXPECT_EQ(child, dump.m_thread);
    EXPECT_EQ(std::string::npos, VkCrashTests::ReadFile(dumps + "/" + files[0]).find("s3cret"));
}

// In a running process: the prepared arguments follow the registrations and flags, a dump on
// request starts the reporter and the process goes on; without a crash handler nothing starts.
TEST(CrashHandlerController, DumpOnRequestAndRegistrations)
{
    QTemporaryDir scratch;
    const std::string record = scratch.path().toStdString() + "/recorded";
    ::setenv("VK_RECORD_FILE", record.c_str(), 1);
    // Set at the end of the step. Without it, a start-up that ended early with status 0 would pass
    // although nothing was checked.
    bool ran = false;
    const long status =
        RunApplication({"vantor", "-v"}, VK_CRASH_RECORDER, [&](CCrashApplication& application) -> long {
            Services::CApplicationCrashHandlerController& controller = Controller(application);
            EXPECT_TRUE(application.GetDiContainer().Exists<Services::IApplicationCrashHandlerController>());
            const std::vector<std::string> plain = controller.GetCrashReporterArguments();
            // No project file is registered yet, so the command line directly follows the folder.
            // The folder is copied from the list itself and compared with the default one further
            // down; at() throws if the list is too short.
            EXPECT_EQ((std::vector<std::string>{VK_CRASH_RECORDER, "-crash-report", "-dump-directory", plain.at(3),
                                                "-command-line=vantor -v"}),
                      plain);
            EXPECT_EQ("", std::string(controller.GetListOfAttachedReportFilesByType(XString(kProject)).GetString()));

            controller.RegisterNewCrashReportFile(CFilePath("/p/one.xml"), XString(kProject));
            controller.RegisterNewCrashReportFile(CFilePath("/p/log.txt"), XString("REPORT_FILE_LOG"));
            controller.RegisterNewCrashReportFile(CFilePath("/p/two.xml"), XString(kProject));
            // The path is already registered as a log, so this call changes nothing: log.txt stays
            // in the log list and out of the project list checked next.
            controller.RegisterNewCrashReportFile(CFilePath("/p/log.txt"), XString(kProject));
            EXPECT_STREQ("\"/p/one.xml\" \"/p/two.xml\" ",
                         controller.GetListOfAttachedReportFilesByType(XString(kProject)).GetString());
            EXPECT_STREQ("\"/p/log.txt\" ",
                         controller.GetListOfAttachedReportFilesByType(XString("REPORT_FILE_LOG")).GetString());
            controller.SetRestartApplication(true);
            // The dump folder is the reporter's default one, made by the first dump only.
            EXPECT_STREQ(Services::GetDefaultCrashDumpFolder().GetAsString().GetString(), plain.at(3).c_str());
            // A stat() that fails here shows that installing the handler created no folder; the
            // same call succeeds after the dump.
            struct stat folder;
            EXPECT_NE(0, ::stat(plain.at(3).c_str(), &folder));

            EXPECT_TRUE(controller.SendCurrentMinidump(true));
            // SendCurrentMinidump() returns without waiting for the detached recorder, so its file
            // may appear a little later.
            EXPECT_TRUE(VkCrashTests::WaitForFile(record));
            // Registrations and flags made after installation are all present, in the fixed order:
            // two project files without log.txt, the command line, then the restart and send
            // flags.
            const std::vector<std::string> expected{
                VK_CRASH_RECORDER,      "-crash-report",    "-dump-directory", plain.at(3),
                "-project-files",       "/p/one.xml",       "/p/two.xml",      "-command-line=vantor -v",
                "-restart-application", "-send-immediately"};
            EXPECT_EQ(expected, VkCrashTests::ReadRecordedItems(record));
            EXPECT_EQ(1u, VkCrashTests::ListFiles(plain.at(3), ".dmp").size());
            EXPECT_EQ(0, ::stat(plain.at(3).c_str(), &folder));
            // The folder created by the first dump is open to its owner alone.
            EXPECT_EQ(0700u, folder.st_mode & 0777u);

            // A controller whose crash handler was never installed.
            DI::CContainer own(&application.GetRootDiContainer(), DI::CContainer::ConfigurationImmediate);
            // Built directly, without InitializeController() or ExecuteCrashHandler(), so it has
            // no crash handler. Its own container takes the proxies that its constructor stores,
            // apart from those of the running application.
            Services::CApplicationCrashHandlerController bare(own);
            ::unlink(record.c_str());
            // The earlier record has just been deleted, so a file found there after the run would
            // mean that this call had started a reporter.
            EXPECT_FALSE(bare.SendCurrentMinidump(true));
            EXPECT_TRUE(bare.GetCrashReporterArguments().empty());
            EXPECT_EQ(1u, VkCrashTests::ListFiles(plain.at(3), ".dmp").size());
            ran = true;
            return 0;
        });
    ::unsetenv("VK_RECORD_FILE");
    EXPECT_EQ(0, status);
    EXPECT_TRUE(ran);
    struct stat info;
    EXPECT_NE(0, ::stat(record.c_str(), &info)); // the bare controller started nothing
}

// The reporter run ends start-up with 0 after a failed report, and its restart starts only this
// executable with the crashed run's items, each as it stood.
TEST(CrashHandlerController, ReporterRunRestartsTheCrashedItems)
{
    QTemporaryDir scratch;
    const std::string record = scratch.path().toStdString() + "/recorded";
    ::setenv("VK_RECORD_FILE", record.c_str(), 1);
    // Item 0 names another program, which the restart must not run. The third item carries a quote
    // and option names, to show that quoting and splitting bring it back as one item.
    const std::vector<XString> crashed{XString("/somewhere/else"), XString("-open-project"),
                                       XString("x\" -restart-application -command-line=\"evil"),
                                       XString("-connection-string"), XString("password=***;")};
    // The step must not run: if start-up went on after the reporter, this flag would be set and
    // the status would be 5 instead of 0.
    bool mainRan = false;
    const long status =
        RunApplication({"vantor", "-crash-report", "-send-immediately", "-restart-application", "-dump-directory",
                        scratch.path().toStdString(),
                        "-command-line=" + std::string(CCommandLineParserUtils::QuoteArguments(crashed).GetString())},
                       VK_CRASH_RECORDER, [&](CCrashApplication&) -> long {
                           mainRan = true;
                           return 5;
                       });
    ::unsetenv("VK_RECORD_FILE");
    EXPECT_EQ(0, status);
    EXPECT_FALSE(mainRan);
    ASSERT_TRUE(VkCrashTests::WaitForFile(record));
    // The recorder stands first in place of "/somewhere/else", and the other crashed items follow
    // one to one. "-crash-report" is absent, so the restarted process is not another reporter run.
    const std::vector<std::string> expected{VK_CRASH_RECORDER, "-open-project",
                                            "x\" -restart-application -command-line=\"evil", "-connection-string",
                                            "password=***;"};
    EXPECT_EQ(expected, VkCrashTests::ReadRecordedItems(record));
}

// A crash of a run whose command line holds a database password, reported by a copy of the tool
// to fake services: the password, in each spelling the connection-string parser takes, reaches
// no request, no upload (inflated, zips unpacked), no dump, no file of the dump folder and neither
// the crash notice nor the reporter's console; the report's command line carries it masked.
TEST(CrashHandlerController, PasswordOfTheCrashedRunReachesNoReport)
{
    // The spellings vary what could end a mask too early or keep it from starting: blanks inside
    // the value, a blank or a tab before the equals sign, a second equals sign in the value, and
    // the password as last or middle key.
    const struct
    {
        const char* connection;
        // A password of several words is listed word by word, so a mask that stops at the first
        // blank is noticed: "Cr4sh S3cret T4il" must lose all three parts.
        std::vector<std::string> secrets;
    } spellings[] = {
        {"host=127.0.0.1;user=u;password=s3cret;", {"s3cret"}},
        {"host=127.0.0.1;user=u;password=Cr4sh S3cret T4il;", {"Cr4sh", "S3cret", "T4il"}},
        {"host=127.0.0.1;user=u;password =s3cret;", {"s3cret"}},
        {"host=127.0.0.1; password\t= s3cret t4il ;user=u;", {"s3cret", "t4il"}},
        {"host=127.0.0.1;password=a=s3cret;user=u;", {"s3cret"}},
    };
    for (const auto& spelling : spellings)
    {
        SCOPED_TRACE(spelling.connection);
        auto expectNoSecret = [&spelling](const std::string& text, const std::string& where) {
            for (const std::string& secret : spelling.secrets)
                EXPECT_EQ(std::string::npos, text.find(secret)) << secret << " in " << where;
        };
        // Created anew for each spelling, so requests recorded for one connection string are not
        // counted for the next.
        VkOrvaneTest::stFakeCrashReportServices services;
        QTemporaryDir app;
        QTemporaryDir projects;
        const std::string appFolder = app.path().toStdString();
        const std::string folder = projects.path().toStdString();
        const std::string tool = std::string(VK_VANTOR_EXECUTABLE);
        const std::string toolFolder = tool.substr(0, tool.rfind('/'));
        // The tool runs from a copy so that a vantor.ini of the test's own can stand beside it. cp
        // -p keeps the file mode, and with it the right to execute.
        VkOrvaneTest::Shell("cp -p '" + tool + "' '" + appFolder + "/vantor' && cp -p '" + toolFolder + "'/*.gfs '" +
                            appFolder + "/' 2>/dev/null");
        // Section and key together form cfg/crashHandler/restServer, the setting from which
        // ReadRestServer() takes the address; it leads the reporter to the fake server.
        VkOrvaneTest::WriteFile(appFolder + "/vantor.ini",
                                "[cfg]\ncrashHandler\\restServer=" + services.server.Url() + "\n");
        VkOrvaneTest::WriteFile(folder + "/a.xml", "<maroka/>\n");
        const std::string console = folder + "/console.txt";

        // Here the copied tool is the reporter, not the recorder. Its arguments lack
        // "-send-immediately", so it asks first, and the input from /dev/null lets it go on
        // without a user.
        const std::pair<int, pid_t> result =
            RunCrashingChild(folder, folder + "/recorded", appFolder + "/vantor", spelling.connection, console);
        const int status = result.first;
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(SIGSEGV, WTERMSIG(status));

        // The reporter run ends with the report.
        std::vector<VkTest::stRecordedRequest> requests;
        // The steady clock keeps the limit of 60 seconds unaffected by changes to the system time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto reported = [&requests]() {
            for (const VkTest::stRecordedRequest& request : requests)
                if (request.path.find("/crash-report/") != std::string::npos)
                    return true;
            return false;
        };
        // Each pass replaces the whole list, so the copy that first contains the report also holds
        // the requests the server recorded before it, which are the ones examined below.
        while (!reported() && std::chrono::steady_clock::now() < until)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            requests = services.server.Requests();
        }
        ASSERT_TRUE(reported());

        bool summarySeen = false, projectSeen = false, dumpSeen = false;
        for (const VkTest::stRecordedRequest& request : requests)
        {
            SCOPED_TRACE(request.path);
            expectNoSecret(request.body, "a request body");
            expectNoSecret(request.target, "a request target");
            // The report is JSON and not a compressed upload, so it is checked on its own and the
            // rest of the loop is skipped for it.
            if (request.path.find("/crash-report/") != std::string::npos)
            {
                VkOrvaneTest::WriteFile(folder + "/report.json", request.body);
                const std::string commandLine =
                    VkOrvaneTest::Shell("jq -r .customParams.commandLine '" + folder + "/report.json'");
                // Proves that the command line was sent masked and not simply left out. The text
                // fits every spelling in the table, as the mask follows an equals sign and ends
                // before a semicolon.
                EXPECT_NE(std::string::npos, commandLine.find("=***;")) << commandLine;
                continue;
            }
            // The raw body was searched above, but compression would hide the password there, so
            // the inflated content is searched as well.
            const std::string upload = VkOrvaneTest::Gunzip(request.body, folder);
            expectNoSecret(upload, "an upload");
            // Uploads are told apart by content: the summary by a sentence in its text, a dump by
            // its first eight characters and a zip by the leading "PK". Each flag stays set once
            // its kind has been seen.
            summarySeen = summarySeen || upload.find("Files contained in this report") != std::string::npos;
            dumpSeen = dumpSeen || upload.compare(0, 8, "VKDUMP1\n") == 0;
            // Members of a zip are compressed once more, so they are unpacked before the search;
            // the listing of names then shows whether the project file was included.
            if (upload.compare(0, 2, "PK") == 0)
            {
                VkOrvaneTest::WriteFile(folder + "/upload.zip", upload);
                expectNoSecret(VkOrvaneTest::Shell("unzip -p '" + folder + "/upload.zip'"), "an uploaded zip");
                projectSeen =
                    projectSeen ||
                    VkOrvaneTest::Shell("unzip -Z1 '" + folder + "/upload.zip'").find("a.xml") != std::string::npos;
            }
        }
        // Without these three checks the searches above would also succeed if nothing had been
        // uploaded.
        EXPECT_TRUE(summarySeen);
        EXPECT_TRUE(projectSeen);
        EXPECT_TRUE(dumpSeen);
        // The notice names the reporter's command, and every file the run and the reporter left
        // (the dump folder, the record, the console) is free of the secret.
        const std::string shown = VkCrashTests::ReadFile(console);
        // Makes sure that the console file really caught the crash notice, since an empty file
        // would pass the search for the password.
        EXPECT_NE(std::string::npos, shown.find("# Executing CrashReporter:")) << shown;
        expectNoSecret(shown, "the console");
        // The private home holds the dump folder and the reporter's temporary files.
        expectNoSecret(VkOrvaneTest::Shell("find '" + std::string(std::getenv("HOME")) + "' '" + appFolder + "' '" +
                                           folder +
                                           "' -type f ! -name vantor ! -name '*.gfs' -exec cat {} + "
                                           "2>/dev/null"),
                       "a file the crash left");
    }
}
