#include <gtest/gtest.h>

#include "vkLibraries/vkCompression/vkCompression.h"
#include "vkLibraries/vkCompression/zipArchive.h"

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

using namespace Velkor;
namespace fs = boost::filesystem;

namespace
{
using VkTest::S;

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

class ZipTest : public ::testing::Test
{
protected:
    ZipTest() : m_dir("vk-zip") {}

    vkPath Path(const char* relative) const { return vkPath(m_dir.GetFileName(), vkPath(relative)); }
    std::string Text(const char* relative) const { return S(CFileHelper::LoadStringFromFileA(Path(relative))); }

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

    void WriteFile(const char* relative, const std::string& content)
    {
        const vkPath path = Path(relative);
        CDirectoryHelper::CreateDirectoryPath(path.GetPath());
        ASSERT_TRUE(CFileHelper::SaveBufferToFile(path, content.data(), content.size()));
    }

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

    static bool HaveTool(const char* name)
    {
        return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
    }

    static std::string Run(const std::string& command)
    {
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return output;
        char buffer[4096];
        size_t read;
        while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, read);
        pclose(pipe);
        return output;
    }

    CTemporaryDirectory m_dir;
};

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
    const std::pair<const char*, bool> names[] = {
        {"a.txt", true}, {"a/b/c.txt", true},     {"a/../b.txt", true}, {"./a", true},
        {"a/", true},    {"../x", false},         {"/x", false},        {"a/../../x", false},
        {"\\x", false},  {"a\\..\\..\\x", false}, {"", false},          {"C:/x", false},
    };
    for (const auto& n : names)
        EXPECT_EQ(Zip::IsSafeEntryName(XString(n.first)), n.second) << n.first;

    EXPECT_TRUE(Zip::IsPathInsideFolder(vkPath("/t/f/a/../b"), vkPath("/t/f")));
    EXPECT_TRUE(Zip::IsPathInsideFolder(vkPath("/t/f"), vkPath("/t/f/")));
    EXPECT_FALSE(Zip::IsPathInsideFolder(vkPath("/t/f/../g"), vkPath("/t/f")));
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
    const vkPath out = Path("out");
    CDirectoryHelper::CreateDirectoryPath(out);
    TlistPaths extracted;
    EXPECT_TRUE(CCompressionHelper::ExtractZipArchiveEx(archive, out, &extracted));

    EXPECT_EQ(Names(extracted, out), std::vector<std::string>{"a/b.txt"});
    EXPECT_EQ(Text("out/a/b.txt"), "bee");
    EXPECT_EQ(fs::read_symlink(Path("out/a/l2").GetAsBoostPath()).string(), "b.txt");
    EXPECT_EQ(fs::read_symlink(Path("out/a/l1").GetAsBoostPath()).string(), "l2");
    EXPECT_EQ(Text("out/a/l1"), "bee");
    EXPECT_EQ(fs::read_symlink(Path("out/dirlink").GetAsBoostPath()).string(), "a/sub");
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("out/a/gone").GetAsBoostPath())));
    EXPECT_TRUE(CDirectoryHelper::IsDirectory(Path("out/a/sub")));
}

TEST_F(ZipTest, ExtractExNeedsTheFolderEntryThePlainExtractDoesNot)
{
    const vkPath archive = MakeArchive("in.zip", {{stEntry::File, "x/y.txt", "why"}});
    CDirectoryHelper::CreateDirectoryPath(Path("ex"));
    EXPECT_EQ(Message([&] { CCompressionHelper::ExtractZipArchiveEx(archive, Path("ex"), nullptr); }),
              "Can't extract file content from zip [" + S(archive.GetAsString()) + "]");

    TlistPaths extracted;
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
            CDirectoryHelper::RemoveDirectory(Path("out"));
            CDirectoryHelper::CreateDirectoryPath(Path("out/inner"));
            const vkPath out = Path("out/inner");
            const std::string message = Message([&] {
                if (ex)
                    CCompressionHelper::ExtractZipArchiveEx(archive, out, nullptr);
                else
                    CCompressionHelper::ExtractZipArchive(archive, out, nullptr);
            });
            EXPECT_NE(message.find(bad), std::string::npos) << message;
            EXPECT_EQ(Text("out/inner/first.txt"), "1");
            EXPECT_FALSE(fs::exists(Path("out/x.txt").GetAsBoostPath()));
            EXPECT_FALSE(fs::exists(Path("out/inner/x.txt").GetAsBoostPath()));
            EXPECT_FALSE(fs::exists(fs::path("/x.txt")));
        }
    }
}

TEST_F(ZipTest, LinksLeavingTheFolderAreRefused)
{
    const char* badLinks[] = {"../../outside.txt", "/etc/passwd", "./../../x", "self/../../outside.txt"};
    WriteFile("outside.txt", "secret");
    for (const char* text : badLinks)
    {
        const vkPath archive = MakeArchive(
            "links.zip", {{stEntry::Link, "self", "."}, {stEntry::Folder, "a/", ""}, {stEntry::Link, "a/evil", text}});
        CDirectoryHelper::RemoveDirectory(Path("out"));
        CDirectoryHelper::CreateDirectoryPath(Path("out"));
        const std::string message =
            Message([&] { CCompressionHelper::ExtractZipArchiveEx(archive, Path("out"), nullptr); });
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
    EXPECT_FALSE(CCompressionHelper::ExtractZipArchive(archive, Path("out"), &extracted, &failed));
    EXPECT_EQ(Names(extracted, Path("out")), (std::vector<std::string>{"ok1.txt", "ok2.txt"}));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(S(failed.front().GetAsString()), "blocked");
    EXPECT_EQ(Text("out/ok2.txt"), "three");

    // Damaged data is a failed entry too, never a half-written file.
    std::string bytes = S(CFileHelper::LoadStringFromFileA(archive));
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
    EXPECT_EQ(Message([&] { CCompressionHelper::ExtractZipArchiveEx(Path("in.zip/none"), Path("o"), nullptr); }),
              "Can't initialize zip file [" + S(Path("in.zip/none").GetAsString()) + "]");
}

TEST_F(ZipTest, CompressFilesReplacesTheArchiveAndKeepsTheOrder)
{
    WriteFile("src/z.txt", "zed");
    WriteFile("src/sub/a.txt", "ay");
    WriteFile("src/m.txt", std::string(200000, 'm'));
    const vkPath archive = Path("made/deep/out.zip");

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
    EXPECT_FALSE(CCompressionHelper::CompressFilesToZipArchive(Path("adir"), files, Path("src")));
    EXPECT_TRUE(CDirectoryHelper::IsDirectory(Path("adir/inside")));
    size_t entries = 0;
    for (fs::directory_iterator it(m_dir.GetFileName().GetAsBoostPath()), end; it != end; ++it)
        ++entries;
    EXPECT_EQ(entries, 4u); // src, made, back, adir
}

TEST_F(ZipTest, CompressDirectoryStoresRelativeNames)
{
    WriteFile("tree/top.txt", "t");
    WriteFile("tree/sub/deeper/file.txt", "f");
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
        EXPECT_EQ(listing.substr(0, 1), "l") << listing;
    }
}
