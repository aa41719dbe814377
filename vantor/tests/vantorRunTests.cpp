// The tool as a user runs it: a copy of the executable in a temporary folder, run without a
// shell, its standard output and exit status checked.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <boost/version.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// What one finished child process left behind. RunProgram fills it and the tests read it once the
// process is gone. The two streams are kept apart because many tests check on which of them a line
// appeared; the joined text serves checks that don't care about the stream, and failure messages.
struct stRun
{
    // The exit code, or -1 when the process was ended by a signal instead of returning. A normal
    // exit code here lies between 0 and 255, so -1 can't be taken for one.
    int status = -1;
    // Standard output, standard error, and the two one after the other.
    QString output;
    QString errors;
    // Holds no record of how the two streams were interleaved: an error written early still stands
    // after the last progress line. A check of the real order has to merge the channels of the
    // process itself, as the test of progress and error order does.
    QString all;
};

// Starts the program from an argument list without a shell, so blanks, semicolons, quotes and
// backslashes reach it as written. It blocks until the program ends. The entries of environment
// have the form NAME=value and override what is inherited. Its EXPECT checks record a failure but
// don't leave the function, so the caller still gets a result to print.
stRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder,
                 const QStringList& environment = QStringList())
{
    QProcess process;
    // Read anew at each call. The HOME and XDG_CONFIG_HOME that SetUp puts into the test process
    // therefore reach the child without being passed on by hand.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With Qt's offscreen platform a GUI application starts on a machine without a display. It is
    // set before the entries of the caller are applied, so a test could still replace it.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Split at the first equals sign: field 0 is the name and everything from field 1 on is the
    // value, so "A=b=c" sets A to "b=c". "HOME=" sets an empty value; it does not remove the
    // variable.
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    // Relative paths among the arguments, and those the program repeats in its messages, are
    // relative to this folder.
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted(30000)) << program.toStdString();
    // Waiting also reads the two pipes into the process object's buffers, so a child that writes
    // more than a pipe holds is not stuck on a full one. The limit is two minutes for the whole
    // run and turns a hanging tool into a failed expectation.
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    stRun run;
    // An exit code has a meaning after a normal exit alone, so a crash is mapped to -1 first.
    // Tests that expect 1 for a reported error can thus tell it from a crash.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // The bytes are decoded as UTF-8. A byte that is no valid UTF-8 becomes a replacement
    // character, so comparisons below work on characters and not on raw bytes.
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.all = run.output + run.errors;
    return run;
}

// The run's warning and error lines, in order.
QStringList MessageLines(const stRun& run)
{
    // Looks at standard error alone, so a warning that went to standard output is missing from the
    // list and the comparison fails. The prefix has to stand at the start of a line; the words
    // inside another message don't count. Without such lines the list is empty.
    QStringList lines;
    for (const QString& line : run.errors.split('\n'))
        if (line.startsWith("Warning: ") || line.startsWith("Error: "))
            lines << line;
    return lines;
}

// Makes the folders on the way and replaces a file that is there. The content is raw bytes, so
// tests can plant control characters and bytes that are not UTF-8. ASSERT_TRUE needs a function
// returning void, and a failure in it leaves this function, not the test that called it.
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    // The file object lives until the end of the function and its destructor flushes and closes
    // the file, so the whole content is on disk before a caller starts the tool.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// A copy of the tool in <temp>/bin, with or without its data file beside it.
class VantorRun : public ::testing::Test
{
protected:
    // Builds a tree for one test: bin with a copy of the executable, work as the current folder of
    // the runs, home for the settings. The tool looks for its data file and its default settings
    // beside itself, so a copy lets a test change those places freely. The data file is not copied
    // here; a test that needs it calls CopyDataFile first.
    void SetUp() override
    {
        // Each path below starts with the folder's path, so nothing may go on when the temporary
        // folder could not be made.
        ASSERT_TRUE(m_folder.isValid());
        m_bin = m_folder.path() + "/bin";
        QDir().mkpath(m_bin);
        m_exe = m_bin + "/vantor";
        ASSERT_TRUE(QFile::copy(VK_VANTOR_EXECUTABLE, m_exe));
        // Adds the owner's execute bit to the permissions the copy has. Without that bit the
        // system refuses to start the file.
        QFile::setPermissions(m_exe, QFile::permissions(m_exe) | QFileDevice::ExeOwner);
        m_work = m_folder.path() + "/work";
        QDir().mkpath(m_work);
        // A home of the test's own: the settings a run writes live in the user's folder.
        m_home = m_folder.path() + "/home";
        QDir().mkpath(m_home);
        // Set in the test process itself, from where later children inherit it, those started
        // without RunProgram included. A test that needs another home passes HOME in its
        // environment list, which wins for that run.
        qputenv("HOME", QFile::encodeName(m_home));
        // On Unix, QSettings prefers XDG_CONFIG_HOME to HOME. Setting HOME alone would leave a
        // value from the developer's session in force, and the runs would write into the real
        // settings.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + "/.config"));
        // The user's settings file lies below the configuration home in an organisation folder and
        // an application folder. Tests read it after a run, plant content in it, or put something
        // else in its place.
        m_userIni = m_home + "/.config/Tribolt s.r.o./Vantor/vantor.ini";
    }

    // QFile::copy refuses a target that exists, so this works once for a path; a test that wants
    // another data file there removes the first one. A failed copy ends this helper and marks the
    // test failed, but the test itself goes on.
    void CopyDataFile(const QString& target) { ASSERT_TRUE(QFile::copy(VK_VANTOR_DATA_FILE, target)); }

    // The tool beside its data file, a Doctrine project "app" of one entity and a SQLite database
    // "app.sqlite" of one table.
    void MakeOneTableApplication()
    {
        // Both fixtures lie directly in the working folder, so tests name them as "app" and
        // "filename=app.sqlite;". The assertions in here leave this function alone; a caller that
        // must not go on without the fixtures wraps the call in ASSERT_NO_FATAL_FAILURE.
        CopyDataFile(m_bin + "/Vantor.gfs");
        // The mapping stands in Doctrine annotations of the class, so a doctrine2 import finds one
        // entity with an integer identifier without any mapping file.
        WriteFile(m_work + "/app/src/Entity/Item.php",
                  "<?php\nnamespace App\\Entity;\nuse Doctrine\\ORM\\Mapping as ORM;\n/** @ORM\\Entity */\nclass "
                  "Item\n{\n    /** @ORM\\Id @ORM\\Column(type=\"integer\") */\n    private $id;\n}\n");
        // The sqlite3 program takes the file and the statement as two arguments. A status other
        // than 0 stops the helper, since a missing table would make later import checks fail for a
        // reason that has nothing to do with the tool.
        ASSERT_EQ(0,
                  RunProgram("sqlite3", {m_work + "/app.sqlite", "CREATE TABLE item (id INTEGER PRIMARY KEY);"}, m_work)
                      .status);
    }

    // Runs the copy in bin with the work folder as the current one. Output named "out.png"
    // therefore lands in m_work, and messages repeat the relative name as given.
    stRun RunTool(const QStringList& arguments, const QStringList& environment = QStringList())
    {
        return RunProgram(m_exe, arguments, m_work, environment);
    }

    // Owns the whole tree and deletes it with the fixture after each test. Deleting needs folders
    // that can be written and searched, so tests that take those rights away give them back before
    // they end.
    QTemporaryDir m_folder;
    QString m_bin;
    QString m_exe;
    // Besides being the current folder of the runs, this is the last of the places where the tool
    // looks for its data file, so a test of the search has to mind what lies here.
    QString m_work;
    QString m_home;
    // The settings file of the user's, which runs write.
    QString m_userIni;
};

// What standard output begins with, before the answer to the command line. The Qt version is taken
// from the headers this test is compiled with, while the tool prints the version it loaded and the
// one it was compiled with, so the exact comparisons hold where the tool and the test use the same
// Qt.
const char kStartLines[] = "Vantor for linux 64-bit version 1.1.3.56\n"
                           "Qt libraries: loaded: " QT_VERSION_STR " (compiled: " QT_VERSION_STR ")\n"
                           "Initializing Vantor system...\n";

// Follows kStartLines directly and ends the output. It is compared as one string, so any change to
// the tool's help has to be made here too, blanks before line breaks included, such as the one
// after "List of input commands:". The website line shows the built-in value; an entry in
// vantor.ini replaces it, as the settings test checks.
const char kHelp[] =
    "\n"
    "Usage: vantor input_command output_command modifiers\n"
    "       vantor other_command\n"
    "\n"
    "List of input commands: \n"
    "-import-project ARG: import application model from ARG directory\n"
    "  -orm ARG         : ORM framework used in project\n"
    "  [-mvc ARG]       : MVC framework used in project (optional)\n"
    "\n"
    "-open-project ARG: open Maroka project from ARG file\n"
    "\n"
    "-import-database ARG: import model from database based on ARG settings\n"
    "  -orm ARG                 : ORM framework used in project\n"
    "  [-mvc ARG]               : MVC framework used in project (optional)\n"
    "  -type ARG                : Database type.\n"
    "  -connection-string ARG   : Database connection string\n"
    "List of output commands: \n"
    "-export-image          : exports imported data to image [pdf,png,jpg]\n"
    "  [-without-border]    : exports image without border (optional)\n"
    "  [-fixed-line-colors] : export relations with single color\n"
    "\n"
    "Modifiers: \n"
    "-verbose           : display more detailed info about progress\n"
    "\n"
    "Other commands: \n"
    "-help              : display this help text\n"
    "-self-test         : validate vantro functions (generates test models)\n"
    "\n"
    "List of supported ORM and MVC frameworks: \n"
    "ORM frameworks     :  ['doctrine','doctrine2','cakephp','propel','mongodbodm','laravel']\n"
    "MVC frameworks     :  ['symfony','symfony2','zend','other']\n"
    "\n"
    "List of supported database engines and connection strings: \n"
    "mysql     :  host=xxx;port=xxxx;catalog=xxxx;user=xxxx;password=xxxx;\n"
    "postgres  :  host=xxx;port=xxxx;database=xxxx;schema=xxxx;user=xxxx;password=xxxx;\n"
    "sqlite    :  filename=xxx;\n"
    "sqlserver :  datasource=xxx;catalog=xxxx;user=xxxx;password=xxxx\n"
    "Note: Connection string has to be in this exact form including ending semicolon.\n"
    "      A value holding \";\" or \"=\" is written in double quotes, \"\" for a quote: password=\"a;b=c\";\n"
    "      Leave the password out to keep it off the command line, which other users can read:\n"
    "      postgres reads PGPASSWORD or ~/.pgpass, mysql reads MYSQL_PWD.\n"
    "\n"
    "For more information check vantor website https://www.vantor.invalid/\n"
    "---------------------------------------------------------------\n"
    "Example of usage: \n"
    "\n"
    "Import doctrine project and export it to image without border: \n"
    "vantor -import-project project/path/Test -orm Doctrine -export-image image/path/output.png -without-border \n "
    "\n"
    "\n";

// Asks the build machine for a library's version, so an update of the library needs no change to
// the tests. The line break at the end is trimmed. For a package pkg-config doesn't know, standard
// output is empty and so is the result; the comparison with the tool's output then fails.
QString PkgConfigVersion(const char* package)
{
    stRun run = RunProgram("pkg-config", {"--modversion", package}, QDir::currentPath());
    return run.output.trimmed();
}
} // namespace

TEST_F(VantorRun, HelpIsPrintedByteForByte)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // An empty command line asks for help as well. The other three show that "-help" works
    // wherever it stands: neither "missing.maroka" nor the folder "x" exists, yet the run ends
    // with 0, so an input given beside it is not looked at.
    const QList<QStringList> commandLines = {{},
                                             {"-help"},
                                             {"-open-project", "missing.maroka", "-help"},
                                             {"-import-project", "x", "-help", "-orm", "doctrine"}};
    for (const QStringList& arguments : commandLines)
    {
        const stRun run = RunTool(arguments);
        EXPECT_EQ(0, run.status) << arguments.join(' ').toStdString();
        // The first operand is made a QString because two character arrays can't be joined with a
        // plus sign. Equality with the whole output also catches an extra progress line or line
        // break.
        EXPECT_EQ(QString(kStartLines) + kHelp, run.output) << arguments.join(' ').toStdString();
    }
}

TEST_F(VantorRun, VersionIsAnsweredBeforeTheDispatch)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // The version line is expected twice: once as the first of the start lines that open a run,
    // and once as the answer to the option.
    const stRun run = RunTool({"-version"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(QString(kStartLines) + "Vantor for linux 64-bit version 1.1.3.56\n", run.output);
}

// fontconfig writes what it reads to standard output under FC_DEBUG=1024: a run that draws no text
// never reads the font configuration, not even when its Qt application ends.
TEST_F(VantorRun, RunsThatDrawNoTextNeverReadTheFontConfiguration)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // What fontconfig reports lands in the same standard output that the next checks compare
    // whole, so reading a single configuration file makes them fail.
    const QStringList debug = {"FC_DEBUG=1024"};
    const stRun version = RunTool({"-version"}, debug);
    EXPECT_EQ(0, version.status);
    EXPECT_EQ(QString(kStartLines) + "Vantor for linux 64-bit version 1.1.3.56\n", version.output);
    const stRun help = RunTool({"-help"}, debug);
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(QString(kStartLines) + kHelp, help.output);
    // The probe sees a run that does draw text.
    QDir().mkpath(m_work + "/shop");
    // The project names a module file by a relative path, so the folder's files are copied
    // together and not just shop.maroka.
    for (const QString& name : QDir(VK_SAMPLE_FOLDER).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QString(VK_SAMPLE_FOLDER) + "/" + name, m_work + "/shop/" + name));
    // Without this run, two matching outputs could also mean that the variable had no effect.
    // "Loading config file" is fontconfig's own text, and it has to show up when a diagram with
    // names is drawn.
    const stRun export_ = RunTool({"-open-project", "shop/shop.maroka", "-export-image", "shop.pdf"}, debug);
    EXPECT_EQ(0, export_.status) << export_.output.toStdString();
    EXPECT_TRUE(export_.output.contains("Loading config file")) << export_.output.toStdString();
    EXPECT_TRUE(QFileInfo(m_work + "/shop.pdf").size() > 0);
}

TEST_F(VantorRun, SelfCheckPassesOnTheShippedStore)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const stRun run = RunTool({"-self-check"});
    EXPECT_EQ(0, run.status);
    // The installed version stands for both sides of each check, the required one and the current
    // one, since the shipped data is expected to agree with the machine it was built on.
    const QString qt = PkgConfigVersion("Qt5Core");
    const QString sqlite = PkgConfigVersion("sqlite3");
    // One string fixes the number and order of the lines: the library versions, the tests of the
    // ORM and MVC frameworks, then SQLite. The Qt line comes twice. BOOST_LIB_VERSION writes its
    // numbers joined by underscores, not dots, and the tool prints that form.
    const QString expected =
        QString(kStartLines) + "Application self check...\n" + "Checking [Qt] version. Required [" + qt +
        "], current [" + qt + "].\n" + "Checking [Qt] version. Required [" + qt + "], current [" + qt + "].\n" +
        "Checking [Boost] version. Required [" + BOOST_LIB_VERSION + "], current [" + BOOST_LIB_VERSION + "].\n" +
        "Checking [XmlManipulator] version. Required [" + PkgConfigVersion("libxml-2.0") + "], current [" +
        PkgConfigVersion("libxml-2.0") + "].\n" + "Checking [XsltManipulator] version. Required [" +
        PkgConfigVersion("libxslt") + "], current [" + PkgConfigVersion("libxslt") + "].\n" +
        "Testing ORM frameworks...\n" + "Testing MVC frameworks...\n" + "Checking [Sqlite] version. Required [" +
        sqlite + "], current [" + sqlite + "].\n";
    // Standard output must consist of these lines alone, so a check that fails or prints a detail
    // more breaks the equality.
    EXPECT_EQ(expected, run.output) << run.output.toStdString();
}

TEST_F(VantorRun, ReportedErrorsEndWithOneAndEscapingExceptionsWith999)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString missing = m_work + "/missing.maroka";
    struct stCase
    {
        // One run and what it has to leave: the exit status and the texts in the order in which
        // they must be found.
        QStringList arguments;
        int status;
        // For a status of 1 the last entry is also the error line that has to end standard error.
        QStringList lines;
    };
    // The first two entries differ by "-verbose" alone: with it, the missing project leaves the
    // tool as an escaping exception. The tool's code for that is 999, of which the system keeps
    // the low eight bits: 999 - 3 * 256 = 231.
    const QList<stCase> cases = {
        {{"-open-project", missing, "-export-image", "out.png"},
         1,
         {"Opening project [" + missing + "]", "Error: Can't find project [" + missing + "]"}},
        {{"-open-project", missing, "-export-image", "out.png", "-verbose"},
         231,
         {"Opening project [" + missing + "]", "*** Unhandled Velkor exception"}},
        {{"-import-project", m_work}, 1, {"Error: Missing `orm` argument. Check help for more info."}},
        {{"-unknown-option"}, 1, {"Error: Unknown option [-unknown-option]. Check help for more info."}},
    };
    for (const stCase& entry : cases)
    {
        const stRun run = RunTool(entry.arguments);
        EXPECT_EQ(entry.status, run.status) << entry.arguments.join(' ').toStdString();
        int from = 0;
        for (const QString& line : entry.lines)
        {
            // The search begins where the text before it was found, so the texts have to appear in
            // the given order. In the joined text standard error comes last, which puts a progress
            // line before the error.
            const int at = run.all.indexOf(line, from);
            EXPECT_GE(at, 0) << line.toStdString() << "\n" << run.all.toStdString();
            // After a miss the place stays as it was, so one absent text is reported once and the
            // following ones are still looked for.
            from = at < 0 ? from : at;
        }
        // A reported error is the one line on standard error; the progress lines stay on standard output.
        if (entry.status == 1)
        {
            EXPECT_TRUE(run.errors.endsWith(entry.lines.last() + "\n")) << run.errors.toStdString();
        }
        // An escaping exception prints its own "*** Unhandled" text and no "Error:" line, so the
        // count is 0 there. As that text is found in the joined output but must not be in standard
        // output, it has to stand on standard error.
        EXPECT_EQ(entry.status == 1 ? 1 : 0, run.errors.count("Error:")) << run.errors.toStdString();
        EXPECT_FALSE(run.output.contains("Error:")) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains("*** Unhandled")) << run.output.toStdString();
    }
}

TEST_F(VantorRun, ProgressAndErrorKeepTheirOrderWhenBothGoToOnePlace)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString missing = m_work + "/missing.maroka";
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_work);
    // Both streams share one pipe here, so the bytes arrive in the order in which the tool hands
    // them over. A progress line that waited in a buffer until the exit would come out after the
    // error. RunProgram can't show this, as it reads the streams apart.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_exe, {"-open-project", missing, "-export-image", m_work + "/out.png"});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(1, process.exitCode());
    const QString output = QString::fromUtf8(process.readAll());
    const int opening = output.indexOf("Opening project [" + missing + "]\n");
    const int error = output.indexOf("Error: Can't find project [" + missing + "]\n");
    ASSERT_GE(opening, 0) << output.toStdString();
    // If the error line is missing, its place is -1, which is not greater than the place of the
    // first line either, so this check covers that case too.
    EXPECT_GT(error, opening) << output.toStdString();
    // The error is the very last thing written, with nothing flushed after it.
    EXPECT_TRUE(output.endsWith("Error: Can't find project [" + missing + "]\n")) << output.toStdString();
}

// A command line that gives an option twice, two inputs, or a setting its input doesn't read says
// two things at once: one error line naming the options, status 1, and nothing read or written.
TEST_F(VantorRun, RepeatedOptionsAndTwoInputsAreRefusedBeforeAnythingIsDone)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString shop = QString(VK_SAMPLE_FOLDER) + "/shop.maroka";
    QDir().mkpath(m_work + "/app/Models");
    // Gives the folder a model that an import could draw. A run that went on in spite of the
    // doubled options would then leave an output file for the checks below to find.
    WriteFile(m_work + "/app/Models/Zebra.php",
              "<?php\nnamespace App\\Models;\nuse Illuminate\\Database\\Eloquent\\Model;\nclass Zebra extends "
              "Model\n{\n}\n");
    // The spellings of an option count as one: "--open-project=" with an inline value is
    // "-open-project", and "-without-border" with "--without-border" is a repetition. That third
    // case also fixes how several options are listed: "-export-image" comes first although the
    // second "without-border" stands before the second "export-image".
    const struct
    {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"-open-project", shop, "-export-image", "a1.pdf", "-export-image", "a2.pdf"},
         "Error: Option [-export-image] is given more than once; give it once."},
        {{"-open-project", shop, "-open-project", shop, "-export-image", "a1.pdf"},
         "Error: Option [-open-project] is given more than once; give it once."},
        {{"--open-project=" + shop, "-export-image", "a1.pdf", "-without-border", "--without-border", "-export-image",
          "a2.png"},
         "Error: Options [-export-image] [-without-border] are given more than once; give each once."},
        {{"-open-project", shop, "-import-project", ".", "-orm", "laravel", "-export-image", "a1.pdf"},
         "Error: Options [-open-project] [-import-project] are inputs each; give one input."},
        {{"-import-database", "-type", "sqlite", "-connection-string", "filename=x.db;", "-orm", "doctrine2",
          "-import-project", ".", "-export-image", "a1.pdf"},
         "Error: Options [-import-database] [-import-project] are inputs each; give one input."},
        {{"-open-project", shop, "-orm", "laravel", "-export-image", "a1.pdf"},
         "Error: Option [-orm] is not read with [-open-project]; leave it out."},
        {{"-import-project", ".", "-orm", "laravel", "-type", "sqlite", "-connection-string", "filename=x.db;",
          "-export-image", "a1.pdf"},
         "Error: Options [-type] [-connection-string] are not read with [-import-project]; leave them out."},
    };
    for (const auto& c : cases)
    {
        const stRun run = RunTool(c.arguments);
        // Printed with each failed check, as the loop would otherwise not tell which command line
        // it was about.
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(1, run.status) << label << "\n" << run.all.toStdString();
        // With the multiline option the caret matches at the start of each line, so this counts
        // error lines and not the places where the word occurs.
        EXPECT_EQ(1, run.errors.count(QRegularExpression("^Error: ", QRegularExpression::MultilineOption)))
            << label << "\n"
            << run.all.toStdString();
        EXPECT_TRUE(run.errors.contains(c.error)) << label << "\n" << run.all.toStdString();
        // Nothing was opened or imported, nothing written.
        EXPECT_FALSE(run.output.contains("Opening project") || run.output.contains("Importing"))
            << label << "\n"
            << run.output.toStdString();
        // The output names used by the cases are looked for together; in a case that doesn't use
        // one of them the check holds trivially.
        EXPECT_FALSE(QFile::exists(m_work + "/a1.pdf") || QFile::exists(m_work + "/a2.pdf") ||
                     QFile::exists(m_work + "/a2.png"))
            << label;
        // Opening a missing SQLite database can create its file, so the absence of x.db shows that
        // the connection string was not acted on.
        EXPECT_FALSE(QFile::exists(m_work + "/x.db")) << label;
    }
}

// On this system a backslash is a character of a file name: a project in a folder "sh\op" opens
// with its module file beside it, and "o\ut.png" is written under that name, not into "o".
TEST_F(VantorRun, BackslashesOfCommandLinePathsAreCharactersOfNames)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // Doubled for the C++ literal: the folder's name has five characters, with one backslash
    // between "sh" and "op".
    const QString folder = m_work + "/sh\\op";
    QDir().mkpath(folder);
    QDir().mkpath(m_work + "/o");
    for (const QString& name : QDir(VK_SAMPLE_FOLDER).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QString(VK_SAMPLE_FOLDER) + "/" + name, folder + "/" + name));
    // Both an image and a PDF are written, so the name is tried with either kind of output. The
    // PDF is read again after the loop.
    for (const char* output : {"o\\ut.png", "o\\ut.pdf"})
    {
        const stRun run = RunTool({"-open-project", "sh\\op/shop.maroka", "-export-image", output});
        EXPECT_EQ(0, run.status) << output << "\n" << run.all.toStdString();
        EXPECT_GT(QFileInfo(m_work + "/" + output).size(), 0) << output;
        EXPECT_TRUE(QDir(m_work + "/o").isEmpty()) << output;
    }
    // The module file beside the project was read: its entities are drawn.
    const stRun text = RunProgram("pdftotext", {"-raw", m_work + "/o\\ut.pdf", "-"}, m_work);
    // pdftotext prints the text of the page to standard output when its output file is "-". A name
    // found there was drawn as text, which a mere check of the file's size can't tell.
    EXPECT_TRUE(text.output.contains("Product")) << text.output.toStdString();
}

TEST_F(VantorRun, DataFileBesideTheExecutableWinsOverResourcesWhichWinsOverTheWorkingFolder)
{
    // A damaged copy in the place that is searched first shows that this place was chosen.
    struct stCase
    {
        // For each place, null leaves it empty, "valid" puts the real data file there, and any
        // other word writes 64 bytes that are no data file.
        const char* besideExecutable;
        const char* resources;
        const char* workingFolder;
        int status;
    };
    // A damaged data file ends the run with one error line naming it, status 1.
    const stCase cases[] = {
        {"damaged", "valid", "valid", 1}, {"valid", "damaged", "damaged", 0}, {nullptr, "damaged", "valid", 1},
        {nullptr, "valid", "damaged", 0}, {nullptr, nullptr, "valid", 0},     {nullptr, nullptr, "damaged", 1},
    };
    // The rows work in pairs. With a damaged file beside the executable the run fails although
    // valid files lie in both other places, so there is no falling back to the next one. With a
    // valid file there it succeeds although the others are damaged, so those are not read. The
    // later rows repeat this for Resources against the working folder, and for the working folder
    // alone.
    for (const stCase& entry : cases)
    {
        // Each row gets a tree of its own in place of the fixture's folders, so a data file placed
        // for one row can't be found by the next.
        QTemporaryDir root;
        const QString bin = root.path() + "/bin";
        const QString work = root.path() + "/work";
        QDir().mkpath(bin);
        QDir().mkpath(work);
        // The second place is "../Resources" seen from the executable's folder, which makes it a
        // sibling of bin.
        QDir().mkpath(root.path() + "/Resources");
        ASSERT_TRUE(QFile::copy(VK_VANTOR_EXECUTABLE, bin + "/vantor"));
        // Returns nothing, as an ASSERT inside a lambda requires. A null kind is handled first,
        // since a QString made from it could not be told from an unknown word.
        auto place = [](const char* kind, const QString& path) {
            if (!kind)
                return;
            if (QString(kind) == "valid")
                ASSERT_TRUE(QFile::copy(VK_VANTOR_DATA_FILE, path));
            else
                WriteFile(path, QByteArray(64, 'x'));
        };
        place(entry.besideExecutable, bin + "/Vantor.gfs");
        place(entry.resources, root.path() + "/Resources/Vantor.gfs");
        place(entry.workingFolder, work + "/Vantor.gfs");
        // "-version" is enough to test the search: it needs the data file to be found and read,
        // but no project and no output.
        const stRun run = RunProgram(bin + "/vantor", {"-version"}, work);
        EXPECT_EQ(entry.status, run.status) << run.all.toStdString();
        if (entry.status == 1)
        {
            EXPECT_EQ(1, run.errors.count(QRegularExpression("^Error: ", QRegularExpression::MultilineOption)))
                << run.all.toStdString();
            EXPECT_TRUE(run.errors.contains("Error: Can't load application data from GFS file ["))
                << run.all.toStdString();
            // The damaged file has to be reported as an error of its own and not reach the user as
            // an exception nobody caught.
            EXPECT_FALSE(run.all.contains("Unhandled")) << run.all.toStdString();
        }
    }
}

TEST_F(VantorRun, StartUpLoadsTheConfigurationDocumentsOfTheDataFile)
{
    // A data file whose second document is not well-formed stops the start-up of a run that
    // reaches the model with the loader's owner; the same data file with that document mended
    // runs. "-version" reads no configuration document.
    const QString files = m_folder.path() + "/pack/files";
    WriteFile(files + "/Configurations/a.zurn2.cfg.xml",
              "<maroka-cfg><orm-configuration name=\"Doctrine2\" caption=\"Doctrine 2\"/></maroka-cfg>");
    WriteFile(m_folder.path() + "/pack/Vantor.gfs.xml",
              "<gfs root=\"files\"><file>files/Configurations/a.zurn2.cfg.xml</file>"
              "<file>files/Configurations/b.maroka.cfg.xml</file></gfs>");
    const struct
    {
        // The broken variant opens an orm-configuration element and never closes it; the mended
        // one is an empty root element, which is well-formed and adds nothing.
        const char* document;
        int status;
        bool broken;
    } cases[] = {{"<maroka-cfg><orm-configuration name=\"Broken\"></maroka-cfg>", 1, true},
                 {"<maroka-cfg/>", 1, false}};
    for (const auto& entry : cases)
    {
        WriteFile(files + "/Configurations/b.maroka.cfg.xml", entry.document);
        // The data file of the round before goes first, so a run can't succeed or fail on an old
        // one.
        QFile::remove(m_bin + "/Vantor.gfs");
        const stRun packed =
            RunProgram(VK_GFS_PACKER, {m_folder.path() + "/pack/Vantor.gfs.xml", m_bin + "/Vantor.gfs"}, m_work);
        ASSERT_EQ(0, packed.status) << packed.output.toStdString();
        // The project doesn't exist on purpose of the check: with readable documents the run gets
        // as far as looking for it and ends with 1, and with a broken one it ends with 1 earlier.
        // The status is the same, so the texts below have to tell the two apart.
        const stRun run = RunTool({"-open-project", "missing.maroka", "-export-image", "out.pdf"});
        EXPECT_EQ(entry.status, run.status) << entry.document << "\n" << run.output.toStdString();
        // The error line names the broken document and its line.
        EXPECT_EQ(entry.broken, run.errors.contains(QRegularExpression(
                                    "(^|\n)Error: [^\n]*\\(gfs://Configurations/b\\.maroka\\.cfg\\.xml:1\\)")))
            << run.all.toStdString();
        // The opposite of the check before: the message about the project may appear only when the
        // documents were loaded, because a broken one stops the run ahead of that step.
        EXPECT_EQ(!entry.broken, run.all.contains("Can't find project [missing.maroka]")) << run.all.toStdString();
        EXPECT_EQ(1, run.errors.count(QRegularExpression("^Error: ", QRegularExpression::MultilineOption)))
            << run.all.toStdString();
        // Runs for both variants, with the same data file, to show that the broken document
        // matters to runs that reach the model and not to this one.
        const stRun version = RunTool({"-version"});
        EXPECT_EQ(0, version.status) << version.output.toStdString();
    }
}

// A database import whose stylesheet of the data file can't be read names the stylesheet and its
// line, not the database: only the run's temporary documents are named after the database. One
// that refuses the catalogue names the database in place of the catalogue's temporary file.
TEST_F(VantorRun, DatabaseImportKeepsThePlaceOfAFileThatStays)
{
    const QString source = QString(VK_VANTOR_DATA_SOURCE);
    const QString pack = m_folder.path() + "/pack";
    // The whole source tree is copied, as the repacked data file has to be complete except for the
    // one changed stylesheet. Cutting the length of the source path keeps the part below it with
    // its slash: with the source "/data", the file "/data/files/a" becomes pack + "/files/a".
    for (QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    {
        const QString file = it.next();
        const QString copy = pack + file.mid(source.size());
        QDir().mkpath(QFileInfo(copy).path());
        ASSERT_TRUE(QFile::copy(file, copy)) << file.toStdString();
    }
    // The stylesheet's text is read once, and each case below writes a changed copy of it over the
    // file in the pack folder.
    const QString stylesheet = pack + "/files/Scripts/Database/catalogInfoToMaroka.xslt";
    QFile original(stylesheet);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray text = original.readAll();
    original.close();
    const QByteArray tag = "<xsl:template match=\"catalog-info\">";
    // If the tag were not there, the replacement below would change nothing and the cases would
    // run with the stylesheet as shipped.
    ASSERT_TRUE(text.contains(tag));
    const int line = text.left(text.indexOf(tag)).count('\n') + 2;
    ASSERT_EQ(
        0,
        RunProgram("sqlite3", {m_work + "/shop.sqlite", "CREATE TABLE item (id INTEGER PRIMARY KEY);"}, m_work).status);
    // TMPDIR moves the temporary files of the run into a folder with a known path, so that path
    // can be looked for in the error line.
    const QString temporaries = m_folder.path() + "/tmp";
    QDir().mkpath(temporaries);
    const struct
    {
        // Goes on a line of its own right after the template's opening tag. The first text closes
        // an element with another name, so the stylesheet is not well-formed and can't be loaded.
        // The second is valid: a message with terminate="yes" stops the transformation and hands
        // over its text.
        const char* inserted;
        QString expected;
        // What the error line must not contain: the database when the stylesheet is at fault, the
        // temporary folder when the catalogue was refused.
        QString unnamed;
    } cases[] = {
        {"<xsl:message>broken</xsl:mesage>", QString("(gfs://Scripts/Database/catalogInfoToMaroka.xslt:%1)").arg(line),
         "shop.sqlite"},
        {"<xsl:message terminate=\"yes\">refused</xsl:message>",
         "Can't transform XML file [shop.sqlite] with XSLT file [gfs://Scripts/Database/catalogInfoToMaroka.xslt]: "
         "refused",
         temporaries},
    };
    for (const auto& c : cases)
    {
        // The replacement works on a copy, so the second case starts from the shipped text and not
        // from the first case's broken one.
        WriteFile(stylesheet, QByteArray(text).replace(tag, tag + "\n" + c.inserted));
        const stRun packed = RunProgram(VK_GFS_PACKER, {pack + "/Vantor.gfs.xml", m_bin + "/Vantor.gfs"}, m_work);
        ASSERT_EQ(0, packed.status) << packed.all.toStdString();
        const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                                   "filename=shop.sqlite;", "-export-image", "out.png"},
                                  {"TMPDIR=" + temporaries});
        EXPECT_EQ(1, run.status) << run.all.toStdString();
        // Standard error may hold other lines as well; those that begin with the error prefix are
        // picked out, and exactly one is allowed.
        const QStringList errors = run.errors.split('\n').filter(QRegularExpression("^Error: "));
        ASSERT_EQ(1, errors.size()) << run.all.toStdString();
        EXPECT_TRUE(errors[0].contains(c.expected)) << errors[0].toStdString();
        EXPECT_FALSE(errors[0].contains(temporaries)) << errors[0].toStdString();
        EXPECT_FALSE(errors[0].contains(c.unnamed)) << errors[0].toStdString();
        EXPECT_FALSE(QFile::exists(m_work + "/out.png"));
    }
}

// The progress lines of a database import name the frameworks, not the run's temporary catalogue.
TEST_F(VantorRun, ADatabaseImportNamesNoTemporaryFile)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    ASSERT_EQ(
        0,
        RunProgram("sqlite3", {m_work + "/shop.sqlite", "CREATE TABLE item (id INTEGER PRIMARY KEY);"}, m_work).status);
    const QString temporaries = m_folder.path() + "/tmp";
    QDir().mkpath(temporaries);
    const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                               "filename=shop.sqlite;", "-export-image", "out.png"},
                              {"TMPDIR=" + temporaries});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    // No "-mvc" was given, and the line shows the choice that stands for it by its name, "Without
    // MVC".
    EXPECT_TRUE(run.all.contains("Importing database structure for [Doctrine2] and [Without MVC]\n"))
        << run.all.toStdString();
    // The temporary folder is looked for in both streams, so neither a progress line nor a warning
    // may mention a file that is gone after the run.
    EXPECT_FALSE(run.all.contains(temporaries)) << run.all.toStdString();
}

// A database without a table is imported as an empty model, and the run says so; one with a
// table says nothing of the kind.
TEST_F(VantorRun, AnEmptyDatabaseIsSaid)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const struct
    {
        // The second schema creates a table and drops it again. This leaves a real SQLite database
        // that has been written to but holds no table.
        const char* schema;
        bool said;
    } cases[] = {
        {"CREATE TABLE item (id INTEGER PRIMARY KEY);", false},
        {"CREATE TABLE gone (id INTEGER); DROP TABLE gone;", true},
    };
    for (const auto& c : cases)
    {
        // The rounds share one file name. Without the removal, the second database would still
        // hold the table "item" of the first and would not be empty.
        QFile::remove(m_work + "/db.sqlite");
        // Removed so that the check for the image can't be met by the picture of the round before.
        QFile::remove(m_work + "/out.png");
        ASSERT_EQ(0, RunProgram("sqlite3", {m_work + "/db.sqlite", c.schema}, m_work).status);
        const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                                   "filename=db.sqlite;", "-export-image", "out.png"});
        EXPECT_EQ(0, run.status) << run.all.toStdString();
        EXPECT_TRUE(QFile::exists(m_work + "/out.png")) << c.schema;
        // Counting instead of searching covers both directions: exactly one warning for the empty
        // database, none for the other.
        EXPECT_EQ(c.said ? 1 : 0, run.errors.count("Warning: The database holds no table; the diagram is empty\n"))
            << c.schema << "\n"
            << run.all.toStdString();
    }
}

// SQLite takes a table or column named "", which no entity or field can be: each is left out and
// named, with the keys and indexes that use it (from it, to it, or to a primary key that is it),
// and the rest of the database is imported.
TEST_F(VantorRun, TablesAndColumnsWithAnEmptyNameAreLeftOutAndSaid)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // The keys "slot_keyed" and "pair_keyed" name no parent column, so they mean the parent's
    // primary key. That key is the unnamed column in "slot" and includes it in "pair", so both are
    // left out though their own text shows no empty name. "tag_id", "tag_keyed" and the index
    // "item_weight" touch no empty name and must cause no warning.
    ASSERT_EQ(0, RunProgram("sqlite3",
                            {m_work + "/db.sqlite",
                             "CREATE TABLE \"\" (id INTEGER PRIMARY KEY);"
                             "CREATE TABLE tag (id INTEGER PRIMARY KEY, label TEXT);"
                             "CREATE TABLE item (id INTEGER PRIMARY KEY, \"\" TEXT, blank_id INT REFERENCES \"\"(id), "
                             "tag_id INT REFERENCES tag(id), weight INT);"
                             "CREATE TABLE note (id INTEGER PRIMARY KEY, \"\" INT REFERENCES item(id), body TEXT);"
                             "CREATE INDEX item_blank ON item(\"\", weight); CREATE INDEX item_weight ON item(weight);"
                             "CREATE TABLE slot (\"\" INTEGER PRIMARY KEY, code TEXT);"
                             "CREATE TABLE pair (\"\" INT, b INT, code TEXT, PRIMARY KEY (\"\", b));"
                             "CREATE TABLE hold (id INTEGER PRIMARY KEY, slot_named INT REFERENCES slot(\"\"), "
                             "slot_keyed INT REFERENCES slot, note_blank INT REFERENCES note(\"\"), "
                             "tag_keyed INT REFERENCES tag, pair_keyed INT REFERENCES pair);"},
                            m_work)
                     .status);
    const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                               "filename=db.sqlite;", "-export-image", "out.pdf"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    const QStringList warnings = MessageLines(run);
    // Compared as a whole, so the order and the absence of other warnings count as well. The
    // tables come as they were created, and the foreign keys of "hold" last declared first, which
    // is the order in which SQLite lists them.
    EXPECT_EQ(warnings,
              (QStringList{
                  "Warning: The table [] has an empty name, which no entity takes; it is left out (db.sqlite)",
                  "Warning: The column [] of table [item] has an empty name, which no field takes; it is left out "
                  "(db.sqlite)",
                  "Warning: The foreign key [blank_id] of table [item] to table [] uses a name that is empty; it is "
                  "left out (db.sqlite)",
                  "Warning: The index [item_blank] of table [item] uses the column with an empty name; it is left out "
                  "(db.sqlite)",
                  "Warning: The column [] of table [note] has an empty name, which no field takes; it is left out "
                  "(db.sqlite)",
                  "Warning: The foreign key [] of table [note] to table [item] uses a name that is empty; it is left "
                  "out (db.sqlite)",
                  "Warning: The column [] of table [slot] has an empty name, which no field takes; it is left out "
                  "(db.sqlite)",
                  "Warning: The column [] of table [pair] has an empty name, which no field takes; it is left out "
                  "(db.sqlite)",
                  "Warning: The foreign key [pair_keyed] of table [hold] to table [pair] uses a name that is empty; it "
                  "is left out (db.sqlite)",
                  "Warning: The foreign key [note_blank] of table [hold] to table [note] uses a name that is empty; it "
                  "is left out (db.sqlite)",
                  "Warning: The foreign key [slot_keyed] of table [hold] to table [slot] uses a name that is empty; it "
                  "is left out (db.sqlite)",
                  "Warning: The foreign key [slot_named] of table [hold] to table [slot] uses a name that is empty; it "
                  "is left out (db.sqlite)"}))
        << run.all.toStdString();
    const stRun text = RunProgram("pdftotext", {"-raw", m_work + "/out.pdf", "-"}, m_work);
    // The list includes "blank_id", "slot_named", "slot_keyed", "note_blank" and "pair_keyed".
    // Their foreign keys are dropped, but the columns have names of their own and must still be
    // drawn as fields.
    for (const char* drawn : {"item", "tag", "note", "tag_id", "weight", "blank_id", "label", "body", "slot", "code",
                              "hold", "slot_named", "slot_keyed", "note_blank", "tag_keyed", "pair", "pair_keyed"})
        EXPECT_TRUE(text.output.contains(drawn)) << drawn << "\n" << text.output.toStdString();
}

// A column's default holding a control character or a byte that is not UTF-8 (SQLite keeps what a
// program wrote) is left out with one warning naming the table and column; the rest is drawn.
TEST_F(VantorRun, ADefaultADiagramCanNotHoldIsLeftOutAndSaid)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // The statements go through a file, since a command-line argument made from a QString is text
    // and could not carry the lone byte 0xE9. Both special bytes are written raw, and sqlite3
    // stores them as it reads them.
    QFile script(m_work + "/defaults.sql");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("CREATE TABLE tag (id INTEGER PRIMARY KEY, label TEXT DEFAULT 'x\x01y');"
                 "CREATE TABLE item (id INTEGER PRIMARY KEY, note TEXT DEFAULT 'caf\xE9', weight INT DEFAULT 3, "
                 "tag_id INT REFERENCES tag(id));\n");
    script.close();
    // ".read" is a command of the sqlite3 program that runs the statements of a file.
    ASSERT_EQ(0, RunProgram("sqlite3", {m_work + "/db.sqlite", ".read " + script.fileName()}, m_work).status);
    const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                               "filename=db.sqlite;", "-export-image", "out.pdf"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    const QStringList warnings = MessageLines(run);
    // The messages quote the default as SQL text with its quotes and write the offending byte as
    // an escape, so the message itself holds only printable characters. "weight" has the default 3
    // and gets no warning.
    EXPECT_EQ(warnings, (QStringList{"Warning: The default ['x\\x01y'] of column [label] of table [tag] holds the "
                                     "control character 0x01, which a diagram can't hold; the field is imported "
                                     "without it (db.sqlite)",
                                     "Warning: The default ['caf\\xE9'] of column [note] of table [item] holds the "
                                     "byte 0xE9, which is not UTF-8 text; the field is imported without it "
                                     "(db.sqlite)"}))
        << run.all.toStdString();
    const stRun text = RunProgram("pdftotext", {"-raw", m_work + "/out.pdf", "-"}, m_work);
    // "label" and "note" are among the names: their defaults are lost, the fields are not.
    for (const char* drawn : {"tag", "label", "item", "note", "weight", "tag_id"})
        EXPECT_TRUE(text.output.contains(drawn)) << drawn << "\n" << text.output.toStdString();
}

// SQLite creates a foreign key to a parent column that does not exist, and one naming no parent
// column whose parent's primary key does not match it: each is left out and named, and the parent
// is drawn with its own columns and key only; names differing in letter case are the same column,
// and a parent outside the database stays a placeholder.
TEST_F(VantorRun, AForeignKeyToAColumnItsParentLacksIsLeftOutAndSaid)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // What is kept: "b" and "c" reach "tag" through names in another letter case, "d" has a parent
    // outside the database, and "(j, k)" matches the two key columns of "pair". What is dropped:
    // "a" names an unknown column, "(e, f)" names one known and one unknown, "g" brings one column
    // for a key of two, "(h, i)" two for a key of one, and the parent of "n" has no key.
    ASSERT_EQ(0,
              RunProgram("sqlite3",
                         {m_work + "/db.sqlite",
                          "CREATE TABLE tag (id INTEGER PRIMARY KEY, Code TEXT UNIQUE);"
                          "CREATE TABLE item (id INTEGER PRIMARY KEY, a INT REFERENCES tag(nocol), "
                          "b INT REFERENCES TAG(ID), c TEXT REFERENCES Tag(code), d INT REFERENCES elsewhere(id), "
                          "e INT, f INT, FOREIGN KEY (e, f) REFERENCES tag(id, gone));"
                          "CREATE TABLE rowids (x INT); CREATE TABLE pair (a INT, b INT, PRIMARY KEY (a, b));"
                          "CREATE TABLE kid (id INTEGER PRIMARY KEY, n INT REFERENCES rowids, g INT REFERENCES pair, "
                          "h INT, i INT, j INT, k INT, FOREIGN KEY (h, i) REFERENCES tag, "
                          "FOREIGN KEY (j, k) REFERENCES pair);"},
                         m_work)
                  .status);
    const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                               "filename=db.sqlite;", "-export-image", "out.pdf"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    QStringList keys;
    // Picks the lines about foreign keys, and any error so that an unexpected one breaks the
    // comparison. The warning about the placeholder for "elsewhere" is left out here and checked
    // by itself below.
    for (const QString& line : run.errors.split('\n'))
        if (line.contains("foreign key") || line.startsWith("Error: "))
            keys << line;
    // One bad column is enough to drop a key of several: "[e, f]" goes because of "gone", though
    // "id" exists. The kept keys "b", "c" and "(j, k)" must not appear. For each table the last
    // declared key comes first.
    EXPECT_EQ(keys, (QStringList{"Warning: The foreign key [e, f] of table [item] to table [tag] names the column "
                                 "[gone], which that table does not have; it is left out (db.sqlite)",
                                 "Warning: The foreign key [a] of table [item] to table [tag] names the column "
                                 "[nocol], which that table does not have; it is left out (db.sqlite)",
                                 "Warning: The foreign key [h, i] of table [kid] to table [tag] names no column of "
                                 "that table, whose primary key has 1 column; it is left out (db.sqlite)",
                                 "Warning: The foreign key [g] of table [kid] to table [pair] names no column of that "
                                 "table, whose primary key has 2 columns; it is left out (db.sqlite)",
                                 "Warning: The foreign key [n] of table [kid] to table [rowids] names no column of "
                                 "that table, which has no primary key; it is left out (db.sqlite)"}))
        << run.all.toStdString();
    EXPECT_TRUE(run.errors.contains("[elsewhere]")) << run.all.toStdString();
    const stRun text = RunProgram("pdftotext", {"-raw", m_work + "/out.pdf", "-"}, m_work);
    // A column that a dropped key invented must not turn up as a field of the parent.
    EXPECT_FALSE(text.output.contains("nocol") || text.output.contains("gone")) << text.output.toStdString();
    // The key-less parent gets no key of the drawing's making after its one column.
    EXPECT_TRUE(text.output.contains("rowids\nx : integer\n")) << text.output.toStdString();
    // The check before this one would also pass if an "id" row followed the column "x", so that
    // row is ruled out here.
    EXPECT_FALSE(text.output.contains("rowids\nx : integer\nid : ")) << text.output.toStdString();
    for (const char* drawn : {"tag", "item", "Code", "elsewhere"})
        EXPECT_TRUE(text.output.contains(drawn)) << drawn << "\n" << text.output.toStdString();
}

// A SQLite type whose name is quoted is drawn with its size and scale; a negative size or scale,
// which SQLite takes, is drawn as none and said once, naming the column and table.
TEST_F(VantorRun, QuotedSqliteTypesKeepTheirSizeAndNegativeSizesAreSaid)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // Four ways of writing a size: after a quoted type name, negative, with a plus sign, and with
    // a negative scale beside a valid size.
    ASSERT_EQ(0, RunProgram("sqlite3",
                            {m_work + "/db.sqlite",
                             "CREATE TABLE q (id INTEGER PRIMARY KEY, a \"INT UNSIGNED BIG\"(5,2), b VARCHAR(-5), "
                             "c VARCHAR(+7), d DECIMAL(6,-2));"},
                            m_work)
                     .status);
    const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                               "filename=db.sqlite;", "-export-image", "out.pdf"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    const QStringList warnings = MessageLines(run);
    EXPECT_EQ(
        warnings,
        (QStringList{"Warning: The size [-5] of column [b] of table [q] is negative; it is left out (db.sqlite)",
                     "Warning: The scale [-2] of column [d] of table [q] is negative; it is left out (db.sqlite)"}))
        << run.all.toStdString();
    const stRun text = RunProgram("pdftotext", {"-raw", m_work + "/out.pdf", "-"}, m_work);
    // Traced through: the quoted type keeps "(5,2)"; VARCHAR(-5) becomes a string without a size;
    // "+7" is read as 7; DECIMAL(6,-2) keeps the 6 and loses the scale alone. Each text ends with
    // the line break, so "b : string" is not satisfied by a row that goes on with a size.
    for (const char* drawn : {"a : INT UNSIGNED BIG(5,2)\n", "b : string\n", "c : string(7)\n", "d : decimal(6)\n"})
        EXPECT_TRUE(text.output.contains(drawn)) << drawn << "\n" << text.output.toStdString();
}

// Names in other scripts are drawn as text a reader can copy: Chinese by a font of the installed
// ones, and a row whose name runs right to left keeps its name before its type.
TEST_F(VantorRun, NamesInOtherScriptsAreDrawnInTheirOrder)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // The column names are Chinese, Hebrew and Arabic, each with a Latin type name after it in the
    // drawing. That mix of directions within one row is what the checks are about.
    ASSERT_EQ(0, RunProgram("sqlite3",
                            {m_work + "/db.sqlite",
                             QString::fromUtf8("CREATE TABLE kunde (id INTEGER PRIMARY KEY, \"名前\" TEXT, "
                                               "\"שם\" INTEGER, \"عنوان\" VARCHAR(20));")},
                            m_work)
                     .status);
    const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                               "filename=db.sqlite;", "-export-image", "out.pdf"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    const QString text = RunProgram("pdftotext", {"-raw", m_work + "/out.pdf", "-"}, m_work).output;
    // pdftotext marks a run it read right to left with embedding controls, may break it into lines
    // and move a space next to it into it, and gives joined Arabic letters as their joined forms.
    const QString read = text.normalized(QString::NormalizationForm_KC)
                             .remove(QRegularExpression(QString::fromUtf8("[\u202A-\u202E\u2066-\u2069\\s]")));
    // The page's text has its whitespace and direction controls removed, so a row drawn as "id :
    // integer" would be searched for as "id:integer". The compatibility normalisation turns joined
    // Arabic letter forms back into the letters of the source. A row found this way has its name
    // before its type.
    for (const char* row : {"名前:text", "שם:integer", "عنوان:string(20)"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(row))) << row << "\n" << text.toStdString();
}

// An index key that is an expression names no field: the index is drawn without it, or left out
// when no key names a column, and each such index is said once.
TEST_F(VantorRun, IndexKeysThatNameNoColumnAreSaid)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // "tag_lower" has an expression alone, "tag_mixed" an expression and a column, "tag_two" two
    // expressions and a column, "tag_code" a plain column. "tag_umixed" is unique over a column
    // and an expression together.
    ASSERT_EQ(0, RunProgram("sqlite3",
                            {m_work + "/db.sqlite",
                             "CREATE TABLE tag (id INTEGER PRIMARY KEY, name TEXT, code TEXT);"
                             "CREATE INDEX tag_lower ON tag (lower(name)); CREATE INDEX tag_mixed ON tag (lower(name), "
                             "code); CREATE INDEX tag_two ON tag (lower(name), upper(code), id);"
                             "CREATE INDEX tag_code ON tag (code); CREATE UNIQUE INDEX tag_umixed ON tag (code, "
                             "lower(name));"},
                            m_work)
                     .status);
    const stRun run = RunTool({"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                               "filename=db.sqlite;", "-export-image", "out.pdf"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    const QStringList warnings = MessageLines(run);
    // An index is left out when no column remains. "tag_two" keeps "id" and "tag_mixed" keeps
    // "code". "tag_umixed" loses its uniqueness with the expression, because a unique pair of
    // "code" and a lowered name doesn't make "code" unique by itself. The index created last is
    // reported first, and "tag_code" is not reported.
    EXPECT_EQ(warnings, (QStringList{"Warning: The index [tag_umixed] of table [tag] has a key that names no column: "
                                     "an expression; it is left out of the index, which is not drawn unique "
                                     "(db.sqlite)",
                                     "Warning: The index [tag_two] of table [tag] has keys that name no column: 2 "
                                     "expressions; they are left out of the index (db.sqlite)",
                                     "Warning: The index [tag_mixed] of table [tag] has a key that names no column: an "
                                     "expression; it is left out of the index (db.sqlite)",
                                     "Warning: The index [tag_lower] of table [tag] has a key that names no column: an "
                                     "expression; the index is left out (db.sqlite)"}))
        << run.all.toStdString();
}

TEST_F(VantorRun, MissingDataFileNamesTheFileAndTheThreePlaces)
{
    // No data file was copied, so each place of the search is empty.
    const stRun run = RunTool({"-version"});
    EXPECT_EQ(1, run.status);
    // One error line: the message's line breaks become blanks.
    const QString message = QString("Error: Can't find GFS file [Vantor.gfs] at any know data path ") + m_bin +
                            "/Vantor.gfs " + m_bin + "/../Resources/Vantor.gfs " + m_work + "/Vantor.gfs\n";
    // The places stand in the order of the search. The one in Resources is expected with its ".."
    // as the path is put together, not in a shortened form.
    EXPECT_TRUE(run.errors.contains(message)) << run.all.toStdString();
}

TEST_F(VantorRun, SettingsGoToTheUsersIniFileAndTheOneBesideTheExecutableGivesDefaults)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // The installation's file, read as defaults and never written.
    const QString defaults = m_bin + "/vantor.ini";
    // In an INI file of QSettings the backslash separates levels of a key, so this is the entry
    // "system/product-website" in the group "cfg".
    const QByteArray installed = "[cfg]\nsystem\\product-website=https://example.invalid/\n";
    WriteFile(defaults, installed);
    // Python reads the file, so the check does not depend on Qt reading back what Qt wrote. The
    // first printed line joins three entries with bars. The second tells whether "crashhandler"
    // occurs anywhere, ignoring letter case and whitespace, which also finds it if it were broken
    // up by blanks.
    const QString script = "import configparser,sys\n"
                           "c=configparser.ConfigParser()\n"
                           "c.read(sys.argv[1])\n"
                           "g=c['General']\n"
                           "print(g['InstallFirstDate']+'|'+g['InstallFirstVersion']+'|'+g['InstalledVersion'])\n"
                           "print('crashhandler' in ''.join(open(sys.argv[1]).read().lower().split()))\n";
    ASSERT_EQ(0, RunTool({"-version"}).status);
    const stRun first = RunProgram("python3", {"-c", script, m_userIni}, m_work);
    ASSERT_EQ(0, first.status) << first.output.toStdString();
    ASSERT_EQ(0, RunTool({"-version"}).status);
    const stRun second = RunProgram("python3", {"-c", script, m_userIni}, m_work);
    // The first run's date and version stay; the service addresses live in memory only.
    EXPECT_EQ(first.output, second.output);
    // Fixes the whole form of the two printed lines: a date and time with a fraction of a second,
    // the version twice, then "False" for the crash handler's address, which must not be stored.
    EXPECT_TRUE(QRegularExpression(
                    "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d+\\|1\\.1\\.3\\.56\\|1\\.1\\.3\\.56\\nFalse\\n$")
                    .match(first.output)
                    .hasMatch())
        << first.output.toStdString();
    // The default reaches the run; the installation's file is as it was.
    EXPECT_TRUE(RunTool({"-help"}).output.contains("vantor website https://example.invalid/\n"));
    QFile file(defaults);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed, file.readAll());
    // Catches lock files or temporaries left beside the installed files. QDir sorts names without
    // regard to letter case, which puts "Vantor.gfs" between "vantor" and "vantor.ini".
    EXPECT_EQ("vantor Vantor.gfs vantor.ini", QDir(m_bin).entryList(QDir::Files).join(" ").toStdString());
}

TEST_F(VantorRun, AReadOnlyInstallationRunsAndRunsSideBySideKeepTheirCountsAndLogs)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString logs = m_folder.path() + "/logs";
    // The log folder is set in the defaults beside the executable, so the eight runs share it
    // while the user's settings file stays theirs to write.
    WriteFile(m_bin + "/vantor.ini", ("[system]\nlog-path=" + logs + "\n").toUtf8());
    ::chmod(QFile::encodeName(m_bin).constData(), 0555);
    const QString shop = QString(VK_SAMPLE_FOLDER) + "/shop.maroka";
    // The expression that finds the output names in the logs takes a single digit, so this number
    // can't go beyond 10 without changing it.
    const int runs = 8;
    // Held by pointer, as a QProcess can be neither copied nor moved when the vector grows.
    std::vector<std::unique_ptr<QProcess>> processes;
    // Every process is started before the first is waited for, so the runs overlap and compete for
    // the settings file and the log folder.
    for (int i = 0; i < runs; ++i)
    {
        processes.emplace_back(new QProcess());
        processes.back()->setWorkingDirectory(m_work);
        processes.back()->setProcessChannelMode(QProcess::MergedChannels);
        processes.back()->start(m_exe, {"-log", "-open-project", shop, "-export-image", QString("out-%1.png").arg(i)});
    }
    for (int i = 0; i < runs; ++i)
    {
        QProcess& process = *processes[i];
        ASSERT_TRUE(process.waitForFinished(120000));
        const QString output = QString::fromUtf8(process.readAll());
        EXPECT_EQ(0, process.exitCode()) << output.toStdString();
        // The channels are merged for these processes, so this looks at the messages of both
        // streams.
        EXPECT_FALSE(output.contains("Error:")) << output.toStdString();
        EXPECT_TRUE(QFileInfo(m_work + QString("/out-%1.png").arg(i)).size() > 0);
    }
    ::chmod(QFile::encodeName(m_bin).constData(), 0755);
    EXPECT_EQ("vantor Vantor.gfs vantor.ini", QDir(m_bin).entryList(QDir::Files).join(" ").toStdString());
    // Each run kept its own log.
    const QStringList files = QDir(logs).entryList({"*.vklog"}, QDir::Files);
    // A log's name holds the time to the second and one more number. Runs that start within the
    // same second therefore depend on that number to keep their files apart.
    EXPECT_EQ(runs, files.size()) << files.join(" ").toStdString();
    QStringList exported;
    for (const QString& name : files)
    {
        QFile file(logs + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A run's log names the image it exported, in brackets. That ties a log to one run, which
        // the mere number of files can't do.
        const QRegularExpressionMatch match = QRegularExpression("\\[(out-\\d\\.png)\\]").match(file.readAll());
        if (match.hasMatch())
            exported << match.captured(1);
    }
    exported.sort();
    EXPECT_EQ(runs, exported.size()) << exported.join(" ").toStdString();
    // A set drops duplicates, so equal sizes mean that no two logs tell of the same image.
    // Together with the count above, each run has exactly one log of its own.
    EXPECT_EQ(exported.size(), QSet<QString>(exported.begin(), exported.end()).size());
    // Each run counted once.
    const stRun count = RunProgram("python3",
                                   {"-c",
                                    "import configparser,sys\nc=configparser.ConfigParser()\nc.read(sys.argv[1])\n"
                                    "print(c['cfg']['runCount'])",
                                    m_userIni},
                                   m_work);
    // Each run raises the stored count by one. Two runs that read the same value and both wrote it
    // back plus one would leave a total below 8.
    EXPECT_EQ(QString("%1\n").arg(runs), count.output);
}

// Without HOME Qt would keep the settings in /.config: they go to the home the password database
// gives the user, and a user without one is told once that they are not kept.
TEST_F(VantorRun, WithoutHomeTheSettingsGoToTheUsersOwnHomeOrAreNotKept)
{
    // Switching to another user and mounting over a home both need the administrator's rights, so
    // the test is skipped without them.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the administrator (to run as a user without a home, and to cover the home)";
    CopyDataFile(m_bin + "/Vantor.gfs");
    // The sample copied where the other user may read it, whatever the checkout's folders allow.
    for (const char* name : {"shop.maroka", "catalog.module.xml"})
    {
        ASSERT_TRUE(QFile::copy(QString(VK_SAMPLE_FOLDER) + "/" + name, m_work + "/" + name)) << name;
        ::chmod(QFile::encodeName(m_work + "/" + name).constData(), 0644);
    }
    const QString shop = m_work + "/shop.maroka";
    // The folder may exist already on this machine. The test remembers what it found and later
    // compares with it instead of demanding that the folder is absent.
    const bool rootConfig = QFileInfo::exists("/.config");
    // RunProgram can set a variable but not remove one, and SetUp has set both, so they are passed
    // as empty.
    const QStringList noHome = {"HOME=", "XDG_CONFIG_HOME="};
    const QString warning = "Warning: Can't keep settings: HOME is not set and the user has no home folder; the "
                            "settings of this run are not kept\n";
    // A user the password database doesn't know.
    uid_t stranger = 60000;
    // Takes the first number from 60000 on that the password database doesn't know: if 60000 is
    // taken, 60001 is tried. The search ends at 65000, and the assertion that follows fails if
    // that one is taken as well.
    while (::getpwuid(stranger) && stranger < 65000)
        ++stranger;
    ASSERT_EQ(nullptr, ::getpwuid(stranger));
    // The temporary folder is made for its owner alone. The other user has to pass through it to
    // reach the executable and has to write the image into the working folder.
    for (const QString& folder : {m_folder.path(), m_bin, m_work})
        ::chmod(QFile::encodeName(folder).constData(), 0777);
    const QString user = QString::number(stranger);
    // setpriv changes the user and group ids, drops the additional groups and then runs the tool
    // in place of itself, so the status is the tool's own.
    const stRun unknown = RunProgram("setpriv",
                                     {"--reuid=" + user, "--regid=" + user, "--clear-groups", m_exe, "-open-project",
                                      shop, "-export-image", "unknown.png"},
                                     m_work, noHome);
    EXPECT_EQ(0, unknown.status) << unknown.all.toStdString();
    // Equality with the whole of standard error means that the warning comes once and nothing else
    // does.
    EXPECT_EQ(warning, unknown.errors) << unknown.all.toStdString();
    EXPECT_GT(QFileInfo(m_work + "/unknown.png").size(), 0) << unknown.all.toStdString();
    EXPECT_EQ(rootConfig, QFileInfo::exists("/.config"));
    // The administrator, whose home is covered for the run by a folder of its own.
    const stRun root = RunProgram("unshare",
                                  {"-m", "sh", "-c",
                                   "mount -t tmpfs none ~root || exit 77; \"$0\" \"$@\"; status=$?; "
                                   "stat -c '%a %n' ~root/.config/*/*/vantor.ini; exit $status",
                                   m_exe, "-open-project", shop, "-export-image", "root.png"},
                                  m_work, noHome);
    // 77 is the script's own code for a refused mount, as happens in containers. "unshare -m"
    // gives the script a private view of the mounts, so an empty file system covers the
    // administrator's home for this run alone and the real settings are not touched. The settings
    // file is listed inside the script because it disappears with that view.
    if (root.status == 77)
        GTEST_SKIP() << "no private mount here: " << root.all.toStdString();
    EXPECT_EQ(0, root.status) << root.all.toStdString();
    // stat prints the mode and the path of the file: the settings went below the home from the
    // password database, and mode 600 keeps them readable to their owner alone.
    EXPECT_TRUE(root.output.endsWith("/.config/Tribolt s.r.o./Vantor/vantor.ini\n") && root.output.contains("\n600 /"))
        << root.all.toStdString();
    EXPECT_EQ("", root.errors) << root.all.toStdString();
    EXPECT_GT(QFileInfo(m_work + "/root.png").size(), 0) << root.all.toStdString();
    EXPECT_EQ(rootConfig, QFileInfo::exists("/.config"));
}

TEST_F(VantorRun, UnwritableSettingsAreReportedOnceAndTheRunEndsNormally)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // A folder in the place of the settings file can't be opened for writing by anyone, so the
    // failure is the same for the administrator, whom file permissions would not stop.
    QDir().mkpath(m_userIni);
    const stRun run = RunTool({"-version"});
    EXPECT_EQ(0, run.status) << run.output.toStdString();
    // The same text is counted here and looked for with its prefix below: one message in all, and
    // that one is a warning.
    EXPECT_EQ(1, run.errors.count("Can't write settings")) << run.all.toStdString();
    // A warning, not an error line.
    EXPECT_FALSE(run.all.contains("Error:")) << run.all.toStdString();
    EXPECT_TRUE(run.errors.contains("Warning: Can't write settings")) << run.all.toStdString();
}

TEST_F(VantorRun, ASettingsPlaceThatIsNoRegularFileIsNeitherReadNorWritten)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString shop = QString(VK_SAMPLE_FOLDER) + "/shop.maroka";
    const QString folder = QFileInfo(m_userIni).path();
    const QString fifo = m_folder.path() + "/elsewhere.fifo";
    // The FIFO itself, and a link to one: Qt would wait for a writer, or put a file in a link's target's place.
    for (const bool link : {false, true})
    {
        // Clears the FIFO or link of the round before, and any file a run might have put there.
        QDir(m_home + "/.config").removeRecursively();
        QFile::remove(fifo);
        QDir().mkpath(folder);
        // The FIFO stands in the place of the settings file itself, or elsewhere when that place
        // is to hold a link to it. No process writes to it, so a tool that opened it for reading
        // in the usual way would wait until the time limit of RunProgram.
        ASSERT_EQ(0, ::mkfifo(QFile::encodeName(link ? fifo : m_userIni).constData(), 0600));
        if (link)
        {
            ASSERT_TRUE(QFile::link(fifo, m_userIni));
        }
        const stRun run = RunTool({"-open-project", shop, "-export-image", "shop.png"});
        EXPECT_EQ(0, run.status) << run.all.toStdString();
        EXPECT_EQ(1, run.errors.count("Warning: Can't use settings [" + m_userIni +
                                      "]: it is no regular file; the settings of this run are not kept\n"))
            << run.all.toStdString();
        EXPECT_TRUE(QFileInfo(m_work + "/shop.png").size() > 0) << run.all.toStdString();
        struct stat status;
        // stat follows a link, so it must report a FIFO in both rounds. The check of the link
        // after it shows that the link is still there and no regular file was put in its place.
        ASSERT_EQ(0, ::stat(QFile::encodeName(m_userIni).constData(), &status));
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        EXPECT_EQ(link, QFileInfo(m_userIni).isSymLink());
        // QDir lists a FIFO only when system files are asked for, and names that begin with a dot
        // only with the hidden ones. With both, a temporary or lock file left in the folder would
        // show up.
        EXPECT_EQ(QStringList{"vantor.ini"},
                  QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        // Removed so that the size check of the next round looks at a new image.
        QFile::remove(m_work + "/shop.png");
    }
    // The installation's defaults beside the executable, a FIFO: not read, said, the run goes on.
    QDir(m_home + "/.config").removeRecursively();
    const QString defaults = m_bin + "/vantor.ini";
    // The user's settings place is now free again, so what follows depends on the file beside the
    // executable alone.
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(defaults).constData(), 0600));
    const stRun run = RunTool({"-open-project", shop, "-export-image", "shop.png"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    EXPECT_EQ(1, run.errors.count("Warning: Can't use default settings [" + defaults +
                                  "]: it is no regular file; they are not read\n"))
        << run.all.toStdString();
    EXPECT_TRUE(QFileInfo(m_work + "/shop.png").size() > 0) << run.all.toStdString();
    QFile::remove(defaults);
}

TEST_F(VantorRun, AProjectFileIsReadToItsEndWhateverItsSizeSays)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // A /proc file says size 0 and has content: the command line of a process whose first argument
    // is a project document.
    QProcess holder;
    // Python replaces itself with cat, handing it an argument list whose first entry, normally the
    // program's name, is the project document. cat has no file to read and waits on its input, so
    // the process stays alive and its command line in /proc begins with "<maroka".
    holder.start("python3", {"-c", "import os, sys; os.execv('/bin/cat', [sys.argv[1]])",
                             "<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\" name=\"E\" description=\"d\"/>"});
    ASSERT_TRUE(holder.waitForStarted(30000));
    const QString commandLine = QString("/proc/%1/cmdline").arg(holder.processId());
    // Right after the start the command line is still Python's. It is polled up to 200 times with
    // 10 milliseconds between, two seconds in all, until the document shows.
    for (int wait = 0; wait < 200; ++wait)
    {
        QFile file(commandLine);
        if (file.open(QIODevice::ReadOnly) && file.readAll().startsWith("<maroka"))
            break;
        QThread::msleep(10);
    }
    // The condition the test rests on: the file claims no bytes, though reading it gave some.
    ASSERT_EQ(0, QFileInfo(commandLine).size());
    const stRun run = RunTool({"-open-project", commandLine, "-export-image", "proc.png"});
    // cat ends when its input is closed, so the helper process goes away by itself.
    holder.closeWriteChannel();
    holder.waitForFinished(30000);
    // The arguments in such a file end with a zero byte, so this also shows that the byte behind
    // the document does no harm.
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    EXPECT_FALSE(run.all.contains("Error:")) << run.all.toStdString();
    EXPECT_GT(QFileInfo(m_work + "/proc.png").size(), 0) << run.all.toStdString();
    // One that holds no project is refused for what it holds (a /sys file does not map either); a file
    // that is empty still as empty.
    WriteFile(m_work + "/empty.maroka", "");
    // The texts are whole lines, compared with everything on standard error. The first entry has
    // content but no XML; the second is a regular file of size 0, which must still be told as
    // empty.
    QList<QPair<QString, QString>> refused = {
        {"/proc/self/status",
         "Error: XmlManipulator error, structured error handler (/proc/self/status:1): Start tag expected, '<' "
         "not found\n"},
        {"empty.maroka", "Error: Error loading XML file [empty.maroka], file is empty (empty.maroka)\n"}};
    const QString system = "/sys/kernel/mm/transparent_hugepage/enabled";
    // Not each kernel offers this file, so the case is added where it can be read.
    if (QFileInfo(system).isReadable())
        refused.append({system, "Error: XmlManipulator error, structured error handler (" + system +
                                    ":1): Start tag expected, '<' not found\n"});
    for (const auto& c : refused)
    {
        const stRun refusal = RunTool({"-open-project", c.first, "-export-image", "refused.png"});
        EXPECT_EQ(1, refusal.status) << refusal.all.toStdString();
        // The first column of the message is the path as it was given, so a relative name stays
        // relative.
        EXPECT_EQ(c.second, refusal.errors) << refusal.all.toStdString();
        EXPECT_FALSE(QFileInfo::exists(m_work + "/refused.png"));
    }
}

TEST_F(VantorRun, AnExportOrSelfTestWithTextsIsRefusedWhereNoFontIsInstalled)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // A configuration that names no font folder: fontconfig finds none.
    const QString fonts = m_folder.path() + "/fonts.conf";
    WriteFile(fonts, "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    // A project with a root element and nothing in it: it can be exported without drawing any
    // text.
    WriteFile(m_work + "/empty.maroka", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<maroka version=\"1.1.3.1584\" "
                                        "orm=\"Doctrine2\" name=\"E\" description=\"d\"/>\n");
    const QString shop = QString(VK_SAMPLE_FOLDER) + "/shop.maroka";
    struct stCase
    {
        QString project;
        QString output;
        int status;
        // Searched for and not compared whole, so the second case can give just the beginning of
        // the message. The count of one rules out a repetition.
        QString line;
    };
    const stCase cases[] = {
        {shop, "shop.pdf", 1,
         "Error: Can't export diagram to [shop.pdf]: no font is installed to draw its texts (fontconfig finds none); "
         "install one, for instance Debian's fonts-liberation2\n"},
        {shop, "shop.png", 1, "Error: Can't export diagram to [shop.png]: no font is installed"},
        // A page with nothing on it draws no text.
        {m_work + "/empty.maroka", "empty.pdf", 0,
         "Warning: The project holds nothing to draw; the page of [empty.pdf] is empty\n"},
    };
    for (const stCase& entry : cases)
    {
        const stRun run =
            RunTool({"-open-project", entry.project, "-export-image", entry.output}, {"FONTCONFIG_FILE=" + fonts});
        EXPECT_EQ(entry.status, run.status) << run.all.toStdString();
        EXPECT_EQ(1, run.errors.count(entry.line)) << run.all.toStdString();
        // An output exists exactly when the run succeeded: a refused export leaves nothing, and
        // the empty page is still written.
        EXPECT_EQ(entry.status == 0, QFileInfo::exists(m_work + "/" + entry.output)) << entry.output.toStdString();
    }
    // The self-test's diagrams are texts on boxes too.
    const stRun selfTest = RunTool({"-self-test"}, {"FONTCONFIG_FILE=" + fonts});
    EXPECT_EQ(1, selfTest.status) << selfTest.all.toStdString();
    EXPECT_EQ(1, selfTest.errors.count("Error: Can't write the self-test diagrams: no font is installed to draw its "
                                       "texts (fontconfig finds none); install one, for instance Debian's "
                                       "fonts-liberation2\n"))
        << selfTest.all.toStdString();
    // The self-test writes these names into the working folder. The refusal has to come before
    // either of them is made.
    for (const char* name : {"diagram-with-borders.png", "diagram-without-borders.png"})
        EXPECT_FALSE(QFileInfo::exists(m_work + "/" + name)) << name;
}

TEST_F(VantorRun, LogOptionWritesTheDatedLogFile)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString logs = m_folder.path() + "/logs";
    WriteFile(m_bin + "/vantor.ini", ("[system]\nlog-path=" + logs + "\n").toUtf8());
    // "-log" is combined with "-version" to get a short run that writes a log without a project.
    ASSERT_EQ(0, RunTool({"-log", "-version"}).status);
    const QStringList files = QDir(logs).entryList({"*.vklog"}, QDir::Files);
    ASSERT_EQ(1, files.size());
    // Eight digits of the date, six of the time and a further number, joined by dashes.
    EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}-\\d+\\.vklog$").match(files[0]).hasMatch())
        << files[0].toStdString();
    QFile file(logs + "/" + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Qt reports the rights of the owner and those of the current user. With both present and
    // nothing for group or others, the file has mode 0600.
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser,
              file.permissions());
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.endsWith("\r\n"));
    int lines = 0;
    // Records end with a carriage return and a line feed. Splitting at the line feed leaves the
    // carriage return at the end of each record and one empty piece after the last, which is
    // skipped.
    for (const QByteArray& line : content.split('\n'))
    {
        if (line.isEmpty())
            continue;
        ++lines;
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        // Five tabs separate six columns. The count also shows that no message brought a tab or
        // line break of its own into the record.
        EXPECT_EQ(5, line.count('\t')) << line.toStdString();
    }
    EXPECT_GE(lines, 2);
    EXPECT_TRUE(content.contains("\tmessage\t")) << content.toStdString();
    EXPECT_TRUE(content.contains("Initializing Vantor system...")) << content.toStdString();

    // The option takes no value: a path given to it is said to be passed over, with the file written.
    QDir(logs).removeRecursively();
    const QString given = m_folder.path() + "/mine.vklog";
    const stRun withPath = RunTool({"-log", given, "-version"});
    ASSERT_EQ(0, withPath.status) << withPath.all.toStdString();
    const QStringList written = QDir(logs).entryList({"*.vklog"}, QDir::Files);
    // The warning quotes the log's real name, which depends on the time of the run, so the name is
    // read from the folder first.
    ASSERT_EQ(1, written.size());
    EXPECT_EQ(1, withPath.errors.count("Warning: Option [-log] takes no value; [" + given +
                                       "] is not read. The log "
                                       "is written to [" +
                                       logs + "/" + written[0] + "]\n"))
        << withPath.all.toStdString();
    // The path that was passed over must not have been used as a log either.
    EXPECT_FALSE(QFile::exists(given));

    // "/system/log" switches it on as well.
    QDir(logs).removeRecursively();
    WriteFile(m_bin + "/vantor.ini", ("[system]\nlog=true\nlog-path=" + logs + "\n").toUtf8());
    // The option is missing on this command line, so the log can come from the setting alone.
    ASSERT_EQ(0, RunTool({"-version"}).status);
    EXPECT_EQ(1, QDir(logs).entryList({"*.vklog"}, QDir::Files).size());
}

TEST_F(VantorRun, ALogFolderThatCannotBeMadeLosesTheLogNotTheRun)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // A file stands where the settings put the log's folder.
    const QString taken = m_folder.path() + "/taken";
    WriteFile(taken, "x");
    WriteFile(m_bin + "/vantor.ini", ("[system]\nlog=true\nlog-path=" + taken + "\n").toUtf8());
    // The log is asked for by the setting alone and by the setting together with the option. In
    // both cases it has to be reported once, not once for each request.
    for (const QStringList& arguments : {QStringList{"-version"}, QStringList{"-log", "-version"}})
    {
        const stRun run = RunTool(arguments);
        EXPECT_EQ(0, run.status) << run.all.toStdString();
        // The text stops at the slash after the folder, because the file's name depends on the
        // time of the run.
        EXPECT_EQ(1, run.errors.count("Can't make the folder of log file [" + taken + "/")) << run.all.toStdString();
        EXPECT_TRUE(run.output.contains("Vantor for linux")) << run.all.toStdString();
        EXPECT_FALSE(run.all.contains("Unhandled")) << run.all.toStdString();
    }
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file that stands in the way keeps its one byte, so the tool neither replaced it with a
    // folder nor wrote the log into it.
    EXPECT_EQ("x", file.readAll().toStdString());
}

// The log records every statement the store runs, and the copy of the build's image that makes a
// new store (and brings the configurations): runs that never reach the model make none.
TEST_F(VantorRun, OnlyRunsThatReachTheModelBuildTheStore)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString logs = m_folder.path() + "/logs";
    WriteFile(m_bin + "/vantor.ini", ("[system]\nlog-path=" + logs + "\n").toUtf8());
    // The third entry names a project but also asks for help, which is answered without the model.
    // The fourth asks for the version and the self check together, and the self check still builds
    // the store. The last fails on a missing project, but only after the store is there.
    const struct
    {
        QStringList arguments;
        bool buildsStore;
    } cases[] = {
        {{"-log", "-version"}, false},
        {{"-log", "-help"}, false},
        {{"-log", "-open-project", "missing.maroka", "-help"}, false},
        {{"-log", "-version", "-self-check"}, true},
        {{"-log", "-open-project", "missing.maroka", "-export-image", "out.pdf"}, true},
    };
    for (const auto& entry : cases)
    {
        // Each entry gets an empty log folder, so the one file found belongs to its own run.
        QDir(logs).removeRecursively();
        // The status is not looked at, since the last entry ends with an error; what counts is
        // what its log holds.
        RunTool(entry.arguments);
        const QStringList files = QDir(logs).entryList({"*.vklog"}, QDir::Files);
        ASSERT_EQ(1, files.size()) << entry.arguments.join(' ').toStdString();
        QFile file(logs + "/" + files[0]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // A store can come about in two ways, by statements that create its tables or as a copy of
        // an image, and the log tells of either. Comparing with the expected flag checks both
        // directions: the runs that need the store have one of the traces, the others have
        // neither.
        EXPECT_EQ(entry.buildsStore,
                  content.contains("CREATE TABLE") || content.contains("the database restored from an image"))
            << entry.arguments.join(' ').toStdString();
        // The framework configurations are read only into a store that is there (or come with the
        // image of a store that holds them).
        EXPECT_EQ(entry.buildsStore, content.contains("INSERT INTO") ||
                                         content.contains("-- the configurations came with the store's image"))
            << entry.arguments.join(' ').toStdString();
    }
}

// The queries of the tool's own roads ship converted, and the store its start leaves: the log of
// each such run, which records every statement, names no query the template had to convert and
// no configuration written; the recording build, which ships neither, converts and writes them,
// to the same words at the same places, and so does the tool over a data file of other bytes.
TEST_F(VantorRun, TheToolsOwnRoadsRunNoQueryThroughTheTemplateAndLoadNoConfiguration)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString logs = m_folder.path() + "/logs";
    WriteFile(m_bin + "/vantor.ini", ("[system]\nlog-path=" + logs + "\n").toUtf8());
    QDir().mkpath(m_work + "/shop");
    for (const QString& name : QDir(VK_SAMPLE_FOLDER).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QString(VK_SAMPLE_FOLDER) + "/" + name, m_work + "/shop/" + name));
    // A project without modules still has to be opened and exported, so it covers the queries of a
    // run with nothing to draw.
    WriteFile(m_work + "/empty.maroka", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\" name=\"Empty\"/>\n");
    // Runs a program with "-log" and returns the bytes of the log it wrote. The folder is emptied
    // first, so the one file in it belongs to this run. If there is none, value(0) gives an empty
    // name instead of reading past the end, opening fails, and the result is an empty array, in
    // which no expected text is found.
    auto logOf = [&](const QString& program, const QStringList& arguments) {
        QDir(logs).removeRecursively();
        const stRun run = RunProgram(program, QStringList{"-log"} + arguments, m_work);
        EXPECT_EQ(0, run.status) << arguments.join(' ').toStdString() << run.output.toStdString();
        const QStringList files = QDir(logs).entryList({"*.vklog"}, QDir::Files);
        EXPECT_EQ(1, files.size()) << arguments.join(' ').toStdString();
        QFile file(logs + "/" + files.value(0));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Three marks the log can hold: a query that had to be converted while running, configurations
    // that came with the store's image, and a statement that writes a framework into the store.
    const QByteArray converted = "a query converted by the template at run time";
    const QByteArray configured = "-- the configurations came with the store's image";
    const QByteArray loaded = "INSERT INTO [OrmFramework]";
    const QList<QStringList> roads = {{"-open-project", "empty.maroka", "-export-image", "empty.pdf"},
                                      {"-open-project", "shop/shop.maroka", "-export-image", "shop.png"}};
    for (const QStringList& road : roads)
    {
        const QByteArray log = logOf(m_exe, road);
        // Shows that the log records queries at all. Without it, the absence of the mark checked
        // next would prove nothing.
        EXPECT_TRUE(log.contains("SELECT")) << road.join(' ').toStdString();
        EXPECT_FALSE(log.contains(converted)) << road.join(' ').toStdString() << log.toStdString();
        // The configurations of the data file the build recorded the store with come with its image.
        EXPECT_TRUE(log.contains(configured)) << road.join(' ').toStdString();
        EXPECT_FALSE(log.contains(loaded)) << road.join(' ').toStdString();
    }

    // The recording build in a folder of its own, as the tool: the data file and settings beside it.
    const QString recorderBin = m_folder.path() + "/recorder";
    // The recorder looks for its files beside itself like the tool does. Its copy of the settings
    // names the same log folder, which is why logOf can serve both programs.
    QDir().mkpath(recorderBin);
    const QString recorder = recorderBin + "/vantor";
    ASSERT_TRUE(QFile::copy(VK_VANTOR_QUERY_RECORDER, recorder));
    ASSERT_TRUE(QFile::copy(m_bin + "/Vantor.gfs", recorderBin + "/Vantor.gfs"));
    ASSERT_TRUE(QFile::copy(m_bin + "/vantor.ini", recorderBin + "/vantor.ini"));
    QFile::setPermissions(recorder, QFile::permissions(recorder) | QFileDevice::ExeOwner);
    const QByteArray log = logOf(recorder, {"-open-project", "shop/shop.maroka", "-export-image", "recorded.png"});
    // The counterpart of the check on the tool: the mark does appear when a query is converted, so
    // its absence above means something.
    EXPECT_TRUE(log.contains(converted)) << log.toStdString();
    EXPECT_TRUE(QFileInfo(m_work + "/recorded.png").size() > 1000);
    // The same words at the same places (colours are chosen anew each run).
    logOf(m_exe, {"-open-project", "shop/shop.maroka", "-export-image", "shop.pdf"});
    logOf(recorder, {"-open-project", "shop/shop.maroka", "-export-image", "recorded.pdf"});
    // With "-bbox" pdftotext prints each word with the corners of its box, so equal lists mean the
    // same words at the same places. The line with the creation date differs from run to run and
    // is taken out before comparing.
    auto words = [&](const QString& pdf) {
        const stRun run = RunProgram("pdftotext", {"-bbox", pdf, "-"}, m_work);
        EXPECT_EQ(0, run.status) << pdf.toStdString();
        QStringList lines = run.output.split('\n');
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString& line) { return line.contains("name=\"CreationDate\""); }),
                    lines.end());
        return lines;
    };
    const QStringList shipped = words("shop.pdf");
    // Two empty pages would be equal as well, so a word of the sample has to be there.
    EXPECT_TRUE(shipped.join('\n').contains("Invoice")) << shipped.join('\n').toStdString();
    EXPECT_EQ(shipped, words("recorded.pdf"));

    // A data file of other bytes (one comment more) has its configurations loaded, to the same words.
    const QString pack = m_folder.path() + "/pack";
    QDir().mkpath(pack);
    // The target folder exists already, so cp puts the folder "files" into it, where the list
    // document beside it expects it.
    ASSERT_EQ(0, RunProgram("cp", {"-r", QString(VK_VANTOR_DATA_SOURCE) + "/files", pack}, m_work).status);
    ASSERT_TRUE(QFile::copy(QString(VK_VANTOR_DATA_SOURCE) + "/Vantor.gfs.xml", pack + "/Vantor.gfs.xml"));
    QFile document(pack + "/files/Configurations/mvc.maroka.cfg.xml");
    ASSERT_TRUE(document.open(QIODevice::Append));
    // A comment behind the root element leaves the XML well-formed and its meaning unchanged. The
    // bytes of the data file differ, and that alone has to keep the image's configurations from
    // being used.
    document.write("<!-- another data file -->\n");
    document.close();
    QFile::remove(m_bin + "/Vantor.gfs");
    const stRun packed = RunProgram(VK_GFS_PACKER, {pack + "/Vantor.gfs.xml", m_bin + "/Vantor.gfs"}, m_work);
    ASSERT_EQ(0, packed.status) << packed.output.toStdString();
    // Reverses the two marks: the configurations are written by statements and don't come with the
    // image, while the drawn words below stay the same.
    const QByteArray other = logOf(m_exe, {"-open-project", "shop/shop.maroka", "-export-image", "other.pdf"});
    EXPECT_TRUE(other.contains(loaded));
    EXPECT_FALSE(other.contains(configured));
    EXPECT_EQ(shipped, words("other.pdf"));
}

TEST_F(VantorRun, TranslationsBesideTheExecutableAreChosenByTheSettingOrTheLocale)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // A translation is found by its context and its source text together, so both have to match
    // what the tool looks up, down to the line break at the end of the source. A single message is
    // translated; the other texts stay as they are.
    const char* ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">\n"
                     "<context><name>Services::CVantorCommandLineController</name>\n"
                     "<message><source>Usage: vantor input_command output_command modifiers\n</source>"
                     "<translation>Aufruf: vantor Eingabebefehl Ausgabebefehl Modifikatoren\n</translation></message>\n"
                     "</context>\n</TS>\n";
    WriteFile(m_work + "/x_de.ts", ts);
    // lrelease turns the text form into the binary form the tool loads, and puts it beside the
    // executable.
    const stRun compiled = RunProgram("lrelease", {m_work + "/x_de.ts", "-qm", m_bin + "/x_de.qm"}, m_work);
    ASSERT_EQ(0, compiled.status) << compiled.output.toStdString();
    const QString german = "Aufruf: vantor Eingabebefehl Ausgabebefehl Modifikatoren\n";
    const QString english = "Usage: vantor input_command output_command modifiers\n";

    // In the settings this is the entry "gui/languageCode" of the group "cfg", given here as an
    // installation default.
    WriteFile(m_bin + "/vantor.ini", "[cfg]\ngui\\languageCode=de\n");
    stRun run = RunTool({"-help"});
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(run.output.contains(german)) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(english));
    // A start line, for which the file holds no translation, is still printed in English.
    EXPECT_TRUE(run.output.contains("Initializing Vantor system...\n"));

    // No stored code: the system locale's language.
    QFile::remove(m_bin + "/vantor.ini");
    run = RunTool({"-help"}, {"LC_ALL=de_AT.UTF-8", "LANG=de_AT.UTF-8"});
    EXPECT_TRUE(run.output.contains(german)) << run.output.toStdString();
    // The language is French now, and the run still speaks German. So the stored choice comes
    // before the locale.
    run = RunTool({"-help"}, {"LC_ALL=fr_FR.UTF-8", "LANG=fr_FR.UTF-8"});
    // The locale's choice was stored: de stays.
    EXPECT_TRUE(run.output.contains(german)) << run.output.toStdString();

    // A file ending in ".QM" is not loaded.
    QFile::remove(m_bin + "/vantor.ini");
    // The name differs in the letter case of its extension alone. The run that follows asks for
    // German and gets English, since no translation file is left that it takes.
    QFile::rename(m_bin + "/x_de.qm", m_bin + "/x_de.QM");
    run = RunTool({"-help"}, {"LC_ALL=de_AT.UTF-8", "LANG=de_AT.UTF-8"});
    EXPECT_TRUE(run.output.contains(english)) << run.output.toStdString();
}

TEST_F(VantorRun, PasswordOnTheCommandLineNeverShowsUnmasked)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString logs = m_folder.path() + "/logs";
    WriteFile(m_bin + "/vantor.ini", ("[system]\nlog-path=" + logs + "\n").toUtf8());
    // Each spelling of the password that the connection-string parser takes.
    const struct
    {
        const char* connection;
        // The words are looked for one by one. If masking stopped at the first blank, the first
        // word would be hidden and a later one would still show.
        QStringList secrets;
    } spellings[] = {
        {"host=127.0.0.1;user=u;password=hunter2;", {"hunter2"}},
        {"host=127.0.0.1;user=u;password=Hunt3r Secr3t T4il;", {"Hunt3r", "Secr3t", "T4il"}},
        {"host=127.0.0.1;user=u;password =hunter2;", {"hunter2"}},
        {"host=127.0.0.1; password\t= hunter2 t4il ;user=u;", {"hunter2", "t4il"}},
    };
    for (const auto& spelling : spellings)
    {
        const QStringList arguments = {"-log",
                                       "-import-database",
                                       "-orm",
                                       "doctrine",
                                       "-type",
                                       "mysql",
                                       "-connection-string",
                                       spelling.connection};
        // Each spelling runs once plainly and once with "-verbose", which prints more and reports
        // failures in another form.
        for (const QStringList& extra : {QStringList(), QStringList{"-verbose"}})
        {
            const stRun run = RunTool(arguments + extra);
            EXPECT_NE(0, run.status);
            for (const QString& secret : spelling.secrets)
                EXPECT_FALSE(run.all.contains(secret)) << run.all.toStdString();
        }
    }
    // The log folder is not emptied between the runs, so the logs of all spellings are gathered
    // here, and each is searched for the words of every spelling.
    const QStringList files = QDir(logs).entryList({"*.vklog"}, QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& name : files)
    {
        QFile file(logs + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        for (const auto& spelling : spellings)
            for (const QString& secret : spelling.secrets)
                EXPECT_FALSE(content.contains(secret.toUtf8())) << name.toStdString() << ": " << secret.toStdString();
    }
}

TEST_F(VantorRun, ClearSettingsEmptiesTheIniFile)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString ini = m_userIni;
    // Entries in two groups, with letter case the script below preserves. They are written before
    // the first run, so what is gone afterwards was removed by the tool.
    WriteFile(ini, "[General]\nplantedKey=1\nrecentFileListEx=somewhere\n[cfg]\nsystem\\simulatedVersion=9.9\n");
    // configparser turns names into lower case unless optionxform is replaced; with str they stay
    // as written, which the searches for "plantedKey" need. The output is a sorted list of pairs
    // of group and name.
    const QString script = "import configparser,sys\n"
                           "c=configparser.ConfigParser()\n"
                           "c.optionxform=str\n"
                           "c.read(sys.argv[1])\n"
                           "print(sorted((s,k) for s in c.sections() for k in c[s]))\n";
    // Both options act in one run: the settings are emptied and the version is still answered with
    // status 0.
    const stRun run = RunTool({"-clear-settings", "-version"});
    ASSERT_EQ(0, run.status) << run.output.toStdString();
    const stRun keys = RunProgram("python3", {"-c", script, ini}, m_work);
    ASSERT_EQ(0, keys.status) << keys.output.toStdString();
    EXPECT_FALSE(keys.output.contains("plantedKey")) << keys.output.toStdString();
    EXPECT_FALSE(keys.output.contains("recentFileListEx")) << keys.output.toStdString();
    EXPECT_FALSE(keys.output.contains("simulatedVersion")) << keys.output.toStdString();
    // The emptied store works on: the next run records the installation again.
    ASSERT_EQ(0, RunTool({"-version"}).status);
    const stRun again = RunProgram("python3", {"-c", script, ini}, m_work);
    EXPECT_TRUE(again.output.contains("InstallFirstDate")) << again.output.toStdString();
    // The next run must not bring the planted entry back, as it could if a copy of the old
    // settings had been kept.
    EXPECT_FALSE(again.output.contains("plantedKey")) << again.output.toStdString();
}

namespace
{
// One command line with a mistake in it, and the text its error line has to contain. Other tests
// build one on the spot with an empty argument list when they start the tool themselves and need
// just the check.
struct stMistake
{
    // A short name of the case, printed with each failure.
    const char* what;
    QStringList arguments;
    // Text the one error line holds.
    QString error;
};

// Each mistake ends the run with status 1 and exactly one "Error:" line of at most a few hundred
// bytes that holds the expected text; no line of the output runs long and nothing is exported.
void ExpectOneErrorLine(const stRun& run, const stMistake& mistake, const QString& output)
{
    // Made a standard string so that it can be joined to the other parts of the failure messages.
    const std::string what = mistake.what;
    EXPECT_EQ(1, run.status) << what << "\n" << run.all.left(2000).toStdString();
    // Both streams are searched together, so a second error line is found wherever it went.
    const QStringList lines = run.all.split('\n');
    const QStringList errors = lines.filter(QRegularExpression("^Error: "));
    // Leaves the function unless there is exactly one error line, because the checks after it read
    // the first entry.
    ASSERT_EQ(1, errors.size()) << what << "\n" << run.all.left(2000).toStdString();
    EXPECT_TRUE(errors[0].contains(mistake.error)) << what << "\n" << errors[0].left(2000).toStdString();
    // Measured in bytes of UTF-8 and not in characters. The second limit applies to each line of
    // the output, so a progress line can't carry a huge name either.
    EXPECT_LE(errors[0].toUtf8().size(), 700) << what;
    for (const QString& line : lines)
        EXPECT_LE(line.toUtf8().size(), 1000) << what << ": " << line.left(200).toStdString();
    // Callers pass an output path that did not exist before the run, so a file there was made by
    // it.
    EXPECT_FALSE(QFileInfo::exists(output)) << what;
}
} // namespace

TEST_F(VantorRun, MistakesEndWithOneShortErrorLineThatNamesThem)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString out = m_work + "/out.png";
    const QString shop = QString(VK_SAMPLE_FOLDER) + "/shop.maroka";
    // A project document whose bytes are not UTF-8: libxml2 reports it on two lines.
    WriteFile(m_work + "/encoding.maroka",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\" name=\"X\">\xff\xfe</maroka>\n");
    // A CakePHP Table class whose association names a table of three megabytes.
    WriteFile(m_work + "/cake/src/Model/Table/BadTable.php",
              "<?php\nclass BadTable extends Table { public function initialize(array $c) { $this->hasMany('" +
                  QByteArray(3 * 1024 * 1024, 'X') + "'); } }\n");
    // A control character in a Laravel model, a byte that is not UTF-8 in a Doctrine YAML mapping and
    // in a Doctrine 1 schema (the readers' temporary documents could not hold them) and an entity
    // without a name.
    WriteFile(m_work + "/control/app/Models/Post.php",
              "<?php\nnamespace App\\Models;\nuse Illuminate\\Database\\Eloquent\\Model;\nclass Post extends Model\n{\n"
              "    protected $table = \"po\x01sts\";\n}\n");
    WriteFile(m_work + "/yaml/config/doctrine/App.Entity.Item.dcm.yml",
              "App\\Entity\\Item:\r\n  type: entity\r\n  table: it\xff"
              "ems\r\n  id:\r\n    id:\r\n      type: integer\r\n");
    WriteFile(m_work + "/schema/config/doctrine/schema.yml",
              "Item:\n  columns:\n    id:\n      type: integer\n      primary: true\n    title: str\xff"
              "ing(64)\n");
    // A link that leads to itself, given as the project folder.
    QFile::link("loop", m_work + "/loop");
    WriteFile(m_work + "/nameless.maroka",
              "<?xml version=\"1.0\"?>\n<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\" "
              "name=\"P\">\n  <module name=\"M\">\n    <entity name=\"\">\n      "
              "<field name=\"id\" type=\"integer\"/>\n    </entity>\n  </module>\n</maroka>\n");
    WriteFile(m_work + "/sideless.maroka",
              "<?xml version=\"1.0\"?>\n<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\" name=\"P\">\n"
              "  <module name=\"M\">\n    <entity name=\"A\"/>\n    <many-to-many mn-entity=\"AB\">\n"
              "      <many-to-many-entity owning-side=\"true\"/>\n"
              "      <many-to-many-entity name=\"A\" owning-side=\"false\"/>\n    </many-to-many>\n"
              "  </module>\n</maroka>\n");
    // Copies of the shop project with another root element or format version, and a project
    // path that is a loop of links.
    QFile sample(shop);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray project = sample.readAll();
    const QByteArray rootTag = "<maroka version=\"1.1.3.1584\"";
    // The variants below are made by replacing this tag. If the sample began differently, the
    // replacement would change nothing and each variant would open as a valid project.
    ASSERT_TRUE(project.contains(rootTag));
    for (const char* module : {"catalog.module.xml"})
        ASSERT_TRUE(QFile::copy(QString(VK_SAMPLE_FOLDER) + "/" + module, m_work + "/" + module));
    WriteFile(m_work + "/root.maroka", "<?xml version=\"1.0\"?>\n<project version=\"2.0.0.1584\"/>\n");
    // replace changes the array it is called on, so each variant works on a copy and the project's
    // text stays whole for the next one.
    WriteFile(m_work + "/newer.maroka", QByteArray(project).replace(rootTag, "<maroka version=\"99.0.0.9999\""));
    WriteFile(m_work + "/letters.maroka", QByteArray(project).replace(rootTag, "<maroka version=\"abc\""));
    WriteFile(m_work + "/empty.maroka", QByteArray(project).replace(rootTag, "<maroka version=\"\""));
    WriteFile(m_work + "/spaced.maroka",
              QByteArray(project).replace(rootTag, "<maroka xmlns=\"urn:x\" version=\"1.1.3.1584\""));
    // The project itself stays valid here and names another module file, so the mistake has to be
    // found while that file is read.
    WriteFile(m_work + "/module-newer.maroka", QByteArray(project).replace("catalog.module.xml", "newer.module.xml"));
    QFile moduleFile(m_work + "/catalog.module.xml");
    ASSERT_TRUE(moduleFile.open(QIODevice::ReadOnly));
    // Version 1.1.3.1585 is one above 1.1.3.1584, the highest this build reads, so the comparison
    // is tested right at its limit.
    WriteFile(m_work + "/newer.module.xml",
              moduleFile.readAll().replace("<maroka version=\"1.1.3.1584\"", "<maroka version=\"1.1.3.1585\""));
    // Two links that lead to each other. Their targets are relative and are looked up from the
    // folder the links lie in.
    ASSERT_TRUE(QFile::link("loop-b.maroka", m_work + "/loop-a.maroka"));
    ASSERT_TRUE(QFile::link("loop-a.maroka", m_work + "/loop-b.maroka"));
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(m_work + "/fifo.maroka").constData(), 0600));
    // A project file and a module file that hold no XML, and a project file cut short.
    WriteFile(m_work + "/text.maroka", "name: shop\n");
    WriteFile(m_work + "/text.module.xml", "name: catalog\n");
    WriteFile(m_work + "/text-module.maroka", QByteArray(project).replace("catalog.module.xml", "text.module.xml"));
    WriteFile(m_work + "/cut.maroka", project.left(project.indexOf("<entity")));
    // The expected text is a part of the error line. Where a file is at fault it includes the path
    // as the user gave it, and where the mistake has a line, that line as well.
    const QList<stMistake> mistakes = {
        {"root element of no project",
         {"-open-project", "root.maroka", "-export-image", out},
         "Invalid element [project] as the document root, expected [maroka] or [zurnova] (root.maroka:2)"},
        {"format of a newer version",
         {"-open-project", "newer.maroka", "-export-image", out},
         "The document was made by a newer version [99.0.0.9999] of the format than this build reads (up to "
         "[1.1.3.1584]) (newer.maroka:2)"},
        {"module file of a newer version",
         {"-open-project", "module-newer.maroka", "-export-image", out},
         "made by a newer version [1.1.3.1585]"},
        {"version of letters",
         {"-open-project", "letters.maroka", "-export-image", out},
         "Invalid format version [abc] in attribute [version] of element [maroka] (letters.maroka:2)"},
        {"empty version",
         {"-open-project", "empty.maroka", "-export-image", out},
         "Invalid format version [] in attribute [version] of element [maroka] (empty.maroka:2)"},
        {"root in a namespace",
         {"-open-project", "spaced.maroka", "-export-image", out},
         "Invalid element [maroka] of the namespace [urn:x] as the document root, expected [maroka] or [zurnova] "
         "of none (spaced.maroka:2)"},
        {"project path in a loop of links",
         {"-open-project", "loop-a.maroka", "-export-image", out},
         "Can't read project [loop-a.maroka]: Too many levels of symbolic links"},
        {"project path that is a folder",
         {"-open-project", "control", "-export-image", out},
         "Project [control] is a folder, not a project file"},
        {"project path that is a FIFO",
         {"-open-project", "fifo.maroka", "-export-image", out},
         "Project [fifo.maroka] is no regular file"},
        {"XML encoding error",
         {"-open-project", "encoding.maroka", "-export-image", out},
         "XmlManipulator error, structured error handler (encoding.maroka:2): Input is not proper UTF-8, indicate "
         "encoding ! Bytes: "
         "0xFF 0xFE"},
        {"project file that is no XML",
         {"-open-project", "text.maroka", "-export-image", out},
         "XmlManipulator error, structured error handler (text.maroka:1): Start tag expected, '<' not found"},
        {"project file cut short",
         {"-open-project", "cut.maroka", "-export-image", out},
         "XmlManipulator error, structured error handler (cut.maroka:4): Premature end of data in tag module line 3"},
        {"module file that is no XML",
         {"-open-project", "text-module.maroka", "-export-image", out},
         "XmlManipulator error, structured error handler (text.module.xml:1): Start tag expected, '<' not found"},
        {"control character in a PHP source",
         {"-import-project", "control", "-orm", "laravel", "-export-image", out},
         "The source holds the control character 0x01, which a syntax-tree document can't hold "
         "(control/app/Models/Post.php:6)"},
        {"byte that is not UTF-8 in a YAML mapping",
         {"-import-project", "yaml", "-orm", "doctrine2", "-export-image", out},
         "Can't convert YAML file [yaml/config/doctrine/App.Entity.Item.dcm.yml:3] to XML: The YAML document holds "
         "the byte 0xFF, which is not UTF-8 text"},
        {"byte that is not UTF-8 in a Doctrine 1 schema",
         {"-import-project", "schema", "-orm", "doctrine", "-export-image", out},
         "Can't convert YAML file [schema/config/doctrine/schema.yml:6] to XML: The YAML document holds the byte 0xFF, "
         "which is not UTF-8 text"},
        {"entity without a name",
         {"-open-project", "nameless.maroka", "-export-image", out},
         "The [entity] element has no name (nameless.maroka:4)"},
        {"many-to-many side without a name",
         {"-open-project", "sideless.maroka", "-export-image", out},
         "Can't load ManyToMany without defined owner/inverse side entity: the [many-to-many-entity] element at line 6 "
         "names no entity (sideless.maroka:5)"},
        {"typo in an option",
         {"-open-project", shop, "-export-image", out, "-without-boder"},
         "Unknown option [-without-boder]. Check help for more info."},
        {"two unknown options", {"-open-project", shop, "--export", out, "-x=1"}, "Unknown options [-export] [-x]."},
        {"dash alone", {"-"}, "Unknown option [-]. Check help for more info."},
        {"two dashes alone", {"--"}, "Unknown option [--]. Check help for more info."},
        {"an inline value without a name", {"-=x"}, "Unknown option [-=x]. Check help for more info."},
        {"options without names among known ones",
         {"-open-project", shop, "--", "-export-image", out, "-="},
         "Unknown options [--] [-=]. Check help for more info."},
        {"second project folder",
         {"-import-project", "yaml", "control", "-orm", "doctrine2", "-export-image", out},
         "Value [control] belongs to no option; a value holding blanks is written in double quotes."},
        {"second output path",
         {"-open-project", shop, "-export-image", out, m_work + "/second.png"},
         "Value [" + m_work + "/second.png] belongs to no option"},
        {"value after an inline value", {"-open-project", shop, "-export-image=" + out, "o2.png"}, "Value [o2.png]"},
        {"centring value that is no boolean",
         {"-open-project", shop, "-export-image", out, "-center-entities-vertically", "middle"},
         "The value [middle] of option [-center-entities-vertically] is no boolean; write true or false."},
        {"value inline on a switch",
         {"-open-project", shop, "-export-image", out, "-without-border=no"},
         "Value [no] belongs to no option"},
        {"value of a switch and one before the options",
         {"shop.maroka", "-open-project", shop, "-export-image", out, "-without-border", "yes"},
         "Values [shop.maroka] [yes] belong to no option"},
        {"database import with a value of its own",
         {"-import-database", "settings", "-orm", "doctrine2", "-connection-string", "filename=a.sqlite;",
          "-export-image", out},
         "Missing `type` argument."},
        {"project folder left out",
         {"-import-project", "-orm", "doctrine2", "-export-image", out},
         "Missing `import-project` argument with the project directory."},
        {"project folder that is a file",
         {"-import-project", "nameless.maroka", "-orm", "doctrine2", "-export-image", out},
         "Project directory [nameless.maroka] is a file, not a folder"},
        {"project folder that is a device",
         {"-import-project", "/dev/null", "-orm", "laravel", "-export-image", out},
         "Project directory [/dev/null] is no folder"},
        {"project folder that is a link loop",
         {"-import-project", m_work + "/loop", "-orm", "laravel", "-export-image", out},
         "Can't read project directory [" + m_work + "/loop]: Too many levels of symbolic links"},
        {"missing orm",
         {"-import-database", "-type", "sqlite", "-connection-string", "filename=a.sqlite;", "-export-image", out},
         "Missing `orm` argument."},
        {"missing type",
         {"-import-database", "-orm", "doctrine2", "-connection-string", "filename=a.sqlite;", "-export-image", out},
         "Missing `type` argument."},
        {"MVC option without its name",
         {"-import-project", "yaml", "-orm", "doctrine2", "-mvc", "-export-image", out},
         "Missing `mvc` argument with the MVC framework's name."},
        {"MVC option last, without its name",
         {"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string", "filename=a.sqlite;",
          "-export-image", out, "-mvc"},
         "Missing `mvc` argument with the MVC framework's name."},
        {"missing connection string",
         {"-import-database", "-orm", "doctrine2", "-type", "mysql", "-export-image", out},
         "Missing `connection-string` argument."},
        {"PostgreSQL string without its database",
         {"-import-database", "-orm", "doctrine2", "-type", "postgres", "-connection-string",
          "host=127.0.0.1;user=u;password=p;", "-export-image", out},
         "The PostgreSQL connection string names no `database`"},
        {"input without output", {"-open-project", shop}, "Missing `export-image` parameter with path to out image."},
        {"engine of the help without driver",
         {"-import-database", "-orm", "doctrine2", "-type", "sqlserver", "-connection-string",
          "datasource=h;catalog=c;user=u;password=p", "-export-image", out},
         "Database engine [sqlserver] is not supported by this build"},
        // A port after an unquoted password may be the password's rest: the line shows how to quote.
        {"port after an unquoted password",
         {"-import-database", "-orm", "doctrine2", "-type", "mysql", "-connection-string",
          "host=h;catalog=c;password=ab;port=Zq9;", "-export-image", out},
         "not a number from 1 to 65535 (a password or other value that holds \";\" or \"=\" is written in double "
         "quotes: \"a;b=c\";, with \"\" for a quote inside)"},
        {"engine name in capitals",
         {"-import-database", "-orm", "doctrine2", "-type", "SQLITE", "-connection-string", "filename=a.sqlite;",
          "-export-image", out},
         "Unknown database class [SQLITE]; the known database types: sqlite, mysql, postgres"},
    };
    // The runs' temporaries lie in a folder of their own, which no error line names: it is gone after
    // the run.
    const QString temporaries = m_folder.path() + "/tmp";
    QDir().mkpath(temporaries);
    for (const stMistake& mistake : mistakes)
    {
        // Started in the working folder, so relative paths in the list refer to the files written
        // above.
        const stRun run = RunTool(mistake.arguments, {"TMPDIR=" + temporaries});
        ExpectOneErrorLine(run, mistake, out);
        for (const QString& line : run.all.split('\n').filter(QRegularExpression("^Error: ")))
            EXPECT_FALSE(line.contains(temporaries)) << mistake.what << ": " << line.toStdString();
    }

    // An output the renderers could not write is refused before the diagram is made.
    const QList<QPair<QString, QString>> unwritable = {
        {m_work + "/out.gif",
         "cannot write '" + m_work +
             "/out.gif': no image format for the extension 'gif'; end the name in .pdf, .png or .jpg"},
        {m_work + "/out", "cannot write '" + m_work +
                              "/out': the name has no extension to choose the format; end it in .pdf, .png or .jpg"},
        {m_work + "/out.", "cannot write '" + m_work +
                               "/out.': the name has no extension to choose the format; end it in .pdf, .png or .jpg"},
        {m_work + "/.png", "cannot write '" + m_work +
                               "/.png': the name is only the extension '.png', which names no file; put a name "
                               "before it, as in out.png"},
        {m_work + "/missing/out.png", "the folder [" + m_work + "/missing] doesn't exist"},
        {shop + "/out.png", "[" + shop + "] is not a folder"},
    };
    // The paths differ in what is wrong with them: an extension without a format, none at all, a
    // name that is nothing but an extension, a missing folder, and a file in the place of a
    // folder.
    for (const auto& c : unwritable)
    {
        const stRun run = RunTool({"-open-project", shop, "-export-image", c.first});
        EXPECT_EQ(1, run.status) << run.all.toStdString();
        EXPECT_TRUE(run.errors.contains("Error: Can't export diagram to [" + c.first + "]: " + c.second))
            << run.all.toStdString();
        // The line about generating the diagram must be missing, which places the refusal before
        // the drawing work.
        EXPECT_FALSE(run.all.contains("Generating model diagram")) << run.all.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.first)) << c.first.toStdString();
    }

    // An association to a table of three megabytes is left out with one short warning line and the
    // import goes on.
    const stRun cake = RunTool({"-import-project", "cake", "-orm", "cakephp", "-export-image", out});
    EXPECT_EQ(0, cake.status) << cake.all.left(2000).toStdString();
    const QStringList warnings = cake.errors.split('\n').filter(QRegularExpression("^Warning: "));
    // Guards the access to the second entry below, which is the warning about the association.
    ASSERT_EQ(2, warnings.size()) << cake.all.left(2000).toStdString();
    EXPECT_TRUE(warnings[1].contains("CakePHP Table class [\\BadTable]")) << warnings[1].left(300).toStdString();
    // The text of the class and the end of the line are checked, with the name of three megabytes
    // between them. The lines are then held to 1000 bytes, so that name must have been shortened.
    EXPECT_TRUE(warnings[1].endsWith("which no Table class or migration of the project defines: it is left out "
                                     "(cake/src/Model/Table/BadTable.php:2)"))
        << warnings[1].right(300).toStdString();
    for (const QString& line : cake.all.split('\n'))
        EXPECT_LE(line.toUtf8().size(), 1000) << line.left(200).toStdString();
    QFile::remove(out);
}

TEST_F(VantorRun, AnOutputThatIsAnInputOfTheRunIsRefusedAndLeftAsItWas)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString sample = QString(VK_SAMPLE_FOLDER);
    // The shop project under the name of an image, its module file, links and a hard link to
    // them, a CakePHP Table class and an SQLite database with an image's name.
    ASSERT_TRUE(QFile::copy(sample + "/shop.maroka", m_work + "/same.png"));
    ASSERT_TRUE(QFile::copy(sample + "/shop.maroka", m_work + "/shop.maroka"));
    ASSERT_TRUE(QFile::copy(sample + "/catalog.module.xml", m_work + "/catalog.module.xml"));
    ASSERT_TRUE(QFile::link(m_work + "/shop.maroka", m_work + "/project-link.png"));
    ASSERT_TRUE(QFile::link("catalog.module.xml", m_work + "/module-link.png"));
    // The tool's own data file and executable are read by every run.
    ASSERT_TRUE(QFile::link(m_bin + "/Vantor.gfs", m_work + "/data-link.png"));
    ASSERT_TRUE(QFile::link(m_exe, m_work + "/tool-link.png"));
    // A hard link is a second name of the same file. Following links doesn't lead from one name to
    // the other, so the tool has to compare the files themselves.
    ASSERT_EQ(0, ::link(QFile::encodeName(m_work + "/shop.maroka").constData(),
                        QFile::encodeName(m_work + "/hard-link.png").constData()));
    WriteFile(m_work + "/cake/src/Model/Table/ItemsTable.php",
              "<?php\nnamespace App\\Model\\Table;\nuse Cake\\ORM\\Table;\n"
              "class ItemsTable extends Table { public function initialize(array $config): void "
              "{ $this->setTable('items'); } }\n");
    ASSERT_TRUE(QFile::link(m_work + "/cake/src/Model/Table/ItemsTable.php", m_work + "/source-link.png"));
    // SQLite doesn't mind the extension of a database, so it can bear the name an image export
    // would use.
    const stRun database =
        RunProgram("sqlite3", {m_work + "/database.png", "CREATE TABLE t (id INTEGER PRIMARY KEY);"}, m_work);
    ASSERT_EQ(0, database.status);
    const struct
    {
        const char* what;
        QStringList arguments;
        const char* output;
        // The file whose bytes must be the same after the run. It is given relative to the working
        // folder, like the output.
        const char* input;
    } cases[] = {
        {"the project file itself", {"-open-project", "same.png"}, "same.png", "same.png"},
        {"a link to the project file", {"-open-project", "shop.maroka"}, "project-link.png", "shop.maroka"},
        {"a hard link to the project file", {"-open-project", "shop.maroka"}, "hard-link.png", "shop.maroka"},
        {"a link to a module file", {"-open-project", "shop.maroka"}, "module-link.png", "catalog.module.xml"},
        {"a link to a scanned source",
         {"-import-project", "cake", "-orm", "cakephp"},
         "source-link.png",
         "cake/src/Model/Table/ItemsTable.php"},
        {"the database file",
         {"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string", "filename=database.png;"},
         "database.png",
         "database.png"},
        {"a link to the data file", {"-open-project", "shop.maroka"}, "data-link.png", "../bin/Vantor.gfs"},
        {"a link to the executable", {"-open-project", "shop.maroka"}, "tool-link.png", "../bin/vantor"},
    };
    for (const auto& c : cases)
    {
        QFile input(m_work + "/" + c.input);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << c.what;
        const QByteArray before = input.readAll();
        input.close();
        // The output is added last, so the arguments of a case describe the input alone.
        const stRun run = RunTool(c.arguments + QStringList{"-export-image", c.output});
        EXPECT_EQ(1, run.status) << c.what << "\n" << run.all.toStdString();
        const QStringList errors = run.all.split('\n').filter(QRegularExpression("^Error: "));
        // Comparing lists demands this one error line and no other. It names the output as it was
        // given, not the file behind the link.
        EXPECT_EQ(QStringList{QString("Error: The output file [%1] is an input of this run").arg(c.output)}, errors)
            << c.what << "\n"
            << run.all.toStdString();
        // Opened again after the run, so the bytes are read from whatever now stands under that
        // name.
        ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << c.what;
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the whole executable or data
        // file on a difference.
        EXPECT_TRUE(before == input.readAll()) << c.what;
        input.close();
    }
    // An output beside the inputs is written.
    const stRun beside = RunTool({"-open-project", "shop.maroka", "-export-image", "beside.png"});
    // The folder of the inputs is no obstacle: a new name in it is written as usual.
    EXPECT_EQ(0, beside.status) << beside.output.toStdString();
    EXPECT_TRUE(QFileInfo(m_work + "/beside.png").size() > 0);
}

// Each MVC name the help lists opens its framework, on both import roads; an unknown one is named.
TEST_F(VantorRun, TheMvcNamesOfTheHelpAreKnown)
{
    // An assertion that fails inside the helper leaves the helper alone; this wrapper turns it
    // into the end of the test, which has nothing to import without the fixtures.
    ASSERT_NO_FATAL_FAILURE(MakeOneTableApplication());
    const QList<QStringList> roads = {
        {"-import-project", "app", "-orm", "doctrine2"},
        {"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string", "filename=app.sqlite;"}};
    for (const QStringList& road : roads)
    {
        // Besides the names of the help, the list has them in other letter case and as they are
        // shown to a user, "Zend Framework" and "Without MVC". Each of them has to be taken.
        for (const char* mvc :
             {"symfony", "symfony2", "zend", "other", "Zend", "SYMFONY2", "Zend Framework", "Without MVC"})
        {
            const stRun run = RunTool(road + QStringList{"-mvc", mvc, "-export-image", "out.png"});
            EXPECT_EQ(0, run.status) << road.join(' ').toStdString() << " -mvc " << mvc << "\n"
                                     << run.all.toStdString();
            // Removing the image proves that it was written, and clears the place so that the next
            // name has to write its own.
            EXPECT_TRUE(QFile::remove(m_work + "/out.png")) << mvc;
        }
        const stRun unknown = RunTool(road + QStringList{"-mvc", "rails", "-export-image", "out.png"});
        EXPECT_EQ(1, unknown.status) << unknown.all.toStdString();
        // The names listed are the ones the command line takes, as the help lists them, and the choice of none.
        EXPECT_TRUE(unknown.errors.contains("Error: Unknown MVC type. Mvc type [rails] doesn't exists; the known MVC "
                                            "types: symfony, symfony2, zend, other, \"Without MVC\"\n"))
            << unknown.all.toStdString();
    }
}

// An unknown ORM name is told with every name the command line takes instead, the choice of no
// framework among them, and each name listed imports.
TEST_F(VantorRun, TheOrmNamesAnUnknownOneListsAreKnown)
{
    ASSERT_NO_FATAL_FAILURE(MakeOneTableApplication());
    // The part of the command line that stays the same, appended after the ORM name for the
    // unknown one and for each known one.
    const QStringList database = {"-type",         "sqlite", "-connection-string", "filename=app.sqlite;",
                                  "-export-image", "out.png"};
    const stRun unknown = RunTool(QStringList{"-import-database", "-orm", "hibernate"} + database);
    EXPECT_EQ(1, unknown.status) << unknown.all.toStdString();
    const QString lead = "Error: Unknown ORM type.Orm type [hibernate] doesn't exists; the known ORM types: ";
    ASSERT_TRUE(unknown.errors.startsWith(lead)) << unknown.all.toStdString();
    // The names to try are cut out of the tool's own message, so what it offers is what gets
    // tested. The lead is removed by its length, the line break at the end is trimmed, and the
    // rest is split at the commas.
    const QStringList names = unknown.errors.mid(lead.size()).trimmed().split(", ");
    EXPECT_EQ((QStringList{"CakePHP", "Doctrine", "Doctrine2", "Laravel", "MongoDbOdm", "Propel", "\"Without ORM\""}),
              names);
    // Taken by value, because the quotes are removed from it. The message puts them around a name
    // with a blank for use in a shell; no shell is involved here, so they would reach the tool as
    // part of the name.
    for (QString name : names)
    {
        name.remove('"');
        const stRun run = RunTool(QStringList{"-import-database", "-orm", name} + database);
        EXPECT_EQ(0, run.status) << name.toStdString() << "\n" << run.all.toStdString();
        EXPECT_TRUE(run.output.contains("Importing database structure for [" + name + "]")) << run.all.toStdString();
        EXPECT_TRUE(QFile::remove(m_work + "/out.png")) << name.toStdString();
    }
}

// An output the export would refuse is refused before the input is read, on every input road, in the
// export's own words; nothing is written.
TEST_F(VantorRun, ABadOutputIsRefusedBeforeTheInputIsRead)
{
    ASSERT_NO_FATAL_FAILURE(MakeOneTableApplication());
    const QString locked = m_work + "/locked";
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString shop = QString(VK_SAMPLE_FOLDER) + "/shop.maroka";
    // The administrator writes into every folder: the runs drop to an ordinary user, whose folders
    // are open.
    QString program = m_exe;
    // Stays empty for an ordinary user, so the same expression builds the command line in both
    // cases. For the administrator it holds the options of setpriv and the tool's path, and
    // setpriv becomes the program that is started.
    QStringList prefix;
    if (::geteuid() == 0)
    {
        // The other user has to get through the temporary folder, which is made for its owner
        // alone, and needs to write into the working folder. This way the closed folders below are
        // the ones that refuse.
        for (const QString& folder : {m_folder.path(), m_bin, m_work})
            ::chmod(QFile::encodeName(folder).constData(), 0777);
        prefix = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", m_exe};
        program = "setpriv";
    }
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    // A folder there, but on the far side of one the user may not search, and a loop of links.
    const QString closed = m_work + "/closed";
    // The inner folder is made while its parent can still be entered; the rights are taken away
    // right after.
    ASSERT_TRUE(QDir().mkpath(closed + "/inner"));
    ::chmod(QFile::encodeName(closed).constData(), 0);
    // The link's target is its own name, so resolving it never ends and the system gives up with
    // an error.
    ASSERT_TRUE(QFile::link("loop", m_work + "/loop"));
    // A link that leads into a folder that isn't there: the link is not replaced by the diagram.
    ASSERT_TRUE(QFile::link("nowhere/out.png", m_work + "/dangling.png"));
    // One command line for each way of input, all without an output. Each is combined with every
    // output below, so the refusal can't depend on the input.
    const QList<QStringList> roads = {
        {"-open-project", shop},
        {"-import-project", "app", "-orm", "doctrine2"},
        {"-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string", "filename=app.sqlite;"}};
    // The path to export to and the beginning of the reason. A slash at the end names a folder:
    // "/app/" is one and is told so, while "/out.png/" doesn't exist and "/app.sqlite/" is a file,
    // and for these the slash itself is the reason.
    const QList<QPair<QString, QString>> outputs = {
        {m_work + "/out.gif", "cannot write '" + m_work + "/out.gif': no image format for the extension 'gif'"},
        {m_work + "/missing/out.png", "the folder [" + m_work + "/missing] doesn't exist"},
        {m_work + "/app.sqlite/out.pdf", "[" + m_work + "/app.sqlite] is not a folder"},
        {m_work + "/app", "it is a folder, not a file"},
        {m_work + "/app/", "it is a folder, not a file"},
        {m_work + "/out.png/", "the name ends in \"/\", which names a folder, not a file"},
        {m_work + "/out.pdf//", "the name ends in \"/\", which names a folder, not a file"},
        {m_work + "/app.sqlite/", "the name ends in \"/\", which names a folder, not a file"},
        {locked + "/out.png", "cannot write '" + locked + "/out.png': Permission denied"},
        {locked + "/out.pdf", "cannot write '" + locked + "/out.pdf': Permission denied"},
        {closed + "/inner/out.png", "the folder [" + closed + "/inner] can't be reached: Permission denied"},
        {m_work + "/loop/out.png",
         "the folder [" + m_work + "/loop] can't be reached: Too many levels of symbolic links"},
        {m_work + "/dangling.png", "cannot write '" + m_work +
                                       "/dangling.png': No such file or directory (the folder '" + m_work +
                                       "/nowhere' doesn't exist)"},
    };
    for (const QStringList& road : roads)
        for (const auto& output : outputs)
        {
            const std::string what = road.join(' ').toStdString() + " -export-image " + output.first.toStdString();
            // The home is moved to the working folder, which was opened to the other user. The
            // home of the fixture was not, and a warning about settings that can't be written
            // would mix with the messages.
            const stRun run = RunProgram(program, prefix + road + QStringList{"-export-image", output.first}, m_work,
                                         {"HOME=" + m_work, "XDG_CONFIG_HOME=" + m_work + "/.config"});
            EXPECT_EQ(1, run.status) << what << "\n" << run.all.toStdString();
            EXPECT_TRUE(run.errors.contains("Error: Can't export diagram to [" + output.first + "]: " + output.second))
                << what << "\n"
                << run.all.toStdString();
            // These words begin the progress lines of the three inputs. None of them may appear,
            // so the output was refused before the input was touched.
            for (const char* reading : {"Opening project", "Importing project", "Importing database"})
                EXPECT_FALSE(run.all.contains(reading)) << what << "\n" << run.all.toStdString();
            EXPECT_TRUE(QDir(locked).isEmpty()) << what;
            // These three paths name the project folder and the database, which are there from the
            // start, so their existence says nothing about the run.
            if (!QStringList{m_work + "/app", m_work + "/app/", m_work + "/app.sqlite/"}.contains(output.first))
            {
                // cleanPath removes slashes at the end, so for "out.png/" the file "out.png" is
                // looked for. For the dangling link the question is about its target, which must
                // not have been made.
                EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(output.first))) << what;
            }
        }
    // An input without an output, or with the drawing options alone, is refused before it is read too.
    for (const QStringList& road : roads)
        for (const QStringList& options : {QStringList(), QStringList{"-without-border", "-fixed-line-colors"}})
        {
            const std::string what = (road + options).join(' ').toStdString();
            // No right is involved in these refusals, so the tool runs as the current user without
            // the detour over setpriv.
            const stRun run = RunTool(road + options);
            EXPECT_EQ(1, run.status) << what << "\n" << run.all.toStdString();
            EXPECT_EQ(QStringList{"Error: Missing `export-image` parameter with path to out image."}, MessageLines(run))
                << what << "\n"
                << run.all.toStdString();
            for (const char* reading : {"Opening project", "Importing project", "Importing database"})
                EXPECT_FALSE(run.all.contains(reading)) << what << "\n" << run.all.toStdString();
        }
    // A name longer than the file system takes: the error line is shortened in its middle, so its
    // start and its reason are read.
    const QString tooLong = m_work + "/" + QString(256, 'x') + ".pdf";
    // The name has 256 letters and an extension of 4 characters, 260 bytes in all, while the usual
    // file systems of Linux take 255.
    for (const QStringList& road : roads)
    {
        const std::string what = road.join(' ').toStdString() + " -export-image (a 260-byte name)";
        const stRun run = RunProgram(program, prefix + road + QStringList{"-export-image", tooLong}, m_work,
                                     {"HOME=" + m_work, "XDG_CONFIG_HOME=" + m_work + "/.config"});
        EXPECT_EQ(1, run.status) << what << "\n" << run.all.toStdString();
        const qsizetype at = run.errors.indexOf("Error: Can't export diagram to [" + m_work + "/xxx");
        ASSERT_GE(at, 0) << what << "\n" << run.all.toStdString();
        // The line is cut in its middle, so the first 200 characters of the path have to be there
        // unbroken.
        EXPECT_TRUE(run.errors.mid(at).startsWith(QString("Error: Can't export diagram to [%1").arg(tooLong.left(200))))
            << what << "\n"
            << run.all.toStdString();
        // The other end of the shortened line: the extension and the reason given by the system
        // are kept.
        EXPECT_TRUE(run.errors.mid(at).section('\n', 0, 0).endsWith(".pdf': File name too long"))
            << what << "\n"
            << run.all.toStdString();
        for (const char* reading : {"Opening project", "Importing project", "Importing database"})
            EXPECT_FALSE(run.all.contains(reading)) << what << "\n" << run.all.toStdString();
    }
    // A file the user may write, in a folder the user may not: the folder is what refuses the new
    // file that replaces it, and is named.
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    const QString existing = locked + "/existing.png";
    // Written while the folder is open for a moment. Its rights are taken back afterwards, and the
    // file gets rights that let everyone write it, so nothing but the folder can refuse.
    WriteFile(existing, "old");
    ::chmod(QFile::encodeName(existing).constData(), 0666);
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    for (const QStringList& road : roads)
    {
        const std::string what = road.join(' ').toStdString() + " -export-image " + existing.toStdString();
        const stRun run = RunProgram(program, prefix + road + QStringList{"-export-image", existing}, m_work,
                                     {"HOME=" + m_work, "XDG_CONFIG_HOME=" + m_work + "/.config"});
        EXPECT_EQ(1, run.status) << what << "\n" << run.all.toStdString();
        EXPECT_TRUE(run.errors.contains("Error: Can't export diagram to [" + existing + "]: cannot write '" + existing +
                                        "': Permission denied (the folder '" + locked +
                                        "' can't be written; the file is replaced by a new one made in that folder)"))
            << what << "\n"
            << run.all.toStdString();
        QFile kept(existing);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ("old", kept.readAll()) << what;
        // Looks at hidden and system entries too, so a temporary file left from the attempt to
        // replace the image would be found.
        EXPECT_EQ(QStringList{"existing.png"},
                  QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    ::chmod(QFile::encodeName(closed).constData(), 0755);
    // Its parent has been opened again above; before that, an ordinary user could not have looked
    // into it.
    EXPECT_TRUE(QDir(closed + "/inner").isEmpty());
    EXPECT_TRUE(QFileInfo(m_work + "/dangling.png").isSymLink());
}

// The self-test writes its two diagrams into the working folder: never over the tool's own data
// file or executable behind a link of a diagram's name, and a diagram it can't write is one error
// line with status 1, not an escaping exception.
TEST_F(VantorRun, TheSelfTestWritesOverNoInputAndReportsADiagramItCannotWrite)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const struct
    {
        const char* what;
        const char* name;  // the diagram that is in the way
        // When it is set, the link under the diagram's name leads to a file the tool itself reads,
        // and that file's bytes are compared before and after.
        QString target;    // a link's target; empty for a folder of the diagram's name
        const char* error; // the one error line holds it
    } cases[] = {
        {"a link to the data file", "diagram-with-borders.png", m_bin + "/Vantor.gfs",
         "Error: The output file [diagram-with-borders.png] is an input of this run"},
        {"a link to the executable", "diagram-without-borders.png", m_exe,
         "Error: The output file [diagram-without-borders.png] is an input of this run"},
        {"a folder", "diagram-with-borders.png", QString(), "Error: Can't write the self-test diagrams: "},
    };
    for (const auto& c : cases)
    {
        // Starts each case from an empty working folder, without the obstacle of the case before
        // and without a diagram its run may have written.
        QDir(m_work).removeRecursively();
        QDir().mkpath(m_work);
        const QString inTheWay = m_work + "/" + c.name;
        QByteArray before;
        if (c.target.isEmpty())
            ASSERT_TRUE(QDir().mkpath(inTheWay)) << c.what;
        else
        {
            ASSERT_TRUE(QFile::link(c.target, inTheWay)) << c.what;
            QFile target(c.target);
            ASSERT_TRUE(target.open(QIODevice::ReadOnly)) << c.what;
            // Kept to compare after the run. For the folder case it stays empty and is not used.
            before = target.readAll();
        }
        const stRun run = RunTool({"-self-test"});
        EXPECT_EQ(1, run.status) << c.what << "\n" << run.all.toStdString();
        const QStringList errors = run.all.split('\n').filter(QRegularExpression("^Error: "));
        ASSERT_EQ(1, errors.size()) << c.what << "\n" << run.all.toStdString();
        // Compares the beginning alone, since the message about the folder goes on with a reason.
        EXPECT_TRUE(errors[0].startsWith(c.error)) << c.what << "\n" << errors[0].toStdString();
        EXPECT_FALSE(run.all.contains("Unhandled")) << c.what << "\n" << run.all.toStdString();
        if (!c.target.isEmpty())
        {
            QFile target(c.target);
            ASSERT_TRUE(target.open(QIODevice::ReadOnly)) << c.what;
            // A plain comparison inside EXPECT_TRUE keeps the bytes of the executable out of the
            // failure message.
            EXPECT_TRUE(before == target.readAll()) << c.what;
        }
    }
    // The tool still starts with its data file.
    EXPECT_EQ(0, RunTool({"-version"}).status);
}

TEST_F(VantorRun, AProjectFileThatCannotBeReadIsNamedWithTheReason)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    ASSERT_TRUE(QFile::copy(QString(VK_SAMPLE_FOLDER) + "/shop.maroka", m_work + "/locked.maroka"));
    // An empty set of permissions is mode 0: nobody may read the file, its owner included, except
    // the administrator.
    ASSERT_TRUE(QFile::setPermissions(m_work + "/locked.maroka", QFileDevice::Permissions()));
    // The administrator reads every file: the run drops to an ordinary user, whose folders are open.
    QString program = m_exe;
    QStringList arguments = {"-open-project", "locked.maroka", "-export-image", m_work + "/out.png"};
    if (::geteuid() == 0)
    {
        for (const QString& folder : {m_folder.path(), m_bin, m_work})
            ::chmod(QFile::encodeName(folder).constData(), 0777);
        // The tool's own arguments follow its path, so setpriv passes them on unchanged.
        arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", m_exe} + arguments;
        program = "setpriv";
    }
    // Home and configuration folder are put into the working folder, where the other user may
    // write.
    const stRun run =
        RunProgram(program, arguments, m_work, {"HOME=" + m_work, "XDG_CONFIG_HOME=" + m_work + "/.config"});
    // The arguments of the entry are left empty, as the check reads the name and the expected text
    // alone.
    ExpectOneErrorLine(run, {"unreadable", {}, "Can't read XML file [locked.maroka]: Permission denied"},
                       m_work + "/out.png");
}

// PHP sources that can't be read (no permission, a link to nothing) end the import naming the file
// and the reason, not as files that hold no PHP code or "can't be parsed".
TEST_F(VantorRun, SourcesThatCannotBeReadAreNamedWithTheReason)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QByteArray model = "<?php\nnamespace App\\Models;\nuse Illuminate\\Database\\Eloquent\\Model;\n"
                             "class Post extends Model {}\n";
    // Builds a Laravel migration that creates one table with the given name, so two migration
    // files can differ in their table.
    const auto migration = [](const char* table) {
        return QByteArray("<?php\nuse Illuminate\\Database\\Migrations\\Migration;\n"
                          "use Illuminate\\Database\\Schema\\Blueprint;\nuse Illuminate\\Support\\Facades\\Schema;\n"
                          "return new class extends Migration {\n  public function up(): void {\n"
                          "    Schema::create('") +
               table + "', function (Blueprint $table) { $table->id(); });\n  }\n};\n";
    };
    const QByteArray table = "<?php\nnamespace App\\Model\\Table;\nuse Cake\\ORM\\Table;\n"
                             "class ArticlesTable extends Table {}\n";
    const QByteArray entity = "<?php\nnamespace App;\nuse Doctrine\\ORM\\Mapping as ORM;\n/** @ORM\\Entity */\n"
                              "class P {\n  /** @ORM\\Id @ORM\\Column(type=\"integer\") */\n  private $id;\n}\n";
    // The names begin with dates, as Laravel's do, and the second is the later one. It is the one
    // that can't be read; the first is readable in both projects.
    const QString first = "/database/migrations/2020_01_01_000000_posts.php";
    const QString second = "/database/migrations/2020_01_02_000000_notes.php";
    for (const char* project : {"laravel-locked", "laravel-link"})
    {
        WriteFile(m_work + "/" + project + "/app/Models/Post.php", model);
        WriteFile(m_work + "/" + project + first, migration("posts"));
    }
    WriteFile(m_work + "/laravel-locked" + second, migration("notes"));
    // The link leads to a name that doesn't exist, so the source is listed in the folder but can't
    // be opened. Its reason must differ from that of a file without permission.
    ASSERT_EQ(0, ::symlink("gone.php", QFile::encodeName(m_work + "/laravel-link" + second).constData()));
    WriteFile(m_work + "/cake-locked/src/Model/Table/ArticlesTable.php", table);
    WriteFile(m_work + "/doctrine2-locked/src/P.php", entity);
    const QStringList locked = {"laravel-locked" + second, "cake-locked/src/Model/Table/ArticlesTable.php",
                                "doctrine2-locked/src/P.php"};
    // Takes every right from the files, one for each of the three kinds of project.
    for (const QString& file : locked)
        ASSERT_TRUE(QFile::setPermissions(m_work + "/" + file, QFileDevice::Permissions()));
    const struct
    {
        const char* project;
        const char* orm;
        // Holds the reason and the path with its project folder. The wording differs between the
        // readers, but each has to name the file.
        QString error;
    } cases[] = {
        {"laravel-locked", "laravel", "The file can't be read: Permission denied (laravel-locked" + second + ")"},
        {"laravel-link", "laravel",
         "The file can't be read: it is a link to a file that does not exist (laravel-link" + second + ")"},
        {"cake-locked", "cakephp",
         "CakePHP source [cake-locked/src/Model/Table/ArticlesTable.php] can't be parsed: The file can't be read: "
         "Permission denied (cake-locked/src/Model/Table/ArticlesTable.php)"},
        {"doctrine2-locked", "doctrine2",
         "Can't scan file [doctrine2-locked/src/P.php]. File can't be opened: Permission denied."},
    };
    // The administrator reads every file: the runs drop to an ordinary user, whose folders are open.
    const bool administrator = ::geteuid() == 0;
    // Needed so that the other user can reach the tool and its data file. The locked sources keep
    // their own rights and stay unreadable.
    if (administrator)
        for (const QString& folder : {m_folder.path(), m_bin, m_work})
            ::chmod(QFile::encodeName(folder).constData(), 0777);
    for (const auto& c : cases)
    {
        QStringList arguments = {"-import-project", c.project, "-orm", c.orm, "-export-image", m_work + "/out.png"};
        QString program = m_exe;
        if (administrator)
        {
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", m_exe} + arguments;
            program = "setpriv";
        }
        const stRun run =
            RunProgram(program, arguments, m_work, {"HOME=" + m_work, "XDG_CONFIG_HOME=" + m_work + "/.config"});
        // Checks the status, the single error line, its length and the missing image in one go,
        // with the project's name as the label.
        ExpectOneErrorLine(run, {c.project, {}, c.error}, m_work + "/out.png");
    }
}

TEST_F(VantorRun, AProjectThatCanNotBeAsWrittenIsDrawnWithAWarningForEachPlace)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QByteArray head = "<?xml version=\"1.0\"?>\n<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\" name=\"P\">\n";
    const QByteArray id = "      <field name=\"id\" type=\"integer\" primary=\"true\"/>\n";
    const QByteArray parent = "      <inheritance-parent discriminator-field=\"kind\" type=\"SINGLE_TABLE\"/>\n";
    const auto entity = [&](const char* name, const QByteArray& inner, const char* attributes = "") {
        return QByteArray("    <entity name=\"") + name + "\"" + attributes + ">\n" + id + inner + "    </entity>\n";
    };
    // One line that names the entity to derive from. It is used after the parent line, so it is
    // the fourth line of its entity.
    const auto child = [](const char* of) {
        return QByteArray("      <inheritance-child derived-from=\"") + of + "\" discriminator-value=\"v\"/>\n";
    };
    // Gives the module a namespace of its own name, so an entity A in the module M has the full
    // name \\M\\A that the warnings use.
    const auto module = [&](const char* name, const QByteArray& inner) {
        return QByteArray("  <module name=\"") + name + "\" namespace=\"\\" + name + "\">\n" + inner + "  </module>\n";
    };
    const struct
    {
        const char* file;
        QByteArray body;
        // A case must give exactly as many warnings as are listed. In the inheritance loops the
        // relation that closes the loop is the one left out and named. In "huge.maroka" the entity
        // B lies exactly on the limits of 1000000 and gets no warning.
        QStringList warnings; // each "Warning:" line holds one, in order
        // Compared with whole lines of the page, so "A" is not found in the middle of another
        // word.
        QStringList drawn;    // names on the page
    } cases[] = {
        {"cycle-2.maroka",
         module("M", entity("A", parent + child("B")) + entity("B", parent + child("A"))),
         {"The entity [\\M\\B] can't derive from [\\M\\A] (\\M\\B -> \\M\\A -> \\M\\B); the inheritance is left out "
          "(cycle-2.maroka:12)"},
         {"A", "B"}},
        {"cycle-self.maroka",
         module("M", entity("A", parent + child("A"))),
         {"The entity [\\M\\A] can't derive from [\\M\\A] (\\M\\A -> \\M\\A); the inheritance is left out "
          "(cycle-self.maroka:7)"},
         {"A"}},
        {"cycle-3.maroka",
         module("M",
                entity("A", parent + child("C")) + entity("B", parent + child("A")) + entity("C", parent + child("B"))),
         {"(\\M\\C -> \\M\\B -> \\M\\A -> \\M\\C); the inheritance is left out (cycle-3.maroka:17)"},
         {"A", "B", "C"}},
        {"itself.maroka",
         module("M", entity("A", "")) + "  <external-module storage-path=\"./itself.maroka\"/>\n",
         {"External module [./itself.maroka] is the project file itself; it is not read again (itself.maroka:8)"},
         {"A"}},
        {"dup-entity.maroka",
         module("M", entity("A", "") + entity("a", "")),
         {"The entity [a] of module [M] is written a second time (first at line 4); the two are loaded as one "
          "(dup-entity.maroka:7)"},
         {}},
        {"dup-field.maroka",
         module("M",
                entity("A", "      <field name=\"x\" type=\"string\"/>\n      <field name=\"X\" type=\"integer\"/>\n")),
         {"The field [X] of entity [A] is written a second time (first at line 6); the two are loaded as one "
          "(dup-field.maroka:7)"},
         {"A"}},
        {"dup-module.maroka",
         module("M", entity("A", "")) + module("M", entity("B", "")),
         {"The module [M] is written a second time (first at line 3); the two are loaded as one (dup-module.maroka:8)"},
         {"A", "B"}},
        {"huge.maroka",
         module("M", entity("A", "", " position-x=\"2147483647\" size-y=\"-5\"") +
                         entity("B", "", " position-x=\"1000000\" position-y=\"-1000000\"")),
         {"The position-x [2147483647] of the [entity] element lies outside -1000000 to 1000000; it is left out "
          "(huge.maroka:4)",
          "The size-y [-5] of the [entity] element lies outside 0 to 1000000; it is left out (huge.maroka:4)"},
         {"A"}},
        {"empty.maroka", "", {"The project holds nothing to draw; the page of [empty.pdf] is empty"}, {}},
        {"nameless-module.maroka",
         module("", entity("A", "")),
         {"The [module] element has an empty name; it is loaded without one (nameless-module.maroka:3)"},
         {"A"}},
        {"mistyped-pair.maroka",
         module("M", entity("A", "      <field name=\"bId\" type=\"integer\"/>\n") + entity("B", "") +
                         "    <association from=\"A\" to=\"B\">\n"
                         "      <association-field from=\"b_id\" to=\"key\"/>\n    </association>\n"),
         {"The association-field names the field [b_id] of the entity [\\M\\A], which the entity does not define; the "
          "relation adds it to the entity as a field (mistyped-pair.maroka:12)",
          "The association-field names the field [key] of the entity [\\M\\B], which the entity does not define; the "
          "relation adds it to the entity as a key field (mistyped-pair.maroka:12)"},
         {"A", "B"}},
        // An association copied to draw a second line on the same key is read onto the first.
        {"twice-related.maroka",
         module("M", entity("A", "      <field name=\"bId\" type=\"integer\"/>\n") + entity("B", "") +
                         "    <association from=\"A\" to=\"B\" caption=\"owns\">\n"
                         "      <association-field from=\"bId\" to=\"id\"/>\n    </association>\n"
                         "    <association from=\"A\" to=\"B\" caption=\"keeps\">\n"
                         "      <association-field from=\"bId\" to=\"id\"/>\n    </association>\n"),
         {"The association from [A] to [B] is the one written at line 11, with the same entities and field pairs; the "
          "two are loaded as one, this element's texts and flags read onto it (twice-related.maroka:14)"},
         {"A", "B", "keeps"}},
        // One full name in two modules of a namespace, and written whole in a third.
        {"full-name.maroka",
         "  <module name=\"M\" namespace=\"\\X\">\n" + entity("A", "") + "  </module>\n" +
             "  <module name=\"N\" namespace=\"\\X\">\n" + entity("A", "") + "  </module>\n" +
             "  <module name=\"O\" namespace=\"\\Y\">\n" + entity("\\X\\A", "") + "  </module>\n",
         {"The entity [A] of module [N] is the entity [A] of module [M] (at line 4) by its full name [\\X\\A]; the "
          "two are loaded as one (full-name.maroka:9)",
          "The entity [\\X\\A] of module [O] is the entity [A] of module [M] (at line 4) by its full name "
          "[\\X\\A]; the two are loaded as one (full-name.maroka:14)"},
         {"\\X\\A"}},
        {"baseless.maroka",
         module("M", entity("A", "      <inheritance-child discriminator-value=\"a\"/>\n") +
                         entity("B", "      <inheritance-child derived-from=\"\"/>\n")),
         {"The inheritance-child of the entity [\\M\\A] names no entity it derives from; the inheritance is left out "
          "(baseless.maroka:6)",
          "The inheritance-child of the entity [\\M\\B] names no entity it derives from; the inheritance is left out "
          "(baseless.maroka:10)"},
         {"A", "B"}},
        {"index-keys.maroka",
         module("M", entity("A", "      <index name=\"ix\">\n        <index-field/>\n        <index-field name=\"\"/>\n"
                                 "        <index-field name=\"id\"/>\n        <index-field name=\"code\"/>\n"
                                 "      </index>\n")),
         {"The index-field of the index [ix] of the entity [\\M\\A] names no field; it is left out "
          "(index-keys.maroka:7)",
          "The index-field of the index [ix] of the entity [\\M\\A] names no field; it is left out "
          "(index-keys.maroka:8)",
          "The index-field names the field [code] of the entity [\\M\\A], which the entity does not define; the "
          "index adds it to the entity as a field (index-keys.maroka:10)"},
         {"A", "code"}},
        // Two projects that name each other: the module file's external module is not read.
        {"mutual-a.maroka",
         module("MA", entity("A", "")) + "  <external-module storage-path=\"mutual-b.maroka\"/>\n",
         {"External module [mutual-a.maroka] is named in a module file; only those the project file names are read "
          "(mutual-b.maroka:8)"},
         {"A", "B"}},
        {"nested.maroka",
         module("MN", entity("N", "")) + "  <external-module storage-path=\"nested-b.maroka\"/>\n",
         {"External module [unread.maroka] is named in a module file; only those the project file names are read "
          "(nested-b.maroka:8)"},
         {"N", "B"}},
    };
    WriteFile(m_work + "/mutual-b.maroka", head + module("MB", entity("B", "")) +
                                               "  <external-module storage-path=\"mutual-a.maroka\"/>\n</maroka>\n");
    WriteFile(m_work + "/nested-b.maroka", head + module("MB", entity("B", "")) +
                                               "  <external-module storage-path=\"unread.maroka\"/>\n</maroka>\n");
    // This file exists and is valid, so the warning about it comes from the rule for nested
    // modules and not from a missing file.
    WriteFile(m_work + "/unread.maroka", head + module("MU", entity("U", "")) + "</maroka>\n");
    for (const auto& c : cases)
    {
        WriteFile(m_work + "/" + c.file, head + c.body + "</maroka>\n");
        const QString pdf = QString(c.file).replace(".maroka", ".pdf");
        const stRun run = RunTool({"-open-project", c.file, "-export-image", pdf});
        EXPECT_EQ(0, run.status) << c.file << "\n" << run.all.toStdString();
        // Warnings go to standard error.
        const QStringList warnings = run.errors.split('\n').filter(QRegularExpression("^Warning: "));
        EXPECT_EQ(c.warnings.size(), warnings.size()) << c.file << "\n" << run.all.toStdString();
        // Stops at the shorter list. A difference in number has been reported above, and no entry
        // past the end is read.
        for (int i = 0; i < std::min(warnings.size(), c.warnings.size()); ++i)
            EXPECT_TRUE(warnings[i].contains(c.warnings[i])) << c.file << ": " << warnings[i].toStdString();
        const stRun text = RunProgram("pdftotext", {"-raw", m_work + "/" + pdf, "-"}, m_work);
        const QStringList lines = text.output.split('\n');
        for (const QString& name : c.drawn)
            EXPECT_TRUE(lines.contains(name)) << c.file << ": " << name.toStdString() << " not drawn\n"
                                              << text.output.toStdString();
    }
}

// A project of the oldest format is brought up to date before it loads: what is said about an
// element the update made names the line of the element it was made from, and a column's old
// layout, which a field does not take, is not told of.
TEST_F(VantorRun, AnOldFormatProjectIsToldOfAtTheLinesItWasWrittenAt)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    WriteFile(m_work + "/old.maroka", "<?xml version=\"1.0\"?>\n"
                                      "<zurnova version=\"1.0.200\" orm=\"Doctrine2\" name=\"Old\">\n"
                                      "  <module name=\"M\">\n"
                                      "    <table name=\"Post\" visPositionX=\"10\">\n"
                                      "      <column name=\"id\" type=\"integer\" visSizeX=\"3\"/>\n"
                                      "    </table>\n"
                                      "    <table name=\"PostTag\">\n"
                                      "      <column name=\"post_id\" type=\"integer\"/>\n"
                                      "    </table>\n"
                                      "    <foreign-key name=\"FK_tag\" from=\"PostTag\" to=\"Post\">\n"
                                      "      <orm-properties>\n"
                                      "        <attribute name=\"linkTo\">Tag</attribute>\n"
                                      "      </orm-properties>\n"
                                      "    </foreign-key>\n"
                                      "  </module>\n"
                                      "</zurnova>\n");
    const stRun run = RunTool({"-open-project", "old.maroka", "-export-image", "old.pdf"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    // The single warning is compared with all the messages joined, so a second one would break the
    // equality.
    EXPECT_EQ(MessageLines(run).join('\n').toStdString(),
              std::string("Warning: The many-to-many names the entity [Tag], which the project does not define; it is "
                          "drawn in the module [tmp] as a placeholder with only the fields its relations add "
                          "(old.maroka:10)"))
        << run.all.toStdString();
    const QStringList lines = RunProgram("pdftotext", {"-raw", m_work + "/old.pdf", "-"}, m_work).output.split('\n');
    // "Tag" is the placeholder for an entity the project doesn't define, and the last name is the
    // text drawn for the relation.
    for (const char* name : {"Post", "PostTag", "Tag", "Post <--> Tag"})
        EXPECT_TRUE(lines.contains(name)) << name << " not drawn\n" << lines.join('\n').toStdString();
}

// The listing's warnings (a loop of links beside the mapping) go to standard error with the others;
// the progress stays on standard output.
TEST_F(VantorRun, ListingWarningsGoToStandardError)
{
    MakeOneTableApplication();
    // The link's target is its own name, and it lies in the folder that is scanned for sources.
    ASSERT_TRUE(QFile::link("self", m_work + "/app/src/self"));
    const stRun run = RunTool({"-import-project", "app", "-orm", "doctrine2", "-export-image", "app.png"});
    EXPECT_EQ(0, run.status) << run.all.toStdString();
    EXPECT_TRUE(run.errors.contains("Warning: The link [app/src/self] is a loop of links (")) << run.all.toStdString();
    EXPECT_FALSE(run.output.contains("Warning:")) << run.all.toStdString();
    EXPECT_FALSE(run.all.contains("#WARNING:")) << run.all.toStdString();
    // The progress line has to be on standard output, which shows that the streams were told apart
    // and not moved to standard error together.
    EXPECT_TRUE(run.output.contains("Scanning for files...")) << run.all.toStdString();
    EXPECT_GT(QFileInfo(m_work + "/app.png").size(), 0);
}

// PHP reads its keywords and scalar type names in any letter case. Each ORM's fixture project,
// written again with them in upper case ("<?PHP", "CLASS Order EXTENDS Base", "PRIVATE ?INT $id",
// "USE X AS Y", "NEW ORM\Column", "RETURN $this->hasMany(...)", "Foo::CLASS") by PHP's own tokenizer, is
// drawn as the project as written, with the same warnings (save the letter case of the text they quote).
TEST_F(VantorRun, PhpKeywordsInAnyLetterCaseImportAsWritten)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString fixtures = QString(VK_VANTOR_DATA_SOURCE) + "/tests/fixtures/";
    const QString recase =
        QString(VK_VANTOR_DATA_SOURCE) + "/../../vkLibraries/vkProgramParser2/tests/oracle/phpKeywordCase.php";
    // Pairs of the ORM name for the command line and the fixture's folder below the test data.
    const char* cases[][2] = {
        {"doctrine2", "doctrine2/attributes"},
        {"doctrine2", "doctrine2/annotations"},
        {"doctrine2", "doctrine2/overrides"},
        {"doctrine2", "doctrine2/typedFieldsXml"},
        {"doctrine2", "doctrine2/typedTargets"},
        {"doctrine2", "doctrine2/staticphp"},
        {"doctrine2", "doctrine2/promoted"},
        {"doctrine2", "doctrine2/constants"},
        {"mongodbodm", "mongodbodm/blog"},
        {"laravel", "laravel/blog"},
        {"laravel", "laravel/imports"},
        {"laravel", "laravel-modern/shop"},
        {"cakephp", "cakephp/cms"},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        // A running number names the folders of a case, as the fixtures' own names contain
        // slashes.
        const QString name = QString::number(index++);
        // What a run leaves, first for the project as written and then for the one with its
        // keywords changed.
        QString seen[2];
        for (int recased = 0; recased < 2; ++recased)
        {
            const QString folder = name + (recased ? "-upper" : "-written");
            // With "-L" links are followed and their targets copied as files, so the change made
            // in place below reaches the copy and never a fixture behind a link.
            ASSERT_EQ(0, RunProgram("cp", {"-rL", fixtures + c[1], folder}, m_work).status) << c[1];
            if (recased)
            {
                // A shell is used for the pipe: find lists the sources and the script rewrites
                // each of them. The status of a pipe is that of its last command, here PHP's.
                ASSERT_EQ(0,
                          RunProgram("sh",
                                     {"-c", "find " + folder + " -name '*.php' | php " + recase + " --in-place upper"},
                                     m_work)
                              .status)
                    << c[1];
            }
            const stRun run = RunTool({"-import-project", folder, "-orm", c[0], "-export-image", folder + ".pdf"});
            // The drawn text keeps its letter case when it is compared. Only the messages are
            // turned to lower case, so a name whose case changed in the diagram would still be
            // noticed.
            const QString text = RunProgram("pdftotext", {"-raw", folder + ".pdf", "-"}, m_work).output;
            // A warning quotes the source's text as written.
            seen[recased] =
                QString::number(run.status) + "\n" + QString(run.errors).replace(folder, "F").toLower() + text;
        }
        EXPECT_EQ(seen[0].toStdString(), seen[1].toStdString()) << c[1];
        // Two runs that failed in the same way would be equal too, so the status at the start has
        // to be 0.
        EXPECT_TRUE(seen[0].startsWith("0\n")) << c[1] << "\n" << seen[0].toStdString();
    }
}

// A PHP name is read whole whatever its bytes: a Latin-1 letter of an old project's entity and a
// Cyrillic name are drawn as they stand (the Latin-1 letter as its character), for the ORMs that
// read names from the classes.
TEST_F(VantorRun, NamesOfPhpClassesAreReadWholeWhateverTheirBytes)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    // The ORM and its class, with | for a backslash.
    const char* cases[][2] = {
        {"doctrine2", "use Doctrine|ORM|Mapping as ORM; /** @ORM|Entity */ class Customer {\n"
                      "/** @ORM|Id @ORM|Column(type=\"integer\") */ private $id;\n"
                      "/** @ORM|Column(type=\"string\") */ private $gar\xE7on;\n"
                      "/** @ORM|Column(type=\"string\") */ private $\xD0\xB8\xD0\xBC\xD1\x8F;\n}\n"},
        {"mongodbodm", "use Doctrine|ODM|MongoDB|Mapping|Annotations as ODM; /** @ODM|Document */ class Customer {\n"
                       "/** @ODM|Id */ private $id;\n"
                       "/** @ODM|Field(type=\"string\") */ private $gar\xE7on;\n"
                       "/** @ODM|Field(type=\"string\") */ private $\xD0\xB8\xD0\xBC\xD1\x8F;\n}\n"},
    };
    for (const auto& c : cases)
    {
        // The ORM's name serves as the name of the project folder as well, so the two cases don't
        // share files.
        const QString folder = m_work + "/" + c[0];
        // The content is bytes and goes to the file as it stands, so the lone Latin-1 byte 0xE7 is
        // kept beside the Cyrillic name, which is UTF-8.
        WriteFile(folder + "/src/Customer.php",
                  QByteArray("<?php\nnamespace App;\n") + QByteArray(c[1]).replace('|', '\\'));
        const stRun run = RunTool({"-import-project", c[0], "-orm", c[0], "-export-image", folder + ".pdf"});
        EXPECT_EQ(0, run.status) << c[0] << "\n" << run.all.toStdString();
        // A name holding such bytes is not worth a warning: it has to be read like any other.
        EXPECT_FALSE(run.all.contains("Warning")) << c[0] << "\n" << run.all.toStdString();
        const QString text = RunProgram("pdftotext", {"-raw", folder + ".pdf", "-"}, m_work).output;
        // The Latin-1 byte 0xE7 is expected as the same letter in UTF-8, the two bytes 0xC3 0xA7.
        // The blank and colon after each name show that the name was drawn to its end, with the
        // type following.
        for (const char* name : {"gar\xC3\xA7on :", "\xD0\xB8\xD0\xBC\xD1\x8F :"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << c[0] << " " << name << "\n" << text.toStdString();
    }
}
