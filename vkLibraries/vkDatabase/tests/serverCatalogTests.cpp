// The catalogue cases that read alike on MariaDB and PostgreSQL.

#include "serverCatalogSupport.h"

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

TYPED_TEST_SUITE(ServerCatalog, ServerEngines, stServerEngineName);

TYPED_TEST(ServerCatalog, TablesMatchTheServer)
{
    XCatalogInfo catalog = this->Read();
    EXPECT_EQ(S(catalog->name), this->m_database);
    EXPECT_EQ(S(catalog->engine), TypeParam::kAdapter);
    EXPECT_EQ(S(catalog->schema), TestFixture::Catalog::kSchema);
    std::set<std::string> names;
    for (const auto& table : catalog->tables)
        names.insert(S(table->name));
    EXPECT_EQ(names, this->ServerTableNames());
    EXPECT_EQ(names.count("v_child"), TestFixture::Catalog::kViewIsTable ? 1u : 0u);
}

// Every read lists the tables in one order, their names' bytes, whatever order the server
// keeps them in: an import names clashing tables the same way each time.
TYPED_TEST(ServerCatalog, TablesComeInTheBytewiseOrderOfTheirNames)
{
    const XCatalogInfo catalog = this->Read();
    std::vector<std::string> names;
    for (const auto& table : catalog->tables)
        names.push_back(S(table->name));
    ASSERT_GE(names.size(), 2u);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
}

TYPED_TEST(ServerCatalog, CatalogInfoDocument)
{
    XCatalogInfo catalog = this->Read();
    QTemporaryDir dir;
    const std::string document = WriteAndCheckCatalogXml(catalog, dir.filePath("catalog.xml").toStdString());
    EXPECT_NE(document.find("<catalog-info name=\"" + this->m_database + "\" schema=\"" +
                            TestFixture::Catalog::kSchema + "\" engine=\"" + TypeParam::kAdapter + "\">"),
              std::string::npos);
    for (const std::string& detail : TestFixture::Catalog::DocumentDetails())
        EXPECT_NE(document.find(detail), std::string::npos) << detail;
    KeepCatalogSample(document, TypeParam::kAdapter, this->m_database);
}

TYPED_TEST(ServerCatalog, DropAndTruncateEveryTable)
{
    typedef typename TestFixture::Catalog Catalog;
    this->ClientOk(Catalog::kRows);
    auto db = this->Connect();
    if (*Catalog::kBeforeDrop)
        this->ClientOk(Catalog::kBeforeDrop);
    EXPECT_TRUE(TypeParam::Adapter().TruncateDataFromAllTables(db.get()));
    EXPECT_EQ(this->ClientOk("SELECT count(*) FROM child", std::string(), TypeParam::Plain()),
              TypeParam::Rows("count(*)", "0\n"));
    EXPECT_TRUE(TypeParam::Adapter().DropAllTablesInDatabase(db.get()));
    EXPECT_EQ(this->ClientOk(Catalog::kCountTables, std::string(), TypeParam::Plain()),
              TypeParam::Rows("count(*)", "0\n"));
    // The tables of the same names beside the test's stay.
    EXPECT_EQ(this->ClientOk(Catalog::kCountOtherTables, this->OtherDatabase(), TypeParam::Plain()),
              TypeParam::Rows("count(*)", "2\n"));
}

namespace
{
// Everything the import reads of a table, in reading order.
std::string Describe(const stTableInfo& table)
{
    std::string text = S(table.name) + "\n";
    for (const auto& c : table.columns)
        text += "column " + S(c->name) + " " + S(c->type) + " " + std::to_string(c->size) + " " +
                std::to_string(c->scale) + " " + (c->defaultValue.IsNull() ? "null" : "[" + S(c->defaultValue) + "]") +
                " " + S(c->enumValues) + " " + std::to_string(c->notNull) + std::to_string(c->primaryKey) +
                std::to_string(c->autoIncrement) + std::to_string(c->isUnsigned) + "\n";
    for (const auto& i : table.indexes)
    {
        text += "index " + S(i->name) + " " + std::to_string(i->unique);
        for (const XString& column : i->columns)
            text += " " + S(column);
        text += "\n";
    }
    for (const auto& k : table.foreignKeys)
    {
        text += "key " + S(k->name) + " " + S(k->destination) + " " + S(k->onDelete) + " " + S(k->onUpdate);
        for (const auto& column : k->columns)
            text += " " + S(column.from) + ">" + S(column.to);
        text += "\n";
    }
    return text;
}
} // namespace

// One table read on its own reads as it does within the whole catalogue (on MySQL read in one
// pass over the schema): the same columns, indexes and foreign keys in the same order.
TYPED_TEST(ServerCatalog, OneTableReadsAsWithinTheCatalogue)
{
    XCatalogInfo catalog = this->Read();
    ASSERT_GE(catalog->tables.size(), 2u);
    const IDatabaseAdapter& adapter = GetAdapter(XString(TypeParam::kAdapter));
    std::shared_ptr<IConnectionParams> params =
        adapter.CreateDatabaseConnectionParams(XString(this->ConnectionString(std::string()).c_str()));
    std::unique_ptr<CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
    size_t withKeys = 0, withIndexes = 0;
    for (const XTableInfo& table : catalog->tables)
    {
        withKeys += !table->foreignKeys.empty();
        withIndexes += !table->indexes.empty();
        EXPECT_EQ(Describe(*adapter.GetDatabaseTableInfo(connection.get(), catalog, table->name)), Describe(*table));
    }
    EXPECT_GT(withKeys, 0u);
    EXPECT_GT(withIndexes, 0u);
}
