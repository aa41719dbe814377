// Temporaries of a stopped run: the signal handlers remove what is registered and end the process
// by the signal; a later writer or held folder removes only what no live process holds.
#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "vkCore/vkFileSystem/helpers/temporaryCleanup.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "testUtil.h"

#include <boost/filesystem/operations.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace Velkor;
using namespace FsTest;
namespace fs = boost::filesystem;
namespace Cleanup = Velkor::TemporaryCleanup;

namespace
{
class TemporaryCleanupTest : public TempDirTest
{
protected:
    std::string P(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }
    static void Touch(const std::string& path, const std::string& content = "x") { std::ofstream(path) << content; }
    static void Age(const std::string& path)
    {
        const struct utimbuf old = {std::time(nullptr) - 3600, std::time(nullptr) - 3600};
        ::utime(path.c_str(), &old);
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (fs::directory_iterator it(m_dir.path().toStdString()), end; it != end; ++it)
            names.insert(it->path().filename().string());
        return names;
    }
    // A descriptor of the file that holds its lock, as a live writer does.
    static int Hold(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_TRUE(Cleanup::LockDescriptor(fd));
        return fd;
    }
};

// Waits for the child and checks that the signal ended it.
void ExpectEndedBySignal(pid_t child, int signal)
{
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(signal, WTERMSIG(status));
}

// A child whose standard output and error are a pipe's write end (the read end, where one is
// given, closed in it); the parent's buffered output is written first, so the child holds none.
pid_t ForkOntoPipe(int writeEnd, int readEnd)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::dup2(writeEnd, STDOUT_FILENO);
        ::dup2(writeEnd, STDERR_FILENO);
        ::close(writeEnd);
        if (readEnd >= 0)
            ::close(readEnd);
    }
    return child;
}
} // namespace

TEST_F(TemporaryCleanupTest, TermAndIntRemoveWhatIsRegisteredAndEndTheProcessBySignal)
{
    for (int signal : {SIGTERM, SIGINT})
    {
        const std::string file = P("out.png.tmp"), folder = P("work"), kept = P("kept.tmp"), released = P("done.tmp");
        fs::create_directories(folder + "/deep/er");
        Touch(file);
        Touch(kept);
        Touch(released);
        Touch(folder + "/document.pdf");
        Touch(folder + "/deep/er/part");
        ASSERT_EQ(0, ::symlink(kept.c_str(), (folder + "/link").c_str()));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::signal(signal, SIG_DFL);
            Cleanup::InstallSignalCleanup();
            Cleanup::CRegistration a(file, false), b(folder, true), c(released, false);
            c.Release();
            ::kill(::getpid(), signal);
            ::_exit(0);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectEndedBySignal(child, signal));
        // The link inside the folder goes, the file it leads to stays.
        EXPECT_EQ(Names(), (std::set<std::string>{"done.tmp", "kept.tmp"})) << signal;
        fs::remove(kept);
        fs::remove(released);
    }
}

// What standard output holds is written out, and standard error gets one line naming the signal
// that stopped the run; where they are a pipe no one reads, the signal still ends the process.
TEST_F(TemporaryCleanupTest, AStoppedRunWritesOutWhatItHeldAndNamesTheSignal)
{
    for (const auto& c : {std::make_pair(SIGTERM, "SIGTERM"), std::make_pair(SIGINT, "SIGINT"),
                          std::make_pair(SIGHUP, "SIGHUP"), std::make_pair(SIGPIPE, "SIGPIPE")})
    {
        for (bool unread : {false, true})
        {
            int pipe[2];
            ASSERT_EQ(0, ::pipe(pipe));
            if (unread)
                ::close(pipe[0]);
            const pid_t child = ForkOntoPipe(pipe[1], unread ? -1 : pipe[0]);
            ASSERT_GE(child, 0);
            if (child == 0)
            {
                ::signal(c.first, SIG_DFL);
                Cleanup::InstallSignalCleanup();
                // Held in the buffer, as a pipe's lines are.
                std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
                std::fputs("Opening project [p]\nGenerating model diagram...\n", stdout);
                ::kill(::getpid(), c.first);
                ::_exit(0);
            }
            ::close(pipe[1]);
            std::string text;
            char buffer[256];
            for (ssize_t n; !unread && (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<size_t>(n));
            if (!unread)
                ::close(pipe[0]);
            ASSERT_NO_FATAL_FAILURE(ExpectEndedBySignal(child, c.first)) << c.second << " " << unread;
            if (!unread)
            {
                EXPECT_EQ(text, "Opening project [p]\nGenerating model diagram...\nError: The run was stopped by " +
                                    std::string(c.second) + " before it ended\n");
            }
        }
    }
}

TEST_F(TemporaryCleanupTest, AStoppedRunWhoseOutputPipeIsFullEndsAtOnce)
{
    int pipe[2];
    ASSERT_EQ(0, ::pipe(pipe));
    const pid_t child = ForkOntoPipe(pipe[1], pipe[0]);
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::signal(SIGTERM, SIG_DFL);
        Cleanup::InstallSignalCleanup();
        std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
        std::fputs("Opening project [p]\n", stdout);
        // Waits in a write once the pipe is full, as a run whose reader stopped reading does.
        const std::string block(65536, 'x');
        for (;;)
            if (::write(STDERR_FILENO, block.data(), block.size()) < 0)
                ::_exit(3);
    }
    ::close(pipe[1]);
    int held = 0;
    for (int i = 0; i < 500 && held < 65536; ++i)
    {
        ::usleep(10000);
        ASSERT_EQ(0, ::ioctl(pipe[0], FIONREAD, &held));
    }
    ASSERT_GE(held, 65536);
    ::kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 300 && ended == 0; ++i)
    {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0)
            ::usleep(10000);
    }
    if (ended == 0)
    {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(pipe[0]);
    ASSERT_EQ(child, ended) << "the stopped run waited on its full pipe";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGTERM, WTERMSIG(status));
}

TEST_F(TemporaryCleanupTest, ASignalTheProcessIgnoredAtStartStaysIgnored)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::signal(SIGINT, SIG_IGN);
        Cleanup::InstallSignalCleanup();
        ::kill(::getpid(), SIGINT);
        ::_exit(7);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(7, WEXITSTATUS(status));
}

// A writer's own temporary file is locked while it writes; opening the target removes the target's
// temporary files that no one holds, new empty ones aside, and nothing of other names.
TEST_F(TemporaryCleanupTest, AWriterRemovesTheStaleTemporariesOfItsTargetOnly)
{
    const std::string target = P("out.png");
    Touch(target, "old");
    const std::string stale = P(".out.png.abcdEFGH12.tmp"), empty = P(".out.png.emptyEMPTY.tmp"),
                      oldEmpty = P(".out.png.oldEMPTY12.tmp"), held = P(".out.png.heldHELD12.tmp"),
                      other = P(".other.png.abcdEFGH12.tmp"), odd = P(".out.png.short.tmp");
    for (const std::string& path : {stale, other, odd})
        Touch(path);
    Touch(empty, "");
    Touch(oldEmpty, "");
    Age(oldEmpty);
    const int holder = Hold(held);
    Touch(held);

    // Named temporary files, as on a filesystem without unnamed ones.
    FileDetail::SetUnnamedTemporaries(false);
    std::string error;
    FileDetail::CReplacingFileWriter writer{fs::path(target)};
    ASSERT_TRUE(writer.Open(error)) << error;
    FileDetail::SetUnnamedTemporaries(true);
    std::set<std::string> names = Names();
    EXPECT_EQ(0u, names.count(".out.png.abcdEFGH12.tmp"));
    EXPECT_EQ(0u, names.count(".out.png.oldEMPTY12.tmp"));
    for (const char* name : {".out.png.emptyEMPTY.tmp", ".out.png.heldHELD12.tmp", ".other.png.abcdEFGH12.tmp",
                             ".out.png.short.tmp", "out.png"})
        EXPECT_EQ(1u, names.count(name)) << name;
    // The writer's own file is held while it writes, and a second writer leaves it.
    std::string own;
    for (const std::string& name : names)
        if (name.size() == std::string(".out.png.XXXXXXXXXX.tmp").size() &&
            !std::set<std::string>{".out.png.emptyEMPTY.tmp", ".out.png.heldHELD12.tmp"}.count(name))
            own = P(name);
    ASSERT_FALSE(own.empty());
    EXPECT_TRUE(Cleanup::IsHeld(own));
    ASSERT_TRUE(writer.Write("new", 3));
    {
        FileDetail::CReplacingFileWriter second{fs::path(target)};
        ASSERT_TRUE(second.Open(error)) << error;
        EXPECT_TRUE(fs::exists(own));
    }
    ASSERT_TRUE(writer.Commit(error)) << error;
    EXPECT_EQ("new", ReadAll(CFilePath(target.c_str())));
    ::close(holder);
    EXPECT_FALSE(Cleanup::IsHeld(held));
}

// Every stopping signal removes what is registered, a temporary folder and file among it; a write
// past the file-size limit fails instead of ending the process; and a writer's unnamed temporary
// file leaves nothing beside the target even when the process is killed.
TEST_F(TemporaryCleanupTest, StoppedRunsLeaveNothingAndAFileSizeLimitIsAnError)
{
    fs::create_directories(P("tmp"));
    ::setenv("TMPDIR", P("tmp").c_str(), 1);
    auto inTemporary = [this] {
        size_t count = 0;
        for (fs::directory_iterator it(P("tmp")), end; it != end; ++it)
            ++count;
        return count;
    };
    for (int signal : {SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGKILL})
    {
        SCOPED_TRACE(signal);
        Touch(P("out.png"), "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::signal(signal, SIG_DFL);
            struct rlimit noCore = {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            Cleanup::InstallSignalCleanup();
            CTemporaryDirectory folder(XString("vantor-import"));
            CTemporaryFile file(XString("tmp"), XString("xml"), XString("<x/>"));
            std::string error;
            FileDetail::CReplacingFileWriter writer{fs::path(P("out.png"))};
            if (!writer.Open(error) || !writer.Write("half", 4))
                ::_exit(3);
            ::kill(::getpid(), signal);
            ::_exit(0);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectEndedBySignal(child, signal));
        // Nothing beside the target, even after a kill; the signals the run handles also remove
        // its temporary folder and file.
        EXPECT_EQ(Names(), (std::set<std::string>{"out.png", "tmp"}));
        EXPECT_EQ("old", ReadAll(CFilePath(P("out.png").c_str())));
        EXPECT_EQ(signal == SIGKILL ? 2u : 0u, inTemporary());
        fs::remove_all(P("tmp"));
        fs::create_directories(P("tmp"));
    }
    ::unsetenv("TMPDIR");

    // ulimit -f: the write fails with "File too large", the target stays.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        Cleanup::InstallSignalCleanup();
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(8192, 'x');
        std::string error;
        const bool written = FileDetail::WriteFileReplacing(fs::path(P("out.png")), big.data(), big.size(), error);
        ::_exit(!written && error == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ(Names(), (std::set<std::string>{"out.png", "tmp"}));
    EXPECT_EQ("old", ReadAll(CFilePath(P("out.png").c_str())));
}

// A temporary directory is the run's scratch while it lives: below it (not beside it) a writer
// looks for no stale temporaries, and a file written there still replaces its target whole.
TEST_F(TemporaryCleanupTest, ATemporaryDirectoryIsScratchForTheWritersBelowIt)
{
    std::string folder;
    {
        CTemporaryDirectory scratch(XString("scratch"));
        folder = scratch.GetFileName().GetAsPCXSTR();
        ASSERT_TRUE(fs::is_directory(folder));
        const struct
        {
            std::string path;
            bool inside;
        } cases[] = {{folder + "/a.xml", true},
                     {folder + "/deeper/a.xml", true},
                     {folder + "/../" + fs::path(folder).filename().string() + "/a.xml", true},
                     {folder + "2/a.xml", false},
                     {fs::path(folder).parent_path().string() + "/a.xml", false}};
        for (const auto& c : cases)
            EXPECT_EQ(c.inside, FileDetail::IsInScratchFolder(fs::path(c.path))) << c.path;

        const std::string target = folder + "/out.xml";
        const std::string stale = folder + "/.out.xml.abcdEFGH12.tmp";
        Touch(stale);
        std::string error;
        ASSERT_TRUE(FileDetail::WriteFileReplacing(fs::path(target), "new", 3, error)) << error;
        EXPECT_EQ("new", ReadAll(CFilePath(target.c_str())));
        EXPECT_TRUE(fs::exists(stale));
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(FileDetail::IsInScratchFolder(fs::path(folder + "/a.xml")));
    // Outside a scratch folder the stale temporary goes, as before.
    const std::string target = P("out.xml"), stale = P(".out.xml.abcdEFGH12.tmp");
    Touch(stale);
    std::string error;
    ASSERT_TRUE(FileDetail::WriteFileReplacing(fs::path(target), "new", 3, error)) << error;
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(TemporaryCleanupTest, HeldFoldersGoWithTheirObjectAndStaleOnesWithTheNextOne)
{
    const std::string base = m_dir.path().toStdString();
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved ? saved : "";
    ::setenv("TMPDIR", base.c_str(), 1);
    // Left by runs that were killed: one with its lock file, one killed before it made one, one
    // just being made; one a live run holds, one of another prefix, one of another naming.
    for (const char* name :
         {"work-11-aaaaaa", "work-12-bbbbbb", "work-13-cccccc", "work-14-dddddd", "other-15-eeeeee", "work-x-ffffff"})
        fs::create_directories(P(name));
    Touch(P("work-11-aaaaaa/.lock"));
    Touch(P("work-11-aaaaaa/document.pdf"));
    Age(P("work-12-bbbbbb"));
    const int holder = Hold(P("work-14-dddddd/.lock"));
    Age(P("other-15-eeeeee"));
    Age(P("work-x-ffffff"));
    std::string made;
    {
        Cleanup::CHeldTemporaryFolder folder("work");
        ASSERT_TRUE(folder.IsValid()) << folder.GetError();
        made = folder.GetPath();
        EXPECT_EQ(base + "/work-" + std::to_string(::getpid()) + "-", made.substr(0, made.size() - 6));
        EXPECT_TRUE(Cleanup::IsHeld(made + "/.lock"));
        struct stat st;
        ASSERT_EQ(0, ::stat(made.c_str(), &st));
        EXPECT_EQ(0700u, st.st_mode & 0777u);
        Touch(made + "/document.pdf");
        EXPECT_EQ(Names(), (std::set<std::string>{"work-13-cccccc", "work-14-dddddd", "other-15-eeeeee",
                                                  "work-x-ffffff", fs::path(made).filename().string()}));
    }
    EXPECT_FALSE(fs::exists(made));
    ::close(holder);
    Cleanup::RemoveStaleHeldFolders(base, "work");
    EXPECT_EQ(Names(), (std::set<std::string>{"work-13-cccccc", "other-15-eeeeee", "work-x-ffffff"}));
    if (saved)
        ::setenv("TMPDIR", previous.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

namespace
{
// The run's temporaries are known while they live: a registered file, a registered folder and
// what lies in it; a path that only starts like one, or one beside it, is not.
TEST_F(TemporaryCleanupTest, TheRunsTemporariesAreKnownWhileTheyLive)
{
    std::string file, folder;
    {
        CTemporaryFile temporary(XString("known"), XString(".xml"), XString(XString::GetNullString()));
        CTemporaryDirectory directory(XString("known"));
        file = temporary.GetFileName().GetAsString().GetString();
        folder = directory.GetFileName().GetAsString().GetString();
        EXPECT_TRUE(Cleanup::IsRunTemporary(file));
        EXPECT_TRUE(Cleanup::IsRunTemporary(folder));
        EXPECT_TRUE(Cleanup::IsRunTemporary(folder + "/project.maroka"));
        EXPECT_FALSE(Cleanup::IsRunTemporary(folder + "x/project.maroka"));
        EXPECT_FALSE(Cleanup::IsRunTemporary(file + ".alone.xml"));
        EXPECT_FALSE(Cleanup::IsRunTemporary(P("project.maroka")));
        EXPECT_FALSE(Cleanup::IsRunTemporary(""));
    }
    EXPECT_FALSE(Cleanup::IsRunTemporary(file));
    EXPECT_FALSE(Cleanup::IsRunTemporary(folder + "/project.maroka"));
}
} // namespace
