/*
 * Exercises the Postgres connection and its adapter: row and column access, inserted ids,
 * connection parameters, trace lines, encoding, connection sharing and the wording of errors. The
 * PostgresServerTest cases run against the server described by m_login and get their connection
 * from Connect() or straight from PostgresAdapter. The last case uses no fixture, as it needs only
 * connects that fail. That one changes the process-wide PGHOST variable and has to put it back,
 * because later connects in the same process would read it.
 */
#include "serverTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"
#include "vkLibraries/vkDatabase/connection/postgresConnection.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"

#include <QtCore/QTemporaryDir>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

TEST_F(PostgresServerTest, QueriesArriveRowByRow)
{
    auto db = Connect();
    // Rows count from 0, so the series 1 to 3 puts "r3" in row 2.
    ASSERT_TRUE(db->Query("SELECT g AS n, 'r' || g AS t FROM generate_series(1, 3) AS g"));
    ASSERT_EQ(db->GetRowsCount(), 3u);
    EXPECT_TRUE(db->IsAllDataRetrieved());
    EXPECT_EQ(S(db->GetRowData(2, "t")), "r3");
    EXPECT_EQ(db->GetColumnType(0), 2);
    EXPECT_EQ(db->GetColumnType(1), 254);

    db->Exec("CREATE TABLE t (id serial PRIMARY KEY, v text, d date)");
    db->Exec("INSERT INTO t (v) VALUES ('a'), (NULL), ('')");
    // The three rows counted belong to the SELECT: the UPDATE before it gives no columns and is
    // passed over without a call to RetreiveNextResultSet.
    ASSERT_TRUE(db->Query("UPDATE t SET v = 'b' WHERE id = 1; SELECT id, v FROM t ORDER BY id"));
    ASSERT_EQ(db->GetRowsCount(), 3u);
    EXPECT_EQ(S(db->GetRowData(0, "v")), "b");
    EXPECT_TRUE(db->GetRowData(1, "v").IsNull()); // a NULL is the null string, as on the other engines
    EXPECT_EQ(S(db->GetRowData(2, "v")), "");

    // No row of t has a value in d, so the refusal goes by the column's type and not by its
    // content. The two queries after it also show that the connection still answers after an
    // error.
    EXPECT_THROW_MESSAGE(db->Query("SELECT d FROM t"), "Unkown postgres type [1082] for column [d]");
    EXPECT_THROW_MESSAGE(db->Query("SELECT 1.5::numeric AS x"), "Unkown postgres type [1700] for column [x]");
    EXPECT_THROW_MESSAGE(db->Query("SELECT * FROM missing"), "Postgres query failed");
}

TEST_F(PostgresServerTest, ReturnedValueIsTheLastInsertedId)
{
    auto db = Connect();
    db->Exec("CREATE TABLE t (id serial PRIMARY KEY, v text)");
    db->Exec("INSERT INTO t (v) VALUES ('a')");
    // Without a RETURNING clause the id is unknown to the connection: it reports 0x7FFFFFFE,
    // although the serial column has just given out 1. With RETURNING id the second row reports
    // its real id, 2.
    EXPECT_EQ(db->GetLastInsertedId(), 0x7FFFFFFE);
    db->Exec("INSERT INTO t (v) VALUES ('b') RETURNING id");
    EXPECT_EQ(db->GetLastInsertedId(), 2);
    // A later statement's error is not lost.
    EXPECT_THROW_MESSAGE(db->Exec("INSERT INTO t (v) VALUES ('c'); INSERT INTO missing VALUES (1)"),
                         "Receive query response");
    CIdList ids;
    EXPECT_THROW_MESSAGE(db->Exec("SELECT 1", &ids), "FlushResults");
}

// The engine has no test of a live connection: outside a transaction the question is refused.
TEST_F(PostgresServerTest, ConnectionTestIsRefusedOutsideATransaction)
{
    auto db = Connect();
    EXPECT_THROW_MESSAGE(db->IsConnectionAlive(), "TestActiveConnect");
}

TEST_F(PostgresServerTest, ConnectLinesSchemaAndEncoding)
{
    // The capture starts before the connect and the inner block ends before the texts are read, so
    // both the line of connecting and the line of disconnecting, written when db is destroyed, are
    // in the log.
    CChannelCapture log;
    {
        std::shared_ptr<IConnectionParams> params = PostgresAdapter::Instance().CreateDatabaseConnectionParams(
            XString((ConnectionString() + "schema=other;").c_str()));
        std::unique_ptr<CConnection> db(PostgresAdapter::Instance().CreateAndConnectDatabaseConnection(*params));
        EXPECT_EQ(S(static_cast<CPostgresConnection&>(*db).GetSchema()), "other");
        PostgresConnectionParams back;
        // Reads the parameters back out of the live connection, to show that schema and database
        // survived the way through the connection string.
        db->GetConnectionParams(back);
        EXPECT_EQ(S(back.schema), "other");
        EXPECT_EQ(S(back.database), m_database);
        db->Query("SHOW client_encoding");
        EXPECT_EQ(S(db->GetRowData("client_encoding")), "UTF8");
    }
    const std::vector<std::string> texts = log.Texts();
    // Fatal on purpose: the checks below index the first and last text, which have to exist and be
    // two different lines. The queries in between may add lines of their own, hence back() and not
    // a fixed index.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Postgres#0: Connected (host: " + m_login.host + ":" + m_login.port +
                            ", catalog: " + m_database + ", persistent=1)\n");
    EXPECT_EQ(texts.back(), "Postgres#0: Disconnected\n");
    for (const std::string& text : texts)
        EXPECT_EQ(text.find(m_login.password), std::string::npos) << text;

    // Without a port the default port is taken.
    if (m_login.port == "5432")
    {
        // Tried only if the test server itself listens on 5432, since a connect without a port
        // would look for it there.
        PostgresConnectionParams noPort{XString(("host=" + m_login.host + ";database=" + m_database +
                                                 ";user=" + m_login.user + ";password=" + m_login.password + ";")
                                                    .c_str())};
        // A port that was not given is held as 0x7FFFFFFE. The connect below succeeds with it, so
        // the value is taken as absent and not as a port number.
        EXPECT_EQ(noPort.port, 0x7FFFFFFE);
        std::unique_ptr<CConnection> db(PostgresAdapter::Instance().CreateAndConnectDatabaseConnection(noPort));
        EXPECT_TRUE(db->Query("SELECT 1 AS one"));
    }
    PostgresConnectionParams wrong{XString(("host=" + m_login.host + ";port=" + m_login.port +
                                            ";database=" + m_database + ";user=" + m_login.user + ";password=wrong;")
                                               .c_str())};
    try
    {
        // The delete only matters if the connect succeeds against expectation; a throw leaves
        // nothing to free. The case needs a server that asks this login for a password: under
        // trust authentication a wrong one would be accepted.
        delete PostgresAdapter::Instance().CreateAndConnectDatabaseConnection(wrong);
        ADD_FAILURE() << "connected with a wrong password";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(S(e.GetMessage()),
                  "Postgres connection failed (host " + m_login.host + ", port " + m_login.port + ")");
        // The message itself names only host and port; the server's own explanation travels in the
        // dynamic parameter "reason".
        EXPECT_NE(S(e.GetDynamicParam(XString("reason"))).find("password authentication failed"), std::string::npos)
            << S(e.GetDynamicParam(XString("reason")));
    }
    // A database name is never read as connection options.
    PostgresConnectionParams options{XString(("host=" + m_login.host + ";port=" + m_login.port +
                                              ";database=dbname=postgres sslmode=disable;user=" + m_login.user +
                                              ";password=" + m_login.password + ";")
                                                 .c_str())};
    try
    {
        std::unique_ptr<CConnection> db(PostgresAdapter::Instance().CreateAndConnectDatabaseConnection(options));
        ADD_FAILURE() << "connected through options in a database name";
    }
    catch (const Velkor::CException& e)
    {
        // The value of database runs to the semicolon, equals signs and space included. The server
        // quotes it back whole, so it arrived as one name. Had libpq expanded it as options, the
        // connect would have gone to the database postgres.
        EXPECT_NE(S(e.GetErrorCode()).find("database \"dbname=postgres sslmode=disable\" does not exist"),
                  std::string::npos)
            << S(e.GetErrorCode());
    }
}

TEST_F(PostgresServerTest, NamesOfALatin1DatabaseArriveAsUtf8)
{
    const std::string latin = m_database + "_latin";
    // PostgreSQL accepts an encoding that differs from the template's only with template0, and the
    // C locale fits any encoding.
    ClientOk("CREATE DATABASE \"" + latin + "\" ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;",
             "postgres");
    m_extraDatabases.push_back(latin);
    ClientOk("CREATE TABLE \"Zürich\" (\"größe\" integer);", latin);
    auto db = Connect(true, latin);
    XCatalogInfo catalog = PostgresAdapter::Instance().GetDatabaseStructureInfo(db.get());
    ASSERT_EQ(catalog->tables.size(), 1u);
    // In LATIN1 "ü" is one byte, in UTF-8 two, so the comparison holds only if names are converted
    // on their way from the server.
    EXPECT_EQ(S(catalog->tables[0]->name), "Zürich");
    EXPECT_EQ(S(catalog->tables[0]->columns[0]->name), "größe");
}

TEST_F(PostgresServerTest, SharingAndWrongRecords)
{
    auto db = Connect();
    // Starts without a connection of its own. The refused attempt with SQLite leaves it usable,
    // and the query then runs over db's connection. Being declared after db, it is destroyed
    // first.
    CPostgresConnection sharer;
    CSqliteConnection sqlite(Velkor::CFilePath(MemoryDatabase().c_str()), true);
    EXPECT_THROW_MESSAGE(sharer.ShareConnection(sqlite), "Invalid shared connection type");
    ASSERT_TRUE(sharer.ShareConnection(*db));
    EXPECT_TRUE(sharer.Query("SELECT 3 AS v"));
    EXPECT_EQ(S(sharer.GetRowData("v")), "3");
    MySqlConnectionParams wrong;
    EXPECT_THROW_MESSAGE(db->GetConnectionParams(wrong),
                         "Invalid connection param struct. Can't cast to PostgresConnectionParams");
}

// Without a host libpq goes through a local socket: a failure names the socket it tried, not a
// host and port it never reached; with a host, given or from PGHOST, the host and port are named.
TEST(PostgresConnection, AFailureWithoutHostNamesTheSocketTried)
{
    const QByteArray kept = qgetenv("PGHOST");
    // qgetenv gives an empty array both for an unset and for an empty variable, so the flag is
    // needed to restore the right one of the two.
    const bool hadHost = qEnvironmentVariableIsSet("PGHOST");
    const auto failure = [](const char* text) {
        try
        {
            PostgresConnectionParams params{XString(text)};
            delete PostgresAdapter::Instance().CreateAndConnectDatabaseConnection(params);
        }
        catch (const Velkor::CException& e)
        {
            return S(e.GetMessage());
        }
        return std::string("connected");
    };
    QTemporaryDir empty;
    // The last fatal check comes before PGHOST is touched. A failing ASSERT further down would
    // leave the function and skip the restoring at the end.
    ASSERT_TRUE(empty.isValid());
    qunsetenv("PGHOST");
    const std::string standard = failure("port=5999;database=vkh43g_none;user=nobody;password=x;");
    // The default socket directory is built into libpq and differs between systems, so only the
    // start and the end of the message are compared. The file name carries the port: 5999 gives
    // .s.PGSQL.5999.
    EXPECT_EQ(standard.rfind("Postgres connection failed (socket /", 0), 0u) << standard;
    EXPECT_NE(standard.find("/.s.PGSQL.5999)"), std::string::npos) << standard;
    // The fresh directory holds no socket, so the connect is bound to fail and the full path is
    // known.
    qputenv("PGHOST", empty.path().toUtf8());
    EXPECT_EQ(failure("port=5999;database=vkh43g_none;user=nobody;password=x;"),
              "Postgres connection failed (socket " + empty.path().toStdString() + "/.s.PGSQL.5999)");
    EXPECT_EQ(failure("database=vkh43g_none;user=nobody;password=x;"),
              "Postgres connection failed (socket " + empty.path().toStdString() + "/.s.PGSQL.5432)");
    // libpq takes a host that begins with a slash as a socket directory, so the message names a
    // socket even though a host was given.
    EXPECT_EQ(failure(("host=" + empty.path().toStdString() + ";port=5999;database=vkh43g_none;user=nobody;").c_str()),
              "Postgres connection failed (socket " + empty.path().toStdString() + "/.s.PGSQL.5999)");
    // A host PGHOST names is the one tried, and the one named.
    qputenv("PGHOST", "127.0.0.2");
    EXPECT_EQ(failure("port=5999;database=vkh43g_none;user=nobody;password=x;"),
              "Postgres connection failed (host 127.0.0.2, port 5999)");
    if (hadHost)
        qputenv("PGHOST", kept);
    else
        qunsetenv("PGHOST");
}
