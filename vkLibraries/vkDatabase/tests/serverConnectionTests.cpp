// The connection and adapter cases that read alike on MariaDB and PostgreSQL.

#include "serverEngines.h"

#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

// Every case below runs once for each engine, with TypeParam as stMySqlServer or stPostgresServer.
// Fixture members need this-> because the base class depends on that parameter.
TYPED_TEST_SUITE(ServerEngine, ServerEngines, stServerEngineName);

// A statement without a result has no columns; a text of two queries gives two result sets,
// read one after the other.
TYPED_TEST(ServerEngine, ResultSetsOneAfterTheOther)
{
    auto db = this->Connect();
    db->Exec("CREATE TABLE t (v VARCHAR(5))");
    db->Exec("INSERT INTO t VALUES ('a')");
    // Query returns true for a statement without a result as well; the column count of 0 tells the
    // two apart.
    ASSERT_TRUE(db->Query("UPDATE t SET v = 'w'"));
    EXPECT_EQ(db->GetColumnsCount(), 0u);

    ASSERT_TRUE(db->Query("SELECT 1 AS a; SELECT 2 AS b"));
    EXPECT_EQ(S(db->GetRowData("a")), "1");
    ASSERT_TRUE(db->RetreiveNextResultSet());
    EXPECT_EQ(S(db->GetRowData("b")), "2");
    EXPECT_FALSE(db->RetreiveNextResultSet());
}

TYPED_TEST(ServerEngine, NestedTransactionsAndTheirTrace)
{
    auto connection = this->Connect();
    CConnection& db = *connection;
    db.Exec(TypeParam::kTextTable);
    // Started after the table is made, so the trace begins with START TRANSACTION and the text at
    // index 2 is the first savepoint.
    CChannelCapture log;
    // Only the outermost level is a real transaction; inner ones are savepoints named by depth.
    // The first inner level is rolled back and takes B with it. The second is again at depth 1, so
    // it uses the name SP_1 once more.
    db.BeginTransaction();
    db.Exec("INSERT INTO t VALUES ('A')");
    db.BeginTransaction();
    db.Exec("INSERT INTO t VALUES ('B')");
    db.RollbackTransaction();
    db.Exec("INSERT INTO t VALUES ('C')");
    db.BeginTransaction();
    db.CommitTransaction();
    db.CommitTransaction();
    EXPECT_EQ(log.Statements(TypeParam::kTrace),
              (std::vector<std::string>{"START TRANSACTION", "INSERT INTO t VALUES ('A')", "SAVEPOINT SP_1",
                                        "INSERT INTO t VALUES ('B')", "ROLLBACK TO SAVEPOINT SP_1",
                                        "INSERT INTO t VALUES ('C')", "SAVEPOINT SP_1", "RELEASE SAVEPOINT SP_1",
                                        "COMMIT;"}));
    EXPECT_EQ(log.Texts()[2], TypeParam::TracePrefix(db) + "#2: SAVEPOINT SP_1\n");
    // The separate client sees committed rows only, so A and C show that the outer commit reached
    // the server.
    EXPECT_EQ(this->ClientOk("SELECT v FROM t ORDER BY v", std::string(), TypeParam::Plain()),
              TypeParam::Rows("v", "A\nC\n"));

    EXPECT_THROW_MESSAGE(db.CommitTransaction(), "Transaction integrity error. Transaction level is [0]");
    // The refused commit leaves the level at 0 and does not push it below.
    EXPECT_EQ(db.GetTransactionLevel(), 0);

    {
        // The guard ends the transaction when its block closes: this one drops R, the next one
        // keeps K.
        CConnectionTransactionGuard guard(db, true, CConnectionTransactionGuard::enmAutoRollback);
        db.Exec("INSERT INTO t VALUES ('R')");
        EXPECT_TRUE(db.IsConnectionAlive()); // inside a transaction without a test
    }
    {
        CConnectionTransactionGuard guard(db, true, CConnectionTransactionGuard::enmAutoCommit);
        db.Exec("INSERT INTO t VALUES ('K')");
    }
    EXPECT_EQ(this->ClientOk("SELECT v FROM t ORDER BY v", std::string(), TypeParam::Plain()),
              TypeParam::Rows("v", "A\nC\nK\n"));
}

TYPED_TEST(ServerEngine, VersionTableAndQuoting)
{
    auto db = this->Connect();
    const IDatabaseAdapter& adapter = TypeParam::Adapter();
    CChannelCapture log;
    adapter.PrepareVersionInfo(db.get());
    // The second call has to find the table and send no further CREATE TABLE, which the count over
    // the trace checks.
    adapter.PrepareVersionInfo(db.get());
    size_t creates = 0;
    for (const std::string& statement : log.Statements(TypeParam::kTrace))
        creates += statement.rfind("CREATE TABLE", 0) == 0;
    EXPECT_EQ(creates, 1u);
    EXPECT_TRUE(adapter.GetVersionInfo(db.get(), XString("missing")).IsNull());
    // Holds a quote, a backslash, a two-byte character and a four-byte one, which MySQL's
    // three-byte utf8 could not store.
    const XString value("it's a \\ back-slashed Zürich \xF0\x9F\x98\x80 value");
    adapter.SetVersionInfo(db.get(), XString("o'name"), XString("1"));
    // Setting the same name again replaces the value, so one row remains. The quote in the name
    // shows that names are escaped too.
    adapter.SetVersionInfo(db.get(), XString("o'name"), value);
    EXPECT_EQ(S(adapter.GetVersionInfo(db.get(), XString("o'name"))), S(value));
    EXPECT_EQ(this->ClientOk("SELECT count(*) FROM versioninfo", std::string(), TypeParam::Plain()),
              TypeParam::Rows("count(*)", "1\n"));

    // The literal reads back as the text itself (on PostgreSQL under either setting of
    // standard_conforming_strings).
    for (const char* setting : TypeParam::LiteralSettings())
    {
        if (*setting)
            db->Exec(setting);
        // EncapsuleString gets no connection and cannot know the session's setting, so one literal
        // has to be right under all of them.
        db->Query(XString("SELECT ") + adapter.EncapsuleString(value) + " AS v");
        EXPECT_EQ(S(db->GetRowData("v")), S(value)) << setting;
    }
    // The null string becomes the bare keyword, without quotes.
    EXPECT_EQ(S(adapter.EncapsuleString(XString::GetNullString())), "NULL");
    EXPECT_EQ(S(adapter.EncapsuleString(XString("a'b\\c"))), TypeParam::kQuotedSample);
}
