/*
 * Exercises packing and loading together: files are written to a temporary folder, packed by a
 * creator, and read back through a loader that uses the same transformation. The tests look at the
 * exact bytes of a store, at look-ups and masks, at XML descriptors that name the files, and at
 * what is left on disk when packing fails. The fixture supplies the source files, and ReadEntry
 * makes the whole-entry reads with their end check.
 */
#include "vkLibraries/vkGfs/gfsCreator.h"
#include "vkLibraries/vkGfs/gfsFile.h"
#include "vkLibraries/vkGfs/gfsLoader.h"
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"
#include "vkLibraries/vkGfs/gfsTransformationCallback.h"
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"

#include "gfsTestUtils.h"

#include "vkCore/vkTime/time/timeDuration.h"

#include <QFile>

#include <vector>

using namespace Velkor;
using GfsTest::Get32;
using GfsTest::Put32;
using GfsTest::RaisedMessage;
using GfsTest::ReadFile;
using GfsTest::Shown;
using GfsTest::WriteFile;

namespace
{
// Each test gets its own fixture object and so a fresh temporary folder, removed with it.
class GfsStore : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string Path(const char* relative) const { return m_dir.filePath(relative).toStdString(); }

    // Files of a small configuration set below <dir>/src.
    void WriteSources()
    {
        WriteFile(Path("src/cfg/doctrine.maroka.cfg.xml"), "<maroka>doctrine</maroka>");
        WriteFile(Path("src/cfg/propel.MAROKA.CFG.XML"), "<maroka>propel</maroka>");
        WriteFile(Path("src/cfg/old.zurn2.cfg.xml"), "<zurnova/>");
        WriteFile(Path("src/scripts/import.js"), std::string(4000, 'j'));
        WriteFile(Path("src/empty.txt"), "");
    }

    // Names five files that WriteSources makes and one that is missing. One name sits in a nested
    // group, and one has spaces round it and a backslash, so packing all five needs a nested
    // search, trimming and path conversion. A non-empty rootAttribute must bring its own leading
    // space.
    std::string Descriptor(const std::string& rootAttribute)
    {
        return "<?xml version=\"1.0\"?>\n<gfs" + rootAttribute +
               ">\n  <group>\n    <file>cfg/doctrine.maroka.cfg.xml</file>\n  </group>\n"
               "  <file> cfg\\propel.MAROKA.CFG.XML </file>\n  <file>cfg/old.zurn2.cfg.xml</file>\n"
               "  <file>scripts/import.js</file>\n  <file>empty.txt</file>\n  <file>missing.xml</file>\n</gfs>\n";
    }

    QTemporaryDir m_dir;
};

// Reads an entry in a single call of its full size, as the AES decoder requires. The marker
// returned for an entry that does not open keeps an absent entry distinct from an empty one.
std::string ReadEntry(CGfsLoader& loader, const char* path)
{
    XAbstractFile file = CGfsFile::CreateGfsFile(CFilePath(path), loader);
    if (!file->IsOpen())
        return "<closed>";
    // The extra byte keeps data() pointing at real storage for an entry of size 0.
    std::vector<char> buffer(file->GetSize() + 1);
    size_t n = file->Read(buffer.data(), file->GetSize());
    EXPECT_EQ(file->GetSize(), n);
    const std::string content(buffer.data(), n);
    // Reads after the whole entry give nothing.
    if (file->GetSize())
    {
        EXPECT_EQ(0u, file->Read(buffer.data(), file->GetSize()));
    }
    return content;
}

std::vector<std::string> Texts(const std::listEx<CFilePath>& paths)
{
    std::vector<std::string> out;
    for (const CFilePath& p : paths)
        out.push_back(Shown(p.GetAsString()));
    return out;
}
} // namespace

// The expected size is 40 bytes of header, 5 of content and one table record of 20, made of three
// 32-bit fields and the 8 bytes of a/b.txt with its NUL: 65 in all.
TEST_F(GfsStore, LayoutOfOneFileWithNone)
{
    WriteFile(Path("a/b.txt"), "hello");
    CGfsEncoderDecoderNone none;
    CGfsCreator creator(none);
    creator.SetGfsRoot(CFilePath(m_dir.path()));
    ASSERT_TRUE(creator.AddFile(CFilePath(Path("a/b.txt").c_str())));
    ASSERT_TRUE(creator.GenerateGfs(CFilePath(Path("out.gfs").c_str())));

    const std::string bytes = ReadFile(Path("out.gfs"));
    ASSERT_EQ(65u, bytes.size());
    // This is 0xEFCDAB0F with its lowest byte first.
    EXPECT_EQ(std::string("\x0F\xAB\xCD\xEF", 4), bytes.substr(0, 4));
    EXPECT_EQ(1u, Get32(bytes, 4));
    EXPECT_EQ(20u, Get32(bytes, 8));
    EXPECT_EQ(20u, Get32(bytes, 12));
    EXPECT_EQ(40u, Get32(bytes, 16));
    EXPECT_EQ(40u, Get32(bytes, 20));
    EXPECT_EQ(1u, Get32(bytes, 24));
    EXPECT_EQ(0u, Get32(bytes, 28));
    EXPECT_EQ("hello", bytes.substr(40, 5));
    // The record follows the content at 45. Both sizes are 5 since None changes nothing, and the
    // offset 40 counts from the start of the file.
    EXPECT_EQ(5u, Get32(bytes, 45));
    EXPECT_EQ(5u, Get32(bytes, 49));
    EXPECT_EQ(40u, Get32(bytes, 53));
    // The explicit length keeps the terminating NUL in the comparison.
    EXPECT_EQ(std::string("a/b.txt\0", 8), bytes.substr(57, 8));

    CGfsLoader loader(none);
    ASSERT_TRUE(loader.LoadFromGfs(CFilePath(Path("out.gfs").c_str())));
    EXPECT_EQ(1u, loader.GetGfsVersion());
    EXPECT_EQ("a/b.txt (5B)\n", Shown(loader.GetInnerFileList()));
    EXPECT_EQ("hello", ReadEntry(loader, "gfs://a/b.txt"));
    EXPECT_LE(std::abs((CTime::GetNow() - loader.GetCreatedAt()).GetTotalMiliseconds()), 60000);
}

// With no entries the store is the bare 40-byte header, and loading it still gives true; whether
// there are entries has to be asked of IsEmpty.
TEST_F(GfsStore, EmptyStore)
{
    CGfsEncoderDecoderNone none;
    CGfsCreator creator(none);
    ASSERT_TRUE(creator.GenerateGfs(CFilePath(Path("empty.gfs").c_str())));
    const std::string bytes = ReadFile(Path("empty.gfs"));
    ASSERT_EQ(40u, bytes.size());
    EXPECT_EQ(0u, Get32(bytes, 24));

    CGfsLoader loader(none);
    ASSERT_TRUE(loader.LoadFromGfs(CFilePath(Path("empty.gfs").c_str())));
    EXPECT_TRUE(loader.IsEmpty());
    EXPECT_TRUE(loader.GetFilteredListOfFiles(XString("*.xml")).empty());
    EXPECT_EQ("", Shown(loader.GetInnerFileList()));
}

TEST_F(GfsStore, AesStoreFromDescriptorListsAndServesEntries)
{
    WriteSources();
    WriteFile(Path("src/pack.xml"), Descriptor(""));
    CGfsEncoderDecoredCryptoppAES aes{XString("0123456789abcdef0123456789abcdef"), XString("fedcba9876543210")};
    CGfsCreator creator(aes);
    ASSERT_TRUE(creator.LoadFilesFromXmlDescriptor(CFilePath(Path("src/pack.xml").c_str())));
    // The missing file is skipped; entries are written in descriptor order.
    ASSERT_EQ(5u, creator.GetFileList().size());
    EXPECT_EQ("cfg/doctrine.maroka.cfg.xml", Shown(creator.GetFileList().front().pathInStore));
    ASSERT_TRUE(creator.GenerateGfs(CFilePath(Path("Vantor.gfs").c_str())));
    // The word occurs both in an entry's path and in its content, so its absence shows that the
    // table is transformed as well as the contents.
    EXPECT_EQ(std::string::npos, ReadFile(Path("Vantor.gfs")).find("doctrine"));

    CGfsLoader loader(aes);
    ASSERT_TRUE(loader.LoadFromGfs(CFilePath(Path("Vantor.gfs").c_str())));
    // The lower-case mask also finds propel.MAROKA.CFG.XML, and the result keeps the stored
    // spelling.
    EXPECT_EQ((std::vector<std::string>{"gfs://cfg/doctrine.maroka.cfg.xml", "gfs://cfg/propel.MAROKA.CFG.XML"}),
              Texts(loader.GetFilteredListOfFiles(XString("*.maroka.cfg.xml"))));
    EXPECT_EQ((std::vector<std::string>{"gfs://cfg/old.zurn2.cfg.xml"}),
              Texts(loader.GetFilteredListOfFiles(XString("*.zurn2.cfg.xml"))));
    // A mask that ends the whole path lists the entry too.
    EXPECT_EQ((std::vector<std::string>{"gfs://scripts/import.js"}),
              Texts(loader.GetFilteredListOfFiles(XString("scripts/import.js"))));

    EXPECT_EQ("<maroka>doctrine</maroka>", ReadEntry(loader, "gfs://cfg/doctrine.maroka.cfg.xml"));
    EXPECT_EQ("<maroka>doctrine</maroka>", ReadEntry(loader, "GFS://cfg\\doctrine.maroka.cfg.xml"));
    EXPECT_EQ(std::string(4000, 'j'), ReadEntry(loader, "gfs://scripts/import.js"));
    // Gives an empty text and not the marker: an entry without content still opens.
    EXPECT_EQ("", ReadEntry(loader, "gfs://empty.txt"));
    // Look-ups are case-sensitive in the path inside the store.
    EXPECT_FALSE(loader.ExistsFile(CFilePath("gfs://cfg/Doctrine.maroka.cfg.xml")));
    EXPECT_EQ("<closed>", ReadEntry(loader, "gfs://cfg/Doctrine.maroka.cfg.xml"));

    XAbstractFile file = CGfsFile::CreateGfsFile(CFilePath("gfs://scripts/import.js"), loader);
    ASSERT_TRUE(file->IsOpen());
    EXPECT_EQ(4000u, file->GetSize());
    EXPECT_EQ("gfs://scripts/import.js", Shown(file->GetFileIdentificator()));
    EXPECT_EQ("Write operation isn't supported on GFS files", RaisedMessage([&] { file->Write("x", 1); }));
    EXPECT_EQ(std::string(4000, 'j'), Shown(file->ReadAsTextFile()));

    // The same store under another key does not load.
    CGfsEncoderDecoredCryptoppAES wrong{XString("another-key-of-32-bytes-length!!"), XString("fedcba9876543210")};
    CGfsLoader wrongLoader(wrong);
    // An exception here would fail the test, so a table that does not decode has to be reported by
    // the result alone.
    EXPECT_FALSE(wrongLoader.LoadFromGfs(CFilePath(Path("Vantor.gfs").c_str())));
    EXPECT_TRUE(wrongLoader.IsEmpty());
}

// File names are resolved against the descriptor's folder, src, while the root decides how the
// stored path is written. The first file is src/cfg/doctrine.maroka.cfg.xml, so a root of src/cfg
// leaves the bare name, and src/scripts gives a path that starts with ../cfg/.
TEST_F(GfsStore, DescriptorRootsAreRelativeToTheDescriptorFolder)
{
    WriteSources();
    CGfsEncoderDecoderNone none;
    struct
    {
        const char* name;
        std::string rootAttribute;
        std::string firstPath;
    } cases[] = {
        {"no root", "", "cfg/doctrine.maroka.cfg.xml"},
        {"relative root", " root=\"cfg\"", "doctrine.maroka.cfg.xml"},
        {"absolute root", " root=\"" + Path("src/scripts") + "\"", "../cfg/doctrine.maroka.cfg.xml"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(Path("src/pack.xml"), Descriptor(c.rootAttribute));
        // The working folder plays no part.
        const QString previous = QDir::currentPath();
        // A name resolved against the working folder would now be sought below the file system's
        // root and not be found.
        QDir::setCurrent(QDir::rootPath());
        CGfsCreator creator(none);
        creator.LoadFilesFromXmlDescriptor(CFilePath(Path("src/pack.xml").c_str()));
        // Restored before the assertion, which on failure leaves the test at once and would keep
        // the changed folder for later tests.
        QDir::setCurrent(previous);
        ASSERT_FALSE(creator.GetFileList().empty());
        EXPECT_EQ(c.firstPath, Shown(creator.GetFileList().front().pathInStore));
    }

    // The file element is not closed, so the text is not well-formed XML and loading it has to
    // raise.
    WriteFile(Path("src/broken.xml"), "<gfs><file>a</gfs>");
    CGfsCreator creator(none);
    EXPECT_NE("",
              RaisedMessage([&] { creator.LoadFilesFromXmlDescriptor(CFilePath(Path("src/broken.xml").c_str())); }));
}

TEST_F(GfsStore, DescriptorModeServesFilesFromDisk)
{
    WriteSources();
    WriteFile(Path("src/pack.xml"), Descriptor(""));
    CGfsEncoderDecoderNone none;
    CGfsLoader loader(none);
    // Before a store or descriptor is loaded there is no mode, and asking for an entry raises.
    EXPECT_EQ("GFS mode not set", RaisedMessage([&] {
                  size_t a, b, c;
                  CFilePath container;
                  loader.GetGfsFileInfo(CFilePath("gfs://x"), a, b, c, container);
              }));
    EXPECT_NE("", RaisedMessage([&] { loader.LoadFromDescriptor(CFilePath(Path("src/none.xml").c_str())); }));
    ASSERT_TRUE(loader.LoadFromDescriptor(CFilePath(Path("src/pack.xml").c_str())));
    EXPECT_EQ(CGfsLoader::enmModeDescriptor, loader.GetMode());
    EXPECT_EQ("<zurnova/>", ReadEntry(loader, "gfs://cfg/old.zurn2.cfg.xml"));
    EXPECT_EQ(2u, loader.GetFilteredListOfFiles(XString("*.MAROKA.cfg.xml")).size());

    // An entry whose file went away is no longer there.
    QFile::remove(QString::fromStdString(Path("src/cfg/old.zurn2.cfg.xml")));
    // The disk is consulted at the time of the look-up; being named in the descriptor is not
    // enough for an entry to exist.
    EXPECT_FALSE(loader.ExistsFile(CFilePath("gfs://cfg/old.zurn2.cfg.xml")));
}

TEST_F(GfsStore, GenerateReplacesOutputOnlyWhenComplete)
{
    WriteFile(Path("in.txt"), "data");
    WriteFile(Path("out/store.gfs"), "former content");

    CGfsEncoderDecoderCallback failing;
    // Raises while an entry is being encoded, a moment at which writing straight into the target
    // would already have destroyed the former store.
    failing.SetEncodeFunction([](const char*, size_t, std::ofstream&) { VK_THROW_EXCEPTION_MSG("encoder failed"); });
    CGfsCreator creator(failing);
    creator.AddFile(CFilePath(Path("in.txt").c_str()), CFilePath("in.txt"));
    EXPECT_EQ("encoder failed", RaisedMessage([&] { creator.GenerateGfs(CFilePath(Path("out/store.gfs").c_str())); }));
    EXPECT_EQ("former content", ReadFile(Path("out/store.gfs")));
    // Hidden files are counted too, so a temporary file left behind by the failed run would show
    // up.
    EXPECT_EQ(1u, QDir(m_dir.filePath("out")).entryList(QDir::Files | QDir::Hidden).size());

    // An output folder that does not exist is reported.
    CGfsEncoderDecoderNone none;
    CGfsCreator plain(none);
    plain.AddFile(CFilePath(Path("in.txt").c_str()), CFilePath("in.txt"));
    EXPECT_NE("", RaisedMessage([&] { plain.GenerateGfs(CFilePath(Path("nowhere/store.gfs").c_str())); }));
    EXPECT_TRUE(plain.GenerateGfs(CFilePath(Path("out/store.gfs").c_str())));
    EXPECT_EQ(std::string("data"), ReadFile(Path("out/store.gfs")).substr(40, 4));

    // A missing source is a failed check and adds nothing.
    EXPECT_NE("", RaisedMessage([&] { plain.AddFile(CFilePath(Path("missing.txt").c_str())); }));
    EXPECT_EQ(1u, plain.GetFileList().size());
}

// Three additions give two entries: the last reuses the path a.txt for the contents of z.txt and
// replaces the earlier one. The list is sorted by path, although z.txt was added first.
TEST_F(GfsStore, EntriesAreOrderedByPathAndLaterDuplicatesWin)
{
    WriteFile(Path("z.txt"), "zz");
    WriteFile(Path("a.txt"), "a");
    CGfsEncoderDecoderDoubler doubler;
    CGfsCreator creator(doubler);
    creator.AddFile(CFilePath(Path("z.txt").c_str()), CFilePath("z.txt"));
    creator.AddFile(CFilePath(Path("a.txt").c_str()), CFilePath("a.txt"));
    creator.AddFile(CFilePath(Path("z.txt").c_str()), CFilePath("a.txt"));
    ASSERT_TRUE(creator.GenerateGfs(CFilePath(Path("s.gfs").c_str())));
    CGfsLoader loader(doubler);
    ASSERT_TRUE(loader.LoadFromGfs(CFilePath(Path("s.gfs").c_str())));
    // The sizes are those of the plain content; the doubler stores 4 bytes for each of these
    // entries.
    EXPECT_EQ("a.txt (2B)\nz.txt (2B)\n", Shown(loader.GetInnerFileList()));
    EXPECT_EQ("zz", ReadEntry(loader, "gfs://a.txt"));
}
