/*
 * Times how long a database adapter takes to read the structure of a large generated schema, once
 * for each engine in the ServerEngines list. The test builds one script of CREATE statements,
 * loads it through the engine's client, then connects through the adapter and puts the clock
 * around the catalogue read. Without the environment switch the test is skipped before anything is
 * loaded.
 */
#include "serverEngines.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

// Reading the catalogue of a generated database of 500 tables (8 columns, 1.3 foreign keys
// and 2 indexes a table). Not a timed test: it runs when VK_DB_BENCHMARK=1 and prints the time.
namespace
{
const int Tables = 500;

std::string Schema(bool mysql)
{
    std::string script;
    // Both forms make id an integer, which the ref_a and ref_b columns must match for the foreign
    // keys to be accepted.
    const char* serial =
        mysql ? "INT NOT NULL AUTO_INCREMENT PRIMARY KEY" : "integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
    for (int t = 0; t < Tables; ++t)
    {
        const std::string name = "bench_" + std::to_string(t);
        script += "CREATE TABLE " + name + " (id " + serial + ", code varchar(40) NOT NULL, title varchar(200), " +
                  "amount decimal(10,2) DEFAULT 0, made " + (mysql ? "datetime" : "timestamp") + ", note text, " +
                  "ref_a integer, ref_b integer";
        // Every table but the first refers to an earlier one; every third to a second one.
        if (t > 0)
            script += ", CONSTRAINT fk_" + name + "_a FOREIGN KEY (ref_a) REFERENCES bench_" + std::to_string(t / 2) +
                      " (id)";
        // Table 6 gets two keys to bench_3 (6 / 2 and 6 - 3), so two constraints can join the same
        // pair of tables. Both targets have a lower number, so they exist by the time the script
        // reaches the key.
        if (t > 2 && t % 3 == 0)
            script += ", CONSTRAINT fk_" + name + "_b FOREIGN KEY (ref_b) REFERENCES bench_" + std::to_string(t - 3) +
                      " (id)";
        script += ");\n";
        script += "CREATE UNIQUE INDEX ux_" + name + " ON " + name + " (code);\n";
        script += "CREATE INDEX ix_" + name + " ON " + name + " (made, title);\n";
    }
    return script;
}

bool BenchmarkWanted()
{
    // getenv gives null for an unset variable, which has to be ruled out before a string is made
    // from it.
    const char* wanted = std::getenv("VK_DB_BENCHMARK");
    return wanted && std::string(wanted) == "1";
}

double ReadCatalogue(const char* engine, const std::string& connectionString, size_t& tables)
{
    const IDatabaseAdapter& adapter = GetAdapter(XString(engine));
    std::shared_ptr<IConnectionParams> params =
        adapter.CreateDatabaseConnectionParams(XString(connectionString.c_str()));
    std::unique_ptr<CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
    // The clock starts once the connection is open, so the time covers the catalogue read alone.
    const auto begin = std::chrono::steady_clock::now();
    XCatalogInfo catalog = adapter.GetDatabaseStructureInfo(connection.get());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    tables = catalog->tables.size();
    return seconds;
}
} // namespace

TYPED_TEST_SUITE(ServerEngine, ServerEngines, stServerEngineName);

TYPED_TEST(ServerEngine, BenchmarkCatalogueOf500Tables)
{
    if (!BenchmarkWanted())
        GTEST_SKIP() << "set VK_DB_BENCHMARK=1 to run the catalogue benchmark";
    const bool mysql = std::string(TypeParam::kAdapter) == "mysql";
    const stToolResult load = this->Client(Schema(mysql), std::string(), QStringList(), 900000);
    ASSERT_EQ(load.exitCode, 0) << load.err;
    size_t tables = 0;
    const double seconds = ReadCatalogue(TypeParam::kAdapter, this->ConnectionString(), tables);
    // A short catalogue would make the time meaningless, so the count is checked with it.
    EXPECT_EQ(tables, size_t(Tables));
    std::cout << TypeParam::kProduct << ": catalogue of " << tables << " tables read in " << seconds << " s"
              << std::endl;
    this->RecordProperty("seconds", std::to_string(seconds));
}
