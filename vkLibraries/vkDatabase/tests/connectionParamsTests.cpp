/*
 * Checks how the MySQL, PostgreSQL and SQLite parameter records read, write and validate their
 * text form, a run of `key=value;` pairs. Building a record from text is lenient: malformed pairs
 * in these tables leave a field null or partly read and raise nothing. The static checks are
 * strict and refuse such text with a message, so the two sides are tested apart and then against
 * each other. Tables drive the larger tests, a row holding the text and the fields or message
 * start expected from it. CheckMessage turns a raised exception into a string, and an empty string
 * means the text was accepted. No connection is opened.
 */
#include "dbTestSupport.h"

#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"

using namespace Velkor::Database;
using namespace VkDbTest;

// Each row fixes what the lenient reader makes of one text. An expected "(null)" stands for a
// field whose pair is absent or was not closed, which differs from the empty string that
// `password="";` gives.
TEST(ConnectionParams, MySqlRecordFromConnectionStrings)
{
    // The value the port holds when the text has no port pair. It differs from the 0 that `port=;`
    // reads as, so an absent port and an empty one can be told apart.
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
        // A quoted value holds ";" and "=", '""' is one '"'; blanks after the quote are dropped.
        {"password=\"ab;Zq9=1\";catalog=c;", "(null)", null, "c", "ab;Zq9=1"},
        {"catalog=\"x\"\"y\" ;password=\"\";", "(null)", null, "x\"y", ""},
        {"password=\"open;catalog=c;", "(null)", null, "(null)", "(null)"}, // no closing quote
        {"password= \"a;", "(null)", null, "(null)", " \"a"},               // a quote after a blank is a character
    };
    for (const stCase& c : cases)
    {
        // The constructor does not validate. `port=3307x;` gives 3307 here by stopping at the
        // first character that is no digit, while CheckConnectionString refuses the same value in
        // a later test.
        MySqlConnectionParams params{XString(c.text)};
        EXPECT_EQ(S(params.host), c.host) << c.text;
        EXPECT_EQ(params.port, c.port) << c.text;
        EXPECT_EQ(S(params.catalog), c.catalog) << c.text;
        EXPECT_EQ(S(params.password), c.password) << c.text;
        // No pair carries this flag, so a record read from text must come out persistent whatever
        // the text holds.
        EXPECT_TRUE(params.persistent);
    }
}

TEST(ConnectionParams, RecordsWriteTheirFieldsInOrder)
{
    // The arguments run host, catalog, user, password, port, persistent, while the text puts the
    // port second. The flag is not written, so it has to be read from the field.
    MySqlConnectionParams mysql(XString("h"), XString("c"), XString("u"), XString("p"), 3307, false);
    EXPECT_EQ(S(mysql.GetConnectionString()), "host=h;port=3307;catalog=c;user=u;password=p;");
    EXPECT_FALSE(mysql.persistent);
    // A record built without any text starts with the usual MySQL port, unlike one read from a
    // text that lacks the port pair.
    EXPECT_EQ(MySqlConnectionParams().port, 3306);

    // No schema is passed, yet `schema=public` is written, so this constructor supplies the
    // default itself. Reading a text supplies none.
    PostgresConnectionParams postgres(XString("h"), XString("d"), XString("u"), XString("p"), 5433, true);
    EXPECT_EQ(S(postgres.GetConnectionString()), "host=h;port=5433;database=d;schema=public;user=u;password=p;");
    PostgresConnectionParams read(postgres.GetConnectionString());
    EXPECT_EQ(S(read.database), "d");
    EXPECT_EQ(read.port, 5433);
    // Without a schema pair the schema is null, not "public".
    EXPECT_TRUE(PostgresConnectionParams(XString("database=x;")).schema.IsNull());

    // A value the pairs would split is written quoted, and read back as it was.
    MySqlConnectionParams awkward(XString("h"), XString("c;d"), XString("\"u"), XString("p;w=\"x\""), 3307, false);
    // A quoted value is wrapped in quotes and its own quotes are doubled: the user `"u` becomes an
    // opening quote, two quotes for the one it holds, `u` and a closing quote. Host and port need
    // no quoting and are written bare.
    EXPECT_EQ(S(awkward.GetConnectionString()),
              "host=h;port=3307;catalog=\"c;d\";user=\"\"\"u\";password=\"p;w=\"\"x\"\"\";");
    // Writing and reading must undo each other; otherwise the `;` in the catalog `c;d` would end
    // the pair early and leave `d` as a broken pair of its own.
    MySqlConnectionParams back(awkward.GetConnectionString());
    EXPECT_EQ(S(back.catalog), "c;d");
    EXPECT_EQ(S(back.user), "\"u");
    EXPECT_EQ(S(back.password), "p;w=\"x\"");
    EXPECT_NO_THROW(MySqlConnectionParams::CheckConnectionString(awkward.GetConnectionString()));

    // A blank inside a value does not call for quotes. The flag is normalised on the way out:
    // `yes` is read as true and written as `true`.
    SqliteConnectionParams sqlite(XString("filename=/tmp/a b.db;memory=yes;"));
    EXPECT_EQ(S(sqlite.filename.GetAsString()), "/tmp/a b.db");
    EXPECT_TRUE(sqlite.memory);
    EXPECT_EQ(S(sqlite.GetConnectionString()), "filename=/tmp/a b.db;memory=true;");
    EXPECT_FALSE(SqliteConnectionParams(XString("filename=x;")).memory);
    // Every value the check lets pass is read as the check reads it, blanks around it included.
    const struct
    {
        const char* value;
        bool memory;
    } readings[] = {{"true", true},   {" true", true}, {"yes ", true}, {" YES ", true}, {"\t1", true},
                    {"false", false}, {" no", false},  {" 0 ", false}, {"", false},     {" ", false}};
    for (const auto& reading : readings)
    {
        const XString text = XString("filename=/tmp/x.db;memory=") + XString(reading.value) + XString(";");
        // Both halves matter: the check must accept the value and the record must read it the same
        // way. If only one of them trimmed blanks, " true" could pass the check and still be read
        // as false.
        EXPECT_NO_THROW(SqliteConnectionParams::CheckConnectionString(text)) << reading.value;
        EXPECT_EQ(SqliteConnectionParams(text).memory, reading.memory) << "[" << reading.value << "]";
    }
}

TEST(ConnectionParams, CheckedDownCast)
{
    MySqlConnectionParams mysql;
    const IConnectionParams& base = mysql;
    // The addresses are compared, so the cast has to give back the very object and not a copy or
    // another record.
    EXPECT_EQ(&base.GetAs<MySqlConnectionParams>(), &mysql);
    // The static type is the interface in both casts, so the refusal rests on the type of the
    // object found at run time.
    EXPECT_THROW_MESSAGE(base.GetAs<SqliteConnectionParams>(),
                         "Convert from IConnectionParams failed, can't reinterpret cast object of type [");
    // The static form takes a pointer, and a null one has to raise as a wrong type does instead of
    // returning a reference to nothing.
    EXPECT_THROW_MESSAGE(IConnectionParams::GetAs<SqliteConnectionParams>(nullptr), "IConnectionParams");
}

namespace
{
// The message a check raises; empty when the text passes.
std::string CheckMessage(void (*check)(const XString&), const char* text)
{
    // Only the library's exception is turned into text. An exception of another type passes
    // through and fails the test that called.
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
        // The three records offer their check as a static function of one signature, so a single
        // table can mix the engines.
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
        {MySqlConnectionParams::CheckConnectionString, "host=h;catalog=;user=u;",
         "The MySQL connection string names no `catalog`"},
        {MySqlConnectionParams::CheckConnectionString, "catalog= ;", "The MySQL connection string names no `catalog`"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=\"\";",
         "The MySQL connection string names no `catalog`"},
        {MySqlConnectionParams::CheckConnectionString, "catalog=\" c\";", ""},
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
        {PostgresConnectionParams::CheckConnectionString, "database=d;", ""},
        {PostgresConnectionParams::CheckConnectionString, "", "The PostgreSQL connection string names no `database`"},
        {PostgresConnectionParams::CheckConnectionString, "host=h;user=u;schema=s;",
         "The PostgreSQL connection string names no `database`"},
        {PostgresConnectionParams::CheckConnectionString, "host=h;database= ;",
         "The PostgreSQL connection string names no `database`"},
        {PostgresConnectionParams::CheckConnectionString, "catalog=d;",
         "Unknown key [catalog] in the PostgreSQL connection string; its keys are host, port, database, schema"},
        {SqliteConnectionParams::CheckConnectionString, "filename=/tmp/x.db;memory=false;", ""},
        {SqliteConnectionParams::CheckConnectionString, "filename=/tmp/x.db;memory= Yes ;", ""},
        {SqliteConnectionParams::CheckConnectionString, "memory=1;", ""},
        {SqliteConnectionParams::CheckConnectionString, "filename=/tmp/x.db;memory=;", ""},
        {SqliteConnectionParams::CheckConnectionString, "filename=/tmp/x.db;memory=maybe;",
         "The value [maybe] of `memory` in the SQLite connection string is not true or false (nor yes, no, 1 or 0)"},
        {SqliteConnectionParams::CheckConnectionString, "filename=/tmp/x.db;memory=on;", "The value [on] of `memory`"},
        {SqliteConnectionParams::CheckConnectionString, "filename=/tmp/x.db;memory=2;", "The value [2] of `memory`"},
        {SqliteConnectionParams::CheckConnectionString, "file=/tmp/x.db;", "Unknown key [file] in the SQLite"},
    };
    for (const stCase& c : cases)
    {
        const std::string raised = CheckMessage(c.check, c.text);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with the expected text. That lets a row give just "Unknown key
        // [username]" and leave out the tail. An empty expectation would match any message this
        // way, hence the separate branch that demands an empty one.
        if (*c.error)
            EXPECT_EQ(raised.rfind(c.error, 0), 0u) << c.text << ": " << raised;
        else
            EXPECT_EQ(raised, "") << c.text;
    }
    // No value but a port's is shown.
    EXPECT_EQ(CheckMessage(MySqlConnectionParams::CheckConnectionString, "catalog=c;password=s3cr;x;").find("s3cr"),
              std::string::npos);
}

// A password that holds ";" splits into pairs unless quoted: nothing after an unquoted password
// is shown, each message names the quoting form, and the quoted form passes.
TEST(ConnectionParams, NothingAfterAPasswordIsShown)
{
    // The rows pair an unquoted password with its quoted form. In
    // `host=h;catalog=c;password=ab;Zq9=1;` the password ends at `ab`, so `Zq9=1` counts as pair 4
    // and the message gives its number in place of its key. A bad port, shown in brackets
    // elsewhere, is likewise left out once it follows such a password.
    struct stCase
    {
        void (*check)(const XString&);
        const char* text;
        const char* error; // empty: accepted
        bool hint;         // the message tells the quoting form
    } cases[] = {
        {MySqlConnectionParams::CheckConnectionString, "host=h;catalog=c;password=ab;Zq9=1;",
         "Pair 4 of the MySQL connection string, after the password, has an unknown key", true},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;password=ab;Zq9;",
         "Pair 3 of the MySQL connection string has no \"=\"", true},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;password=ab;port=Zq9;",
         "The port of the MySQL connection string is not a number from 1 to 65535", true},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;password=ab;catalog=Zq9;",
         "The key [catalog] is given twice in the MySQL connection string", true},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;password=\"ab;Zq9=1\";", "", false},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;password=\"ab;Zq9=1;",
         "The value of `password` in the MySQL connection string has no closing quote", false},
        {MySqlConnectionParams::CheckConnectionString, "catalog=c;password=\"ab\"Zq9;",
         "The value of `password` in the MySQL connection string has text after its closing quote", false},
        {PostgresConnectionParams::CheckConnectionString, "database=d;password=ab;Zq9=1;",
         "Pair 3 of the PostgreSQL connection string, after the password, has an unknown key", true},
        // An unclosed last pair names its key only before any unquoted password.
        {IConnectionParams::RequireClosedLastPair, "filename=real.db",
         "The last pair [filename] of the connection string is not closed by \";\"", false},
        {IConnectionParams::RequireClosedLastPair, "catalog=c;password=ab;Zq9=1",
         "The last pair of the connection string is not closed by \";\"", true},
        {IConnectionParams::RequireClosedLastPair, "catalog=c;password=\"ab;Zq9=1\"",
         "The last pair [password] of the connection string is not closed by \";\"", false},
        {IConnectionParams::RequireClosedLastPair, "catalog=c;password=\"ab;Zq9=1",
         "The value of `password` in the connection string has no closing quote", false},
        {IConnectionParams::RequireClosedLastPair, "catalog=c;password=\"ab;Zq9=1\";", "", false},
    };
    for (const stCase& c : cases)
    {
        const std::string raised = CheckMessage(c.check, c.text);
        // For an accepted row the expected text is empty and this comparison holds for any
        // message, so the branch below does the real test there.
        EXPECT_EQ(raised.rfind(c.error, 0), 0u) << c.text << ": " << raised;
        if (!*c.error)
        {
            EXPECT_EQ(raised, "") << c.text;
        }
        // Two truth values are compared, so the row fails both when an expected hint is missing
        // and when an unexpected one appears. A password that already opens with a quote expects
        // no hint, since its author knows the form.
        EXPECT_EQ(raised.find("written in double quotes: \"a;b=c\";") != std::string::npos, c.hint)
            << c.text << ": " << raised;
        // "Zq9" is part of the password in every case.
        EXPECT_EQ(raised.find("Zq9"), std::string::npos) << c.text << ": " << raised;
    }
    // Before any password an unknown key is named as before.
    EXPECT_EQ(CheckMessage(MySqlConnectionParams::CheckConnectionString, "Zq9=1;catalog=c;password=p;")
                  .rfind("Unknown key [Zq9] in the MySQL connection string", 0),
              0u);
}
