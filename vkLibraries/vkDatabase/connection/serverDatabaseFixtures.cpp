/*
 * Builds connection parameters for a test database named after the machine and creates that
 * database when the server lacks it. Each fixture works out the name, fills a persistent and a
 * non-persistent parameter set, checks the name's length and then asks the server over a
 * connection that does not need the test database. A flag per engine limits this to once per
 * process; it is set only after success, so a failed attempt is repeated by the next fixture.
 */
#include "vkLibraries/vkDatabase/connection/serverDatabaseFixtures.h"

#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"
#include "vkLibraries/vkDatabase/connection/postgresConnection.h"

#include "vkCore/vkExceptions/exception.h"

#include <QtCore/QString>
#include <QtCore/QSysInfo>

#include <cctype>
#include <cstdlib>
#include <string>

namespace Velkor
{
namespace Database
{
namespace
{
// The flags stand for the process, not for a server or a name: after one success, a fixture with
// other settings is not checked until ResetServerCheckForTests runs.
bool s_mysqlChecked = false;
bool s_postgresChecked = false;

XString Environment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    // An unset variable gives the null string. The user and port are tested with IsNullOrEmpty, so
    // for them unset and empty mean the same.
    return value ? XString(value) : XString();
}

long CountFrom(CConnection& connection)
{
    // No row, or a null or empty count, is taken as 0.
    if (connection.GetRowsCount() == 0)
        return 0;
    XString count = connection.GetRowData(0, "cnt");
    return count.IsNullOrEmpty() ? 0 : std::stol(count.GetString());
}

// Creates the database unless it exists; a create that fails because another process made the
// database meanwhile counts as success.
void EnsureDatabase(CConnection& connection, const char* countSql, const XString& name, const XString& createSql)
{
    // The name is a bound value here, but CREATE DATABASE takes an identifier, which cannot be
    // bound, so the callers put it quoted into createSql. The count must come back in a column
    // named cnt.
    connection.QueryBound(countSql, {name});
    if (CountFrom(connection) > 0)
        return;
    try
    {
        connection.Exec(createSql.GetString());
    }
    catch (CException&)
    {
        // If this second count throws, its exception takes the place of the one from the create.
        connection.QueryBound(countSql, {name});
        if (CountFrom(connection) > 0)
            return;
        throw;
    }
}

void CheckNameLength(const XString& name, size_t limit, const char* engine)
{
    if (name.GetLength() > limit)
        VK_THROW_EXCEPTION_MSG("The test database name [%ts] is longer than the %d characters %s allows", name,
                               static_cast<int>(limit), engine);
}
} // namespace

stServerFixtureSettings stServerFixtureSettings::FromEnvironment(const char* engine, long defaultPort,
                                                                 const char* defaultUser)
{
    // The engine "PG" gives the prefix VK_TEST_PG_, so its port is read from VK_TEST_PG_PORT.
    const std::string prefix = std::string("VK_TEST_") + engine + "_";
    stServerFixtureSettings settings;
    settings.host = Environment(prefix + "HOST");
    settings.user = Environment(prefix + "USER");
    if (settings.user.IsNullOrEmpty())
        settings.user = XString(defaultUser);
    settings.password = Environment(prefix + "PASSWORD");
    settings.port = defaultPort;
    XString port = Environment(prefix + "PORT");
    if (!port.IsNullOrEmpty())
    {
        const std::string text(port.GetString());
        // The order matters: only text of one to five digits reaches std::stol, which therefore
        // cannot throw. "65535" passes, "65536" and "0" are refused by value, and "005432" is
        // refused for its six characters.
        if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5 || std::stol(text) == 0 ||
            std::stol(text) > 65535)
            VK_THROW_EXCEPTION_MSG("The setting %sPORT [%ts] is no port number", prefix.c_str(), port);
        settings.port = std::stol(text);
    }
    return settings;
}

XString MachineHostName()
{
    return XString(QSysInfo::machineHostName().toUtf8().constData());
}

XString FixtureDatabaseName(const XString& machineHostName)
{
    // "build-01.lab" gives "UnitTest_build_01_lab", and a null host name gives "UnitTest_" alone.
    // Other characters stay, so the name still has to be quoted in SQL.
    std::string name = std::string("UnitTest_") + (machineHostName.IsNull() ? "" : machineHostName.GetString());
    for (char& c : name)
    {
        if (c == '-' || c == ' ' || c == '.')
            c = '_';
    }
    return XString(name.c_str(), name.size());
}

stMysqlFixture::stMysqlFixture()
    : stMysqlFixture(stServerFixtureSettings::FromEnvironment("MYSQL", 3306, "root"), MachineHostName())
{
}

// Both parameter sets read the member databaseName, which must stay declared before them: members
// are initialised in the order of their declaration, not in the order written here.
stMysqlFixture::stMysqlFixture(const stServerFixtureSettings& settings, const XString& machineHostName)
    : host(settings.host), user(settings.user), password(settings.password),
      databaseName(FixtureDatabaseName(machineHostName)),
      persistentParams(settings.host, databaseName, settings.user, settings.password, settings.port, true),
      nonPersistentParams(settings.host, databaseName, settings.user, settings.password, settings.port, false)
{
    // "UnitTest_" takes 9 of the 64 characters, which leaves 55 for the host name.
    CheckNameLength(databaseName, 64, "MySQL");
    if (s_mysqlChecked)
        return;
    CMySqlConnection connection;
    // The empty catalog logs in without choosing a database, since the test database may not exist
    // yet.
    connection.Connect(host, XString(), user, password, settings.port, true);
    EnsureDatabase(connection, "SELECT COUNT(*) AS cnt FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = ?",
                   databaseName, XString("CREATE DATABASE ") + Adapters::QuoteIdentifier(databaseName, '`'));
    s_mysqlChecked = true;
}

void stMysqlFixture::ResetServerCheckForTests()
{
    s_mysqlChecked = false;
}

stPostgresFixture::stPostgresFixture()
    : stPostgresFixture(stServerFixtureSettings::FromEnvironment("PG", 5432, "postgres"), MachineHostName())
{
}

stPostgresFixture::stPostgresFixture(const stServerFixtureSettings& settings, const XString& machineHostName)
    : host(settings.host), user(settings.user), password(settings.password),
      databaseName(FixtureDatabaseName(machineHostName)), portText(XString(std::to_string(settings.port).c_str())),
      port(static_cast<int>(settings.port))
{
    // "UnitTest_PC_1" becomes "unittest_pc_1". A quoted identifier keeps its letter case and
    // datname is compared with case, so the create, the count and the parameters must share one
    // spelling. That is why the two parameter sets are assigned only after this step.
    std::string lower(databaseName.GetString());
    // The cast matters for UTF-8 bytes above 127: as a negative char they would be outside the
    // range std::tolower accepts.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    databaseName = XString(lower.c_str(), lower.size());
    persistentParams = PostgresConnectionParams(host, databaseName, user, password, port, true);
    nonPersistentParams = PostgresConnectionParams(host, databaseName, user, password, port, false);
    // The server would cut a longer name and never find the database again.
    CheckNameLength(databaseName, 63, "PostgreSQL");
    if (s_postgresChecked)
        return;
    // PostgreSQL has no connection without a database: the check runs in the maintenance
    // database that every cluster has.
    CPostgresConnection connection;
    connection.Connect(host, XString("postgres"), user, password, port, true);
    EnsureDatabase(connection, "SELECT COUNT(*) AS cnt FROM pg_database WHERE datname = $1", databaseName,
                   XString("CREATE DATABASE ") + Adapters::QuoteIdentifier(databaseName, '"'));
    s_postgresChecked = true;
}

void stPostgresFixture::ResetServerCheckForTests()
{
    s_postgresChecked = false;
}
} // namespace Database
} // namespace Velkor
