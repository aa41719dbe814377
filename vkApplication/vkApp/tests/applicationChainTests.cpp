/*
 * Runs a test application through the whole start-up chain, or builds one on the stack to call
 * single services, and checks statuses, output, files and settings. Applications handed to
 * ExecuteApplication are created with new and not deleted here; what the chain did is read
 * afterwards from the observations object, which outlives the run. Environment variables, message
 * channels and the registered application instance are shared by the whole process, so tests
 * redirect them to temporary folders or set them back. The test that keeps its application
 * registered has to run last.
 */
#include "vkApplication/vkApp/tests/testApplication.h"

#include "testing/vkTestRuntimeEnvironment.h"

#include "vkApplication/utilities/advancedFileList.h"
#include "vkApplication/vkApp/applicationMessageCenterTrace.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkApplication/vkApp/qtApplication.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageFilter.h"
#include "vkCore/vkSettings/settingsSingleton.h"

#include <boost/exception/all.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

using namespace Velkor;
using namespace VkAppTest;

namespace
{
// Gives googletest a std::string, which it prints readably when a comparison fails.
std::string Text(const QString& text)
{
    return text.toStdString();
}

// The platform's settings store of the test applications lives in a folder of its own.
class CPrivateConfigFolder : public ::testing::Environment
{
public:
    // Runs before the first test, so settings opened by the tests do not land in the user's own
    // configuration folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ::setenv("XDG_CONFIG_HOME", m_folder.path().toUtf8().constData(), 1);
    }

private:
    // A member rather than a local of SetUp, because QTemporaryDir deletes its folder when it is
    // destroyed.
    QTemporaryDir m_folder;
};
// Registered during static initialisation, before the tests are started. Googletest takes
// ownership of both environments and sets them up in the order of registration.
const ::testing::Environment* const g_configFolder = ::testing::AddGlobalTestEnvironment(new CPrivateConfigFolder());
const ::testing::Environment* const g_runtimeFolder =
    ::testing::AddGlobalTestEnvironment(new VkTest::CRuntimeFolderEnvironment());
} // namespace

// A step that returns a status of its own ends the run: 17 from the initialisation comes back as
// the result, and neither the context nor main is reached. The second run shows that the stopped
// one leaves nothing behind that would block a new application in the same process.
TEST(ApplicationChain, StepStatusStopsTheChainAndBecomesTheResult)
{
    stObservations seen;
    stArguments arguments({});
    CTestApplication* application = new CTestApplication(arguments, seen);
    application->initStatus = 17;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // With false as second argument the application is no longer registered after the call, which
    // the HasInstance check below relies on.
    const long status = CApplication::ExecuteApplication(application, false);
    const std::string progress = ::testing::internal::GetCapturedStdout();
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(17, status);
    // The failure message belongs on stderr; stdout is checked to be free of it.
    EXPECT_EQ(std::string::npos, progress.find("Initialization application failed")) << progress;
    EXPECT_FALSE(seen.mainRan);
    EXPECT_EQ(0, seen.contextsCreated);
    EXPECT_NE(std::string::npos, output.find("Initialization application failed. Exiting app...\n")) << output;
    EXPECT_FALSE(CApplication::HasInstance());

    stObservations nextSeen;
    stArguments next({});
    CTestApplication* second = new CTestApplication(next, nextSeen);
    // The return value of main becomes the status of the run, here 5.
    second->main = [] { return 5L; };
    EXPECT_EQ(5, CApplication::ExecuteApplication(second, false));
    EXPECT_TRUE(nextSeen.mainRan);
    EXPECT_EQ(1, nextSeen.contextsCreated);
}

// Whatever the type of the exception that leaves main, the run ends with 999, one banner naming
// the kind goes to stderr, and the handler on top of the stack is called once with that kind.
TEST(ApplicationChain, EachEscapingKindWritesItsBannerAndAsksTheTopHandlerOnce)
{
    struct stCase
    {
        const char* kind;
        std::function<void()> raise;
        const char* banner;
    };
    // The boost case throws an object that is both a std::logic_error and a boost::exception, so
    // it passes only if boost is recognised before std. The int 42 has no base class and can only
    // be met by a catch-all.
    const stCase cases[] = {
        {"validator", [] { throw XValidatorResult(); }, "*** Unhandled Velkor Validator result\n"},
        {"velkor", [] { VK_THROW_EXCEPTION_MSG("failed on purpose"); }, "*** Unhandled Velkor exception\n"},
        {"boost", [] { throw boost::enable_error_info(std::logic_error("boost kind")); },
         "*** Unhandled boost exception\n"},
        {"std", [] { throw std::runtime_error("std kind"); }, "*** Unhandled std exception\n"},
        {"unknown", [] { throw 42; }, "UNKNOWN unhandled exception\n"},
    };
    for (const stCase& entry : cases)
    {
        stObservations seen;
        stArguments arguments({});
        CTestApplication* application = new CTestApplication(arguments, seen);
        // Stays pushed during the whole run, so it has to live until ExecuteApplication returns.
        // The same holds for the array entry that main captures by reference.
        CRecordingHandler handler;
        application->PushAlternativeExceptionHandler(handler);
        application->main = [&entry]() -> long {
            entry.raise();
            return 0;
        };
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const long status = CApplication::ExecuteApplication(application, false);
        const std::string progress = ::testing::internal::GetCapturedStdout();
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(999, status) << entry.kind;
        EXPECT_EQ(std::string::npos, progress.find(entry.banner)) << entry.kind << "\n" << progress;
        EXPECT_NE(std::string::npos, output.find(entry.banner)) << entry.kind << "\n" << output;
        // Fatal, unlike the checks above, because the next line reads the first element.
        ASSERT_EQ(1u, handler.calls.size()) << entry.kind;
        EXPECT_EQ(entry.kind, handler.calls[0]);
    }
}

// Muting silences the report but not the outcome: the exception still turns into status 999.
TEST(ApplicationChain, InactiveChannelsWriteNothing)
{
    stObservations seen;
    stArguments arguments({});
    CTestApplication* application = new CTestApplication(arguments, seen);
    application->main = []() -> long { throw std::runtime_error("quiet"); };
    // The channels are global to the process, so both are switched back below, or later tests that
    // look for output would find none.
    MessageCenter::g_channelMessage->m_muted = true;
    MessageCenter::g_channelError->m_muted = true;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const long status = CApplication::ExecuteApplication(application, false);
    const std::string output = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    MessageCenter::g_channelMessage->m_muted = false;
    MessageCenter::g_channelError->m_muted = false;
    EXPECT_EQ(999, status);
    EXPECT_EQ("", output);
    EXPECT_EQ("", errors);
}

// The "-unittask" argument takes a branch of its own: no context is created and main is not run.
// With no tasks to run, the result is status 1 and a message on stdout.
TEST(ApplicationChain, UnitTasksRunWithoutContextOrControllers)
{
    stObservations seen;
    stArguments arguments({"-unittask"});
    CTestApplication* application = new CTestApplication(arguments, seen);
    ::testing::internal::CaptureStdout();
    const long status = CApplication::ExecuteApplication(application, false);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, status);
    EXPECT_EQ(0, seen.contextsCreated);
    EXPECT_FALSE(seen.mainRan);
    EXPECT_NE(std::string::npos, output.find("Task tree is empty")) << output;
}

// The handlers form a stack whose bottom entry is the default one. Popping throws when only that
// entry is left, both at the start and again after a balanced push and pop.
TEST(ApplicationChain, TheDefaultHandlerCannotBePopped)
{
    stObservations seen;
    stArguments arguments({});
    CTestApplication application(arguments, seen);
    IApplicationExceptionHandler& defaultHandler = application.GetExceptionHandler();
    EXPECT_THROW(application.PopAlternativeExceptionHandler(), CException);
    CRecordingHandler handler;
    application.PushAlternativeExceptionHandler(handler);
    // Compared by address, since the application has to hand back the very object that was pushed.
    EXPECT_EQ(&handler, &application.GetExceptionHandler());
    application.PopAlternativeExceptionHandler();
    EXPECT_EQ(&defaultHandler, &application.GetExceptionHandler());
    EXPECT_THROW(application.PopAlternativeExceptionHandler(), CException);
}

// Nested tasks are counted. Two starts give two notices and a count of 2; the first end lowers it
// to 1 silently, and the second reaches 0 and sends the end notice.
TEST(ApplicationChain, ProgressTasksNotifyEveryStartAndTheOutermostEnd)
{
    struct CCounter : public IVelkorApplicationProgressHandler
    {
        void onStartProgressTask(XString) override { ++starts; }
        void onEndProgressTask() override { ++ends; }
        void onHideProgressTask() override { ++hides; }
        void onUnHideProgressTask() override {}
        int starts = 0, ends = 0, hides = 0;
    };
    stObservations seen;
    stArguments arguments({});
    CTestApplication application(arguments, seen);
    CCounter counter;
    application.RegisterProgressHandler(counter);
    // Called while no task is running, which is why the number of hide notices is expected to stay
    // 0.
    application.HideProgressTask();
    application.StartProgressTask(XString("a"));
    application.StartProgressTask(XString("b"));
    application.EndProgressTask();
    EXPECT_EQ(0, counter.ends);
    application.EndProgressTask();
    EXPECT_EQ(2, counter.starts);
    EXPECT_EQ(1, counter.ends);
    EXPECT_EQ(0, counter.hides);
    EXPECT_FALSE(application.IsProgressActive());
    application.EndProgressTask(); // a surplus end still notifies, the count stays 0
    EXPECT_EQ(2, counter.ends);
    // A change by zero at count 0 sends the end notice as well, the third one.
    application.ModifyProgressTaskCounter(0);
    EXPECT_EQ(3, counter.ends);
}

// The folder is named after the user id and must be open to its owner alone. For user 1000 the
// path is "Velkorapplication-1000/Velkorapplication" below TMPDIR.
TEST(ApplicationFolders, TemporaryFolderIsPrivateToTheUser)
{
    // Created before TMPDIR is changed, so it lies in the usual temporary folder and is removed
    // with everything the test makes inside it.
    QTemporaryDir system;
    ::setenv("TMPDIR", system.path().toUtf8().constData(), 1);
    stObservations seen;
    stArguments arguments({});
    CTestApplication application(arguments, seen);
    const QString parent = system.path() + "/Velkorapplication-" + QString::number(::getuid());
    EXPECT_EQ(Text(parent + "/Velkorapplication"), Text(application.GetApplicationTemporaryPath().GetAsQString()));
    struct stat info;
    // lstat does not follow links, so a link in the folder's place would be seen as a link. A
    // failure is fatal because info would then hold no values.
    ASSERT_EQ(0, ::lstat(parent.toUtf8().constData(), &info));
    // The mask drops the file type bits and keeps the permissions.
    EXPECT_EQ(0700u, info.st_mode & 0777);

    // A folder open to others, a link and a file in its place are never used: the run takes a fresh
    // private folder beside it, the same one for the rest of the run.
    auto fallsBack = [&](const char* kind) {
        const QString used = application.GetApplicationTemporaryPath().GetAsQString();
        // The replacement lies beside the refused folder and has its name plus a dash and a
        // suffix, so this prefix cannot match the refused path itself.
        EXPECT_TRUE(used.startsWith(parent + "-")) << kind << ": " << used.toStdString();
        EXPECT_TRUE(used.endsWith("/Velkorapplication")) << kind << ": " << used.toStdString();
        // Strips the last component, leaving the folder whose type and permissions matter.
        const QString root = QFileInfo(used).path();
        struct stat made;
        EXPECT_EQ(0, ::lstat(root.toUtf8().constData(), &made)) << kind;
        EXPECT_TRUE(S_ISDIR(made.st_mode)) << kind;
        EXPECT_EQ(0700u, made.st_mode & 0777) << kind;
        // A second request must give the same path, or files of one run would be spread over
        // several folders.
        EXPECT_EQ(used, application.GetApplicationTemporaryPath().GetAsQString()) << kind;
    };
    ::chmod(parent.toUtf8().constData(), 0777);
    fallsBack("open to others");
    // Nothing may have been created in the refused folder. The rmdir that follows also needs it
    // empty, and the symlink below needs the name to be free.
    EXPECT_TRUE(QDir(parent).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    ::rmdir(parent.toUtf8().constData());
    QDir().mkpath(system.path() + "/elsewhere");
    ASSERT_EQ(0, ::symlink((system.path() + "/elsewhere").toUtf8().constData(), parent.toUtf8().constData()));
    fallsBack("a link");
    // The link's target must stay empty, which shows that nothing was written through the link.
    EXPECT_TRUE(QDir(system.path() + "/elsewhere").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    ::unlink(parent.toUtf8().constData());
    {
        // The inner block closes the file before the path is asked for again.
        QFile squat(parent);
        ASSERT_TRUE(squat.open(QIODevice::WriteOnly));
        squat.write("squat");
    }
    fallsBack("a file");
    ::unsetenv("TMPDIR");
}

// Switching logging on a second time must not open a second file. Asking for the log files returns
// the file written so far, while logging stays on.
TEST(ApplicationLogging, SwitchingOnTwiceKeepsOneOutputAndLogFilesCloseTheCurrentOne)
{
    QTemporaryDir logs;
    stObservations seen;
    stArguments arguments({});
    CTestApplication* application = new CTestApplication(arguments, seen);
    application->main = [&]() -> long {
        // Points the log into the temporary folder before logging is switched on, so that the file
        // count below starts from an empty folder.
        CSettingsSingleton::Instance().SetValueString(XString("/system/log-path"),
                                                      XString(logs.path().toUtf8().constData()));
        application->TurnLoggingOnOff(true);
        application->TurnLoggingOnOff(true);
        VK_TRACE(MessageCenter::g_channelLog, "first line\n");
        const QStringList files = QDir(logs.path()).entryList({"*.vklog"}, QDir::Files);
        EXPECT_EQ(1, files.size());
        // The name consists of eight digits, six digits and a number of any length, joined by
        // dashes. value(0) gives an empty string for an empty list, so a failed count above does
        // not lead to an invalid access here.
        EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}-\\d+\\.vklog$").match(files.value(0)).hasMatch())
            << Text(files.value(0));
        ::sleep(1);
        const vkListPaths listed = application->GetLogFiles();
        EXPECT_TRUE(application->IsLoggingTurnedOn());
        EXPECT_EQ(1u, listed.size());
        // An ASSERT macro returns without a value, which does not compile in a lambda returning
        // long; this test guards front() instead.
        if (!listed.empty())
        {
            EXPECT_EQ(Text(logs.path() + "/" + files.value(0)), Text(listed.front().GetAsQString()));
        }
        // Logging ends and the path setting is removed while the folder still exists, so later
        // tests do not inherit a deleted folder.
        application->TurnLoggingOnOff(false);
        CSettingsSingleton::Instance().RemoveValue(XString("/system/log-path"));
        return 0;
    };
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(0, CApplication::ExecuteApplication(application, false));
    ::testing::internal::GetCapturedStdout();
}

// Saves two switches to an INI file, clears them and loads them back, checking both the stored
// form and the restored values.
TEST(TraceSwitches, FilterKeysRoundTripThroughQSettings)
{
    stObservations seen;
    stArguments arguments({});
    CTestApplication application(arguments, seen);
    QTemporaryDir folder;
    boost::shared_ptr<QSettings> store(new QSettings(folder.path() + "/trace.ini", QSettings::IniFormat));
    CApplicationMessageCenterTrace& trace = application.GetMessageCenterTrace();
    // QSettings takes a slash in a key as a group separator. The name is therefore stored as
    // "Module::Class", one key in the Classes group, and turned back into "Module/Class" on
    // loading.
    trace.EnableDisableMessageCenterCondition(XString("Module/Class"), CBool(true));
    trace.EnableDisableMessageCenterCondition(XString("Other"), CBool(false));
    trace.SaveSettings(store);
    store->sync();
    EXPECT_EQ("true", Text(store->value("MessageCenter/Classes/Module::Class").toString()));
    EXPECT_EQ("false", Text(store->value("MessageCenter/Classes/Other").toString()));

    // Without this reset the checks below would pass on the values set above, even if loading did
    // nothing.
    trace.ResetFilters();
    trace.LoadSettings(store);
    // A cast to a reference throws std::bad_cast if the debug filter has another type, so the test
    // fails here instead of using a wrong object.
    auto& filter = dynamic_cast<MessageCenter::CMessageFilterConditionalByMapValues&>(
        application.GetMessageCenterChannels().GetFilterDebugTrace());
    const auto keys = filter.GetFilters();
    // Fatal because at() throws for an unknown key.
    ASSERT_EQ(1u, keys.count(XString("Module/Class")));
    EXPECT_TRUE(keys.at(XString("Module/Class")).AsBool());
    EXPECT_FALSE(keys.at(XString("Other")).AsBool());
    trace.ResetFilters();
}

TEST(QtApplication, RecentFilesKeepTheNineNewestWithoutDuplicates)
{
    stObservations seen;
    stArguments arguments({});
    CTestApplication application(arguments, seen);
    QTemporaryDir folder;
    ::setenv("XDG_CONFIG_HOME", folder.path().toUtf8().constData(), 1);
    // QSettings builds its default file location from these two names, so they are set before the
    // first file is added.
    QCoreApplication::setOrganizationName("VkTests");
    QCoreApplication::setApplicationName("RecentFiles");
    CVelkorApplicationQtApp& qt = application.GetQtApplication();
    // Ten files go in and nine are kept: p0 drops out, leaving p9 to p1. Adding p5 again moves it
    // to the front without pushing out another file, so p1 is still the last entry.
    for (int i = 0; i < 10; ++i)
        qt.AddFilenameToRecentFileList(CFilePath(QString("/projects/p%1.maroka").arg(i)), {});
    qt.AddFilenameToRecentFileList(CFilePath("/projects/p5.maroka"), {});
    // The list is compared after a load, which must neither repeat entries nor change their order.
    qt.LoadFilenamesToRecentFileList();
    const QStringList expected = {"/projects/p5.maroka", "/projects/p9.maroka", "/projects/p8.maroka",
                                  "/projects/p7.maroka", "/projects/p6.maroka", "/projects/p4.maroka",
                                  "/projects/p3.maroka", "/projects/p2.maroka", "/projects/p1.maroka"};
    EXPECT_EQ(expected, qt.GetAdvancedFileList().GetAsFileStringList());

    // Both pointers are held at the same time; a store released in between could have its address
    // reused, and the comparison would prove nothing.
    boost::shared_ptr<QSettings> first = qt.GetQtSettings();
    boost::shared_ptr<QSettings> second = qt.GetQtSettings();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->fileName(), second->fileName());
}

// An exception thrown in a receiver's event handler must not pass through notify. It is reported
// with a banner, handed once to the top handler, and the event counts as not delivered.
TEST(QtApplication, ExceptionFromAnEventHandlerIsTrappedReportedAndHandledOnce)
{
    class CThrowingObject : public QObject
    {
    public:
        bool event(QEvent*) override { VK_THROW_EXCEPTION_MSG("event failed"); }
    };
    stObservations seen;
    stArguments arguments({});
    CTestApplication application(arguments, seen);
    CRecordingHandler handler;
    // The handler answers true, yet notify is still expected to return false.
    handler.answer = true;
    application.PushAlternativeExceptionHandler(handler);
    CThrowingObject receiver;
    // Lives on the stack because notify is called directly; a posted event would be owned and
    // deleted by Qt's queue.
    QEvent event(QEvent::User);
    ::testing::internal::CaptureStdout();
    const bool delivered = application.GetQtApplication().notify(&receiver, &event);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(delivered);
    ASSERT_EQ(1u, handler.calls.size());
    EXPECT_EQ("velkor", handler.calls[0]);
    // Here the banner is expected on stdout, below a line of asterisks, whereas exceptions leaving
    // main are looked for on stderr.
    EXPECT_NE(std::string::npos, output.find("******************************\n*** Unhandled Velkor exception\n"))
        << output;
    EXPECT_NE(std::string::npos, output.find("exception_message: event failed")) << output;
    // The handler is declared after the application and so destroyed before it; popping it keeps
    // the application from holding a dangling reference.
    application.PopAlternativeExceptionHandler();
}

// A value of the settings file wins over the built-in default of the same key; a key without a
// stored value reads the default.
TEST(ApplicationSettings, StoredValueWinsOverTheBuiltInDefault)
{
    class CDefaultsApplication : public CTestApplication
    {
    public:
        using CTestApplication::CTestApplication;
        // Supplies the built-in values during start-up. Returning the continue status lets the
        // chain go on to main.
        long InitApplicationConfigurations(ISettingsStorage* storage) override
        {
            storage->SetValue(XString("cfg/defaultsTest/server"), XString("built-in"));
            storage->SetValue(XString("cfg/defaultsTest/other"), XString("built-in"));
            return kApplicationStatusContinue;
        }
    };
    QTemporaryDir folder;
    ::setenv("XDG_CONFIG_HOME", folder.path().toUtf8().constData(), 1);
    stObservations seen;
    stArguments arguments({});
    CDefaultsApplication* application = new CDefaultsApplication(arguments, seen);
    std::string server, other;
    application->main = [&]() -> long {
        boost::shared_ptr<QSettings> stored = CApplication::Instance().GetQtApplication().GetQtSettings();
        // Written inside main, after the built-in values were set, through a QSettings object of
        // its own. The sync puts the value into the file before the settings object is asked.
        stored->setValue("cfg/defaultsTest/server", "from the file");
        stored->sync();
        ISettingsObject& settings = CApplication::Instance().GetRootDiContainer().Get<ISettingsObject>();
        // The empty default differs from both expected texts, so a key that is not found cannot
        // pass for either. The results are copied to strings declared outside, because they are
        // checked after the run.
        server = settings.GetValue(XString("cfg/defaultsTest/server"), XString("")).GetString();
        other = settings.GetValue(XString("cfg/defaultsTest/other"), XString("")).GetString();
        stored->remove("cfg/defaultsTest");
        return 0;
    };
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(0, CApplication::ExecuteApplication(application, false));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ("from the file", server);
    EXPECT_EQ("built-in", other);
}

// Last in this file: the kept application stays the running one until the process ends.
TEST(ApplicationKeptToTheEnd, KeepLeavesTheApplicationRegistered)
{
    // Static because the application outlives this function and may still use both objects until
    // the process ends.
    static stObservations seen;
    static stArguments arguments({});
    CTestApplication* application = new CTestApplication(arguments, seen);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(0, CApplication::ExecuteApplication(application, true));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(application, &CApplication::Instance());
    // The cast selects the interface part of the object, whose address may differ from that of the
    // whole object.
    EXPECT_EQ(static_cast<IVelkorApplication*>(application), &IVelkorApplication::Instance());
}
