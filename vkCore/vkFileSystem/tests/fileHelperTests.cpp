/*
 * Runs CFileHelper's static operations against real files, links, pipes and folders and compares
 * what is then on disk with what each call reported. The tests set up their input through
 * WriteAll, boost and plain system calls under the fixture's temporary folder, so the helper isn't
 * used to build its own input. Results are read back with ReadAll, ModeOf and EntriesIn, which
 * catch lost permissions and leftover temporary files as well as wrong content. Steps inside a
 * test build on one another: later expectations often rest on content an earlier call left behind.
 */
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkTime/time/time.h"
#include "testUtil.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Velkor;
using namespace FsTest;

namespace
{
class FileHelperTest : public TempDirTest
{
};

// Counts the direct entries of a folder without descending. The iterator skips "." and ".." but
// not hidden names, so a temporary file left beside a saved one raises the count.
size_t EntriesIn(const CFilePath& folder)
{
    size_t count = 0;
    for (boost::filesystem::directory_iterator it(folder.GetAsBoostPath()), end; it != end; ++it)
        ++count;
    return count;
}
} // namespace

TEST_F(FileHelperTest, KindsAndSizes)
{
    WriteAll(Path("f.txt"), "12345");
    boost::filesystem::create_directory(Path("d").GetAsBoostPath());
    boost::filesystem::create_symlink(Path("f.txt").GetAsBoostPath(), Path("link").GetAsBoostPath());
    // Boost takes the target first and the new link second. The target need not exist, and "gone"
    // is never created, which makes this link dangle.
    boost::filesystem::create_symlink(Path("gone").GetAsBoostPath(), Path("dangling").GetAsBoostPath());

    const struct
    {
        const char* name;
        // The rows pin 0 for a regular file or a link to one, 1 for a folder and 3 where following
        // the path leads to nothing.
        int kind;
        bool file;
        bool exists;
        // This is the one column that looks at the link itself; the others follow it. Hence
        // "dangling" is a symlink and yet neither a file nor an existing path.
        bool symlink;
    } cases[] = {
        {"f.txt", 0, true, true, false},     {"d", 1, false, true, false},        {"link", 0, true, true, true},
        {"dangling", 3, false, false, true}, {"missing", 3, false, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CFileHelper::GetFileSystemElementType(Path(c.name)), c.kind) << c.name;
        EXPECT_EQ(CFileHelper::CheckIfFileExists(Path(c.name)), c.file) << c.name;
        EXPECT_EQ(CFileHelper::CheckIfPathExists(Path(c.name)), c.exists) << c.name;
        EXPECT_EQ(CFileHelper::CheckIfFileIsSymlink(Path(c.name)), c.symlink) << c.name;
    }
    EXPECT_EQ(CFileHelper::GetFileSize(Path("f.txt")), 5u);
    // The size is that of the link's target, the 5 bytes of "12345", not the length of the text
    // stored in the link.
    EXPECT_EQ(CFileHelper::GetFileSize(Path("link")), 5u);
    // A missing file gives 0 and no exception, so size alone can't tell it from an empty file.
    EXPECT_EQ(CFileHelper::GetFileSize(Path("missing")), 0u);
}

TEST_F(FileHelperTest, ReadabilityNamesWhyAPathDoesNotRead)
{
    WriteAll(Path("f.txt"), "12345");
    // With mode 0 the file is still found, but opening it for reading is refused with EACCES for
    // an ordinary user.
    WriteAll(Path("locked.txt"), "12345");
    ::chmod(Path("locked.txt").GetAsPCXSTR(), 0);
    boost::filesystem::create_directory(Path("d").GetAsBoostPath());
    boost::filesystem::create_symlink(Path("f.txt").GetAsBoostPath(), Path("link").GetAsBoostPath());
    boost::filesystem::create_symlink(Path("gone").GetAsBoostPath(), Path("dangling").GetAsBoostPath());
    // Two links that name each other never resolve, and the system gives up with ELOOP. The first
    // one is made while its target doesn't exist yet.
    boost::filesystem::create_symlink(Path("loop2").GetAsBoostPath(), Path("loop1").GetAsBoostPath());
    boost::filesystem::create_symlink(Path("loop1").GetAsBoostPath(), Path("loop2").GetAsBoostPath());
    // The pipe has no writer, so a plain blocking open for reading would hang the test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(Path("fifo").GetAsPCXSTR(), 0600), 0);
    // Permission bits bind every user but root.
    const bool bound = ::geteuid() != 0;

    const struct
    {
        CFilePath path;
        // The kind carries more than the error number. "missing" and "dangling" both give ENOENT
        // and differ just in kind, while a folder and a pipe give 0, the same as a readable file.
        CFileHelper::TenmReadability kind;
        int error;
    } cases[] = {
        {Path("f.txt"), CFileHelper::enmReadable, 0},
        {Path("link"), CFileHelper::enmReadable, 0},
        {Path("missing"), CFileHelper::enmMissing, ENOENT},
        {CFilePath(), CFileHelper::enmMissing, ENOENT},
        {Path("d/missing"), CFileHelper::enmMissing, ENOENT},
        {Path("f.txt/inner"), CFileHelper::enmUnderNonFolder, ENOTDIR},
        {Path("dangling"), CFileHelper::enmDanglingLink, ENOENT},
        {Path("d"), CFileHelper::enmFolder, 0},
        {Path("fifo"), CFileHelper::enmNotRegularFile, 0},
        {Path("loop1"), CFileHelper::enmUnresolvable, ELOOP},
        {Path("locked.txt"), bound ? CFileHelper::enmNotOpenable : CFileHelper::enmReadable, bound ? EACCES : 0},
    };
    for (const auto& c : cases)
    {
        // An empty path is classed as missing with ENOENT, like a name that isn't there, so
        // callers get an answer for it and no exception.
        const CFileHelper::stReadability readability = CFileHelper::GetReadability(c.path);
        EXPECT_EQ(readability.kind, c.kind) << S(c.path);
        EXPECT_EQ(readability.error, c.error) << S(c.path);
    }
}

// Equality is decided by content. "abc" and "abd" have the same length, so a check of sizes alone
// would fail here, and two empty files count as equal.
TEST_F(FileHelperTest, CompareFiles)
{
    WriteAll(Path("e1"), "");
    WriteAll(Path("e2"), "");
    WriteAll(Path("a"), "abc");
    WriteAll(Path("b"), "abd");
    WriteAll(Path("c"), "abc");
    boost::filesystem::create_directory(Path("d").GetAsBoostPath());
    EXPECT_TRUE(CFileHelper::CompareFiles(Path("e1"), Path("e2")));
    EXPECT_TRUE(CFileHelper::CompareFiles(Path("a"), Path("a")));
    EXPECT_TRUE(CFileHelper::CompareFiles(Path("a"), Path("c")));
    EXPECT_FALSE(CFileHelper::CompareFiles(Path("a"), Path("b")));
    // A folder on one side gives false and no exception.
    EXPECT_FALSE(CFileHelper::CompareFiles(Path("a"), Path("d")));
}

TEST_F(FileHelperTest, SaveReplacesWholeFileAndKeepsMode)
{
    const CFilePath path = Path("out.txt");
    // The old text is longer than the new one on purpose: writing over it without shortening the
    // file would leave "new" followed by the old tail.
    WriteAll(path, "a much longer old content");
    ::chmod(path.GetAsPCXSTR(), 0640);
    EXPECT_TRUE(CFileHelper::SaveStringToFileUTF8(path, XString("new")));
    EXPECT_EQ(ReadAll(path), "new");
    // The mode set before the save has to survive it, even if the content arrives by way of a new
    // file that takes the old one's place.
    EXPECT_EQ(ModeOf(path), mode_t(0640));
    EXPECT_EQ(EntriesIn(Root()), 1u); // no temporary file left behind

    // A link is written through, not replaced.
    boost::filesystem::create_symlink(path.GetAsBoostPath(), Path("link.txt").GetAsBoostPath());
    EXPECT_TRUE(CFileHelper::SaveStringToFileA(Path("link.txt"), XString("via link")));
    // Both halves matter: the link must still be a link, and the new text must be found in the
    // file it points to.
    EXPECT_TRUE(CFileHelper::CheckIfFileIsSymlink(Path("link.txt")));
    EXPECT_EQ(ReadAll(path), "via link");
}

TEST_F(FileHelperTest, SaveReportsFailure)
{
    // A non-empty text into a missing folder is not written, and says so.
    EXPECT_FALSE(CFileHelper::SaveStringToFileUTF8(Path("missing/x.txt"), XString("x")));
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(Path("missing")));
    // An empty text creates the file and its folders.
    EXPECT_TRUE(CFileHelper::SaveStringToFileUTF8(Path("made/y.txt"), XString("")));
    // Unlike the non-empty text above, which is refused and leaves "missing" uncreated, the empty
    // one brings the folder "made" into being.
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("made/y.txt")));
    // A folder in the way.
    boost::filesystem::create_directory(Path("dir").GetAsBoostPath());
    EXPECT_FALSE(CFileHelper::SaveStringToFileUTF8(Path("dir"), XString("x")));
    EXPECT_FALSE(CFileHelper::AppendStringToFile(Path("dir"), XString("x")));

    // Root isn't held back by permission bits, so the save would succeed there and the expectation
    // would be wrong.
    if (::geteuid() != 0)
    {
        // A read-only folder: the old content stays.
        const CFilePath locked = Path("locked/file.txt");
        // The file has to be written before the folder is locked. Mode 0500 forbids adding,
        // renaming or removing entries but leaves the file's own bits alone, so the save must
        // report failure and not empty the file on the way. Write access is given back afterwards
        // because the folder's entries couldn't be deleted without it.
        WriteAll(locked, "old");
        ::chmod(Path("locked").GetAsPCXSTR(), 0500);
        EXPECT_FALSE(CFileHelper::SaveStringToFileUTF8(locked, XString("new")));
        ::chmod(Path("locked").GetAsPCXSTR(), 0700);
        EXPECT_EQ(ReadAll(locked), "old");
    }
}

// A target that is no regular file (a pipe here, a device such as /dev/full alike) is written into,
// directly or through a link, and never replaced by a regular file; a pipe without a reader fails.
TEST_F(FileHelperTest, SaveAndCopyWriteIntoSpecialFilesWithoutReplacingThem)
{
    const CFilePath pipe = Path("pipe");
    ASSERT_EQ(0, ::mkfifo(pipe.GetAsPCXSTR(), 0600));
    boost::filesystem::create_symlink(pipe.GetAsBoostPath(), Path("pipe.png").GetAsBoostPath());
    WriteAll(Path("source.txt"), "copied");
    // lstat doesn't follow links, so this sees the node at "pipe" itself and notices if a regular
    // file has taken its place.
    auto isPipe = [&] {
        struct stat st;
        return ::lstat(pipe.GetAsPCXSTR(), &st) == 0 && S_ISFIFO(st.st_mode);
    };

    // The second pass goes through the link. It starts from the same state as the first, since the
    // reader has been closed and the pipe drained.
    for (const char* name : {"pipe", "pipe.png"})
    {
        // Opening a pipe for writing normally waits until someone reads. The calls have to come
        // back at once instead: the save returns false and the copy throws.
        EXPECT_FALSE(CFileHelper::SaveStringToFileA(Path(name), XString("lost"))) << name;
        EXPECT_THROW(CFileHelper::CopyFile(Path("source.txt"), Path(name)), std::exception) << name;
        EXPECT_TRUE(isPipe()) << name;

        // O_NONBLOCK lets the reading end open although there is no writer yet; without it this
        // open would wait forever in a single thread.
        const int reader = ::open(pipe.GetAsPCXSTR(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_TRUE(CFileHelper::SaveStringToFileA(Path(name), XString("sent"))) << name;
        EXPECT_TRUE(CFileHelper::CopyFile(Path("source.txt"), Path(name))) << name;
        // The buffer is zeroed and one byte is held back from the read, so it stays a terminated
        // string for EXPECT_STREQ.
        char buffer[32] = {};
        // Both writes wait in the pipe and come out together in order: 4 bytes of "sent" plus 6 of
        // "copied" make 10.
        EXPECT_EQ(::read(reader, buffer, sizeof(buffer) - 1), 10) << name;
        EXPECT_STREQ(buffer, "sentcopied") << name;
        ::close(reader);
        EXPECT_TRUE(isPipe()) << name;
    }
    // The three entries are the pipe, its link and source.txt.
    EXPECT_EQ(EntriesIn(Root()), 3u); // no temporary file left behind
}

TEST_F(FileHelperTest, LoadingAndUnicode)
{
    WriteAll(Path("ten"), "0123456789");
    WriteAll(Path("empty"), "");
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileUTF8(Path("missing"))), "");
    // A missing file loads as an empty string that is not null, so callers can use the result
    // without a null check but can't tell the file was absent.
    EXPECT_FALSE(CFileHelper::LoadStringFromFileUTF8(Path("missing")).IsNull());
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileUTF8(Path("empty"))), "");
    // The second argument caps how much is read from the start of the file. The text is ASCII, so
    // bytes and characters agree here.
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileUTF8(Path("ten"), 3)), "012");
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileANSI(Path("ten"))), "0123456789");
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileA(Path("ten"))), "0123456789");
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileA(Path("ten"), 4)), "0123");
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileA(Path("missing"))), "");

    // The length is passed explicitly because the UTF-16 text contains zero bytes; without it the
    // string would end at the first one, after 3 bytes.
    WriteAll(Path("bom"), std::string("\xFF\xFE\x41\x00\x42\x00", 6));
    WriteAll(Path("nobom"), std::string("\x41\x00\x42\x00", 4));
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileUnicode(Path("bom"))), "AB");
    // Without a byte order mark the text is read as little-endian, and with one the mark doesn't
    // become part of the result.
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileUnicode(Path("nobom"))), "AB");

    // The last argument decides whether the two mark bytes FF FE are written first: 6 bytes for
    // "AB" with them, 4 without.
    EXPECT_TRUE(CFileHelper::SaveStringToFileUnicode(Path("u1"), XString("AB"), true));
    EXPECT_EQ(ReadAll(Path("u1")), std::string("\xFF\xFE\x41\x00\x42\x00", 6));
    EXPECT_TRUE(CFileHelper::SaveStringToFileUnicode(Path("u2"), XString("AB"), false));
    EXPECT_EQ(ReadAll(Path("u2")), std::string("\x41\x00\x42\x00", 4));
    // A character above U+FFFF round-trips through a surrogate pair.
    EXPECT_TRUE(CFileHelper::SaveStringToFileUnicode(Path("u3"), XString("x\xF0\x9F\x98\x80"), true));
    // 2 bytes for the mark, 2 for "x" and 4 for the surrogate pair make 8.
    EXPECT_EQ(CFileHelper::GetFileSize(Path("u3")), 8u);
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileUnicode(Path("u3"))), "x\xF0\x9F\x98\x80");

    EXPECT_TRUE(CFileHelper::AppendStringToFile(Path("ten"), XString("ab")));
    EXPECT_EQ(ReadAll(Path("ten")), "0123456789ab");
    // Appending creates a file that isn't there yet.
    EXPECT_TRUE(CFileHelper::AppendStringToFile(Path("new.txt"), XString("ab")));
    EXPECT_EQ(ReadAll(Path("new.txt")), "ab");
}

TEST_F(FileHelperTest, CopyMoveRenameReplaceTargets)
{
    WriteAll(Path("src"), "source");
    WriteAll(Path("dst"), "target old");
    ::chmod(Path("src").GetAsPCXSTR(), 0604);
    EXPECT_TRUE(CFileHelper::CopyFile(Path("src"), Path("dst")));
    EXPECT_EQ(ReadAll(Path("dst")), "source");
    // A copy brings the source's mode along, so 0604 replaces whatever "dst" had. Saving a string
    // does the opposite and keeps the target's mode.
    EXPECT_EQ(ModeOf(Path("dst")), mode_t(0604));

    WriteAll(Path("mv"), "moved");
    EXPECT_TRUE(CFileHelper::MoveFile(Path("mv"), Path("dst")));
    EXPECT_EQ(ReadAll(Path("dst")), "moved");
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(Path("mv")));

    WriteAll(Path("rn"), "renamed");
    EXPECT_TRUE(CFileHelper::RenameFile(Path("rn"), Path("dst")));
    EXPECT_EQ(ReadAll(Path("dst")), "renamed");
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(Path("rn")));

    // A file moved or its content replaced onto itself stays as it is.
    EXPECT_TRUE(CFileHelper::MoveFile(Path("dst"), Path("./dst")));
    // Source and target are the same file, so emptying the target before reading the source would
    // lose the text. The move above spells the path as "./dst", which a plain comparison of the
    // two texts would not recognise as the same file.
    CFileHelper::ReplaceFileContent(Path("dst"), Path("dst"));
    EXPECT_EQ(ReadAll(Path("dst")), "renamed");

    // Failures raise and leave the target alone.
    const std::string missing = S(Path("nothing"));
    const std::string dst = S(Path("dst"));
    // The whole message is compared, with both full paths and the system's error text, so a change
    // of wording in the helper has to be made here too.
    EXPECT_EQ(MessageOf([&] { CFileHelper::CopyFile(Path("nothing"), Path("dst")); }),
              "Can't copy file [" + missing + "] to [" + dst + "]. Error: No such file or directory");
    EXPECT_EQ(ReadAll(Path("dst")), "renamed");
    boost::filesystem::create_directory(Path("folder").GetAsBoostPath());
    // A folder as target is refused and must survive; the last check of this test looks for it.
    EXPECT_NE(MessageOf([&] { CFileHelper::CopyFile(Path("dst"), Path("folder")); }).find("Can't copy file ["),
              std::string::npos);
    EXPECT_NE(MessageOf([&] { CFileHelper::MoveFile(Path("nothing"), Path("dst")); }).find("Can't move file ["),
              std::string::npos);
    EXPECT_NE(MessageOf([&] { CFileHelper::RenameFile(Path("nothing"), Path("dst")); }).find("Can't rename file ["),
              std::string::npos);
    // Three operations have failed on "dst" by now, and it still holds the text from the last one
    // that succeeded.
    EXPECT_EQ(ReadAll(Path("dst")), "renamed");
    EXPECT_TRUE(CFileHelper::CheckIfPathExists(Path("folder")));
}

TEST_F(FileHelperTest, AppendAndReplaceContent)
{
    WriteAll(Path("a"), "abc");
    // The first append creates "t" and the second adds to it, giving "abcabc".
    EXPECT_TRUE(CFileHelper::AppendFile(Path("a"), Path("t")));
    EXPECT_EQ(ReadAll(Path("t")), "abc");
    EXPECT_TRUE(CFileHelper::AppendFile(Path("a"), Path("t")));
    EXPECT_EQ(ReadAll(Path("t")), "abcabc");
    // A missing source is reported by false here, whereas ReplaceFileContent throws for it.
    EXPECT_FALSE(CFileHelper::AppendFile(Path("none"), Path("t")));
    EXPECT_EQ(ReadAll(Path("t")), "abcabc");

    CFileHelper::ReplaceFileContent(Path("a"), Path("t"));
    // The content shrinks from 6 characters to 3, so nothing of the old tail may remain.
    EXPECT_EQ(ReadAll(Path("t")), "abc");
    const std::string t = S(Path("t"));
    const std::string none = S(Path("none"));
    EXPECT_EQ(MessageOf([&] { CFileHelper::ReplaceFileContent(Path("none"), Path("t")); }),
              "Can't replace content of destination file[" + t + "] when source file [" + none + "] doesn't exist");
    // Both files must exist beforehand: the target isn't created on demand, and each missing side
    // has its own message.
    EXPECT_EQ(MessageOf([&] { CFileHelper::ReplaceFileContent(Path("a"), Path("none")); }),
              "Can't replace destination file content. Destination file [" + none + "] doesn't exists.");
}

TEST_F(FileHelperTest, DeleteFile)
{
    // Deleting what isn't there counts as success, even when the second argument asks for
    // exceptions.
    EXPECT_TRUE(CFileHelper::DeleteFile(Path("missing"), true));
    WriteAll(Path("full/x"), "x");
    // A folder with something in it can't be removed. The second argument picks how that is told:
    // false returns false, true throws.
    EXPECT_FALSE(CFileHelper::DeleteFile(Path("full"), false));
    EXPECT_NE(MessageOf([&] { CFileHelper::DeleteFile(Path("full"), true); }).find("Can't delete file ["),
              std::string::npos);
    EXPECT_TRUE(CFileHelper::DeleteFile(Path("full/x"), true));
    EXPECT_FALSE(CFileHelper::CheckIfPathExists(Path("full/x")));
}

TEST_F(FileHelperTest, CreationAndPermissions)
{
    WriteAll(Path("e"), "content");
    // An existing file is emptied, not left as it was; a missing one is created together with its
    // folders, here "x/y".
    EXPECT_TRUE(CFileHelper::CreateEmptyFile(Path("e")));
    EXPECT_EQ(ReadAll(Path("e")), "");
    EXPECT_TRUE(CFileHelper::CreateEmptyFile(Path("x/y/z")));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(Path("x/y/z")));
    EXPECT_TRUE(CFileHelper::CreateNullFile(Path("n"), 16));
    // The string is built with a length because it consists of zero bytes, so the comparison
    // covers all 16.
    EXPECT_EQ(ReadAll(Path("n")), std::string(16, '\0'));

    // The numbers are not octal digits. In the order owner, group, others, 3 gives read and write
    // (6), 1 gives read (4) and 0 gives nothing, which makes 0640.
    CFileHelper::SetFilePermissions(Path("n"), 3, 1, 0);
    EXPECT_EQ(ModeOf(Path("n")), mode_t(0640));

    // The link comes first and its target second, the reverse of boost's create_symlink used
    // elsewhere in these tests.
    EXPECT_TRUE(CFileHelper::CreateSymlink(Path("l"), Path("n")));
    EXPECT_TRUE(CFileHelper::CheckIfFileIsSymlink(Path("l")));
}

TEST_F(FileHelperTest, Names)
{
    const CFilePath root = Root();
    const struct
    {
        const char* name;
        const char* extension; // null: absent
        const char* expected;
    } names[] = {
        {"a", "b", "a.b"}, {"a", ".log", "a.log"}, {"a", "log", "a.log"}, {"a", nullptr, "a"}, {"a", "", "a."}};
    // A leading dot in the extension isn't doubled. Null and empty differ: null gives "a" with no
    // dot, empty gives "a." with one.
    for (const auto& c : names)
        EXPECT_EQ(S(CFileHelper::CreateFileName(root, XString(c.name), XString(c.extension)).GetFilename()),
                  c.expected);

    EXPECT_EQ(S(CFileHelper::GetUniqueFileOrdered(root, XString("a"), XString("b")).GetFilename()), "a.b");
    WriteAll(Path("a.b"), "");
    // Numbering starts at 2 after the plain name, so with "a.b" and "a-2.b" taken the next free
    // name is "a-3.b".
    WriteAll(Path("a-2.b"), "");
    EXPECT_EQ(S(CFileHelper::GetUniqueFileOrdered(root, XString("a"), XString("b")).GetFilename()), "a-3.b");
    boost::filesystem::create_directory(Path("c.d").GetAsBoostPath());
    // A folder of that name doesn't count as taken when a name is merely looked up.
    EXPECT_EQ(S(CFileHelper::GetUniqueFileOrdered(root, XString("c"), XString("d")).GetFilename()), "c.d");

    // The lookup above created nothing, so "a-3.b" is still free and the creating call gets the
    // same name.
    const CFilePath created = CFileHelper::CreateUniqueFileOrdered(root, XString("a"), XString("b"));
    EXPECT_EQ(S(created.GetFilename()), "a-3.b");
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(created));
    // The folder "c.d" is in the way of the plain name; the next free one is created.
    EXPECT_EQ(S(CFileHelper::CreateUniqueFileOrdered(root, XString("c"), XString("d")).GetFilename()), "c-2.d");

    const CFilePath unique = CFileHelper::CreateUniqueFile(root, XString("u"), XString("txt"));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(unique));
    EXPECT_EQ(S(unique.GetExtension(false)), "txt");

    const XString stamp = CFileHelper::GenerateTimeStamp();
    // Eight characters, the dash at index 8 and six more make 15.
    EXPECT_EQ(stamp.GetLength(), 15u);
    EXPECT_EQ(S(stamp)[8], '-');
}

TEST_F(FileHelperTest, UniqueTemporaryFilesArePrivateAndDistinct)
{
    // These files go to the system's temporary folder, not to the fixture's, so the test has to
    // delete them itself.
    const CFilePath first = CFileHelper::CreateUniqueTemporaryFile(XString("vkfs"), XString("xml"));
    const CFilePath second = CFileHelper::CreateUniqueTemporaryFile(XString("vkfs"), XString("xml"));
    EXPECT_FALSE(first == second);
    for (const CFilePath& p : {first, second})
    {
        EXPECT_TRUE(CFileHelper::CheckIfFileExists(p));
        // Mode 0600 keeps the content from other users on a folder that is commonly shared.
        EXPECT_EQ(ModeOf(p), mode_t(0600));
        EXPECT_EQ(S(p.GetExtension(false)), "xml");
        EXPECT_TRUE(p.GetPath() == CFilePath(boost::filesystem::temp_directory_path()));
        CFileHelper::DeleteFile(p, true);
    }
    // The cast picks the constructor from text for a null pointer. A null prefix falls back to
    // "tmp-", and a null extension leaves the name without one.
    const CFilePath plain = CFileHelper::CreateUniqueTemporaryFile(XString(static_cast<const char*>(nullptr)),
                                                                   XString(static_cast<const char*>(nullptr)));
    // Searching backwards from position 0 can match at the very start alone, so 0 means the name
    // begins with "tmp-".
    EXPECT_EQ(S(plain.GetFilename()).rfind("tmp-", 0), 0u);
    EXPECT_EQ(S(plain.GetExtension(false)), "");
    CFileHelper::DeleteFile(plain, true);
}

TEST_F(FileHelperTest, TimesAndSearchPaths)
{
    WriteAll(Path("t"), "x");
    // The time is set and read back as UTC in whole seconds, so the machine's time zone can't
    // change the result.
    const CTime when = CTime::FromTimestamp(std::time_t(1600000000), CTime::TimestampUtc);
    CFileHelper::SetLastModifiedTime(Path("t"), when);
    EXPECT_EQ(CFileHelper::GetLastModifiedTime(Path("t")).GetTimestamp(CTime::TimestampUtc), std::time_t(1600000000));

    // The list reads one;"two";;three. The quotes are taken off and the empty entry between the
    // two semicolons is dropped, which leaves three paths in their order.
    const XString list =
        Path("one").GetAsString() + ";\"" + Path("two").GetAsString() + "\";;" + Path("three").GetAsString();
    const std::listEx<CFilePath> paths = CFileHelper::ParseEnvironemntSearchPaths(list);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_TRUE(paths.front() == Path("one"));
    EXPECT_TRUE(*std::next(paths.begin()) == Path("two"));

    WriteAll(Path("two/f.txt"), "2");
    WriteAll(Path("three/f.txt"), "3");
    // The order of the list decides: "one" has no such file and is passed over, and "two" wins
    // over "three" though both have it.
    EXPECT_TRUE(CFileHelper::FindRelativeFileNameInSearchPaths(CFilePath("f.txt"), paths) == Path("two/f.txt"));
    // No match gives an empty path, not an exception.
    EXPECT_TRUE(CFileHelper::FindRelativeFileNameInSearchPaths(CFilePath("g.txt"), paths).IsEmpty());
}
