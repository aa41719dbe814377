#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"

#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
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

// A size or scale as the declared type writes it: SQLite takes a sign before the digits. A
// negative one is no length or digit count: it is read as none and said in the table's warnings.
unsigned long long ReadDeclaredNumber(XString text, const char* what, const XString& column, stTableInfo& table)
{
    text.Trim();
    const char* digits = text.GetString();
    if (*digits == '+')
        ++digits;
    else if (*digits == '-')
    {
        table.warnings.push_back(
            XString(XString::FromFormat("The %s [%ts] of column [%ts] of table [%ts] is negative; it is left out", what,
                                        text, column, table.name)));
        return ~0ULL;
    }
    return ReadCatalogSize(XString(digits));
}

// The declared type split into its name and the size in its parentheses, and the scale after a
// comma there (DECIMAL(10,2)); SQLite keeps the blanks written around them (DECIMAL (10, 2),
// VARCHAR( 255 )), which are no part of either.
void ReadDeclaredType(const XString& declared, stColumnInfo& column, stTableInfo& table)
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
    const size_t comma = inside.Find(',');
    column.size =
        ReadDeclaredNumber(comma == size_t(-1) ? inside : XString(inside.Left(comma)), "size", column.name, table);
    if (comma == size_t(-1))
        return;
    XString scale(inside.Mid(comma + 1));
    scale.Trim();
    const char first = scale.IsEmpty() ? 0 : scale.GetString()[0];
    if ((first >= '0' && first <= '9') || first == '+' || first == '-')
        column.scale = ReadDeclaredNumber(scale, "scale", column.name, table);
}

// The declared type without its words "UNSIGNED" outside parentheses (INTEGER UNSIGNED,
// INT(10) unsigned, UNSIGNED BIG INT), as MySQL's catalogue gives the type and the flag apart;
// whether it held one. SQLite reads the type's affinity from its words and keeps no sign.
bool TakeUnsignedWord(XString& declared)
{
    if (declared.IsNull())
        return false;
    const std::string text(declared.GetString(), declared.GetLength());
    const auto word = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
    std::string kept;
    bool found = false;
    int depth = 0;
    for (size_t at = 0; at < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (!word(c))
        {
            depth += c == '(' ? 1 : c == ')' && depth > 0 ? -1 : 0;
            kept += text[at++];
            continue;
        }
        size_t end = at;
        while (end < text.size() && word(static_cast<unsigned char>(text[end])))
            ++end;
        std::string name = text.substr(at, end - at);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char l) { return std::toupper(l); });
        if (depth == 0 && name == "UNSIGNED")
        {
            found = true;
            while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])))
                ++end;
        }
        else
            kept += text.substr(at, end - at);
        at = end;
    }
    if (!found)
        return false;
    declared = XString(kept.c_str(), kept.size());
    declared.Trim();
    return true;
}

// The tokens of a statement as SQLite's tokenizer splits it, blanks and comments left out: a
// quoted name or text ("", '', ``, []) is one token, as is a run of letters, digits, "_", "$" and
// bytes above ASCII; any other character is one on its own.
std::vector<std::string> StatementTokens(const std::string& sql)
{
    std::vector<std::string> tokens;
    const auto word = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; };
    for (size_t at = 0; at < sql.size();)
    {
        const char c = sql[at];
        if (std::isspace(static_cast<unsigned char>(c)))
            ++at;
        else if (sql.compare(at, 2, "--") == 0)
            at = std::min(sql.find('\n', at), sql.size());
        else if (sql.compare(at, 2, "/*") == 0)
            at = std::min(sql.find("*/", at + 2), sql.size() - 2) + 2;
        else if (c == '"' || c == '\'' || c == '`' || c == '[')
        {
            const char close = c == '[' ? ']' : c;
            size_t end = at + 1;
            for (; end < sql.size(); ++end)
                if (sql[end] == close)
                {
                    if (close == ']' || end + 1 >= sql.size() || sql[end + 1] != close)
                        break;
                    ++end;
                }
            end = std::min(end + 1, sql.size());
            tokens.push_back(sql.substr(at, end - at));
            at = end;
        }
        else if (word(static_cast<unsigned char>(c)))
        {
            size_t end = at;
            while (end < sql.size() && word(static_cast<unsigned char>(sql[end])))
                ++end;
            tokens.push_back(sql.substr(at, end - at));
            at = end;
        }
        else
            tokens.push_back(sql.substr(at++, 1));
    }
    return tokens;
}

bool IsQuoted(const std::string& token)
{
    return !token.empty() && (token[0] == '"' || token[0] == '\'' || token[0] == '`' || token[0] == '[');
}

std::string Dequoted(const std::string& token)
{
    if (!IsQuoted(token) || token.size() < 2)
        return token;
    const char close = token[0] == '[' ? ']' : token[0];
    std::string text;
    for (size_t i = 1; i + 1 < token.size(); ++i)
    {
        text += token[i];
        if (close != ']' && token[i] == close && token[i + 1] == close)
            ++i;
    }
    return text;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); });
    return text;
}

// The columns of a CREATE TABLE statement whose declared type begins with a quoted name
// ("INT UNSIGNED BIG"(5,2)): SQLite's table_xinfo gives such a type cut at its closing quote or
// garbled, without its size. Each is given as its name (ASCII-folded) and the type written with
// its names unquoted and its parentheses: INT UNSIGNED BIG(5,2).
std::map<std::string, std::string> QuotedTypeColumns(const std::string& sql)
{
    std::map<std::string, std::string> columns;
    const std::vector<std::string> tokens = StatementTokens(sql);
    if (tokens.size() < 2 || Upper(tokens[1]) == "VIRTUAL")
        return columns;
    static const std::set<std::string> columnEnd = {"CONSTRAINT", "PRIMARY", "NOT",     "NULL",       "UNIQUE",
                                                    "CHECK",      "DEFAULT", "COLLATE", "REFERENCES", "GENERATED",
                                                    "AS",         "FOREIGN", "ON"};
    static const std::set<std::string> tableConstraint = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    size_t at = std::find(tokens.begin(), tokens.end(), "(") - tokens.begin();
    while (at < tokens.size())
    {
        // One definition: from after "(" or "," to the next "," or ")" outside parentheses.
        size_t end = ++at;
        for (int depth = 0; end < tokens.size(); ++end)
        {
            if (tokens[end] == "(")
                ++depth;
            else if (tokens[end] == ")" && depth-- == 0)
                break;
            else if (tokens[end] == "," && depth == 0)
                break;
        }
        if (end > at && !tableConstraint.count(Upper(tokens[at])) && at + 1 < end && IsQuoted(tokens[at + 1]))
        {
            std::string type;
            size_t i = at + 1;
            for (; i < end && tokens[i] != "(" && (IsQuoted(tokens[i]) || !columnEnd.count(Upper(tokens[i]))); ++i)
                type += (type.empty() ? "" : " ") + Dequoted(tokens[i]);
            if (i < end && tokens[i] == "(")
                for (int depth = 0; i < end; ++i)
                {
                    type += tokens[i];
                    if (tokens[i] == "(")
                        ++depth;
                    else if (tokens[i] == ")" && --depth == 0)
                        break;
                }
            columns[Upper(Dequoted(tokens[at]))] = type;
        }
        if (end >= tokens.size() || tokens[end] == ")")
            break;
        at = end;
    }
    return columns;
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
    // A virtual table's shadow tables (an FTS index's ft_data, ft_idx …) are its module's storage,
    // not tables of the user's; an engine without the pragma lists none.
    std::set<XString> shadows;
    connection->Query("PRAGMA main.table_list");
    for (size_t row = 0; row < connection->GetRowsCount(); ++row)
        if (connection->GetRowData(row, "type") == "shadow")
            shadows.insert(connection->GetRowData(row, "name"));
    connection->Query("select * from sqlite_master");
    std::vector<XTableInfo> tables;
    std::vector<std::pair<XString, XString>> leftOut; // virtual tables of a missing module, and the module
    for (size_t row = 0; row < connection->GetRowsCount(); ++row)
    {
        const XString type = connection->GetRowData(row, "type");
        const XString name = connection->GetRowData(row, "name");
        // The engine's own tables (sqlite_sequence, sqlite_stat1 …) are not the user's.
        if (type != "table" || name.StartsWith("sqlite_", true) || shadows.count(name))
            continue;
        XTableInfo table;
        try
        {
            table = GetDatabaseTableInfo(connection, catalog, name);
        }
        catch (const Velkor::CException& exception)
        {
            // A virtual table of a module this engine lacks (an extension's: sqlite-vec, SpatiaLite)
            // can't be read; the other tables can.
            const XString statement = connection->GetRowData(row, "sql");
            const std::vector<std::string> tokens =
                StatementTokens(std::string(statement.GetString(), statement.IsNull() ? 0 : statement.GetLength()));
            const XString reasonText = exception.GetDynamicParam(XString(kReasonParam));
            const std::string reason(reasonText.IsNull() ? "" : reasonText.GetString(),
                                     reasonText.IsNull() ? 0 : reasonText.GetLength());
            const std::string missing = "no such module: ";
            if (tokens.size() < 2 || Upper(tokens[1]) != "VIRTUAL" || reason.compare(0, missing.size(), missing) != 0)
                throw;
            const std::string module = reason.substr(missing.size());
            leftOut.emplace_back(name, XString(module.c_str(), module.size()));
            continue;
        }
        tables.push_back(table);
    }
    // Without its module the pragma marks none of such a table's shadow tables. SQLite names them
    // "<virtual table>_<suffix>", the suffixes the module's own; those of the modules known here go
    // with it, and a table of the user's named alike stays.
    const auto isStorage = [](const std::string& module, const std::string& suffix) {
        static const std::map<std::string, std::regex> suffixes = {
            {"VEC0",
             std::regex("info|chunks|rowids|auxiliary|vector_chunks[0-9]+|metadatachunks[0-9]+|metadatatext[0-9]+",
                        std::regex::icase)},
            {"VSS0", std::regex("index|data", std::regex::icase)}};
        // Module names are the engine's identifiers: any letter case.
        const auto found = suffixes.find(Upper(module));
        return found != suffixes.end() && std::regex_match(suffix, found->second);
    };
    for (const auto& [name, module] : leftOut)
    {
        const XString prefix = name + XString("_");
        const std::string moduleName(module.GetString(), module.GetLength());
        XString storage;
        tables.erase(std::remove_if(tables.begin(), tables.end(),
                                    [&](const XTableInfo& table) {
                                        if (!table->name.StartsWith(prefix, true))
                                            return false;
                                        const std::string suffix(table->name.GetString() + prefix.GetLength(),
                                                                 table->name.GetLength() - prefix.GetLength());
                                        if (!isStorage(moduleName, suffix))
                                            return false;
                                        storage += (storage.IsEmpty() ? XString() : XString(", ")) + table->name;
                                        return true;
                                    }),
                     tables.end());
        catalog->warnings.push_back(
            storage.IsEmpty()
                ? XString(XString::FromFormat("The virtual table [%ts] is one of the module [%ts], which this SQLite "
                                              "does not have; it is left out",
                                              name, module))
                : XString(XString::FromFormat("The virtual table [%ts] is one of the module [%ts], which this SQLite "
                                              "does not have; it is left out with its storage tables [%ts]",
                                              name, module, storage)));
    }
    for (const XTableInfo& table : tables)
        AddTableInfo(*catalog, table);
    return catalog;
}

XTableInfo SqliteAdapter::GetDatabaseTableInfo(CConnection* connection, XCatalogInfo, XString tableName) const
{
    XTableInfo table = NewTableInfo(tableName);
    std::shared_ptr<CConnection> duplicate = connection->DuplicateConnection(true);

    // table_xinfo lists generated columns too (hidden 2 and 3), which table_info leaves out; a
    // virtual table's hidden columns (1) are none of the user's.
    duplicate->QueryBound("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                          {tableName});
    const XString statement = duplicate->GetRowsCount() ? duplicate->GetRowData(0, "sql") : XString();
    const std::map<std::string, std::string> quotedTypes =
        QuotedTypeColumns(std::string(statement.GetString(), statement.IsNull() ? 0 : statement.GetLength()));
    duplicate->Query(Pragma("table_xinfo", tableName));
    size_t primaryColumns = 0;
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        if (duplicate->GetRowData(row, "hidden").AsLong(false) == 1)
            continue;
        auto column = std::make_shared<stColumnInfo>();
        column->name = duplicate->GetRowData(row, "name");
        const auto quoted = quotedTypes.find(Upper(std::string(column->name.GetString(), column->name.GetLength())));
        // A quoted type name is one name, whatever words it holds.
        XString declared = duplicate->GetRowData(row, "type");
        if (quoted == quotedTypes.end())
            column->isUnsigned = TakeUnsignedWord(declared);
        else
            declared = XString(quoted->second.c_str(), quoted->second.size());
        ReadDeclaredType(declared, *column, *table);
        column->defaultValue = duplicate->GetRowData(row, "dflt_value");
        column->notNull = duplicate->GetRowData(row, "notnull").AsBool(false);
        column->primaryKey = duplicate->GetRowData(row, "pk").AsBool(false);
        if (column->primaryKey)
            ++primaryColumns;
        table->columnsByName[column->name] = column;
        table->columns.push_back(column);
    }
    duplicate->Query(Pragma("index_list", tableName));
    std::unique_ptr<CDataResult> indexes(duplicate->DetachResultData());
    bool primaryKeyIndex = false;
    for (size_t row = 0; row < indexes->GetRowsCount(); ++row)
    {
        const XString origin = indexes->GetRowData(row, "origin");
        if (origin == "pk")
        {
            primaryKeyIndex = true;
            continue;
        }
        const XString name = indexes->GetRowData(row, "name");
        const bool unique = indexes->GetRowData(row, "unique").AsBool(false);
        std::vector<XString> columns;
        {
            std::shared_ptr<CConnection> inner = duplicate->DuplicateConnection(true);
            inner->Query(Pragma("index_info", name));
            for (size_t i = 0; i < inner->GetRowsCount(); ++i)
                columns.push_back(inner->GetRowData(i, "name"));
        }
        // A UNIQUE constraint of one column makes that column unique; one of several columns makes
        // none of them unique alone, and is read as the unique index it stands for.
        if (origin == "u" && unique && columns.size() == 1)
        {
            auto found = table->columnsByName.find(columns[0]);
            if (found != table->columnsByName.end())
                found->second->unique = true;
        }
        else if (origin == "c" || (origin == "u" && unique && columns.size() > 1))
        {
            auto index = std::make_shared<stIndexInfo>();
            index->name = name;
            index->unique = unique;
            index->partial = indexes->GetRowData(row, "partial").AsBool(false);
            index->columns = columns;
            table->indexesByName[name] = index;
            table->indexes.push_back(index);
        }
    }

    // Only a single INTEGER PRIMARY KEY column is the table's row id, which the engine generates;
    // a key with an index of its own is none (a WITHOUT ROWID table's, INTEGER PRIMARY KEY DESC).
    if (primaryColumns == 1 && !primaryKeyIndex)
        for (auto& column : table->columns)
            if (column->primaryKey)
                column->autoIncrement = IsIntegerType(column->type) && column->size == ~0ULL;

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
