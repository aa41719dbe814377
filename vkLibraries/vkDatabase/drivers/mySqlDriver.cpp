/*
 * Carries statements and their results over one mysql_connection record, which holds the handle,
 * the open result and a flag for a first result not yet taken. Connect makes the handle, Send
 * posts a text and sets the flag, and RetrieveDataHeader opens the next result, whose rows
 * RetrieveRows then streams. Results arrive unbuffered, so anything left over is drained before
 * the connection is used for another statement. A lost connection counts as a time-out only when
 * the CServerWait around the call has also run out.
 */
#include "vkLibraries/vkDatabase/drivers/mySqlDriver.h"
#include "vkLibraries/vkDatabase/drivers/driverError.h"
#include "vkLibraries/vkDatabase/databaseNull.h"

#include "vkCore/vkExceptions/exception.h"

#include <mysql.h>
#include <errmsg.h>
#include <mysqld_error.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <string>

#include <netdb.h>

namespace Velkor
{
namespace Database
{
namespace Drivers
{
// Destroying the record ends the connection, so an owner need not call Close first.
mysql_connection::~mysql_connection()
{
    mysql_driver::Close(*this);
}

namespace
{

// Turns empty text into null as well, which leaves the choice to the client library's default.
const char* TextOrNull(const XString& text)
{
    return text.IsNullOrEmpty() ? nullptr : text.GetString();
}

[[noreturn]] void ThrowTimeout(const mysql_connection& record, unsigned int number)
{
    ThrowAnswerTimeout("MySql", record.host, record.port == NullInteger ? MYSQL_PORT : record.port, long(number),
                       record.lastQuery, record.timeout);
}

// Reads and discards the remaining rows, then clears the pointer so that a new result can be
// stored without leaking the old one.
void DrainResult(mysql_connection& record)
{
    if (!record.result)
        return;
    while (mysql_fetch_row(record.result))
    {
    }
    mysql_free_result(record.result);
    record.result = nullptr;
}

// Moves to the next result of a multi-statement text: false when there is none; an
// error of a later statement raises.
bool NextResult(mysql_connection& record)
{
    // Started just before the call, so TimedOut measures this one wait and can tell a time-out
    // from a connection that dropped early.
    const CServerWait wait(record.timeout);
    const int code = mysql_next_result(record.handle);
    if (code > 0 && mysql_errno(record.handle) == CR_SERVER_LOST && wait.TimedOut())
        ThrowTimeout(record, CR_SERVER_LOST);
    if (code > 0)
        mysql_driver::ThrowConnectionErrorException(record, "Probably multi-statement error");
    return code == 0;
}

// The returned codes go into the data header's columns. A type missing from the list falls out of
// the switch and raises, so a new server type needs a case here before queries returning it can be
// read.
int MapType(int type, const char* column, const XString& query)
{
    switch (type)
    {
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_TIMESTAMP2:
    case MYSQL_TYPE_NEWDECIMAL: return 2;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return 6;
    case MYSQL_TYPE_NULL: return 0;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_NEWDATE:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIME2: return 14;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING: return 254;
    case MYSQL_TYPE_JSON:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY: return 19;
    }
    VK_THROW_EXCEPTION_MSG("Unkown mysql type [%d] for column [%s] in query [%ts]", type, column, query);
}
} // namespace

namespace mysql_driver
{
// Wider than the test in Send, which repeats a statement only for the two client-side numbers and
// not for a killed connection.
bool IsConnectionLost(long errorNumber)
{
    // A connection killed on the server reports 1927 before it reads as gone.
    return errorNumber == CR_SERVER_GONE_ERROR || errorNumber == CR_SERVER_LOST || errorNumber == ER_CONNECTION_KILLED;
}

void ThrowConnectionErrorException(const mysql_connection& record, const char* text)
{
    // Without a handle there is nothing to ask for an error, so number 0 and a fixed text stand
    // in.
    const unsigned int number = record.handle ? mysql_errno(record.handle) : 0;
    const char* message = record.handle ? mysql_error(record.handle) : "no client handle";
    CException exception;
    exception << exception_formatted_message("MySql query failed (statusCode:%d, errorCode:%d)\n[%s] ", record.status,
                                             number, text)
              << exception_error_code(XString(message)) << exception_error_number(long(number))
              << exception_debug_data(record.lastQuery) << exception_trace_data(XString(text));
    VK_THROW_EXCEPTION(AttachEngineReason(exception, message));
}

void Connect(mysql_connection& record)
{
    // Drops an earlier connection first, so calling Connect again on the same record does not leak
    // its handle.
    Close(record);
    record.handle = mysql_init(nullptr);
    if (!record.handle)
        VK_THROW_EXCEPTION_MSG("MySql connection failed: the client library could not make a handle");
    record.timeout = ServerTimeoutSeconds();
    const unsigned int timeout = static_cast<unsigned int>(record.timeout);
    // Options take effect when the connection is made, so all of them have to be set between
    // mysql_init and mysql_real_connect.
    mysql_options(record.handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(record.handle, MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_options(record.handle, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    mysql_options(record.handle, MYSQL_OPT_COMPRESS, nullptr);
    // utf8mb4: MariaDB's "utf8" holds no 4-byte characters.
    mysql_options(record.handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    long port = record.port;
    if (port == NullInteger)
        port = MYSQL_PORT;
    // Checked before the cast to unsigned below, where a negative port would become a huge number;
    // 70000 is refused as well.
    if (port < 0 || port > 65535)
    {
        Close(record);
        VK_THROW_EXCEPTION_MSG("MySql connection failed: invalid port %d", port);
    }
    // Multi-statement texts depend on these flags: without them the server refuses a text holding
    // several statements.
    const unsigned long flags = CLIENT_COMPRESS | CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS;
    const CServerWait wait(record.timeout);
    // The password alone bypasses TextOrNull: an empty one is passed as an empty string, and only
    // a null one as null.
    if (!mysql_real_connect(record.handle, TextOrNull(record.host), TextOrNull(record.user),
                            record.password.IsNull() ? nullptr : record.password.GetString(),
                            TextOrNull(record.catalog), static_cast<unsigned int>(port), nullptr, flags))
    {
        // Number and text are taken before Close, because the handle that owns them is released
        // there.
        const long number = long(mysql_errno(record.handle));
        const std::string text = ConnectFailureInWords(number, mysql_error(record.handle));
        Close(record);
        ThrowConnectFailure("MySql", record.host, port, number, text.c_str(), record.timeout, wait.TimedOut());
    }
    // Clears a flag left from an earlier connection, which would make the next Send look for a
    // result that does not exist here.
    record.firstResultPending = false;
}

// For error 2003 on Linux, "Can't connect to server on 'db' (111)" becomes "Can't connect to
// server on 'db' (Connection refused)". Text is returned unchanged when the error is not a
// client-library one, when it does not end in a number, or when that number cannot be put in
// words.
std::string ConnectFailureInWords(long errorNumber, const std::string& text)
{
    // Group 1 is the text to keep, group 3 a number in brackets and group 4 one after "system
    // error: ". The class [\s\S] lets the text span lines, which a dot would not.
    static const std::regex trailing("^([\\s\\S]*?)(\\((-?[0-9]+)\\)|system error: (-?[0-9]+))\\s*$");
    std::smatch match;
    if (errorNumber < CR_MIN_ERROR || errorNumber > CR_MAX_ERROR || !std::regex_match(text, match, trailing))
        return text;
    const bool parenthesised = match[3].matched;
    // strtol sets errno only on failure, so an old ERANGE must be cleared first. The int limits
    // are tested too, since a 64-bit long accepts numbers that the cast below would cut.
    errno = 0;
    const long read = std::strtol((parenthesised ? match[3] : match[4]).str().c_str(), nullptr, 10);
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX)
        return text;
    const int number = static_cast<int>(read);
    std::string words;
    // A failed name lookup may carry a getaddrinfo code, negative on Linux (-2 is an unknown
    // name), or a plain errno; the sign decides which function words it.
    if (errorNumber == CR_UNKNOWN_HOST)
        words = number < 0 ? ::gai_strerror(number) : std::strerror(number);
    else if (number == EINPROGRESS && (errorNumber == CR_CONN_HOST_ERROR || errorNumber == CR_CONNECTION_ERROR))
        words = "no server accepted the connection";
    else if (number > 0)
        words = std::strerror(number);
    else
        return text;
    return match[1].str() + (parenthesised ? "(" + words + ")" : "system error: " + words);
}

void Close(mysql_connection& record)
{
    // The result goes first, because freeing an unbuffered one may still read from the connection.
    ReleaseAndClear(record.result, mysql_free_result);
    ReleaseAndClear(record.handle, mysql_close);
}

unsigned long ConnectionId(const mysql_connection& record)
{
    return record.handle ? mysql_thread_id(record.handle) : 0;
}

bool HasMoreResults(const mysql_connection& record)
{
    // Looks past the current result only: a first result still waiting in firstResultPending does
    // not count.
    return record.handle && mysql_more_results(record.handle);
}

// For "INSERT a; INSERT b" with an id list, the first pass takes the pending result, sees more to
// come and inserts id 1. The second pass moves on, finds nothing further and breaks, and the
// insert after the loop adds id 2.
void CollectPendingResults(mysql_connection& record, Containers::IInsertable<int>* ids)
{
    for (;;)
    {
        DrainResult(record);
        if (record.firstResultPending)
            record.firstResultPending = false;
        else if (!NextResult(record))
            break;
        record.result = mysql_use_result(record.handle);
        // A null result is normal for a statement without rows, so only the error number shows a
        // failure.
        if (!record.result && mysql_errno(record.handle))
            ThrowConnectionErrorException(record, "Probably multi-statement error");
        if (!mysql_more_results(record.handle))
            break;
        if (ids)
            ids->Insert(static_cast<int>(mysql_insert_id(record.handle)));
    }
    if (ids)
        ids->Insert(static_cast<int>(mysql_insert_id(record.handle)));
    // The loop drains at its start, so a result opened just before the break is still held here.
    DrainResult(record);
}

void Send(mysql_connection& record, const char* sql)
{
    if (!record.handle)
        VK_THROW_EXCEPTION_MSG("MySql connection is not open");
    // Whatever the previous text left pending is read first.
    if (record.firstResultPending || record.result || mysql_more_results(record.handle))
        CollectPendingResults(record, nullptr);
    // Set ahead of the attempts and withdrawn on both failure paths; otherwise the next Send would
    // wait for the result of a text that never succeeded.
    record.firstResultPending = true;
    for (int attempt = 0;; ++attempt)
    {
        // Assigned only after old results are read, so an error raised while draining still names
        // the text that caused it.
        record.lastQuery = XString(sql);
        // Each attempt gets a fresh time limit.
        const CServerWait wait(record.timeout);
        record.status = mysql_real_query(record.handle, sql, static_cast<unsigned long>(std::strlen(sql)));
        if (record.status == 0)
            return;
        const unsigned int number = mysql_errno(record.handle);
        // A statement the server did not answer in time is not sent again: it may still run.
        if (number == CR_SERVER_LOST && wait.TimedOut())
        {
            record.firstResultPending = false;
            ThrowTimeout(record, number);
        }
        // Attempts count from 0, so a text is sent at most four times, and only a lost or gone
        // connection leads to a repeat.
        if (attempt >= 3 || (number != CR_SERVER_LOST && number != CR_SERVER_GONE_ERROR))
            break;
    }
    record.firstResultPending = false;
    ThrowConnectionErrorException(record, "Send query command.");
}

// The caller owns the returned header; until release the unique_ptr frees it if anything raises.
// No further result and a statement without rows both return a header whose columns were never
// set.
data_header* RetrieveDataHeader(mysql_connection& record)
{
    std::unique_ptr<data_header> header(new data_header());
    DrainResult(record);
    if (record.firstResultPending)
        record.firstResultPending = false;
    else if (!NextResult(record))
        return header.release();
    record.result = mysql_use_result(record.handle);
    if (mysql_errno(record.handle))
        ThrowConnectionErrorException(record, "Probably multi-statement error");
    if (!record.result)
        return header.release();
    const unsigned int count = mysql_num_fields(record.result);
    header->SetColumnsCount(count);
    for (unsigned int i = 0; i < count; ++i)
    {
        MYSQL_FIELD* field = mysql_fetch_field_direct(record.result, i);
        const char* name = field && field->name ? field->name : XString::GetNullString().GetString();
        const int type = field ? int(field->type) : int(MYSQL_TYPE_NULL);
        header->SetColumn(i, XString(name, field ? field->name_length : size_t(-1)), field ? int(field->length) : 0,
                          MapType(type, name, record.lastQuery));
    }
    return header.release();
}

// Leaves the result open when `rows` reports itself complete, so a later call goes on with the
// next row.
void RetrieveRows(mysql_connection& record, data_rows& rows)
{
    while (!rows.IsComplete())
    {
        // The limit restarts for every row, so a long result is not cut off while rows keep
        // arriving.
        const CServerWait wait(record.timeout);
        MYSQL_ROW row = record.result ? mysql_fetch_row(record.result) : nullptr;
        if (!row)
        {
            // Marked complete before the error check, so the rows are closed even when an
            // exception follows.
            rows.SetComplete(true);
            // A result read to its end without a row error; a lost connection raises.
            if (record.result && mysql_errno(record.handle))
            {
                if (mysql_errno(record.handle) == CR_SERVER_LOST && wait.TimedOut())
                    ThrowTimeout(record, CR_SERVER_LOST);
                ThrowConnectionErrorException(record, "Retrieve rows");
            }
            break;
        }
        // Cells can contain zero bytes, so their length comes from the library; strlen is only the
        // fallback.
        const unsigned long* lengths = mysql_fetch_lengths(record.result);
        const char** cells = rows.AppendRow();
        // The smaller count keeps writes within the cells AppendRow provides, should the result
        // have more columns than `rows`.
        const size_t count = std::min<size_t>(mysql_num_fields(record.result), rows.GetColumnsCount());
        for (size_t i = 0; i < count; ++i)
            cells[i] = row[i] ? rows.StoreCell(row[i], lengths ? lengths[i] : std::strlen(row[i])) : nullptr;
    }
}

long InsertId(const mysql_connection& record)
{
    return record.handle ? long(mysql_insert_id(record.handle)) : 0;
}

bool Ping(mysql_connection& record)
{
    return record.handle && mysql_ping(record.handle) == 0;
}

// Copies the text byte by byte, with `quote` holding the open quote character or 0. The text "a =
// ? AND b = '?'" with the value x gives "a = 'x' AND b = '?'". The number of values must match the
// placeholders exactly, or it raises.
XString BindValues(mysql_connection& record, const char* sql, const std::vector<XString>& values)
{
    if (!record.handle)
        VK_THROW_EXCEPTION_MSG("MySql connection is not open");
    std::string result;
    size_t used = 0;
    char quote = 0;
    for (const char* p = sql; *p; ++p)
    {
        const char c = *p;
        if (quote)
        {
            result += c;
            // A backslash hides the next character, so \' does not end the string; inside
            // backticks it is an ordinary character. The p[1] test keeps the loop from stepping
            // over the closing zero. A doubled quote needs no case: it closes and reopens at once.
            if (c == '\\' && quote != '`' && p[1])
                result += *++p;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`')
        {
            quote = c;
            result += c;
            continue;
        }
        if (c != '?')
        {
            result += c;
            continue;
        }
        if (used >= values.size())
            VK_THROW_EXCEPTION(CException()
                               << exception_formatted_message(
                                      "Statement has more placeholders than the %d values given", values.size())
                               << exception_debug_data(XString(sql)));
        const XString& value = values[used++];
        if (value.IsNull())
        {
            result += "NULL";
            continue;
        }
        // Worst case is two bytes for each one plus the closing zero: a 3-byte value needs 7.
        std::string escaped(value.GetLength() * 2 + 1, '\0');
        const unsigned long length =
            mysql_real_escape_string(record.handle, &escaped[0], value.GetString(), value.GetLength());
        if (length == static_cast<unsigned long>(-1))
            ThrowConnectionErrorException(record, "Escape value");
        result += '\'';
        // Appends by length, because the buffer is usually longer than the escaped text.
        result.append(escaped.data(), length);
        result += '\'';
    }
    if (used != values.size())
        VK_THROW_EXCEPTION(
            CException() << exception_formatted_message("Statement has %d placeholders but %d values were given", used,
                                                        values.size())
                         << exception_debug_data(XString(sql)));
    return XString(result.c_str(), result.size());
}
} // namespace mysql_driver
} // namespace Drivers
} // namespace Database
} // namespace Velkor
