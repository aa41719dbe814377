#pragma once

// Fixtures of tests that need a live server database: the connection parameters of a database
// reserved for the machine that runs them ("UnitTest_" and its host name), made sure to exist
// once per process.

#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"

namespace Velkor
{
namespace Database
{
// Server host, port, user and password of a fixture. Read from VK_TEST_MYSQL_* or
// VK_TEST_PG_* (HOST, PORT, USER, PASSWORD); an unset port or user keeps the default.
struct stServerFixtureSettings
{
    XString host;
    XString user;
    XString password;
    long port = 0;

    static stServerFixtureSettings FromEnvironment(const char* engine, long defaultPort, const char* defaultUser);
};

// "UnitTest_" and the host name, hyphens, blanks and dots as underscores.
XString FixtureDatabaseName(const XString& machineHostName);
// The host name the platform reports, as UTF-8.
XString MachineHostName();

struct stMysqlFixture
{
    stMysqlFixture();
    stMysqlFixture(const stServerFixtureSettings& settings, const XString& machineHostName);

    XString host;
    XString user;
    XString password;
    XString databaseName;
    MySqlConnectionParams persistentParams;
    MySqlConnectionParams nonPersistentParams;

    // Lets a test see the first fixture of the process again.
    static void ResetServerCheckForTests();
};

struct stPostgresFixture
{
    stPostgresFixture();
    stPostgresFixture(const stServerFixtureSettings& settings, const XString& machineHostName);

    XString host;
    XString user;
    XString password;
    XString databaseName;
    XString portText;
    int port;
    PostgresConnectionParams persistentParams;
    PostgresConnectionParams nonPersistentParams;

    static void ResetServerCheckForTests();
};
} // namespace Database
} // namespace Velkor
