#include "dbTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkLibraries/vkDatabase/drivers/sqliteDriver.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

using namespace Velkor::Database;
using namespace VkDbTest;

namespace
{
typedef std::chrono::steady_clock Clock;

long Milliseconds(Clock::time_point since)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

std::unique_ptr<CSqliteConnection> OpenConnection(const std::string& path)
{
    return std::unique_ptr<CSqliteConnection>(new CSqliteConnection(Velkor::CFilePath(path.c_str()), true));
}
} // namespace

// Shared cache: a statement that meets another connection's table lock waits for it.
TEST(SqliteLocks, SharedCacheLockWaitsUntilTheOtherTransactionEnds)
{
    const std::string name = MemoryDatabase();
    auto holder = OpenConnection(name);
    holder->Exec("CREATE TABLE t (v)");
    holder->BeginTransaction();
    holder->Exec("INSERT INTO t VALUES ('first')");

    std::promise<void> started;
    auto waiter = std::async(std::launch::async, [&] {
        auto other = OpenConnection(name);
        started.set_value();
        const Clock::time_point begin = Clock::now();
        other->Exec("INSERT INTO t VALUES ('second')");
        return Milliseconds(begin);
    });
    started.get_future().wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder->CommitTransaction();
    EXPECT_GE(waiter.get(), 200);
    holder->Query("SELECT count(*) AS n FROM t");
    EXPECT_EQ(S(holder->GetRowData("n")), "2");
}

TEST(SqliteLocks, SharedCacheDeadlockFailsAtOnce)
{
    const std::string name = MemoryDatabase();
    auto first = OpenConnection(name);
    auto second = OpenConnection(name);
    first->Exec("CREATE TABLE t1 (v); CREATE TABLE t2 (v)");
    first->BeginTransaction();
    first->Query("SELECT * FROM t1");
    second->BeginTransaction();
    second->Query("SELECT * FROM t2");

    // The first waits for the second's lock on t2 …
    auto blocked = std::async(std::launch::async, [&] { return first->Exec("INSERT INTO t2 VALUES (1)"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // … so the second, which would wait for the first, fails at once.
    const Clock::time_point begin = Clock::now();
    const long code = ThrownErrorNumber([&] { second->Exec("INSERT INTO t1 VALUES (1)"); });
    EXPECT_EQ(code & 0xFF, SQLITE_LOCKED);
    EXPECT_LT(Milliseconds(begin), 1000);
    second->RollbackTransaction();
    EXPECT_TRUE(blocked.get());
    first->CommitTransaction();
}

TEST(SqliteLocks, SharedCacheWaitEndsAtTheLimit)
{
    CScopedLongSetting limit(Drivers::SqliteLockWaitLimitKey, 300);
    const std::string name = MemoryDatabase();
    auto holder = OpenConnection(name);
    auto waiter = OpenConnection(name);
    holder->Exec("CREATE TABLE t (v)");
    holder->BeginTransaction();
    holder->Exec("INSERT INTO t VALUES (1)");
    const Clock::time_point begin = Clock::now();
    EXPECT_THROW_MESSAGE(waiter->Query("SELECT * FROM t"), "Sqlite get data next row failed (6)");
    EXPECT_GE(Milliseconds(begin), 250);
    holder->CommitTransaction();
}

// Separate caches on one file: a busy file waits in rounds, each on the progress channel only (the
// command line's -verbose); the wait is told once as a warning naming the file and its bound.
TEST(SqliteLocks, BusyFileWaitsInRoundsUntilReleased)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("busy.db").toStdString();
    auto holder = OpenConnection(file);
    holder->Exec("CREATE TABLE t (v)");
    holder->Exec("BEGIN EXCLUSIVE");
    CChannelCapture messages(Velkor::MessageCenter::g_channelProgress);
    CChannelCapture shown(Velkor::MessageCenter::g_channelMessage);
    CChannelCapture errors(Velkor::MessageCenter::g_channelError);
    auto waiter = std::async(std::launch::async, [&] {
        auto other = OpenConnection(file);
        const Clock::time_point begin = Clock::now();
        other->Exec("INSERT INTO t VALUES (1)");
        return Milliseconds(begin);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    holder->Exec("COMMIT");
    const long waited = waiter.get();
    EXPECT_GE(waited, 1200);
    size_t warnings = 0;
    for (const auto& message : messages.Messages())
        warnings += message.text.find("#WARNING: Sqlite database [" + file + "] BUSY") == 0;
    // One warning per round of a busy wait and a pause (about a second).
    EXPECT_GE(warnings, 1u);
    EXPECT_LE(warnings, size_t(waited / 900 + 1));
    EXPECT_TRUE(shown.Messages().empty()) << shown.Messages().front().text;
    std::vector<std::string> told;
    for (const auto& message : errors.Messages())
        told.push_back(message.text);
    EXPECT_EQ(told, std::vector<std::string>{"Warning: The SQLite database [" + file +
                                             "] is locked by another program; the run waits for its lock up to 60 s "
                                             "(setting cfg/database/sqlite-lock-wait-limit, in milliseconds)\n"});
}

TEST(SqliteLocks, BusyFileEndsAtTheLimitOrAtADeadlock)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("busy.db").toStdString();
    {
        CScopedLongSetting limit(Drivers::SqliteLockWaitLimitKey, 1200);
        auto holder = OpenConnection(file);
        auto waiter = OpenConnection(file);
        holder->Exec("CREATE TABLE t (v)");
        holder->Exec("BEGIN EXCLUSIVE");
        const Clock::time_point begin = Clock::now();
        // The statement cannot even be prepared while the schema is locked; the failure says how
        // long it waited and which setting bounds that.
        try
        {
            waiter->Exec("INSERT INTO t VALUES (1)");
            ADD_FAILURE() << "no failure on a locked file";
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_EQ(S(e.GetMessage()).rfind("Sqlite prepare query failed (5)", 0), 0u) << S(e.GetMessage());
            EXPECT_EQ(S(e.GetDynamicParam(XString("reason"))),
                      "database is locked; the lock was not released within 1.2 s (setting "
                      "cfg/database/sqlite-lock-wait-limit, in milliseconds)");
        }
        EXPECT_GE(Milliseconds(begin), 1100);
        EXPECT_LT(Milliseconds(begin), 4000);
        holder->Exec("COMMIT");
    }
    // A limit under a second is told in milliseconds, not rounded to "0.0 s".
    for (const auto& limitAndText : {std::make_pair(40L, "40 ms"), std::make_pair(5L, "5 ms")})
    {
        CScopedLongSetting limit(Drivers::SqliteLockWaitLimitKey, limitAndText.first);
        auto holder = OpenConnection(file);
        auto waiter = OpenConnection(file);
        holder->Exec("BEGIN EXCLUSIVE");
        try
        {
            waiter->Exec("INSERT INTO t VALUES (1)");
            ADD_FAILURE() << "no failure on a locked file";
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_EQ(S(e.GetDynamicParam(XString("reason"))),
                      std::string("database is locked; the lock was not released within ") + limitAndText.second +
                          " (setting cfg/database/sqlite-lock-wait-limit, in milliseconds)");
        }
        holder->Exec("COMMIT");
    }
    // Both read, one takes the write lock: the other can never get it and fails at once.
    auto first = OpenConnection(file);
    auto second = OpenConnection(file);
    first->BeginTransaction();
    first->Query("SELECT * FROM t");
    second->BeginTransaction();
    second->Query("SELECT * FROM t");
    first->Exec("INSERT INTO t VALUES (2)");
    const Clock::time_point begin = Clock::now();
    EXPECT_EQ(ThrownErrorNumber([&] { second->Exec("INSERT INTO t VALUES (3)"); }) & 0xFF, SQLITE_BUSY);
    EXPECT_LT(Milliseconds(begin), 450); // a busy handler would have waited 500 ms
    second->RollbackTransaction();
    first->CommitTransaction();
}

// A name given in a connection string names a file as it stands: one that begins with "file:" is that
// file, not a URI of another (which the engine would make, empty); a busy wait on it names it so.
TEST(SqliteLocks, AFileNamedInAConnectionStringIsNeverAUri)
{
    QTemporaryDir dir;
    // The working folder is put back however the test ends.
    struct stBack
    {
        QString before = QDir::currentPath();
        ~stBack() { QDir::setCurrent(before); }
    } back;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    auto holder = OpenConnection("./file:busy.db");
    holder->Exec("CREATE TABLE t (v); INSERT INTO t VALUES (1)");
    const Adapters::IDatabaseAdapter& adapter = Adapters::GetAdapter(XString("sqlite"));
    std::shared_ptr<IConnectionParams> params =
        adapter.CreateDatabaseConnectionParams(XString("filename=file:busy.db;"));
    holder->Exec("BEGIN EXCLUSIVE");
    CChannelCapture messages(Velkor::MessageCenter::g_channelProgress);
    auto reader = std::async(std::launch::async, [&] {
        std::unique_ptr<CConnection> other(adapter.CreateAndConnectDatabaseConnection(*params));
        other->Query("SELECT count(*) AS n FROM t");
        return S(other->GetRowData("n"));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    holder->Exec("COMMIT");
    const std::string rows = reader.get();
    holder.reset();
    const std::string files = QDir(".").entryList(QDir::Files, QDir::Name).join(" ").toStdString();
    EXPECT_EQ(rows, "1");
    EXPECT_EQ(files, "file:busy.db");
    size_t warnings = 0;
    for (const auto& message : messages.Messages())
        warnings += message.text.find("#WARNING: Sqlite database [file:busy.db] BUSY") == 0;
    EXPECT_GE(warnings, 1u);
    // Nor is ":memory:" the engine's own empty database where a file has that name.
    OpenConnection("./:memory:")->Exec("CREATE TABLE m (v); INSERT INTO m VALUES (2)");
    std::unique_ptr<CConnection> memory(adapter.CreateAndConnectDatabaseConnection(
        *adapter.CreateDatabaseConnectionParams(XString("filename=:memory:;"))));
    memory->Query("SELECT v FROM m");
    EXPECT_EQ(S(memory->GetRowData("v")), "2");
}
