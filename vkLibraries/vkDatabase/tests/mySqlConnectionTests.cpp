/*
 * Runs the MySQL adapter and connection against a live server: statements and their ids, results,
 * character sets, connect messages, reconnects and sharing. The server tests get a connection or
 * connection string from the fixture, act through it, and often check the outcome a second time
 * with ClientOk, which does not go through the connection under test. Log lines are collected by a
 * CChannelCapture, which has to exist before the action whose lines are wanted. The last test
 * needs no server: it feeds error texts straight to the driver's rewording function, then connects
 * to a local port where nothing listens.
 */
#include "serverTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkLibraries/vkDatabase/drivers/mySqlDriver.h"

#include <errmsg.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;
using namespace Velkor::Database::Drivers;

TEST_F(MySqlServerTest, ExecOfThreeInsertsGivesThreeIds)
{
    auto db = Connect();
    ASSERT_TRUE(db->Exec("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, v VARCHAR(10))"));
    CIdList ids;
    // One Exec carries three statements, the last two parted by a semicolon and a newline. The
    // table is new, so AUTO_INCREMENT hands out 1, 2 and 3, and the list must hold an id for each
    // statement, not just for the first or last.
    ASSERT_TRUE(db->Exec(
        "INSERT INTO t (v) VALUES ('a'); INSERT INTO t (v) VALUES ('b');\nINSERT INTO t (v) VALUES ('c')", &ids));
    EXPECT_EQ(Ids(ids), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(db->GetLastInsertedId(), 3);
    // A later statement's error is not lost behind the first one's success.
    EXPECT_THROW_MESSAGE(db->Exec("INSERT INTO t (v) VALUES ('d'); INSERT INTO missing VALUES (1)"),
                         "Probably multi-statement error");
    // Three rows from the first Exec plus 'd' make four: no transaction is open, so the insert
    // ahead of the failing statement stays.
    EXPECT_EQ(ClientOk("SELECT count(*) FROM t"), "count(*)\n4\n");
}

TEST_F(MySqlServerTest, QueriesAndTheirResults)
{
    auto db = Connect();
    db->Exec("CREATE TABLE t (id INT PRIMARY KEY, d DATE, n DECIMAL(10,2), s VARCHAR(20), e TEXT)");
    db->Exec("INSERT INTO t VALUES (1, '2024-02-29', 12.50, NULL, ''), (2, NULL, 1, 'x', 'y')");
    // The UPDATE's empty header is skipped; the SELECT's rows come back.
    ASSERT_TRUE(db->Query("UPDATE t SET s = 'z' WHERE id = 2; SELECT id, d, n, s, e FROM t ORDER BY id"));
    ASSERT_EQ(db->GetRowsCount(), 2u);
    EXPECT_EQ(db->GetColumnType(1), 14);
    EXPECT_EQ(db->GetColumnType(2), 2);
    EXPECT_EQ(db->GetColumnType(3), 254);
    EXPECT_EQ(S(db->GetRowData(0, "d")), "2024-02-29");
    EXPECT_EQ(S(db->GetRowData(0, "n")), "12.50");
    // NULL and the empty string must stay distinct: s was inserted as NULL and e as '' in the same
    // row.
    EXPECT_TRUE(db->GetRowData(0, "s").IsNull());
    EXPECT_EQ(S(db->GetRowData(0, "e")), "");
    EXPECT_EQ(S(db->GetRowData(1, "s")), "z");
    EXPECT_FALSE(db->HasMoreResultSets());
}

TEST_F(MySqlServerTest, FourByteCharactersSurvive)
{
    auto db = Connect();
    db->Exec("CREATE TABLE t (v VARCHAR(20)) CHARACTER SET utf8mb4");
    // The last four bytes are one character in UTF-8. MySQL's three-byte utf8 cannot hold it,
    // which is why the table is declared utf8mb4.
    const XString text("Zürich \xF0\x9F\x98\x80");
    db->ExecBound("INSERT INTO t VALUES (?)", {text});
    db->Query("SELECT v FROM t");
    EXPECT_EQ(S(db->GetRowData("v")), S(text));
    // The stored bytes are checked as well, because a wrong conversion on writing could be undone
    // by the same one on reading and go unnoticed above. C3BC is the ü and F09F9880 the four-byte
    // character.
    EXPECT_EQ(ClientOk("SELECT HEX(v) FROM t"), "HEX(v)\n5AC3BC7269636820F09F9880\n");
}

TEST_F(MySqlServerTest, ConnectLinesAndConnectionStrings)
{
    CChannelCapture log;
    {
        std::shared_ptr<IConnectionParams> params =
            MySqlAdapter::Instance().CreateDatabaseConnectionParams(XString(ConnectionString().c_str()));
        // The connection lives only in this block, so its destructor has run, and the disconnect
        // line is logged, before the log is read again below.
        std::unique_ptr<CConnection> db(MySqlAdapter::Instance().CreateAndConnectDatabaseConnection(*params));
        const unsigned long id = static_cast<CMySqlConnection&>(*db).GetConnectionId();
        const std::vector<std::string> texts = log.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "MySQL(" + std::to_string(id) + ")#0: Connected (host: " + m_login.host + ":" +
                                m_login.port + ", catalog: " + m_database + ", persistent=1)\n");
    }
    bool disconnected = false;
    for (const std::string& text : log.Texts())
    {
        EXPECT_EQ(text.find(m_login.password), std::string::npos) << text;
        disconnected |= text.find("#0: Disconnected") != std::string::npos;
    }
    EXPECT_TRUE(disconnected);

    // Without a port the engine's default port is taken; without a catalog none is selected.
    if (m_login.port == "3306")
    {
        MySqlConnectionParams noPort{
            XString(("host=" + m_login.host + ";user=" + m_login.user + ";password=" + m_login.password + ";catalog=;")
                        .c_str())};
        // This is the value the port field holds when the string names no port; it lies outside
        // the valid range of 0 to 65535, so it cannot be mistaken for a real one.
        EXPECT_EQ(noPort.port, 0x7FFFFFFE);
        std::unique_ptr<CConnection> db(MySqlAdapter::Instance().CreateAndConnectDatabaseConnection(noPort));
        db->Query("SELECT DATABASE() AS d");
        EXPECT_TRUE(db->GetRowData("d").IsNull());
    }
    // Putting a prefix before the real password makes it wrong whatever the real one is.
    MySqlConnectionParams wrong{XString(("host=" + m_login.host + ";port=" + m_login.port + ";user=" + m_login.user +
                                         ";password=wrong-" + m_login.password + ";")
                                            .c_str())};
    // Drops the lines of the earlier connections, so that the count of one below covers the failed
    // attempt alone.
    log.Clear();
    try
    {
        std::unique_ptr<CConnection> db(MySqlAdapter::Instance().CreateAndConnectDatabaseConnection(wrong));
        ADD_FAILURE() << "connected with a wrong password";
    }
    catch (const Velkor::CException& e)
    {
        // One line naming the server; the server's reason apart, the details in the log.
        EXPECT_EQ(S(e.GetMessage()), "MySql connection failed (host " + m_login.host + ", port " + m_login.port + ")");
        // rfind with position 0 matches only at the start, so this is a prefix test; the rest of
        // the server's sentence, such as the client host, may vary.
        EXPECT_EQ(S(e.GetDynamicParam(XString("reason"))).rfind("Access denied for user '" + m_login.user + "'", 0), 0u)
            << S(e.GetDynamicParam(XString("reason")));
        EXPECT_EQ(e.GetErrorNumber(), 1045);
    }
    const std::vector<std::string> failed = log.Texts();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].rfind("MySql: connection to host " + m_login.host + ", port " + m_login.port +
                                  " failed (error 1045): Access denied",
                              0),
              0u)
        << failed[0];
    // The wrong password ends in the real one, so this single search would find either of them in
    // the line.
    EXPECT_EQ(failed[0].find(m_login.password), std::string::npos);
}

TEST_F(MySqlServerTest, KilledConnectionReconnectsOutsideATransactionOnly)
{
    auto mysql = Connect();
    auto& db = static_cast<CMySqlConnection&>(*mysql);
    db.Exec("CREATE TABLE t (v INT)");
    const unsigned long first = db.GetConnectionId();
    ClientOk("KILL CONNECTION " + std::to_string(first));
    ASSERT_TRUE(db.Query("SELECT 7 AS v"));
    EXPECT_EQ(S(db.GetRowData("v")), "7");
    // A different id shows that the query was answered by a new server session, not by the killed
    // one.
    EXPECT_NE(db.GetConnectionId(), first);
    EXPECT_TRUE(db.IsConnectionAlive());

    db.BeginTransaction();
    db.Exec("INSERT INTO t VALUES (1)");
    ClientOk("KILL CONNECTION " + std::to_string(db.GetConnectionId()));
    const long number = ThrownErrorNumber([&] { db.Exec("INSERT INTO t VALUES (2)"); });
    // Which error appears depends on when the loss is noticed: 2006 is server gone away, 2013 is
    // connection lost during a query, and 1927 is MariaDB's connection was killed.
    EXPECT_TRUE(number == 2006 || number == 2013 || number == 1927) << number;
    // The server rolled back the first insert when the session died. Had the second been repeated
    // silently on a new connection, the count would be 1 and half a transaction would be stored.
    EXPECT_EQ(ClientOk("SELECT count(*) FROM t"), "count(*)\n0\n");
}

TEST_F(MySqlServerTest, NonPersistentConnectionAndSharing)
{
    auto db = Connect(false);
    EXPECT_TRUE(db->Exec("CREATE TABLE t (v INT)"));
    // Capture starts after CREATE TABLE, so the connect made for that statement is not counted.
    CChannelCapture log;
    db->BeginTransaction();
    db->Exec("INSERT INTO t VALUES (1)");
    db->Exec("INSERT INTO t VALUES (2)");
    db->CommitTransaction();
    size_t connects = 0;
    for (const std::string& text : log.Texts())
        connects += text.find("Connected (") != std::string::npos;
    EXPECT_EQ(connects, 1u); // once around the whole transaction

    CMySqlConnection sharer;
    EXPECT_THROW_MESSAGE(sharer.ShareConnection(*db), "Can't share a connection when on non-persistant connections");
    // A connection of another engine must be turned down for its type, whatever its persistence.
    CSqliteConnection sqlite(Velkor::CFilePath(MemoryDatabase().c_str()), true);
    EXPECT_THROW_MESSAGE(sharer.ShareConnection(sqlite), "Invalid shared connection type");
    SqliteConnectionParams wrong;
    EXPECT_THROW_MESSAGE(db->GetConnectionParams(wrong),
                         "Invalid connection param struct. Can't cast to MySQLConnectionParams");
}

// A connect that fails before any server answers names the cause in words, not as the system's
// error number the client library appends; the library's own words stay.
TEST(MySqlConnectFailure, TheSystemsErrorNumberIsSaidInWords)
{
    // Each case gives the client error, the library's text and the expected wording; a null
    // wording means the text must come back unchanged. The numbers are Linux ones: 115 is
    // "operation now in progress", which would tell a reader little, so it gets wording of its
    // own, while 111 gets the system's text.
    const struct
    {
        long client;
        const char* text;
        const char* words;
    } cases[] = {
        {CR_CONN_HOST_ERROR, "Can't connect to server on '127.0.0.1' (115)",
         "Can't connect to server on '127.0.0.1' (no server accepted the connection)"},
        {CR_CONN_HOST_ERROR, "Can't connect to server on '127.0.0.1' (111)",
         "Can't connect to server on '127.0.0.1' (Connection refused)"},
        {CR_CONNECTION_ERROR, "Can't connect to local server through socket '/run/x.sock' (2)",
         "Can't connect to local server through socket '/run/x.sock' (No such file or directory)"},
        {CR_UNKNOWN_HOST, "Unknown server host 'db.invalid' (-2)",
         "Unknown server host 'db.invalid' (Name or service not known)"},
        {CR_SERVER_LOST,
         "Lost connection to server at 'handshake: reading initial communication packet', system error: 104",
         "Lost connection to server at 'handshake: reading initial communication packet', system error: Connection "
         "reset by peer"},
        // A server's own error, and texts without a number, are left as they are.
        {1045, "Access denied for user 'u'@'localhost' (using password: YES)", nullptr},
        {1045, "Access denied (1)", nullptr},
        {CR_CONN_HOST_ERROR, "Can't connect to server on 'h'", nullptr},
        {CR_CONN_HOST_ERROR, "Can't connect to server on 'h' (0)", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mysql_driver::ConnectFailureInWords(c.client, c.text), c.words ? c.words : c.text) << c.text;

    // A port of 127.0.0.1 that nothing listens on.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which asks the system to pick a free one at bind.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(0, ::bind(socket, reinterpret_cast<sockaddr*>(&address), length));
    // Reads back the port that was picked. The socket never calls listen and is closed next, so a
    // connect to that port finds no server.
    ASSERT_EQ(0, ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length));
    ::close(socket);
    // The port is held in network byte order; without ntohs, 3306 (0x0CEA) would come out as 59916
    // (0xEA0C) on a little-endian machine.
    const std::string port = std::to_string(ntohs(address.sin_port));
    MySqlConnectionParams closed{XString(("host=127.0.0.1;port=" + port + ";user=u;password=p;").c_str())};
    try
    {
        std::unique_ptr<CConnection> db(MySqlAdapter::Instance().CreateAndConnectDatabaseConnection(closed));
        ADD_FAILURE() << "connected to a closed port";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(S(e.GetMessage()), "MySql connection failed (host 127.0.0.1, port " + port + ")");
        const std::string reason = S(e.GetDynamicParam(XString("reason")));
        // Either wording is accepted, since the client library may report the refused connect with
        // 115 or with 111.
        EXPECT_TRUE(reason == "Can't connect to server on '127.0.0.1' (no server accepted the connection)" ||
                    reason == "Can't connect to server on '127.0.0.1' (Connection refused)")
            << reason;
    }
}
