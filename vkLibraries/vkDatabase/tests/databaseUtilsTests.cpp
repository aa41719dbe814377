// Query templates, statement batches, settings kept in a table and the server database
// fixtures, on SQLite and on the MariaDB and PostgreSQL test servers.

#include "serverTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/connection/serverDatabaseFixtures.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkLibraries/vkDatabase/utils/batchQueryExecute.h"
#include "vkLibraries/vkDatabase/utils/queryParams.h"
#include "vkLibraries/vkDatabase/utils/settingsStorageDatabase.h"

#include "vkCore/vkDebug/assertHook.h"

#include <QtCore/QTemporaryDir>

#include <functional>
#include <sstream>

using namespace Velkor;
using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

namespace
{
// One row of the template table. `set` fills in parameters and options after the template is
// parsed and before the SQL is produced, and `name` appears in the failure text.
struct stTemplateCase
{
    const char* name;
    const char* text;
    std::function<void(CQueryParams&)> set;
    const char* expected;
};

TEST(QueryParams, TemplatesBecomeSql)
{
    // The brackets sit inside comments, so the template is valid SQL as it stands. Once the
    // comment marks go, the fragment reads `[filter AND x = 1 ]`: without the option it is dropped
    // whole, and with it only the trimmed body `AND x = 1` stays.
    const char* filter = "SELECT * FROM t WHERE 1 = 1 /*[filter*/ AND x = 1 /*]*/";
    const stTemplateCase cases[] = {
        {"option not set drops the fragment", filter, [](CQueryParams&) {}, "SELECT * FROM t WHERE 1 = 1 "},
        {"option set keeps the body without brackets and head", filter,
         [](CQueryParams& q) { q.SetOption("filter", ""); }, "SELECT * FROM t WHERE 1 = 1 AND x = 1"},
        {"name:value head with its value", "a[mode:full , b]", [](CQueryParams& q) { q.SetOption("mode", "full"); },
         "a, b"},
        {"name:value head without its value", "a[mode:full , b]", [](CQueryParams& q) { q.SetOption("mode", ""); },
         "a"},
        {"a parameter switches its fragment on", "SELECT 1 [id WHERE id = $id]",
         [](CQueryParams& q) { q.SetParam("id", "5"); }, "SELECT 1 WHERE id = '5'"},
        {"a quote in a value is doubled", "$n", [](CQueryParams& q) { q.SetParam("n", "O'Brien"); }, "'O''Brien'"},
        {"a word comment disappears", "a /* note */b", [](CQueryParams&) {}, "a b"},
        {"an inserted value is not scanned again", "$a, $b",
         [](CQueryParams& q) {
             // The value of `a` looks like the marker of `b`. It must come out as the literal
             // '$b', which shows that inserted text is not searched for markers again.
             q.SetParam("a", "$b");
             q.SetParam("b", "' OR 1=1 --");
         },
         "'$b', ''' OR 1=1 --'"},
        {"the longest name wins", "$id $idx",
         [](CQueryParams& q) {
             // `$id` is also the beginning of `$idx`. Trying the shorter name first would turn the
             // second marker into `'1'x`.
             q.SetParam("id", "1");
             q.SetParam("idx", "2");
         },
         "'1' '2'"},
        {"the first value of a name is used", "$a",
         [](CQueryParams& q) {
             q.SetParam("a", "1");
             q.SetParam("a", "2");
         },
         "'1'"},
        {"a null value is NULL", "v = $v", [](CQueryParams& q) { q.SetParam("v", XString::GetNullString()); },
         "v = NULL"},
        {"an unknown marker stays", "$zz", [](CQueryParams& q) { q.SetParam("z1", "x"); }, "$zz"},
        {"reset drops parameters and options", "[f x]$a",
         [](CQueryParams& q) {
             // The template text survives the reset. The fragment `[f x]` is dropped as if `f` had
             // not been set, and `$a` stays as an unknown marker.
             q.SetParam("a", "1");
             q.SetOption("f", "");
             q.Reset();
         },
         "$a"},
    };
    for (const auto& c : cases)
    {
        CQueryParams query(c.text);
        c.set(query);
        EXPECT_EQ(S(query.GetResultQuery(SqliteAdapter::Instance())), c.expected) << c.name;
    }
}

TEST(QueryParams, CommentsAndFragments)
{
    CQueryParams query;
    // Only the comment marks go when the comment holds a bracket. The blanks on both sides of the
    // bracket stay, which is why two blanks appear before and after it.
    EXPECT_EQ(S(query.RemoveComments("a /* [ */ b")), "a  [  b");
    EXPECT_EQ(S(query.RemoveComments("a /* ]*/")), "a  ]");
    EXPECT_EQ(S(query.RemoveComments("x/*/y")), "xy");
    // Both errors come from SetQuery, so a template is parsed when it is set and a broken one is
    // reported before any value is inserted.
    EXPECT_THROW_MESSAGE(query.SetQuery("a /* no end"), "Invalid comments start/end");
    EXPECT_THROW_MESSAGE(query.SetQuery("a [f no end"), "Invalid optional fragment start/end");

    query.SetQuery("x [one:1 a] y [two] z");
    ASSERT_EQ(query.GetFragments().size(), 2u);
    const auto& first = query.GetFragments().begin()->second;
    EXPECT_EQ(S(first.name), "one");
    EXPECT_EQ(S(first.value), "1");
    EXPECT_EQ(S(first.body), "a");
    // The positions are those of the brackets themselves, both included: in `x [one:1 a] y` the
    // opening one is at 2 and the closing one at 10.
    EXPECT_EQ(first.start, 2u);
    EXPECT_EQ(first.end, 10u);
    const auto& second = query.GetFragments().rbegin()->second;
    EXPECT_EQ(S(second.name), "two");
    // A head without a colon has a null value, while a fragment without text after its head has an
    // empty body and not a null one.
    EXPECT_TRUE(second.value.IsNull());
    EXPECT_EQ(S(second.body), "");
}

TEST(QueryParams, ValuesAreQuotedByTheEngine)
{
    // One query object is rendered three times, so producing the SQL must leave its parameters in
    // place.
    CQueryParams query("$v");
    query.SetParam("v", "end\\");
    EXPECT_EQ(S(query.GetResultQuery(SqliteAdapter::Instance())), "'end\\'");
    // The value is `end` and one backslash. MySQL takes a backslash as an escape, so a single one
    // would swallow the closing quote; SQLite gives it no meaning and keeps it as it is. For
    // PostgreSQL the `E` prefix declares the escapes.
    EXPECT_EQ(S(query.GetResultQuery(MySqlAdapter::Instance())), "'end\\\\'");
    EXPECT_EQ(S(query.GetResultQuery(PostgresAdapter::Instance())), "E'end\\\\'");
}

// One test body over SQLite (a file, read back with the sqlite3 client) and the two servers.
class DatabaseUtilsTest : public CServerTest, public ::testing::WithParamInterface<std::string>
{
protected:
    // The base class needs the name of a server engine even for SQLite, and MYSQL fills that
    // place. IsMySql() therefore says nothing useful until IsSqlite() has been ruled out, and the
    // methods below keep to that.
    DatabaseUtilsTest() : CServerTest(GetParam() == "SQLITE" ? "MYSQL" : GetParam().c_str()) {}

    bool IsSqlite() const { return GetParam() == "SQLITE"; }

    void SetUp() override
    {
        // For SQLite the server part of the base class is skipped here and in TearDown alike; the
        // two must stay in step.
        if (!IsSqlite())
        {
            CServerTest::SetUp();
            return;
        }
        ASSERT_TRUE(m_dir.isValid());
        // The database is a file because the sqlite3 client, a process of its own, has to see what
        // the connection under test wrote.
        m_file = m_dir.filePath("utils.sqlite").toStdString();
    }

    void TearDown() override
    {
        if (!IsSqlite())
            CServerTest::TearDown();
    }

    std::unique_ptr<CConnection> Open()
    {
        // Each call opens a new connection that the caller owns.
        if (IsSqlite())
            return std::unique_ptr<CConnection>(new CSqliteConnection(CFilePath(m_file.c_str()), true));
        return Connect();
    }

    // The rows of a query through the engine's own client, one line each.
    std::vector<std::string> Rows(const std::string& sql)
    {
        std::string out;
        if (IsSqlite())
        {
            stToolResult result = RunTool("sqlite3", {QString::fromStdString(m_file)}, sql + ";\n");
            EXPECT_EQ(result.exitCode, 0) << result.err;
            out = result.out;
        }
        else if (IsMySql())
        {
            // The options of each client leave out headings and table drawing, so that a line is
            // just a row. The column separator still differs: a tab from the MySQL client, `|`
            // from the other two.
            out = ClientOk(sql + ";", std::string(), {"--skip-column-names"});
        }
        else
        {
            out = ClientOk(sql + ";", std::string(), {"-A", "-t"});
        }
        std::vector<std::string> lines;
        std::istringstream stream(out);
        // getline drops the line ends, so a query without rows gives an empty vector.
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    // Statements go through the external client, so the connection under test does not notice the
    // change. The settings test uses this to alter the table behind the storage's back.
    void Run(const std::string& sql)
    {
        if (IsSqlite())
        {
            stToolResult result = RunTool("sqlite3", {QString::fromStdString(m_file)}, sql + ";\n");
            ASSERT_EQ(result.exitCode, 0) << result.err;
            return;
        }
        ClientOk(sql + ";");
    }

    std::string Quoted(const std::string& name) const
    {
        const char q = IsMySql() && !IsSqlite() ? '`' : '"';
        return q + name + q;
    }

    const IDatabaseAdapter& Adapter() const
    {
        if (IsSqlite())
            return SqliteAdapter::Instance();
        // The cast gives the conditional operator one common type, since the two adapters are of
        // different classes and neither converts to the other.
        return IsMySql() ? static_cast<const IDatabaseAdapter&>(MySqlAdapter::Instance()) : PostgresAdapter::Instance();
    }

    QTemporaryDir m_dir;
    std::string m_file;
};

TEST_P(DatabaseUtilsTest, TemplateValuesReachTheStoreUnchanged)
{
    auto db = Open();
    db->Exec("CREATE TABLE t (id INT, v VARCHAR(40))");
    // No option named `none` is set, so the fourth row is dropped and three rows are expected. The
    // values try a quote, a trailing backslash and a text that looks like another marker.
    CQueryParams query("INSERT INTO t VALUES (1, $a), (2, $b), (3, $c) [none , (4, 'x')]");
    query.SetParam("a", "O'Brien");
    query.SetParam("b", "ends\\");
    query.SetParam("c", "$b");
    ASSERT_TRUE(db->Exec(query.GetResultQuery(Adapter()).GetString()));
    EXPECT_EQ(Rows("SELECT v FROM t ORDER BY id"), (std::vector<std::string>{"O'Brien", "ends\\", "$b"}));
}

TEST_P(DatabaseUtilsTest, BatchSendsEveryThirdStatementWithTheTwoBefore)
{
    auto db = Open();
    db->Exec("CREATE TABLE t (v INT)");
    // The last argument is the number of statements that triggers a send.
    CBatchQueryExecute batch(*db, false, 3);
    batch.AddQuery("INSERT INTO t VALUES (1)");
    batch.AddQueryFmt("INSERT INTO t VALUES (%d);", 2);
    // The count is taken by another client, so 0 shows that two statements are still only in the
    // buffer.
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), std::vector<std::string>{"0"});
    // The first statement came without a semicolon and the second with one, yet both end in
    // exactly one.
    EXPECT_EQ(S(batch.GetBuffer()), "INSERT INTO t VALUES (1);\nINSERT INTO t VALUES (2);\n");
    // The third statement reaches the limit, so the whole buffer is sent without a call to
    // FlushQueries.
    batch.AddQuery("INSERT INTO t VALUES (3)");
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), std::vector<std::string>{"3"});
    EXPECT_EQ(batch.GetPendingCount(), 0);
    EXPECT_EQ(S(batch.GetBuffer()), "");
    batch.FlushQueries(); // nothing to send
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), std::vector<std::string>{"3"});
}

TEST_P(DatabaseUtilsTest, FailedFlushLeavesTheStoreAsBeforeAndKeepsTheBuffer)
{
    auto db = Open();
    db->Exec("CREATE TABLE t (v INT)");
    // The limit of 10 is not reached, so nothing is sent before the explicit flush.
    CBatchQueryExecute batch(*db, false, 10);
    batch.AddQuery("INSERT INTO t VALUES (1)");
    batch.AddQuery("INSERT INTO t VALUES (2)");
    // The bad statement comes last, so the two inserts before it would remain in the table if the
    // flush did not run as one transaction.
    batch.AddQuery("INSERT INTO missing_table VALUES (3)");
    const std::string buffer = S(batch.GetBuffer());
    EXPECT_THROW_MESSAGE(batch.FlushQueries(), "query failed");
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), std::vector<std::string>{"0"});
    // The statements are kept after the failure, so the caller can still inspect them or try
    // again.
    EXPECT_EQ(batch.GetPendingCount(), 3);
    EXPECT_EQ(S(batch.GetBuffer()), buffer);
    // The failed flush must also close its own transaction, or later statements on this connection
    // would run inside it.
    EXPECT_EQ(batch.GetConnection().GetTransactionLevel(), 0);
}

TEST_P(DatabaseUtilsTest, BatchDestroyedInATransactionRollsItBack)
{
    auto db = Open();
    db->Exec("CREATE TABLE t (v INT)");
    // Clears what an earlier test may have left, so that the check read below can only come from
    // this batch.
    ResetLastFailedCheck();
    {
        // With a limit of 1 a statement goes out as soon as it is added. The destructor thus meets
        // an open transaction with sent inserts, not a full buffer.
        CBatchQueryExecute batch(*db, false, 1);
        batch.BeginTransaction();
        batch.AddQuery("INSERT INTO t VALUES (1)");
        batch.AddQuery("INSERT INTO t VALUES (2)");
        EXPECT_EQ(batch.GetTransactionCount(), 1);
    }
    // The failed check is reported, not raised out of the destructor.
    ASSERT_NE(GetLastFailedCheck().name, nullptr);
    EXPECT_STREQ(GetLastFailedCheck().name, "~CBatchQueryExecute");
    EXPECT_TRUE(GetLastFailedCheck().inDestructor);
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), std::vector<std::string>{"0"});

    // The same steps with a commit leave the row in place and show that the loss above came from
    // the missing commit.
    CBatchQueryExecute committed(*db, false, 1);
    committed.BeginTransaction();
    committed.AddQuery("INSERT INTO t VALUES (1)");
    committed.CommitTransaction();
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), std::vector<std::string>{"1"});
}

TEST_P(DatabaseUtilsTest, SettingsTableLoadsWritesThroughAndKeepsMemoryOnFailure)
{
    // The name holds a blank, so the test's own SQL must quote it. The storage is given the bare
    // name and has to quote it itself.
    const std::string table = Quoted("my settings");
    Run("CREATE TABLE " + table + " (k VARCHAR(200), v VARCHAR(200))");
    // One key is stored without a leading slash and one with it. Both are listed with the slash
    // after loading, while the row keeps its own spelling.
    Run("INSERT INTO " + table + " VALUES ('a/b', 'one'), ('/c', 'two')");
    auto db = Open();
    CSettingsStorageDatabase storage(*db, "my settings", "k", "v");
    std::set<XString> keys;
    storage.FillSetOfAllAvailableProperties(keys);
    EXPECT_EQ(keys, (std::set<XString>{"/a/b", "/c"}));
    EXPECT_EQ(S(storage.GetValue("/a/b")), "one");

    // The loaded key a/b is updated under either spelling.
    storage.SetValue("/a/b", "uno");
    // The row is still `a/b`, so the update found it by its stored spelling and added no second
    // row `/a/b`. `/c` comes first because a slash sorts before letters.
    EXPECT_EQ(Rows("SELECT k, v FROM " + table + " ORDER BY k"),
              (std::vector<std::string>{IsSqlite() || !IsMySql() ? "/c|two" : "/c\ttwo",
                                        IsSqlite() || !IsMySql() ? "a/b|uno" : "a/b\tuno"}));

    // The same value again sends nothing.
    {
        CChannelCapture log;
        storage.SetValue("/a/b", "uno");
        EXPECT_TRUE(log.Texts().empty());
    }

    // Key and value carry a quote, a backslash and a percent sign, which need care in a quoted
    // literal or in a pattern match.
    const XString key("x'y\\%/z");
    const XString value("it's 100% \\");
    storage.SetValue(key, value);
    // The stored key is `/c`, and leaving out the slash has to find it. The rows left are `a/b`
    // and the new key, hence the count of 2.
    storage.RemoveValue("c");
    EXPECT_EQ(Rows("SELECT count(*) FROM " + table), std::vector<std::string>{"2"});

    // A row removed behind the storage's back is written again.
    Run("DELETE FROM " + table + " WHERE k = 'a/b'");
    storage.SetValue("/a/b", "dos");

    // A second storage reads the table afresh, so its answers show what was really written and not
    // what the first one holds in memory.
    CSettingsStorageDatabase reloaded(*db, "my settings", "k", "v");
    EXPECT_EQ(S(reloaded.GetValue("/a/b")), "dos");
    EXPECT_EQ(S(reloaded.GetValue(XString("/") + key)), S(value));
    EXPECT_FALSE(reloaded.HasValue("/c"));

    // A failing statement leaves memory as it was.
    Run("DROP TABLE " + table);
    // ThrownMessage answers "(nothing raised)" when the call returns normally, so the inequality
    // demands an exception without fixing the engine's wording.
    EXPECT_NE(ThrownMessage([&] { storage.SetValue("/n", "v"); }), "(nothing raised)");
    // The statement must be run before memory is touched; in the other order the storage would now
    // report a key that was not saved.
    EXPECT_FALSE(storage.HasValue("/n"));
    EXPECT_NE(ThrownMessage([&] { storage.RemoveValue("/a/b"); }), "(nothing raised)");
    EXPECT_EQ(S(storage.GetValue("/a/b")), "dos");
    EXPECT_NE(ThrownMessage([&] { storage.Clear(); }), "(nothing raised)");
    EXPECT_TRUE(storage.HasValue("/a/b"));
    // The names are unchanged, but the call has to read the missing table again. Its failure must
    // not empty what was loaded before.
    EXPECT_NE(ThrownMessage([&] { storage.ChangeDatabaseProperties("my settings", "k", "v"); }), "(nothing raised)");
    EXPECT_TRUE(storage.HasValue("/a/b"));

    Run("CREATE TABLE " + table + " (k VARCHAR(200), v VARCHAR(200))");
    // The storage has not seen the key `q`, so the count of 0 shows that Clear empties the table
    // itself and not just the keys held in memory.
    Run("INSERT INTO " + table + " VALUES ('q', '1')");
    storage.Clear();
    EXPECT_EQ(Rows("SELECT count(*) FROM " + table), std::vector<std::string>{"0"});
    // The set still holds the keys collected at the start of the test and has to be emptied before
    // it can show that none are left.
    keys.clear();
    storage.FillSetOfAllAvailableProperties(keys);
    EXPECT_TRUE(keys.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseUtilsTest, ::testing::Values("SQLITE", "MYSQL", "PG"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ServerDatabaseFixtures, DatabaseNamesFromTheHostName)
{
    // The dash and the dot turn into underscores, as the blank does in the next case, so the
    // result can serve as a database name.
    EXPECT_EQ(S(FixtureDatabaseName("build-host.local")), "UnitTest_build_host_local");
    EXPECT_EQ(S(FixtureDatabaseName("a b-c.d")), "UnitTest_a_b_c_d");
    EXPECT_FALSE(MachineHostName().IsNullOrEmpty());
}

class FixtureServerTest : public CServerTest, public ::testing::WithParamInterface<std::string>
{
protected:
    FixtureServerTest() : CServerTest(GetParam().c_str()) {}

    stServerFixtureSettings Settings() const
    {
        stServerFixtureSettings settings;
        settings.host = m_login.host.c_str();
        settings.user = m_login.user.c_str();
        settings.password = m_login.password.c_str();
        settings.port = std::stol(m_login.port);
        return settings;
    }

    // Builds the engine's fixture; answers its database name and the two records' strings.
    std::string Make(const std::string& hostName, std::string* persistent = nullptr,
                     std::string* nonPersistent = nullptr)
    {
        // Building the fixture is what contacts the server and creates the database if needed; the
        // rest only reads its fields. The fixture is gone on return, so the answers are copied out
        // as strings.
        if (IsMySql())
        {
            stMysqlFixture fixture(Settings(), hostName.c_str());
            // The connection string does not carry the persistent flag, so a `+` or `-` is added
            // to make it visible to the caller.
            if (persistent)
                *persistent = S(fixture.persistentParams.GetConnectionString()) +
                              (fixture.persistentParams.persistent ? "+" : "-");
            if (nonPersistent)
                *nonPersistent = S(fixture.nonPersistentParams.GetConnectionString()) +
                                 (fixture.nonPersistentParams.persistent ? "+" : "-");
            return S(fixture.databaseName);
        }
        stPostgresFixture fixture(Settings(), hostName.c_str());
        if (persistent)
            *persistent =
                S(fixture.persistentParams.GetConnectionString()) + (fixture.persistentParams.persistent ? "+" : "-");
        if (nonPersistent)
            *nonPersistent = S(fixture.nonPersistentParams.GetConnectionString()) +
                             (fixture.nonPersistentParams.persistent ? "+" : "-");
        return S(fixture.databaseName);
    }

    // The fixtures remember for the whole process that the server was checked. Clearing this for
    // both engines makes the next Make ask the server again.
    void Reset()
    {
        stMysqlFixture::ResetServerCheckForTests();
        stPostgresFixture::ResetServerCheckForTests();
    }

    long Databases(const std::string& name)
    {
        std::string sql = IsMySql()
                              ? "SELECT count(*) FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = '" + name + "';"
                              : "SELECT count(*) FROM pg_database WHERE datname = '" + name + "';";
        // The query runs in a database that the server has anyway, because the one being counted
        // may not exist yet.
        std::string out = ClientOk(sql, IsMySql() ? std::string("information_schema") : std::string("postgres"),
                                   IsMySql() ? QStringList{"--skip-column-names"} : QStringList{"-A", "-t"});
        // stol skips leading blanks and stops at the line end, so the client's output needs no
        // trimming.
        return std::stol(out);
    }
};

TEST_P(FixtureServerTest, CreatesTheMachineDatabaseOncePerProcess)
{
    const std::string host = "build-host-" + UniqueName("f") + ".local";
    // `build-host-` has 11 characters and `.local` has 6, so taking 17 off the length leaves just
    // the unique part in the middle.
    std::string expected = "UnitTest_build_host_" + host.substr(11, host.size() - 17) + "_local";
    for (char& c : expected)
    {
        if (c == '-' || c == '.')
            c = '_';
        // The PostgreSQL fixture is expected to answer the name in lower case, the MySQL one as it
        // was built.
        if (!IsMySql())
            c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    // The name is noted before the database is made, so it is on the list even if a later check
    // fails.
    m_extraDatabases.push_back(expected);

    Reset();
    std::string persistent, nonPersistent;
    EXPECT_EQ(Make(host, &persistent, &nonPersistent), expected);
    EXPECT_EQ(Databases(expected), 1);
    // The two records differ only in the persistent flag.
    EXPECT_EQ(persistent.substr(0, persistent.size() - 1), nonPersistent.substr(0, nonPersistent.size() - 1));
    EXPECT_EQ(persistent.back(), '+');
    EXPECT_EQ(nonPersistent.back(), '-');
    EXPECT_NE(persistent.find(expected), std::string::npos);

    // A second fixture of the process sends nothing.
    {
        CChannelCapture log;
        Make(host);
        EXPECT_TRUE(log.Texts().empty());
    }

    // An existing database is found and not created again.
    Reset();
    {
        // After the reset the server is asked again, so some statements are allowed here; only a
        // CREATE DATABASE among them would be wrong.
        CChannelCapture log;
        Make(host);
        bool created = false;
        for (const auto& text : log.Texts())
            created = created || text.find("CREATE DATABASE") != std::string::npos;
        EXPECT_FALSE(created);
    }
}

TEST_P(FixtureServerTest, TwoProcessesStartingAtOnceBothSucceed)
{
    const std::string host = "race-" + UniqueName("r");
    std::string name = "UnitTest_" + host;
    for (char& c : name)
    {
        if (c == '-')
            c = '_';
        if (!IsMySql())
            c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    m_extraDatabases.push_back(name);
    // The pipe serves as a starting gate: the children block on reading it until its last writing
    // end is closed.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i)
    {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            // A child holds a copy of the writing end from the fork. If it kept it, its own read
            // would not come to an end.
            close(gate[1]);
            char c;
            // Both start when the gate closes.
            while (read(gate[0], &c, 1) > 0)
            {
            }
            int status = 0;
            try
            {
                // The child inherits the parent's memory, including any note that the server was
                // already checked, which would let it skip the race.
                Reset();
                Make(host);
            }
            catch (...)
            {
                status = 1;
            }
            // _exit ends the child at once. A plain exit would run the cleanup handlers inherited
            // from the parent, and a return would carry on with the remaining tests in the child.
            _exit(status);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    // Closing the parent's writing end opens the gate, so it must come after both forks.
    close(gate[1]);
    for (pid_t pid : children)
    {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child killed by a signal has no exit status of its own, so both conditions are needed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a fixture process failed";
    }
    // Both children succeeded, and the one that came second must have accepted the existing
    // database.
    EXPECT_EQ(Databases(name), 1);
}

TEST_P(FixtureServerTest, RefusesANameTheServerWouldCut)
{
    Reset();
    // `UnitTest_` takes 9 characters, so 56 more make 65 where MySQL allows 64, and 55 more make
    // 64 where PostgreSQL allows 63.
    const std::string host(IsMySql() ? 56 : 55, 'h');
    EXPECT_THROW_MESSAGE(Make(host), "is longer than the");
    // At the limit the name is taken (and the database made).
    const std::string fits = UniqueName("h") + std::string(IsMySql() ? 60 : 60, 'h');
    // Cutting to 55 or 54 characters gives a name of exactly 64 or 63. The unique part stands in
    // front, so the cut takes off padding first.
    const std::string limited = fits.substr(0, IsMySql() ? 55 : 54);
    std::string name = "UnitTest_" + limited;
    if (!IsMySql())
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    m_extraDatabases.push_back(name);
    EXPECT_EQ(Make(limited), name);
}

// SQLite is left out, since these fixtures exist only for the two servers.
INSTANTIATE_TEST_SUITE_P(Servers, FixtureServerTest, ::testing::Values("MYSQL", "PG"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
} // namespace
