/*
 * Drives the tool's controllers inside the test program, over one shared application with the real
 * session services, and checks exit status, both output streams and the files left behind. Two
 * global environments prepare the application and its configurations before the first test. Most
 * tests build a command line, hand it to Proceed and examine the stOutcome it returns, while the
 * fixture gives each of them a temporary folder of its own. The later suites call the
 * registration, the self check and the restart directly. Controllers and store outlive a test, so
 * one that switches forwarding on or renames a framework has to undo it before it ends.
 */
#include "Controllers/Application/applicationControllers.h"
#include "Controllers/Configurations/configurationsController.h"
#include "Controllers/ProjectSession/projectSessionControllers.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/configurationVantor/tests/runningApplication.h"
#include "Logic/projectSession/zurnScriptPrototypes.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>

using namespace Velkor;
using namespace VantorTest;

namespace
{
// GoogleTest takes ownership of a registered environment and runs the SetUp functions in the order
// of registration. This one must therefore be registered ahead of the configurations, whose SetUp
// already calls Application().
const ::testing::Environment* const g_application =
    ::testing::AddGlobalTestEnvironment(new CRunningApplication("vantorControllerTests"));

// The application's store holds the configurations of the data file, as the tool's main step
// loads them: the controllers run the real session services over it.
class CLoadedConfigurations : public ::testing::Environment
{
public:
    // Runs once for the whole program, not once per test: the tests below find the frameworks in
    // the store because of this step and share whatever it loaded.
    void SetUp() override
    {
        ::Services::CConfigurationsController& configurations =
            Application().GetControllers().GetController<::Services::CConfigurationsController>();
        configurations.InitCoreCfgs();
        configurations.InitApplicationsCfgFromGfs(Application().GetGfsLoader());
    }
};
// Globals of one source file are initialised from top to bottom, so this registration follows the
// one of the running application. Moving it above that line would run its SetUp first.
const ::testing::Environment* const g_configurations = ::testing::AddGlobalTestEnvironment(new CLoadedConfigurations());
// The sessions' engines receive the parser's script classes, as the tool's do.
const bool g_parserScriptsInstalled =
    (ZurnScript::InstallParserScriptRegistration(&ProgramParser2::QtScript::RegisterParserScriptPrototypes), true);

::Services::CVantorCommandLineController& CommandLine()
{
    // Looks the controller up by its type and returns the registered object itself, so successive
    // runs in this program work on the same instance and not on a fresh one.
    return Application().GetControllers().GetController<::Services::CVantorCommandLineController>();
}

// What one run left behind: its status and what it wrote, held both joined and apart. The joined
// text shows no timing between the streams: an error written early still stands after the whole
// progress text.
struct stOutcome
{
    // The return value of ProceedCommandLine: 0 for a run without a reported error, 1 after one.
    int status;
    // Standard output, then standard error.
    std::string output;
    // Standard output alone, where the progress lines are expected.
    std::string progress;
    // Standard error alone, where error and warning lines are expected.
    std::string errors;
};

// The command line as the tool is given it.
stOutcome Proceed(const XString& commandLine)
{
    // The leading word takes the place of the program's name, so the given text starts with the
    // first real option. Values with blanks, and empty values, have to be quoted in that text.
    CCommandLineParser parser(XString("vantor ") + commandLine, true, true);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Declared outside the try block because the outcome is put together after it.
    int status = 0;
    // GoogleTest allows one capture per stream at a time and aborts the program when a second is
    // started. An escaping exception must therefore end both captures first, or the next test that
    // captures would bring the whole program down.
    try
    {
        status = CommandLine().ProceedCommandLine(parser);
    }
    catch (...)
    {
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        // Rethrows the same exception object, so a caller can still expect its exact type, as the
        // test of -verbose does with CException.
        throw;
    }
    // Fetching the text also ends the capture, so each stream can be fetched once per run. Both
    // are taken into variables before the outcome needs them twice.
    const std::string progress = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The order of the values must follow the order of the fields: status, joined text, standard
    // output, standard error. Three of them are strings, so a swap would still compile.
    return stOutcome{status, progress + errors, progress, errors};
}

// The Doctrine2 sources of the data tests (14 entities) and the bundled sample project.
const std::string kDoctrineSources = std::string(VK_SOURCE_DIR) + "/vantor/data/tests/fixtures/doctrine2/annotations";
const std::string kShopProject = std::string(VK_SOURCE_DIR) + "/samples/shop/shop.maroka";

// True when the text holds the pieces in their order.
bool HoldsInOrder(const std::string& text, const std::vector<std::string>& pieces)
{
    // The position from which the next piece is searched. An empty list of pieces leaves the loop
    // unentered and answers true.
    size_t from = 0;
    for (const std::string& piece : pieces)
    {
        const size_t at = text.find(piece, from);
        if (at == std::string::npos)
            return false;
        // Continues behind the piece just found, so pieces cannot overlap and one listed twice
        // must occur twice. In "a b a" the pieces {"b", "a"} are found at 2 and 4, whereas {"b",
        // "a", "a"} fail, since nothing follows the last a.
        from = at + piece.size();
    }
    return true;
}

// The names of the folder's entries, in name order.
QStringList Entries(const QString& folder)
{
    // Hidden entries are included so that a leftover file with a leading dot is noticed too. A
    // folder that does not exist gives an empty list, the same as an empty one.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// An eight-byte PNG signature at the start of the file.
bool IsPng(const QString& path)
{
    QFile file(path);
    // A missing file fails to open and answers false without a read. A file shorter than eight
    // bytes gives a shorter array, which compares unequal. The image data behind the signature is
    // not examined.
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// GoogleTest makes a new object for each test, so every test starts with its own folder holding
// project.maroka and no image. The controllers behind it stay shared.
class CommandLineController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works with paths
        // inside a folder that could not be made.
        ASSERT_TRUE(m_folder.isValid());
        m_project = m_folder.path().toStdString() + "/project.maroka";
        QFile file(QString::fromStdString(m_project));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text reaches the disk at the latest when the QFile goes out of scope at the end of
        // SetUp, before the test body starts.
        file.write("<maroka/>");
        // Names the file without creating it. Its existence after a run is therefore proof that
        // the run exported something.
        m_image = m_folder.path() + "/out.png";
    }

    // Owns the folder on disk: its destructor removes the folder with everything a test put there,
    // so files that must outlast a test cannot live in it.
    QTemporaryDir m_folder;
    // A small text file that exists and can be opened. The database tests pass it as the SQLite
    // file of an import that has to fail.
    std::string m_project;
    // Where the runs export to.
    QString m_image;
};
} // namespace

// One input at a time: more than one input option is refused before any of them runs.
TEST_F(CommandLineController, MoreThanOneInputIsRefusedBeforeAnyRuns)
{
    // Each of the three inputs comes with its arguments and an output is named too, so nothing
    // else is missing that could be reported in place of the conflict. The semicolon after the
    // file name belongs to the connection string.
    const stOutcome run =
        Proceed(XString(("-open-project " + kShopProject +
                         " -import-database -orm doctrine2 -type sqlite -connection-string filename=" + m_project +
                         "; -import-project " + kDoctrineSources + " -export-image " + m_image.toStdString())
                            .c_str()));
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(run.output.find("Error: Options [-open-project] [-import-database] [-import-project] are inputs each; "
                              "give one input."),
              std::string::npos)
        << run.output;
    // The opening words of each kind of run must be absent: finding one would mean that an input
    // had been started before the options were counted.
    for (const char* started : {"Opening project", "Importing project", "Importing database", "Generating model"})
        EXPECT_EQ(std::string::npos, run.output.find(started)) << started << "\n" << run.output;
    // The image path was given, so a missing file shows that the refusal also stopped the export.
    EXPECT_FALSE(QFile::exists(m_image));
}

// An imported folder is scanned, imported and exported; a framework without import function
// is refused before its folder is scanned.
TEST_F(CommandLineController, AnImportChecksItsFrameworkBeforeItScans)
{
    const stOutcome run = Proceed(XString(
        ("-import-project " + kDoctrineSources + " -orm doctrine2 -export-image " + m_image.toStdString()).c_str()));
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_TRUE(HoldsInOrder(run.output, {"Initializing project...\n", "Scanning for files...\n",
                                          "Importing files...\n", "imported: 14 entities", "Generating model diagram"}))
        << run.output;
    EXPECT_TRUE(IsPng(m_image)) << m_image.toStdString();

    ::Services::CNewProjectSessionController& sessions =
        Application().GetControllers().GetController<::Services::CNewProjectSessionController>();
    ::testing::internal::CaptureStdout();
    // Collects the messages of all validation items without a separator. The comparison below thus
    // fails for a second message as well, and for no exception at all, which leaves the text
    // empty.
    std::string refusal;
    try
    {
        // Calls the session controller directly, with nullptr for no MVC framework. The refusal
        // arrives as XValidatorResult, whose items carry the messages, and has not been turned
        // into an error line.
        sessions.ImportProjectFromDirectory("Without ORM", nullptr, CFilePath(kDoctrineSources.c_str()));
    }
    catch (XValidatorResult& result)
    {
        for (const Velkor::Controllers::CValidatorResult::stValidationItem& item : result->GetValidationItems())
            refusal += item.m_message.GetString();
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ("Orm framework [Without ORM] doesn't support import function.", refusal);
    // The two checks together fix the place of the refusal: after the project is initialised and
    // before the folder is scanned.
    EXPECT_NE(std::string::npos, output.find("Initializing project...")) << output;
    EXPECT_EQ(std::string::npos, output.find("Scanning for files...")) << output;
}

// Each case has to give status 1 and exactly one error line, whatever progress lines come before
// it. The table runs from missing arguments to a project file that does not exist.
TEST_F(CommandLineController, ReportedErrorsAreLinesAndMakeTheStatusOne)
{
    struct stCase
    {
        const char* commandLine;
        // The lines the joined output must hold, in this order. Each is written with its line end,
        // so extra text at the end of a line makes the case fail.
        std::vector<std::string> lines;
    };
    const stCase cases[] = {
        // The missing option alone: no second line that no project was imported.
        {"-import-project src", {"Error: Missing `orm` argument. Check help for more info.\n"}},
        {"-open-project missing.maroka -export-image out.png",
         {"Opening project [missing.maroka]\n", "Error: Can't find project [missing.maroka]\n"}},
        // An input without an output, once its own arguments are given, before it is read.
        {"-open-project missing.maroka", {"Error: Missing `export-image` parameter with path to out image.\n"}},
        // A project option without its file is named, not taken for no input at all.
        {"-open-project",
         {"Error: Missing `open-project` argument with the project file. Check help for more info.\n"}},
        {"-open-project \"\" -export-image out.png",
         {"Error: Missing `open-project` argument with the project file. Check help for more info.\n"}},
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
            // A line that is not found leaves the position as it was, so the remaining lines of
            // the case are still looked for and reported on their own.
            from = at == std::string::npos ? from : at;
        }
        // Counts the error prefixes over both streams. A second one would mean that a follow-up
        // problem was reported after the first, such as a missing project after a missing
        // argument.
        size_t errors = 0;
        for (size_t at = run.output.find("Error: "); at != std::string::npos; at = run.output.find("Error: ", at + 1))
            ++errors;
        EXPECT_EQ(1u, errors) << entry.commandLine << "\n" << run.output;
        // The error line, and nothing else, goes to standard error.
        EXPECT_EQ(0u, run.errors.find("Error: ")) << entry.commandLine << "\n" << run.errors;
        // The first line end must be the last character, which makes the text exactly one line.
        // For "Error: x\n" the size is 9 and the line end stands at 8. With two lines the first
        // line end would come earlier.
        EXPECT_EQ(run.errors.size() - 1, run.errors.find('\n')) << entry.commandLine << "\n" << run.errors;
        EXPECT_EQ(std::string::npos, run.progress.find("Error: ")) << entry.commandLine << "\n" << run.progress;
    }
}

// Checks how the error line is put together from its optional parts: location file, line and the
// parameter "reason". The line counts only together with a file, and the reason follows after a
// colon, with or without a location.
TEST_F(CommandLineController, AFailureNamesItsFileAndLineAfterTheMessage)
{
    struct stCase
    {
        // nullptr leaves the location file unset, while "" sets an empty one. Both are expected to
        // give a line without a location.
        const char* file;
        // With 0 the setter is not called, so the case tests an exception that was never given a
        // line.
        long line;
        const char* expected;
        // nullptr sets no parameter and "" sets an empty one. Neither may leave a trailing colon
        // behind the message.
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
        // Made anew for each case, so a location or reason of the case before cannot show up in
        // this one.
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
        // Called directly and not through Proceed, since no command line is involved. The captures
        // around it show that the line goes to standard error alone.
        const int status = CommandLine().NotifyError(exception);
        EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
        EXPECT_EQ(entry.expected, ::testing::internal::GetCapturedStderr());
        EXPECT_EQ(1, status);
    }
}

// An export option without its path, or with an empty one, is said before the input is read.
TEST_F(CommandLineController, ExportWithoutPathIsReportedAndNothingIsExported)
{
    // Comparing the whole listing before and after also catches a file written under some other
    // name, which a check of the expected image path would miss.
    const QStringList before = Entries(m_folder.path());
    // The first form ends the command line right after the option, the second gives it a quoted
    // empty value. Both have to count as a missing path.
    for (const char* output : {" -export-image", " -export-image \"\""})
    {
        const stOutcome run = Proceed(XString(("-open-project " + kShopProject + output).c_str()));
        EXPECT_EQ(1, run.status) << output;
        EXPECT_NE(std::string::npos,
                  run.output.find("Error: Missing `export-image` parameter with path to out image.\n"))
            << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Opening project")) << run.output;
        EXPECT_EQ(before, Entries(m_folder.path())) << output;
    }
}

// An output that is a folder is named so before the diagram is made, whatever its name says.
TEST_F(CommandLineController, ExportIntoAFolderIsRefusedBeforeTheDrawing)
{
    // The files earlier tests' runs read are gone: a new folder may have the inode of one of them.
    CRunInputs::Clear();
    // A folder whose name ends like an image file: a check that judged by the suffix alone would
    // take it for a valid output.
    ASSERT_TRUE(QDir(m_folder.path()).mkpath("image.png"));
    for (const QString& folder : {m_folder.path(), m_folder.filePath("image.png")})
    {
        const stOutcome run =
            Proceed(XString(("-open-project " + kShopProject + " -export-image " + folder.toStdString()).c_str()));
        EXPECT_EQ(1, run.status) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("Error: Can't export diagram to [" + folder.toStdString() +
                                                     "]: it is a folder, not a file\n"))
            << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Generating model diagram")) << run.output;
        // The refusal must leave the folder in place and not replace it with a file.
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
}

// An error line longer than its bound keeps its end, where the reason stands, and stays whole
// UTF-8: an output whose name is longer than the file system takes names the refusal.
TEST_F(CommandLineController, ALongErrorLineKeepsItsReason)
{
    // Each round adds one plain byte and one two-byte character, 300 bytes in all. Characters
    // start at other offsets here than in a run of two-byte characters alone, so a cut at a fixed
    // byte can fall inside a character in one name and between two in the other.
    std::string mixed;
    for (int i = 0; i < 100; ++i)
        mixed += "x\xC3\xA9";
    // Three names of 300 bytes each before the suffix: plain letters, 150 two-byte characters and
    // the mixture. The empty string stands for the second one, which is built inside the loop.
    for (const std::string& stem : {std::string(300, 'x'), std::string(), mixed})
    {
        std::string name = stem;
        if (name.empty())
            for (int i = 0; i < 150; ++i)
                name += "\xC3\xA9";
        // With ".png" the last part of the path has 304 bytes, more than the 255 that common Linux
        // file systems take for one name, so creating the file fails.
        const std::string output = m_folder.path().toStdString() + "/" + name + ".png";
        const stOutcome run = Proceed(XString(("-open-project " + kShopProject + " -export-image " + output).c_str()));
        EXPECT_EQ(1, run.status) << run.output;
        // The start of the message must survive the shortening as well: the prefix and the folder
        // are looked for as one unbroken piece.
        const size_t at = run.errors.find("Error: Can't export diagram to [" + m_folder.path().toStdString());
        ASSERT_NE(std::string::npos, at) << run.errors;
        const std::string line = run.errors.substr(at, run.errors.find('\n', at) - at);
        // The bound leaves out the prefix: 7 bytes for "Error: " plus 600 allow a line of at most
        // 607 bytes, counted without its line end.
        EXPECT_LE(line.size(), std::string("Error: ").size() + 600) << line;
        const std::string reason = ": File name too long";
        // Guards the subtraction below. The sizes are unsigned, so a line shorter than the reason
        // would wrap round to a huge position and make substr throw.
        ASSERT_GT(line.size(), reason.size());
        EXPECT_EQ(reason, line.substr(line.size() - reason.size())) << line;
        // Decoding replaces an incomplete or invalid sequence with the replacement character,
        // which encodes to other bytes. A line cut inside a two-byte character therefore does not
        // come back equal, while a whole one does.
        EXPECT_EQ(line, QString::fromUtf8(line.c_str()).toUtf8().toStdString()) << "not whole UTF-8: " << line;
    }
}

// The project opened is the one exported, drawn as the sample's shop.
TEST_F(CommandLineController, AnOpenedProjectIsExported)
{
    const stOutcome run =
        Proceed(XString(("-open-project " + kShopProject + " -export-image " + m_image.toStdString()).c_str()));
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_TRUE(HoldsInOrder(run.output, {"Opening project [" + kShopProject + "]\n", "Generating model diagram...\n",
                                          "Creating image from model diagram. [" + m_image.toStdString() + "]"}))
        << run.output;
    EXPECT_TRUE(IsPng(m_image)) << m_image.toStdString();

    // Loads the same file through the session controller to look at the project itself, which the
    // command line's output does not show.
    Logic::XProjectSession session =
        Application().GetControllers().GetController<::Services::CNewProjectSessionController>().LoadProject(
            XString(kShopProject.c_str()));
    ASSERT_TRUE(session);
    // Ends the test before the lines below follow the project's configuration and save the
    // session.
    ASSERT_FALSE(session->GetProject().IsEmpty());
    EXPECT_STREQ("Doctrine2", session->GetProjectCfg()->GetOrm(false)->GetName().GetString());

    // Saved into one file and opened again, it exports a diagram of the same size.
    const std::string saved = m_folder.path().toStdString() + "/saved.maroka";
    // Writes the session that was just loaded, so the second export below depends on both the
    // saving and the reading of the format.
    Application().GetControllers().GetController<::Services::CNewProjectSessionController>().SaveProject(
        session, CFilePath(saved.c_str()));
    const QString again = m_folder.path() + "/again.png";
    const stOutcome reopened =
        Proceed(XString(("-open-project " + saved + " -export-image " + again.toStdString()).c_str()));
    EXPECT_EQ(0, reopened.status) << reopened.output;
    EXPECT_TRUE(IsPng(again)) << again.toStdString();
    // Compares width and height and not the pixels: a saved project that lost its layout or some
    // entities would normally give a diagram of other dimensions.
    EXPECT_EQ(QImageReader(m_image).size(), QImageReader(again).size()) << saved;
}

// The same command line without -verbose is a case of the error table above, where it ends with
// status 1 and an error line. With the option the exception itself has to reach the caller.
TEST_F(CommandLineController, VerboseLetsTheExceptionEscape)
{
    EXPECT_THROW(Proceed(XString("-open-project missing.maroka -export-image out.png -verbose")), CException);
    // The application controller is shared by all tests, so forwarding left switched on would
    // print progress messages into the captured output of later ones.
    Application()
        .GetControllers()
        .GetController<::Services::CVantorApplicationController>()
        .StartStopForwardingMessagesToConsole(false);
}

// Needs no run and no project, since GetExportSettings is static and reads nothing but the parser
// it is given.
TEST_F(CommandLineController, ExportSettingsFollowTheOptions)
{
    struct stCase
    {
        const char* commandLine;
        // The expected settings. variedColors stands for two of them, the colours of relations and
        // of inheritance, which one option switches together.
        bool horizontally, vertically, variedColors, border;
    };
    // Two kinds of options meet here. -fixed-line-colors and -without-border act by being present
    // and switch a default off. The centering options need a value that says yes: "yes" and "1"
    // switch them on, while "no" or no value at all leaves them off. In the fourth case horizontal
    // centering is therefore false.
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
        // Built with the same leading word and flags as in Proceed, so the options are read here
        // as they are in a real run.
        CCommandLineParser parser(XString("vantor ") + entry.commandLine, true, true);
        const ::Services::stGenerateDiagramSettings settings =
            ::Services::CVantorCommandLineController::GetExportSettings(parser);
        EXPECT_EQ(entry.horizontally, settings.m_centerEntitiesHorizontally) << entry.commandLine;
        EXPECT_EQ(entry.vertically, settings.m_centerEntitiesVertically) << entry.commandLine;
        EXPECT_EQ(entry.variedColors, settings.m_variedRelationColors) << entry.commandLine;
        EXPECT_EQ(entry.variedColors, settings.m_variedInheritanceColors) << entry.commandLine;
        EXPECT_EQ(entry.border, settings.m_border) << entry.commandLine;
        // None of the options in the table touches the banner, which stays on in every case.
        EXPECT_TRUE(settings.m_banner) << entry.commandLine;
    }
}

// The heading shows the names as they were typed, "doctrine2+symfony", while the session's
// configuration gives them as the store spells them, "Doctrine2" and "Symfony".
TEST_F(CommandLineController, ImportProjectNamesTheFrameworksJoinedByPlus)
{
    const stOutcome run = Proceed(XString(
        ("-import-project " + kDoctrineSources + " -orm doctrine2 -mvc symfony -export-image " + m_image.toStdString())
            .c_str()));
    EXPECT_TRUE(HoldsInOrder(run.output, {"Importing project [" + kDoctrineSources +
                                              "]\nImporting doctrine2+symfony project from directory:\n" +
                                              kDoctrineSources + "\nInitializing project...\nScanning for files...\n",
                                          "Importing files...\n"}))
        << run.output;

    // The session's configuration is of the two frameworks named.
    ::Services::CNewProjectSessionController& sessions =
        Application().GetControllers().GetController<::Services::CNewProjectSessionController>();
    ::testing::internal::CaptureStdout();
    // Imports the same folder through the controller, because a run of the command line returns a
    // status and no session to examine.
    Logic::XProjectSession session =
        sessions.ImportProjectFromDirectory("doctrine2", "symfony", CFilePath(kDoctrineSources.c_str()));
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(session);
    EXPECT_STREQ("Doctrine2", session->GetProjectCfg()->GetOrm(false)->GetName().GetString());
    // Must hold before the next line follows the MVC framework. A session without one would have
    // nothing there to ask for a name.
    ASSERT_FALSE(session->GetProjectCfg()->GetMvc(false).IsEmpty());
    EXPECT_STREQ("Symfony", session->GetProjectCfg()->GetMvc(false)->GetName().GetString());

    ::testing::internal::CaptureStdout();
    // With nullptr for the MVC framework the heading must hold the ORM name alone, with no plus
    // sign left behind it.
    sessions.ImportProjectFromDirectory("doctrine2", nullptr, CFilePath(kDoctrineSources.c_str()));
    const std::string withoutMvc = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, withoutMvc.find("Importing doctrine2 project from directory:\n")) << withoutMvc;
}

// An SQLite import's closing line names the database file as its warnings do, a control byte (a
// line end among them) or a byte that is not UTF-8 written as \xHH in both, so that each stays one
// line (the file is the catalogue document's too, which must stay readable).
TEST_F(CommandLineController, AnSqliteImportEndsNamingItsFile)
{
    const struct
    {
        // The name as it stands on disk, byte for byte. The second one is written as two literals
        // because a hex escape takes in every hex digit that follows: joined, \x01 and the b
        // behind it would be read as one number.
        std::string file;
        // The name as the messages must show it. The byte 0x0A of a line end becomes the four
        // characters \x0A, whereas the two bytes of a valid UTF-8 letter stay as they are.
        std::string shown;
    } cases[] = {{"shop.db", "shop.db"},
                 {"a\x01"
                  "b.db",
                  "a\\x01b.db"},
                 {"bad\xFF.db", "bad\\xFF.db"},
                 {"new\nline.db", "new\\x0Aline.db"},
                 {"caf\xC3\xA9.db", "caf\xC3\xA9.db"}};
    for (const auto& entry : cases)
    {
        const std::string path = m_folder.path().toStdString() + "/" + entry.file;
        sqlite3* database = nullptr;
        // Opening creates the database file when it does not exist, so the odd name has to be one
        // the file system takes.
        ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &database));
        // Three tables give two entities: the third has an empty name and is left out with a
        // warning. The one foreign key, from b to a, gives the one association of the closing
        // line.
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(database,
                                          "CREATE TABLE a (id INTEGER PRIMARY KEY);"
                                          "CREATE TABLE b (id INTEGER PRIMARY KEY, a_id INTEGER REFERENCES a (id));"
                                          "CREATE TABLE \"\" (id INTEGER);",
                                          nullptr, nullptr, nullptr));
        // Closes the connection before the import opens the same file, so the run reads a finished
        // database that nobody else holds.
        sqlite3_close(database);
        const stOutcome run = Proceed(XString(("-import-database -orm doctrine2 -type sqlite -connection-string "
                                               "filename=" +
                                               path + "; -export-image " + m_image.toStdString())
                                                  .c_str()));
        EXPECT_EQ(0, run.status) << run.output;
        const std::string shown = m_folder.path().toStdString() + "/" + entry.shown;
        // The closing line is expected on standard output, and its line end right after the counts
        // shows that nothing is added to it.
        EXPECT_NE(std::string::npos,
                  run.progress.find("SQLite database [" + shown + "] imported: 2 entities, 1 association\n"))
            << run.output;
        EXPECT_NE(std::string::npos,
                  run.output.find("Warning: The table [] has an empty name, which no entity takes; it is left out (" +
                                  shown + ")\n"))
            << run.output;
        // Does two jobs: removing the image succeeds only if this case exported one, and it clears
        // the path so that the next case cannot pass on an old file.
        EXPECT_TRUE(QFile::remove(m_image)) << entry.shown;
    }
}

// A database import that fails is reported and exports nothing; the structure file and the
// private project folder it made in the temporary folder are gone.
TEST_F(CommandLineController, FailedDatabaseImportIsReportedAndExportsNothing)
{
    // A temporary folder used by this run alone, so whatever is found in it afterwards was left by
    // the import and not by another program.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const char* const previous = std::getenv("TMPDIR");
    // Copied before the variable is changed, because the text getenv points to may be overwritten
    // or released by setenv. Afterwards the pointer serves only to tell whether the variable was
    // set.
    const std::string kept = previous ? previous : "";
    ::setenv("TMPDIR", temporary.path().toUtf8().constData(), 1);
    // The project file is text, no SQLite database.
    const stOutcome run =
        Proceed(XString(("-import-database -orm doctrine2 -type sqlite -connection-string filename=" + m_project +
                         "; -export-image " + m_image.toStdString())
                            .c_str()));
    // Listed while the folder still exists and before the expectations, so that the variable can
    // be put back first.
    const QStringList left = Entries(temporary.path());
    // Unset and empty are different states: a variable that did not exist before is removed again
    // and not set to an empty text, which later runs would find.
    if (previous)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(HoldsInOrder(run.output, {"Importing database [sqlite]\n", "Error: "})) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Generating model diagram")) << run.output;
    EXPECT_FALSE(QFile::exists(m_image));
    EXPECT_TRUE(left.isEmpty()) << left.join(" ").toStdString();
}

// A framework or engine name that nothing takes is refused before the import is announced, with
// the names that are taken; a known ORM name is taken in any letter case.
TEST_F(CommandLineController, UnknownNamesAreRefusedBeforeTheImportIsSaid)
{
    // The shared end of the database cases. It names a file that is no database, yet the expected
    // errors speak of the names alone, since the refusal comes before the file is read.
    const std::string database =
        " -connection-string filename=" + m_project + "; -export-image " + m_image.toStdString();
    // The whole list is compared, so adding an ORM framework to the configuration changes this
    // text. The one name with a blank stands in quotes, the form in which a command line keeps it
    // together.
    const std::string knownOrms =
        "; the known ORM types: CakePHP, Doctrine, Doctrine2, Laravel, MongoDbOdm, Propel, \"Without ORM\"\n";
    const std::string knownEngines = "; the known database types: sqlite, mysql, postgres\n";
    // In the third case DOCTRINE2 passes the ORM check, so the error speaks of the engine. MySQL
    // is refused although mysql is in the list, so engine names are matched with their letter
    // case. The last case has a message of its own: the engine is known but not part of this
    // build, and no list follows.
    const struct
    {
        std::string commandLine;
        std::string error;
    } cases[] = {
        {"-import-project " + kDoctrineSources + " -orm eloquent -export-image " + m_image.toStdString(),
         "Error: Unknown ORM type.Orm type [eloquent] doesn't exists" + knownOrms},
        {"-import-database -orm eloquent -type sqlite" + database,
         "Error: Unknown ORM type.Orm type [eloquent] doesn't exists" + knownOrms},
        {"-import-database -orm DOCTRINE2 -type MySQL" + database,
         "Error: Unknown database class [MySQL]" + knownEngines},
        {"-import-database -orm doctrine2 -type oracle" + database,
         "Error: Unknown database class [oracle]" + knownEngines},
        {"-import-database -orm doctrine2 -type sqlserver" + database,
         "Error: Database engine [sqlserver] is not supported by this build\n"},
    };
    for (const auto& entry : cases)
    {
        const stOutcome run = Proceed(XString(entry.commandLine.c_str()));
        EXPECT_EQ(1, run.status) << entry.commandLine;
        // Compares all of standard error, so a second error or a warning would fail the case as
        // well.
        EXPECT_EQ(entry.error, run.errors) << entry.commandLine;
        for (const char* started : {"Importing", "Initializing project"})
            EXPECT_EQ(std::string::npos, run.output.find(started)) << started << "\n" << run.output;
        EXPECT_FALSE(QFile::exists(m_image));
    }
}

// A value after -import-database (the help's ARG) is said to be passed over without its text, which
// may hold a password; the import reads the database its settings name.
TEST_F(CommandLineController, AValueOfImportDatabaseIsSaidToBeNotReadWithoutItsText)
{
    const std::string warning =
        "Warning: The value given to option [-import-database] is not read. The database is the "
        "one [-type] and [-connection-string] name\n";
    // The empty value leaves two blanks and no argument, so no warning is due. The other one must
    // produce the warning while the text behind "password=" stays out of both streams.
    for (const std::string& value : {std::string(""), std::string("host=db;password=s3cret;")})
    {
        const stOutcome run =
            Proceed(XString(("-import-database " + value + " -orm doctrine2 -type sqlite -connection-string filename=" +
                             m_project + "; -export-image " + m_image.toStdString())
                                .c_str()));
        // The status comes from the import and not from the warning: the connection string names
        // the text file of the fixture, which is no SQLite database.
        EXPECT_EQ(1, run.status) << value;
        // Position 0 puts the warning ahead of the error line. For the empty value the search has
        // to find nothing.
        EXPECT_EQ(value.empty() ? std::string::npos : 0, run.errors.find(warning)) << run.errors;
        EXPECT_EQ(std::string::npos, run.output.find("s3cret")) << run.output;
        EXPECT_TRUE(HoldsInOrder(run.output, {"Importing database [sqlite]\n", "Error: "})) << run.output;
    }
}

TEST(Controllers, SixAreRegisteredUnderTheirTypeNames)
{
    Velkor::Controllers::CControllerCollection& controllers = Application().GetControllers();
    // The readable names, in the same order as the ids below: the loop pairs the two arrays by
    // index.
    const char* names[] = {"Services::CVantorCommandLineController", "Services::CVantorApplicationController",
                           "Services::CModelZurnCfgController",      "Services::CNewProjectSessionController",
                           "Services::CProjectSessionController",    "Services::CConfigurationsController"};
    // The collection is keyed by what typeid gives for the type, which GCC and Clang write in
    // mangled form. Each key is therefore turned back into a readable name in the loop.
    const char* ids[] = {typeid(::Services::CVantorCommandLineController).name(),
                         typeid(::Services::CVantorApplicationController).name(),
                         typeid(::Services::CModelZurnCfgController).name(),
                         typeid(::Services::CNewProjectSessionController).name(),
                         typeid(::Services::CProjectSessionController).name(),
                         typeid(::Services::CConfigurationsController).name()};
    // The count is written out, so a further controller needs an entry in both arrays and a new
    // bound here.
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(controllers.HasController(ids[i])) << names[i];
        // Runs the external program c++filt, which must be on the search path. The option -t makes
        // it take type names too, and it answers with one line, hence the line end in the
        // comparison.
        const stSystemCommandResult demangled =
            CSystemHelper::RunSystemCommand(XString("c++filt"), {XString("-t"), XString(ids[i])});
        ASSERT_TRUE(demangled.Succeeded());
        EXPECT_EQ(std::string(names[i]) + "\n", demangled.output.GetString());
    }
    // The alias leads the framework's look-up to the tool's application controller.
    EXPECT_EQ(&controllers.GetController<::Services::CVantorApplicationController>(),
              &controllers.GetController<::Controllers::CApplicationController>());
    // An id can be taken once: registering a second controller under the one of
    // CProjectSessionController must raise and not replace the first.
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
    // One name is empty and one reads like a real command. All of them must be refused alike, the
    // empty one with "Unknown controller command []".
    for (const char* name : {"", "GenerateAvailableOrmDatapack", "anything"})
    {
        try
        {
            controller.ProceedDynamicCommand(XString(name), context);
            // Reached when the call raised nothing. FAIL leaves the test at once, so the remaining
            // names are not tried then.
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
::Services::CVantorApplicationController& ApplicationController()
{
    return Application().GetControllers().GetController<::Services::CVantorApplicationController>();
}

// Runs an SQL statement on the application's store, raising with the statement when it fails.
void Store(const std::string& sql)
{
    // Raises std::runtime_error and not CException, so a refused statement is not mistaken for a
    // finding of the self check, which the tests catch as CException.
    if (!Application().GetEntityManager().GetDatabaseConnection()->Exec(sql.c_str()))
        throw std::runtime_error("the store refused: " + sql);
}
} // namespace

// The line with the Qt version is matched up to its colon only, while the three lines of the tail
// must follow one another exactly.
TEST(SelfCheck, PrintsItsLinesInOrderWithACompleteConfiguration)
{
    ::testing::internal::CaptureStdout();
    EXPECT_NO_THROW(ApplicationController().ApplicationSelfCheck());
    const std::string output = ::testing::internal::GetCapturedStdout();
    // The version of the library loaded at run time. SQLITE_VERSION below is the one of the header
    // the test was compiled with, and the two can differ.
    const std::string sqlite = sqlite3_libversion();
    const std::string tail =
        "Testing ORM frameworks...\nTesting MVC frameworks...\nChecking [Sqlite] version. Required [" +
        std::string(SQLITE_VERSION) + "], current [" + sqlite + "].\n";
    EXPECT_EQ(0u, output.find("Application self check...\nChecking [Qt] version.")) << output;
    EXPECT_NE(std::string::npos, output.find(tail)) << output;
}

// A framework of the store renamed for the check's time: the names are compared exactly.
TEST(SelfCheck, FrameworkNamesAreComparedExactly)
{
    // One renaming and its expected effect. The row is found by name and gets renamed for the time
    // of one check, then the statement runs the other way round.
    struct stCase
    {
        const char* table;
        const char* name;
        const char* renamed;
        const char* message;
        // Whether the check gets as far as the MVC frameworks. It stops at the first missing name
        // and tests the ORM frameworks first, so a missing ORM framework means that the MVC line
        // is not printed.
        bool mvcTested;
    };
    // The first case differs in the letter case alone, the second is a shorter form of the name. A
    // comparison that ignored case or accepted a partial match would let one of them pass.
    const stCase cases[] = {
        {"OrmFramework", "Doctrine", "doctrine", "Can't find ORM framework [Doctrine] in app configuration", false},
        {"MvcFramework", "Zend Framework", "Zend", "Can't find MVC framework [Zend Framework] in app configuration",
         true},
    };
    for (const stCase& entry : cases)
    {
        const std::string table = entry.table;
        Store("UPDATE [" + table + "] SET [name]='" + entry.renamed + "' WHERE [name]='" + entry.name + "'");
        ::testing::internal::CaptureStdout();
        // Stays empty when the check raises nothing, which then fails the comparison with the
        // expected message.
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
        // Puts the name back before the expectations and outside the try block, so a failed check
        // does not leave the shared store changed for the tests that follow.
        Store("UPDATE [" + table + "] SET [name]='" + entry.name + "' WHERE [name]='" + entry.renamed + "'");
        EXPECT_EQ(entry.message, message);
        EXPECT_EQ(entry.mvcTested, output.find("Testing MVC frameworks...") != std::string::npos) << output;
    }
    // Named back, the check passes again.
    ::testing::internal::CaptureStdout();
    EXPECT_NO_THROW(ApplicationController().ApplicationSelfCheck());
    ::testing::internal::GetCapturedStdout();
}

TEST(SelfCheck, VerboseForwardsEveryProgressMessageAsOneLine)
{
    ::Services::CVantorApplicationController& controller = ApplicationController();
    controller.StartStopForwardingMessagesToConsole(true);
    // Started twice on purpose of the check: the second call must not make each message appear
    // twice, and a single stop below has to end the forwarding.
    controller.StartStopForwardingMessagesToConsole(true);
    ::testing::internal::CaptureStdout();
    Debug::vkProgressAccessor().SetMainProgressMessage("Loading entities");
    // Goes to the log channel, which is not forwarded. The comparison below is of the whole
    // output, so this text would show up there.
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
    // The text form is split into arguments at blanks outside quotes. The quotes therefore have to
    // enclose the whole second option, since its path holds the blank of "report file.json".
    const XString params(("--gtest_filter=NoSuch.Test \"--gtest_output=json:" + report + "\"").c_str());
    // A filter that matches no test lets the started program end with 0 after writing its report.
    // The call has to wait for that end, since the file is looked for right after it.
    EXPECT_EQ(0, ApplicationController().RestartApp(params, true, false, false));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(report))) << report;
}

// Ends the program with the status of its one argument after the filter: run only by the test below.
TEST(RestartApp, DISABLED_EndsWithTheGivenStatus)
{
    // A test body is not handed the program's arguments, so they are read from the proc file
    // system, which ties this test to Linux.
    QFile commandLine("/proc/self/cmdline");
    ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
    // Each argument ends with a zero byte, the last one too, so the split yields one empty item at
    // the end. Program, two options and "7" give five items, and the status is the last but one,
    // at index 3.
    const QList<QByteArray> items = commandLine.readAll().split('\0');
    // Leaves the process at once, before GoogleTest can return its own result. Without a status
    // argument there are four items, and the program ends with 0.
    std::exit(items.size() > 4 ? items[items.size() - 2].toInt() : 0);
}

// An attached run returns the exit status of the restarted program; the list form passes each
// item as it stands.
TEST(RestartApp, AttachedRunReturnsTheExitStatus)
{
    // GoogleTest itself ends a run with 0 or 1, so a 7 can only have come from the argument.
    for (const char* status : {"0", "7"})
    {
        vkListString items;
        // Without this option the started program would skip the test named by the filter, because
        // its name begins with DISABLED_.
        items.push_back("--gtest_also_run_disabled_tests");
        items.push_back("--gtest_filter=RestartApp.DISABLED_EndsWithTheGivenStatus");
        // Has to stay the last item: the started test takes its status from the end of its command
        // line.
        items.push_back(status);
        EXPECT_EQ(std::atoi(status), ApplicationController().RestartApp(items, true, false, false));
    }
    QTemporaryDir folder;
    vkListString items;
    items.push_back("--gtest_filter=NoSuch.Test");
    // No quotes are put round the item as in the text form. The ones inside it belong to the file
    // name and must arrive as they are, together with the blanks.
    items.push_back(("--gtest_output=json:" + folder.path().toStdString() + "/a \"quoted\" name.json").c_str());
    EXPECT_EQ(0, ApplicationController().RestartApp(items, true, false, false));
    EXPECT_TRUE(QFile::exists(folder.path() + "/a \"quoted\" name.json"));
}
