/*
 * Checks how VQL trees become SQLite SQL, and the steps around that: cache keys, widening of set
 * marks and the replacement of marks by values. A tree is turned into a key, the cache is asked
 * for that key, and on a miss the translated text is stored with [[?]] marks where the variables
 * stand. Values go in later through a separate call, so one cached text serves many value lists.
 * The fixture's generator writes into a counting cache, which lets tests tell a new translation
 * from a cached answer. The template tests build their own generators, because there the
 * constructor itself is under test.
 */
#include "vqlTestUtil.h"

#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QtCore/QTemporaryDir>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor::Orm;
using namespace Velkor::Orm::Vql;
using Velkor::Containers::CVectorIterable;

namespace
{
using VqlTest::Null;

// Counts translations: a lookup that misses is followed by one store.
class CountingCache : public IVqlQueryGeneratorCache
{
public:
    // Forwards to the simple cache, so the keys checked here are the ones that cache computes; the
    // wrapper adds nothing but the count.
    XString CalculateHashFromQuery(const Velkor::Metadata::BaseObject& tree) const override
    {
        return m_cache.CalculateHashFromQuery(tree);
    }
    XString GetQueryFromCache(const XString& key) const override { return m_cache.GetQueryFromCache(key); }
    void StoreQueryInCache(const XString& key, const XString& sql) override
    {
        // Counts calls, while Entries() counts what the cache holds: a tree translated twice under
        // one key raises this to 2 and can leave Entries() at 1.
        ++stores;
        m_cache.StoreQueryInCache(key, sql);
    }
    size_t Entries() const { return m_cache.GetEntriesCount(); }
    // Atomic because ConcurrentTranslations reaches this object from four threads through one
    // generator.
    std::atomic<int> stores{0};

private:
    CVqlQueryGeneratorCacheSimple m_cache;
};

using VqlTest::OpenSqliteTemplate;

// Builds SELECT m.id AS m_id over the table aliased m, with a group holding one comparison of the
// constant with a variable. The true passed to Variable asks for the escaped mark [[?]][E]; false
// would give the plain [[?]]. Callers vary one argument at a time to see which parts of a tree
// reach the key.
SelectCommand ModuleSelect(const char* table, const XString& value, const char* constant = "m.name")
{
    SelectCommand select;
    select.GetColumnList().AddColumn(ObjectName(XString("m"), XString("id")), XString("m_id"));
    select.GetFromSource().SetTable(TableDefByName(XString(table), XString("m")));
    Group where;
    where.Add(Equal(Constant(constant), Variable(value, true)));
    select.GetWhereConditions().SetCondition(where);
    return select;
}

// Returns a std::string so that EXPECT_EQ compares characters; on the raw GetString() pointers it
// would compare addresses.
std::string Replace(const CVqlQueryGenerator& generator, const char* text, std::vector<XString> values,
                    bool skipNotModified = false, bool ignoreCountMismatch = false)
{
    return generator
        .ReplaceVariableMarksByValues(XString(text), CVectorIterable<XString>(values), skipNotModified,
                                      ignoreCountMismatch)
        .GetString();
}

using VkTest::MessageOf;

// Members are built in the order they are declared, so the adapter reference is bound and the
// cache exists before the generator receives them. Moving generator up would hand it a reference
// that is not bound yet.
struct Fixture : ::testing::Test
{
    Fixture() : generator(adapter, OpenSqliteTemplate(), cache) {}
    const Velkor::Database::Adapters::SqliteAdapter& adapter = Velkor::Database::Adapters::SqliteAdapter::Instance();
    CountingCache cache;
    CVqlQueryGenerator generator;
};
} // namespace

TEST_F(Fixture, TreesDifferingOnlyInValuesShareOneTranslation)
{
    const XString first = generator.ConvertVql(ModuleSelect("Module", XString("a")));
    const XString second = generator.ConvertVql(ModuleSelect("Module", XString("something else")));
    EXPECT_EQ(cache.Entries(), 1u);
    // One entry could also come from translating twice and storing under the same key; a single
    // store shows that the second call was answered from the cache.
    EXPECT_EQ(cache.stores, 1);
    EXPECT_STREQ(first.GetString(), second.GetString());
    // The direct conversion does not ask the cache, and its tree holds a null value, so the cached
    // text depends neither on the first caller's value nor on there being one.
    EXPECT_STREQ(first.GetString(), generator.ConvertVqlDirect(ModuleSelect("Module", Null)).GetString());
    EXPECT_EQ(std::string(first.GetString()).find("something"), std::string::npos);

    // shape changes: table, constant, a disabled node
    generator.ConvertVql(ModuleSelect("Region", XString("a")));
    generator.ConvertVql(ModuleSelect("Module", XString("a"), "m.comment"));
    SelectCommand disabled = ModuleSelect("Module", XString("a"));
    disabled.GetWhereConditions().SetEnabled(false);
    generator.ConvertVql(disabled);
    // The first tree's entry plus three new shapes: another table, another constant, and no active
    // condition.
    EXPECT_EQ(cache.Entries(), 4u);
}

TEST_F(Fixture, KeysOfDifferentTreesDiffer)
{
    // A table name that holds the prefix form's separators reads like a WHERE part there.
    DeleteCommand filtered("a");
    filtered.GetWhereConditions().SetCondition(Constant("b"));
    DeleteCommand oddName("a; Where [Constant b]");
    // The premise of the test: both trees read the same in prefix form. Were they to differ there,
    // different keys would prove nothing, so the test stops here.
    ASSERT_EQ(VqlTest::Prefix(filtered), VqlTest::Prefix(oddName));
    EXPECT_STRNE(cache.CalculateHashFromQuery(filtered).GetString(), cache.CalculateHashFromQuery(oddName).GetString());
    EXPECT_STREQ(generator.ConvertVql(filtered).GetString(), "DELETE FROM [a]\nWHERE\nb;\n");
    // The name holds a closing bracket, so it is written in double quotes instead of brackets.
    EXPECT_STREQ(generator.ConvertVql(oddName).GetString(), "DELETE FROM \"a; Where [Constant b]\";\n");
    EXPECT_EQ(cache.Entries(), 2u);
}

// Trees whose texts hold the key's own separators and lengths, marks and empty values: any two
// that translate to different SQL have different keys, and every key finds its own SQL.
TEST_F(Fixture, TreesOfDifferentSqlNeverShareAKey)
{
    // Eight constants times four tables give 32 trees; the four special ones below bring the list
    // to 36, or 630 pairs to compare.
    std::vector<SelectCommand> trees;
    for (const char* constant : {"m.name", "m.name>", "6:m.name", "m.nam", "[[?]]", "[[?]][E]", "", "m.name@1:x"})
        for (const char* table : {"Module", "Module>6:", "Modul", "e"})
            trees.push_back(ModuleSelect(table, XString("a"), constant));
    SelectCommand plain = ModuleSelect("Module", XString("a"));
    // The comparison stands alone, without a group, and its variable is not escaped, so its mark
    // is the plain [[?]].
    plain.GetWhereConditions().SetCondition(Equal(Constant("m.name"), Variable(XString("a"), false)));
    trees.push_back(plain);
    SelectCommand constantMark = ModuleSelect("Module", XString("a"));
    // A constant whose text is exactly the mark of an escaped variable: the key has to tell node
    // kinds apart, not just their texts.
    constantMark.GetWhereConditions().SetCondition(Equal(Constant("m.name"), Constant("[[?]][E]")));
    trees.push_back(constantMark);
    SelectCommand nullConstant = ModuleSelect("Module", XString("a"));
    nullConstant.GetWhereConditions().SetCondition(Equal(Constant("m.name"), Constant(Null)));
    trees.push_back(nullConstant);
    SelectCommand unfiltered = ModuleSelect("Module", XString("a"));
    unfiltered.GetWhereConditions().SetEnabled(false);
    trees.push_back(unfiltered);

    std::vector<std::string> keys, sql;
    for (const SelectCommand& tree : trees)
    {
        keys.push_back(cache.CalculateHashFromQuery(tree).GetString());
        // The direct conversion serves as reference, since a key collision in the cache can't
        // distort it.
        sql.push_back(generator.ConvertVqlDirect(tree).GetString());
    }
    // Pairs with equal SQL are left out: sharing a key does them no harm, and having two keys
    // costs only an extra entry.
    for (size_t i = 0; i < trees.size(); ++i)
        for (size_t j = i + 1; j < trees.size(); ++j)
            if (sql[i] != sql[j])
            {
                EXPECT_NE(keys[i], keys[j]) << sql[i] << "\n----\n" << sql[j];
            }
    // A tree whose key collides with an earlier one would receive that tree's SQL in this pass.
    for (size_t i = 0; i < trees.size(); ++i)
        EXPECT_EQ(generator.ConvertVql(trees[i]).GetString(), sql[i]);
    // Now each key has been stored, so this pass reads back entries after all the others were
    // added.
    for (size_t i = 0; i < trees.size(); ++i)
        EXPECT_EQ(generator.ConvertVql(trees[i]).GetString(), sql[i]) << "cached";
}

TEST_F(Fixture, ReplacesMarks)
{
    // Values are used up from left to right. The [E] mark gives a quoted literal with inner quotes
    // doubled, the plain mark writes the number as it is.
    EXPECT_EQ(Replace(generator, "WHERE [Module].[name] = [[?]][E] AND [Module].[id] = [[?]]",
                      {XString("O'Neil"), XString("5")}),
              "WHERE [Module].[name] = 'O''Neil' AND [Module].[id] = 5");
    // A null value becomes the bare word NULL for both kinds of mark, never the quoted text
    // 'NULL'.
    EXPECT_EQ(Replace(generator, "a = [[?]] AND b = [[?]][E]", {Null, Null}), "a = NULL AND b = NULL");
    // With skipNotModified the two (NOT-MODIFIED) values are dropped before matching, so three
    // values fit one mark and 7 lands in it.
    EXPECT_EQ(
        Replace(generator, "x = [[?]]", {XString("(NOT-MODIFIED)"), XString("7"), XString("(NOT-MODIFIED)")}, true),
        "x = 7");
    EXPECT_EQ(Replace(generator, "no marks", {}), "no marks");
    // With ignoreCountMismatch one value may meet two marks: the first is filled, and the second
    // stays in the text as [[?]] without its [E].
    EXPECT_EQ(Replace(generator, "[[?]][E], [[?]][E]", {XString("x")}, false, true), "'x', [[?]]");
    EXPECT_EQ(Replace(generator, "[[?]],[[?]],[[?]],[[?]]",
                      {XString("-1.5"), XString("2e10"), XString("TRUE"), XString("0")}),
              "-1.5,2e10,TRUE,0");
    // The same three values without the skip: the sentinel counts as a value, so one mark faces
    // three of them.
    EXPECT_EQ(MessageOf([&] {
                  Replace(generator, "x = [[?]]", {XString("(NOT-MODIFIED)"), XString("7"), XString("(NOT-MODIFIED)")});
              }),
              "Incorrect number of ? marks and list of variables (too many variables)!");
    EXPECT_EQ(MessageOf([&] { Replace(generator, "[[?]] [[?]]", {XString("1")}); }),
              "Incorrect number of ? marks and list of variables (too many ? marks)!");
}

TEST(VqlQueryGenerator, SetMarksWidenToOneMarkPerMember)
{
    // Each set names a mark by its zero-based position and gives the number of marks wanted. {1,
    // 3} turns the second mark into three, joined by commas, each keeping its [E]. Positions refer
    // to the text as passed in: in {0, 2}, {3, 2} the 3 still means the mark of d, although
    // widening mark 0 shifts everything after it by one.
    const char* text = "a = [[?]] AND b IN ([[?]][E]) AND c IN ([[?]]) AND d = [[?]][E]";
    struct
    {
        std::vector<stVariableSetMark> sets;
        const char* widened;
    } cases[] = {
        {{}, "a = [[?]] AND b IN ([[?]][E]) AND c IN ([[?]]) AND d = [[?]][E]"},
        {{{1, 3}}, "a = [[?]] AND b IN ([[?]][E],[[?]][E],[[?]][E]) AND c IN ([[?]]) AND d = [[?]][E]"},
        {{{1, 1}, {2, 4}}, "a = [[?]] AND b IN ([[?]][E]) AND c IN ([[?]],[[?]],[[?]],[[?]]) AND d = [[?]][E]"},
        {{{0, 2}, {3, 2}}, "a = [[?]],[[?]] AND b IN ([[?]][E]) AND c IN ([[?]]) AND d = [[?]][E],[[?]][E]"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.widened, WidenVariableSetMarks(XString(text), c.sets).GetString());
    // The text has marks 0 to 3, so position 4 finds none; the valid set before it does not
    // prevent the exception.
    EXPECT_EQ(MessageOf([&] {
                  WidenVariableSetMarks(XString(text), {{1, 2}, {4, 2}});
              }),
              "Incorrect number of ? marks and list of variables (no mark for a set)!");
}

TEST_F(Fixture, PlainMarksTakeOnlyNumbers)
{
    // A plain mark writes its value without quotes, so whatever is not entirely a number must be
    // refused: 1e lacks its exponent digits, and 1 OR 1=1 merely begins with a number.
    for (const char* bad : {"1; DROP TABLE t", "abc", "", "1e", ".", "- 1", "0x10", "1 OR 1=1"})
        EXPECT_THROW(Replace(generator, "id = [[?]]", {XString(bad)}), Velkor::CException) << bad;
    // The same text is accepted by an [E] mark, where it ends up inside a string literal.
    EXPECT_EQ(Replace(generator, "name = [[?]][E]", {XString("1; DROP TABLE t")}), "name = '1; DROP TABLE t'");
}

// Takes SQLite's own quote() as the reference for the adapter: O'Neil must come out as 'O''Neil',
// and a value of two quotes as six.
TEST_F(Fixture, EncapsuleMatchesSqliteQuote)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const char* value : {"plain", "O'Neil", "''", "", "multi\nline", "\xc5\xbelu\xc5\xa5"})
    {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT quote(?)", -1, &statement, nullptr), SQLITE_OK);
        // Length -1 makes SQLite read up to the terminating zero. SQLITE_STATIC means it keeps the
        // pointer without copying, which holds here because the values are string literals.
        sqlite3_bind_text(statement, 1, value, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        // Copied before sqlite3_finalize, which releases the memory behind the column text.
        const std::string expected(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        EXPECT_EQ(adapter.EncapsuleString(XString(value)).GetString(), expected) << value;
    }
    sqlite3_close(db);
}

TEST_F(Fixture, UntranslatedRootsGiveOneLineFeed)
{
    EXPECT_STREQ(generator.ConvertVql(AlterTable()).GetString(), "\n");
    EXPECT_STREQ(generator.ConvertVql(DropColumn(XString("t"), XString("c"))).GetString(), "\n");
}

TEST_F(Fixture, PackedAndDebugFormats)
{
    InsertCommand insert("t");
    insert.GetColumnValuePairList().Add("a", Constant("1"));
    UpdateCommand update("t");
    update.GetColumnValuePairList().Add("a", Constant("1"));
    CountingCache otherCache;
    CVqlQueryGenerator packed(adapter, OpenSqliteTemplate(), otherCache);
    packed.SetExportInPackedFormat(true);
    // The packed format drops the two-space indent before [a] but keeps the line feeds.
    EXPECT_STREQ(packed.ConvertVqlDirect(update).GetString(), "UPDATE [t] SET \n[a] = 1;\n");
    packed.SetExportInDebugFormat(false);
    EXPECT_STREQ(packed.ConvertVqlDirect(update).GetString(), "UPDATE [t] SET \n[a] = 1;\n");
    // The debug format writes # for each line feed, so the two breaks in this statement become
    // visible characters.
    packed.SetExportInDebugFormat(true);
    EXPECT_STREQ(packed.ConvertVqlDirect(update).GetString(), "UPDATE [t] SET #[a] = 1;#");
}

// Four threads with 20 conversions each share one generator and alternate between two tables. Two
// threads may miss the same key at once and both store it, so the test checks the number of
// entries, not of stores.
TEST_F(Fixture, ConcurrentTranslations)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i)
            {
                // The thread number is only the variable's value, so it must not create keys of
                // its own.
                const XString sql =
                    generator.ConvertVql(ModuleSelect(i % 2 ? "A" : "B", XString(std::to_string(t).c_str())));
                if (std::string(sql.GetString()).find("SELECT") != 0)
                    ++failures;
            }
        });
    // Joined before the counters are read, and before the locals that the threads hold by
    // reference go away.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(cache.Entries(), 2u);
}

TEST(VqlQueryGenerator, TemplateFileMustBeOpen)
{
    const Velkor::Database::Adapters::SqliteAdapter& adapter = Velkor::Database::Adapters::SqliteAdapter::Instance();
    CVqlQueryGeneratorCacheSimple cache;
    Velkor::XAbstractFile missing(new Velkor::QtExt::CQtResourceFile());
    // A resource file object that was never given a path is not open, and the constructor must
    // refuse it at once.
    const std::string message = MessageOf([&] { CVqlQueryGenerator generator(adapter, missing, cache); });
    EXPECT_EQ(message.find("Invalid VQL template parameter. Velkor::CAbstractFile need to be valid opened file."), 0u)
        << message;
}

namespace
{
// A stylesheet that does not compile, "broken.xslt" in the folder.
Velkor::XAbstractFile BrokenTemplate(const QTemporaryDir& dir)
{
    const std::string path = dir.filePath("broken.xslt").toStdString();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading below.
    std::ofstream(path)
        << "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:bogus/>";
    return Velkor::CDiskFile::CreateDiskFile(Velkor::CFilePath(XString(path.c_str())), Velkor::CAbstractFile::enmRead);
}
} // namespace

TEST(VqlQueryGenerator, TemplateLoading)
{
    const Velkor::Database::Adapters::SqliteAdapter& adapter = Velkor::Database::Adapters::SqliteAdapter::Instance();
    CVqlQueryGeneratorCacheSimple cache;
    Velkor::XAbstractFile notXslt = Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
        Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt")));
    // Read to the end: a template must be rewound before it is loaded.
    notXslt->ReadAsTextFile();
    CVqlQueryGenerator rewound(adapter, notXslt, cache);
    EXPECT_STREQ(rewound.ConvertVql(AlterTable()).GetString(), "\n");

    QTemporaryDir dir;
    // Declared after dir, so the file object is destroyed before the folder is deleted.
    Velkor::XAbstractFile broken = BrokenTemplate(dir);
    const std::string message = MessageOf([&] { CVqlQueryGenerator generator(adapter, broken, cache); });
    EXPECT_EQ(message.find("Load Xslt file ["), 0u) << message;
    EXPECT_NE(message.find("broken.xslt] failed"), std::string::npos) << message;
}

// A template loaded on first use: construction compiles nothing, an answer from the cache needs no
// template, the first conversion it can't answer raises the load's message (and so does the next),
// and over a sound template the conversions equal those of one loaded at once.
TEST(VqlQueryGenerator, TemplateLoadedOnFirstUse)
{
    const Velkor::Database::Adapters::SqliteAdapter& adapter = Velkor::Database::Adapters::SqliteAdapter::Instance();
    QTemporaryDir dir;
    Velkor::XAbstractFile broken = BrokenTemplate(dir);
    CVqlQueryGeneratorCacheSimple cache;
    // Held by pointer because the construction happens inside EXPECT_NO_THROW, while the object is
    // needed after it.
    std::unique_ptr<CVqlQueryGenerator> lazy;
    EXPECT_NO_THROW(lazy.reset(new CVqlQueryGenerator(adapter, broken, cache, enmTemplateLoadedOnFirstUse)));
    // The text "cached" can't come from a translation, so getting it back shows that the cache
    // answered. The key comes from another AlterTable object, as only the tree's content counts.
    cache.StoreQueryInCache(cache.CalculateHashFromQuery(AlterTable()), XString("cached"));
    EXPECT_STREQ("cached", lazy->ConvertVql(AlterTable()).GetString());
    // The direct conversion passes over the entry stored above and needs the template. The second
    // round shows that a failed load is not taken for a finished one.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const std::string message = MessageOf([&] { lazy->ConvertVqlDirect(AlterTable()); });
        EXPECT_EQ(message.find("Load Xslt file ["), 0u) << message;
        EXPECT_NE(message.find("broken.xslt] failed"), std::string::npos) << message;
    }

    CVqlQueryGeneratorCacheSimple eagerCache, lazyCache;
    CVqlQueryGenerator eager(adapter,
                             Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
                                 Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt"))),
                             eagerCache);
    CVqlQueryGenerator onFirstUse(adapter,
                                  Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
                                      Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt"))),
                                  lazyCache, enmTemplateLoadedOnFirstUse);
    EXPECT_EQ(std::string(eager.ConvertVqlDirect(AlterTable()).GetString()),
              std::string(onFirstUse.ConvertVqlDirect(AlterTable()).GetString()));
}
