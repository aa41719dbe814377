#pragma once

// Logins and scratch databases on the MariaDB and PostgreSQL test servers. The logins come
// from VK_TEST_MYSQL_* and VK_TEST_PG_* (HOST, PORT, USER, PASSWORD); without them the tests
// skip, unless CI=true, where a missing or unreachable server fails.

#include "dbTestSupport.h"

#include <memory>

namespace VkDbTest
{
struct stServerLogin
{
    std::string host;
    std::string port;
    std::string user;
    std::string password;
};

// The login of "MYSQL" or "PG"; false when the variables are missing.
bool ReadServerLogin(const char* engine, stServerLogin& login);
bool IsCi();

// A database made for one test (and, for PostgreSQL, dropped with FORCE) when it ends.
class CServerTest : public ::testing::Test
{
protected:
    explicit CServerTest(const char* engine) : m_engine(engine) {}
    void SetUp() override;
    void TearDown() override;

    // The engine's own client on the test database (or another), standard input as script.
    stToolResult Client(const std::string& script, const std::string& database = std::string(),
                        const QStringList& extra = QStringList(), int timeoutMs = 60000);
    // Runs a script with the client and fails the test when it fails.
    std::string ClientOk(const std::string& script, const std::string& database = std::string(),
                         const QStringList& extra = QStringList());
    std::string ConnectionString(const std::string& database = std::string()) const;
    std::unique_ptr<Velkor::Database::CConnection> Connect(bool persistent = true,
                                                           const std::string& database = std::string()) const;
    // Another database dropped at the end, for tests that need two.
    std::string CreateExtraDatabase();

    bool IsMySql() const { return std::string(m_engine) == "MYSQL"; }

    const char* m_engine;
    stServerLogin m_login;
    std::string m_database;
    std::vector<std::string> m_extraDatabases;
    std::vector<std::string> m_roles; // PostgreSQL roles or MySQL users (at host %) dropped at the end
    bool m_ready = false;
};

class MySqlServerTest : public CServerTest
{
protected:
    MySqlServerTest() : CServerTest("MYSQL") {}
};

class PostgresServerTest : public CServerTest
{
protected:
    PostgresServerTest() : CServerTest("PG") {}
};

std::string ReadTestFile(const std::string& name);
} // namespace VkDbTest
