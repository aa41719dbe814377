#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"

#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"

#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Velkor
{
namespace Database
{
namespace Adapters
{
namespace
{
constexpr stEngineTexts kSqliteTexts = {
    "sqlite", '`', nullptr, "PRAGMA foreign_keys = OFF;\n", "PRAGMA foreign_keys = ON;",
    // No table is dropped or truncated.
    nullptr, nullptr, nullptr, nullptr, "[version_info]",
    "select count(*) as cnt from sqlite_master where type='table' and name='version_info';",
    "CREATE TABLE %ts ([name] VARCHAR(1024)  UNIQUE NOT NULL PRIMARY KEY,[value] text  NULL)",
    "SELECT [value] FROM %ts WHERE [name] = ?", "INSERT OR REPLACE INTO %ts ([name], [value]) VALUES (?, ?)",
    [](const XString& connectionString) -> std::shared_ptr<IConnectionParams> {
        return std::make_shared<SqliteConnectionParams>(connectionString);
    },
    []() -> CConnection* { return new CSqliteConnection(); }};

XString Pragma(const char* name, const XString& object)
{
    return XString(String::CSmartStringFormat::FromFormat("PRAGMA %s(%ts)", name, QuoteIdentifier(object, '`')));
}

// The primary key columns of a table in key order: the parent columns of a foreign key that names
// none. Empty for a table that is missing or has no declared primary key.
std::vector<XString> PrimaryKeyColumns(CConnection& connection, const XString& tableName)
{
    std::shared_ptr<CConnection> inner = connection.DuplicateConnection(true);
    inner->Query(Pragma("table_info", tableName));
    std::vector<std::pair<long, XString>> keyed;
    for (size_t row = 0; row < inner->GetRowsCount(); ++row)
    {
        const long position = inner->GetRowData(row, "pk").AsLong(false);
        if (position > 0)
            keyed.emplace_back(position, inner->GetRowData(row, "name"));
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const std::pair<long, XString>& a, const std::pair<long, XString>& b) { return a.first < b.first; });
    std::vector<XString> columns;
    for (const auto& column : keyed)
        columns.push_back(column.second);
    return columns;
}

// The declared type split into its name and the size in its parentheses, and the scale after a
// comma there (DECIMAL(10,2)); SQLite keeps the blanks written around them (DECIMAL (10, 2),
// VARCHAR( 255 )), which are no part of either.
void ReadDeclaredType(const XString& declared, stColumnInfo& column)
{
    const size_t open = declared.Find('(');
    if (open == size_t(-1))
    {
        column.type = declared.IsNull() ? XString("") : declared;
        column.size = ~0ULL;
        return;
    }
    column.type = XString(declared.Left(open));
    column.type.Trim();
    const size_t close = declared.Find(')', open + 1);
    XString inside(close == size_t(-1) ? declared.Mid(open + 1) : declared.Mid(open + 1, close - open - 1));
    inside.Trim();
    column.size = ReadCatalogSize(inside);
    const size_t comma = inside.Find(',');
    if (comma == size_t(-1))
        return;
    XString scale(inside.Mid(comma + 1));
    scale.Trim();
    if (!scale.IsEmpty() && scale.GetString()[0] >= '0' && scale.GetString()[0] <= '9')
        column.scale = ReadCatalogSize(scale);
}

bool IsIntegerType(const XString& type)
{
    XString lower(type);
    lower.MakeLower();
    return lower == "integer";
}
} // namespace

SqliteAdapter::SqliteAdapter() : CEngineAdapter(kSqliteTexts) {}

const SqliteAdapter& SqliteAdapter::Instance()
{
    static const SqliteAdapter adapter;
    return adapter;
}

XCatalogInfo SqliteAdapter::GetDatabaseStructureInfo(CConnection* connection) const
{
    XCatalogInfo catalog = std::make_shared<stCatalogInfo>();
    catalog->engine = XString("sqlite");
    connection->Query("select * from sqlite_master");
    for (size_t row = 0; row < connection->GetRowsCount(); ++row)
    {
        const XString type = connection->GetRowData(row, "type");
        const XString name = connection->GetRowData(row, "name");
        // The engine's own tables (sqlite_sequence, sqlite_stat1 …) are not the user's.
        if (type != "table" || name.StartsWith("sqlite_", true))
            continue;
        XTableInfo table = GetDatabaseTableInfo(connection, catalog, name);
        AddTableInfo(*catalog, table);
    }
    return catalog;
}

XTableInfo SqliteAdapter::GetDatabaseTableInfo(CConnection* connection, XCatalogInfo, XString tableName) const
{
    XTableInfo table = NewTableInfo(tableName);
    std::shared_ptr<CConnection> duplicate = connection->DuplicateConnection(true);

    // table_xinfo lists generated columns too (hidden 2 and 3), which table_info leaves out; a
    // virtual table's hidden columns (1) are none of the user's.
    duplicate->Query(Pragma("table_xinfo", tableName));
    size_t primaryColumns = 0;
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        if (duplicate->GetRowData(row, "hidden").AsLong(false) == 1)
            continue;
        auto column = std::make_shared<stColumnInfo>();
        ReadDeclaredType(duplicate->GetRowData(row, "type"), *column);
        column->name = duplicate->GetRowData(row, "name");
        column->defaultValue = duplicate->GetRowData(row, "dflt_value");
        column->notNull = duplicate->GetRowData(row, "notnull").AsBool(false);
        column->primaryKey = duplicate->GetRowData(row, "pk").AsBool(false);
        if (column->primaryKey)
            ++primaryColumns;
        table->columnsByName[column->name] = column;
        table->columns.push_back(column);
    }
    // Only a single INTEGER PRIMARY KEY column is the table's row id, which the engine
    // generates.
    if (primaryColumns == 1)
        for (auto& column : table->columns)
            if (column->primaryKey)
                column->autoIncrement = IsIntegerType(column->type) && column->size == ~0ULL;

    duplicate->Query(Pragma("index_list", tableName));
    std::unique_ptr<CDataResult> indexes(duplicate->DetachResultData());
    for (size_t row = 0; row < indexes->GetRowsCount(); ++row)
    {
        const XString origin = indexes->GetRowData(row, "origin");
        if (origin == "pk")
            continue;
        const XString name = indexes->GetRowData(row, "name");
        const bool unique = indexes->GetRowData(row, "unique").AsBool(false);
        std::vector<XString> columns;
        {
            std::shared_ptr<CConnection> inner = duplicate->DuplicateConnection(true);
            inner->Query(Pragma("index_info", name));
            for (size_t i = 0; i < inner->GetRowsCount(); ++i)
                columns.push_back(inner->GetRowData(i, "name"));
        }
        if (origin == "u" && unique)
        {
            for (const XString& columnName : columns)
            {
                auto found = table->columnsByName.find(columnName);
                if (found != table->columnsByName.end())
                    found->second->unique = true;
            }
        }
        else if (origin == "c")
        {
            auto index = std::make_shared<stIndexInfo>();
            index->name = name;
            index->unique = unique;
            index->columns = columns;
            table->indexesByName[name] = index;
            table->indexes.push_back(index);
        }
    }

    duplicate->Query(Pragma("foreign_key_list", tableName));
    long previous = -1;
    std::shared_ptr<stForeignKey> current;
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        const long id = duplicate->GetRowData(row, "id").AsLong(false);
        if (id != previous || !current)
        {
            current = std::make_shared<stForeignKey>();
            current->name = XString("");
            current->destination = duplicate->GetRowData(row, "table");
            current->onDelete = duplicate->GetRowData(row, "on_delete");
            current->onUpdate = duplicate->GetRowData(row, "on_update");
            table->foreignKeys.push_back(current);
            previous = id;
        }
        current->columns.push_back({duplicate->GetRowData(row, "from"), duplicate->GetRowData(row, "to")});
    }
    // A key that names no parent columns refers to the parent's primary key, column by column; one
    // that names the column "" names it and is not resolved.
    for (const auto& key : table->foreignKeys)
    {
        if (std::any_of(key->columns.begin(), key->columns.end(),
                        [](const stForeignKeyColumn& column) { return !column.to.IsNull(); }))
            continue;
        const std::vector<XString> parent = PrimaryKeyColumns(*duplicate, key->destination);
        if (parent.size() == key->columns.size())
            for (size_t i = 0; i < parent.size(); ++i)
                key->columns[i].to = parent[i];
    }
    return table;
}

void SqliteAdapter::BackupDatabaseToFile(CConnection* connection, CFilePath path) const
{
    if (CSqliteConnection* sqlite = dynamic_cast<CSqliteConnection*>(connection))
        sqlite->BackupDatabaseToFile(path);
}

void SqliteAdapter::RestoreDatabaseFromFile(CConnection* connection, CFilePath path) const
{
    if (!CFileHelper::CheckIfFileExists(path) || CFileHelper::GetFileSize(path) == 0)
        return;
    if (CSqliteConnection* sqlite = dynamic_cast<CSqliteConnection*>(connection))
        sqlite->RestoreDatabaseFromFile(path);
}
} // namespace Adapters
} // namespace Database
} // namespace Velkor
