#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"

#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"

#include "vkCore/vkExceptions/exception.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace Velkor
{
namespace Database
{
namespace Adapters
{
namespace
{
constexpr stEngineTexts kMySqlTexts = {
    "mysql", '`', "'", "SET FOREIGN_KEY_CHECKS=0;\n", "SET FOREIGN_KEY_CHECKS=1;",
    // Every table, the foreign-key checks off meanwhile.
    "DROP TABLE %ts", "TRUNCATE TABLE %ts", "SET foreign_key_checks = 0;", "SET foreign_key_checks = 1;",
    // The version table; only the connection's own database counts.
    "`versioninfo`",
    "SELECT count(*) as cnt FROM INFORMATION_SCHEMA.tables WHERE TABLE_NAME = 'versioninfo' "
    "AND TABLE_SCHEMA = DATABASE()",
    "CREATE TABLE %ts (`name` VARCHAR(128) NOT NULL,`value` text  NULL, PRIMARY KEY(`name`), "
    "UNIQUE INDEX `name_unique`(`name` ASC))",
    "SELECT `value` FROM %ts WHERE `name` = ?", "REPLACE INTO %ts (`name`, `value`) VALUES (?, ?)",
    [](const XString& connectionString) -> std::shared_ptr<IConnectionParams> {
        return std::make_shared<MySqlConnectionParams>(connectionString);
    },
    []() -> CConnection* { return new CMySqlConnection(); }};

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

// Whether the text holds the word, between blanks or commas ("auto_increment, INVISIBLE").
bool HoldsWord(const std::string& text, const std::string& word)
{
    const auto boundary = [&](size_t at) { return at >= text.size() || text[at] == ' ' || text[at] == ','; };
    for (size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += word.size())
        if ((at == 0 || boundary(at - 1)) && boundary(at + word.size()))
            return true;
    return false;
}

// Whether the column type holds the word "unsigned" after its parentheses (int(5) unsigned,
// int(5) unsigned zerofill, float unsigned); a value of an enum or set list is no such word.
bool HasUnsignedWord(const XString& columnType)
{
    const std::string s(columnType.GetString(), columnType.GetLength());
    const size_t close = s.rfind(')');
    return HoldsWord(close == std::string::npos ? s : s.substr(close + 1), "unsigned");
}
} // namespace

MySqlAdapter::MySqlAdapter() : CEngineAdapter(kMySqlTexts) {}

const MySqlAdapter& MySqlAdapter::Instance()
{
    static const MySqlAdapter adapter;
    return adapter;
}

namespace
{
// The rows of a catalogue query of one table, or of the whole schema grouped by table.
typedef std::vector<size_t> RowList;

// Names as the server compares them: index and constraint names regardless of case.
struct stLessNoCase
{
    bool operator()(const XString& a, const XString& b) const
    {
        return String::string_trait<char>::Compare(a.GetString(), b.GetString(), false) < 0;
    }
};

std::map<XString, RowList> RowsByTable(const CDataResult& result)
{
    std::map<XString, RowList> rows;
    for (size_t row = 0; row < result.GetRowsCount(); ++row)
        rows[result.GetRowData(row, "TABLE_NAME")].push_back(row);
    return rows;
}

RowList AllRows(const CDataResult& result)
{
    RowList rows(result.GetRowsCount());
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = row;
    return rows;
}

const RowList& RowsOf(const std::map<XString, RowList>& rows, const XString& table)
{
    static const RowList none;
    auto found = rows.find(table);
    return found == rows.end() ? none : found->second;
}

// Columns, from rows of information_schema.columns in ordinal order. Gives the name of the row end
// column of a MariaDB system-versioned table that names its period columns (null when there is
// none): the server lists it in the primary key, which the table's own key is without it.
XString ReadColumns(stTableInfo& table, const CDataResult& result, const RowList& rows)
{
    XString rowEnd = XString::GetNullString();
    const bool generated = result.GetColumnPosition("GENERATION_EXPRESSION") >= 0; // not before MySQL 5.7
    for (size_t row : rows)
    {
        auto column = std::make_shared<stColumnInfo>();
        unsigned long long length = ReadCatalogSize(result.GetRowData(row, "CHARACTER_MAXIMUM_LENGTH"));
        unsigned long long precision = ReadCatalogSize(result.GetRowData(row, "NUMERIC_PRECISION"));
        unsigned long long scale = ReadCatalogSize(result.GetRowData(row, "NUMERIC_SCALE"));
        const XString columnType = result.GetRowData(row, "COLUMN_TYPE");
        if (columnType.Find('(') == size_t(-1))
            length = precision = scale = ~0ULL;
        column->name = result.GetRowData(row, "COLUMN_NAME");
        column->type = result.GetRowData(row, "DATA_TYPE");
        column->size = length != ~0ULL ? length : precision;
        column->scale = scale;
        column->defaultValue = result.GetRowData(row, "COLUMN_DEFAULT");
        column->notNull = !result.GetRowData(row, "IS_NULLABLE").AsBool(false);
        column->primaryKey = result.GetRowData(row, "COLUMN_KEY") == "PRI";
        // EXTRA lists the column's attributes: "auto_increment, INVISIBLE" (MariaDB), "auto_increment
        // INVISIBLE" (MySQL).
        const XString extra = result.GetRowData(row, "EXTRA");
        column->autoIncrement = HoldsWord(std::string(extra.GetString(), extra.GetLength()), "auto_increment");
        column->isUnsigned = HasUnsignedWord(columnType);
        if (EqualsNoCase(column->type, "tinyint"))
            column->size = ReadCatalogSize(Parenthesised(columnType, false));
        if (EqualsNoCase(column->type, "enum") || EqualsNoCase(column->type, "set"))
            column->enumValues = Parenthesised(columnType, true);
        if (generated && result.GetRowData(row, "GENERATION_EXPRESSION") == "ROW END")
        {
            rowEnd = column->name;
            column->primaryKey = false;
        }
        table.columnsByName[column->name] = column;
        table.columns.push_back(column);
    }
    return rowEnd;
}

// The columns of the foreign keys among rows of KEY_COLUMN_USAGE, in key order, by key name.
typedef std::map<XString, std::vector<XString>, stLessNoCase> KeyColumnsByName;

std::string Lowered(const XString& text)
{
    std::string lowered = text.GetString();
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// Whether TEXT is PREFIX (in any letter case) followed by one or more digits.
bool IsNumbered(const XString& text, const std::string& prefix)
{
    const std::string lowered = Lowered(text);
    return lowered.size() > prefix.size() && lowered.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(lowered.begin() + prefix.size(), lowered.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Whether INDEX is the one the server made for the foreign key NAME over COLUMNS: not unique, over
// the key's columns, and named after the key, or, for a key declared without a name (which the server
// names TABLE_ibfk_N), after the key's first column (with _N where that name was taken).
bool IsKeysOwnIndex(const stIndexInfo& index, const XString& table, const XString& name,
                    const std::vector<XString>& columns)
{
    if (index.unique || index.columns != columns)
        return false;
    if (Lowered(index.name) == Lowered(name))
        return true;
    if (columns.empty() || !IsNumbered(name, Lowered(table) + "_ibfk_"))
        return false;
    const std::string first = Lowered(columns.front());
    return Lowered(index.name) == first || IsNumbered(index.name, first + "_");
}

// Indexes, less the primary key and the index the server made for one of this table's own foreign
// keys (see IsKeysOwnIndex), with their columns in index order (one row per column). An index of a
// key's name that is unique or has other columns is the table's own: the server made none, as that
// index served the key. The server ends each unique key of a system-versioned table with its row end
// column (unique among the current rows), which is no column of the key as the table declares it.
void ReadIndexes(stTableInfo& table, const CDataResult& result, const RowList& rows,
                 const KeyColumnsByName& foreignKeys, const XString& rowEnd)
{
    std::shared_ptr<stIndexInfo> index;
    for (size_t row : rows)
    {
        const XString name = result.GetRowData(row, "INDEX_NAME");
        if (name == "PRIMARY")
            continue;
        if (!index || index->name != name)
        {
            index = std::make_shared<stIndexInfo>();
            index->name = name;
            index->unique = ReadCatalogSize(result.GetRowData(row, "NON_UNIQUE")) == 0;
            table.indexes.push_back(index);
        }
        index->columns.push_back(result.GetRowData(row, "COLUMN_NAME"));
    }
    std::vector<std::shared_ptr<stIndexInfo>> kept;
    for (const auto& read : table.indexes)
    {
        if (std::any_of(foreignKeys.begin(), foreignKeys.end(),
                        [&](const auto& key) { return IsKeysOwnIndex(*read, table.name, key.first, key.second); }))
            continue;
        if (!rowEnd.IsNull() && read->unique && read->columns.size() > 1 && read->columns.back() == rowEnd)
            read->columns.pop_back();
        table.indexesByName[read->name] = read;
        kept.push_back(read);
    }
    table.indexes.swap(kept);
}

KeyColumnsByName ForeignKeyColumns(const CDataResult& keys, const RowList& rows)
{
    KeyColumnsByName columns;
    for (size_t row : rows)
        columns[keys.GetRowData(row, "CONSTRAINT_NAME")].push_back(keys.GetRowData(row, "COLUMN_NAME"));
    return columns;
}

// Foreign keys: the key columns in key order, and the rules of the referential constraint of
// the same schema, table and name (read apart: the server joins the two views slowly). A login
// with no right but SELECT sees the key columns but no referential constraint: its keys keep
// their columns and have unknown (null) rules.
void ReadForeignKeys(stTableInfo& table, const CDataResult& constraints, const RowList& constraintRows,
                     const CDataResult& keys, const RowList& keyRows, const XString& database)
{
    std::map<XString, std::pair<XString, XString>> rules;
    for (size_t row : constraintRows)
        rules[constraints.GetRowData(row, "CONSTRAINT_NAME")] = {constraints.GetRowData(row, "UPDATE_RULE"),
                                                                 constraints.GetRowData(row, "DELETE_RULE")};
    XString previous("");
    std::shared_ptr<stForeignKey> current;
    for (size_t row : keyRows)
    {
        const XString name = keys.GetRowData(row, "CONSTRAINT_NAME");
        if (!current || name != previous)
        {
            auto rule = rules.find(name);
            current = std::make_shared<stForeignKey>();
            current->name = name;
            current->destination = keys.GetRowData(row, "REFERENCED_TABLE_NAME");
            const XString referencedDatabase = keys.GetRowData(row, "REFERENCED_TABLE_SCHEMA");
            if (!referencedDatabase.IsNull() && referencedDatabase != database)
                current->destinationSchema = referencedDatabase;
            current->onDelete = rule == rules.end() ? XString::GetNullString() : rule->second.second;
            current->onUpdate = rule == rules.end() ? XString::GetNullString() : rule->second.first;
            table.foreignKeys.push_back(current);
            previous = name;
        }
        current->columns.push_back(
            {keys.GetRowData(row, "COLUMN_NAME"), keys.GetRowData(row, "REFERENCED_COLUMN_NAME")});
    }
}

std::unique_ptr<CDataResult> QueryResult(CConnection& connection, const char* sql, const std::vector<XString>& values)
{
    connection.QueryBound(sql, values);
    return std::unique_ptr<CDataResult>(connection.DetachResultData());
}

const char* const kColumnsSql = "SELECT * FROM information_schema.columns WHERE TABLE_SCHEMA = ?";
const char* const kIndexesSql =
    "SELECT s.TABLE_NAME, s.INDEX_NAME, s.NON_UNIQUE, s.COLUMN_NAME FROM INFORMATION_SCHEMA.STATISTICS s "
    "WHERE s.TABLE_SCHEMA = ?";
const char* const kRulesSql = "SELECT TABLE_NAME, CONSTRAINT_NAME, UPDATE_RULE, DELETE_RULE FROM "
                              "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = ?";
const char* const kKeysSql =
    "SELECT TABLE_NAME, CONSTRAINT_NAME, COLUMN_NAME, REFERENCED_TABLE_SCHEMA, "
    "REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = ? "
    "AND REFERENCED_TABLE_NAME IS NOT NULL";
const char* const kTableCondition = " AND TABLE_NAME = ?";
const char* const kIndexTableCondition = " AND s.TABLE_NAME = ?";

std::string Sql(const char* select, const char* tableCondition, const char* order)
{
    return std::string(select) + (tableCondition ? tableCondition : "") + " ORDER BY " + order;
}

// Tables and views; a MariaDB sequence, listed there too, is a number generator, not a table of
// the model.
const char* const kTablesSql =
    "SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.tables WHERE TABLE_SCHEMA = ? AND "
    "TABLE_TYPE <> 'SEQUENCE' ORDER BY CAST(TABLE_NAME AS BINARY)";

// Whether the login may read the database as a whole: a right that shows every column (SELECT,
// INSERT, UPDATE or REFERENCES) granted to it or to PUBLIC on every database or on this one (a
// grant's name may hold wildcards, matched in the server's letter case). The server shows a login
// without it only the tables and columns it has rights on. A login with an enabled role is not
// judged, as the server's lists of rights leave out a role's: -1 then and where the server can't
// tell, else 0 or 1. The login is CURRENT_USER() up to its last '@' (a user name may hold one).
const char* const kWholeReadSql =
    "SELECT (SELECT COUNT(*) FROM information_schema.ENABLED_ROLES WHERE ROLE_NAME IS NOT NULL) AS roles, "
    "(SELECT COUNT(*) FROM (SELECT GRANTEE FROM information_schema.USER_PRIVILEGES "
    "WHERE PRIVILEGE_TYPE IN ('SELECT', 'INSERT', 'UPDATE', 'REFERENCES') UNION ALL SELECT GRANTEE FROM "
    "information_schema.SCHEMA_PRIVILEGES WHERE PRIVILEGE_TYPE IN ('SELECT', 'INSERT', 'UPDATE', 'REFERENCES') "
    "AND IF(@@lower_case_table_names = 0, CAST(? AS BINARY) LIKE CAST(TABLE_SCHEMA AS BINARY), "
    "? LIKE TABLE_SCHEMA)) g WHERE g.GRANTEE = CONCAT('''', LEFT(CURRENT_USER(), CHAR_LENGTH(CURRENT_USER()) - "
    "CHAR_LENGTH(SUBSTRING_INDEX(CURRENT_USER(), '@', -1)) - 1), '''@''', SUBSTRING_INDEX(CURRENT_USER(), '@', -1), "
    "'''')) AS whole, @@lower_case_table_names AS letterCase";

// A name against a grant's pattern: '%' any run, '_' one character, '\' takes the next as it is.
bool LikeMatch(const char* name, const char* pattern, bool foldCase)
{
    const auto same = [foldCase](char a, char b) {
        return foldCase ? std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b))
                        : a == b;
    };
    for (; *pattern; ++pattern, ++name)
    {
        if (*pattern == '%')
        {
            for (const char* rest = name;; ++rest)
            {
                if (LikeMatch(rest, pattern + 1, foldCase))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        if (!*name)
            return false;
        if (*pattern == '\\' && pattern[1])
            ++pattern;
        else if (*pattern == '_')
            continue;
        if (!same(*name, *pattern))
            return false;
    }
    return !*name;
}

// Whether PUBLIC holds a right that shows every column on every database or on this one. The
// server's privilege views don't show a login PUBLIC's grants; its list of grants does.
bool PublicReadsWholeDatabase(CConnection& connection, const std::string& database, bool foldCase)
{
    static const std::regex grant("^GRANT (.+) ON (\\*|`((?:[^`]|``)*)`)\\.\\* TO PUBLIC( WITH GRANT OPTION)?$");
    static const std::regex reading("(^|, )(SELECT|INSERT|UPDATE|REFERENCES|ALL PRIVILEGES)(,|$)");
    static const std::regex quotedQuote("``");
    std::unique_ptr<CDataResult> grants;
    try
    {
        grants = QueryResult(connection, "SHOW GRANTS FOR PUBLIC", {});
    }
    catch (const Velkor::CException&)
    {
        return false; // a server without PUBLIC
    }
    for (size_t row = 0; row < grants->GetRowsCount(); ++row)
    {
        const std::string text = grants->GetRowData(row, size_t(0)).GetString();
        std::smatch parts;
        if (!std::regex_match(text, parts, grant) || !std::regex_search(parts[1].first, parts[1].second, reading))
            continue;
        if (parts[2] == "*")
            return true;
        const std::string pattern = std::regex_replace(parts[3].str(), quotedQuote, "`");
        if (LikeMatch(database.c_str(), pattern.c_str(), foldCase))
            return true;
    }
    return false;
}

int ReadsWholeDatabase(CConnection& connection, const XString& database)
{
    try
    {
        const std::unique_ptr<CDataResult> whole = QueryResult(connection, kWholeReadSql, {database, database});
        if (whole->GetRowsCount() != 1 || whole->GetRowData(0, "roles") != "0")
            return -1;
        if (whole->GetRowData(0, "whole") != "0")
            return 1;
        return PublicReadsWholeDatabase(connection, database.GetString(), whole->GetRowData(0, "letterCase") != "0")
                   ? 1
                   : 0;
    }
    catch (const Velkor::CException&)
    {
        return -1;
    }
}

const char* const kCurrentUserSql = "SELECT CURRENT_USER() AS login";

std::string FoldedAscii(const XString& name)
{
    std::string folded(name.GetString(), name.GetLength());
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return folded;
}

// A key that foreign_key_checks = 0 left to a table that is not there, where a table of the name in
// another letter case is: a server that tells names apart by their case (lower_case_table_names 0)
// does not take that table for its parent, which the drawing would (entity names are told apart
// without regard to case). Such a key is left out and said.
void LeaveOutKeysToAnotherLetterCase(stCatalogInfo& catalog, CConnection& connection)
{
    const std::unique_ptr<CDataResult> letterCase =
        QueryResult(connection, "SELECT @@lower_case_table_names AS letterCase", {});
    if (letterCase->GetRowsCount() != 1 || letterCase->GetRowData(0, "letterCase") != "0")
        return;
    std::multimap<std::string, XString> folded;
    for (const XTableInfo& table : catalog.tables)
        folded.emplace(FoldedAscii(table->name), table->name);
    for (const XTableInfo& table : catalog.tables)
    {
        std::vector<std::shared_ptr<stForeignKey>> kept;
        for (const auto& key : table->foreignKeys)
        {
            const auto other = folded.find(FoldedAscii(key->destination));
            if (!key->destinationSchema.IsNullOrEmpty() || catalog.tablesByName.count(key->destination) ||
                other == folded.end())
            {
                kept.push_back(key);
                continue;
            }
            table->warnings.push_back(XString(XString::FromFormat(
                "The foreign key [%ts] of table [%ts] refers to the table [%ts], which is not there; the table [%ts] "
                "is another, as the server tells names apart by their letter case; it is left out",
                key->name, table->name, key->destination, other->second)));
        }
        table->foreignKeys.swap(kept);
    }
}

std::vector<XString> TableNames(const CDataResult& tables)
{
    std::vector<XString> names;
    for (size_t row = 0; row < tables.GetRowsCount(); ++row)
        names.push_back(tables.GetRowData(row, "TABLE_NAME"));
    return names;
}
} // namespace

// The catalogue is read in four queries over the whole schema, whatever the number of tables, in
// one read-only transaction. The server's information_schema is no part of a snapshot: a read
// whose list of tables is not the same at its end met a change of the catalogue and is made again,
// up to three times. A table or view without columns is one too, unless the next read finds the
// same ones: the server shows no column of it (the login's rights, a view whose tables are gone).
XCatalogInfo MySqlAdapter::GetDatabaseStructureInfo(CConnection* connection) const
{
    MySqlConnectionParams params;
    connection->GetConnectionParams(params);
    const std::vector<XString> schema{params.catalog};
    const CCatalogReadTransaction snapshot(*connection, "START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY");
    std::vector<XString> unreadBefore;
    for (int attempt = 1;; ++attempt)
    {
        std::vector<XString> read, unread;
        XCatalogInfo catalog = ReadCatalog(connection, params.catalog, read, unread);
        const std::unique_ptr<CDataResult> after = QueryResult(*connection, kTablesSql, schema);
        if (read == TableNames(*after) && (unread.empty() || (attempt > 1 && unread == unreadBefore)))
        {
            LeaveOutKeysToAnotherLetterCase(*catalog, *connection);
            if (ReadsWholeDatabase(*connection, params.catalog) == 0)
            {
                const std::unique_ptr<CDataResult> login = QueryResult(*connection, kCurrentUserSql, {});
                catalog->warnings.push_back(XString(XString::FromFormat(
                    "The login [%ts] has no right to read the database as a whole; the server shows it only the "
                    "tables and columns it has rights on, so the diagram may lack tables, columns and keys",
                    login->GetRowsCount() == 1 ? login->GetRowData(0, "login") : XString("?"))));
            }
            return catalog;
        }
        if (attempt == 3)
            VK_THROW_EXCEPTION_MSG("The catalogue changed while it was read, three times in a row");
        unreadBefore = unread;
    }
}

XCatalogInfo MySqlAdapter::ReadCatalog(CConnection* connection, const XString& database, std::vector<XString>& listed,
                                       std::vector<XString>& unread) const
{
    XCatalogInfo catalog = std::make_shared<stCatalogInfo>();
    catalog->name = database;
    catalog->engine = XString("mysql");
    const std::vector<XString> schema{catalog->name};
    const std::unique_ptr<CDataResult> tables = QueryResult(*connection, kTablesSql, schema);
    if (tables->GetRowsCount() == 0)
        return catalog;
    std::shared_ptr<CConnection> duplicate = connection->DuplicateConnection(true);
    const std::unique_ptr<CDataResult> columns =
        QueryResult(*duplicate, Sql(kColumnsSql, nullptr, "TABLE_NAME, ORDINAL_POSITION").c_str(), schema);
    const std::unique_ptr<CDataResult> indexes = QueryResult(
        *duplicate, Sql(kIndexesSql, nullptr, "s.TABLE_NAME, s.INDEX_NAME, s.SEQ_IN_INDEX").c_str(), schema);
    const std::unique_ptr<CDataResult> rules =
        QueryResult(*duplicate, Sql(kRulesSql, nullptr, "TABLE_NAME").c_str(), schema);
    const std::unique_ptr<CDataResult> keys = QueryResult(
        *duplicate, Sql(kKeysSql, nullptr, "TABLE_NAME, CONSTRAINT_NAME, ORDINAL_POSITION").c_str(), schema);
    const std::map<XString, RowList> columnRows = RowsByTable(*columns);
    const std::map<XString, RowList> indexRows = RowsByTable(*indexes);
    const std::map<XString, RowList> ruleRows = RowsByTable(*rules);
    const std::map<XString, RowList> keyRows = RowsByTable(*keys);
    for (size_t row = 0; row < tables->GetRowsCount(); ++row)
    {
        const XString name = tables->GetRowData(row, "TABLE_NAME");
        listed.push_back(name);
        const RowList& tableColumns = RowsOf(columnRows, name);
        // A table or view the server shows no column of (the login's rights on its columns, a view
        // whose definition refers to what is no longer there) is left out and said.
        if (tableColumns.empty())
        {
            unread.push_back(name);
            catalog->warnings.push_back(XString(XString::FromFormat(
                tables->GetRowData(row, "TABLE_TYPE") == "VIEW"
                    ? "The view [%ts] has no column the server can read (it refers to a table, column or function "
                      "that is not there, or its definer or the login lacks the rights to them); it is left out"
                    : "The table [%ts] has no column the server shows (the login may lack the rights to its "
                      "columns); it is left out",
                name)));
            continue;
        }
        XTableInfo table = NewTableInfo(name);
        const RowList& tableKeys = RowsOf(keyRows, name);
        const XString rowEnd = ReadColumns(*table, *columns, tableColumns);
        ReadIndexes(*table, *indexes, RowsOf(indexRows, name), ForeignKeyColumns(*keys, tableKeys), rowEnd);
        ReadForeignKeys(*table, *rules, RowsOf(ruleRows, name), *keys, tableKeys, catalog->name);
        AddTableInfo(*catalog, table);
    }
    return catalog;
}

XTableInfo MySqlAdapter::GetDatabaseTableInfo(CConnection* connection, XCatalogInfo catalog, XString tableName) const
{
    XTableInfo table = NewTableInfo(tableName);
    const XString schema = catalog ? catalog->name : XString::GetNullString();
    const std::vector<XString> values{schema, tableName};
    std::shared_ptr<CConnection> duplicate = connection->DuplicateConnection(true);
    const std::unique_ptr<CDataResult> columns =
        QueryResult(*duplicate, Sql(kColumnsSql, kTableCondition, "ORDINAL_POSITION").c_str(), values);
    const std::unique_ptr<CDataResult> indexes =
        QueryResult(*duplicate, Sql(kIndexesSql, kIndexTableCondition, "s.INDEX_NAME, s.SEQ_IN_INDEX").c_str(), values);
    const std::unique_ptr<CDataResult> rules =
        QueryResult(*duplicate, Sql(kRulesSql, kTableCondition, "TABLE_NAME").c_str(), values);
    const std::unique_ptr<CDataResult> keys =
        QueryResult(*duplicate, Sql(kKeysSql, kTableCondition, "CONSTRAINT_NAME, ORDINAL_POSITION").c_str(), values);
    const RowList keyRows = AllRows(*keys);
    const XString rowEnd = ReadColumns(*table, *columns, AllRows(*columns));
    ReadIndexes(*table, *indexes, AllRows(*indexes), ForeignKeyColumns(*keys, keyRows), rowEnd);
    ReadForeignKeys(*table, *rules, AllRows(*rules), *keys, keyRows, schema);
    return table;
}
} // namespace Adapters
} // namespace Database
} // namespace Velkor
