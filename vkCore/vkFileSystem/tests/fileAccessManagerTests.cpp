/*
 * Checks how the prefix of a path picks the handler that opens or lists files. A path without a
 * prefix goes to the manager's default handler; a prefixed one is looked up in the manager and
 * then in its parent, and an unknown prefix raises. The fixture registers a disk handler as the
 * default and writes one file, which most of its tests open or list. The handlers defined here
 * show which one was chosen and when one is destroyed.
 */
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "testUtil.h"

#include <algorithm>
#include <vector>

using namespace Velkor;
using namespace FsTest;

namespace
{

// Adds one to the caller's counter on destruction, which makes the lifetime of a handler visible.
// The counter is not owned and has to outlive the handler.
class CountingHandler : public CDiskFilePrefixHandler
{
public:
    CountingHandler(const char* prefix, int* deleted) : CDiskFilePrefixHandler(XString(prefix)), m_deleted(deleted) {}
    ~CountingHandler() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// A handler of its own prefix that serves every path with one fixed file.
class FixedHandler : public IFilePrefixHandler
{
public:
    FixedHandler(const char* prefix, CFilePath file) : IFilePrefixHandler(XString(prefix)), m_file(file) {}
    // The requested path is ignored, so the text that comes back tells which handler was chosen.
    XAbstractFile OpenFileForRead(CFilePath) const override { return CDiskFilePrefixHandler().OpenFileForRead(m_file); }
    vkListPaths EnumerateFiles(CFilePath, int) const override { return vkListPaths(); }

private:
    CFilePath m_file;
};

std::vector<std::string> Names(const vkListPaths& paths)
{
    std::vector<std::string> names;
    for (const CFilePath& p : paths)
        names.push_back(S(p.GetFilename()));
    // Sorted, so that the checks don't depend on the order in which a folder gives its entries.
    std::sort(names.begin(), names.end());
    return names;
}

class FileAccessManagerTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The last argument hands the new handler over to the manager, so the fixture doesn't
        // delete it.
        m_manager.RegisterDefaultPrefixHandler(new CDiskFilePrefixHandler(XString("file://")), true);
        WriteAll(Path("data/a.xml"), "a");
    }

    CFileAccessManager m_manager;
};

} // namespace

TEST_F(FileAccessManagerTest, PrefixedAndPlainPathsOpenTheSameFile)
{
    const XString plain = Path("data/a.xml").GetAsString();
    const struct
    {
        XString path;
    } cases[] = {{plain}, {XString("file://") + plain}};
    for (const auto& c : cases)
    {
        XAbstractFile file = m_manager.OpenFileForRead(CFilePath(c.path));
        ASSERT_TRUE(file) << S(c.path);
        EXPECT_EQ(S(file->ReadAsTextFile()), "a");
    }
    // Prefixes are compared with case, so FILE is unknown although file is registered.
    EXPECT_EQ(MessageOf([&] { m_manager.OpenFileForRead(CFilePath(XString("FILE://") + plain)); }),
              "Unknown prefix [FILE]");
    EXPECT_EQ(MessageOf([&] { m_manager.OpenFileForRead(CFilePath("zip://x")); }), "Unknown prefix [zip]");
    // A missing file under a known handler gives an empty result, while an unknown prefix raises;
    // callers have to deal with both.
    EXPECT_FALSE(m_manager.OpenFileForRead(Path("data/missing.xml")));
}

TEST_F(FileAccessManagerTest, FilePrefixWithRelativePath)
{
    const CFilePath cwd(boost::filesystem::current_path());
    boost::filesystem::current_path(Root().GetAsBoostPath());
    XAbstractFile file = m_manager.OpenFileForRead(CFilePath("file://data/a.xml"));
    // The working directory belongs to the whole process, so it is put back before the assertion,
    // which would leave the test on failure.
    boost::filesystem::current_path(cwd.GetAsBoostPath());
    ASSERT_TRUE(file);
    EXPECT_EQ(S(file->ReadAsTextFile()), "a");
}

TEST(FileAccessManager, NoDefaultNoParent)
{
    CFileAccessManager manager;
    // A path without a prefix needs a default handler; with none here and no parent to ask, it
    // raises with (NULL) in place of the prefix.
    EXPECT_EQ(MessageOf([&] { manager.GetCorrectPrefixHandler(CFilePath("a.xml")); }), "Unknown prefix [(NULL)]");
}

TEST_F(FileAccessManagerTest, SessionManagerAsksItsParent)
{
    WriteAll(Path("cfg.xml"), "cfg");
    WriteAll(Path("gfs.xml"), "gfs");
    m_manager.RegisterPrefixHandler(new FixedHandler("gfs", Path("gfs.xml")), true);
    // The cast selects the constructor that takes a parent; passing m_manager as it is would ask
    // for a copy.
    CFileAccessManager session(static_cast<const IFileAccessManager&>(m_manager));
    session.RegisterDefaultPrefixHandler(new FixedHandler("cfg://", Path("cfg.xml")), true);

    EXPECT_EQ(S(session.OpenFileForRead(CFilePath("a.xml"))->ReadAsTextFile()), "cfg");
    // The session has no gfs handler, so its parent's is used. The cfg after the prefix is part of
    // the path and does not bring in the session's cfg handler.
    EXPECT_EQ(S(session.OpenFileForRead(CFilePath("gfs://cfg/a.xml"))->ReadAsTextFile()), "gfs");
    EXPECT_EQ(
        S(session.OpenFileForRead(CFilePath(XString("file://") + Path("data/a.xml").GetAsString()))->ReadAsTextFile()),
        "a");
    EXPECT_EQ(MessageOf([&] { session.OpenFileForRead(CFilePath("other://x")); }), "Unknown prefix [other]");
}

TEST(FileAccessManager, RegistrationReplacesAndUnregisters)
{
    // Declared before the manager and the handlers, so it still exists when their destructors
    // count.
    int deleted = 0;
    CFileAccessManager manager;
    // This handler lives on the stack, so it is registered with false: the manager must not delete
    // it.
    CountingHandler kept("file", &deleted);
    manager.RegisterDefaultPrefixHandler(&kept, false);
    XFilePrefixHandler first = manager.RegisterPrefixHandler(new CountingHandler("file", &deleted), true);
    EXPECT_EQ(manager.GetCorrectPrefixHandler(CFilePath("file://x")), first);
    manager.RegisterPrefixHandler(new CountingHandler("file://", &deleted), true);
    EXPECT_EQ(deleted, 0); // still held here
    first.reset();
    EXPECT_EQ(deleted, 1);

    // Unregistering removes the entry for the prefix, but not the default, even though the default
    // was made with the same prefix.
    manager.UnregisterPrefixHandler(XString("file://"));
    EXPECT_EQ(MessageOf([&] { manager.GetCorrectPrefixHandler(CFilePath("file://x")); }), "Unknown prefix [file]");
    // The default stays and still serves paths without a prefix.
    EXPECT_EQ(manager.GetCorrectPrefixHandler(CFilePath("x")).get(), &kept);
}

TEST_F(FileAccessManagerTest, EnumerateFilesByMask)
{
    WriteAll(Path("data/b.xml"), "b");
    WriteAll(Path("data/c.txt"), "c");
    WriteAll(Path("data/sub/d.xml"), "d");
    const CFilePath mask = Path("data/*.xml");
    // The second argument is the number of folder levels to go down: 0 stays in data, and 1 also
    // reaches sub and finds d.xml.
    EXPECT_EQ(Names(m_manager.EnumerateFiles(mask, 0)), (std::vector<std::string>{"a.xml", "b.xml"}));
    EXPECT_EQ(Names(m_manager.EnumerateFiles(mask, 1)), (std::vector<std::string>{"a.xml", "b.xml", "d.xml"}));
    EXPECT_EQ(Names(m_manager.EnumerateFiles(CFilePath(XString("file://") + mask.GetAsString()), 0)),
              (std::vector<std::string>{"a.xml", "b.xml"}));
}

TEST(FileAccessManager, DefaultFolderHandler)
{
    // The handler's own prefix is dropped and the rest placed below /srv, just like a relative
    // path without a prefix. An absolute path comes back unchanged, outside /srv, and a foreign
    // prefix raises.
    CDiskFileDefaultPathPrefixHandler handler(XString("data"), CFilePath("/srv"));
    EXPECT_EQ(S(handler.GetComputedFullPath(CFilePath("data://x/y.txt"))), "/srv/x/y.txt");
    EXPECT_EQ(S(handler.GetComputedFullPath(CFilePath("x/y.txt"))), "/srv/x/y.txt");
    EXPECT_EQ(S(handler.GetComputedFullPath(CFilePath("/etc/x"))), "/etc/x");
    EXPECT_EQ(MessageOf([&] { handler.GetComputedFullPath(CFilePath("other://x")); }),
              "Invalid file prefix. Supported [data] different than passed [other]");
}
