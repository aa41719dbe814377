#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"

#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"

#include "vkCore/vkMessageCenter/trace.h"

#include <map>
#include <string>

namespace Velkor
{
namespace Database
{
namespace Adapters
{
namespace
{
const MySqlAdapter s_mySqlAdapter;

bool EqualsNoCase(const XString& a, const char* b)
{
    return String::string_trait<char>::Compare(a.GetString(), b, false) == 0;
}

// The text between the first "(" and the next ")" (last ")" when toLast).
XString Parenthesised(const XString& text, bool toLast)
{
    const std::string s(text.GetString());
    const size_t open = s.find('(');
    if (open == std::string::npos)
        return XString::GetNullString();
    const size_t close = toLast ? s.rfind(')') : s.find(')', open + 1);
    if (close == std::string::npos || close < open)
        return XString::GetNullString();
    const std::string inside = s.substr(open + 1, close - open - 1);
    return XString(inside.c_str(), inside.size());
}
} // namespace

const MySqlAdapter& MySqlAdapter::Instance()
{
    return s_mySqlAdapter;
}

XString MySqlAdapter::GetAdapterName() const
{
    return XString("mysql");
}

XString MySqlAdapter::EncapsuleString(const XString& text) const
{
    if (text.IsNull())
        return XString("NULL");
    std::string result("'");
    for (const char* p = text.GetString(); *p; ++p)
    {
        if (*p == '\'')
            result += "''";
        else if (*p == '\\')
            result += "\\\\";
        else
            result += *p;
    }
    result += '\'';
    return XString(result.c_str(), result.size());
}

std::shared_ptr<IConnectionParams> MySqlAdapter::CreateDatabaseConnectionParams(const XString& connectionString) const
{
    return std::make_shared<MySqlConnectionParams>(connectionString);
}

CConnection* MySqlAdapter::CreateDatabaseConnection() const
{
    return new CMySqlConnection();
}

bool MySqlAdapter::ForEveryTable(CConnection* connection, const char* statement) const
{
    XCatalogInfo catalog = GetDatabaseStructureInfo(connection);
    connection->Exec("SET foreign_key_checks = 0;");
    for (const auto& table : catalog->tables)
        connection->ExecFmt("%s %ts", statement, QuoteIdentifier(table->name, '`'));
    connection->Exec("SET foreign_key_checks = 1;");
    return true;
}

bool MySqlAdapter::DropAllTablesInDatabase(CConnection* connection) const
{
    return ForEveryTable(connection, "DROP TABLE");
}

bool MySqlAdapter::TruncateDataFromAllTables(CConnection* connection) const
{
    return ForEveryTable(connection, "TRUNCATE TABLE");
}

XCatalogInfo MySqlAdapter::GetDatabaseStructureInfo(CConnection* connection) const
{
    MySqlConnectionParams params;
    connection->GetConnectionParams(params);
    XCatalogInfo catalog = std::make_shared<stCatalogInfo>();
    catalog->name = params.catalog;
    catalog->engine = XString("mysql");
    connection->QueryBound("SELECT TABLE_NAME FROM information_schema.tables WHERE TABLE_SCHEMA = ?", {catalog->name});
    std::unique_ptr<CDataResult> tables(connection->DetachResultData());
    for (size_t row = 0; row < tables->GetRowsCount(); ++row)
    {
        const XString name = tables->GetRowData(row, "TABLE_NAME");
        XTableInfo table = GetDatabaseTableInfo(connection, catalog, name);
        catalog->tablesByName[name] = table;
        catalog->tables.push_back(table);
    }
    return catalog;
}

XTableInfo MySqlAdapter::GetDatabaseTableInfo(CConnection* connection, XCatalogInfo catalog, XString tableName) const
{
    Debug::vkProgressAccessor().SetMainProgressMessageFmt("Importing table [%ts]", tableName);
    XTableInfo table = std::make_shared<stTableInfo>();
    table->name = tableName;
    const XString schema = catalog ? catalog->name : XString::GetNullString();
    std::shared_ptr<CConnection> duplicate = connection->DuplicateConnection(true);

    duplicate->QueryBound("SELECT * FROM information_schema.columns WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? "
                          "ORDER BY ORDINAL_POSITION",
                          {schema, tableName});
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        auto column = std::make_shared<stColumnInfo>();
        unsigned long long length = ReadCatalogSize(duplicate->GetRowData(row, "CHARACTER_MAXIMUM_LENGTH"));
        unsigned long long precision = ReadCatalogSize(duplicate->GetRowData(row, "NUMERIC_PRECISION"));
        unsigned long long scale = ReadCatalogSize(duplicate->GetRowData(row, "NUMERIC_SCALE"));
        const XString columnType = duplicate->GetRowData(row, "COLUMN_TYPE");
        if (columnType.Find('(') == size_t(-1))
            length = precision = scale = ~0ULL;
        column->name = duplicate->GetRowData(row, "COLUMN_NAME");
        column->type = duplicate->GetRowData(row, "DATA_TYPE");
        column->size = length != ~0ULL ? length : precision;
        column->scale = scale;
        column->defaultValue = duplicate->GetRowData(row, "COLUMN_DEFAULT");
        column->notNull = !duplicate->GetRowData(row, "IS_NULLABLE").AsBool(false);
        column->primaryKey = duplicate->GetRowData(row, "COLUMN_KEY") == "PRI";
        column->autoIncrement = duplicate->GetRowData(row, "EXTRA") == "auto_increment";
        column->isUnsigned = columnType.EndsWith("unsigned", true);
        if (EqualsNoCase(column->type, "tinyint"))
            column->size = ReadCatalogSize(Parenthesised(columnType, false));
        if (EqualsNoCase(column->type, "enum"))
            column->enumValues = Parenthesised(columnType, true);
        table->columnsByName[column->name] = column;
        table->columns.push_back(column);
    }

    // Indexes, less the primary key and those that carry a name of one of this table's
    // own foreign keys, with their columns in index order (one row per column).
    duplicate->QueryBound("SELECT s.INDEX_NAME, s.NON_UNIQUE, s.COLUMN_NAME FROM INFORMATION_SCHEMA.STATISTICS s "
                          "WHERE s.TABLE_SCHEMA = ? AND s.TABLE_NAME = ? AND s.INDEX_NAME NOT IN ("
                          "SELECT k.CONSTRAINT_NAME FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE k "
                          "WHERE k.TABLE_SCHEMA = ? AND k.TABLE_NAME = ? AND k.REFERENCED_TABLE_NAME IS NOT NULL) "
                          "ORDER BY s.INDEX_NAME, s.SEQ_IN_INDEX",
                          {schema, tableName, schema, tableName});
    std::shared_ptr<stIndexInfo> index;
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        const XString name = duplicate->GetRowData(row, "INDEX_NAME");
        if (name == "PRIMARY")
            continue;
        if (!index || index->name != name)
        {
            index = std::make_shared<stIndexInfo>();
            index->name = name;
            index->unique = ReadCatalogSize(duplicate->GetRowData(row, "NON_UNIQUE")) == 0;
            table->indexesByName[name] = index;
            table->indexes.push_back(index);
        }
        index->columns.push_back(duplicate->GetRowData(row, "COLUMN_NAME"));
    }

    // Foreign keys: the key columns in key order, and the rules of the referential
    // constraint of the same schema, table and name (read apart: the server joins the
    // two views slowly).
    duplicate->QueryBound("SELECT CONSTRAINT_NAME, UPDATE_RULE, DELETE_RULE FROM "
                          "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = ? AND TABLE_NAME = ?",
                          {schema, tableName});
    std::map<XString, std::pair<XString, XString>> rules;
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
        rules[duplicate->GetRowData(row, "CONSTRAINT_NAME")] = {duplicate->GetRowData(row, "UPDATE_RULE"),
                                                                duplicate->GetRowData(row, "DELETE_RULE")};
    duplicate->QueryBound("SELECT CONSTRAINT_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME "
                          "FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? "
                          "AND REFERENCED_TABLE_NAME IS NOT NULL ORDER BY CONSTRAINT_NAME, ORDINAL_POSITION",
                          {schema, tableName});
    XString previous("");
    std::shared_ptr<stForeignKey> current;
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        const XString name = duplicate->GetRowData(row, "CONSTRAINT_NAME");
        auto rule = rules.find(name);
        if (rule == rules.end())
            continue; // not a foreign key of this table's referential constraints
        if (!current || name != previous)
        {
            current = std::make_shared<stForeignKey>();
            current->name = name;
            current->destination = duplicate->GetRowData(row, "REFERENCED_TABLE_NAME");
            current->onDelete = rule->second.second;
            current->onUpdate = rule->second.first;
            table->foreignKeys.push_back(current);
            previous = name;
        }
        current->columns.push_back(
            {duplicate->GetRowData(row, "COLUMN_NAME"), duplicate->GetRowData(row, "REFERENCED_COLUMN_NAME")});
    }
    return table;
}

void MySqlAdapter::PrepareVersionInfo(CConnection* connection) const
{
    // Only the connection's own database counts.
    connection->Query("SELECT count(*) as cnt FROM INFORMATION_SCHEMA.tables WHERE TABLE_NAME = 'versioninfo' "
                      "AND TABLE_SCHEMA = DATABASE()");
    if (connection->GetRowData("cnt").AsLong(false) == 0)
        connection->Exec(
            "CREATE TABLE `versioninfo` (`name` VARCHAR(128) NOT NULL,`value` text  NULL, PRIMARY KEY(`name`), "
            "UNIQUE INDEX `name_unique`(`name` ASC))");
}

XString MySqlAdapter::GetVersionInfo(CConnection* connection, XString name) const
{
    connection->QueryBound("SELECT `value` FROM `versioninfo` WHERE `name` = ?", {name});
    return connection->GetRowData("value");
}

void MySqlAdapter::SetVersionInfo(CConnection* connection, XString name, XString value) const
{
    connection->ExecBound("REPLACE INTO `versioninfo` (`name`, `value`) VALUES (?, ?)", {name, value});
}

XString MySqlAdapter::EncapsuleStringWithForeignCheckOff(XString& script) const
{
    return XString("SET FOREIGN_KEY_CHECKS=0;\n") + script + ";\n" + "SET FOREIGN_KEY_CHECKS=1;";
}

void MySqlAdapter::BackupDatabaseToFile(CConnection*, CFilePath) const {}

void MySqlAdapter::RestoreDatabaseFromFile(CConnection*, CFilePath) const {}
} // namespace Adapters
} // namespace Database
} // namespace Velkor
