#pragma once

// The PostgreSQL engine state and the driver operations over libpq, in single-row mode.

#include "vkLibraries/vkDatabase/drivers/dataHeader.h"
#include "vkLibraries/vkDatabase/drivers/serverRecord.h"

#include <map>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace Velkor
{
namespace Database
{
namespace Drivers
{
struct postgres_connection : server_record
{
    postgres_connection() : server_record(5432) {}
    ~postgres_connection();

    // The schema the connection string names; the catalogue reads it ("public" when
    // none is given).
    XString schema;
    PGconn* handle = nullptr;
    PGresult* result = nullptr;
    // Statements with bound values prepared on the open handle, by their text.
    std::map<std::string, std::string> prepared;
};

namespace postgres_driver
{
void Connect(postgres_connection& record);
void Close(postgres_connection& record);
// Sends a text; the first result is received.
void Send(postgres_connection& record, const char* sql);
// Sends one statement whose $n placeholders take the values (null binds NULL).
void SendBound(postgres_connection& record, const char* sql, const std::vector<XString>& values);
// The next result, held by the record; false when the statement's results are over.
bool Receive(postgres_connection& record);
void ClearResults(postgres_connection& record);
data_header* RetrieveDataHeader(postgres_connection& record);
void RetrieveRows(postgres_connection& record, data_rows& rows);
// Skips the rest of the current result set; true when another result follows.
bool SkipResultSet(postgres_connection& record);
bool HasRows(const postgres_connection& record);
// The single value a statement returned, 0x7FFFFFFE when it returned none.
long ReturnedValue(postgres_connection& record);
[[noreturn]] void ThrowConnectionErrorException(const postgres_connection& record, const char* text);
} // namespace postgres_driver
} // namespace Drivers
} // namespace Database
} // namespace Velkor
