/*
 * Checks the dump writer and the crash handler by really crashing processes and reading what they
 * leave behind. In the fork tests the parent sets up the writer and the child inherits the
 * installed handlers, so the parent survives to inspect the wait status, the record and the
 * command's output. Other tests request a dump in the running process, vary the folder's
 * permissions, or run a helper program through the shell. Inner scopes end a writer's life where
 * the restored state matters for later checks.
 */
#include "vkOrvane/OrvaneApplication/crashHandler/crashHandler.h"
#include "vkOrvane/OrvaneApplication/crashHandler/dumpWriter.h"
#include "vkOrvane/OrvaneApplication/crashHandler/tests/crashTestHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace VkCrashTests;

namespace
{
// Removes the folder and its contents when the scope ends, also after a failed ASSERT, which
// returns early.
class CTemporaryFolder
{
public:
    CTemporaryFolder() : m_path(MakeTemporaryFolder()) {}
    ~CTemporaryFolder() { RemoveFolder(m_path); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Volatile keeps the compiler from foreseeing the null write or the zero divisor and replacing the
// fault with something else.
volatile int* volatile g_null = nullptr;
volatile int g_zero = 0;

struct stCrashCase
{
    const char* m_name;
    int m_signal;
    void (*m_crash)();
    bool m_fault; // a hardware fault: the pc lies in this program, the code is no SI_TKILL
};

// The last two cases fault for real only on x86-64. Elsewhere they are raised, as an integer
// division by zero does not trap on AArch64, for example.
const stCrashCase kCrashes[] = {
    {"null dereference", SIGSEGV, [] { *g_null = 1; }, true},
    {"abort", SIGABRT, [] { std::abort(); }, false},
    {"bus error", SIGBUS, [] { ::raise(SIGBUS); }, false},
#if defined(__x86_64__)
    {"trap instruction", SIGILL, [] { __builtin_trap(); }, true},
    {"division by zero", SIGFPE, [] { g_zero = 10 / g_zero; }, true},
#else
    {"illegal instruction", SIGILL, [] { ::raise(SIGILL); }, false},
    {"arithmetic", SIGFPE, [] { ::raise(SIGFPE); }, false},
#endif
};
} // namespace

// Each signal ends the process by itself after a complete record and the started command;
// the command receives its items unchanged, in its own session, with no signal blocked.
TEST(SignalDumpWriter, CrashWritesTheRecordStartsTheCommandAndEndsByTheSignal)
{
    for (const stCrashCase& crash : kCrashes)
    {
        SCOPED_TRACE(crash.m_name);
        CTemporaryFolder folder;
        const std::string recordFile = folder.Path() + "/recorded";
        // The blank, the quotes and the empty item would change if a shell or any splitting stood
        // between writer and command.
        const std::vector<std::string> command = {VK_CRASH_RECORDER, "plain", "with blank",
                                                  "x\" -restart-application \"y", ""};
        std::string id;
        int status = 0;
        pid_t child = 0;
        {
            Velkor::CSignalDumpWriter writer(folder.Path(), nullptr, nullptr);
            writer.SetCrashCommand(command);
            // Read before the fork: the child inherits the published state and dumps under this
            // id, which the parent needs to find the file.
            id = writer.GetNextDumpId();
            child = ::fork();
            // The variable is set in the child alone and reaches the command through the environ
            // that the handler passes on. If the crash fails to happen, _exit(0) gives a normal
            // exit and WIFSIGNALED fails below.
            if (child == 0)
            {
                ::setenv("VK_RECORD_FILE", recordFile.c_str(), 1);
                crash.m_crash();
                ::_exit(0);
            }
            ::waitpid(child, &status, 0);
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(crash.m_signal, WTERMSIG(status));

        const std::string dump = folder.Path() + "/" + id + ".dmp";
        struct stat info;
        ASSERT_EQ(0, ::stat(dump.c_str(), &info));
        EXPECT_EQ(0600u, info.st_mode & 0777u);
        const stDumpRecord record = ReadDumpRecord(dump);
        ASSERT_TRUE(record.m_valid);
        EXPECT_TRUE(record.m_complete);
        EXPECT_TRUE(record.m_unknownLines.empty());
        EXPECT_EQ(crash.m_signal, record.m_signal);
        // A forked child has a single thread, whose kernel thread id equals the process id.
        EXPECT_EQ(child, record.m_thread);
        EXPECT_FALSE(record.m_frames.empty());
        // The child is a fork of this program, so the parent's own executable path also names the
        // child's module.
        ASSERT_NE(0u, record.GetBase(RealPath("/proc/self/exe")));
        const stMapping* module = record.FindModule(record.m_pc);
        ASSERT_NE(nullptr, module);
        EXPECT_NE(nullptr, record.FindModule(record.m_frames.front()));
        // A hardware fault has its pc in this program's executable mapping and a positive code; a
        // signal sent by raise or abort carries SI_TKILL.
        if (crash.m_fault)
        {
            EXPECT_EQ(RealPath("/proc/self/exe"), module->m_path);
            EXPECT_NE(std::string::npos, module->m_permissions.find('x'));
            EXPECT_GT(record.m_code, 0);
        }
        else
            EXPECT_EQ(SI_TKILL, record.m_code);
        if (crash.m_signal == SIGSEGV)
        {
            EXPECT_EQ(SEGV_MAPERR, record.m_code);
            EXPECT_EQ(0u, record.m_address);
        }

        // The command runs on after the crashed child has ended, so its file has to be awaited.
        ASSERT_TRUE(WaitForFile(recordFile));
        EXPECT_EQ(command, ReadRecordedItems(recordFile));
        const std::string proc = ReadFile(recordFile + ".proc");
        // The leader line shows that setsid took effect; the zero SigBlk mask shows that the
        // signal blocked during the handler was released before exec.
        EXPECT_NE(std::string::npos, proc.find("leader 1\n")) << proc;
        EXPECT_NE(std::string::npos, proc.find("SigBlk:\t0000000000000000")) << proc;
        EXPECT_EQ(1u, ListFiles(folder.Path(), ".dmp").size());
    }
}

// The name is taken in advance: a planted file or link there is neither followed nor
// overwritten, and the process still ends by its signal.
TEST(SignalDumpWriter, PlantedNameIsNotFollowed)
{
    CTemporaryFolder folder;
    const std::string victim = folder.Path() + "/victim";
    {
        std::ofstream(victim) << "keep";
    }
    int status = 0;
    std::string dump;
    {
        Velkor::CSignalDumpWriter writer(folder.Path(), nullptr, nullptr);
        dump = folder.Path() + "/" + writer.GetNextDumpId() + ".dmp";
        // The link takes the very name of the next dump. O_EXCL then makes the open fail, so
        // neither the link nor its target changes.
        ASSERT_EQ(0, ::symlink(victim.c_str(), dump.c_str()));
        status = RunInChild([] { *g_null = 1; });
    }
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGSEGV, WTERMSIG(status));
    EXPECT_EQ("keep", ReadFile(victim));
    struct stat info;
    ASSERT_EQ(0, ::lstat(dump.c_str(), &info));
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// On request: a record of signal 0, the callback with the folder and the id, a new id for the
// next dump, and the process goes on. A removed writer catches nothing.
TEST(SignalDumpWriter, DumpOnRequestAndRemoval)
{
    CTemporaryFolder folder;
    struct stSeen
    {
        std::vector<std::pair<std::string, std::string>> m_calls;
        bool m_succeeded = false;
    } seen;
    // The lambda captures nothing, so it converts to the plain function pointer that the writer
    // takes; seen travels through the context pointer instead.
    auto callback = [](const char* path, const char* id, void* context, bool succeeded) {
        stSeen& target = *static_cast<stSeen*>(context);
        target.m_calls.emplace_back(path, id);
        target.m_succeeded = succeeded;
        return true;
    };
    {
        Velkor::CSignalDumpWriter writer(folder.Path(), callback, &seen);
        const std::string first = writer.GetNextDumpId();
        ASSERT_EQ(36u, first.size());
        ASSERT_TRUE(writer.WriteMinidump());
        ASSERT_EQ(1u, seen.m_calls.size());
        EXPECT_EQ(folder.Path(), seen.m_calls[0].first);
        EXPECT_EQ(first, seen.m_calls[0].second);
        EXPECT_TRUE(seen.m_succeeded);
        const stDumpRecord record = ReadDumpRecord(folder.Path() + "/" + first + ".dmp");
        EXPECT_TRUE(record.m_complete);
        EXPECT_EQ(0, record.m_signal);
        EXPECT_EQ(::getpid(), record.m_thread);
        EXPECT_NE(nullptr, record.FindModule(record.m_pc));

        EXPECT_NE(first, writer.GetNextDumpId());
        // A name already taken: the record fails, the callback still hears of it.
        {
            std::ofstream(folder.Path() + "/" + writer.GetNextDumpId() + ".dmp") << "x";
        }
        EXPECT_FALSE(writer.WriteMinidump());
        EXPECT_EQ(2u, seen.m_calls.size());
        EXPECT_FALSE(seen.m_succeeded);
    }
    // The writer is gone and the earlier signal actions are back, so the child's crash must not
    // add a dump.
    const size_t before = ListFiles(folder.Path(), ".dmp").size();
    const int status = RunInChild([] { *g_null = 1; });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGSEGV, WTERMSIG(status));
    EXPECT_EQ(before, ListFiles(folder.Path(), ".dmp").size());
}

// With a private root the folder is made for the dump, each part 0700; a root open to others or
// a link on the way writes nothing.
TEST(SignalDumpWriter, FolderIsMadeOnlyForADumpUnderAPrivateRoot)
{
    struct stCase
    {
        const char* m_name;
        mode_t m_rootMode; // 0: the root does not exist yet
        bool m_linkedMiddle;
        bool m_written;
    };
    const stCase cases[] = {
        {"fresh root", 0, false, true},
        {"private root", 0700, false, true},
        {"root open to others", 0755, false, false},
        {"linked part", 0700, true, false},
    };
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        CTemporaryFolder base;
        const std::string root = base.Path() + "/user-root";
        const std::string folder = root + "/App/dumps";
        if (test.m_rootMode)
        {
            ASSERT_EQ(0, ::mkdir(root.c_str(), 0700));
            // chmod sets the mode exactly, whereas the mode given to mkdir is reduced by the
            // umask.
            ASSERT_EQ(0, ::chmod(root.c_str(), test.m_rootMode));
        }
        if (test.m_linkedMiddle)
        {
            ASSERT_EQ(0, ::mkdir((base.Path() + "/elsewhere").c_str(), 0700));
            ASSERT_EQ(0, ::mkdir((base.Path() + "/elsewhere/dumps").c_str(), 0700));
            // The link leads to a folder that does hold dumps, so the path itself would work; the
            // lstat check of the middle part is what refuses it.
            ASSERT_EQ(0, ::symlink((base.Path() + "/elsewhere").c_str(), (root + "/App").c_str()));
        }
        Velkor::CSignalDumpWriter writer(folder, nullptr, nullptr);
        writer.SetPrivateRoot(root);
        struct stat info;
        // In the linked case stat follows the link to an existing dumps folder, so this check
        // would not hold there.
        if (!test.m_linkedMiddle)
        {
            EXPECT_NE(0, ::stat(folder.c_str(), &info)); // nothing made before a dump
        }
        const std::string id = writer.GetNextDumpId();
        EXPECT_EQ(test.m_written, writer.WriteMinidump());
        // A missing file also reads as invalid, so one comparison covers both outcomes.
        EXPECT_EQ(test.m_written, ReadDumpRecord(folder + "/" + id + ".dmp").m_valid);
        if (!test.m_written)
            continue;
        for (const std::string& part : {root, root + "/App", folder})
        {
            ASSERT_EQ(0, ::lstat(part.c_str(), &info)) << part;
            EXPECT_TRUE(S_ISDIR(info.st_mode)) << part;
            EXPECT_EQ(0700u, info.st_mode & 0777u) << part;
        }
    }
}

// addr2line, given the recorded pc less the program's load base, names the crashed function;
// one recorded return address lies in main, its caller.
TEST(SignalDumpWriter, Addr2lineNamesTheCrashedFunction)
{
    CTemporaryFolder folder;
    const std::string helper = RealPath(VK_CRASHING_HELPER);
    const std::string output = folder.Path() + "/id";
    // Quotes keep paths with blanks whole. Standard output, where the helper prints its dump id,
    // goes to the file, and the crash notices on standard error are dropped.
    const int status = std::system(("'" + helper + "' '" + folder.Path() + "' > '" + output + "' 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(128 + SIGSEGV, WEXITSTATUS(status)); // the shell saw the signal
    std::string id = ReadFile(output);
    id = id.substr(0, id.find('\n'));
    const stDumpRecord record = ReadDumpRecord(folder.Path() + "/" + id + ".dmp");
    ASSERT_TRUE(record.m_complete);
    const uintptr_t base = record.GetBase(helper);
    ASSERT_NE(0u, base);
    auto symbolize = [&](uintptr_t address) {
        char text[32];
        // addr2line takes addresses as they stand in the file, so the load base is subtracted:
        // base + 0x1149 is passed as 0x1149.
        std::snprintf(text, sizeof(text), "0x%lx", static_cast<unsigned long>(address - base));
        FILE* pipe = ::popen(("addr2line -f -e '" + helper + "' " + text).c_str(), "r");
        std::string answer;
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof(buffer), pipe))
            answer += buffer;
        if (pipe)
            ::pclose(pipe);
        return answer;
    };
    const std::string crashed = symbolize(record.m_pc);
    // With -f the function name comes first and the source position on the next line; requiring
    // position 0 ties the match to the name.
    EXPECT_EQ(0u, crashed.find("vk_helper_crash_here\n")) << crashed;
    EXPECT_NE(std::string::npos, crashed.find("crashingHelper.cc:")) << crashed;
    bool mainFound = false;
    for (uintptr_t frame : record.m_frames)
    {
        const stMapping* module = record.FindModule(frame);
        // A return address points just behind the call and may already belong to the next line or
        // function; one less falls inside the call. Frames of other modules are skipped, since
        // base applies to the helper only.
        if (module && module->m_path == helper && symbolize(frame - 1).find("main\n") == 0)
            mainFound = true;
    }
    EXPECT_TRUE(mainFound);
}

namespace
{
class CSink : public Orvane::ICrashHandlerEvent
{
public:
    void onCrashReportGenerated(Velkor::CFilePath dumpFile) override { m_files.push_back(dumpFile.GetAsString()); }
    std::vector<XString> m_files;
};
} // namespace

// The sink receives the dump folder joined with the id and ".dmp", a non-ASCII folder unchanged;
// the handler registers itself for the callback while it lives.
TEST(CrashHandler, SinkReceivesTheDumpFile)
{
    CTemporaryFolder base;
    // Multi-byte UTF-8 characters and a blank check that the path comes through XString and
    // CFilePath byte for byte.
    const std::string folder = base.Path() + "/d\xc3\xbcmps \xe2\x82\xac";
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0700));
    CSink sink;
    {
        Orvane::CCrashHandler handler(Velkor::CFilePath(XString(folder.c_str())), sink);
        EXPECT_EQ(&handler, Orvane::g_pCrashHandlerInstance);
        EXPECT_TRUE(handler.WriteMinidump());
        ASSERT_EQ(1u, sink.m_files.size());
        const std::vector<std::string> dumps = ListFiles(folder, ".dmp");
        ASSERT_EQ(1u, dumps.size());
        EXPECT_STREQ((folder + "/" + dumps[0]).c_str(), sink.m_files[0].GetString());

        // Called directly with a failed dump: the sink hears of it all the same, since the
        // callback ignores the success flag.
        EXPECT_TRUE(Orvane::DumpCallback("/x/\xc3\xa9", "an id", nullptr, false));
        ASSERT_EQ(2u, sink.m_files.size());
        EXPECT_STREQ("/x/\xc3\xa9/an id.dmp", sink.m_files[1].GetString());
    }
    EXPECT_EQ(nullptr, Orvane::g_pCrashHandlerInstance);
    // With no handler alive the callback has no sink to call but still answers true, so the count
    // stays at 2.
    EXPECT_TRUE(Orvane::DumpCallback("/x", "y", nullptr, true));
    EXPECT_EQ(2u, sink.m_files.size());
}
