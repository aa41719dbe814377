// Waits on a database server are bounded by the setting cfg/database/server-timeout: a server
// that takes the connection and never answers, and a statement that runs past the limit.

#include "serverEngines.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"
#include "vkLibraries/vkDatabase/drivers/driverError.h"

#include <QtCore/QTemporaryDir>

#include <arpa/inet.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

namespace
{
// A steady clock, because a change of the system time during a wait would falsify the measured
// seconds.
typedef std::chrono::steady_clock Clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A port on 127.0.0.1 whose connections the kernel completes and nothing ever answers.
class CSilentServer
{
public:
    // The port stays 0 in the address, so the kernel picks a free one and getsockname reads it
    // back. Nothing calls accept here: the listen backlog is enough for a client's TCP connect to
    // succeed, after which it waits for a greeting that doesn't come.
    CSilentServer()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_socket, 16) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no listening socket";
        m_port = ntohs(address.sin_port);
    }
    ~CSilentServer() { close(m_socket); }
    int Port() const { return m_port; }
    // For a test that wants to accept the client itself and play the server's part.
    int Socket() const { return m_socket; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// What a failed call left behind: the exception's message, its "reason" parameter and how long the
// call took.
struct stFailure
{
    std::string message;
    std::string reason;
    double seconds = 0;
};

// Runs a call that is expected to throw and measures it. A call that returns normally is recorded
// as a test failure and leaves both texts empty, so the caller's comparisons fail too. Exceptions
// other than CException pass through to GoogleTest.
stFailure Fail(const std::function<void()>& call)
{
    stFailure failure;
    const Clock::time_point start = Clock::now();
    try
    {
        call();
        ADD_FAILURE() << "no failure";
    }
    catch (const Velkor::CException& e)
    {
        failure.message = S(e.GetMessage());
        failure.reason = S(e.GetDynamicParam(XString("reason")));
    }
    failure.seconds = Seconds(start);
    return failure;
}

// Holds the 2 that the tests below set as their limit; the two have to change together.
const char kTwoSeconds[] = "no answer within 2 s (setting cfg/database/server-timeout)";
} // namespace

TEST(ServerTimeout, SilentServerEndsTheConnectAtTheLimitNamingHostPortAndLimit)
{
    // The default has to be read before the scoped setting below replaces it with 2.
    EXPECT_EQ(Drivers::ServerTimeoutSeconds(), 30);
    const CSilentServer server;
    const std::string port = std::to_string(server.Port());
    const CScopedLongSetting limit(Drivers::ServerTimeoutKey, 2);
    // The engines differ in the connection string key for the database, catalog or database, and
    // in the word that begins the message.
    const struct
    {
        const char* engine;
        const char* prefix;
        const char* database;
    } cases[] = {{"mysql", "MySql", "catalog"}, {"postgres", "Postgres", "database"}};
    for (const auto& c : cases)
    {
        const IDatabaseAdapter& adapter = GetAdapter(XString(c.engine));
        const std::shared_ptr<IConnectionParams> params = adapter.CreateDatabaseConnectionParams(
            XString(("host=127.0.0.1;port=" + port + ";" + c.database + "=db;user=u;password=p;").c_str()));
        // Should the connect succeed after all, the returned connection is deleted, and Fail then
        // reports the missing failure.
        const stFailure failure = Fail([&] { delete adapter.CreateAndConnectDatabaseConnection(*params); });
        EXPECT_EQ(failure.message, std::string(c.prefix) + " connection failed (host 127.0.0.1, port " + port + ")");
        EXPECT_EQ(failure.reason, kTwoSeconds) << c.engine;
        // The lower bound shows that the wait really lasted until about the limit and that no
        // early refusal was taken for a time-out. It is tighter for PostgreSQL, 1.95 s against 1.5
        // s.
        EXPECT_GE(failure.seconds, std::string(c.engine) == "postgres" ? 1.95 : 1.5) << c.engine;
        EXPECT_LT(failure.seconds, 6.0) << c.engine;
    }
}

// A PostgreSQL server that refuses the login shortly before the limit: the refusal's own words
// are the reason, not the time-out.
TEST(ServerTimeout, PostgresRefusalJustBeforeTheLimitKeepsTheServersWords)
{
    const CSilentServer server;
    const std::string port = std::to_string(server.Port());
    const CScopedLongSetting limit(Drivers::ServerTimeoutKey, 2);
    // The server's part runs on its own thread, because the connect in the test's thread blocks
    // until it is answered. It uses the server object by reference and therefore has to be joined
    // before that object goes.
    std::thread answer([&] {
        // A client that never comes fails the test below instead of holding it.
        pollfd listening = {server.Socket(), POLLIN, 0};
        if (poll(&listening, 1, 10000) != 1)
            return;
        const int peer = accept(server.Socket(), nullptr, nullptr);
        if (peer < 0)
            return;
        // The client asks for SSL first (8 bytes); "N" declines it, then comes the startup packet.
        char buffer[1024];
        // MSG_WAITALL waits for the full count, as TCP may deliver a packet in pieces. The startup
        // packet begins with a four-byte length that counts itself, so length - 4 bytes are left
        // to read, and a length beyond the buffer is not read.
        if (recv(peer, buffer, 8, MSG_WAITALL) == 8 && send(peer, "N", 1, 0) == 1 &&
            recv(peer, buffer, 4, MSG_WAITALL) == 4)
        {
            const uint32_t length = ntohl(*reinterpret_cast<const uint32_t*>(buffer));
            if (length >= 4 && length - 4 <= sizeof(buffer))
                recv(peer, buffer, length - 4, MSG_WAITALL);
            // 1.8 s of the 2 s limit pass before the refusal, which leaves the client 0.2 s to
            // read it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1800));
            // An error message is a row of fields, each a letter and a zero-ended text, closed by
            // one more zero. The array's own terminator is that last zero, so sizeof is meant here
            // and strlen would stop after the first field.
            static const char fields[] = "SFATAL\0C53300\0Msorry, too many clients already\0";
            std::string message = "E";
            // The size counts its own four bytes but not the leading "E": 4 + 48 = 52 here.
            const uint32_t size = htonl(uint32_t(4 + sizeof(fields)));
            message.append(reinterpret_cast<const char*>(&size), 4);
            message.append(fields, sizeof(fields));
            // MSG_NOSIGNAL turns a client that has already gone into an error result; otherwise
            // SIGPIPE would end the test program.
            send(peer, message.data(), message.size(), MSG_NOSIGNAL);
        }
        close(peer);
    });
    const IDatabaseAdapter& adapter = GetAdapter(XString("postgres"));
    const std::shared_ptr<IConnectionParams> params = adapter.CreateDatabaseConnectionParams(
        XString(("host=127.0.0.1;port=" + port + ";database=db;user=u;password=p;").c_str()));
    const stFailure failure = Fail([&] { delete adapter.CreateAndConnectDatabaseConnection(*params); });
    // Joined before the checks, so that the thread is finished whatever they find; destroying a
    // joinable std::thread ends the program.
    answer.join();
    EXPECT_EQ(failure.message, "Postgres connection failed (host 127.0.0.1, port " + port + ")");
    EXPECT_NE(failure.reason.find("sorry, too many clients already"), std::string::npos) << failure.reason;
    EXPECT_LT(failure.seconds, 2.0);
}

namespace
{
// A PostgreSQL server on the local socket PATH that lets every client in and then answers
// nothing, for as long as the client stays.
class CSilentLocalPostgres
{
public:
    explicit CSilentLocalPostgres(const std::string& path)
    {
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // A path must be shorter than sun_path, which leaves room for the terminating zero that
        // the zeroed address already holds.
        if (m_socket < 0 || path.size() >= sizeof(address.sun_path))
        {
            ADD_FAILURE() << "no local socket";
            return;
        }
        path.copy(address.sun_path, path.size());
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_socket, 4) != 0)
            ADD_FAILURE() << "no listening local socket";
        m_thread = std::thread([this] { Serve(); });
    }
    // Waits for Serve, which ends when its client leaves or when none comes within 10 s. The
    // client's connection must therefore be closed before this object is destroyed, or the join
    // would not return.
    ~CSilentLocalPostgres()
    {
        m_thread.join();
        close(m_socket);
    }

private:
    void Serve()
    {
        pollfd listening = {m_socket, POLLIN, 0};
        if (poll(&listening, 1, 10000) != 1)
            return;
        const int peer = accept(m_socket, nullptr, nullptr);
        if (peer < 0)
            return;
        // Encryption requests are declined; then comes the startup packet.
        char buffer[1024];
        // Each round reads one packet: a four-byte length, then the rest. At least 8 bytes are
        // required so that the four-byte code after the length was really received, and what
        // doesn't fit the buffer ends the exchange.
        for (;;)
        {
            if (recv(peer, buffer, 4, MSG_WAITALL) != 4)
                break;
            const uint32_t length = ntohl(*reinterpret_cast<const uint32_t*>(buffer));
            if (length < 8 || length - 4 > sizeof(buffer) || recv(peer, buffer, length - 4, MSG_WAITALL) != length - 4)
                break;
            const uint32_t code = ntohl(*reinterpret_cast<const uint32_t*>(buffer));
            // After a declined encryption request the client goes on over the same connection, so
            // the loop reads its next packet.
            if (code == 80877103 || code == 80877104)
            {
                send(peer, "N", 1, MSG_NOSIGNAL);
                continue;
            }
            std::string answer;
            // Appends a type letter, the length in network order, which counts itself but not the
            // letter, and the body. An empty body would have the length 4.
            const auto message = [&](char type, const std::string& body) {
                const uint32_t size = htonl(uint32_t(4 + body.size()));
                answer += type;
                answer.append(reinterpret_cast<const char*>(&size), 4);
                answer += body;
            };
            // Everything a client needs to regard its login as finished goes out in one send:
            // authentication accepted, the server's settings as zero-ended name and value pairs, a
            // key for cancelling, and ready for queries.
            message('R', std::string(4, '\0'));
            for (const auto& setting :
                 {std::make_pair("server_version", "15.0"), std::make_pair("client_encoding", "UTF8"),
                  std::make_pair("standard_conforming_strings", "on"), std::make_pair("integer_datetimes", "on")})
                message('S', std::string(setting.first) + '\0' + setting.second + '\0');
            message('K', std::string(8, '\1'));
            message('Z', "I");
            send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
            // Silent until the client leaves.
            while (recv(peer, buffer, sizeof(buffer), 0) > 0)
            {
            }
            break;
        }
        close(peer);
    }

    int m_socket = -1;
    std::thread m_thread;
};
} // namespace

// A statement past the limit on a connection through a local socket names the socket, as a
// failed connection does, not a host and port it never went to.
TEST(ServerTimeout, PostgresStatementPastTheLimitThroughALocalSocketNamesTheSocket)
{
    // The value alone can't tell an unset variable from an empty one, so both facts are kept to
    // restore the environment exactly.
    const QByteArray kept = qgetenv("PGHOST");
    const bool hadHost = qEnvironmentVariableIsSet("PGHOST");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // PostgreSQL clients build this file name from the folder and the port, so 5999 has to agree
    // with the port in the connection strings below.
    const std::string socket = folder.path().toStdString() + "/.s.PGSQL.5999";
    const CScopedLongSetting limit(Drivers::ServerTimeoutKey, 2);
    const IDatabaseAdapter& adapter = GetAdapter(XString("postgres"));
    // The first connection string names no host and reaches the folder through PGHOST; the second
    // names the folder as its host.
    qputenv("PGHOST", folder.path().toUtf8());
    for (const std::string& text : {std::string("port=5999;database=db;user=u;password=p;"),
                                    "host=" + folder.path().toStdString() + ";port=5999;database=db;user=u;"})
    {
        // A server object serves one client, so each round has its own. The socket file is removed
        // at the end of the round, because bind fails on a path that exists.
        const CSilentLocalPostgres server(socket);
        const std::shared_ptr<IConnectionParams> params = adapter.CreateDatabaseConnectionParams(XString(text.c_str()));
        const stFailure failure = Fail([&] {
            // The connection dies inside the call, which is what lets the silent server's thread
            // end.
            std::unique_ptr<CConnection> db(adapter.CreateAndConnectDatabaseConnection(*params));
            db->Query("SELECT 1 AS one");
        });
        EXPECT_EQ(failure.message, "Postgres server did not answer (socket " + socket + ")") << text;
        EXPECT_EQ(failure.reason, kTwoSeconds) << text;
        EXPECT_LT(failure.seconds, 5.0) << text;
        ::unlink(socket.c_str());
    }
    if (hadHost)
        qputenv("PGHOST", kept);
    else
        qunsetenv("PGHOST");
}

TYPED_TEST_SUITE(ServerEngine, ServerEngines, stServerEngineName);

// A statement that runs past the limit fails once, at the limit, and is not sent again; a
// MySQL connection opens again for the next statement.
TYPED_TEST(ServerEngine, StatementPastTheLimitFailsOnceAtTheLimit)
{
    // Set before the connection is opened, so that connect and statement both run under the limit.
    const CScopedLongSetting limit(Drivers::ServerTimeoutKey, 2);
    auto db = this->Connect();
    const stFailure failure = Fail([&] { db->Query(TypeParam::kSleep); });
    EXPECT_EQ(failure.message, std::string(TypeParam::kMessage) + " server did not answer (host " + this->m_login.host +
                                   ", port " + this->m_login.port + ")");
    EXPECT_EQ(failure.reason, kTwoSeconds);
    EXPECT_GE(failure.seconds, 1.5);
    EXPECT_LT(failure.seconds, 5.0);
    // Only an engine that opens its connection again has a next statement to check.
    if (!TypeParam::kReconnects)
        return;
    ASSERT_TRUE(db->Query("SELECT 1 AS one"));
    EXPECT_EQ(S(db->GetRowData("one")), "1");
}

// A statement with bound values waits the same way.
TEST_F(PostgresServerTest, BoundStatementPastTheLimitFailsAtTheLimit)
{
    const CScopedLongSetting limit(Drivers::ServerTimeoutKey, 2);
    auto bound = Connect();
    // The sleep of 7 s is longer than the 5 s allowed below, so a statement that ignored the limit
    // would be noticed.
    const stFailure boundFailure =
        Fail([&] { bound->QueryBound("SELECT pg_sleep($1::float8)::text AS s", {XString("7")}); });
    EXPECT_EQ(boundFailure.reason, kTwoSeconds);
    EXPECT_LT(boundFailure.seconds, 5.0);
}
