#pragma once

// The MySQL engine state and the driver operations over MariaDB Connector/C.

#include "vkLibraries/vkDatabase/drivers/dataHeader.h"
#include "vkLibraries/vkDatabase/drivers/serverRecord.h"

#include <string>
#include <vector>

typedef struct st_mysql MYSQL;
typedef struct st_mysql_res MYSQL_RES;

namespace Velkor
{
namespace Database
{
namespace Drivers
{
struct mysql_connection : server_record
{
    mysql_connection() : server_record(3306) {}
    ~mysql_connection();

    MYSQL* handle = nullptr;
    MYSQL_RES* result = nullptr;
    // A sent text's first result has not been taken yet.
    bool firstResultPending = false;
};

namespace mysql_driver
{
void Connect(mysql_connection& record);
void Close(mysql_connection& record);
unsigned long ConnectionId(const mysql_connection& record);
// Sends a text of one or more statements; the first result stays pending.
void Send(mysql_connection& record, const char* sql);
// Reads every result still pending; with an id list, one inserted id per statement.
void CollectPendingResults(mysql_connection& record, Containers::IInsertable<int>* ids);
bool HasMoreResults(const mysql_connection& record);
data_header* RetrieveDataHeader(mysql_connection& record);
void RetrieveRows(mysql_connection& record, data_rows& rows);
long InsertId(const mysql_connection& record);
bool Ping(mysql_connection& record);
// The text with each "?" placeholder (outside quotes) replaced by the value as an
// escaped literal of the live connection; a null value gives NULL.
XString BindValues(mysql_connection& record, const char* sql, const std::vector<XString>& values);
[[noreturn]] void ThrowConnectionErrorException(const mysql_connection& record, const char* text);
// Whether an error number means the server connection is gone.
bool IsConnectionLost(long errorNumber);
// The client library's text of a failed connect with the system's error number it ends with
// ("... (111)", "..., system error: 104") in words; the number of a connect still in progress,
// which names no cause, becomes "no server accepted the connection".
std::string ConnectFailureInWords(long errorNumber, const std::string& text);
} // namespace mysql_driver
} // namespace Drivers
} // namespace Database
} // namespace Velkor
