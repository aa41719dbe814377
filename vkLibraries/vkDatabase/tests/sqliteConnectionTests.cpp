/*
 * Runs SQLite connections through statements, results, transactions, duplicates, prepared texts
 * and backups, and compares what they report with expected text, ids and error codes. Many tests
 * start from Open with a name from MemoryDatabase; where data must outlive a connection, be read
 * by another program or be limited by file permissions, a file in a QTemporaryDir is used.
 * Statements go in through Exec or Query, and rows come back from the same connection, whose
 * current result belongs to the latest query, so the order of calls inside a test matters. Further
 * witnesses are the sqlite3 tool, the engine's C interface, a forked process under another user
 * and the captured log channel.
 */
#include "dbTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/connection/connectionDurationProfiler.h"
#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkLibraries/vkDatabase/drivers/sqliteDriver.h"

#include "vkCore/vkDebug/assertHook.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Velkor::Database;
using namespace VkDbTest;

namespace
{
// With persistent set the database stays open between statements. With false it is opened for one
// statement or for one outermost transaction, so a private in-memory database loses its content in
// between.
std::unique_ptr<CSqliteConnection> Open(const std::string& path, bool persistent = true)
{
    return std::unique_ptr<CSqliteConnection>(new CSqliteConnection(Velkor::CFilePath(path.c_str()), persistent));
}

// A shared duplicate of the owner, made while the owner's open transaction holds a row of a new
// table t: the duplicate sees that row.
std::shared_ptr<CConnection> SharedDuplicateInTransaction(CConnection& owner)
{
    // The table is made before the transaction begins, so it survives a rollback by the caller.
    // The transaction is still open on return: the caller has to commit it or roll it back.
    owner.Exec("CREATE TABLE t (v)");
    owner.BeginTransaction();
    owner.Exec("INSERT INTO t VALUES (1)");
    // The row is not committed yet. A connection of its own to a database file would count 0 here,
    // so the 1 shows that the duplicate works through the owner's open database.
    std::shared_ptr<CConnection> shared = owner.DuplicateConnection(true);
    shared->Query("SELECT count(*) AS n FROM t");
    EXPECT_EQ(S(shared->GetRowData("n")), "1");
    return shared;
}

// Reads or changes a database file from outside the process, so the result does not depend on the
// connection under test. With -bail the tool stops at the first failing statement and exits with a
// nonzero code. The check is an EXPECT because an ASSERT can't be used in a function that returns
// a value; after a failure the output so far is still returned.
std::string Sqlite3(const QString& file, const std::string& script)
{
    stToolResult result = RunTool("sqlite3", {"-bail", file}, script);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}
} // namespace

TEST(SqliteConnection, ExecOfTwoInsertsGivesTwoIdsAndTheSecondAsLastId)
{
    auto db = Open(MemoryDatabase());
    ASSERT_TRUE(db->Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"));
    CIdList ids;
    // An INTEGER PRIMARY KEY that is left out gets the next row id, so an empty table hands out 1
    // and then 2. The list collects one id per INSERT of the text, while GetLastInsertedId keeps
    // just the latest.
    ASSERT_TRUE(db->Exec("INSERT INTO t (v) VALUES ('a'); INSERT INTO t (v) VALUES ('b');", &ids));
    EXPECT_EQ(Ids(ids), (std::vector<int>{1, 2}));
    EXPECT_EQ(db->GetLastInsertedId(), 2);
}

TEST(SqliteConnection, QueryOfTwoSelectsGivesTheSecondsRows)
{
    auto db = Open(MemoryDatabase());
    // The line break after the last semicolon belongs to the check: a tail without a statement
    // must not replace the rows of the second SELECT.
    ASSERT_TRUE(db->Query("SELECT 1 AS a; SELECT 'x' AS b UNION ALL SELECT 'y';\n"));
    ASSERT_EQ(db->GetColumnsCount(), 1u);
    EXPECT_EQ(S(db->GetColumnName(0)), "b");
    ASSERT_EQ(db->GetRowsCount(), 2u);
    EXPECT_EQ(S(db->GetRowData(1, "b")), "y");
    EXPECT_TRUE(db->IsAllDataRetrieved());
}

TEST(SqliteConnection, ValuesNullsEmbeddedNulsAndTypeCodes)
{
    auto db = Open(MemoryDatabase());
    // Column a is NULL in the first row and text in the second, so a code taken from a later row
    // would show up as 254 instead of 0. X'610062' is the three bytes 'a', NUL and 'b', stored as
    // text.
    ASSERT_TRUE(db->Exec("CREATE TABLE t (a, b, c, d);"
                         "INSERT INTO t VALUES (NULL, 1.5, 'x', 7);"
                         "INSERT INTO t VALUES ('later text', 2.5, CAST(X'610062' AS TEXT), 8);"));
    ASSERT_TRUE(db->Query("SELECT a, b, c, d, x'00ff' AS e FROM t"));
    // The first row decides the type codes: NULL 0, FLOAT 6, TEXT 254, INTEGER 11, BLOB 19.
    const int expected[] = {0, 6, 254, 11, 19};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(db->GetColumnType(i), expected[i]) << i;
    EXPECT_TRUE(db->GetRowData(0, "a").IsNull());
    EXPECT_EQ(S(db->GetRowData(1, "a")), "later text");
    EXPECT_EQ(S(db->GetRowData(1, "c")), "a"); // cut at the embedded NUL
    EXPECT_EQ(S(db->GetRowData(0, "d")), "7");
}

TEST(SqliteConnection, IntegerCellsReadAsSqlitesOwnText)
{
    auto db = Open(MemoryDatabase());
    ASSERT_TRUE(db->Exec("CREATE TABLE t (v INTEGER);"));
    // The values cover zero, both signs, the step from one digit to two, the ends of the 64-bit
    // range and the first numbers beyond 32 bits on either side. The smallest one is reached by a
    // subtraction, since 9223372036854775808 without its sign does not fit into 64 bits.
    ASSERT_TRUE(db->Exec("INSERT INTO t VALUES (0), (7), (-1), (10), (-10), (1234567890123), (-987654321), "
                         "(9223372036854775807), (-9223372036854775807 - 1), (2147483648), (-2147483649);"));
    // SQLite's own CAST supplies the expected text for each row, and typeof makes sure the cell
    // was stored as an integer and not as a real or a text. The order by rowid puts the smallest
    // value into row 8, which is checked by its digits below.
    ASSERT_TRUE(db->Query("SELECT v, CAST(v AS TEXT) AS text, typeof(v) AS kind FROM t ORDER BY rowid"));
    ASSERT_EQ(db->GetRowsCount(), 11u);
    for (size_t row = 0; row < db->GetRowsCount(); ++row)
    {
        EXPECT_EQ(S(db->GetRowData(row, "kind")), "integer") << row;
        EXPECT_EQ(S(db->GetRowData(row, "v")), S(db->GetRowData(row, "text"))) << row;
    }
    EXPECT_EQ(S(db->GetRowData(8, "v")), "-9223372036854775808");
    // A real and a text that looks like a number stay what SQLite makes of them.
    ASSERT_TRUE(db->Query("SELECT 2.5 AS r, '007' AS s, -0 AS z, 1e3 AS e"));
    EXPECT_EQ(S(db->GetRowData("r")), "2.5");
    EXPECT_EQ(S(db->GetRowData("s")), "007");
    // -0 is an integer expression and so loses its sign, while 1e3 is a real, which SQLite writes
    // with a decimal point.
    EXPECT_EQ(S(db->GetRowData("z")), "0");
    EXPECT_EQ(S(db->GetRowData("e")), "1000.0");
}

TEST(SqliteConnection, EmptyStatementsOpenNothing)
{
    CSqliteConnection db;
    // Not even prepared: a statement would fail, an empty one returns false first.
    EXPECT_FALSE(db.Exec(""));
    EXPECT_FALSE(db.Query(nullptr));
    // The same calls on a connection that has a database name: the answer is still false and not
    // an exception.
    auto open = Open(MemoryDatabase(), false);
    EXPECT_FALSE(open->Exec(""));
    EXPECT_FALSE(open->Query(nullptr));
}

TEST(SqliteConnection, CommentOnlyQueryFailsTheHeaderCheck)
{
    auto db = Open(MemoryDatabase());
    // The text is not empty, so it is not turned away early like "" or a null pointer. It holds no
    // statement though, so there are no columns to build a header from, and no half-made result
    // may remain after the exception.
    EXPECT_THROW_MESSAGE(db->Query("-- nothing here\n   "), "RetrieveDataHeader");
    EXPECT_FALSE(db->HasDataResult());
}

TEST(SqliteConnection, ErrorsCarryTheEngineCodeAndTheStatement)
{
    auto db = Open(MemoryDatabase());
    try
    {
        db->Exec("SELEC nonsense");
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        // The parts of the failure are kept apart: the message carries the engine's code in
        // parentheses, the debug data the statement, and the trace data the engine's own words.
        // SQLITE_ERROR is 1, hence the (1).
        EXPECT_EQ(S(e.GetMessage()), "Sqlite prepare query failed (1)");
        EXPECT_EQ(e.GetErrorNumber(), SQLITE_ERROR);
        EXPECT_EQ(S(e.GetDebugData()), "SELEC nonsense");
        EXPECT_NE(S(e.GetTraceData()).find("syntax error"), std::string::npos);
        // rfind with position 0 can match at the very start only, which makes it a test for the
        // prefix.
        EXPECT_EQ(S(e.GetLocation()).rfind("SQLite - file:", 0), 0u);
    }
    ASSERT_TRUE(db->Exec("CREATE TABLE t (id INTEGER PRIMARY KEY); INSERT INTO t VALUES (1);"));
    // The text is valid and prepares well; it fails when it runs, because id 1 is taken. So the
    // message speaks of the next row instead of the prepare step, with 19 for SQLITE_CONSTRAINT.
    EXPECT_THROW_MESSAGE(db->Exec("INSERT INTO t VALUES (1)"),
                         "Sqlite get data next row failed (19)\nQuery:\nINSERT INTO t VALUES (1)");
}

TEST(SqliteConnection, AFileThatCannotBeOpenedIsNamedAsTheFailuresFile)
{
    QTemporaryDir dir;
    // SQLite creates a missing database file but no missing folders, so opening this path gives
    // SQLITE_CANTOPEN, which is 14.
    const std::string path = dir.filePath("missing/folder/x.db").toStdString();
    try
    {
        Open(path)->Exec("SELECT 1");
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(S(e.GetMessage()), "Sqlite connection failed (14)");
        EXPECT_EQ(S(e.GetLocationFile()), path);
    }
}

namespace
{
// The tables a connection lists, or "failed (CODE): REASON" when the read fails, as seen by a user who
// may not write the database's folder: the administrator writes everywhere, so a forked child drops to
// the ordinary user "nobody" to read.
std::string ReadAsOrdinaryUser(const std::string& path)
{
    // After the fork the two processes share no memory, so the child sends its answer back through
    // this pipe.
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(channel[0]);
        std::string answer;
        // The order matters: once setuid has given up the administrator's rights, the groups can
        // no longer be changed. A run that is not by the administrator skips the calls and reads
        // as the user it already is.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            answer = "no ordinary user";
        else
            try
            {
                // Opened after the change of user, so the files beside the database are reached
                // with that user's rights. The names are sorted before they are joined, which
                // gives "a b" for tables a and b.
                auto db = Open(path);
                db->Query("SELECT group_concat(name, ' ') AS names FROM (SELECT name FROM sqlite_master ORDER BY "
                          "name)");
                answer = S(db->GetRowData("names"));
            }
            catch (const Velkor::CException& e)
            {
                // The number and the reason are joined into one text, for example "failed (14):
                // unable to open database file" followed by the explanation in parentheses, which
                // the caller compares as a whole.
                answer = "failed (" + std::to_string(e.GetErrorNumber()) +
                         "): " + S(e.GetDynamicParam(XString(Velkor::kReasonParam)));
            }
        // The child ends through _exit and does not return into the test. Otherwise it would run
        // the remaining checks a second time and remove the temporary folder the parent still
        // uses.
        const ssize_t written = ::write(channel[1], answer.data(), answer.size());
        ::_exit(written == ssize_t(answer.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    // The parent has closed its own write end by now. If it were still open, read would not report
    // the end of the data after the child is gone, and the loop would wait forever.
    std::string answer;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, size_t(got));
    ::close(channel[0]);
    // Waiting comes after the pipe is read to its end, so a child that blocks on a full pipe can't
    // hold up the parent.
    int status = 0;
    ::waitpid(child, &status, 0);
    return answer;
}
} // namespace

// A database the user may not write is read only where SQLite needs to write nothing beside it: in
// WAL mode its -wal and -shm files must be there and readable (or the folder writable), and a journal
// of a write that did not end must be rolled back. The engine's words name no file, so the failure
// says which. The database is left as it was.
TEST(SqliteConnection, ADatabaseThatCanNotBeReadWithoutWritingNamesTheFileItNeeds)
{
    QTemporaryDir dir;
    // QTemporaryDir makes its folder for the owner alone. Without this step the ordinary user
    // could not enter it, and the cases would fail for that reason instead of the one they set up.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(dir.path()).constData(), 0755));
    // The writer's files as a copy taken while it is open: the second table is only in the -wal file.
    const std::string source = dir.filePath("source").toStdString();
    ASSERT_EQ(0, ::mkdir(source.c_str(), 0755));
    sqlite3* writer = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((source + "/w.db").c_str(), &writer));
    // With automatic checkpoints off and the writer left open, the log is not merged into w.db and
    // removed. That keeps w.db, w.db-wal and w.db-shm side by side, ready to be copied in
    // different combinations.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(writer,
                                      "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE a (id); "
                                      "CREATE TABLE b (id)",
                                      nullptr, nullptr, nullptr));
    // A rollback-journal database and the journal of a write to it that has not ended.
    const std::string interrupted = dir.filePath("interrupted").toStdString();
    ASSERT_EQ(0, ::mkdir(interrupted.c_str(), 0755));
    sqlite3* journaled = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((interrupted + "/w.db").c_str(), &journaled));
    // The insert writes 2000 rows of 200 bytes, about 400,000 bytes, with a page cache of 1.
    // SQLite therefore has to write changed pages into the database before the commit, which needs
    // a journal on disk that can undo them. The transaction stays open; a copy of both files
    // carries no lock of the writer, so its journal counts as left over from an interrupted write.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(journaled,
                                      "PRAGMA cache_size=1; CREATE TABLE a (v); BEGIN; WITH RECURSIVE n(i) AS (SELECT "
                                      "1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO a SELECT "
                                      "zeroblob(200) FROM n",
                                      nullptr, nullptr, nullptr));
    // Closes the parenthesis that each WAL answer below opens, so it has to be the last piece of
    // the explanation.
    const std::string advice = "; let it, or take the database out of WAL mode: PRAGMA journal_mode=DELETE)";
    // The codes are SQLITE_READONLY, 8, and SQLITE_CANTOPEN, 14. Which of the two the engine
    // reports depends on the files it finds, so each case names its own.
    const std::string readOnly = "failed (8): attempt to write a readonly database";
    const std::string cantOpen = "failed (14): unable to open database file";
    // Read through a link, the files are the ones beside the file it names.
    char* resolved = ::realpath(QFile::encodeName(dir.path()).constData(), nullptr);
    ASSERT_NE(resolved, nullptr);
    // The messages for linked cases give full paths with links resolved. The temporary folder may
    // itself be reached through a link, so the expected text is built from the resolved path and
    // not from dir.path().
    const std::string real(resolved);
    std::free(resolved);
    // One row sets up a folder, the files copied into it, the permissions and the full expected
    // answer. In walOnly, for example, w.db lies alone in a folder with mode 0555: neither the log
    // nor its index exists and neither can be made, so the answer has code 8 and names both. With
    // all three files readable in the same kind of folder, the answer is the table list "a b".
    const struct
    {
        // Names the folder of the case and labels its failures, so it has to be unique: mkdir
        // fails on a second use.
        const char* folder;
        std::string from;
        std::vector<std::string> files; // copied; none: a rollback-journal database of its own
        mode_t mode;
        // 0600 hides the -shm file from the ordinary user although it is there, which leads to
        // "may not read" instead of "may not write the folder".
        mode_t shmMode;
        std::string answer;
        const char* linkFolder = nullptr; // read through [linkFolder/l.db] -> ../folder/w.db
        // Mode of the folder that holds the link. It must not influence the answer: linkedWalOnly
        // fails although its link lies in a folder with mode 0777, because the files belong beside
        // the database the link names.
        mode_t linkMode = 0;
    } cases[] = {
        {"walOnly",
         source,
         {"w.db"},
         0555,
         0644,
         readOnly +
             " (the database is in WAL mode: SQLite reads it through [w.db-wal] and [w.db-shm], which it makes "
             "beside it, and this user may not write the folder" +
             advice},
        {"withLog",
         source,
         {"w.db", "w.db-wal"},
         0555,
         0644,
         cantOpen +
             " (the database is in WAL mode: SQLite reads it through [w.db-shm], which it makes beside it, and this "
             "user may not write the folder" +
             advice},
        {"withShm",
         source,
         {"w.db", "w.db-shm"},
         0555,
         0644,
         readOnly +
             " (the database is in WAL mode: SQLite reads it through [w.db-wal], which it makes beside it, and this "
             "user may not write the folder" +
             advice},
        {"privateShm",
         source,
         {"w.db", "w.db-wal", "w.db-shm"},
         0755,
         0600,
         cantOpen +
             " (the database is in WAL mode: SQLite reads it through [w.db-shm] beside it, which this user may "
             "not read" +
             advice},
        {"journal",
         interrupted,
         {"w.db", "w.db-journal"},
         0555,
         0644,
         readOnly + " (the journal [w.db-journal] of a write that did not end lies beside it, which SQLite rolls back "
                    "before it reads, and this user may not write the database or its folder)"},
        {"readable", source, {"w.db", "w.db-wal", "w.db-shm"}, 0555, 0644, "a b"},
        {"writable", source, {"w.db", "w.db-wal"}, 0777, 0644, "a b"},
        {"rollback", "", {}, 0555, 0644, "a b"},
        {"linkedPrivateShm",
         source,
         {"w.db", "w.db-wal", "w.db-shm"},
         0755,
         0600,
         cantOpen + " (the database is in WAL mode: SQLite reads it through [" + real +
             "/linkedPrivateShm/w.db-shm] beside the file the link names, which this user may not read" + advice,
         "linkInAReadOnlyFolder",
         0555},
        {"linkedWalOnly",
         source,
         {"w.db"},
         0555,
         0644,
         readOnly + " (the database is in WAL mode: SQLite reads it through [" + real +
             "/linkedWalOnly/w.db-wal] and [" + real +
             "/linkedWalOnly/w.db-shm], which it makes beside the file the link names, and this user may not " +
             "write the folder [" + real + "/linkedWalOnly]" + advice,
         "linkInAWritableFolder",
         0777},
        {"linkedJournal",
         interrupted,
         {"w.db", "w.db-journal"},
         0555,
         0644,
         readOnly + " (the journal [" + real +
             "/linkedJournal/w.db-journal] of a write that did not end lies beside the file the link names, which "
             "SQLite rolls back before it reads, and this user may not write the database or its folder)",
         "linkToJournal",
         0777},
        {"linkedReadable", source, {"w.db", "w.db-wal", "w.db-shm"}, 0555, 0644, "a b", "linkToReadable", 0555},
    };
    for (const auto& c : cases)
    {
        const std::string folder = dir.filePath(c.folder).toStdString();
        // Made writable for its owner first; the mode of the case is set after the files are in
        // place, since 0555 would stop a run without administrator rights from filling the folder.
        ASSERT_EQ(0, ::mkdir(folder.c_str(), 0755));
        for (const std::string& file : c.files)
            ASSERT_TRUE(
                QFile::copy(QString::fromStdString(c.from + "/" + file), QString::fromStdString(folder + "/" + file)))
                << c.folder;
        // Without files to copy, the case gets a new database in the default rollback-journal
        // mode. It is closed properly, so nothing lies beside it and reading needs no write.
        if (c.files.empty())
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(SQLITE_OK, sqlite3_open((folder + "/w.db").c_str(), &db));
            ASSERT_EQ(SQLITE_OK,
                      sqlite3_exec(db, "CREATE TABLE a (id); CREATE TABLE b (id)", nullptr, nullptr, nullptr));
            sqlite3_close(db);
        }
        // Others may read these files but not write them, whatever permissions the copies took
        // over from their sources.
        for (const char* file : {"w.db", "w.db-wal", "w.db-journal"})
            ::chmod((folder + "/" + file).c_str(), 0644); // the missing ones fail
        ::chmod((folder + "/w.db-shm").c_str(), c.shmMode);
        ASSERT_EQ(0, ::chmod(folder.c_str(), c.mode));
        std::string read = folder + "/w.db";
        if (c.linkFolder)
        {
            const std::string links = dir.filePath(c.linkFolder).toStdString();
            ASSERT_EQ(0, ::mkdir(links.c_str(), 0755));
            read = links + "/l.db";
            // The target is relative, so it is resolved from the folder of the link:
            // "../linkedJournal/w.db" leads from linkToJournal to the folder of the case.
            ASSERT_EQ(0, ::symlink(("../" + std::string(c.folder) + "/w.db").c_str(), read.c_str()));
            ASSERT_EQ(0, ::chmod(links.c_str(), c.linkMode));
        }
        EXPECT_EQ(ReadAsOrdinaryUser(read), c.answer) << c.folder;
        if (c.linkFolder)
        {
            // The folder of the link must still hold the link alone: a -wal, -shm or journal file
            // named after l.db would mean that SQLite was sent to the wrong place. QDir::System
            // also lists a link whose target can't be resolved.
            const std::string links = dir.filePath(c.linkFolder).toStdString();
            EXPECT_EQ(
                QDir(QString::fromStdString(links)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                QStringList("l.db"))
                << c.folder;
            ::chmod(links.c_str(), 0755);
        }
        // A read where the user may not write merges no -wal file into the database.
        if (c.mode == 0555)
        {
            // Both sides are truth values: the log must be there after the read exactly if it was
            // copied before. The case with mode 0777 is left out, because there the last
            // connection to close may merge the log and delete it.
            EXPECT_EQ(std::find(c.files.begin(), c.files.end(), "w.db-wal") != c.files.end(),
                      QFile::exists(QString::fromStdString(folder + "/w.db-wal")))
                << c.folder;
        }
        ::chmod(folder.c_str(), 0755);
    }
    // Both stay open until the last case has copied its files. Closing them earlier would roll
    // back the unfinished write and merge the log, and the sources would lose what the cases are
    // about.
    sqlite3_close(journaled);
    sqlite3_close(writer);
}

TEST(SqliteConnection, TwoConnectionsSeeOneSharedMemoryDatabase)
{
    const std::string name = MemoryDatabase();
    auto first = Open(name);
    // Both connections are open at the same time under one name. With ":memory:" each would get a
    // private database and the table would be missing in the second.
    auto second = Open(name);
    ASSERT_TRUE(first->Exec("CREATE TABLE t (v); INSERT INTO t VALUES ('shared');"));
    ASSERT_TRUE(second->Query("SELECT v FROM t"));
    EXPECT_EQ(S(second->GetRowData("v")), "shared");
}

TEST(SqliteConnection, NestedTransactionsSendSavepointsAndCountMainTransactions)
{
    auto db = Open(MemoryDatabase());
    // Capturing starts after the connection is made, so the list of statements below holds the
    // transaction's own and nothing else.
    CChannelCapture log;
    EXPECT_EQ(db->GetMainTransactionId(), 0x7FFFFFFE);
    db->BeginTransaction();
    // The inner begin and commit must leave this id alone; it belongs to the outermost transaction
    // and falls back to 0x7FFFFFFE, the value outside of any transaction, once that one is
    // committed.
    const long id = db->GetMainTransactionId();
    EXPECT_NE(id, 0x7FFFFFFE);
    db->BeginTransaction();
    EXPECT_EQ(db->GetTransactionLevel(), 2);
    db->CommitTransaction();
    EXPECT_EQ(db->GetMainTransactionId(), id);
    db->CommitTransaction();
    EXPECT_EQ(db->GetMainTransactionId(), 0x7FFFFFFE);
    // Only the outermost level is a real transaction for the engine. The second begin happens at
    // level 1 and so makes the savepoint Level1, and its commit releases the same name.
    EXPECT_EQ(log.Statements("SQLite"), (std::vector<std::string>{"BEGIN TRANSACTION", "SAVEPOINT Level1",
                                                                  "RELEASE SAVEPOINT Level1", "COMMIT TRANSACTION"}));
    // The level in the prefix is the one after the begin and before the commit.
    EXPECT_EQ(log.Texts()[1], "SQLite#2: SAVEPOINT Level1\n");

    db->BeginTransaction();
    EXPECT_GT(db->GetMainTransactionId(), id);
    db->RollbackTransaction();
}

TEST(SqliteConnection, CommitWithoutTransactionIsAnIntegrityError)
{
    auto db = Open(MemoryDatabase());
    // The message gives the level the call would lead to, 0 - 1 = -1, but the stored level is not
    // changed. That is why the second call reports -1 again and not -2.
    EXPECT_THROW_MESSAGE(db->CommitTransaction(), "Transaction integrity error. Transaction level is [-1]");
    EXPECT_THROW_MESSAGE(db->RollbackTransaction(), "Transaction integrity error. Transaction level is [-1]");
    EXPECT_EQ(db->GetTransactionLevel(), 0);
}

TEST(SqliteConnection, RolledBackInnerLevelLeavesOuterWorkAsTheClientSeesIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("nested.db");
    auto db = Open(file.toStdString());
    ASSERT_TRUE(db->Exec("CREATE TABLE t (v TEXT)"));
    db->BeginTransaction();
    db->Exec("INSERT INTO t VALUES ('A')");
    db->BeginTransaction();
    db->Exec("INSERT INTO t VALUES ('B')");
    // Undoes the work since the inner begin, so B is lost and A stays. C is then written at the
    // outer level and is kept by the commit, which has to come before the tool reads the file.
    db->RollbackTransaction();
    db->Exec("INSERT INTO t VALUES ('C')");
    db->CommitTransaction();
    EXPECT_EQ(Sqlite3(file, "SELECT v FROM t ORDER BY rowid;"), "A\nC\n");
}

TEST(SqliteConnection, GuardEndsItsTransactionByItsMode)
{
    struct stCase
    {
        // The mode decides what the guard's destructor does with a transaction it began. Rollback
        // leaves 0 rows and level 0, commit 1 row and level 0. With enmAutoNone the transaction
        // stays open at level 1, and the loop rolls it back itself, which again gives 0 rows.
        CConnectionTransactionGuard::TenmAutoMode mode;
        const char* rows; // after the guard is gone and the connection rolled back what is left open
        long levelAfterGuard;
    } cases[] = {{CConnectionTransactionGuard::enmAutoRollback, "0", 0},
                 {CConnectionTransactionGuard::enmAutoCommit, "1", 0},
                 {CConnectionTransactionGuard::enmAutoNone, "0", 1}};
    for (const stCase& c : cases)
    {
        auto db = Open(MemoryDatabase());
        db->Exec("CREATE TABLE t (v)");
        {
            CConnectionTransactionGuard guard(*db, true, c.mode);
            EXPECT_TRUE(guard.IsActive());
            db->Exec("INSERT INTO t VALUES (1)");
        }
        EXPECT_EQ(db->GetTransactionLevel(), c.levelAfterGuard) << c.mode;
        if (db->IsInTransaction())
            db->RollbackTransaction();
        db->Query("SELECT count(*) AS n FROM t");
        EXPECT_EQ(S(db->GetRowData("n")), c.rows) << c.mode;
    }
    auto db = Open(MemoryDatabase());
    // With false the guard begins nothing by itself. It takes one BeginTransaction, refuses a
    // second, and after the commit refuses both ways of ending it again.
    CConnectionTransactionGuard guard(*db, false, CConnectionTransactionGuard::enmAutoRollback);
    EXPECT_THROW_MESSAGE(guard.CommitTransaction(), "No transaction found");
    guard.BeginTransaction();
    EXPECT_THROW_MESSAGE(guard.BeginTransaction(), "Transaction already executed");
    guard.CommitTransaction();
    EXPECT_THROW_MESSAGE(guard.CommitTransaction(), "No transaction found");
    EXPECT_THROW_MESSAGE(guard.RollbackTransaction(), "No transaction found");
}

TEST(SqliteConnection, GuardDestructorSwallowsAFailingRollback)
{
    auto db = Open(MemoryDatabase());
    {
        CConnectionTransactionGuard guard(*db, true, CConnectionTransactionGuard::enmAutoRollback);
        // Sent as a plain statement, the COMMIT does not lower the connection's own level. The
        // guard's rollback then fails in the engine; an exception leaving the destructor would end
        // the program, so it must be held back there. The level stays 1 because the failed
        // rollback did not count it down.
        db->Exec("COMMIT"); // the engine's transaction is gone under the guard
    }
    EXPECT_EQ(db->GetTransactionLevel(), 1);
}

TEST(SqliteConnection, NonPersistentConnectionOpensPerStatementAndOncePerTransaction)
{
    // A private in-memory database lives only while it is open: what one statement creates
    // is gone at the next one unless a transaction keeps the database open.
    auto db = Open(":memory:", false);
    // True although no database is held open between statements.
    EXPECT_TRUE(db->IsConnected());
    ASSERT_TRUE(db->Exec("CREATE TABLE t (v)"));
    EXPECT_THROW_MESSAGE(db->Query("SELECT * FROM t"), "Sqlite prepare query failed");

    db->BeginTransaction();
    db->Exec("CREATE TABLE t (v)");
    db->Exec("INSERT INTO t VALUES (5)");
    ASSERT_TRUE(db->Query("SELECT v FROM t"));
    EXPECT_EQ(S(db->GetRowData("v")), "5");
    // The end of the outermost transaction closes the database, so even the committed table is
    // gone for the next query.
    db->CommitTransaction();
    EXPECT_THROW_MESSAGE(db->Query("SELECT * FROM t"), "Sqlite prepare query failed");
}

TEST(SqliteConnection, RowWritesAreHeardWithTheirTriggersUntilStoppedOrTheDatabaseIsClosed)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("writes.db").toStdString();
    auto db = Open(path);
    // The trigger writes one row to u for each updated row of t, which is how a write to a table
    // that no statement names gets heard.
    ASSERT_TRUE(db->Exec("CREATE TABLE t (v); CREATE TABLE u (v); CREATE TRIGGER tu AFTER UPDATE ON t BEGIN INSERT "
                         "INTO u VALUES (new.v); END"));
    std::vector<std::string> heard;
    const auto hear = [&heard](const char* table) { heard.push_back(table); };
    EXPECT_FALSE(db->IsRecordingRowWrites());
    ASSERT_TRUE(db->RecordRowWrites(hear));
    db->Exec("INSERT INTO t VALUES (1), (2)");
    db->Exec("UPDATE t SET v = 3 WHERE v = 1");
    db->Exec("UPDATE t SET v = 4 WHERE v = 9");
    db->Exec("DELETE FROM t WHERE v = 2");
    db->Query("SELECT count(*) FROM u");
    // The two inserted rows give t twice, the update that matches gives t and then u from its
    // trigger, and the delete gives t. The update without a matching row and the SELECT give
    // nothing.
    EXPECT_EQ((std::vector<std::string>{"t", "t", "t", "u", "t"}), heard);
    EXPECT_TRUE(db->IsRecordingRowWrites());
    ASSERT_TRUE(db->RecordRowWrites(nullptr));
    db->Exec("INSERT INTO t VALUES (5)");
    EXPECT_EQ(5u, heard.size());
    EXPECT_FALSE(db->IsRecordingRowWrites());

    // Opened again since the recorder was given, the database is not heard, nor said to be.
    heard.clear();
    ASSERT_TRUE(db->RecordRowWrites(hear));
    // Connecting again replaces the open database the recorder was attached to. Two inserts
    // follow, so that neither the new opening nor a statement run on it brings the recorder back;
    // it has to be given again.
    ASSERT_TRUE(db->Connect(Velkor::CFilePath(path.c_str()), true));
    for (int value : {10, 11})
    {
        EXPECT_FALSE(db->IsRecordingRowWrites()) << value;
        db->Exec(("INSERT INTO t VALUES (" + std::to_string(value) + ")").c_str());
    }
    EXPECT_EQ(std::vector<std::string>{}, heard);
    ASSERT_TRUE(db->RecordRowWrites(hear));
    db->Exec("INSERT INTO t VALUES (12)");
    EXPECT_EQ(std::vector<std::string>{"t"}, heard);
    EXPECT_TRUE(db->IsRecordingRowWrites());

    // A connection that opens the database per statement hears only while it stays open.
    heard.clear();
    auto each = Open(path, false);
    // No database is open between statements here, so there is nothing to attach to and the call
    // returns false. Inside a transaction it succeeds and lasts until the commit: 6 is heard, 7 is
    // not.
    EXPECT_FALSE(each->RecordRowWrites(hear));
    each->BeginTransaction();
    ASSERT_TRUE(each->RecordRowWrites(hear));
    each->Exec("INSERT INTO t VALUES (6)");
    EXPECT_TRUE(each->IsRecordingRowWrites());
    each->CommitTransaction();
    each->Exec("INSERT INTO t VALUES (7)");
    EXPECT_EQ(std::vector<std::string>{"t"}, heard);
    EXPECT_FALSE(each->IsRecordingRowWrites());
    // A new transaction is a new opening of the database and does not inherit the recorder of the
    // last one.
    each->BeginTransaction();
    for (int value : {8, 9})
    {
        EXPECT_FALSE(each->IsRecordingRowWrites()) << value;
        each->Exec(("INSERT INTO t VALUES (" + std::to_string(value) + ")").c_str());
    }
    each->CommitTransaction();
    EXPECT_EQ(std::vector<std::string>{"t"}, heard);
}

TEST(SqliteConnection, SharingNeedsAPersistentOrTransactionalConnection)
{
    // Outside a transaction this connection holds no open database that another one could use.
    auto idle = Open(MemoryDatabase(), false);
    CSqliteConnection sharer;
    EXPECT_THROW_MESSAGE(sharer.ShareConnection(*idle), "Can't share a connection when on non-persistant connections");

    const std::string name = MemoryDatabase();
    auto owner = Open(name);
    owner->Exec("CREATE TABLE t (v); INSERT INTO t VALUES ('x')");
    owner->BeginTransaction();
    ASSERT_TRUE(sharer.ShareConnection(*owner));
    EXPECT_TRUE(sharer.IsPersistent());
    // The sharer counts its own levels from 0, even though it works inside the owner's open
    // transaction and reports that transaction's main id.
    EXPECT_EQ(sharer.GetTransactionLevel(), 0);
    EXPECT_EQ(sharer.GetMainTransactionId(), owner->GetMainTransactionId());
    ASSERT_TRUE(sharer.Query("SELECT v FROM t"));
    EXPECT_EQ(S(sharer.GetRowData("v")), "x");
    owner->CommitTransaction();
}

TEST(SqliteConnection, DuplicateSharesOrOpensAnew)
{
    const std::string name = MemoryDatabase();
    auto owner = Open(name);
    // An independent duplicate waits for the open transaction and is not tested here.
    std::shared_ptr<CConnection> shared = SharedDuplicateInTransaction(*owner);
    owner->RollbackTransaction();

    std::shared_ptr<CConnection> independent = owner->DuplicateConnection(false);
    EXPECT_TRUE(independent->IsConnected());
    SqliteConnectionParams params;
    independent->GetConnectionParams(params);
    EXPECT_EQ(S(params.filename.GetAsString()), name);
    // The struct has to match the kind of connection; one for another driver is refused with an
    // exception and not filled in part.
    MySqlConnectionParams wrong;
    EXPECT_THROW_MESSAGE(independent->GetConnectionParams(wrong),
                         "Invalid connection param struct. Can't cast to SqliteConnectionParams");
}

TEST(SqliteConnection, ResultShortcutsWithoutAResult)
{
    auto db = Open(MemoryDatabase());
    // Without a result the questions about columns and rows get neutral answers: 0, false, -1 or a
    // null string. Reading a cell has no such answer and throws.
    EXPECT_FALSE(db->HasDataResult());
    EXPECT_EQ(db->GetColumnsCount(), 0u);
    EXPECT_FALSE(db->HasColumn("x"));
    EXPECT_EQ(db->GetColumnPosition("x"), -1);
    EXPECT_TRUE(db->GetColumnName(0).IsNull());
    EXPECT_EQ(db->GetColumnType(0), 0);
    EXPECT_EQ(db->GetRowsCount(), 0u);
    EXPECT_FALSE(db->IsAllDataRetrieved());
    EXPECT_FALSE(db->RetrieveAllData());
    EXPECT_THROW_MESSAGE(db->GetRowData("x"), "Can't get ResulData struct when not initialized");

    db->Query("SELECT 1 AS one");
    // The caller owns the detached result, so it goes into a unique_ptr. Its rows stay readable
    // while the connection has no result any more.
    std::unique_ptr<CDataResult> detached(db->DetachResultData());
    EXPECT_FALSE(db->HasDataResult());
    EXPECT_EQ(S(detached->GetRowData("one")), "1");
    // One result set per query: the check fails.
    EXPECT_THROW_MESSAGE(db->HasMoreResultSets(), "HasMoreResultSets");
}

TEST(SqliteConnection, TraceLinesAreCutAndFlattened)
{
    auto db = Open(MemoryDatabase());
    CChannelCapture log;
    std::string longText = "SELECT\t1\r\nAS   x, '";
    longText += std::string(3000, 'y') + "' AS z";
    db->Query(longText.c_str());
    const std::vector<stLoggedMessage> messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].category, "vkDatabase");
    EXPECT_EQ(messages[0].file, "vkLibraries/vkDatabase/connection/connection.cpp");
    // Tabs and line breaks become blanks, then one pass turns pairs of blanks into one.
    const std::string flat = "SELECT 1 AS  x, '" + std::string(2048 - 19, 'y');
    // The cut to 2048 characters comes before the blanks are merged: the opening part has 19
    // characters, which leaves 2029 of the y. Merging then removes two blanks, one for the \r\n
    // pair and one of the three after AS, where a single pass leaves two. The logged statement
    // therefore has 2046 characters.
    EXPECT_EQ(messages[0].text, "SQLite#0: " + flat + "\n");

    db->SetTrace(false);
    log.Clear();
    db->Exec("SELECT 2");
    EXPECT_TRUE(log.Messages().empty());
}

TEST(SqliteConnection, VersionIsTheLoadedLibrarys)
{
    // sqlite3_libversion asks the library in use, while the SQLITE_VERSION macro would give the
    // version of the header, which can differ.
    EXPECT_EQ(S(CSqliteConnection::GetVersion()), sqlite3_libversion());
}

TEST(SqliteConnection, BackupAndRestoreThroughAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("backup.db");
    auto db = Open(MemoryDatabase());
    db->Exec("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('kept');");
    db->BackupDatabaseToFile(Velkor::CFilePath(file));
    EXPECT_EQ(Sqlite3(file, "SELECT v FROM t;"), "kept\n");

    // The file is changed from outside after the backup, so "restored" can come from the file
    // alone and not from what the memory database still held.
    Sqlite3(file, "UPDATE t SET v = 'restored';");
    db->RestoreDatabaseFromFile(Velkor::CFilePath(file));
    db->Query("SELECT v FROM t");
    EXPECT_EQ(S(db->GetRowData("v")), "restored");

    EXPECT_THROW_MESSAGE(db->BackupDatabaseToFile(Velkor::CFilePath(dir.filePath("missing/folder/x.db"))),
                         "Sqlite connection failed (14)");
    // A backup that can't open its target must leave the source connection usable and its content
    // as it was.
    db->Query("SELECT v FROM t");
    EXPECT_EQ(S(db->GetRowData("v")), "restored");

    CSqliteConnection closed;
    EXPECT_THROW_MESSAGE(closed.BackupDatabaseToFile(Velkor::CFilePath(file)), "needs an open SQLite database");
}

TEST(SqliteConnection, BoundValuesAreNeverSqlText)
{
    auto db = Open(MemoryDatabase());
    db->Exec("CREATE TABLE t (a TEXT, b TEXT)");
    ASSERT_TRUE(
        db->ExecBound("INSERT INTO t VALUES (?, ?)", {XString("x'); DROP TABLE t; --"), XString::GetNullString()}));
    // The row is found by the very same text, so quote, semicolon and comment marks were stored as
    // characters. A null string is bound as SQL NULL and reads back as null.
    ASSERT_TRUE(db->QueryBound("SELECT a, b FROM t WHERE a = ?", {XString("x'); DROP TABLE t; --")}));
    ASSERT_EQ(db->GetRowsCount(), 1u);
    EXPECT_TRUE(db->GetRowData("b").IsNull());
    EXPECT_THROW_MESSAGE(db->QueryBound("SELECT ?", {}), "Statement has 1 placeholders but 0 values were given");
    EXPECT_THROW_MESSAGE(db->QueryBound("SELECT ?; SELECT 2", {XString("1")}), "must be one statement");
}

// A statement with bound values is prepared once per text and run again with the next values:
// no value of one run stays bound for the next, a run that fails leaves the text usable, a
// change of the table is seen, and past the limit of kept texts statements still run.
TEST(SqliteConnection, BoundStatementsArePreparedOncePerText)
{
    auto db = Open(MemoryDatabase());
    ASSERT_TRUE(db->Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT UNIQUE, b INTEGER)"));
    const char insert[] = "INSERT INTO t (a, b) VALUES (?, ?)";
    for (int i = 1; i <= 50; ++i)
    {
        // Odd rows get their number and even ones NULL. If a value stayed bound from the run
        // before, the even rows would repeat it and count(b) would be 50; as it is, 25 odd numbers
        // from 1 to 49 add up to 625.
        const XString b = i % 2 ? XString(std::to_string(i).c_str()) : XString::GetNullString();
        ASSERT_TRUE(db->ExecBound(insert, {XString(("row " + std::to_string(i)).c_str()), b}));
        EXPECT_EQ(db->GetLastInsertedId(), i);
    }
    EXPECT_EQ(db->GetPreparedStatementCount(), 1u);
    ASSERT_TRUE(db->Query("SELECT count(*), count(b), sum(b), typeof(max(b)) FROM t"));
    EXPECT_EQ(std::string(db->GetRowData(size_t(0), size_t(0)).GetString()), "50");
    EXPECT_EQ(std::string(db->GetRowData(size_t(0), size_t(1)).GetString()), "25");
    EXPECT_EQ(std::string(db->GetRowData(size_t(0), size_t(2)).GetString()), "625");
    // The numbers are bound as text; the INTEGER column turns them into integers when they are
    // stored.
    EXPECT_EQ(std::string(db->GetRowData(size_t(0), size_t(3)).GetString()), "integer");

    // A query of the same text read twice, with a statement of another text between.
    const char select[] = "SELECT a FROM t WHERE b = ?";
    for (const char* b : {"7", "9", "7"})
    {
        ASSERT_TRUE(db->QueryBound(select, {XString(b)}));
        ASSERT_EQ(db->GetRowsCount(), 1u);
        EXPECT_EQ(std::string(db->GetRowData(size_t(0), size_t(0)).GetString()), std::string("row ") + b);
        ASSERT_TRUE(db->ExecBound("UPDATE t SET b = b WHERE id = ?", {XString("1")}));
    }
    // The INSERT, the SELECT and the UPDATE, however often each ran. Statements sent through plain
    // Query or Exec are not kept and do not count.
    EXPECT_EQ(db->GetPreparedStatementCount(), 3u);

    // A failing run (the unique text again) and the text runs on.
    EXPECT_THROW(db->ExecBound(insert, {XString("row 1"), XString("1")}), Velkor::CException);
    ASSERT_TRUE(db->ExecBound(insert, {XString("row 51"), XString("51")}));
    // A column added after the text was prepared.
    ASSERT_TRUE(db->Exec("ALTER TABLE t ADD COLUMN c TEXT DEFAULT 'new'"));
    ASSERT_TRUE(db->QueryBound("SELECT * FROM t WHERE b = ?", {XString("51")}));
    EXPECT_EQ(db->GetColumnsCount(), 4u);
    ASSERT_TRUE(db->QueryBound("SELECT * FROM t WHERE b = ?", {XString("51")}));
    EXPECT_EQ(std::string(db->GetRowData(size_t(0), "c").GetString()), "new");

    // More texts than are kept: every one runs, the kept ones stay at the limit.
    const size_t limit = Velkor::Database::Drivers::kPreparedStatementLimit;
    for (size_t i = 0; i < limit + 10; ++i)
    {
        // The number makes each text different, so none can reuse another's prepared statement.
        // SQLite turns the bound "1" into a number for the addition, hence i + 1.
        const std::string text = "SELECT ? + " + std::to_string(i);
        ASSERT_TRUE(db->QueryBound(text.c_str(), {XString("1")}));
        EXPECT_EQ(std::string(db->GetRowData(size_t(0), size_t(0)).GetString()), std::to_string(i + 1));
    }
    EXPECT_EQ(db->GetPreparedStatementCount(), limit);
    // Closing the connection finalizes them.
    db->Disconnect();
    // SQLite refuses to close a connection with sqlite3_close while prepared statements are left,
    // so they have to be gone along with it.
    EXPECT_EQ(db->GetPreparedStatementCount(), 0u);
}

TEST(ConnectionDurationProfiler, WritesOneProfilingLineUnderTheConnection)
{
    CChannelCapture log;
    {
        // The inner scope ends the profiler's life before the captured messages are read.
        CConnection::CConnectionDurationProfiler profiler("flush");
    }
    const std::vector<stLoggedMessage> messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].category, "vkOrm");
    EXPECT_EQ(messages[0].text.rfind("PROFILING: ", 0), 0u) << messages[0].text;
    EXPECT_EQ(messages[0].file, "vkLibraries/vkDatabase/connection/connection.cpp");
}

TEST(SqliteConnection, NonPersistentOwnerOutlivesASharedDuplicate)
{
    QTemporaryDir dir;
    // It has to be a file: this owner closes its database between statements, and an in-memory one
    // could vanish with the table.
    auto owner = Open(dir.filePath("owner.db").toStdString(), false);
    std::shared_ptr<CConnection> shared = SharedDuplicateInTransaction(*owner);
    // The outermost commit ends the time for which this owner keeps its database open, while the
    // duplicate still refers to what it shared. The query after it must work and find the
    // committed row.
    owner->CommitTransaction();
    // The owner goes on after the outermost commit, while the duplicate still lives.
    ASSERT_TRUE(owner->Query("SELECT count(*) AS n FROM t"));
    EXPECT_EQ(S(owner->GetRowData("n")), "1");
    shared.reset();
    // Writing once more after the duplicate is gone shows that its end neither closes the owner's
    // way to the database nor leaves a lock behind.
    ASSERT_TRUE(owner->Exec("INSERT INTO t VALUES (2)"));
}
