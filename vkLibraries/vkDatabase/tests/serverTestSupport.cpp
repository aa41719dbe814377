/*
 * Gives a server test its own scratch database on MariaDB or PostgreSQL and removes it afterwards.
 * SetUp reads the login from the environment and creates the database through the engine's
 * command-line client, and TearDown drops it with whatever the test has added to m_extraDatabases
 * and m_roles. Client is the path for scripts in both phases and for the tests themselves, while
 * Connect opens the library's own connection to the same server. m_ready turns true only after the
 * database was created, and TearDown does nothing without it.
 */
#include "serverTestSupport.h"

#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"
#include "vkLibraries/vkDatabase/connection/postgresConnection.h"

#include <QThread>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace VkDbTest
{
namespace
{
// An unset variable and one set to nothing both read as "", because a std::string must not be
// built from the null that getenv returns.
std::string Env(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}
} // namespace

// Only the exact text "true" counts; "1" or "TRUE" reads as a run outside CI.
bool IsCi()
{
    return Env("CI") == "true";
}

// "PG" reads VK_TEST_PG_HOST and its siblings. An empty password is accepted, since a server may
// need none, and the login is filled in even when the result is false.
bool ReadServerLogin(const char* engine, stServerLogin& login)
{
    const std::string prefix = std::string("VK_TEST_") + engine + "_";
    login.host = Env(prefix + "HOST");
    login.port = Env(prefix + "PORT");
    login.user = Env(prefix + "USER");
    login.password = Env(prefix + "PASSWORD");
    return !login.host.empty() && !login.port.empty() && !login.user.empty();
}

// A file that can't be opened gives "", not an error.
std::string ReadTestFile(const std::string& name)
{
    std::ifstream in(std::string(VK_TEST_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void CServerTest::SetUp()
{
    // FAIL and GTEST_SKIP both return from SetUp here. GoogleTest then leaves out the test body
    // but still calls TearDown, which m_ready holds back.
    if (!ReadServerLogin(m_engine, m_login))
    {
        const std::string names = std::string("VK_TEST_") + m_engine + "_HOST, _PORT, _USER and _PASSWORD";
        if (IsCi())
            FAIL() << names << " are not set: the " << (IsMySql() ? "MariaDB" : "PostgreSQL")
                   << " server is missing in CI (scripts/start-services.sh)";
        GTEST_SKIP() << names << " are not set: " << (IsMySql() ? "MariaDB" : "PostgreSQL") << " tests skipped";
    }
    m_database = IsMySql() ? UniqueName("vk") : UniqueName("vk");
    // PostgreSQL folds unquoted names to lower case, so a lower-case name means the same database
    // with or without quotes. The cast is needed because tolower is undefined for negative char
    // values.
    for (char& c : m_database)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // The client has to enter a database that already exists. An empty name would make Client pick
    // m_database, which is only being created here.
    const stToolResult created =
        Client((IsMySql() ? "CREATE DATABASE `" : "CREATE DATABASE \"") + m_database + (IsMySql() ? "`;" : "\";"),
               IsMySql() ? std::string("information_schema") : std::string("postgres"));
    ASSERT_EQ(created.exitCode, 0) << "the test server is unreachable: " << created.err;
    m_ready = true;
}

void CServerTest::TearDown()
{
    if (!m_ready)
        return;
    std::vector<std::string> all = m_extraDatabases;
    all.push_back(m_database);
    std::string script;
    // The grants come first in the script, because the FORCE drops after them depend on the
    // membership.
    if (!IsMySql() && !m_roles.empty())
    {
        // A login's connection closes asynchronously, so a backend of a role the test made may
        // still run: FORCE ends it only for a member of that role.
        std::string names;
        for (const std::string& role : m_roles)
        {
            // A quote inside a role name is doubled: roles a and o'b become 'a', 'o''b'.
            std::string literal;
            for (char c : role)
                literal += c == '\'' ? std::string("''") : std::string(1, c);
            names += (names.empty() ? "'" : ", '") + literal + "'";
        }
        // The query writes one GRANT per existing role that the login is not yet a member of, and
        // \gexec runs each result row as a statement.
        script += "SELECT format('GRANT %I TO CURRENT_USER', rolname) FROM pg_roles WHERE rolname IN (" + names +
                  ") AND NOT pg_has_role(CURRENT_USER, oid, 'MEMBER')\n\\gexec\n";
    }
    // Databases go before roles, as PostgreSQL refuses to drop a role that still owns objects or
    // holds privileges in one.
    for (const std::string& name : all)
        script += IsMySql() ? "DROP DATABASE IF EXISTS `" + name + "`;\n"
                            : "DROP DATABASE IF EXISTS \"" + name + "\" WITH (FORCE);\n";
    for (const std::string& role : m_roles)
        script += IsMySql() ? "DROP USER IF EXISTS '" + role + "'@'%';\n" : "DROP ROLE IF EXISTS \"" + role + "\";\n";
    stToolResult dropped = Client(script, IsMySql() ? std::string("information_schema") : std::string("postgres"));
    // An autovacuum worker on the database has no role, which FORCE refuses to end for a login that is
    // no superuser; it leaves within moments, so the drop is tried again a few times.
    for (int retry = 0;
         retry < 20 && dropped.exitCode != 0 && !IsMySql() &&
         dropped.err.find("must be a member of the role whose process is being terminated") != std::string::npos;
         ++retry)
    {
        // Twenty pauses of 100 ms add at most 2 s. The whole script can run again because its
        // drops say IF EXISTS and its grants leave out memberships already made.
        QThread::msleep(100);
        dropped = Client(script, std::string("postgres"));
    }
    EXPECT_EQ(dropped.exitCode, 0) << dropped.err;
}

// The name is the test's own plus "_b", the same at every call, so a test can ask for one extra
// database.
std::string CServerTest::CreateExtraDatabase()
{
    std::string name = m_database + "_b";
    ClientOk((IsMySql() ? "CREATE DATABASE `" : "CREATE DATABASE \"") + name + (IsMySql() ? "`;" : "\";"),
             IsMySql() ? std::string("information_schema") : std::string("postgres"));
    m_extraDatabases.push_back(name);
    return name;
}

// Runs mariadb or psql with the script as standard input; the result carries exit code, output and
// error text. An empty database name stands for the test's own database.
stToolResult CServerTest::Client(const std::string& script, const std::string& database, const QStringList& extra,
                                 int timeoutMs)
{
    const std::string db = database.empty() ? m_database : database;
    if (IsMySql())
    {
        QStringList arguments = {"--host",
                                 QString::fromStdString(m_login.host),
                                 "--port",
                                 QString::fromStdString(m_login.port),
                                 "--user",
                                 QString::fromStdString(m_login.user),
                                 "--batch",
                                 "--raw",
                                 "--default-character-set=utf8mb4"};
        arguments += extra;
        if (!db.empty())
            arguments << QString::fromStdString(db);
        // The password travels in the environment, which keeps it out of the argument list that
        // other processes can see.
        return RunTool("mariadb", arguments, script, {"MYSQL_PWD=" + QString::fromStdString(m_login.password)},
                       timeoutMs);
    }
    // Without ON_ERROR_STOP psql would exit with 0 after a failed statement, and the exit code
    // checks would miss it. --no-psqlrc keeps a user's start-up file from changing the output.
    QStringList arguments = {"--host",          QString::fromStdString(m_login.host),
                             "--port",          QString::fromStdString(m_login.port),
                             "--username",      QString::fromStdString(m_login.user),
                             "--no-psqlrc",     "-v",
                             "ON_ERROR_STOP=1", "--quiet",
                             "--dbname",        QString::fromStdString(db.empty() ? std::string("postgres") : db)};
    arguments += extra;
    return RunTool("psql", arguments, script,
                   {"PGPASSWORD=" + QString::fromStdString(m_login.password), "PGCLIENTENCODING=UTF8"}, timeoutMs);
}

std::string CServerTest::ClientOk(const std::string& script, const std::string& database, const QStringList& extra)
{
    const stToolResult result = Client(script, database, extra);
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value; the
    // output is returned even after a failure.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

std::string CServerTest::ConnectionString(const std::string& database) const
{
    const std::string db = database.empty() ? m_database : database;
    return "host=" + m_login.host + ";port=" + m_login.port + (IsMySql() ? ";catalog=" : ";database=") + db +
           ";user=" + m_login.user + ";password=" + m_login.password + ";";
}

std::unique_ptr<Velkor::Database::CConnection> CServerTest::Connect(bool persistent, const std::string& database) const
{
    const std::string db = database.empty() ? m_database : database;
    // The owning pointer takes the object before Connect is called, so a Connect that throws
    // doesn't leak it. The typed pointer remains for the engine's own Connect. A port that is no
    // number makes std::stol throw.
    std::unique_ptr<Velkor::Database::CConnection> connection;
    if (IsMySql())
    {
        auto mysql = new Velkor::Database::CMySqlConnection();
        connection.reset(mysql);
        mysql->Connect(XString(m_login.host.c_str()), XString(db.c_str()), XString(m_login.user.c_str()),
                       XString(m_login.password.c_str()), std::stol(m_login.port), persistent);
    }
    else
    {
        auto postgres = new Velkor::Database::CPostgresConnection();
        connection.reset(postgres);
        postgres->Connect(XString(m_login.host.c_str()), XString(db.c_str()), XString(m_login.user.c_str()),
                          XString(m_login.password.c_str()), std::stol(m_login.port), persistent);
    }
    return connection;
}
} // namespace VkDbTest
