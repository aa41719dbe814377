/*
 * Compares two small folder trees on disk and checks what the comparer reports. A test writes
 * entries below src and dst, Compare() fills the comparer's file, folder and mismatch lists, and
 * Rows() turns a list into text so that a whole result is checked at once. In the rows, status 0
 * means found in the source alone, 1 on both sides, 2 in the destination alone and 3 a difference
 * in kind; kind 0 is a file, 1 a folder and 2 a mismatch. The last test feeds the merge step by
 * hand, without a tree on disk.
 */
#include "vkCore/vkFileSystem/directoryComparer/directoryComparer.h"

#include "testUtil.h"

#include <boost/filesystem.hpp>

#include <sstream>
#include <string>
#include <vector>

using Velkor::CDirectoryComparer;
using Velkor::CFilePath;
using namespace FsTest;

namespace
{
// "source|destination|status|kind" per result, in list order.
std::vector<std::string> Rows(const CDirectoryComparer::TFileStatuses& list)
{
    std::vector<std::string> rows;
    for (const CDirectoryComparer::stFileStatus& s : list)
    {
        // A side that lacks the entry has an empty path, so its field is blank: a file found in
        // the destination alone gives "|d/x|2|0".
        std::ostringstream row;
        row << S(s.pathSource) << "|" << S(s.pathDestination) << "|" << s.nStatus << "|" << s.nKind;
        rows.push_back(row.str());
    }
    return rows;
}

// GoogleTest builds a new fixture object for each test, so every test starts with empty result
// lists and its own pair of folders.
class DirectoryComparerTest : public TempDirTest
{
protected:
    CFilePath Src(const char* name) const { return CFilePath(Path("src"), CFilePath(name)); }
    CFilePath Dst(const char* name) const { return CFilePath(Path("dst"), CFilePath(name)); }
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Both sides have to exist before a comparison, even when a test fills just one of them: a
        // missing side raises.
        boost::filesystem::create_directories(Path("src").GetAsBoostPath());
        boost::filesystem::create_directories(Path("dst").GetAsBoostPath());
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after the
    // call still run.
    void Compare() { ASSERT_TRUE(comparer.CompareDirectories(Path("src"), Path("dst"))); }

    CDirectoryComparer comparer;
};
} // namespace

TEST_F(DirectoryComparerTest, IdenticalTreesAgreeEverywhere)
{
    for (const char* file : {"a.txt", "sub/b.txt", "sub/deep/c.txt"})
    {
        WriteAll(Src(file), "x");
        // The contents differ on purpose. The files are still expected with status 1, so agreement
        // means the same relative path and kind, not equal bytes.
        WriteAll(Dst(file), "different content");
    }
    boost::filesystem::create_directories(Src("empty").GetAsBoostPath());
    boost::filesystem::create_directories(Dst("empty").GetAsBoostPath());
    Compare();
    EXPECT_EQ(
        (std::vector<std::string>{"a.txt|a.txt|1|0", "sub/b.txt|sub/b.txt|1|0", "sub/deep/c.txt|sub/deep/c.txt|1|0"}),
        Rows(comparer.m_listFileStatuses));
    EXPECT_EQ((std::vector<std::string>{"empty|empty|1|1", "sub|sub|1|1", "sub/deep|sub/deep|1|1"}),
              Rows(comparer.m_listDirectoryStatuses));
    EXPECT_TRUE(comparer.m_listKindMismatches.empty());
}

// A folder found on one side is still entered, and what lies below it gets the same status: "only"
// brings "only/s" into the folder list and "only/s/f.txt" into the file list.
TEST_F(DirectoryComparerTest, OneSidedEntriesAndEverythingBelowThem)
{
    WriteAll(Src("a.txt"), "");
    WriteAll(Src("only/s/f.txt"), "");
    WriteAll(Dst("d/x"), "");
    WriteAll(Dst("z.txt"), "");
    Compare();
    // The rows run in path order across both sides, not one side after the other, so "|d/x" stands
    // between two entries of the source.
    EXPECT_EQ((std::vector<std::string>{"a.txt||0|0", "|d/x|2|0", "only/s/f.txt||0|0", "|z.txt|2|0"}),
              Rows(comparer.m_listFileStatuses));
    EXPECT_EQ((std::vector<std::string>{"|d|2|1", "only||0|1", "only/s||0|1"}), Rows(comparer.m_listDirectoryStatuses));
    EXPECT_TRUE(comparer.m_listKindMismatches.empty());
}

TEST_F(DirectoryComparerTest, KindMismatchesAreNotEntered)
{
    WriteAll(Src("n"), "file");
    // Since n is a plain file in the source, this folder is not entered: inner.txt must not turn
    // up in the file list, nor n in the folder list.
    WriteAll(Dst("n/inner.txt"), "");
    WriteAll(Src("real.txt"), "");
    WriteAll(Dst("real.txt"), "");
    WriteAll(Src("target.txt"), "");
    // The relative link made below leads to this file. It therefore ends at a regular file, and
    // the mismatch comes from the link itself, not from a dangling target.
    WriteAll(Dst("target.txt"), "");
    // A regular file on one side, a link to a regular file on the other.
    boost::filesystem::create_symlink("target.txt", Dst("link.txt").GetAsBoostPath());
    WriteAll(Src("link.txt"), "");
    Compare();
    EXPECT_EQ((std::vector<std::string>{"link.txt|link.txt|3|2", "n|n|3|2"}), Rows(comparer.m_listKindMismatches));
    EXPECT_EQ((std::vector<std::string>{"real.txt|real.txt|1|0", "target.txt|target.txt|1|0"}),
              Rows(comparer.m_listFileStatuses));
    EXPECT_TRUE(comparer.m_listDirectoryStatuses.empty());
}

TEST_F(DirectoryComparerTest, LinksOnBothSidesAgreeAndFolderLinksAreFollowed)
{
    WriteAll(Src("real/f.txt"), "");
    WriteAll(Dst("real/f.txt"), "");
    // The target is relative to the link's own folder, so each alias leads to the real folder of
    // its own side.
    boost::filesystem::create_directory_symlink("real", Src("alias").GetAsBoostPath());
    boost::filesystem::create_directory_symlink("real", Dst("alias").GetAsBoostPath());
    Compare();
    // The one file is reported twice, through the link and through the folder, and the linked
    // folder itself counts as kind 1.
    EXPECT_EQ((std::vector<std::string>{"alias/f.txt|alias/f.txt|1|0", "real/f.txt|real/f.txt|1|0"}),
              Rows(comparer.m_listFileStatuses));
    EXPECT_EQ((std::vector<std::string>{"alias|alias|1|1", "real|real|1|1"}), Rows(comparer.m_listDirectoryStatuses));
}

TEST_F(DirectoryComparerTest, NamesDifferingInCaseAreDifferentEntries)
{
    // File names on this platform differ by case (the project's path comparison is case-sensitive).
    WriteAll(Src("readme.txt"), "");
    WriteAll(Dst("README.TXT"), "");
    Compare();
    // The capital R sorts before the small r, which puts the destination's entry first.
    EXPECT_EQ((std::vector<std::string>{"|README.TXT|2|0", "readme.txt||0|0"}), Rows(comparer.m_listFileStatuses));
}

TEST_F(DirectoryComparerTest, RepeatedComparisonsAppendAndMissingSidesRaise)
{
    WriteAll(Src("a.txt"), "");
    // The lists are not cleared between runs, so two comparisons give the same row twice. A caller
    // who wants a single result needs a new comparer or has to empty the lists.
    Compare();
    Compare();
    EXPECT_EQ((std::vector<std::string>{"a.txt||0|0", "a.txt||0|0"}), Rows(comparer.m_listFileStatuses));

    const CFilePath missing = Path("missing");
    EXPECT_EQ("Destination Directory " + S(missing) + " for enumeration doesn't exists.",
              MessageOf([&]() { comparer.CompareDirectories(Path("src"), missing); }));
    EXPECT_EQ("Source Directory " + S(missing) + " for enumeration doesn't exists.",
              MessageOf([&]() { comparer.CompareDirectories(missing, Path("dst")); }));
    // A path that exists but is a regular file is refused with the same message as a missing
    // folder.
    WriteAll(Path("plain.txt"), "");
    EXPECT_EQ("Source Directory " + S(Path("plain.txt")) + " for enumeration doesn't exists.",
              MessageOf([&]() { comparer.CompareDirectories(Path("plain.txt"), Path("dst")); }));
    // The three refused calls added nothing: the two rows are those of the comparisons above.
    EXPECT_EQ(2u, comparer.m_listFileStatuses.size());
    EXPECT_TRUE(comparer.m_listDirectoryStatuses.empty());
}

// Both inputs are in ascending order of relative path and are walked side by side: a comes before
// b, so it is source only; b comes before c, so it is destination only; c matches; e is source
// only; f and g are left over from the destination.
TEST(DirectoryComparer, SetMergeKeepsBothSidesOrder)
{
    auto entry = [](const char* relative, bool folder) {
        CDirectoryComparer::stFoundFile f;
        // No such path exists on disk, so the merge has nothing but the entries' own fields to go
        // by.
        f.fullPath = CFilePath(XString("/nonexistent/") + relative);
        f.relativePath = CFilePath(relative);
        f.isFolder = folder;
        return f;
    };
    CDirectoryComparer comparer;
    CDirectoryComparer::TFoundFiles source{entry("a", false), entry("c", true), entry("e", false)};
    CDirectoryComparer::TFoundFiles destination{entry("b", true), entry("c", true), entry("f", false),
                                                entry("g", false)};
    CDirectoryComparer::TFileStatuses list;
    EXPECT_TRUE(comparer.CompareSetOfFiles(source, destination, list));
    EXPECT_EQ((std::vector<std::string>{"a||0|0", "|b|2|1", "c|c|1|1", "e||0|0", "|f|2|0", "|g|2|0"}), Rows(list));

    CDirectoryComparer::TFoundFiles none;
    // An empty first path gives false and leaves the list empty, where CompareDirectories raises
    // for a missing folder.
    EXPECT_FALSE(comparer.GetDirectoryContent(CFilePath(), CFilePath("/"), none));
    EXPECT_TRUE(none.empty());
}
