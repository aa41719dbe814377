/*
 * Checks how a loader takes stores with damaged or forged fields, and how look-ups treat prefixes
 * and masks. A small valid store is built byte by byte, each case changes a copy of it, and the
 * copy is loaded once from memory and once from a file. Where the load is expected to work, the
 * entries are then read back. Further tests cut a store short after loading and try the path and
 * wildcard helpers directly.
 */
#include "vkCore/vkFileSystem/fileEnumerator/fileRules.h"
#include "vkLibraries/vkGfs/gfsFile.h"
#include "vkLibraries/vkGfs/gfsLoader.h"
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"

#include "gfsTestUtils.h"

#include <functional>

using namespace Velkor;
using GfsTest::Put32;
using GfsTest::RaisedMessage;
using GfsTest::Shown;

namespace
{
// A store with the None transformation built byte by byte, so that each field can be forged.
struct stStoreBytes
{
    std::string bytes;
    // Position of the first table record; cases add 4 or 8 to it to reach that record's second
    // size or its offset.
    size_t tableStart = 0;

    // Lays out header, contents, then table. For a.xml with 4 bytes and dir/b.xml with 2, the
    // contents take bytes 40 to 45, the table starts at 46 with records of 18 and 22 bytes, and
    // the store is 86 bytes long.
    static stStoreBytes Make(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        stStoreBytes s;
        // Room for the header is taken first so that offsets count from the start of the file. Its
        // fields are filled in last, when the table's size is known.
        s.bytes.assign(40, '\0');
        std::string table;
        for (const auto& e : entries)
        {
            const size_t offset = s.bytes.size();
            s.bytes += e.second;
            std::string d(12, '\0');
            Put32(d, 0, uint32_t(e.second.size()));
            Put32(d, 4, uint32_t(e.second.size()));
            Put32(d, 8, uint32_t(offset));
            table += d + e.first + std::string(1, '\0');
        }
        s.tableStart = s.bytes.size();
        s.bytes += table;
        Put32(s.bytes, 0, 0xEFCDAB0F);
        Put32(s.bytes, 4, 1);
        Put32(s.bytes, 8, uint32_t(table.size()));
        Put32(s.bytes, 12, uint32_t(table.size()));
        Put32(s.bytes, 16, 40);
        Put32(s.bytes, 20, 40);
        Put32(s.bytes, 24, uint32_t(entries.size()));
        return s;
    }
};

enum TenmOutcome
{
    enmLoads,
    enmRefused, // LoadFromGfs returns false and adds nothing
    enmRaises
};
} // namespace

TEST(GfsLoaderBounds, ForgedHeadersAndDescriptors)
{
    const stStoreBytes good = stStoreBytes::Make({{"a.xml", "AAAA"}, {"dir/b.xml", "BB"}});
    struct
    {
        const char* name;
        std::function<void(std::string&)> forge;
        TenmOutcome outcome;
        const char* message;
    } cases[] = {
        {"intact", [](std::string&) {}, enmLoads, ""},
        {"truncated header", [](std::string& b) { b.resize(39); }, enmRaises,
         "Data too small for load whole GFS header"},
        {"empty file", [](std::string& b) { b.clear(); }, enmRaises, "Data too small for load whole GFS header"},
        {"magic", [](std::string& b) { b[0] = 0; }, enmRaises, "Unknown gfs header"},
        {"version", [](std::string& b) { Put32(b, 4, 2); }, enmRaises, "Unknown gfs version"},
        {"header sizes differ", [](std::string& b) { Put32(b, 20, 48); }, enmRaises, "Invalid gfs header size"},
        {"header sizes 48 and 48",
         [](std::string& b) {
             // Two equal sizes other than 40 are accepted although the contents still start at 40,
             // because entries are found by their own offsets.
             Put32(b, 16, 48);
             Put32(b, 20, 48);
         },
         enmLoads, ""},
        {"table larger than the file", [](std::string& b) { Put32(b, 8, uint32_t(b.size())); }, enmRaises,
         "Invalid gfs descriptor table size"},
        {"table stored size 0xFFFFFFFF", [](std::string& b) { Put32(b, 8, 0xFFFFFFFFu); }, enmRaises,
         "Invalid gfs descriptor table size"},
        {"plain table size above stored", [](std::string& b) { Put32(b, 12, GfsTest::Get32(b, 12) + 7); }, enmRefused,
         ""},
        {"plain table size 4 GiB", [](std::string& b) { Put32(b, 12, 0xFFFFFFF0u); }, enmRefused, ""},
        {"more entries than the table holds", [](std::string& b) { Put32(b, 24, 3); }, enmRefused, ""},
        {"entry count 0xFFFFFFFF", [](std::string& b) { Put32(b, 24, 0xFFFFFFFFu); }, enmRefused, ""},
        {"path without its NUL", [](std::string& b) { b.back() = 'x'; }, enmRefused, ""},
        {"entry offset beyond the file", [&good](std::string& b) { Put32(b, good.tableStart + 8, uint32_t(b.size())); },
         enmRefused, ""},
        {"entry size beyond the file", [&good](std::string& b) { Put32(b, good.tableStart + 4, 0xFFFFFFF0u); },
         enmRefused, ""},
        {"offset plus size wraps 32 bits",
         [&good](std::string& b) {
             // 0xFFFFFFF0 plus 0x20 is 0x10 in 32 bits, which would seem to lie inside the 86-byte
             // file, so a wrapped sum must not pass the bounds test.
             Put32(b, good.tableStart + 8, 0xFFFFFFF0u);
             Put32(b, good.tableStart + 4, 0x20);
         },
         enmRefused, ""},
    };

    CGfsEncoderDecoderNone none;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string bytes = good.bytes;
        c.forge(bytes);

        // From memory: a heap copy of exactly the input's length.
        {
            // With no spare bytes behind the data, a read past the end leaves the allocation,
            // where a memory checker can notice it.
            std::vector<char> heap(bytes.begin(), bytes.end());
            CGfsLoader loader(none);
            bool loaded = false;
            std::string message = RaisedMessage([&] { loaded = loader.LoadFromGfsData(heap.data(), heap.size()); });
            // An empty expected message means that nothing may be raised. This tells a refusal
            // from a raised error, since both leave loaded false.
            EXPECT_EQ(c.message, message);
            EXPECT_EQ(c.outcome == enmLoads, loaded);
            if (c.outcome != enmLoads)
            {
                EXPECT_TRUE(loader.IsEmpty());
            }
        }
        // From a file, and the entries read through CGfsFile.
        const std::string path = dir.filePath("forged.gfs").toStdString();
        GfsTest::WriteFile(path, bytes);
        CGfsLoader loader(none);
        bool loaded = false;
        EXPECT_EQ(c.message, RaisedMessage([&] { loaded = loader.LoadFromGfs(CFilePath(path.c_str())); }));
        EXPECT_EQ(c.outcome == enmLoads, loaded);
        if (loaded)
        {
            XAbstractFile a = CGfsFile::CreateGfsFile(CFilePath("gfs://a.xml"), loader);
            ASSERT_TRUE(a->IsOpen());
            EXPECT_EQ("AAAA", Shown(a->ReadAsTextFile()));
            XAbstractFile b = CGfsFile::CreateGfsFile(CFilePath("gfs://dir/b.xml"), loader);
            ASSERT_TRUE(b->IsOpen());
            EXPECT_EQ("BB", Shown(b->ReadAsTextFile()));
        }
    }
}

// The store is 158 bytes: 40 of header, 100 of content and 18 of table. Cut to 60, it holds 20
// bytes of the entry, whose range ends at 140, so opening has to measure against the file as it is
// now and not rely on the table loaded earlier.
TEST(GfsLoaderBounds, StoreChangedAfterLoadingIsNotReadPastItsEnd)
{
    const stStoreBytes good = stStoreBytes::Make({{"a.xml", std::string(100, 'a')}});
    CGfsEncoderDecoderNone none;
    QTemporaryDir dir;
    const std::string path = dir.filePath("s.gfs").toStdString();
    GfsTest::WriteFile(path, good.bytes);
    CGfsLoader loader(none);
    ASSERT_TRUE(loader.LoadFromGfs(CFilePath(path.c_str())));

    GfsTest::WriteFile(path, good.bytes.substr(0, 60));
    XAbstractFile file = CGfsFile::CreateGfsFile(CFilePath("gfs://a.xml"), loader);
    EXPECT_FALSE(file->IsOpen());
}

TEST(GfsLoaderBounds, PrefixAndLookups)
{
    EXPECT_TRUE(CGfsLoader::IsGfsFileName(CFilePath("gfs://a")));
    EXPECT_TRUE(CGfsLoader::IsGfsFileName(CFilePath("GFS://a")));
    EXPECT_FALSE(CGfsLoader::IsGfsFileName(CFilePath("file://a")));
    // Trimming accepts a mixed-case prefix and turns the backslash into a slash, the form in which
    // paths are stored.
    EXPECT_EQ("a/b.xml", Shown(CGfsLoader::GetTrimmedGfsPath(CFilePath("Gfs://a\\b.xml"))));
    // A path without the prefix is a failed check.
    EXPECT_NE("", RaisedMessage([] { CGfsLoader::GetTrimmedGfsPath(CFilePath("a/b.xml")); }));

    // Masks ignore case and must cover the whole text; ? stands for exactly one character, while *
    // also matches none.
    EXPECT_TRUE(Velkor::WildcardMatch("*.xml", "A.XML"));
    EXPECT_TRUE(Velkor::WildcardMatch("a?c*", "abcdef"));
    EXPECT_TRUE(Velkor::WildcardMatch("*a*b*", "xxaxxbxx"));
    EXPECT_FALSE(Velkor::WildcardMatch("*.xml", "a.xmlx"));
    EXPECT_FALSE(Velkor::WildcardMatch("?", ""));
    EXPECT_TRUE(Velkor::WildcardMatch("*", ""));
}
