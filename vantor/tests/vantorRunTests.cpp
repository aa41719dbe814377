// The tool as a user runs it: a copy of the executable in a temporary folder, run without a
// shell, its standard output and exit status checked.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <boost/version.hpp>

#include <sys/stat.h>

namespace
{
struct stRun
{
    int status = -1;
    QString output;
};

stRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder,
          const QStringList& environment = QStringList())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted(30000)) << program.toStdString();
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    stRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// A copy of the tool in <temp>/bin, with or without its data file beside it.
class VantorRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_bin = m_folder.path() + "/bin";
        QDir().mkpath(m_bin);
        m_exe = m_bin + "/vantor";
        ASSERT_TRUE(QFile::copy(VK_VANTOR_EXECUTABLE, m_exe));
        QFile::setPermissions(m_exe, QFile::permissions(m_exe) | QFileDevice::ExeOwner);
        m_work = m_folder.path() + "/work";
        QDir().mkpath(m_work);
    }

    void CopyDataFile(const QString& target) { ASSERT_TRUE(QFile::copy(VK_VANTOR_DATA_FILE, target)); }

    stRun RunTool(const QStringList& arguments, const QStringList& environment = QStringList())
    {
        return RunProgram(m_exe, arguments, m_work, environment);
    }

    QTemporaryDir m_folder;
    QString m_bin;
    QString m_exe;
    QString m_work;
};

const char kStartLines[] = "Vantor for mac 64-bit version 1.1.3.56\n"
                           "Qt libraries: loaded: " QT_VERSION_STR " (compiled: " QT_VERSION_STR ")\n"
                           "Initializing Vantor system...\n";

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
    "\n"
    "For more information check vantor website https://www.vantor.invalid/\n"
    "---------------------------------------------------------------\n"
    "Example of usage: \n"
    "\n"
    "Import doctrine project and export it to image without border: \n"
    "vantor -import-project project/path/Test -orm Doctrine -export-image image/path/output.png -without-border \n "
    "\n"
    "\n";

QString PkgConfigVersion(const char* package)
{
    stRun run = RunProgram("pkg-config", {"--modversion", package}, QDir::currentPath());
    return run.output.trimmed();
}
} // namespace

TEST_F(VantorRun, HelpIsPrintedByteForByte)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QList<QStringList> commandLines = {{}, {"-help"}, {"-open-project", "missing.maroka", "-help"},
                                             {"-import-project", "x", "-help", "-orm", "doctrine"}};
    for (const QStringList& arguments : commandLines)
    {
        const stRun run = RunTool(arguments);
        EXPECT_EQ(0, run.status) << arguments.join(' ').toStdString();
        EXPECT_EQ(QString(kStartLines) + kHelp, run.output) << arguments.join(' ').toStdString();
    }
}

TEST_F(VantorRun, VersionIsAnsweredBeforeTheDispatch)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const stRun run = RunTool({"-version"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(QString(kStartLines) + "Vantor for mac 64-bit version 1.1.3.56\n", run.output);
}

TEST_F(VantorRun, SelfCheckRequiresTheBuildsLibrariesAndEndsAtTheMissingConfiguration)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const stRun run = RunTool({"-self-check"});
    EXPECT_EQ(231, run.status);
    const QString qt = PkgConfigVersion("Qt5Core");
    const QString expected = QString(kStartLines) + "Application self check...\n" +
                             "Checking [Qt] version. Required [" + qt + "], current [" + qt + "].\n" +
                             "Checking [Qt] version. Required [" + qt + "], current [" + qt + "].\n" +
                             "Checking [Boost] version. Required [" + BOOST_LIB_VERSION + "], current [" +
                             BOOST_LIB_VERSION + "].\n" + "Checking [XmlManipulator] version. Required [" +
                             PkgConfigVersion("libxml-2.0") + "], current [" + PkgConfigVersion("libxml-2.0") + "].\n" +
                             "Checking [XsltManipulator] version. Required [" + PkgConfigVersion("libxslt") +
                             "], current [" + PkgConfigVersion("libxslt") + "].\n" + "Testing ORM frameworks...\n" +
                             "*****************************\n*** Unhandled Velkor exception\n";
    EXPECT_TRUE(run.output.startsWith(expected)) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("is not available in this build")) << run.output.toStdString();
}

TEST_F(VantorRun, ReportedErrorsEndWithOneAndEscapingExceptionsWith999)
{
    CopyDataFile(m_bin + "/Vantor.gfs");
    const QString missing = m_work + "/missing.maroka";
    struct stCase
    {
        QStringList arguments;
        int status;
        QStringList lines;
    };
    const QList<stCase> cases = {
        {{"-open-project", missing}, 1, {"Opening project [" + missing + "]", "Error: Can't find project [" + missing + "]"}},
        {{"-open-project", missing, "-verbose"}, 231, {"Opening project [" + missing + "]", "*** Unhandled Velkor exception"}},
        {{"-import-project", m_work},
         1,
         {"Error: Missing `orm` argument. Check help for more info.",
          "Error: No project imported or opened. Use `import-project`,`open-project` or `import-database` parameter "
          "with directory to your project."}},
        {{"-unknown-option"}, 1, {"Error: No project imported or opened."}},
    };
    for (const stCase& entry : cases)
    {
        const stRun run = RunTool(entry.arguments);
        EXPECT_EQ(entry.status, run.status) << entry.arguments.join(' ').toStdString();
        int from = 0;
        for (const QString& line : entry.lines)
        {
            const int at = run.output.indexOf(line, from);
            EXPECT_GE(at, 0) << line.toStdString() << "\n" << run.output.toStdString();
            from = at < 0 ? from : at;
        }
    }
}

TEST_F(VantorRun, DataFileBesideTheExecutableWinsOverResourcesWhichWinsOverTheWorkingFolder)
{
    // A damaged copy in the place that is searched first shows that this place was chosen.
    struct stCase
    {
        const char* besideExecutable;
        const char* resources;
        const char* workingFolder;
        int status;
    };
    const stCase cases[] = {
        {"damaged", "valid", "valid", 231},
        {"valid", "damaged", "damaged", 0},
        {nullptr, "damaged", "valid", 231},
        {nullptr, "valid", "damaged", 0},
        {nullptr, nullptr, "valid", 0},
        {nullptr, nullptr, "damaged", 231},
    };
    for (const stCase& entry : cases)
    {
        QTemporaryDir root;
        const QString bin = root.path() + "/bin";
        const QString work = root.path() + "/work";
        QDir().mkpath(bin);
        QDir().mkpath(work);
        QDir().mkpath(root.path() + "/Resources");
        ASSERT_TRUE(QFile::copy(VK_VANTOR_EXECUTABLE, bin + "/vantor"));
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
        const stRun run = RunProgram(bin + "/vantor", {"-version"}, work);
        EXPECT_EQ(entry.status, run.status) << run.output.toStdString();
    }
}

TEST_F(VantorRun, MissingDataFileNamesTheFileAndTheThreePlaces)
{
    const stRun run = RunTool({"-version"});
    EXPECT_EQ(231, run.status);
    const QString message = QString("Can't find GFS file [Vantor.gfs] at any know data path\n") + m_bin +
                            "/Vantor.gfs\n" + m_bin + "/../Resources/Vantor.gfs\n" + m_work + "/Vantor.gfs";
    EXPECT_TRUE(run.output.contains(message)) << run.output.toStdString();
}
