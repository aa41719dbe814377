#include "dbTestSupport.h"

#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"

using namespace Velkor::Database;
using namespace VkDbTest;

TEST(ConnectionParams, MySqlRecordFromConnectionStrings)
{
    const long null = 0x7FFFFFFE;
    struct stCase
    {
        const char* text;
        const char* host;
        long port;
        const char* catalog;
        const char* password;
    } cases[] = {
        {"host=h;port=3307x;catalog=c;user=u;password=p;", "h", 3307, "c", "p"},
        {"host=h;port=;", "h", 0, "(null)", "(null)"},
        {"host=h;", "h", null, "(null)", "(null)"},
        {"port=-12;", "(null)", -12, "(null)", "(null)"},
        {"host=h;catalog=c", "h", null, "(null)", "(null)"},          // the last pair is not closed
        {"ghost=a;host=b;", "b", null, "(null)", "(null)"},           // whole keys only
        {"host=a; port=5; catalog = c ;", "a", 5, " c ", "(null)"},   // blanks around keys
        {"password=xport=9;host=a;", "a", null, "(null)", "xport=9"}, // a value holding a key
        {"host=first;host=second;", "first", null, "(null)", "(null)"},
        {"password=a=b;", "(null)", null, "(null)", "a=b"},
        {"", "(null)", null, "(null)", "(null)"},
    };
    for (const stCase& c : cases)
    {
        MySqlConnectionParams params{XString(c.text)};
        EXPECT_EQ(S(params.host), c.host) << c.text;
        EXPECT_EQ(params.port, c.port) << c.text;
        EXPECT_EQ(S(params.catalog), c.catalog) << c.text;
        EXPECT_EQ(S(params.password), c.password) << c.text;
        EXPECT_TRUE(params.persistent);
    }
}

TEST(ConnectionParams, RecordsWriteTheirFieldsInOrder)
{
    MySqlConnectionParams mysql(XString("h"), XString("c"), XString("u"), XString("p"), 3307, false);
    EXPECT_EQ(S(mysql.GetConnectionString()), "host=h;port=3307;catalog=c;user=u;password=p;");
    EXPECT_FALSE(mysql.persistent);
    EXPECT_EQ(MySqlConnectionParams().port, 3306);

    PostgresConnectionParams postgres(XString("h"), XString("d"), XString("u"), XString("p"), 5433, true);
    EXPECT_EQ(S(postgres.GetConnectionString()), "host=h;port=5433;database=d;schema=public;user=u;password=p;");
    PostgresConnectionParams read(postgres.GetConnectionString());
    EXPECT_EQ(S(read.database), "d");
    EXPECT_EQ(read.port, 5433);
    // Without a schema pair the schema is null, not "public".
    EXPECT_TRUE(PostgresConnectionParams(XString("database=x;")).schema.IsNull());

    SqliteConnectionParams sqlite(XString("filename=/tmp/a b.db;memory=yes;"));
    EXPECT_EQ(S(sqlite.filename.GetAsString()), "/tmp/a b.db");
    EXPECT_TRUE(sqlite.memory);
    EXPECT_EQ(S(sqlite.GetConnectionString()), "filename=/tmp/a b.db;memory=true;");
    EXPECT_FALSE(SqliteConnectionParams(XString("filename=x;")).memory);
}

TEST(ConnectionParams, CheckedDownCast)
{
    MySqlConnectionParams mysql;
    const IConnectionParams& base = mysql;
    EXPECT_EQ(&base.GetAs<MySqlConnectionParams>(), &mysql);
    EXPECT_THROW_MESSAGE(base.GetAs<SqliteConnectionParams>(),
                         "Convert from IConnectionParams failed, can't reinterpret cast object of type [");
    EXPECT_THROW_MESSAGE(IConnectionParams::GetAs<SqliteConnectionParams>(nullptr), "IConnectionParams");
}

namespace
{
// The message a check raises; empty when the text passes.
std::string CheckMessage(void (*check)(const XString&), const char* text)
{
    try
    {
        check(XString(text));
    }
    catch (const Velkor::CException& exception)
    {
        return S(exception.GetMessage());
    }
    return std::string();
}
} // namespace

// What the records would misread is refused, naming the key; the help's form passes.
TEST(ConnectionParams, ConnectionStringsAreChecked)
{
    struct stCase
    {
        void (*check)(const XString&);
        const char* text;
        const char* error; // empty: accepted
    } cases[] = {
        {MySqlConnectionParams::CheckConnectionString, "host=h;port=3306;catalog=c;user=u;password=p;", ""},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;", ""},
        {MySqlConnectionParams::CheckConnectionString, " host = h ; catalog=c;;password=a=b;", ""},
        {MySqlConnectionParams::CheckConnectionString, "", "The MySQL connection string names no `catalog`"},
        {MySqlConnectionParams::CheckConnectionString, "host=h;user=u;",
         "The MySQL connection string names no `catalog`"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;port=abc;",
         "The port [abc] of the MySQL connection string is not a number from 1 to 65535"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;port=3307x;", "The port [3307x] of the MySQL"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;port=;", "The port [] of the MySQL"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;port=70000;", "The port [70000] of the MySQL"},
        {MySqlConnectionParams::CheckConnectionString, "Catalog=c;",
         "Unknown key [Catalog] in the MySQL connection string; its keys are host, port, catalog, user, password"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;username=u;", "Unknown key [username]"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;host=a;host=b;",
         "The key [host] is given twice in the MySQL connection string"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;password=a;secret;",
         "Pair 3 of the MySQL connection string has no \"=\""},
        {PostgresConnectionParams::CheckConnectionString, "host=h;port=5432;database=d;schema=s;user=u;password=p;",
         ""},
        {PostgresConnectionParams::CheckConnectionString, "", ""},
        {PostgresConnectionParams::CheckConnectionString, "catalog=d;",
         "Unknown key [catalog] in the PostgreSQL connection string; its keys are host, port, database, schema"},
        {SqliteConnectionParams::CheckConnectionString, "filename=/tmp/x.db;memory=false;", ""},
        {SqliteConnectionParams::CheckConnectionString, "file=/tmp/x.db;", "Unknown key [file] in the SQLite"},
    };
    for (const stCase& c : cases)
    {
        const std::string raised = CheckMessage(c.check, c.text);
        if (*c.error)
            EXPECT_EQ(raised.rfind(c.error, 0), 0u) << c.text << ": " << raised;
        else
            EXPECT_EQ(raised, "") << c.text;
    }
    // No value but a port's is shown.
    EXPECT_EQ(CheckMessage(MySqlConnectionParams::CheckConnectionString, "catalog=c;password=s3cr;x;").find("s3cr"),
              std::string::npos);
}
