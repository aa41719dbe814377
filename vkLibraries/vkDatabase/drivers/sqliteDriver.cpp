#include "vkLibraries/vkDatabase/drivers/sqliteDriver.h"
#include "vkLibraries/vkDatabase/drivers/driverError.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace Velkor
{
namespace Database
{
namespace Drivers
{
const char* const SqliteLockWaitLimitKey = "cfg/database/sqlite-lock-wait-limit";

sqlite_connection::~sqlite_connection()
{
    Close();
}

void sqlite_connection::Close()
{
    if (statement && !statementPrepared)
        sqlite3_finalize(statement);
    statement = nullptr;
    statementPrepared = false;
    for (auto& entry : prepared)
        sqlite3_finalize(entry.second);
    prepared.clear();
    if (database)
    {
        sqlite3_close_v2(database);
        database = nullptr;
    }
}

namespace
{
typedef std::chrono::steady_clock Clock;

void FinalizeStatement(sqlite_connection& record)
{
    if (!record.statement)
        return;
    if (record.statementPrepared)
    {
        // Kept for the next run of its text.
        sqlite3_reset(record.statement);
        sqlite3_clear_bindings(record.statement);
    }
    else
        sqlite3_finalize(record.statement);
    record.statement = nullptr;
    record.statementPrepared = false;
}

// Waits with growing pauses up to the record's busy wait per step, then gives up;
// marks that SQLite let the step wait (it does not when waiting would deadlock).
int BusyHandler(void* argument, int count)
{
    sqlite_connection& record = *static_cast<sqlite_connection*>(argument);
    record.busyHandlerCalled = true;
    static const int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int slots = sizeof(delays) / sizeof(delays[0]);
    int waited = 0;
    for (int i = 0; i < count && i < slots; ++i)
        waited += delays[i];
    if (count >= slots)
        waited += (count - slots) * 100;
    if (waited >= record.busyWait)
        return 0;
    int delay = count < slots ? delays[count] : 100;
    if (waited + delay > record.busyWait)
        delay = record.busyWait - waited;
    sqlite3_sleep(delay);
    return 1;
}

// The unlock notification of a shared-cache lock.
struct stUnlockWait
{
    std::mutex mutex;
    std::condition_variable signal;
    bool fired = false;
};

void UnlockNotify(void** arguments, int count)
{
    for (int i = 0; i < count; ++i)
    {
        stUnlockWait* wait = static_cast<stUnlockWait*>(arguments[i]);
        std::lock_guard<std::mutex> lock(wait->mutex);
        wait->fired = true;
        wait->signal.notify_all();
    }
}

bool IsLocked(int code)
{
    return (code & 0xFF) == SQLITE_LOCKED;
}

// Waits until the connection that holds the shared-cache lock ends its transaction.
// False for a deadlock or when the lock outlasts the time left.
bool WaitForUnlock(sqlite_connection& record, Clock::time_point deadline)
{
    stUnlockWait wait;
    if (sqlite3_unlock_notify(record.database, UnlockNotify, &wait) != SQLITE_OK)
        return false; // SQLite found a deadlock
    std::unique_lock<std::mutex> lock(wait.mutex);
    const bool fired = wait.signal.wait_until(lock, deadline, [&wait] { return wait.fired; });
    lock.unlock();
    if (!fired)
    {
        // Cancel the notification before the wait record goes away.
        sqlite3_unlock_notify(record.database, nullptr, nullptr);
        std::lock_guard<std::mutex> again(wait.mutex);
    }
    return fired;
}

// "60 s", "1.5 s", "40 ms": the wait limit as the messages give it, to the millisecond.
std::string LimitText(long milliseconds)
{
    char text[32];
    if (milliseconds % 1000 == 0)
        std::snprintf(text, sizeof text, "%ld s", milliseconds / 1000);
    else if (milliseconds < 1000)
        std::snprintf(text, sizeof text, "%ld ms", milliseconds);
    else
    {
        std::snprintf(text, sizeof text, "%.3f", milliseconds / 1000.0);
        std::string seconds(text);
        seconds.erase(seconds.find_last_not_of('0') + 1);
        return seconds + " s";
    }
    return text;
}

// The first wait on another program's lock of a file is told once in the run, with its bound;
// each round of it only on the progress channel (the command line's -verbose).
void TellBusyWait(const sqlite_connection& record, const char* text)
{
    static std::mutex mutex;
    static std::set<std::string> told;
    const std::string path(record.path.GetAsString().IsNull() ? "" : record.path.GetAsPCXSTR());
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        first = told.insert(path).second;
    }
    if (first && IsChannelActive(MessageCenter::g_channelError))
        VK_TRACE(MessageCenter::g_channelError,
                 "Warning: The SQLite database [%s] is locked by another program; the run waits for its lock up to "
                 "%s (setting %s, in milliseconds)\n",
                 path.c_str(), LimitText(record.lockWaitLimit < 0 ? 0 : record.lockWaitLimit).c_str(),
                 SqliteLockWaitLimitKey);
    if (IsChannelActive(MessageCenter::g_channelProgress))
    {
        static const stLocationInfo location(__FILE__, __LINE__, "sqlite_driver::SendQuery");
        vkTraceFileLineCategoryWritter(*MessageCenter::g_channelProgress, location)
            .Write("#WARNING: Sqlite database [%s] BUSY (locked by other thread or process). Waiting %d "
                   "msec\nQuery:%s",
                   record.path.GetAsPCXSTR(), record.busyWait, text);
    }
}

Clock::time_point Deadline(const sqlite_connection& record)
{
    return Clock::now() + std::chrono::milliseconds(record.lockWaitLimit < 0 ? 0 : record.lockWaitLimit);
}

// Runs a step or a prepare, waiting for other connections' locks: a BUSY waits in
// rounds of the busy wait, a shared-cache lock until it is released; both give up
// at a deadlock or after the record's wait limit. Returns the call's last result.
template <class TCall, class TRetry>
int CallWithWait(sqlite_connection& record, const char* text, TCall call, TRetry prepareRetry)
{
    const Clock::time_point deadline = Deadline(record);
    record.lockWaitUsedUp = false;
    for (;;)
    {
        record.busyHandlerCalled = false;
        const int code = call();
        if (IsLocked(code))
        {
            if (!WaitForUnlock(record, deadline))
            {
                record.lockWaitUsedUp = Clock::now() >= deadline;
                return code;
            }
            prepareRetry();
            continue;
        }
        if (code != SQLITE_BUSY)
            return code;
        if (!record.busyHandlerCalled)
            return code; // a deadlock
        if (Clock::now() >= deadline)
        {
            record.lockWaitUsedUp = true;
            return code;
        }
        TellBusyWait(record, text);
        CTimeHelper::Sleep(record.busyWait);
        prepareRetry();
    }
}

int StepWithWait(sqlite_connection& record, const char* text)
{
    sqlite3_stmt* statement = record.statement;
    return CallWithWait(
        record, text, [statement] { return sqlite3_step(statement); }, [statement] { sqlite3_reset(statement); });
}

int PrepareWithWait(sqlite_connection& record, const char* text, sqlite3_stmt** statement, const char** tail)
{
    return CallWithWait(
        record, text, [&] { return sqlite3_prepare_v2(record.database, text, -1, statement, tail); },
        [statement] {
            if (*statement)
                sqlite3_finalize(*statement);
            *statement = nullptr;
        });
}

bool IsBlankText(const char* text)
{
    for (; *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

[[noreturn]] void ThrowStepError(sqlite_connection& record, int code, const char* text)
{
    FinalizeStatement(record);
    sqlite_driver::ThrowSqliteError(record, code,
                                    XString(String::CSmartStringFormat::FromFormat(
                                        "Sqlite get data next row failed (%d)\nQuery:\n%ts", code, XString(text))),
                                    XString(text));
}

// Drops the statement a failed prepare may have left and raises the prepare's error.
[[noreturn]] void ThrowPrepareFailure(sqlite_connection& record, sqlite3_stmt* statement, const char* text)
{
    if (statement)
        sqlite3_finalize(statement);
    sqlite_driver::ThrowSqliteError(
        record, record.status,
        XString(String::CSmartStringFormat::FromFormat("Sqlite prepare query failed (%d)", record.status)),
        XString(text));
}
} // namespace

namespace
{
// Why a database file the user may not write can't be read, where the engine's words ("unable to
// open database file", "attempt to write a readonly database") name no file: in WAL mode SQLite
// reads through the files NAME-wal and NAME-shm beside it, made when they are not there; a journal
// of a write that did not end is rolled back before any read. An empty text where neither is it.
// The engine follows a link to the file it names and keeps these files beside that one, which is
// then named in full.
std::string ReadOnlyReason(const std::string& given, int code, int extended)
{
    if ((code & 0xFF) != SQLITE_CANTOPEN && (code & 0xFF) != SQLITE_READONLY)
        return std::string();
    struct stat status;
    char* resolved =
        ::lstat(given.c_str(), &status) == 0 && S_ISLNK(status.st_mode) ? ::realpath(given.c_str(), nullptr) : nullptr;
    const bool linked = resolved != nullptr;
    const std::string path = linked ? resolved : given;
    std::free(resolved);
    const std::string::size_type slash = path.find_last_of('/');
    const std::string name = linked ? path : slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string beside = linked ? " beside the file the link names" : " beside it";
    const std::string advice = "; let it, or take the database out of WAL mode: PRAGMA journal_mode=DELETE)";
    if (extended == SQLITE_READONLY_ROLLBACK)
        return " (the journal [" + name + "-journal] of a write that did not end lies" + beside +
               ", which SQLite rolls back before it reads, and this user may not write the database or its folder)";
    std::ifstream file(path, std::ios::binary);
    unsigned char header[20] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || header[18] != 2 || header[19] != 2)
        return std::string();
    std::string unreadable;
    std::string missing;
    for (const char* suffix : {"-wal", "-shm"})
    {
        const std::string companion = path + suffix;
        if (::access(companion.c_str(), F_OK) != 0)
            missing += (missing.empty() ? "[" : " and [") + name + suffix + "]";
        else if (::access(companion.c_str(), R_OK) != 0)
            unreadable += (unreadable.empty() ? "[" : " and [") + name + suffix + "]";
    }
    if (!unreadable.empty())
        return " (the database is in WAL mode: SQLite reads it through " + unreadable + beside +
               ", which this user may not read" + advice;
    if (!missing.empty() && ::access(folder.c_str(), W_OK) != 0)
        return " (the database is in WAL mode: SQLite reads it through " + missing + ", which it makes" + beside +
               ", and this user may not write the folder" + (linked ? " [" + folder + "]" : std::string()) + advice;
    return std::string();
}
} // namespace

namespace sqlite_driver
{
void ThrowSqliteError(const sqlite_connection& record, int code, const XString& message, const XString& debugData)
{
    const int number = record.database ? sqlite3_errcode(record.database) : code;
    std::string text = record.database ? sqlite3_errmsg(record.database) : sqlite3_errstr(code);
    // A database file is named where the failure is reported; in-memory stores are not files.
    const std::string path(record.path.GetAsString().IsNull() ? "" : record.path.GetAsPCXSTR());
    const bool file = !path.empty() && path != ":memory:" && (record.fileName || path.compare(0, 5, "file:") != 0);
    if (file)
        text += ReadOnlyReason(path, number, record.database ? sqlite3_extended_errcode(record.database) : code);
    // A lock that outlasted the wait: how long that was and what bounds it.
    if (record.lockWaitUsedUp && ((number & 0xFF) == SQLITE_BUSY || (number & 0xFF) == SQLITE_LOCKED))
        text += "; the lock was not released within " + LimitText(record.lockWaitLimit < 0 ? 0 : record.lockWaitLimit) +
                " (setting " + SqliteLockWaitLimitKey + ", in milliseconds)";
    CException exception;
    exception << exception_formatted_message(message) << exception_error_number(number)
              << exception_trace_data(XString(text.c_str())) << exception_debug_data(debugData)
              << exception_location(
                     XString(String::CSmartStringFormat::FromFormat("SQLite - %ts", record.path.GetAsString())));
    if (file)
        exception.SetLocationFile(record.path.GetAsString());
    VK_THROW_EXCEPTION(AttachEngineReason(exception, text.c_str()));
}

namespace
{
// The engine keeps no memory statistics (nothing reads them): each of its allocations then takes
// no global lock. Must come before the engine's first use; later it is refused and changes nothing.
void ConfigureEngine()
{
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

// Whether the WAL log file is there beside the database file, which the engine keeps beside the
// file a link names.
bool HasWalLog(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    const std::string log = (resolved ? std::string(resolved) : path) + "-wal";
    std::free(resolved);
    return ::access(log.c_str(), F_OK) == 0;
}
} // namespace

bool Connect(sqlite_connection& record)
{
    ConfigureEngine();
    record.Close();
    const std::string given(record.path.GetAsString().IsNull() ? "" : record.path.GetAsPCXSTR());
    // The engine takes a name that begins with "file:" for a URI even without SQLITE_OPEN_URI, and
    // ":memory:" for a database of its own in memory.
    const bool special = given.compare(0, 5, "file:") == 0 || given == ":memory:";
    const std::string opened = record.fileName && special ? "./" + given : given;
    int flags = record.fileName ? 0 : SQLITE_OPEN_URI;
    if (!record.readOnly)
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    else
        flags |= HasWalLog(opened) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int code = sqlite3_open_v2(opened.c_str(), &record.database, flags, nullptr);
    if (code != SQLITE_OK)
    {
        const XString message(String::CSmartStringFormat::FromFormat("Sqlite connection failed (%d)", code));
        try
        {
            ThrowSqliteError(record, code, message, record.path.GetAsString());
        }
        catch (...)
        {
            record.Close();
            throw;
        }
    }
    static std::atomic<unsigned long long> openings(0);
    record.opening = ++openings;
    CSettings& settings = CSettingsSingleton::Instance();
    record.lockWaitLimit = settings.HasStorage() ? settings.GetLong(XString(SqliteLockWaitLimitKey), 60000) : 60000;
    sqlite3_busy_handler(record.database, BusyHandler, &record);
    return true;
}

bool SendQuery(sqlite_connection& record, const char* text, Containers::IInsertable<int>* ids)
{
    if (!record.database)
        VK_THROW_EXCEPTION_MSG("Sqlite database [%s] is not open", record.path.GetAsPCXSTR());
    FinalizeStatement(record);
    const char* remaining = text;
    for (;;)
    {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        record.status = PrepareWithWait(record, remaining, &statement, &tail);
        if (record.status != SQLITE_OK)
            ThrowPrepareFailure(record, statement, text);
        const bool last = !tail || IsBlankText(tail);
        // A piece without a statement (blanks, a comment) keeps the statement before it
        // for reading.
        if (statement)
        {
            FinalizeStatement(record);
            record.statement = statement;
            record.status = StepWithWait(record, text);
            if (record.status != SQLITE_ROW && record.status != SQLITE_DONE && record.status != SQLITE_OK)
                ThrowStepError(record, record.status, text);
            if (ids)
                ids->Insert(static_cast<int>(sqlite3_last_insert_rowid(record.database)));
        }
        if (last)
            return true;
        remaining = tail;
    }
}

namespace
{
// `keep` is SQLITE_TRANSIENT (SQLite copies the text) or SQLITE_STATIC (the text outlives the use).
int BindValue(sqlite3_stmt* statement, int place, const XString& value, sqlite3_destructor_type keep)
{
    return value.IsNull() ? sqlite3_bind_null(statement, place)
                          : sqlite3_bind_text(statement, place, value.GetString(), int(value.GetLength()), keep);
}
int BindValue(sqlite3_stmt* statement, int place, const stBindValue& value, sqlite3_destructor_type keep)
{
    return value.integer ? sqlite3_bind_int64(statement, place, static_cast<sqlite3_int64>(value.number))
                         : BindValue(statement, place, value.text, keep);
}

template <class Value>
bool SendBound(sqlite_connection& record, const char* text, const std::vector<Value>& values)
{
    if (!record.database)
        VK_THROW_EXCEPTION_MSG("Sqlite database [%s] is not open", record.path.GetAsPCXSTR());
    FinalizeStatement(record);
    sqlite3_stmt* statement = nullptr;
    const auto kept = record.prepared.find(text);
    if (kept != record.prepared.end())
    {
        statement = kept->second;
        record.statement = statement;
        record.statementPrepared = true;
    }
    else
    {
        const char* tail = nullptr;
        record.status = PrepareWithWait(record, text, &statement, &tail);
        if (record.status != SQLITE_OK || !statement)
            ThrowPrepareFailure(record, statement, text);
        record.statement = statement;
        if (tail && !IsBlankText(tail))
        {
            FinalizeStatement(record);
            VK_THROW_EXCEPTION(CException()
                               << exception_formatted_message("A statement with bound values must be one statement")
                               << exception_debug_data(XString(text)));
        }
        if (record.prepared.size() < kPreparedStatementLimit)
        {
            record.prepared.emplace(text, statement);
            record.statementPrepared = true;
        }
    }
    const int count = sqlite3_bind_parameter_count(statement);
    if (count != static_cast<int>(values.size()))
    {
        FinalizeStatement(record);
        VK_THROW_EXCEPTION(
            CException() << exception_formatted_message("Statement has %d placeholders but %d values were given", count,
                                                        values.size())
                         << exception_debug_data(XString(text)));
    }
    // A statement without result columns is done in its one step below, while the values live:
    // SQLite may read their texts in place, and the bindings are cleared after the step.
    const bool inPlace = sqlite3_column_count(statement) == 0;
    for (int i = 0; i < count; ++i)
    {
        const int code = BindValue(statement, i + 1, values[i], inPlace ? SQLITE_STATIC : SQLITE_TRANSIENT);
        if (code != SQLITE_OK)
        {
            FinalizeStatement(record);
            ThrowSqliteError(record, code,
                             XString(String::CSmartStringFormat::FromFormat("Sqlite bind value failed (%d)", code)),
                             XString(text));
        }
    }
    record.status = StepWithWait(record, text);
    if (record.status != SQLITE_ROW && record.status != SQLITE_DONE && record.status != SQLITE_OK)
        ThrowStepError(record, record.status, text);
    if (inPlace)
        sqlite3_clear_bindings(statement);
    return true;
}
} // namespace

bool SendQueryBound(sqlite_connection& record, const char* text, const std::vector<XString>& values)
{
    return SendBound(record, text, values);
}

bool SendQueryBound(sqlite_connection& record, const char* text, const std::vector<stBindValue>& values)
{
    return SendBound(record, text, values);
}

void RetrieveNextRow(sqlite_connection& record, data_rows& rows)
{
    if (rows.IsComplete() || record.status == SQLITE_DONE || !record.statement)
    {
        rows.SetComplete(true);
        return;
    }
    const int columns = sqlite3_column_count(record.statement);
    const char** row = rows.AppendRow();
    for (int i = 0; i < columns && size_t(i) < rows.GetColumnsCount(); ++i)
    {
        // One locking call into the statement a cell: its value is then read without the lock, as a
        // record is used by one thread at a time.
        sqlite3_value* value = sqlite3_column_value(record.statement, i);
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL)
            continue;
        // An integer is written here, not converted into a text of the statement's value.
        if (type == SQLITE_INTEGER)
        {
            char text[24];
            const char* end = std::to_chars(text, text + sizeof(text), sqlite3_value_int64(value)).ptr;
            row[i] = rows.StoreCell(text, size_t(end - text));
            continue;
        }
        // The cell keeps the text up to its first NUL.
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (text)
            row[i] = rows.StoreCell(text, std::strlen(text));
    }
    record.status = sqlite3_step(record.statement);
    if (record.status == SQLITE_ROW)
        return;
    if (record.status == SQLITE_DONE)
    {
        FinalizeStatement(record);
        rows.SetComplete(true);
        return;
    }
    const int code = record.status;
    rows.SetComplete(true);
    FinalizeStatement(record);
    ThrowSqliteError(record, code,
                     XString(String::CSmartStringFormat::FromFormat("Sqlite retrieve next row failed (%d)", code)),
                     XString::GetNullString());
}
} // namespace sqlite_driver

data_header* RetrieveDataHeader(sqlite_connection& record)
{
    if (!VK_CHECK(record.statement != nullptr, "RetrieveDataHeader"))
        return nullptr;
    std::unique_ptr<data_header> header(new data_header());
    const int count = sqlite3_column_count(record.statement);
    header->SetColumnsCount(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        int code = 0;
        switch (sqlite3_column_type(record.statement, i))
        {
        case SQLITE_INTEGER: code = 11; break;
        case SQLITE_FLOAT: code = 6; break;
        case SQLITE_TEXT: code = 254; break;
        case SQLITE_BLOB: code = 19; break;
        case SQLITE_NULL: code = 0; break;
        default: VK_CHECK(false, "RetrieveDataHeader"); code = 19;
        }
        const char* name = sqlite3_column_name(record.statement, i);
        header->SetColumn(size_t(i), XString(name ? name : ""), 0, code);
    }
    return header.release();
}
} // namespace Drivers
} // namespace Database
} // namespace Velkor
