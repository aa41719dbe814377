#pragma once

// The rows of a query on an open SQLite database, each its columns joined by "|".

#include <sqlite3.h>

#include <string>
#include <vector>

namespace VqlTest
{
// A null column reads "NULL"; a query that does not prepare gives one row "error: …".
inline std::vector<std::string> SqliteRows(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return {std::string("error: ") + sqlite3_errmsg(db)};
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
        {
            const unsigned char* text = sqlite3_column_text(statement, i);
            row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}
} // namespace VqlTest
