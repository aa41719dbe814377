#pragma once

// Shared pieces of the write-side tests: the SQLite generator over the compiled-in template,
// a connection that records every statement text it runs, and a store's copy in a file.

#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkExceptions/exception.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace OrmWriteTest
{
inline Velkor::XAbstractFile SqliteTemplate()
{
    Velkor::Orm::Vql::InitVqlDatabaseTemplates();
    return Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
        Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt")));
}

struct CSqliteGenerator
{
    CSqliteGenerator() : generator(Velkor::Database::Adapters::SqliteAdapter::Instance(), SqliteTemplate(), cache) {}
    Velkor::Orm::Vql::CVqlQueryGeneratorCacheSimple cache;
    Velkor::Orm::Vql::CVqlQueryGenerator generator;
};

// A unique shared in-memory store per call.
inline std::string UniqueMemoryStore(const char* prefix)
{
    static std::atomic<int> counter{0};
    return std::string("file:") + prefix + std::to_string(++counter) + "?mode=memory&cache=shared";
}

class CRecordingConnection : public Velkor::Database::CSqliteConnection
{
public:
    explicit CRecordingConnection(const std::string& path) : CSqliteConnection(Velkor::CFilePath(path.c_str()), true) {}
    bool Exec(const char* sql, Velkor::Containers::IInsertable<int>* ids = nullptr) override
    {
        statements.push_back(sql ? sql : "");
        return CSqliteConnection::Exec(sql, ids);
    }
    // A statement with bound values, recorded with each "?" written as the value it took:
    // NULL, a number as it stands, any other text quoted.
    bool _InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId) override
    {
        RecordBound(sql, values);
        return CSqliteConnection::_InternalExecBound(sql, values, storeLastId);
    }
    // The same for values that may be numbers, which are bound as integers.
    bool _InternalExecBoundValues(const char* sql, const std::vector<Velkor::Database::stBindValue>& values,
                                  bool storeLastId) override
    {
        std::vector<XString> texts;
        for (const Velkor::Database::stBindValue& value : values)
            texts.push_back(value.AsText());
        RecordBound(sql, texts);
        return CSqliteConnection::_InternalExecBoundValues(sql, values, storeLastId);
    }
    void RecordBound(const char* sql, const std::vector<XString>& values)
    {
        std::string text;
        size_t next = 0;
        for (const char* c = sql; *c; ++c)
        {
            if (*c != '?' || next >= values.size())
            {
                text += *c;
                continue;
            }
            const XString& value = values[next++];
            if (value.IsNull())
                text += "NULL";
            else if (Velkor::Orm::Vql::IsPlainMarkValue(value))
                text += value.GetString();
            else
                text += std::string("'") + value.GetString() + "'";
        }
        statements.push_back(text);
    }
    size_t PreparedStatements() const { return GetPreparedStatementCount(); }
    std::vector<std::string> Rows(const char* sql)
    {
        std::vector<std::string> rows;
        Query(sql);
        for (size_t r = 0; r < GetRowsCount(); ++r)
        {
            std::string row;
            for (size_t c = 0; c < GetColumnsCount(); ++c)
                row += (c ? "|" : "") + std::string(GetRowData(r, c).GetString());
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> statements;
};

// Writes the store into the file (VACUUM INTO), replacing a file of that name; empty where it
// is written, else what failed.
inline std::string WriteStoreCopy(Velkor::Database::CConnection& db, const std::string& path)
{
    std::remove(path.c_str());
    const std::string sql =
        std::string("VACUUM INTO ") + Velkor::Database::Adapters::QuoteSqlText(path.c_str()).GetString();
    try
    {
        if (db.Exec(sql.c_str()))
            return std::string();
        return "can't write the store to " + path;
    }
    catch (const Velkor::CException& e)
    {
        return "can't write the store to " + path + ": " + e.GetMessage().GetString();
    }
}
} // namespace OrmWriteTest
