/*
 * Checks the disk, memory mapped and Qt resource file classes against real files in a temporary
 * folder. A test lays down known bytes with WriteAll, works on them through a file object, and
 * mostly reads written files back with ReadAll once that object's scope has closed. Failure takes
 * several forms here: a false result from Open or IsOpen, a cleared IsGood, or an error whose text
 * MessageOf hands back for comparison.
 */
#include "testUtil.h"

#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <boost/filesystem.hpp>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include "testing/vkTestStrings.h"

using namespace Velkor;
using namespace FsTest;

namespace
{

class FileTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    CFilePath Path(const char* name) const { return CFilePath(CFilePath(m_dir.path()), CFilePath(name)); }

    // gtest builds a new fixture for each test, so names may repeat between tests; the folder goes
    // with the fixture.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileTest, DiskFileModes)
{
    const CFilePath path = Path("a.txt");
    WriteAll(path, "old content");
    {
        CDiskFile file(path, CAbstractFile::enmWrite);
        ASSERT_TRUE(file.IsOpen());
    }
    // Opening for write is enough to empty the file; nothing was written in that scope.
    EXPECT_EQ(ReadAll(path), "");
    {
        CDiskFile file(path, CAbstractFile::enmAppend);
        file.Write("ab", 2);
        // Append mode ignores this seek: "cd" still lands after "ab".
        file.Seek(0, CAbstractFile::enmBegin);
        file.Write("cd", 2);
    }
    EXPECT_EQ(ReadAll(path), "abcd");

    CDiskFile missing;
    EXPECT_FALSE(missing.Open(Path("missing.txt"), CAbstractFile::enmRead));
    EXPECT_FALSE(missing.IsOpen());

    // An empty or null path names no file (not one called "(NULL)").
    CFilePath nullPath;
    nullPath.SetFilePath(static_cast<const char*>(nullptr), true);
    for (const CFilePath& none : {CFilePath(), nullPath})
    {
        CDiskFile file(none, CAbstractFile::enmWrite);
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_FALSE(boost::filesystem::exists("(NULL)"));
}

TEST_F(FileTest, DiskFileReadsSeeksAndSizes)
{
    const CFilePath path = Path("r.bin");
    WriteAll(path, "0123456789");
    CDiskFile file(path, CAbstractFile::enmRead);
    char buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(file.GetSize(), 10u);
    EXPECT_EQ(file.GetPosition(), 2u);
    // Here the offset from the end is signed: 10 - 3 gives position 7.
    file.Seek(-3, CAbstractFile::enmEnd);
    EXPECT_EQ(file.GetPosition(), 7u);
    const char* data = nullptr;
    // Given a pointer's address, Read points it at the bytes instead of filling a caller's buffer.
    // The 100 asked for shrink to the 3 left.
    EXPECT_EQ(file.Read(&data, 100), 3u);
    EXPECT_EQ(std::string(data, 3), "789");
    EXPECT_TRUE(file.IsEndOfFile());

    CDiskFile text(path, CAbstractFile::enmRead);
    text.Read(buffer, 2);
    // The text starts at the current position, so the two bytes already read are not in it.
    EXPECT_EQ(S(text.ReadAsTextFile()), "23456789");
}

TEST_F(FileTest, DiskFileNullWriteExtends)
{
    const CFilePath path = Path("null.bin");
    {
        CDiskFile file(path, CAbstractFile::enmWrite);
        // A null source with a length writes that many zero bytes; with length 0, below, it leaves
        // the file not good.
        file.Write(nullptr, 100);
    }
    EXPECT_EQ(ReadAll(path), std::string(100, '\0'));
    CDiskFile file(path, CAbstractFile::enmWrite);
    file.Write(nullptr, 0);
    EXPECT_FALSE(file.IsGood());
}

TEST_F(FileTest, FilePrefixKeepsAbsolutePath)
{
    const CFilePath path = Path("abs.txt");
    WriteAll(path, "abs");
    // "file://" + "/tmp/..." must open the absolute file, not a relative one.
    CDiskFile file(CFilePath(XString("file://") + path.GetAsStringRef()), CAbstractFile::enmRead);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(S(file.GetFileIdentificator()), S(path.GetAsStringRef()));
    EXPECT_EQ(S(file.ReadAsTextFile()), "abs");
}

TEST_F(FileTest, MemoryMappedReads)
{
    const CFilePath path = Path("m.bin");
    WriteAll(path, "0123456789");
    CMemoryMappedFile file(path);
    ASSERT_TRUE(file.IsOpen());
    const char* data = nullptr;
    EXPECT_EQ(file.Read(&data, 4), 4u);
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(file.Read(&data, 100), 6u);
    EXPECT_EQ(std::string(data, 6), "456789");
    // Reaching the end (4 + 6 = 10 bytes) turns the position into size_t(-1), not 10. A further
    // read gives 0 and nulls the pointer.
    EXPECT_EQ(file.GetPosition(), size_t(-1));
    EXPECT_EQ(file.Read(&data, 1), 0u);
    EXPECT_EQ(data, nullptr);

    // The mapped file counts back from the end with a positive offset: 10 - 3 = 7. Seeking also
    // makes the position valid again.
    file.Seek(3, CAbstractFile::enmEnd);
    EXPECT_EQ(file.GetPosition(), 7u);
    EXPECT_EQ(MessageOf([&] { file.Write("x", 1); }), "Memory file isn't writeable");
}

TEST_F(FileTest, MemoryMappedWrites)
{
    const CFilePath path = Path("w.bin");
    WriteAll(path, "0123456789");
    {
        CMemoryMappedFile file;
        ASSERT_TRUE(file.Open(path, CAbstractFile::enmWrite, 0));
        file.Seek(2, CAbstractFile::enmBegin);
        file.Write("ab", 2);
        file.Seek(8, CAbstractFile::enmBegin);
        // 8 + 5 passes the 10 mapped bytes, so the write is refused whole and "89" stays.
        EXPECT_EQ(MessageOf([&] { file.Write("12345", 5); }), "Data too large for mapped file");
    }
    EXPECT_EQ(ReadAll(path), "01ab456789");

    const CFilePath empty = Path("empty.bin");
    WriteAll(empty, "");
    CMemoryMappedFile none;
    // An empty file has no bytes to map: Open succeeds, yet IsOpen stays false and the data
    // pointer null.
    EXPECT_TRUE(none.Open(empty, CAbstractFile::enmRead, 0));
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(none.GetMemMappedDataNotTerminatedByNull(), nullptr);
}

TEST_F(FileTest, QtResourceFile)
{
    // With a path, the constructor itself throws on failure; the object built without one, below,
    // throws only at the read.
    EXPECT_EQ(MessageOf([] { QtExt::CQtResourceFile file(CFilePath(":/no/such/resource")); }),
              "Can't open QtResourceFile [:/no/such/resource]");

    // A plain file read through QFile behaves as a resource does.
    const CFilePath path = Path("res.txt");
    WriteAll(path, "hello");
    QtExt::CQtResourceFile file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), 5u);
    EXPECT_EQ(S(file.ReadAsTextFile()), "hello");
    EXPECT_EQ(file.GetPosition(), size_t(-1));
    EXPECT_EQ(MessageOf([&] { file.Write("x", 1); }), "Write operation isn't supported on memory mapped files");

    QtExt::CQtResourceFile unopened;
    char c;
    EXPECT_EQ(MessageOf([&] { unopened.Read(&c, 1); }), "Can't read from unopened CQtResourceFile");
}
