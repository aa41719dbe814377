/*
 * Runs the folder helpers against a real disk, then the check for variables in paths, and last the
 * objects that delete their file or folder when they go out of scope. The folder tests build their
 * trees below a temporary root and look at the disk after each operation. Refusals are checked by
 * the full exception text that MessageOf returns, so rewording a message breaks these tests. The
 * inner blocks in the temporary file tests matter: the closing brace runs the destructor whose
 * effect is checked next.
 */
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/pathConstantsHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "testUtil.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace Velkor;
using namespace FsTest;

namespace
{
class DirectoryHelperTest : public TempDirTest
{
};

} // namespace

TEST_F(DirectoryHelperTest, CreateAndRemove)
{
    // The first level stands already, so the call below has to accept an existing parent and add
    // the two missing levels.
    boost::filesystem::create_directory(Path("a").GetAsBoostPath());
    EXPECT_TRUE(CDirectoryHelper::CreateDirectoryPath(Path("a/b/c")));
    EXPECT_TRUE(CDirectoryHelper::IsDirectory(Path("a/b/c")));
    // Asking for a folder that already exists counts as success, and so does the empty path on the
    // next line.
    EXPECT_TRUE(CDirectoryHelper::CreateDirectoryPath(Path("a/b/c")));
    EXPECT_TRUE(CDirectoryHelper::CreateDirectoryPath(CFilePath()));
    EXPECT_FALSE(CDirectoryHelper::CheckIfDirectoryExists(Path("missing")));
    // The folder still holds b/c, so removal takes the whole tree. The second call finds nothing
    // and returns false instead of raising.
    EXPECT_TRUE(CDirectoryHelper::RemoveDirectory(Path("a")));
    EXPECT_FALSE(CDirectoryHelper::RemoveDirectory(Path("a")));
}

TEST_F(DirectoryHelperTest, CopyDirectoryPolicies)
{
    // same.txt has four bytes on both sides, so a size check can't tell old from new; size.txt has
    // ten bytes here against three in dst.
    WriteAll(Path("src/same.txt"), "new1");
    WriteAll(Path("src/size.txt"), "longer new");
    WriteAll(Path("src/sub/deep.txt"), "deep");
    // The target ../x does not exist, so the link can't be copied by following it; it has to
    // arrive as a link with the same text.
    boost::filesystem::create_symlink("../x", Path("src/link").GetAsBoostPath());

    // With both flags off, existing files stay. With sizeDiffers alone, just size.txt is replaced.
    // With overwrite, both are replaced although sizeDiffers is off.
    const struct
    {
        bool overwrite;
        bool sizeDiffers;
        const char* same;
        const char* size;
    } cases[] = {
        {false, false, "old1", "old"},
        {false, true, "old1", "longer new"},
        {true, false, "new1", "longer new"},
    };
    for (const auto& c : cases)
    {
        // Each round needs the old files back, or it would see the result of the round before. In
        // the first round there is nothing to remove, and the false returned is ignored.
        CDirectoryHelper::RemoveDirectory(Path("dst"));
        WriteAll(Path("dst/same.txt"), "old1");
        WriteAll(Path("dst/size.txt"), "old");
        EXPECT_TRUE(CDirectoryHelper::CopyDirectory(Path("src"), Path("dst"), c.overwrite, c.sizeDiffers));
        EXPECT_EQ(ReadAll(Path("dst/same.txt")), c.same);
        EXPECT_EQ(ReadAll(Path("dst/size.txt")), c.size);
        // This file is missing in dst, so every policy copies it: the flags decide about files
        // that already exist.
        EXPECT_EQ(ReadAll(Path("dst/sub/deep.txt")), "deep");
        EXPECT_TRUE(CFileHelper::CheckIfFileIsSymlink(Path("dst/link")));
        EXPECT_EQ(boost::filesystem::read_symlink(Path("dst/link").GetAsBoostPath()).string(), "../x");
    }

    // The message names the missing parent folder, not the destination that was passed.
    const std::string parent = S(Path("nothing"));
    EXPECT_EQ(MessageOf([&] { CDirectoryHelper::CopyDirectory(Path("src"), Path("nothing/dst"), false, false); }),
              "Destination directory [" + parent + "] doesn't exist");
    EXPECT_EQ(MessageOf([&] { CDirectoryHelper::CopyDirectory(Path("none"), Path("dst"), false, false); }),
              "Source directory [" + S(Path("none")) + "] doesn't exist");
}

TEST_F(DirectoryHelperTest, RenameAndLinks)
{
    WriteAll(Path("one/a"), "a");
    WriteAll(Path("two/b"), "b");
    // Renaming onto an existing folder is refused, not merged; the next checks show that both
    // trees are untouched.
    EXPECT_EQ(MessageOf([&] { CDirectoryHelper::RenameDirectory(Path("one"), Path("two")); }),
              "Destination directory [" + S(Path("two")) + "] already exist");
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("one/a")));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("two/b")));
    EXPECT_TRUE(CDirectoryHelper::RenameDirectory(Path("one"), Path("three")));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("three/a")));

    // The first argument is the link to create and the second its target, so an existing first
    // path is refused.
    EXPECT_EQ(MessageOf([&] { CDirectoryHelper::CreateSymlink(Path("two"), Path("three"), true); }),
              "Source directory [" + S(Path("two")) + "] already exist");
    EXPECT_TRUE(CDirectoryHelper::CreateSymlink(Path("ln"), Path("three"), true));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("ln/a")));
    // With false as the last argument the new entry is no symbolic link, yet it reads the same
    // content as three/a.
    EXPECT_TRUE(CDirectoryHelper::CreateSymlink(Path("hard"), Path("three/a"), false));
    EXPECT_FALSE(CFileHelper::CheckIfFileIsSymlink(Path("hard")));
    EXPECT_EQ(ReadAll(Path("hard")), "a");
}

TEST_F(DirectoryHelperTest, CopyAndDeleteFilesOfOneFolder)
{
    WriteAll(Path("src/a.txt"), "a");
    WriteAll(Path("src/b"), "b");
    WriteAll(Path("src/s.d/c.txt"), "c");
    boost::filesystem::create_directory(Path("dst").GetAsBoostPath());
    // With no mask passed, a.txt is copied, b without an extension is left out, and the folder s.d
    // is not taken although its name has a dot.
    EXPECT_TRUE(CDirectoryHelper::CopyFiles(Path("src"), Path("dst")));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("dst/a.txt")));
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(Path("dst/b")));
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(Path("dst/s.d")));

    // Deletion makes the same choice as the copy above: a.txt goes, while b and the file in the
    // subfolder stay.
    EXPECT_TRUE(CDirectoryHelper::DeleteFiles(Path("src")));
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(Path("src/a.txt")));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("src/b")));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("src/s.d/c.txt")));
    EXPECT_EQ(MessageOf([&] { CDirectoryHelper::DeleteFiles(Path("none")); }),
              "Directory [" + S(Path("none")) + "] for enumeration doesn't exists.");
}

TEST_F(DirectoryHelperTest, FolderNames)
{
    // This call works out a name and creates nothing, as the IsDirectory check below shows; making
    // the folder is left to the caller.
    const CFilePath named = CDirectoryHelper::GetUniqueDirectory(Root(), XString("backup"));
    // rfind with position 0 can match at the start alone, so a result of 0 means the name begins
    // with the prefix.
    EXPECT_EQ(S(named.GetFilename()).rfind("backup-", 0), 0u);
    EXPECT_FALSE(CDirectoryHelper::IsDirectory(named));
    // Without a prefix the name starts straight with a digit. The cast gives the null the type
    // const char*.
    const CFilePath stamp = CDirectoryHelper::GetUniqueDirectory(Root(), XString(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(S(stamp.GetFilename())[0] >= '0' && S(stamp.GetFilename())[0] <= '9');

    EXPECT_TRUE(CDirectoryHelper::GetCurrentPath() == CFilePath(boost::filesystem::current_path()));
    EXPECT_TRUE(CDirectoryHelper::GetInitialPath() == CDirectoryHelper::GetInitialPath());
    EXPECT_TRUE(CDirectoryHelper::GetTempPath() == CFilePath(boost::filesystem::temp_directory_path()));
}

TEST(PathConstants, VariablesAreRefused)
{
    EXPECT_EQ(S(CPathConstantsHelper::ReplaceFilePathConstants(XString("data/model.xml"))), "data/model.xml");
    const struct
    {
        const char* text;
        // The part the message must quote: the dollar sign and the letters, digits and underscores
        // after it. In "$x1_y-z" the hyphen ends it, giving "$x1_y"; in "a/$/b" nothing follows,
        // so the sign stands alone.
        const char* variable;
    } cases[] = {{"$HOME/model.xml", "$HOME"}, {"a/$/b", "$"}, {"$x1_y-z", "$x1_y"}};
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf([&] { CPathConstantsHelper::ReplaceFilePathConstants(XString(c.text)); }),
                  std::string("Can't translate variable [") + c.variable + "] in file path");
}

TEST(TemporaryFiles, TemporaryDirectoriesArePrivateAndDistinct)
{
    CFilePath kept;
    {
        CTemporaryDirectory first(XString("vkfs"));
        // The same prefix is used while the first folder still exists, so the names must differ by
        // what follows the prefix.
        CTemporaryDirectory second(XString("vkfs"));
        EXPECT_FALSE(first.GetFileName() == second.GetFileName());
        EXPECT_TRUE(CDirectoryHelper::IsDirectory(first.GetFileName()));
        EXPECT_TRUE(CDirectoryHelper::IsDirectory(second.GetFileName()));
        EXPECT_EQ(ModeOf(first.GetFileName()), mode_t(0700));
        EXPECT_TRUE(first.GetFileName().GetPath() == CDirectoryHelper::GetTempPath());
        EXPECT_EQ(S(first.GetFileName().GetFilename()).rfind("vkfs-", 0), 0u);
        // A file in a subfolder makes the destructor remove a whole tree, not just an empty
        // folder.
        WriteAll(CFilePath(first.GetFileName(), CFilePath("sub/file.txt")), "x");
        kept = first.GetFileName();
    }
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(kept));
}

TEST(TemporaryFiles, AutoDeletedAndTemporaryFiles)
{
    QTemporaryDir dir;
    const CFilePath path(CFilePath(dir.path()), CFilePath("f.txt"));
    WriteAll(path, "keep");
    {
        // Null content means that nothing is written: the file keeps its text, but is still
        // deleted at the end of the block.
        CAutoDeletedFile file(path, XString(static_cast<const char*>(nullptr)));
        EXPECT_EQ(ReadAll(path), "keep");
    }
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(path));
    {
        CAutoDeletedFile file(path, XString("abc"));
        EXPECT_EQ(ReadAll(path), "abc");
    }
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(path));

    // A write that fails raises and leaves what stands at the path as it was.
    const CFilePath folder(CFilePath(dir.path()), CFilePath("a-folder"));
    ASSERT_TRUE(CDirectoryHelper::CreateDirectoryPath(folder));
    const CFilePath link(CFilePath(dir.path()), CFilePath("link-to-read-only"));
    // /proc/version takes no writes, not even from root, so the write through this link fails
    // whoever runs the test.
    ASSERT_EQ(0, ::symlink("/proc/version", link.GetAsPCXSTR()));
    for (const CFilePath& existing : {folder, link})
    {
        // A constructor that throws leaves no object behind, so its destructor does not run. The
        // next check shows that the failed write did not remove the path either.
        EXPECT_THROW({ CAutoDeletedFile file(existing, XString("abc")); }, CException) << S(existing);
        EXPECT_TRUE(CFileHelper::CheckIfPathExists(existing)) << S(existing);
    }
    // access follows the link, so this proves that the target can still be reached and not merely
    // that the link is there.
    EXPECT_EQ(0, ::access(link.GetAsPCXSTR(), F_OK)) << "the link still leads to its file";

    CFilePath temporary;
    {
        CTemporaryFile file(XString("vkfs"), XString("xml"), XString("<a/>"));
        temporary = file.GetFileName();
        EXPECT_TRUE(temporary.GetPath() == CDirectoryHelper::GetTempPath());
        EXPECT_EQ(S(temporary.GetExtension(false)), "xml");
        EXPECT_EQ(ReadAll(temporary), "<a/>");
        // The file can be read and written by its owner alone, as the folder above is open to its
        // owner alone.
        EXPECT_EQ(ModeOf(temporary), mode_t(0600));
    }
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(temporary));
}
