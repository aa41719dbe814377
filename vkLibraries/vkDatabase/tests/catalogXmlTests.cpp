/*
 * Checks the way from a database to its catalog-info document: the choice of adapter by engine
 * name, the exact XML written for hand-made records, the refusal of texts XML can't carry, and a
 * real SQLite file read through the adapter. The hand-made catalogues need no server, so they can
 * hold combinations that a real engine would seldom give. The last test looks at the stored sample
 * documents, which have to keep the same element order as freshly written ones.
 */
#include "catalogTestSupport.h"
#include "serverTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"
#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/utils/catalogInfoToXml.h"

#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <QtCore/QTemporaryDir>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

// Comparing addresses shows that the factory hands out the shared instance of each adapter, not a
// new object.
TEST(AdapterFactory, EnginesByTheirExactNames)
{
    EXPECT_EQ(&GetAdapter(XString("sqlite")), &SqliteAdapter::Instance());
    EXPECT_EQ(&GetAdapter(XString("mysql")), &MySqlAdapter::Instance());
    EXPECT_EQ(&GetAdapter(XString("postgres")), &PostgresAdapter::Instance());
    // Case and spaces count: "sqlite " with a trailing space is refused. The message repeats the
    // name between brackets, where such a space can be seen.
    for (const char* name : {"MySQL", "Postgres", "sqlite ", "pgsql", ""})
        EXPECT_THROW_MESSAGE(GetAdapter(XString(name)), std::string("Unknown database class [") + name +
                                                            "]; the known database types: sqlite, mysql, postgres");
    for (const char* name : {"sqlite", "mysql", "postgres"})
        EXPECT_EQ(S(GetAdapter(XString(name)).GetAdapterName()), name);
}

// The records are picked so that neighbouring fields differ in what is written: null against
// empty, zero against no size, true against false. A change in how the writer treats one of them
// shows up in the expected text further down.
TEST(CatalogXml, WritesTheRecordsInListOrder)
{
    auto catalog = std::make_shared<stCatalogInfo>();
    catalog->name = XString("");
    // A null text leaves its attribute out, while an empty one is written: the expected root
    // element has name="" but no schema.
    catalog->schema = XString::GetNullString();
    catalog->engine = XString("sqlite");
    auto table = std::make_shared<stTableInfo>();
    table->name = XString("t<&>\"");
    auto sized = std::make_shared<stColumnInfo>();
    sized->name = XString("a");
    sized->type = XString("int");
    // Zero is left out of the document, so column a has no size or scale attribute. Column b sets
    // neither field and gets the no-size number for both.
    sized->size = 0;
    sized->scale = 0;
    sized->defaultValue = XString("0");
    sized->primaryKey = sized->autoIncrement = sized->notNull = sized->unique = sized->isUnsigned = true;
    auto plain = std::make_shared<stColumnInfo>();
    plain->name = XString("b");
    plain->type = XString("enum");
    plain->enumValues = XString("'x','y'");
    // A default of NULL is the same as having no default, so the expected element for column b has
    // no default attribute.
    plain->defaultValue = XString("NULL");
    auto index = std::make_shared<stIndexInfo>();
    index->name = XString("i");
    index->columns = {XString("b"), XString("a")};
    auto partial = std::make_shared<stIndexInfo>();
    partial->name = XString("p");
    // The unique attribute is written for both indexes, but partial appears only where it is true.
    partial->unique = partial->partial = true;
    partial->columns = {XString("a")};
    auto key = std::make_shared<stForeignKey>();
    key->name = XString("");
    key->destination = XString("p");
    key->onDelete = XString("CASCADE");
    key->onUpdate = XString("NO ACTION");
    // The null second name stands for a referenced column that is not known; the expected
    // foreign-key-column has a "from" and no "to".
    key->columns = {{XString("a"), XString::GetNullString()}};
    // A key to a table of another schema names it after the destination.
    auto outside = std::make_shared<stForeignKey>(*key);
    outside->name = XString("o");
    outside->destinationSchema = XString("s2");
    // Read in another order than the document is written.
    table->indexes.push_back(index);
    table->indexes.push_back(partial);
    table->foreignKeys.push_back(key);
    table->foreignKeys.push_back(outside);
    table->columns = {sized, plain};
    catalog->tables.push_back(table);
    catalog->tables.push_back(std::make_shared<stTableInfo>());
    catalog->tables.back()->name = XString("empty");

    QTemporaryDir dir;
    // The folder "sub" doesn't exist yet, so this also checks that the writer creates the folders
    // on the way to the file.
    const std::string path = dir.filePath("sub/catalog.xml").toStdString();
    WriteAndCheckCatalogXml(catalog, path);
    Velkor::CXmlManipulator document;
    // The same catalogue is converted again into a document in memory, where its text can be
    // compared exactly. The expected string has no line breaks between elements, so it depends on
    // output without indentation.
    ASSERT_TRUE(document.NewDocument("catalog-info", Velkor::XmlNamespace()));
    CConvertCatalogInfoToXml::Convert(catalog, document);
    const std::string text = S(document.SaveToBufferA(true));
    EXPECT_NE(text.find("<catalog-info name=\"\" engine=\"sqlite\">"), std::string::npos) << text;
    EXPECT_NE(
        text.find(
            "<table name=\"t&lt;&amp;&gt;&quot;\">"
            "<column name=\"a\" type=\"int\" default=\"0\" primary=\"true\" autoincrement=\"true\" not-null=\"true\" "
            "unique=\"true\" unsigned=\"true\"/>"
            "<column name=\"b\" type=\"enum\" enum-values=\"'x','y'\" size=\"18446744073709551615\" "
            "scale=\"18446744073709551615\"/>"
            "<foreign-key name=\"\" destination=\"p\" on-delete=\"CASCADE\" on-update=\"NO ACTION\">"
            "<foreign-key-column from=\"a\"/></foreign-key>"
            "<foreign-key name=\"o\" destination=\"p\" destination-schema=\"s2\" on-delete=\"CASCADE\" "
            "on-update=\"NO ACTION\"><foreign-key-column from=\"a\"/></foreign-key>"
            "<index name=\"i\" unique=\"false\"><index-column name=\"b\"/><index-column name=\"a\"/></index>"
            "<index name=\"p\" unique=\"true\" partial=\"true\"><index-column name=\"a\"/></index>"
            "</table><table name=\"empty\"/>"),
        std::string::npos)
        << text;

    // A catalogue without tables is still a valid document: the root element stands alone, and its
    // untouched name and schema are empty, not null.
    auto none = std::make_shared<stCatalogInfo>();
    none->engine = XString("mysql");
    Velkor::CXmlManipulator empty;
    ASSERT_TRUE(empty.NewDocument("catalog-info", Velkor::XmlNamespace()));
    CConvertCatalogInfoToXml::Convert(none, empty);
    EXPECT_NE(S(empty.SaveToBufferA(true)).find("<catalog-info name=\"\" schema=\"\" engine=\"mysql\"/>"),
              std::string::npos);
    EXPECT_THROW_MESSAGE(CConvertCatalogInfoToXml::Convert(XCatalogInfo(), empty), "missing catalogue");
    // Nobody can create a folder under /proc, root included, so the save fails whichever user runs
    // the test.
    EXPECT_THROW_MESSAGE(CConvertCatalogInfoToXml::Convert(catalog, Velkor::CFilePath("/proc/no-such-dir/x.xml")),
                         "Can't save the catalogue document to [/proc/no-such-dir/x.xml]");
}

// A text of the catalogue that an XML document can't hold (SQLite keeps the bytes a program wrote, UTF-8
// or not) fails naming the text, what it is and its first such byte; the other texts are written.
TEST(CatalogXml, ATextTheDocumentCanNotHoldIsNamed)
{
    // Each argument lands in one field and the fixed names around it are plain ASCII, so a failure
    // can be traced to the text under test. The column name is also used as the key's own column;
    // since the expected messages speak of the column, columns have to be checked before keys.
    const auto catalogOf = [](const std::string& tableName, const std::string& columnName, const std::string& type,
                              const std::string& defaultValue, const std::string& target,
                              const std::string& indexColumn) {
        auto catalog = std::make_shared<stCatalogInfo>();
        catalog->name = XString("");
        catalog->engine = XString("sqlite");
        auto table = std::make_shared<stTableInfo>();
        table->name = XString(tableName.c_str());
        auto column = std::make_shared<stColumnInfo>();
        column->name = XString(columnName.c_str());
        column->type = XString(type.c_str());
        column->defaultValue = XString(defaultValue.c_str());
        table->columns.push_back(column);
        auto key = std::make_shared<stForeignKey>();
        key->name = XString("k");
        key->destination = XString(target.c_str());
        key->onDelete = key->onUpdate = XString("NO ACTION");
        key->columns = {{column->name, XString("id")}};
        table->foreignKeys.push_back(key);
        auto index = std::make_shared<stIndexInfo>();
        index->name = XString("i");
        index->columns = {XString(indexColumn.c_str())};
        table->indexes.push_back(index);
        catalog->tables.push_back(table);
        return catalog;
    };
    // Some literals are cut in two because a hex escape takes in every hex digit after it: without
    // the cut, the c of "char" would become part of \xAC. In the messages the backslash is
    // doubled, as the error text shows a bad byte as four visible characters, such as \xE9. The
    // overlong forms hide a plain letter: 0xC1 0x81 carries the bits 1 and 000001, together 0x41,
    // which is A.
    const struct
    {
        const char* what;
        XCatalogInfo catalog;
        std::string failure; // empty: written
    } cases[] = {
        {"tab, line ends, accents, CJK, an emoji, DEL",
         catalogOf("caf\xC3\xA9", "a\tb", "varchar(40)", "x\r\ny\x7F", "\xE8\xA1\xA8", "\xF0\x9F\x98\x80"), ""},
        {"Latin-1 table name", catalogOf("caf\xE9", "a", "int", "", "p", "a"),
         "The text [caf\\xE9], the name of table [caf\\xE9], holds the byte 0xE9, which is not UTF-8 text"},
        {"cut character in a column name", catalogOf("t", "a\xC3", "int", "", "p", "a"),
         "The text [a\\xC3], the name of column [a\\xC3] of table [t], holds the byte 0xC3, which is not UTF-8 text"},
        {"byte in a type",
         catalogOf("t", "a",
                   "va\xAC"
                   "char",
                   "", "p", "a"),
         "The text [va\\xACchar], the type of column [a] of table [t], holds the byte 0xAC, which is not UTF-8 text"},
        {"control character in a default", catalogOf("t", "a", "text", "x\x01y", "p", "a"),
         "The text [x\\x01y], the default of column [a] of table [t], holds the control character 0x01, which a "
         "diagram can't hold"},
        {"overlong form in a key's target", catalogOf("t", "a", "int", "", "p\xC0\x80", "a"),
         "The text [p\\xC0\\x80], the target table of foreign key [k] of table [t], holds the byte 0xC0, which is not "
         "UTF-8 text"},
        {"surrogate in an index column", catalogOf("t", "a", "int", "", "p", "\xED\xA0\x80"),
         "The text [\\xED\\xA0\\x80], the column of index [i] of table [t], holds the byte 0xED, which is not UTF-8 "
         "text"},
        {"U+FFFE in a column name", catalogOf("t", "\xEF\xBF\xBE", "int", "", "p", "a"),
         "The text [\\xEF\\xBF\\xBE], the name of column [\\xEF\\xBF\\xBE] of table [t], holds the character U+FFFE, "
         "which a diagram can't hold"},
        {"U+FFFF in a default", catalogOf("t", "a", "text", "x\xEF\xBF\xBF", "p", "a"),
         "The text [x\\xEF\\xBF\\xBF], the default of column [a] of table [t], holds the character U+FFFF, which a "
         "diagram can't hold"},
        // Overlong and cut forms libxml2 wrote as other names ("xA", "xA", "x" U+00C1): refused, not renamed.
        {"overlong two-byte form in a table name", catalogOf("x\xC1\x81", "a", "int", "", "p", "a"),
         "The text [x\\xC1\\x81], the name of table [x\\xC1\\x81], holds the byte 0xC1, which is not UTF-8 text"},
        {"overlong three-byte form in a table name", catalogOf("x\xE0\x81\x81", "a", "int", "", "p", "a"),
         "The text [x\\xE0\\x81\\x81], the name of table [x\\xE0\\x81\\x81], holds the byte 0xE0, which is not UTF-8 "
         "text"},
        {"cut character before a letter in a table name",
         catalogOf("x\xC3"
                   "A",
                   "a", "int", "", "p", "a"),
         "The text [x\\xC3A], the name of table [x\\xC3A], holds the byte 0xC3, which is not UTF-8 text"},
    };
    for (const auto& c : cases)
    {
        // Every case starts with a new document, so elements written before a refusal can't reach
        // the next case.
        Velkor::CXmlManipulator document;
        ASSERT_TRUE(document.NewDocument("catalog-info", Velkor::XmlNamespace()));
        // Stays empty when nothing is thrown, which is also how the table marks a case that should
        // be written.
        std::string failure;
        bool marked = false;
        try
        {
            CConvertCatalogInfoToXml::Convert(c.catalog, document);
        }
        catch (const Velkor::CException& exception)
        {
            failure = S(exception.GetMessage());
            // The parameter on the exception lets a caller tell this kind of failure from others
            // without reading the message. It has to be there for each refused text.
            marked = !exception.GetDynamicParam(XString(kUnwritableTextParam)).IsNullOrEmpty();
        }
        EXPECT_EQ(failure, c.failure) << c.what;
        EXPECT_EQ(marked, !c.failure.empty()) << c.what;
        // The strings below belong to the first case, the only one without a failure text; another
        // writable case would need its own expected strings.
        if (c.failure.empty())
        {
            // The document reads back with the texts as they were.
            const std::string text = S(document.SaveToBufferA(true));
            Velkor::CXmlManipulator again;
            ASSERT_TRUE(again.LoadFromBuffer(text.c_str(), text.size(), Velkor::CFilePath("catalog.xml"))) << text;
            // Tabs and line ends must be written as character references, because an XML reader
            // turns raw ones inside an attribute into spaces and the name would change. Characters
            // beyond ASCII become references too: the bytes C3 A9 are written as &#xE9;. DEL is
            // allowed in XML 1.0 and stays as it is.
            EXPECT_NE(text.find("<table name=\"caf&#xE9;\"><column name=\"a&#9;b\""), std::string::npos) << text;
            EXPECT_NE(text.find("default=\"x&#13;&#10;y\x7F\""), std::string::npos) << text;
            EXPECT_NE(text.find("<index-column name=\"&#x1F600;\"/>"), std::string::npos) << text;
        }
    }
}

TEST(CatalogXml, SqliteFixtureThroughTheImportChain)
{
    // Declared first, so it is destroyed last: the connection is closed before the folder with the
    // database file is removed.
    QTemporaryDir dir;
    const QString file = dir.filePath("fixture.db");
    // With -bail the client stops at the first failing statement and returns an error code, so a
    // half-loaded fixture can't pass for a complete one.
    stToolResult load = RunTool("sqlite3", {"-bail", file}, ReadTestFile("sqliteFixture.sql"));
    ASSERT_EQ(load.exitCode, 0) << load.err;
    const IDatabaseAdapter& adapter = GetAdapter(XString("sqlite"));
    std::shared_ptr<IConnectionParams> params =
        adapter.CreateDatabaseConnectionParams(XString(("filename=" + file.toStdString() + ";").c_str()));
    std::unique_ptr<CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
    XCatalogInfo catalog = adapter.GetDatabaseStructureInfo(connection.get());
    // This helper also demands a column without a scale, so the fixture has to keep one.
    const std::string document = WriteAndCheckCatalogXml(catalog, dir.filePath("catalog.xml").toStdString());
    // SQLite gives an empty schema, not a null one, so the attribute is present here, unlike in
    // the hand-made catalogue above.
    EXPECT_NE(document.find("<catalog-info name=\"\" schema=\"\" engine=\"sqlite\">"), std::string::npos);
    // The catalogue name is empty for SQLite, so there is nothing to replace in the sample.
    KeepCatalogSample(document, "sqlite", std::string());
}

TEST(CatalogXml, CheckedInSamplesKeepTheContract)
{
    for (const char* engine : {"sqlite", "mysql", "postgres"})
    {
        const std::string path = std::string(VK_TEST_DATA_DIR) + "/catalog-info-" + engine + ".xml";
        const stToolResult lint = RunTool("xmllint", {"--noout", QString::fromStdString(path)});
        EXPECT_EQ(lint.exitCode, 0) << engine << ": " << lint.err;
        // One run answers with a line such as "sqlite,12,0": the engine, the number of tables and
        // the number of elements out of order.
        const stToolResult check = RunTool("xmllint", {"--xpath",
                                                       "concat(/catalog-info/@engine, ',', count(//table), ',', "
                                                       "count(//table/foreign-key[following-sibling::column]) + "
                                                       "count(//table/index[following-sibling::column]) + "
                                                       "count(//table/index[following-sibling::foreign-key]))",
                                                       QString::fromStdString(path)});
        // The engine is read up to the first comma and the order count after the last one. If
        // xmllint printed no comma, both calls give the whole output, so the comparison fails with
        // that text and substr doesn't throw.
        EXPECT_EQ(check.out.substr(0, check.out.find(',')), engine);
        EXPECT_EQ(check.out.substr(check.out.rfind(',') + 1), "0\n") << engine;
    }
}
