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

TEST(AdapterFactory, EnginesByTheirExactNames)
{
    EXPECT_EQ(&GetAdapter(XString("sqlite")), &SqliteAdapter::Instance());
    EXPECT_EQ(&GetAdapter(XString("mysql")), &MySqlAdapter::Instance());
    EXPECT_EQ(&GetAdapter(XString("postgres")), &PostgresAdapter::Instance());
    for (const char* name : {"MySQL", "Postgres", "sqlite ", "pgsql", ""})
        EXPECT_THROW_MESSAGE(GetAdapter(XString(name)), std::string("Unknown database class [") + name +
                                                            "]; the known database types: sqlite, mysql, postgres");
    for (const char* name : {"sqlite", "mysql", "postgres"})
        EXPECT_EQ(S(GetAdapter(XString(name)).GetAdapterName()), name);
}

TEST(CatalogXml, WritesTheRecordsInListOrder)
{
    auto catalog = std::make_shared<stCatalogInfo>();
    catalog->name = XString("");
    catalog->schema = XString::GetNullString();
    catalog->engine = XString("sqlite");
    auto table = std::make_shared<stTableInfo>();
    table->name = XString("t<&>\"");
    auto sized = std::make_shared<stColumnInfo>();
    sized->name = XString("a");
    sized->type = XString("int");
    sized->size = 0;
    sized->scale = 0;
    sized->defaultValue = XString("0");
    sized->primaryKey = sized->autoIncrement = sized->notNull = sized->unique = sized->isUnsigned = true;
    auto plain = std::make_shared<stColumnInfo>();
    plain->name = XString("b");
    plain->type = XString("enum");
    plain->enumValues = XString("'x','y'");
    plain->defaultValue = XString("NULL");
    auto index = std::make_shared<stIndexInfo>();
    index->name = XString("i");
    index->columns = {XString("b"), XString("a")};
    auto partial = std::make_shared<stIndexInfo>();
    partial->name = XString("p");
    partial->unique = partial->partial = true;
    partial->columns = {XString("a")};
    auto key = std::make_shared<stForeignKey>();
    key->name = XString("");
    key->destination = XString("p");
    key->onDelete = XString("CASCADE");
    key->onUpdate = XString("NO ACTION");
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
    const std::string path = dir.filePath("sub/catalog.xml").toStdString();
    WriteAndCheckCatalogXml(catalog, path);
    Velkor::CXmlManipulator document;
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

    auto none = std::make_shared<stCatalogInfo>();
    none->engine = XString("mysql");
    Velkor::CXmlManipulator empty;
    ASSERT_TRUE(empty.NewDocument("catalog-info", Velkor::XmlNamespace()));
    CConvertCatalogInfoToXml::Convert(none, empty);
    EXPECT_NE(S(empty.SaveToBufferA(true)).find("<catalog-info name=\"\" schema=\"\" engine=\"mysql\"/>"),
              std::string::npos);
    EXPECT_THROW_MESSAGE(CConvertCatalogInfoToXml::Convert(XCatalogInfo(), empty), "missing catalogue");
    EXPECT_THROW_MESSAGE(CConvertCatalogInfoToXml::Convert(catalog, Velkor::CFilePath("/proc/no-such-dir/x.xml")),
                         "Can't save the catalogue document to [/proc/no-such-dir/x.xml]");
}

TEST(CatalogXml, SqliteFixtureThroughTheImportChain)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("fixture.db");
    stToolResult load = RunTool("sqlite3", {"-bail", file}, ReadTestFile("sqliteFixture.sql"));
    ASSERT_EQ(load.exitCode, 0) << load.err;
    const IDatabaseAdapter& adapter = GetAdapter(XString("sqlite"));
    std::shared_ptr<IConnectionParams> params =
        adapter.CreateDatabaseConnectionParams(XString(("filename=" + file.toStdString() + ";").c_str()));
    std::unique_ptr<CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
    XCatalogInfo catalog = adapter.GetDatabaseStructureInfo(connection.get());
    const std::string document = WriteAndCheckCatalogXml(catalog, dir.filePath("catalog.xml").toStdString());
    EXPECT_NE(document.find("<catalog-info name=\"\" schema=\"\" engine=\"sqlite\">"), std::string::npos);
    KeepCatalogSample(document, "sqlite", std::string());
}

TEST(CatalogXml, CheckedInSamplesKeepTheContract)
{
    for (const char* engine : {"sqlite", "mysql", "postgres"})
    {
        const std::string path = std::string(VK_TEST_DATA_DIR) + "/catalog-info-" + engine + ".xml";
        const stToolResult lint = RunTool("xmllint", {"--noout", QString::fromStdString(path)});
        EXPECT_EQ(lint.exitCode, 0) << engine << ": " << lint.err;
        const stToolResult check = RunTool("xmllint", {"--xpath",
                                                       "concat(/catalog-info/@engine, ',', count(//table), ',', "
                                                       "count(//table/foreign-key[following-sibling::column]) + "
                                                       "count(//table/index[following-sibling::column]) + "
                                                       "count(//table/index[following-sibling::foreign-key]))",
                                                       QString::fromStdString(path)});
        EXPECT_EQ(check.out.substr(0, check.out.find(',')), engine);
        EXPECT_EQ(check.out.substr(check.out.rfind(',') + 1), "0\n") << engine;
    }
}
