#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "testUtil.h"

#include <boost/filesystem/operations.hpp>

#include <string>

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
// a writer dropped before its commit leaves nothing behind.
TEST_F(ReplacingWriterTest, PiecesReplaceTheTargetOnlyAtTheCommit)
{
    const CFilePath target = Path("out.png");
    WriteAll(target, "old");
    std::string error;
    {
        FileDetail::CReplacingFileWriter writer(target.GetAsBoostPath());
        ASSERT_TRUE(writer.Open(error)) << error;
        EXPECT_EQ(2u, Entries());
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
}

TEST_F(ReplacingWriterTest, FailuresNameTheReasonAndKeepTheTarget)
{
    std::string error;
    FileDetail::CReplacingFileWriter missing(Path("missing/out.png").GetAsBoostPath());
    EXPECT_FALSE(missing.Open(error));
    EXPECT_EQ("No such file or directory", error);
    EXPECT_FALSE(missing.Write("x", 1));
    EXPECT_FALSE(missing.Commit(error));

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
