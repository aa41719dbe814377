// The restart with the huge-page heap: when it is made, and that runs it would break (through
// the dynamic loader, under valgrind) end normally and keep the process name.

#include "vantor/startupRestart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace
{
using Vantor::Startup::stRestartFacts;

// A run that opens a large project file where the restart serves.
stRestartFacts Wanted()
{
    // The facts not set here keep defaults that allow a restart: no tracer, no valgrind, no
    // tunables. A case can therefore turn the decision by changing one fact.
    stRestartFacts facts;
    facts.buildsModel = true;
    // The kernel puts brackets around the mode in force, so this line reads as "madvise", huge
    // pages only on request.
    facts.hugePageMode = "always [madvise] never";
    facts.startedAsItself = true;
    // Four times the bound is 1048576 bytes, so the size alone never stops the restart in a case
    // that does not change it.
    facts.projectBytes = 4 * Vantor::Startup::kRestartProjectBytes;
    return facts;
}

// The first row changes nothing and must restart. Without it, the rows that expect no restart
// would also pass for a decision that always refuses.
TEST(StartupRestart, IsMadeOnlyWhereItServes)
{
    struct stCase
    {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so a row can change
        // nothing but the facts passed to it.
        void (*change)(stRestartFacts&);
        bool restart;
    };
    // The size rows fix the edge at 262144 bytes: 262143 stays, 262144 restarts. Zero is a real
    // size and stays, while -1 means unknown and must not be compared with the bound as if it were
    // a small file.
    const stCase cases[] = {
        {"a model run", [](stRestartFacts&) {}, true},
        {"a run that builds no model", [](stRestartFacts& f) { f.buildsModel = false; }, false},
        {"huge pages always on", [](stRestartFacts& f) { f.hugePageMode = "[always] madvise never"; }, false},
        {"huge pages off", [](stRestartFacts& f) { f.hugePageMode = "always madvise [never]"; }, false},
        {"no huge-page file", [](stRestartFacts& f) { f.hugePageMode.clear(); }, false},
        {"the heap already on huge pages",
         [](stRestartFacts& f) {
             // The value 2 differs from the 1 that RestartTunables adds, so the row shows that a
             // caller's own setting of this tunable also rules out the restart.
             f.hasTunables = true;
             f.tunables = "glibc.malloc.hugetlb=2";
         },
         false},
        {"other tunables",
         [](stRestartFacts& f) {
             // A tunable that does not concern huge pages is no obstacle; KeepsTheCallersTunables
             // shows that it is carried over into the restart.
             f.hasTunables = true;
             f.tunables = "glibc.malloc.arena_max=2";
         },
         true},
        {"a debugger attached", [](stRestartFacts& f) { f.traced = true; }, false},
        {"under valgrind", [](stRestartFacts& f) { f.underValgrind = true; }, false},
        {"through the dynamic loader", [](stRestartFacts& f) { f.startedAsItself = false; }, false},
        {"a small project file", [](stRestartFacts& f) { f.projectBytes = 5000; }, false},
        {"an empty project file", [](stRestartFacts& f) { f.projectBytes = 0; }, false},
        {"a project file just under the bound",
         [](stRestartFacts& f) { f.projectBytes = Vantor::Startup::kRestartProjectBytes - 1; }, false},
        {"a project file of the bound",
         [](stRestartFacts& f) { f.projectBytes = Vantor::Startup::kRestartProjectBytes; }, true},
        {"no project file to measure (an import)", [](stRestartFacts& f) { f.projectBytes = -1; }, true},
    };
    for (const stCase& entry : cases)
    {
        // Fresh facts for each row, so that one row's change does not reach the next.
        stRestartFacts facts = Wanted();
        entry.change(facts);
        EXPECT_EQ(entry.restart, Vantor::Startup::ShouldRestartWithHugePages(facts)) << entry.name;
    }
}

// What the options say of a run: whether it builds a model (however an option is written; a word
// that is an option's value names none), and whether it only prints its version or help, so that
// it starts without the schema maps.
TEST(StartupFacts, TheOptionsTellModelRunsAndRunsThatOnlyPrint)
{
    // The two answers are not opposites: "-self-check" and an empty command line give false for
    // both. One model option outweighs "-help", and one other option, loose word or value, as in
    // "-version=1", is enough to end the print-only case.
    const struct
    {
        std::vector<std::string> arguments;
        bool buildsModel;
        bool onlyFacts;
    } cases[] = {
        {{"-open-project", "a.maroka", "-export-image", "a.pdf"}, true, false},
        {{"-export-image", "a.pdf", "-open-project", "a.maroka"}, true, false},
        {{"-self-test"}, true, false},
        {{"--import-database=x"}, true, false},
        {{"-import-project", "src"}, true, false},
        {{"-help", "-open-project", "a.maroka"}, true, false},
        {{"-version"}, false, true},
        {{"-help"}, false, true},
        {{"--help"}, false, true},
        {{"-help", "-version"}, false, true},
        {{}, false, false},
        {{"-version=1"}, false, false},
        {{"-version", "-self-check"}, false, false},
        {{"-version", "-xslt", "a.xsl"}, false, false},
        {{"-version", "a.maroka"}, false, false},
        {{"-versions"}, false, false},
        {{"-xslt", "open-project"}, false, false},
        {{"-open-projects", "a.maroka"}, false, false},
        {{"-self-check"}, false, false},
    };
    for (const auto& entry : cases)
    {
        // The rows have no names, so the joined arguments identify the failing one.
        std::string line;
        for (const std::string& argument : entry.arguments)
            line += argument + " ";
        EXPECT_EQ(entry.buildsModel, Vantor::Startup::BuildsModel(entry.arguments)) << "[" << line << "]";
        EXPECT_EQ(entry.onlyFacts, Vantor::Startup::OnlyPrintsFacts(entry.arguments)) << "[" << line << "]";
    }
}

// The caller's text comes first and the huge-page item last, joined by a colon, which is how
// GLIBC_TUNABLES separates its items.
TEST(StartupRestart, KeepsTheCallersTunables)
{
    stRestartFacts facts = Wanted();
    EXPECT_EQ("glibc.malloc.hugetlb=1", Vantor::Startup::RestartTunables(facts));
    // The variable is now set but its text is still empty. The result must not begin with a colon,
    // so it equals the one for an unset variable.
    facts.hasTunables = true;
    EXPECT_EQ("glibc.malloc.hugetlb=1", Vantor::Startup::RestartTunables(facts));
    facts.tunables = "glibc.malloc.arena_max=2";
    EXPECT_EQ("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", Vantor::Startup::RestartTunables(facts));
}

TEST(StartupRestart, ATunableIsNamedOnlyByItsWholeName)
{
    // An item counts only when the text before its "=" is the whole name. An empty value still
    // names the tunable, the bare name without "=" does not, and neither does the name standing as
    // another item's value. Empty items, as in "::" or after a last colon, do not hide the others.
    const struct
    {
        const char* tunables;
        bool named;
    } cases[] = {
        {nullptr, false},
        {"", false},
        {"glibc.malloc.mxfast=0", true},
        {"glibc.malloc.mxfast=", true},
        {"glibc.malloc.arena_max=2:glibc.malloc.mxfast=64", true},
        {"glibc.malloc.mxfast=64:glibc.malloc.hugetlb=1", true},
        {"glibc.malloc.hugetlb=1", false},
        {"glibc.malloc.mxfastbins=0", false},
        {"xglibc.malloc.mxfast=0", false},
        {"glibc.malloc.mxfas=0", false},
        {"glibc.malloc.mxfast", false},
        {"glibc.malloc.arena_max=glibc.malloc.mxfast", false},
        {"glibc.malloc.hugetlb=1::glibc.malloc.mxfast=0:", true},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.named, Vantor::Startup::NamesTunable(entry.tunables, "glibc.malloc.mxfast"))
            << "[" << (entry.tunables ? entry.tunables : "(null)") << "]";
}

// The facts of this process read with the options as its command line.
stRestartFacts ReadFactsOf(std::vector<std::string> arguments)
{
    // The program's name takes the place of argv[0], so the options start at index 1 as in a real
    // command line. It must be inserted before the pointers are gathered, since an insertion moves
    // the strings they point into.
    arguments.insert(arguments.begin(), "vantor_tests");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    // As in main, a null pointer ends argv and is not counted in argc.
    argv.push_back(nullptr);
    // The address of BuildsModel serves as the code address because that function is linked into
    // the test program, which makes the program's own file the one to compare with /proc/self/exe.
    return Vantor::Startup::ReadRestartFacts(static_cast<int>(arguments.size()), argv.data(),
                                             reinterpret_cast<const void*>(&Vantor::Startup::BuildsModel));
}

// A model run reads this process as started by the kernel without tracer; a run whose options
// build no model reads nothing of the process (the facts keep their defaults) and is decided on
// its options alone.
TEST(StartupRestart, ReadsThisProcessOnlyForAModelRun)
{
    // The option alone makes this a model run. It has no file name after it, so the size checked
    // below stays at -1.
    const stRestartFacts facts = ReadFactsOf({"-open-project"});
    EXPECT_TRUE(facts.buildsModel);
    // This and the next two checks describe how the tests themselves were started: they fail when
    // the test program runs under a debugger, under valgrind or through the dynamic loader.
    EXPECT_TRUE(facts.startedAsItself);
    EXPECT_FALSE(facts.traced);
    EXPECT_FALSE(facts.underValgrind);
    const std::string own = Vantor::Startup::OwnExecutablePath();
    // With no slash in the path, rfind gives npos and adding 1 wraps to 0, so an empty path fails
    // the comparison instead of making substr throw.
    EXPECT_EQ("vantor_tests", own.substr(own.rfind('/') + 1)) << own;
    EXPECT_EQ(-1, facts.projectBytes);

    // Same process and same code address as above, so startedAsItself can be false here only
    // because the process was not looked at.
    const stRestartFacts none = ReadFactsOf({"-version"});
    EXPECT_FALSE(none.buildsModel);
    EXPECT_FALSE(none.startedAsItself);
    EXPECT_EQ("", none.hugePageMode);
    EXPECT_FALSE(Vantor::Startup::ShouldRestartWithHugePages(none));
}

// The project file's size is read from "-open-project FILE" and "-open-project=FILE"; a missing
// file or a folder leaves it unknown.
TEST(StartupRestart, ReadsTheSizeOfTheProjectFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string file = folder.filePath("p.maroka").toStdString();
    {
        // The inner block closes the file at its end, so all 1234 bytes are on disk before a row
        // measures them.
        QFile out(QString::fromStdString(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(1234, 'x'));
    }
    const std::string missing = folder.filePath("missing.maroka").toStdString();
    const std::string folderPath = folder.path().toStdString();
    // The file's place among the options does not matter. The last row names the same existing
    // file through "-import-project" and still gets -1: only "-open-project" names a file to
    // measure.
    const struct
    {
        std::vector<std::string> arguments;
        long long bytes;
    } cases[] = {
        {{"-open-project", file, "-export-image", "a.pdf"}, 1234},
        {{"--open-project=" + file}, 1234},
        {{"-export-image", "a.pdf", "-open-project", file}, 1234},
        {{"-open-project", missing}, -1},
        {{"-open-project", folderPath}, -1},
        {{"-open-project"}, -1},
        {{"-import-project", file}, -1},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.bytes, ReadFactsOf(entry.arguments).projectBytes) << entry.arguments[0];
}

// A copy of the tool and the shop sample in a temporary folder.
class StartupRestartRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(m_folder.isValid());
        // The copy has to be called "vantor", since KeepsTheProcessName looks for that name in the
        // running process.
        m_exe = m_folder.path() + "/bin/vantor";
        QDir().mkpath(m_folder.path() + "/bin");
        ASSERT_TRUE(QFile::copy(VK_VANTOR_EXECUTABLE, m_exe));
        ASSERT_TRUE(QFile::copy(VK_VANTOR_DATA_FILE, m_folder.path() + "/bin/Vantor.gfs"));
        QFile::setPermissions(m_exe, QFile::permissions(m_exe) | QFileDevice::ExeOwner);
        // Tests work on copies, so KeepsTheProcessName can append to the project without changing
        // the sample.
        for (const char* name : {"shop.maroka", "catalog.module.xml"})
            ASSERT_TRUE(QFile::copy(QString(VK_SAMPLE_FOLDER) + "/" + name, m_folder.path() + "/" + name));
        m_project = m_folder.path() + "/shop.maroka";
    }

    // Starts the program with the arguments; `watch` is called while it runs.
    int Run(const QString& program, const QStringList& arguments, const std::function<void(qint64)>& watch = {})
    {
        QProcess process;
        // The child inherits the caller's environment, then gets a home and a configuration folder
        // inside the temporary one, so that the user's own settings don't influence the run.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", m_folder.path());
        env.insert("XDG_CONFIG_HOME", m_folder.path() + "/.config");
        // A huge-page tunable inherited from the caller would rule out the restart that
        // KeepsTheProcessName needs.
        env.remove("GLIBC_TUNABLES");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_folder.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted(30000));
        // Each round waits up to 2 ms for the end and then calls `watch`. An empty function
        // converts to false, so runs without one skip the loop.
        while (watch && process.state() == QProcess::Running && !process.waitForFinished(2))
            watch(process.processId());
        // waitForFinished returns false for a process that has already ended, so it is called only
        // while one is left. The limit is five minutes.
        if (process.state() != QProcess::NotRunning)
        {
            EXPECT_TRUE(process.waitForFinished(300000));
        }
        m_output = QString::fromUtf8(process.readAll());
        // A crash gives -1, which can't be mistaken for the 0 the tests expect.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // These options build a model, so each run made with them goes through the restart decision.
    QStringList ExportArguments(const QString& image) const
    {
        return {"-open-project", m_project, "-export-image", image};
    }

    // Each test gets its own fixture object, and the folder is deleted with it, along with the
    // copies and exported images.
    QTemporaryDir m_folder;
    QString m_exe;
    QString m_project;
    QString m_output;
};

TEST_F(StartupRestartRun, KeepsTheProcessName)
{
    // A project file past the bound, so the run starts itself again.
    {
        // The block closes the file before the run starts, so the tool sees the full size.
        QFile project(m_project);
        ASSERT_TRUE(project.open(QIODevice::Append));
        // The padding alone is 262144 bytes, so the file passes the bound whatever the sample's
        // size. As an XML comment it adds nothing to the project's content.
        project.write("\n<!-- " + QByteArray(Vantor::Startup::kRestartProjectBytes, 'x') + " -->\n");
    }
    QSet<QString> names;
    const int status = Run(m_exe, ExportArguments(m_folder.path() + "/out.png"), [&](qint64 pid) {
        // The kernel sets comm from the name of the file that was executed. A restart through the
        // link /proc/self/exe would show up as "exe", one through the resolved path stays
        // "vantor".
        QFile comm(QString("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly))
            names.insert(QString::fromUtf8(comm.readAll()).trimmed());
    });
    EXPECT_EQ(0, status) << m_output.toStdString();
    // This also proves that at least one sample was taken; with an empty set the next check would
    // pass without showing anything.
    EXPECT_TRUE(names.contains("vantor")) << QStringList(names.values()).join(',').toStdString();
    EXPECT_FALSE(names.contains("exe")) << QStringList(names.values()).join(',').toStdString();
}

TEST_F(StartupRestartRun, ExportsThroughTheDynamicLoader)
{
    // The loader's path is that of x86-64 Linux with glibc.
    const QString loader = "/lib64/ld-linux-x86-64.so.2";
    ASSERT_TRUE(QFileInfo::exists(loader));
    // The tool then sees the loader as its executable and finds its data file in the working folder.
    ASSERT_TRUE(QFile::copy(VK_VANTOR_DATA_FILE, m_folder.path() + "/Vantor.gfs"));
    const QString image = m_folder.path() + "/loader.png";
    // The loader takes the program to run as its first argument, and the tool's own options
    // follow.
    EXPECT_EQ(0, Run(loader, QStringList{m_exe} + ExportArguments(image))) << m_output.toStdString();
    // QFileInfo gives size 0 for a missing file too, so this covers both no image and an empty
    // one.
    EXPECT_GT(QFileInfo(image).size(), 0) << m_output.toStdString();
}

TEST_F(StartupRestartRun, ExportsUnderValgrind)
{
    const QString valgrind = QStandardPaths::findExecutable("valgrind");
    ASSERT_FALSE(valgrind.isEmpty()) << "valgrind is installed by scripts/install-deps.sh";
    const QString image = m_folder.path() + "/valgrind.png";
    // The "none" tool runs the program under valgrind without any checking, which is enough to
    // test that the run ends normally there.
    EXPECT_EQ(0, Run(valgrind, QStringList{"-q", "--tool=none", m_exe} + ExportArguments(image)))
        << m_output.toStdString();
    EXPECT_GT(QFileInfo(image).size(), 0) << m_output.toStdString();
}
} // namespace
