/*
 * Tests how zip archives are written, extracted and edited, using real files in a temporary
 * directory that belongs to one test. A typical test builds a small archive with MakeArchive, runs
 * the call in question and compares the files on disk, link targets, entry names or the exception
 * text caught by Message. The extraction tests hold the two extract calls of CCompressionHelper
 * against each other, while the CZipManipulator tests edit one archive through its open modes and
 * reopen it to see what was stored. Command line tools act as an independent reader, and some
 * checks depend on their being installed.
 */
#include <gtest/gtest.h>

#include "vkLibraries/vkCompression/vkCompression.h"
#include "vkLibraries/vkCompression/zipArchive.h"
#include "vkLibraries/vkCompression/zipManipulator.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"

#include <boost/filesystem.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "testing/vkTestStrings.h"
#include "testing/vkTestCommand.h"

using namespace Velkor;
namespace fs = boost::filesystem;

namespace
{
using VkTest::S;

// One entry for MakeArchive. The content is a file's text or a link's target and is ignored for a
// folder. The pointers are not owned and are read as C strings, so a content with a zero byte
// inside would be cut there.
struct stEntry
{
    enum Kind
    {
        File,
        Folder,
        Link
    } kind;
    const char* name;
    const char* content;
};

// GoogleTest builds a new fixture for each test, so archives and folders of one test are not seen
// by another even though they reuse names such as "out" and "in.zip".
class ZipTest : public ::testing::Test
{
protected:
    ZipTest() : m_dir("vk-zip") {}

    vkPath Path(const char* relative) const { return vkPath(m_dir.GetFileName(), vkPath(relative)); }
    std::string Text(const char* relative) const { return S(CFileHelper::LoadStringFromFileA(Path(relative))); }

    // Writes the entries in the order given, which tests rely on for entry indexes and for what is
    // extracted before a bad entry. Names go in unchanged, even ones such as "../x.txt" that
    // extraction must refuse. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value, so a path comes back even after a failure.
    vkPath MakeArchive(const char* name, const std::vector<stEntry>& entries)
    {
        const vkPath archive = Path(name);
        Zip::CZipWriter writer;
        EXPECT_TRUE(writer.Create(archive));
        for (const stEntry& e : entries)
        {
            bool added = false;
            if (e.kind == stEntry::File)
                added = writer.AddBuffer(XString(e.name), XString(e.content));
            else if (e.kind == stEntry::Folder)
                added = writer.AddDirectory(XString(e.name));
            else
                added = writer.AddSymlink(XString(e.name), XString(e.content));
            EXPECT_TRUE(added) << e.name;
        }
        EXPECT_TRUE(writer.Commit());
        return archive;
    }

    // Creates the parent folders first, so tests can name deep paths directly. A failing ASSERT
    // here leaves only this helper; the calling test goes on.
    void WriteFile(const char* relative, const std::string& content)
    {
        const vkPath path = Path(relative);
        CDirectoryHelper::CreateDirectoryPath(path.GetPath());
        ASSERT_TRUE(CFileHelper::SaveBufferToFile(path, content.data(), content.size()));
    }

    // Gives the text of the CException raised by action, or "no exception", so a missing exception
    // fails with a readable difference. Other exception types are not caught.
    static std::string Message(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const CException& e)
        {
            return S(e.GetMessage());
        }
        return "no exception";
    }

    // The shell's "command -v" exits with 0 when it finds the tool. The name is put into the
    // command unquoted, so it must be a plain word.
    static bool HaveTool(const char* name)
    {
        return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
    }

    static std::string Run(const std::string& command) { return VkTest::CommandOutput(command); }

    CTemporaryDirectory m_dir;
};

// Makes the paths relative to base and keeps their order, so a test checks both which files were
// reported and in what sequence.
std::vector<std::string> Names(const TlistPaths& paths, const vkPath& base)
{
    std::vector<std::string> names;
    for (const vkPath& p : paths)
        names.push_back(S(base.GetRelativePathDirectoryToFile(p).GetPathInUniversalFormat()));
    return names;
}
} // namespace

TEST(ZipNames, EntryNamesAndFolders)
{
    // What counts is whether the path climbs above its start on the way. "a/../b.txt" goes down
    // one and back up, which is allowed; "a/../../x" ends one level above and is refused.
    // Backslashes count as separators too, so "a\..\..\x" is refused for the same reason.
    const std::pair<const char*, bool> names[] = {
        {"a.txt", true}, {"a/b/c.txt", true},     {"a/../b.txt", true}, {"./a", true},
        {"a/", true},    {"../x", false},         {"/x", false},        {"a/../../x", false},
        {"\\x", false},  {"a\\..\\..\\x", false}, {"", false},          {"C:/x", false},
    };
    for (const auto& n : names)
        EXPECT_EQ(Zip::IsSafeEntryName(XString(n.first)), n.second) << n.first;

    // Dots are resolved before the comparison, giving "/t/f/b" here, and the folder itself counts
    // as inside, with or without a trailing slash.
    EXPECT_TRUE(Zip::IsPathInsideFolder(vkPath("/t/f/a/../b"), vkPath("/t/f")));
    EXPECT_TRUE(Zip::IsPathInsideFolder(vkPath("/t/f"), vkPath("/t/f/")));
    EXPECT_FALSE(Zip::IsPathInsideFolder(vkPath("/t/f/../g"), vkPath("/t/f")));
    // "/t/fx/a" starts with the characters of "/t/f" but lies in another folder, so a plain prefix
    // comparison would get this wrong.
    EXPECT_FALSE(Zip::IsPathInsideFolder(vkPath("/t/fx/a"), vkPath("/t/f")));
}

TEST_F(ZipTest, ExtractExRestoresFoldersFilesAndLinks)
{
    // l1 points at l2, which is created after it in the walk; "gone" points at nothing.
    const vkPath archive = MakeArchive("in.zip", {{stEntry::Link, "a/l1", "l2"},
                                                  {stEntry::Folder, "a/", ""},
                                                  {stEntry::File, "a/b.txt", "bee"},
                                                  {stEntry::Link, "a/l2", "b.txt"},
                                                  {stEntry::Link, "a/gone", "missing.txt"},
                                                  {stEntry::Folder, "a/sub/", ""},
                                                  {stEntry::Link, "dirlink", "a/sub"}});
    // The order of entries must not matter: "a/l1" is stored before the folder entry "a/" that
    // holds it and before its target, yet it has to exist at the end.
    const vkPath out = Path("out");
    CDirectoryHelper::CreateDirectoryPath(out);
    TlistPaths extracted;
    EXPECT_TRUE(CCompressionHelper::ExtractZipArchiveEx(archive, out, &extracted));

    // Only regular files are reported; restored folders and links are not in the list.
    EXPECT_EQ(Names(extracted, out), std::vector<std::string>{"a/b.txt"});
    EXPECT_EQ(Text("out/a/b.txt"), "bee");
    EXPECT_EQ(fs::read_symlink(Path("out/a/l2").GetAsBoostPath()).string(), "b.txt");
    EXPECT_EQ(fs::read_symlink(Path("out/a/l1").GetAsBoostPath()).string(), "l2");
    // Reading through l1 follows l1 to l2 to b.txt, which shows that the whole chain works and not
    // just the stored target texts.
    EXPECT_EQ(Text("out/a/l1"), "bee");
    EXPECT_EQ(fs::read_symlink(Path("out/dirlink").GetAsBoostPath()).string(), "a/sub");
    // symlink_status looks at the link itself. A plain exists follows it and would say false for a
    // dangling link even if it had been created. Such a link is left out without making the call
    // fail.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("out/a/gone").GetAsBoostPath())));
    EXPECT_TRUE(CDirectoryHelper::IsDirectory(Path("out/a/sub")));
}

TEST_F(ZipTest, ExtractExNeedsTheFolderEntryThePlainExtractDoesNot)
{
    // The archive has no entry for the folder "x/", only a file inside it. ExtractZipArchiveEx
    // does not create the missing folder and raises.
    const vkPath archive = MakeArchive("in.zip", {{stEntry::File, "x/y.txt", "why"}});
    CDirectoryHelper::CreateDirectoryPath(Path("ex"));
    EXPECT_EQ(Message([&] { CCompressionHelper::ExtractZipArchiveEx(archive, Path("ex"), nullptr); }),
              "Can't extract file content from zip [" + S(archive.GetAsString()) + "]");

    TlistPaths extracted;
    // "plain" does not exist yet either, so this call has to create the target folder as well as
    // "x" below it.
    EXPECT_TRUE(CCompressionHelper::ExtractZipArchive(archive, Path("plain"), &extracted));
    EXPECT_EQ(Text("plain/x/y.txt"), "why");
    EXPECT_EQ(Names(extracted, Path("plain")), std::vector<std::string>{"x/y.txt"});
}

TEST_F(ZipTest, EntriesOutsideTheFolderAreRefused)
{
    const char* badNames[] = {"../x.txt", "/x.txt", "a/../../x.txt"};
    for (const char* bad : badNames)
    {
        const vkPath archive =
            MakeArchive("bad.zip", {{stEntry::File, "first.txt", "1"}, {stEntry::File, bad, "evil"}});
        for (int ex = 0; ex < 2; ++ex)
        {
            // Both extract calls run on the same archive. Clearing the folder keeps results of the
            // previous round from satisfying or spoiling the checks below.
            CDirectoryHelper::RemoveDirectory(Path("out"));
            // The target lies one level down so that an escape by one level would land in "out",
            // still inside the temporary directory, where the test can look for it.
            CDirectoryHelper::CreateDirectoryPath(Path("out/inner"));
            const vkPath out = Path("out/inner");
            const std::string message = Message([&] {
                if (ex)
                    CCompressionHelper::ExtractZipArchiveEx(archive, out, nullptr);
                else
                    CCompressionHelper::ExtractZipArchive(archive, out, nullptr);
            });
            EXPECT_NE(message.find(bad), std::string::npos) << message;
            // Entries before the refused one stay on disk: the exception stops the extraction but
            // does not undo it.
            EXPECT_EQ(Text("out/inner/first.txt"), "1");
            EXPECT_FALSE(fs::exists(Path("out/x.txt").GetAsBoostPath()));
            // "/x.txt" must not be accepted by dropping its leading slash either, which would put
            // the file here.
            EXPECT_FALSE(fs::exists(Path("out/inner/x.txt").GetAsBoostPath()));
            EXPECT_FALSE(fs::exists(fs::path("/x.txt")));
        }
    }
}

TEST_F(ZipTest, LinksLeavingTheFolderAreRefused)
{
    const char* badLinks[] = {"../../outside.txt", "/etc/passwd", "./../../x", "self/../../outside.txt"};
    // From "out/a", "../../outside.txt" leads to this file. Because it exists, the link is not
    // dangling and cannot be dropped quietly for that reason; it has to be refused for where it
    // points.
    WriteFile("outside.txt", "secret");
    for (const char* text : badLinks)
    {
        const vkPath archive = MakeArchive(
            "links.zip", {{stEntry::Link, "self", "."}, {stEntry::Folder, "a/", ""}, {stEntry::Link, "a/evil", text}});
        CDirectoryHelper::RemoveDirectory(Path("out"));
        CDirectoryHelper::CreateDirectoryPath(Path("out"));
        const std::string message =
            Message([&] { CCompressionHelper::ExtractZipArchiveEx(archive, Path("out"), nullptr); });
        // Unlike a link whose target is missing, a link that leaves the folder stops the
        // extraction with an exception, and the message has to name the entry.
        EXPECT_NE(message.find("a/evil"), std::string::npos) << text << ": " << message;
        EXPECT_FALSE(fs::exists(fs::symlink_status(Path("out/a/evil").GetAsBoostPath()))) << text;
    }
}

TEST_F(ZipTest, PlainExtractReportsEntriesThatFail)
{
    const vkPath archive = MakeArchive(
        "in.zip",
        {{stEntry::File, "ok1.txt", "one"}, {stEntry::File, "blocked", "two"}, {stEntry::File, "ok2.txt", "three"}});
    // A folder where the file should go makes that entry fail.
    CDirectoryHelper::CreateDirectoryPath(Path("out/blocked/inside"));
    TlistPaths extracted;
    TlistPaths failed;
    // A failing entry does not stop the plain extraction: the entries after it are still written,
    // and the call returns false at the end. The failed list holds names as stored in the archive,
    // not paths on disk.
    EXPECT_FALSE(CCompressionHelper::ExtractZipArchive(archive, Path("out"), &extracted, &failed));
    EXPECT_EQ(Names(extracted, Path("out")), (std::vector<std::string>{"ok1.txt", "ok2.txt"}));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(S(failed.front().GetAsString()), "blocked");
    EXPECT_EQ(Text("out/ok2.txt"), "three");

    // Damaged data is a failed entry too, never a half-written file.
    std::string bytes = S(CFileHelper::LoadStringFromFileA(archive));
    // A zip local header has 30 fixed bytes followed by the name, so the data of the first entry
    // starts at 30 + 7 = 37. This holds only while the writer puts no extra field after the name;
    // otherwise the changed bytes would miss the data.
    const size_t content = 30 + std::string("ok1.txt").size();
    bytes[content] ^= 0x55;
    bytes[content + 1] ^= 0x55;
    ASSERT_TRUE(CFileHelper::SaveBufferToFile(Path("damaged.zip"), bytes.data(), bytes.size()));
    failed.clear();
    EXPECT_FALSE(CCompressionHelper::ExtractZipArchive(Path("damaged.zip"), Path("out2"), nullptr, &failed));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(S(failed.front().GetAsString()), "ok1.txt");
    EXPECT_FALSE(fs::exists(Path("out2/ok1.txt").GetAsBoostPath()));
    EXPECT_EQ(Text("out2/ok2.txt"), "three");

    EXPECT_EQ(Message([&] { CCompressionHelper::ExtractZipArchive(Path("none.zip"), Path("o"), nullptr); }),
              "Can't open zip file [" + S(Path("none.zip").GetAsString()) + "]");
    // "in.zip" is a file, so nothing below it can be opened. The two extract calls word the
    // failure to open an archive differently, and both texts are fixed here.
    EXPECT_EQ(Message([&] { CCompressionHelper::ExtractZipArchiveEx(Path("in.zip/none"), Path("o"), nullptr); }),
              "Can't initialize zip file [" + S(Path("in.zip/none").GetAsString()) + "]");
}

TEST_F(ZipTest, CompressFilesReplacesTheArchiveAndKeepsTheOrder)
{
    WriteFile("src/z.txt", "zed");
    WriteFile("src/sub/a.txt", "ay");
    WriteFile("src/m.txt", std::string(200000, 'm'));
    // Neither "made" nor "made/deep" exists yet; compressing has to create them.
    const vkPath archive = Path("made/deep/out.zip");

    // The first archive holds only m.txt. Had the second call appended to it, m.txt would come
    // first in the listing below or appear twice.
    TlistPaths first;
    first.push_back(Path("src/m.txt"));
    EXPECT_TRUE(CCompressionHelper::CompressFilesToZipArchive(archive, first, Path("src")));

    TlistPaths files;
    files.push_back(Path("src/z.txt"));
    files.push_back(Path("src/sub/a.txt"));
    files.push_back(Path("src/m.txt"));
    EXPECT_TRUE(CCompressionHelper::CompressFilesToZipArchive(archive, files, Path("src")));

    if (HaveTool("unzip"))
    {
        const std::string path = archive.GetAsBoostPath().string();
        // The option -Z1 prints one name per line in stored order. The list given is not
        // alphabetical, so any sorting would show here.
        EXPECT_EQ(Run("unzip -Z1 '" + path + "'"), "z.txt\nsub/a.txt\nm.txt\n");
        EXPECT_NE(Run("unzip -t '" + path + "'").find("No errors detected"), std::string::npos);
    }

    TlistPaths extracted;
    EXPECT_TRUE(CCompressionHelper::ExtractZipArchive(archive, Path("back"), &extracted));
    EXPECT_EQ(Names(extracted, Path("back")), (std::vector<std::string>{"z.txt", "sub/a.txt", "m.txt"}));
    EXPECT_EQ(Text("back/m.txt"), std::string(200000, 'm'));

    // A missing file stops the archive; the old one stays as it was.
    const std::string before = S(CFileHelper::LoadStringFromFileA(archive));
    TlistPaths broken;
    broken.push_back(Path("src/none.txt"));
    EXPECT_THROW(CCompressionHelper::CompressFilesToZipArchive(archive, broken, Path("src")), CException);
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileA(archive)), before);

    // A target that cannot be replaced gives false and leaves no temporary file.
    CDirectoryHelper::CreateDirectoryPath(Path("adir/inside"));
    // "adir" is a folder with something in it, so the finished archive cannot take its place. This
    // case returns false, whereas a missing input file raises.
    EXPECT_FALSE(CCompressionHelper::CompressFilesToZipArchive(Path("adir"), files, Path("src")));
    EXPECT_TRUE(CDirectoryHelper::IsDirectory(Path("adir/inside")));
    // The target was directly in this directory and the iterator does not descend, so a temporary
    // file left beside it would be counted as a fifth entry.
    size_t entries = 0;
    for (fs::directory_iterator it(m_dir.GetFileName().GetAsBoostPath()), end; it != end; ++it)
        ++entries;
    EXPECT_EQ(entries, 4u); // src, made, back, adir
}

TEST_F(ZipTest, CompressDirectoryStoresRelativeNames)
{
    WriteFile("tree/top.txt", "t");
    WriteFile("tree/sub/deeper/file.txt", "f");
    // An empty folder leaves no trace in the archive: the names read back below are those of the
    // two files.
    CDirectoryHelper::CreateDirectoryPath(Path("tree/empty"));
    EXPECT_TRUE(CCompressionHelper::CompressDirectoryToZipArchive(Path("tree.zip"), Path("tree")));

    Zip::CZipReader reader;
    ASSERT_TRUE(reader.Open(Path("tree.zip")));
    std::vector<std::string> names;
    for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry())
    {
        Zip::stZipEntry entry;
        ASSERT_TRUE(reader.GetCurrentEntry(entry));
        names.push_back(S(entry.m_name));
    }
    // A directory walk has no fixed order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"sub/deeper/file.txt", "top.txt"}));

    EXPECT_THROW(CCompressionHelper::CompressDirectoryToZipArchive(Path("x.zip"), Path("no-such-folder")), CException);
}

TEST_F(ZipTest, ArchivesOfTheZipToolWithLinksExtract)
{
    if (!HaveTool("zip"))
        GTEST_SKIP() << "zip not installed";
    WriteFile("tool/d/f.txt", "eff");
    fs::create_symlink("f.txt", Path("tool/d/link").GetAsBoostPath());
    const std::string base = Path("tool").GetAsBoostPath().string();
    // With -y the tool stores links as links instead of the files they lead to, and -r also adds
    // an entry for the folder "d/", which ExtractZipArchiveEx needs. Changing directory first
    // makes the names start at "d".
    Run("cd '" + base + "' && zip -qry ../tool.zip d");

    CDirectoryHelper::CreateDirectoryPath(Path("out"));
    TlistPaths extracted;
    EXPECT_TRUE(CCompressionHelper::ExtractZipArchiveEx(Path("tool.zip"), Path("out"), &extracted));
    EXPECT_EQ(Text("out/d/f.txt"), "eff");
    EXPECT_EQ(fs::read_symlink(Path("out/d/link").GetAsBoostPath()).string(), "f.txt");
    EXPECT_EQ(Names(extracted, Path("out")), std::vector<std::string>{"d/f.txt"});

    // And our own archive with a link reads back in the zip tool.
    MakeArchive("ours.zip",
                {{stEntry::Folder, "d/", ""}, {stEntry::File, "d/f.txt", "eff"}, {stEntry::Link, "d/l", "f.txt"}});
    if (HaveTool("unzip"))
    {
        const std::string path = Path("ours.zip").GetAsBoostPath().string();
        EXPECT_EQ(Run("unzip -Z1 '" + path + "'"), "d/\nd/f.txt\nd/l\n");
        const std::string listing = Run("zipinfo '" + path + "' d/l");
        // The listing starts with the type letter of the Unix mode, so "l" shows that the stored
        // attributes mark the entry as a link and not as a small text file.
        EXPECT_EQ(listing.substr(0, 1), "l") << listing;
    }
}

namespace
{
// Entry names with their stored form (CRC, sizes, date, attributes) as Python's zipfile reads them.
const char* const kPythonEntries =
    "python3 -c \"import sys,zipfile\n"
    "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
    " print(i.filename, i.CRC, i.compress_size, i.file_size, i.date_time, i.external_attr)\" ";

// Ends every name with a line break, which is how "unzip -Z1" prints them, so the two texts
// compare directly.
std::string Lines(std::initializer_list<const char*> names)
{
    std::string text;
    for (const char* name : names)
        text += std::string(name) + "\n";
    return text;
}

// Reads the manipulator's own index, which can lag behind the archive after an add; tests use it
// to tell the two apart.
std::vector<std::string> IndexNames(CZipManipulator& zip)
{
    std::vector<std::string> names;
    for (const CZipManipulator::stInnerFile& record : zip.GetInnerFiles())
        names.push_back(S(record.m_path.GetAsString()));
    return names;
}
} // namespace

TEST_F(ZipTest, ManipulatorModesAndOpenErrors)
{
    EXPECT_EQ(0x01, CZipManipulator::GetOpenMode(CZipManipulator::enmRead));
    EXPECT_EQ(0x0A, CZipManipulator::GetOpenMode(CZipManipulator::enmCreate));
    EXPECT_EQ(0x07, CZipManipulator::GetOpenMode(CZipManipulator::enmAppend));

    CZipManipulator zip;
    const vkPath missing = Path("missing.zip");
    EXPECT_EQ("Can't open zip file [" + S(missing.GetAsString()) + "] with error [2]",
              Message([&] { zip.Open(missing, CZipManipulator::enmRead, XString("")); }));
    WriteFile("text.zip", "not a zip archive");
    EXPECT_EQ("Can't open zip stream with error [-103]",
              Message([&] { zip.Open(Path("text.zip"), CZipManipulator::enmAppend, XString("")); }));
    // Both failed opens leave the object closed, and the same object can then be opened again.
    EXPECT_FALSE(zip.IsOpen());

    // Appending to a missing archive creates it; creating replaces an existing file.
    zip.Open(missing, CZipManipulator::enmAppend, XString(""));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(missing));
    EXPECT_EQ(0u, zip.GetInnerFilesCount());
    EXPECT_EQ(nullptr, zip.GetZipPassword());
    zip.Close();
    zip.Open(Path("text.zip"), CZipManipulator::enmCreate, XString("secret"));
    EXPECT_STREQ("secret", zip.GetZipPassword());
    EXPECT_EQ(0u, zip.GetInnerFilesCount());
    EXPECT_TRUE(zip.GetInnerFiles().empty());
    zip.Close();
    // Closing drops the password, so it does not carry over to the next archive opened with this
    // object.
    EXPECT_EQ(nullptr, zip.GetZipPassword());
}

TEST_F(ZipTest, ManipulatorEditsInPlace)
{
    const vkPath archive = MakeArchive(
        "edit.zip",
        {{stEntry::File, "a.txt", "old a"}, {stEntry::File, "dir/sub/b.txt", "bee"}, {stEntry::File, "c.txt", "sea"}});
    const std::string path = S(archive.GetAsString());
    const std::string before = Run(kPythonEntries + path);
    std::string binary;
    // A fixed pattern with values from 0 to 250, beginning 0, 138, 25 and repeating after 251
    // bytes, so zero bytes and bytes above 127 are covered.
    for (size_t i = 0; i < 300000; ++i)
        binary += static_cast<char>((i * 7919) % 251);
    WriteFile("f.bin", binary);

    CZipManipulator zip;
    zip.Open(archive, CZipManipulator::enmAppend, XString(""));
    EXPECT_EQ(std::vector<std::string>({"a.txt", "dir/sub/b.txt", "c.txt"}), IndexNames(zip));
    zip.AddBuffer(XString("new"), vkPath("n.txt"));
    // Added without a rewrite: the archive counts it, the index does not hold it yet.
    EXPECT_EQ(4u, zip.GetInnerFilesCount());
    EXPECT_EQ(nullptr, zip.FindFile(vkPath("n.txt")));
    // Reading by index works between adds, and positions are still those found at opening, so 2 is
    // c.txt.
    EXPECT_EQ("sea", S(zip.ExtractToBuffer(2)));

    zip.AddBuffer(std::string("new a\0!", 7).data(), 7, vkPath("a.txt")); // replaces: a rewrite
    zip.RemoveFile(vkPath("c.txt"));
    // Removing a name that is not in the archive does nothing and raises nothing.
    zip.RemoveFile(vkPath("not-there.txt"));
    zip.AddFile(Path("f.bin"), vkPath("f.bin"));
    zip.Close();

    // The order follows from the edits: a, b, c gains n at the end; replacing a.txt drops it from
    // the front and appends it, giving b, c, n, a; removing c.txt and adding f.bin leaves b, n, a,
    // f.
    EXPECT_EQ(Lines({"dir/sub/b.txt", "n.txt", "a.txt", "f.bin"}), Run("unzip -Z1 '" + path + "'"));
    EXPECT_NE(std::string::npos, Run("unzip -t '" + path + "'").find("No errors detected in compressed data"));
    // The untouched entry was copied as it was stored.
    const std::string after = Run(kPythonEntries + path);
    const std::string b = before.substr(before.find("dir/sub/b.txt"));
    // Compares the entry's whole row, from its name to the line break, so its CRC, sizes, date and
    // attributes must be the same after the rewrites.
    EXPECT_NE(std::string::npos, after.find(b.substr(0, b.find('\n') + 1))) << before << after;

    zip.Open(archive, CZipManipulator::enmRead, XString(""));
    EXPECT_EQ(std::vector<std::string>({"dir/sub/b.txt", "n.txt", "a.txt", "f.bin"}), IndexNames(zip));
    EXPECT_EQ(std::string("new a\0!", 7), S(zip.ExtractToBuffer(2)));
    EXPECT_EQ(binary, S(zip.ExtractToBuffer(3)));
    EXPECT_EQ(300000, zip.FindFile(vkPath("f.bin"))->m_uncompressedSize);
    // Four entries have positions 0 to 3, so 4 is the first one out of range.
    EXPECT_EQ("Can't go to position [4]", Message([&] { zip.ExtractToBuffer(4); }));
}

TEST_F(ZipTest, ManipulatorIndexAcrossAddsAndRewrites)
{
    const vkPath archive = Path("created.zip");
    CZipManipulator zip;
    zip.Open(archive, CZipManipulator::enmCreate, XString(""));
    zip.AddBuffer(XString("x1"), vkPath("x"));
    zip.AddBuffer(XString("y1"), vkPath("y"));
    zip.AddBuffer(XString("y2"), vkPath("y")); // the index holds only x: a second entry y
    // Replacing goes by the index, so a name that is in the archive but not yet in the index is
    // added again rather than replaced. Callers that add one name twice in a row can end up with
    // two entries.
    EXPECT_EQ(std::vector<std::string>({"x"}), IndexNames(zip));
    zip.AddBuffer(XString("x2"), vkPath("x")); // a rewrite, after which the archive is appended to
    // The rewrite drops x1, copies both y entries and appends x2. The index afterwards shows the
    // whole archive, including the entries it had not held before.
    EXPECT_EQ(std::vector<std::string>({"y", "y", "x"}), IndexNames(zip));
    zip.AddBuffer(XString("z1"), vkPath("z"));
    zip.Close();
    EXPECT_EQ(Lines({"y", "y", "x", "z"}), Run("unzip -Z1 '" + S(archive.GetAsString()) + "'"));

    zip.Open(archive, CZipManipulator::enmRead, XString(""));
    std::string contents;
    for (size_t i = 0; i < zip.GetInnerFiles().size(); ++i)
        contents += S(zip.ExtractToBuffer(i)) + " ";
    // Extraction by position reaches both entries named y, each with its own content, which a
    // lookup by name could not tell apart.
    EXPECT_EQ("y1 y2 x2 z1 ", contents);
}

TEST_F(ZipTest, ManipulatorExtractsToTheChosenPathAndRefusesEscapingEntries)
{
    const vkPath archive = MakeArchive("out.zip", {{stEntry::File, "dir/sub/a.txt", "A"},
                                                   {stEntry::File, "../up.txt", "U"},
                                                   {stEntry::File, "/abs.txt", "S"},
                                                   {stEntry::File, "a/../../y.txt", "Y"},
                                                   {stEntry::File, "b/..", "D"}});
    CZipManipulator zip;
    zip.Open(archive, CZipManipulator::enmRead, XString(""));
    const vkPath out = Path("out");
    // The same entry is extracted in three ways: with its inner folders below the target, by file
    // name alone below the target, and to exactly the path given, whose last part is then the new
    // file name.
    zip.ExtractFile(0, out, CZipManipulator::enmKeepInnerPath);
    EXPECT_EQ("A", Text("out/dir/sub/a.txt"));
    zip.ExtractFile(0, out, CZipManipulator::enmFileNameOnly);
    EXPECT_EQ("A", Text("out/a.txt"));
    zip.ExtractFile(0, Path("exact/copy.txt"), CZipManipulator::enmExactPath);
    EXPECT_EQ("A", Text("exact/copy.txt"));

    // Entry 3, "a/../../y.txt", resolves to "../y.txt". Entry 4, "b/..", resolves to the target
    // folder itself, which cannot be written as a file and is refused with the same message.
    for (size_t index : {1, 2, 3, 4})
    {
        const std::string name = S(zip.GetInnerFiles()[index].m_path.GetAsString());
        EXPECT_EQ("Zip entry [" + name + "] lies outside the extraction folder",
                  Message([&] { zip.ExtractFile(index, out, CZipManipulator::enmKeepInnerPath); }));
    }
    EXPECT_FALSE(CFileHelper::CheckIfFileExists(Path("up.txt")));
    EXPECT_FALSE(CFileHelper::CheckIfFileExists(Path("y.txt")));
    EXPECT_FALSE(CFileHelper::CheckIfFileExists(vkPath("/abs.txt")));
    // The file name alone stays in the folder; ".." is no file name.
    zip.ExtractFile(1, out, CZipManipulator::enmFileNameOnly);
    EXPECT_EQ("U", Text("out/up.txt"));
    // In this mode the message names only the last part, "..", and not the whole entry name
    // "b/..".
    EXPECT_EQ("Zip entry [..] lies outside the extraction folder",
              Message([&] { zip.ExtractFile(4, out, CZipManipulator::enmFileNameOnly); }));
}

TEST_F(ZipTest, ManipulatorFailedEditsLeaveTheArchiveAsItWas)
{
    const vkPath archive = MakeArchive("keep.zip", {{stEntry::File, "one.txt", "1"}, {stEntry::File, "two.txt", "2"}});
    const std::string original = S(CFileHelper::LoadStringFromFileA(archive));
    // Loads the file again at each call and compares every byte, so even a rewrite with equal
    // contents but other headers would be noticed.
    const auto unchanged = [&] { return S(CFileHelper::LoadStringFromFileA(archive)) == original; };
    const std::string archiveText = S(archive.GetAsString());

    CZipManipulator reading;
    reading.Open(archive, CZipManipulator::enmRead, XString(""));
    EXPECT_EQ("Can't add [n.txt] to zip file [" + archiveText + "] opened for reading",
              Message([&] { reading.AddBuffer(XString("x"), vkPath("n.txt")); }));
    EXPECT_EQ("Can't remove [one.txt] from zip file [" + archiveText + "] opened for reading",
              Message([&] { reading.RemoveFile(vkPath("one.txt")); }));
    reading.Close();

    CZipManipulator zip;
    zip.Open(archive, CZipManipulator::enmAppend, XString(""));
    EXPECT_EQ("Can't add [n.txt] to zip file [" + archiveText + "]: no file [" + S(Path("none").GetAsString()) + "]",
              Message([&] { zip.AddFile(Path("none"), vkPath("n.txt")); }));
    zip.Close();
    zip.Open(archive, CZipManipulator::enmAppend, XString("pw"));
    // With a password set, adding raises instead of storing the entry unencrypted.
    EXPECT_EQ("Can't add [n.txt] to zip file [" + archiveText + "]: encrypted entries cannot be written",
              Message([&] { zip.AddBuffer(XString("x"), vkPath("n.txt")); }));
    zip.Close();
    // Checked after the last Close, since closing could also write to the file.
    EXPECT_TRUE(unchanged());

    // A damaged local header of the second entry stops a rewrite half-way.
    std::string damaged = original;
    // The search starts at 4 to pass the first entry's signature at offset 0. Records of the
    // central directory carry another signature, so the match is the second local header.
    const size_t second = damaged.find("PK\x03\x04", 4);
    ASSERT_NE(std::string::npos, second);
    // Only the local header is broken. The central directory still lists both entries, so the
    // archive opens and the damage is met only when entry 1 is copied.
    damaged[second + 2] = 'X';
    WriteFile("keep.zip", damaged);
    zip.Open(archive, CZipManipulator::enmAppend, XString(""));
    EXPECT_EQ("Can't copy entry [1] of zip file [" + archiveText + "]",
              Message([&] { zip.RemoveFile(vkPath("one.txt")); }));
    zip.Close();
    EXPECT_EQ(damaged, S(CFileHelper::LoadStringFromFileA(archive)));
    // "ls -A" also shows names starting with a dot, so a temporary file left by the stopped
    // rewrite would add a line.
    EXPECT_EQ(Lines({"edit-leftovers: keep.zip"}),
              "edit-leftovers: " + Run("ls -A '" + S(m_dir.GetFileName().GetAsString()) + "'"));
}

TEST_F(ZipTest, ManipulatorPasswords)
{
    if (!HaveTool("zip"))
        GTEST_SKIP() << "no zip program";
    // The zip layer reads no encrypted entries: none is given out undeciphered.
    WriteFile("plain.txt", "secret text");
    const std::string folder = S(m_dir.GetFileName().GetAsString());
    Run("cd '" + folder + "' && zip -q -P right locked.zip plain.txt");
    // Even the right password gives the same error, and it comes from the extraction: opening the
    // archive succeeds in all three rounds.
    for (const char* password : {"right", "wrong", ""})
    {
        CZipManipulator zip;
        zip.Open(Path("locked.zip"), CZipManipulator::enmRead, XString(password));
        EXPECT_EQ("can't read zip entry [0]", Message([&] { zip.ExtractToBuffer(0); })) << password;
    }
    // A password does not hinder reading entries that are not encrypted.
    MakeArchive("open.zip", {{stEntry::File, "a.txt", "A"}});
    CZipManipulator zip;
    zip.Open(Path("open.zip"), CZipManipulator::enmRead, XString("any"));
    EXPECT_EQ("A", S(zip.ExtractToBuffer(0)));
}
