#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "testUtil.h"

#include <boost/filesystem/operations.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

using namespace Velkor;
using namespace FsTest;

namespace
{
class ReplacingWriterTest : public TempDirTest
{
protected:
    size_t Entries()
    {
        size_t count = 0;
        for (boost::filesystem::directory_iterator it(Root().GetAsBoostPath()), end; it != end; ++it)
            ++count;
        return count;
    }
};
} // namespace

// The old content stays until the commit; what was written in pieces then replaces it whole, and
// a writer dropped before its commit leaves nothing behind. An unnamed temporary file shows
// nothing in the folder while it is written, a named one shows one file.
TEST_F(ReplacingWriterTest, PiecesReplaceTheTargetOnlyAtTheCommit)
{
    for (bool unnamed : {true, false})
    {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        FileDetail::SetUnnamedTemporaries(unnamed);
        const CFilePath target = Path("out.png");
        WriteAll(target, "old");
        std::string error;
        {
            FileDetail::CReplacingFileWriter writer(target.GetAsBoostPath());
            ASSERT_TRUE(writer.Open(error)) << error;
            EXPECT_EQ(unnamed ? 1u : 2u, Entries());
            EXPECT_TRUE(writer.Write("ne", 2));
            EXPECT_TRUE(writer.Write("w", 1));
            EXPECT_EQ("old", ReadAll(target));
            ASSERT_TRUE(writer.Commit(error)) << error;
        }
        EXPECT_EQ("new", ReadAll(target));
        EXPECT_EQ(1u, Entries());

        for (bool explicitAbort : {true, false})
        {
            FileDetail::CReplacingFileWriter writer(target.GetAsBoostPath());
            ASSERT_TRUE(writer.Open(error)) << error;
            EXPECT_TRUE(writer.Write("half", 4));
            if (explicitAbort)
                writer.Abort();
        }
        EXPECT_EQ("new", ReadAll(target));
        EXPECT_EQ(1u, Entries());

        // A new target gets the writer's mode (0666 less the umask), a replaced one keeps its own.
        const CFilePath fresh = Path("fresh.png");
        ASSERT_TRUE(FileDetail::WriteFileReplacing(fresh.GetAsBoostPath(), "x", 1, error)) << error;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(0666u & ~mask, boost::filesystem::status(fresh.GetAsBoostPath()).permissions() & 0777);
        boost::filesystem::permissions(fresh.GetAsBoostPath(), boost::filesystem::perms(0640));
        ASSERT_TRUE(FileDetail::WriteFileReplacing(fresh.GetAsBoostPath(), "y", 1, error)) << error;
        EXPECT_EQ(0640u, boost::filesystem::status(fresh.GetAsBoostPath()).permissions() & 0777);
        boost::filesystem::remove(fresh.GetAsBoostPath());
    }
    FileDetail::SetUnnamedTemporaries(true);
}

// A file of many megabytes written in pieces of every size, some larger than the stretches handed
// to the system's writeback and some ending inside one, replaces the target byte for byte, and
// only at the commit.
TEST_F(ReplacingWriterTest, ALargeFileWrittenInPiecesIsKeptByteForByte)
{
    std::string content(21 * 1024 * 1024 + 123, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 7) ^ (i >> 11));
    for (bool unnamed : {true, false})
    {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        FileDetail::SetUnnamedTemporaries(unnamed);
        const CFilePath target = Path("large.png");
        WriteAll(target, "old");
        std::string error;
        FileDetail::CReplacingFileWriter writer(target.GetAsBoostPath());
        ASSERT_TRUE(writer.Open(error)) << error;
        const size_t pieces[] = {1, 4095, 3 << 20, 9 << 20, 5 << 20, 1 << 20};
        size_t at = 0;
        for (size_t i = 0; at < content.size(); ++i)
        {
            const size_t length = std::min(pieces[i % (sizeof(pieces) / sizeof(pieces[0]))], content.size() - at);
            ASSERT_TRUE(writer.Write(content.data() + at, length)) << writer.Error();
            at += length;
        }
        EXPECT_EQ("old", ReadAll(target));
        ASSERT_TRUE(writer.Commit(error)) << error;
        EXPECT_TRUE(ReadAll(target) == content);
    }
    FileDetail::SetUnnamedTemporaries(true);
}

// A target the user may not write, or whose write bits are all off (which holds even for root),
// stays as it is, as `cp` leaves it.
TEST_F(ReplacingWriterTest, WriteProtectedTargetsAreRefused)
{
    const CFilePath target = Path("ro.png");
    WriteAll(target, "old");
    boost::filesystem::permissions(target.GetAsBoostPath(), boost::filesystem::perms(0444));
    std::string error;
    EXPECT_FALSE(FileDetail::WriteFileReplacing(target.GetAsBoostPath(), "new", 3, error));
    EXPECT_EQ("Permission denied (the file is write-protected)", error);
    const CFilePath source = Path("source.png");
    WriteAll(source, "src");
    error.clear();
    EXPECT_FALSE(FileDetail::CopyFileReplacing(source.GetAsBoostPath(), target.GetAsBoostPath(), error));
    EXPECT_EQ("Permission denied (the file is write-protected)", error);
    EXPECT_EQ("old", ReadAll(target));
    EXPECT_EQ(2u, Entries());
    // Its owner's write bit back, it is replaced.
    boost::filesystem::permissions(target.GetAsBoostPath(), boost::filesystem::perms(0644));
    EXPECT_TRUE(FileDetail::WriteFileReplacing(target.GetAsBoostPath(), "new", 3, error)) << error;
    EXPECT_EQ("new", ReadAll(target));
}

// A link is written through, also one that leads to no file yet; the links themselves stay.
TEST_F(ReplacingWriterTest, LinksAreWrittenThroughAndKept)
{
    namespace fs = boost::filesystem;
    WriteAll(Path("old.png"), "old");
    fs::create_symlink("old.png", Path("to-old.png").GetAsBoostPath());
    fs::create_symlink("to-old.png", Path("to-to-old.png").GetAsBoostPath());
    fs::create_symlink("new.png", Path("to-new.png").GetAsBoostPath());
    fs::create_symlink(Path("missing/x.png").GetAsBoostPath(), Path("to-missing.png").GetAsBoostPath());
    fs::create_symlink("loop-b.png", Path("loop-a.png").GetAsBoostPath());
    fs::create_symlink("loop-a.png", Path("loop-b.png").GetAsBoostPath());
    struct
    {
        const char* link;
        const char* written; // null: refused
        std::string error;
    } cases[] = {
        {"to-to-old.png", "old.png", ""},
        {"to-new.png", "new.png", ""},
        {"to-missing.png", nullptr, "No such file or directory (the folder '" + S(Root()) + "/missing' doesn't exist)"},
        {"loop-a.png", nullptr, "Too many levels of symbolic links"}};
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ(c.written != nullptr, FileDetail::WriteFileReplacing(Path(c.link).GetAsBoostPath(), "new", 3, error))
            << c.link;
        EXPECT_EQ(c.error, error) << c.link;
        if (c.written)
        {
            EXPECT_EQ("new", ReadAll(Path(c.written))) << c.link;
        }
    }
    for (const char* link : {"to-old.png", "to-to-old.png", "to-new.png", "to-missing.png", "loop-a.png", "loop-b.png"})
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Path(link).GetAsBoostPath()))) << link;
    EXPECT_FALSE(fs::exists(Path("missing").GetAsBoostPath()));
    EXPECT_EQ(8u, Entries());
}

TEST_F(ReplacingWriterTest, FailuresNameTheReasonAndKeepTheTarget)
{
    std::string error;
    FileDetail::CReplacingFileWriter missing(Path("missing/out.png").GetAsBoostPath());
    EXPECT_FALSE(missing.Open(error));
    EXPECT_EQ("No such file or directory (the folder '" + S(Root()) + "/missing' doesn't exist)", error);
    EXPECT_FALSE(missing.Write("x", 1));
    EXPECT_FALSE(missing.Commit(error));
    // A folder that is there but makes no files says so (the superuser passes its permission bits).
    if (::geteuid() == 0)
    {
        FileDetail::CReplacingFileWriter inProc(boost::filesystem::path("/proc/out.png"));
        error.clear();
        EXPECT_FALSE(inProc.Open(error));
        EXPECT_EQ("No such file or directory (the folder '/proc' takes no new files)", error);
    }

    // A name longer than the file system takes is refused at the open, with unnamed and named
    // temporary files alike, not only at the rename.
    for (const bool unnamed : {true, false})
    {
        FileDetail::SetUnnamedTemporaries(unnamed);
        FileDetail::CReplacingFileWriter tooLong(Path((std::string(256, 'x') + ".png").c_str()).GetAsBoostPath());
        error.clear();
        EXPECT_FALSE(tooLong.Open(error)) << unnamed;
        EXPECT_EQ("File name too long", error) << unnamed;
        EXPECT_FALSE(tooLong.Commit(error)) << unnamed;
    }
    FileDetail::SetUnnamedTemporaries(true);

    // A pipe whose reader has gone fails the write with the reason, as a file does, and does not
    // end the run by SIGPIPE.
    const std::string pipe = S(Root()) + "/out.png";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    EXPECT_EXIT(
        {
            ::signal(SIGPIPE, SIG_DFL);
            const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
            FileDetail::CReplacingFileWriter gone{boost::filesystem::path(pipe)};
            std::string reason;
            const bool opened = gone.Open(reason);
            ::close(reader);
            const bool written = gone.Write("x", 1);
            const bool committed = gone.Commit(reason);
            std::fprintf(stderr, "%d %d %d %s\n", opened, written, committed, reason.c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^1 0 0 Broken pipe\n$");
    ::unlink(pipe.c_str());

    // A full device fails at the first write; every later write and the commit fail too.
    FileDetail::CReplacingFileWriter full("/dev/full");
    ASSERT_TRUE(full.Open(error)) << error;
    EXPECT_FALSE(full.Write("x", 1));
    EXPECT_EQ("No space left on device", full.Error());
    EXPECT_FALSE(full.Write("y", 1));
    error.clear();
    EXPECT_FALSE(full.Commit(error));
    EXPECT_EQ("No space left on device", error);
    EXPECT_EQ(0u, Entries());
}

// A name of up to the longest a folder takes is written, with unnamed and named temporary files
// alike, its temporary's name cut at a character's start; a stale temporary of the target goes.
TEST_F(ReplacingWriterTest, NamesOfTheLongestLengthAreWritten)
{
    const std::string accent = "\xC3\xA9";
    // Each name with the length of its part in the temporary's name (".PART.XXXXXXXXXX.tmp").
    const std::pair<std::string, size_t> names[] = {
        {std::string(235, 'a') + ".png", 239},
        {std::string(236, 'a') + ".png", 239},
        {std::string(251, 'b') + ".pdf", 239},
        {std::string(234, 'c') + accent + accent + accent + std::string(11, 'c') + ".jpg", 238},
        // Bytes that are no UTF-8 (a folder takes any): cut where the length falls.
        {std::string(251, '\x80') + ".png", 239}};
    for (const bool unnamed : {true, false})
        for (const auto& name : names)
        {
            SCOPED_TRACE(std::string(unnamed ? "unnamed " : "named ") + std::to_string(name.first.size()));
            FileDetail::SetUnnamedTemporaries(unnamed);
            const CFilePath target = Path(name.first.c_str());
            WriteAll(target, "old");
            WriteAll(Path(("." + name.first.substr(0, name.second) + ".abcdEFGH12.tmp").c_str()), "half");
            std::string error;
            ASSERT_TRUE(FileDetail::WriteFileReplacing(target.GetAsBoostPath(), "new", 3, error)) << error;
            EXPECT_EQ("new", ReadAll(target));
            EXPECT_EQ(1u, Entries());
            boost::filesystem::remove(target.GetAsBoostPath());
        }
    FileDetail::SetUnnamedTemporaries(true);
}
