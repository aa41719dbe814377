#include "dbTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "testing/vkTestFiles.h"

#include <QtCore/QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;
using nlohmann::json;

namespace
{
using VkTest::ReadFile;

// Makes an SQL string literal by doubling single quotes: it's becomes 'it''s'. Double quotes and
// backticks, which a fixture table has in its name, need no change inside such a literal.
std::string Literal(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
    {
        result += c;
        if (c == '\'')
            result += '\'';
    }
    return result + "'";
}

// A database file loaded with the fixture by sqlite3 itself.
class SqliteCatalog : public ::testing::Test
{
protected:
    // The file is complete before the adapter's connection opens it. -bail stops sqlite3 at the
    // first error, so that a half-loaded fixture shows in the exit code and ends the test here.
    void SetUp() override
    {
        file = dir.filePath("fixture.db");
        stToolResult load = RunTool("sqlite3", {"-bail", file}, ReadFile(VK_TEST_DATA_DIR "/sqliteFixture.sql"));
        ASSERT_EQ(load.exitCode, 0) << load.err;
        db.reset(new CSqliteConnection(Velkor::CFilePath(file), true));
    }

    // Rows of a query run by sqlite3, as JSON objects.
    json Client(const std::string& sql)
    {
        // The statement end is added here, so callers pass their query without a semicolon.
        stToolResult result = RunTool("sqlite3", {"-json", "-bail", file}, sql + ";\n");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // sqlite3 prints nothing at all for a result without rows, which the JSON parser would
        // reject; it becomes an empty array.
        return result.out.empty() ? json::array() : json::parse(result.out);
    }

    // Brings a JSON value to the plain text that the comparisons use. Strings are taken as they
    // are, because dump would put quotes around them; numbers go through dump, and null has a text
    // of its own.
    static std::string Text(const json& value)
    {
        if (value.is_null())
            return "(null)";
        if (value.is_string())
            return value.get<std::string>();
        return value.dump();
    }

    // Members are destroyed in reverse order: the connection closes the file before the folder
    // that holds it is removed.
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<CSqliteConnection> db;
};
} // namespace

// The names are compared as ordered lists, so the adapter has to deliver the tables in the order
// of their rows in sqlite_master, without the engine's own sqlite_ tables.
TEST_F(SqliteCatalog, TablesAreTheUsersOwn)
{
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(db.get());
    EXPECT_EQ(S(catalog->engine), "sqlite");
    EXPECT_EQ(S(catalog->name), "");
    std::vector<std::string> names;
    for (const auto& table : catalog->tables)
        names.push_back(S(table->name));
    std::vector<std::string> expected;
    for (const json& row : Client("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))
        if (row["name"].get<std::string>().rfind("sqlite_", 0) != 0)
            expected.push_back(row["name"]);
    EXPECT_EQ(names, expected);
    // The fixed number guards the comparison above, which two lists that are both wrongly short
    // would also pass.
    EXPECT_EQ(expected.size(), 4u); // neither sqlite_sequence, sqlite_stat1 nor the view
    // This name holds both a double quote and a backtick, so wrong quoting of identifiers would
    // lose the table.
    EXPECT_EQ(catalog->tablesByName.count(XString("we\"ird`name")), 1u);
}

TEST_F(SqliteCatalog, ColumnsMatchTableInfo)
{
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(db.get());
    for (const auto& table : catalog->tables)
    {
        const json rows = Client("SELECT * FROM pragma_table_info(" + Literal(S(table->name)) + ")");
        ASSERT_EQ(table->columns.size(), rows.size()) << S(table->name);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const stColumnInfo& column = *table->columns[i];
            const std::string where = S(table->name) + "." + S(column.name);
            const std::string declared = rows[i]["type"];
            // For DECIMAL(10,2) the parenthesis is at 7: the type is the 7 characters before it,
            // and stoull reads 10 from "10,2)" and stops at the comma. Without a parenthesis the
            // whole text is the type.
            const size_t open = declared.find('(');
            EXPECT_EQ(S(column.name), Text(rows[i]["name"])) << where;
            std::string type = declared.substr(0, open);
            // Drops blanks between name and parenthesis. For an empty type find_last_not_of gives
            // npos, and npos + 1 wraps to 0, so the erase is still valid.
            type.erase(type.find_last_not_of(' ') + 1);
            EXPECT_EQ(S(column.type), type) << where;
            // ~0ULL is the catalogue's mark for a size that was not declared, which keeps it apart
            // from a declared 0. The scale uses the same mark.
            EXPECT_EQ(column.size, open == std::string::npos ? ~0ULL : std::stoull(declared.substr(open + 1))) << where;
            // The search starts at the parenthesis, or at the end of the text when there is none,
            // so that it then finds nothing.
            const size_t comma = declared.find(',', open == std::string::npos ? declared.size() : open);
            EXPECT_EQ(column.scale, comma == std::string::npos ? ~0ULL : std::stoull(declared.substr(comma + 1)))
                << where;
            EXPECT_EQ(column.notNull, rows[i]["notnull"] == 1) << where;
            // pk is the column's place in the key, counted from 1, and not a flag: the second
            // column of a composite key has 2.
            EXPECT_EQ(column.primaryKey, rows[i]["pk"] != 0) << where;
            EXPECT_EQ(S(column.defaultValue), Text(rows[i]["dflt_value"])) << where;
            // Both ways to a column must lead to the same object, not to equal copies.
            EXPECT_EQ(table->columnsByName.at(column.name).get(), table->columns[i].get());
        }
    }
    // Only the single INTEGER PRIMARY KEY is generated; a text key and a composite key are not.
    const auto& tables = catalog->tablesByName;
    EXPECT_TRUE(tables.at(XString("child"))->columnsByName.at(XString("id"))->autoIncrement);
    EXPECT_FALSE(tables.at(XString("we\"ird`name"))->columnsByName.at(XString("col\"q"))->autoIncrement);
    EXPECT_FALSE(tables.at(XString("Parent"))->columnsByName.at(XString("a"))->autoIncrement);
    // SQLite allows a column without any type; it reads as an empty type name.
    EXPECT_EQ(S(tables.at(XString("child"))->columnsByName.at(XString("plain"))->type), "");
    // These written numbers back up the loop, whose expected values come from parsing the declared
    // text in the test itself.
    EXPECT_EQ(tables.at(XString("child"))->columnsByName.at(XString("amount"))->size, 10u);
    EXPECT_EQ(tables.at(XString("child"))->columnsByName.at(XString("amount"))->scale, 2u);
    EXPECT_EQ(tables.at(XString("child"))->columnsByName.at(XString("rate"))->size, 5u);
    EXPECT_EQ(tables.at(XString("child"))->columnsByName.at(XString("rate"))->scale, 3u);
    // A declared DEFAULT NULL keeps its text, while a column without a default has a null value;
    // the two must stay distinct.
    EXPECT_TRUE(tables.at(XString("child"))->columnsByName.at(XString("note"))->defaultValue == "NULL");
    EXPECT_TRUE(tables.at(XString("pair"))->columnsByName.at(XString("x"))->defaultValue.IsNull());
}

TEST_F(SqliteCatalog, IndexesAndUniqueColumnsMatchIndexList)
{
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(db.get());
    for (const auto& table : catalog->tables)
    {
        std::vector<std::string> expected, actual;
        std::set<std::string> uniqueColumns;
        for (const json& index :
             Client("SELECT * FROM pragma_index_list(" + Literal(S(table->name)) + ") ORDER BY seq DESC"))
        {
            // Index columns are joined in key order, each with a comma after it, so (x, y) and (y,
            // x) give different texts.
            std::string columns;
            for (const json& c :
                 Client("SELECT name FROM pragma_index_info(" + Literal(index["name"]) + ") ORDER BY seqno"))
                columns += Text(c["name"]) + ",";
            // A UNIQUE constraint of one column marks it; one of several is their unique index.
            const json keys = Client("SELECT name FROM pragma_index_info(" + Literal(index["name"]) + ")");
            // The origin is c for CREATE INDEX, u for a UNIQUE constraint and pk for a primary
            // key. A pk index matches neither branch and is therefore expected nowhere. UNIQUE (x,
            // y) has two keys and is listed as its name followed by " unique x,y,".
            if (index["origin"] == "c" || (index["origin"] == "u" && keys.size() > 1))
                expected.push_back(index["name"].get<std::string>() + (index["unique"] == 1 ? " unique " : " ") +
                                   columns);
            else if (index["origin"] == "u")
                uniqueColumns.insert(keys[0]["name"]);
        }
        for (const auto& index : table->indexes)
        {
            std::string columns;
            for (const XString& c : index->columns)
                columns += S(c) + ",";
            actual.push_back(S(index->name) + (index->unique ? " unique " : " ") + columns);
        }
        // Both lists are sorted, so the order of a table's indexes is not part of this check.
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected) << S(table->name);
        // Checks every column in both directions: a wrongly set flag fails just like a missing
        // one.
        for (const auto& column : table->columns)
            EXPECT_EQ(column->unique, uniqueColumns.count(S(column->name)) == 1)
                << S(table->name) << "." << S(column->name);
    }
    // The expression key reads as a null name.
    const auto& child = *catalog->tablesByName.at(XString("child"));
    // ASSERT, because the lookup on the next line would throw if the index were absent.
    ASSERT_EQ(child.indexesByName.count(XString("child_expr")), 1u);
    EXPECT_TRUE(child.indexesByName.at(XString("child_expr"))->columns[0].IsNull());
    EXPECT_EQ(child.indexes.size(), 3u);
    // UNIQUE (x, y): neither column is unique alone.
    const auto& pair = *catalog->tablesByName.at(XString("pair"));
    EXPECT_FALSE(pair.columnsByName.at(XString("x"))->unique);
    EXPECT_FALSE(pair.columnsByName.at(XString("y"))->unique);
    // The size is asserted before element 0 is used below.
    ASSERT_EQ(pair.indexes.size(), 1u);
    EXPECT_TRUE(pair.indexes[0]->unique);
    EXPECT_EQ(S(pair.indexes[0]->columns.at(0)) + "," + S(pair.indexes[0]->columns.at(1)), "x,y");
    // The counterpart to the pair table: a constraint on this one column does set its flag.
    EXPECT_TRUE(child.columnsByName.at(XString("code"))->unique);
}

TEST_F(SqliteCatalog, ForeignKeysMatchForeignKeyList)
{
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(db.get());
    for (const auto& table : catalog->tables)
    {
        std::vector<std::string> expected, actual;
        // Key ids start at 0, so -1 makes the first row begin a new key.
        long previous = -1;
        for (const json& row : Client("SELECT * FROM pragma_foreign_key_list(" + Literal(S(table->name)) + ")"))
        {
            if (row["id"].get<long>() != previous)
                expected.push_back("|" + Text(row["table"]) + " " + Text(row["on_delete"]) + " " +
                                   Text(row["on_update"]) + ":");
            previous = row["id"];
            // A key that names no parent columns refers to the parent's primary key.
            std::string to = Text(row["to"]);
            // seq is the pair's place within the key, from 0, and picks the parent's key column at
            // the same place. Ordering by pk is essential, as the table's column order may differ
            // from its key order.
            if (row["to"].is_null())
                to = Text(Client("SELECT name FROM pragma_table_info(" + Literal(Text(row["table"])) +
                                 ") WHERE pk > 0 ORDER BY pk")[row["seq"].get<size_t>()]["name"]);
            expected.back() += Text(row["from"]) + ">" + to + ",";
        }
        for (const auto& key : table->foreignKeys)
        {
            // The key's name is placed before the bar, so a name made up by the adapter would
            // break the match with the expected text.
            actual.push_back(S(key->name) + "|" + S(key->destination) + " " + S(key->onDelete) + " " +
                             S(key->onUpdate) + ":");
            for (const auto& pair : key->columns)
                actual.back() += S(pair.from) + ">" + S(pair.to) + ",";
        }
        EXPECT_EQ(actual, expected) << S(table->name);
    }
    const auto& child = *catalog->tablesByName.at(XString("child"));
    ASSERT_EQ(child.foreignKeys.size(), 1u);
    // Asserted first, since the next line reads the second pair.
    ASSERT_EQ(child.foreignKeys[0]->columns.size(), 2u); // one record, pairs in key order
    EXPECT_EQ(S(child.foreignKeys[0]->columns[1].to), "B");
    const auto& weird = *catalog->tablesByName.at(XString("we\"ird`name"));
    ASSERT_EQ(weird.foreignKeys.size(), 2u);
}

// A key that names no parent columns takes the parent's primary key in key order (not column
// order); one whose parent has no declared key, or is missing, keeps its parent columns unnamed;
// one that names the parent column "" keeps that name.
TEST(SqliteAdapter, KeysWithoutParentColumnsReferToThePrimaryKey)
{
    // The parent pair declares its key as (b, a) against the column order a, b, which is what
    // tells key order from column order: x must refer to b and y to a.
    QTemporaryDir dir;
    const QString file = dir.filePath("keys.db");
    const stToolResult load =
        RunTool("sqlite3", {"-bail", file},
                "CREATE TABLE pair (a INT, b INT, c TEXT, PRIMARY KEY (b, a));\n"
                "CREATE TABLE one (id INTEGER PRIMARY KEY);\n"
                "CREATE TABLE rowids (x INT);\n"
                "CREATE TABLE kid (id INTEGER PRIMARY KEY, x INT, y INT, o INT, n INT, m INT, e INT, f INT, g INT,\n"
                "  FOREIGN KEY (x, y) REFERENCES pair, FOREIGN KEY (o) REFERENCES one,\n"
                "  FOREIGN KEY (n) REFERENCES rowids, FOREIGN KEY (m) REFERENCES missing,\n"
                "  FOREIGN KEY (e, f) REFERENCES one, FOREIGN KEY (g) REFERENCES one(\"\"));\n");
    ASSERT_EQ(load.exitCode, 0) << load.err;
    CSqliteConnection db(Velkor::CFilePath(file), true);
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(&db);
    std::vector<std::string> keys;
    // The key on (e, f) has two columns but its parent's primary key has one, so no pairing is
    // possible and both stay unnamed.
    for (const auto& key : catalog->tablesByName.at(XString("kid"))->foreignKeys)
    {
        // A null parent column prints nothing after the >, while a name prints in quotes. So g>''
        // is a column named by the empty string, and m> is one that has no name.
        keys.push_back(S(key->destination) + ":");
        for (const auto& pair : key->columns)
            keys.back() += S(pair.from) + ">" + (pair.to.IsNull() ? std::string() : "'" + S(pair.to) + "'") + ",";
    }
    // Sorted because this test is about the column pairs and not about the order of the keys.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"missing:m>,", "one:e>,f>,", "one:g>'',", "one:o>'id',",
                                              "pair:x>'b',y>'a',", "rowids:n>,"}));
}

// The blanks SQLite keeps around a declared type's name, size and scale are no part of them.
TEST(SqliteAdapter, DeclaredTypesKeepTheirSizeAndScaleWhateverTheBlanks)
{
    // The columns vary where the blanks stand: inside the parentheses, before them and around the
    // comma. DECIMAL( 10 , 2 ) has to come out as c:DECIMAL:10:2.
    QTemporaryDir dir;
    const QString file = dir.filePath("types.db");
    const stToolResult load =
        RunTool("sqlite3", {"-bail", file},
                "CREATE TABLE t (a VARCHAR( 255 ), b DECIMAL (8,3), c DECIMAL( 10 , 2 ), d NUMERIC(5 ,1),\n"
                "  e DECIMAL(10, 2), f VARCHAR(20), g TEXT, h CHAR (4));\n");
    ASSERT_EQ(load.exitCode, 0) << load.err;
    CSqliteConnection db(Velkor::CFilePath(file), true);
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(&db);
    std::vector<std::string> columns;
    // Prints the mark for an absent size or scale as "-", so VARCHAR(20) reads f:VARCHAR:20:- in
    // the list.
    const auto number = [](unsigned long long value) {
        return value == ~0ULL ? std::string("-") : std::to_string(value);
    };
    for (const auto& column : catalog->tablesByName.at(XString("t"))->columns)
        columns.push_back(S(column->name) + ":" + S(column->type) + ":" + number(column->size) + ":" +
                          number(column->scale));
    EXPECT_EQ(columns, (std::vector<std::string>{"a:VARCHAR:255:-", "b:DECIMAL:8:3", "c:DECIMAL:10:2", "d:NUMERIC:5:1",
                                                 "e:DECIMAL:10:2", "f:VARCHAR:20:-", "g:TEXT:-:-", "h:CHAR:4:-"}));
}

// A type whose name is quoted keeps its whole name, size and scale as the statement writes them
// (the pragma cuts it at the closing quote); a signed size reads as its number when it is
// positive and as none, said in the table's warnings, when it is negative.
TEST(SqliteAdapter, QuotedTypeNamesAndSignedSizes)
{
    // Parentheses also occur where they are no size: in comments, in a CHECK and in a table's
    // name. Reading the statement must skip them, so k keeps no size in spite of its CHECK (k <>
    // 0) and the (8) in the comment after it.
    QTemporaryDir dir;
    const QString file = dir.filePath("types.db");
    const stToolResult load = RunTool(
        "sqlite3", {"-bail", file},
        "CREATE TABLE q (a \"INT UNSIGNED BIG\"(5,2), b VARCHAR(-5), c 'quoted type'(10) NOT NULL,\n"
        "  d [BR TYPE](7), e `BT`( 3 , 1 ), f VARCHAR(+5), g DECIMAL(-3,2), h DECIMAL(5,-2),\n"
        "  i \"UNSIGNED\" BIG INT DEFAULT 1, \"MiXed\" \"x\"\"y\" /* (9) */ (4), k \"T\" CHECK (k <> 0), -- (8)\n"
        "  l INT, CHECK (a > 0), PRIMARY KEY (a));\n"
        "CREATE TABLE \"Other,(1)\" (x \"N\"(2), y TEXT);\n");
    ASSERT_EQ(load.exitCode, 0) << load.err;
    CSqliteConnection db(Velkor::CFilePath(file), true);
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(&db);
    const auto number = [](unsigned long long value) {
        return value == ~0ULL ? std::string("-") : std::to_string(value);
    };
    // Gives name:type:size:scale for each column, with "!" added for NOT NULL. In this schema only
    // c has it, which shows that the constraint after a quoted type with a size is still read.
    const auto columns = [&](const char* name) {
        std::vector<std::string> found;
        for (const auto& column : catalog->tablesByName.at(XString(name))->columns)
            found.push_back(S(column->name) + ":" + S(column->type) + ":" + number(column->size) + ":" +
                            number(column->scale) + (column->notNull ? "!" : ""));
        return found;
    };
    // The doubled quote in "x""y" stands for one, and the comment between that type and its (4) is
    // passed over, which gives MiXed:x"y:4:-. In h the size 5 stays although the scale beside it
    // is dropped.
    EXPECT_EQ(columns("q"),
              (std::vector<std::string>{"a:INT UNSIGNED BIG:5:2", "b:VARCHAR:-:-", "c:quoted type:10:-!",
                                        "d:BR TYPE:7:-", "e:BT:3:1", "f:VARCHAR:5:-", "g:DECIMAL:-:2", "h:DECIMAL:5:-",
                                        "i:UNSIGNED BIG INT:-:-", "MiXed:x\"y:4:-", "k:T:-:-", "l:INT:-:-"}));
    // A name with a comma and parentheses must not be taken for the start of the column list.
    EXPECT_EQ(columns("Other,(1)"), (std::vector<std::string>{"x:N:2:-", "y:TEXT:-:-"}));
    std::vector<std::string> warnings;
    for (const XString& warning : catalog->tablesByName.at(XString("q"))->warnings)
        warnings.push_back(S(warning));
    // There is one warning for each negative number, in column order, and it says whether size or
    // scale was dropped. The +5 of f is a plain 5 and causes none.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"The size [-5] of column [b] of table [q] is negative; it is left out",
                                        "The size [-3] of column [g] of table [q] is negative; it is left out",
                                        "The scale [-2] of column [h] of table [q] is negative; it is left out"}));
    EXPECT_TRUE(catalog->tablesByName.at(XString("Other,(1)"))->warnings.empty());
}

// The word UNSIGNED of a declared type, in any case and place outside parentheses, is the
// column's unsigned flag and no part of its type name; a quoted type name keeps it.
TEST(SqliteAdapter, UnsignedWordIsTheUnsignedFlag)
{
    // The word appears after the type, before it, in other case and ahead of a size. UNSIGNED BIG
    // INT must leave BIG INT with the flag set, and h shows that unsignedint is one word and not a
    // match.
    QTemporaryDir dir;
    const QString file = dir.filePath("unsigned.db");
    const stToolResult load =
        RunTool("sqlite3", {"-bail", file},
                "CREATE TABLE u (a INTEGER UNSIGNED, b BIGINT UNSIGNED, c SMALLINT UNSIGNED, d int unsigned,\n"
                "  e INT Unsigned(10), f UNSIGNED BIG INT, g DECIMAL UNSIGNED (8, 2), h unsignedint, i INT,\n"
                "  j \"INT UNSIGNED\", k \"UNSIGNED\" INT);\n");
    ASSERT_EQ(load.exitCode, 0) << load.err;
    CSqliteConnection db(Velkor::CFilePath(file), true);
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(&db);
    std::vector<std::string> columns;
    // Only the size is printed, so DECIMAL UNSIGNED (8, 2) reads g:DECIMAL(8) unsigned; an absent
    // size leaves out the parentheses.
    for (const auto& column : catalog->tablesByName.at(XString("u"))->columns)
        columns.push_back(S(column->name) + ":" + S(column->type) +
                          (column->size == ~0ULL ? std::string() : "(" + std::to_string(column->size) + ")") +
                          (column->isUnsigned ? " unsigned" : ""));
    // j and k have the word inside quotes: it stays in the type name and the flag stays off, even
    // where an unquoted INT follows.
    EXPECT_EQ(columns, (std::vector<std::string>{"a:INTEGER unsigned", "b:BIGINT unsigned", "c:SMALLINT unsigned",
                                                 "d:int unsigned", "e:INT(10) unsigned", "f:BIG INT unsigned",
                                                 "g:DECIMAL(8) unsigned", "h:unsignedint", "i:INT", "j:INT UNSIGNED",
                                                 "k:UNSIGNED INT"}));
}

// Only an INTEGER PRIMARY KEY that is the table's row id is generated by the engine: not one of a
// WITHOUT ROWID table, nor one declared DESC, which each have a key index of their own.
TEST(SqliteAdapter, OnlyTheRowIdKeyIsGenerated)
{
    // The row id key is written here in several ways: in the column, with AUTOINCREMENT, as a
    // constraint of the table and in a STRICT table. All of these count as generated, with or
    // without the AUTOINCREMENT keyword.
    QTemporaryDir dir;
    const QString file = dir.filePath("rowid.db");
    const stToolResult load = RunTool("sqlite3", {"-bail", file},
                                      "CREATE TABLE plain (id INTEGER PRIMARY KEY, v);\n"
                                      "CREATE TABLE counted (id INTEGER PRIMARY KEY AUTOINCREMENT, v);\n"
                                      "CREATE TABLE apart (id INTEGER, v, PRIMARY KEY (id));\n"
                                      "CREATE TABLE strict_one (id INTEGER PRIMARY KEY, v TEXT) STRICT;\n"
                                      "CREATE TABLE no_rowid (id INTEGER PRIMARY KEY, v) WITHOUT ROWID;\n"
                                      "CREATE TABLE descending (id INTEGER PRIMARY KEY DESC, v);\n"
                                      "CREATE TABLE text_key (id TEXT PRIMARY KEY, v);\n");
    ASSERT_EQ(load.exitCode, 0) << load.err;
    CSqliteConnection db(Velkor::CFilePath(file), true);
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(&db);
    const std::pair<const char*, bool> cases[] = {{"plain", true},      {"counted", true},   {"apart", true},
                                                  {"strict_one", true}, {"no_rowid", false}, {"descending", false},
                                                  {"text_key", false}};
    for (const auto& c : cases)
    {
        const stColumnInfo& id = *catalog->tablesByName.at(XString(c.first))->columnsByName.at(XString("id"));
        // Each of these columns is a primary key, so the flag checked next can't simply follow
        // from that.
        EXPECT_TRUE(id.primaryKey) << c.first;
        EXPECT_EQ(c.second, id.autoIncrement) << c.first;
    }
}

// A partial index (CREATE INDEX ... WHERE) is marked so: unique only among the rows it selects.
TEST(SqliteAdapter, PartialIndexesAreMarked)
{
    // The indexes combine the two properties: unique and partial, partial only, and unique only.
    // Neither flag may therefore be derived from the other.
    QTemporaryDir dir;
    const QString file = dir.filePath("partial.db");
    const stToolResult load = RunTool("sqlite3", {"-bail", file},
                                      "CREATE TABLE b (id INTEGER PRIMARY KEY, a_id INT, main INT);\n"
                                      "CREATE UNIQUE INDEX b_main ON b (a_id) WHERE main = 1;\n"
                                      "CREATE INDEX b_some ON b (main) WHERE a_id > 0;\n"
                                      "CREATE UNIQUE INDEX b_all ON b (a_id, main);\n");
    ASSERT_EQ(load.exitCode, 0) << load.err;
    CSqliteConnection db(Velkor::CFilePath(file), true);
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(&db);
    // The primary key adds nothing to this list, because an INTEGER PRIMARY KEY is the row id and
    // has no index.
    std::vector<std::string> indexes;
    for (const auto& index : catalog->tablesByName.at(XString("b"))->indexes)
        indexes.push_back(S(index->name) + (index->unique ? " unique" : "") + (index->partial ? " partial" : ""));
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<std::string>{"b_all unique", "b_main unique partial", "b_some partial"}));
}

// A generated column, stored or not, is a column of its table in declared order; the hidden
// columns of a virtual table (its own name, rank) and its shadow tables are none.
TEST(SqliteAdapter, GeneratedColumnsAreColumnsAndHiddenOnesAreNot)
{
    // Column b is stored and c, which doesn't say STORED, is computed when read. The plain column
    // d after them shows that the declared order continues past generated columns.
    QTemporaryDir dir;
    const QString file = dir.filePath("generated.db");
    const stToolResult load =
        RunTool("sqlite3", {"-bail", file},
                "CREATE TABLE g (a INT, b INT GENERATED ALWAYS AS (a * 2) STORED, c VARCHAR(9) AS ('x') NOT NULL, d);\n"
                "CREATE VIRTUAL TABLE ft USING fts5(title, body);\n");
    ASSERT_EQ(load.exitCode, 0) << load.err;
    CSqliteConnection db(Velkor::CFilePath(file), true);
    XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(&db);
    // The "!" marks NOT NULL, and a column without a type ends at its colon, as in d:.
    const auto columns = [&](const char* table) {
        std::vector<std::string> found;
        for (const auto& column : catalog->tablesByName.at(XString(table))->columns)
            found.push_back(S(column->name) + ":" + S(column->type) + (column->notNull ? "!" : ""));
        return found;
    };
    EXPECT_EQ(columns("g"), (std::vector<std::string>{"a:INT", "b:INT", "c:VARCHAR!", "d:"}));
    // The size has to be found although the generation expression, with parentheses of its own,
    // follows the type.
    EXPECT_EQ(catalog->tablesByName.at(XString("g"))->columnsByName.at(XString("c"))->size, 9u);
    // The FTS5 columns title and body have no declared type, so both end at the colon.
    EXPECT_EQ(columns("ft"), (std::vector<std::string>{"title:", "body:"}));
    // The virtual table's shadow tables hold its index: they are none of the user's.
    std::vector<std::string> tables;
    for (const auto& table : catalog->tables)
        tables.push_back(S(table->name));
    EXPECT_EQ(tables, (std::vector<std::string>{"g", "ft"}));
}

// A virtual table of a module this engine lacks (an extension's, as sqlite-vec's vec0 or
// SpatiaLite's) can't be read: it is left out and said, and the other tables are read (the import
// ended with "no such module: vec0" and no diagram).
TEST(SqliteAdapter, AVirtualTableOfAModuleTheEngineLacksIsLeftOutAndSaid)
{
    // CREATE VIRTUAL TABLE would fail for a module that sqlite3 doesn't have. The script makes the
    // schema writable and inserts the table's row into sqlite_master directly, and creates the
    // module's storage as ordinary tables.
    QTemporaryDir dir;
    const QString file = dir.filePath("extension.db");
    const stToolResult load = RunTool("sqlite3", {"-bail", file},
                                      "CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT);\n"
                                      "CREATE VIRTUAL TABLE ft USING fts5(name, content='item');\n"
                                      // The module's storage, as sqlite-vec makes it, and a table
                                      // of the user's whose name only begins alike.
                                      "CREATE TABLE item_vec_info (key TEXT PRIMARY KEY, value ANY);\n"
                                      "CREATE TABLE item_vec_chunks (chunk_id INTEGER PRIMARY KEY, size INTEGER);\n"
                                      "CREATE TABLE item_vectors (id INTEGER PRIMARY KEY);\n"
                                      "CREATE TABLE item_vec_tags (id INTEGER PRIMARY KEY, tag TEXT);\n"
                                      "CREATE TABLE item_vec_vector_chunks00 (rowid PRIMARY KEY, vectors BLOB);\n"
                                      "PRAGMA writable_schema = ON;\n"
                                      "INSERT INTO sqlite_master VALUES ('table', 'item_vec', 'item_vec', 0,"
                                      " 'CREATE VIRTUAL TABLE item_vec USING vec0(embedding float[4])');\n"
                                      // The module named in capitals; sqlite-vss's storage.
                                      "CREATE TABLE doc_vec_rowids (rowid INTEGER PRIMARY KEY, id);\n"
                                      "INSERT INTO sqlite_master VALUES ('table', 'doc_vec', 'doc_vec', 0,"
                                      " 'CREATE VIRTUAL TABLE doc_vec USING VEC0(embedding float[4])');\n"
                                      "CREATE TABLE note_vss_index (rowid INTEGER PRIMARY KEY, idx BLOB);\n"
                                      "CREATE TABLE note_vss_data (rowid INTEGER PRIMARY KEY, x);\n"
                                      "INSERT INTO sqlite_master VALUES ('table', 'note_vss', 'note_vss', 0,"
                                      " 'CREATE VIRTUAL TABLE note_vss USING vss0(embedding(4))');\n");
    ASSERT_EQ(load.exitCode, 0) << load.err;
    CSqliteConnection db(Velkor::CFilePath(file), true);
    const XCatalogInfo catalog = SqliteAdapter::Instance().GetDatabaseStructureInfo(&db);
    // Table names and warnings are collected in the catalogue's own order and compared unsorted,
    // so that order is part of the check.
    std::vector<std::string> tables, warnings;
    for (const auto& table : catalog->tables)
        tables.push_back(S(table->name));
    for (const XString& warning : catalog->warnings)
        warnings.push_back(S(warning));
    // Storage is recognised by more than the prefix: item_vec_tags begins with item_vec_ just like
    // the module's tables but has none of their endings, and it must remain. ft remains too,
    // because its module FTS5 is available.
    EXPECT_EQ(tables, (std::vector<std::string>{"item", "ft", "item_vectors", "item_vec_tags"}));
    // The module is matched in any case but named as the statement writes it, hence VEC0 in the
    // second text. Each warning lists only the storage tables of its own virtual table.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "The virtual table [item_vec] is one of the module [vec0], which this SQLite does not "
                            "have; it is left out with its storage tables [item_vec_info, item_vec_chunks, "
                            "item_vec_vector_chunks00]",
                            "The virtual table [doc_vec] is one of the module [VEC0], which this SQLite does not "
                            "have; it is left out with its storage tables [doc_vec_rowids]",
                            "The virtual table [note_vss] is one of the module [vss0], which this SQLite does not "
                            "have; it is left out with its storage tables [note_vss_index, note_vss_data]"}));
    // Read alone, the table's failure is the engine's.
    EXPECT_THROW(SqliteAdapter::Instance().GetDatabaseTableInfo(&db, catalog, XString("item_vec")), Velkor::CException);
}

// Asking for a table that isn't there is no error. The caller gets the name back unchanged, with
// its backtick, and has to look at the columns to notice; no catalogue has to be read beforehand.
TEST_F(SqliteCatalog, UnknownTableGivesATableWithoutColumns)
{
    XTableInfo table =
        SqliteAdapter::Instance().GetDatabaseTableInfo(db.get(), XCatalogInfo(), XString("nothing`here"));
    EXPECT_EQ(S(table->name), "nothing`here");
    EXPECT_TRUE(table->columns.empty());
}

// Preparing twice must run CREATE TABLE once, and setting a key again must replace its value.
TEST(SqliteAdapter, VersionTableIsMadeOnceAndRoundTripsValues)
{
    CSqliteConnection db(Velkor::CFilePath(MemoryDatabase().c_str()), true);
    const SqliteAdapter& adapter = SqliteAdapter::Instance();
    // The capture has to exist before the first call, or the statement that makes the table would
    // be missed.
    CChannelCapture log;
    adapter.PrepareVersionInfo(&db);
    adapter.PrepareVersionInfo(&db);
    size_t creates = 0;
    // The comparison adds 1 for a statement that begins with CREATE TABLE and 0 for any other.
    for (const std::string& statement : log.Statements("SQLite"))
        creates += statement.rfind("CREATE TABLE", 0) == 0;
    EXPECT_EQ(creates, 1u);

    // A key that was not set gives null, which a caller can tell from a stored empty value.
    EXPECT_TRUE(adapter.GetVersionInfo(&db, XString("missing")).IsNull());
    // A quote, a backslash and a letter beyond ASCII: the value comes back changed if a quote is
    // not escaped, a backslash is escaped as MySQL would need it, or the encoding is lost.
    const XString value("it's a \\ back-slashed Zürich value");
    adapter.SetVersionInfo(&db, XString("/system/database-version"), XString("1"));
    adapter.SetVersionInfo(&db, XString("/system/database-version"), value);
    EXPECT_EQ(S(adapter.GetVersionInfo(&db, XString("/system/database-version"))), S(value));
    // Two calls for one key must leave one row; a second row could hide behind the correct value
    // read above.
    db.Query("SELECT count(*) AS n FROM version_info");
    EXPECT_EQ(S(db.GetRowData("n")), "1");
}

TEST(SqliteAdapter, ServicesBesideTheCatalogue)
{
    const SqliteAdapter& adapter = SqliteAdapter::Instance();
    EXPECT_EQ(S(adapter.GetAdapterName()), "sqlite");
    // The quote is doubled as standard SQL asks, so the result can be put into a statement as it
    // is.
    EXPECT_EQ(S(adapter.EncapsuleString(XString("O'Neil"))), "'O''Neil'");
    EXPECT_EQ(S(adapter.EncapsuleString(XString::GetNullString())), "'(NULL)'");
    XString script("DELETE FROM t");
    EXPECT_EQ(S(adapter.EncapsuleStringWithForeignCheckOff(script)),
              "PRAGMA foreign_keys = OFF;\nDELETE FROM t;\nPRAGMA foreign_keys = ON;");

    CChannelCapture log;
    CSqliteConnection db(Velkor::CFilePath(MemoryDatabase().c_str()), true);
    // Dropping and emptying all tables are refused with false for SQLite, and the empty log shows
    // that no statement was sent before the refusal.
    EXPECT_FALSE(adapter.DropAllTablesInDatabase(&db));
    EXPECT_FALSE(adapter.TruncateDataFromAllTables(&db));
    EXPECT_TRUE(log.Statements("SQLite").empty());

    std::shared_ptr<IConnectionParams> params = adapter.CreateDatabaseConnectionParams(XString("filename=x.db;"));
    EXPECT_EQ(S(params->GetAs<SqliteConnectionParams>().filename.GetAsString()), "x.db");
    // The new connection is not open yet and belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CConnection> fresh(adapter.CreateDatabaseConnection());
    EXPECT_FALSE(fresh->IsConnected());
    // Compares addresses: the connection must refer to the one shared adapter instance, not to
    // another of the same kind.
    EXPECT_EQ(&fresh->GetConnectionAdapter(), &adapter);
}

// Restoring replaces the contents of the open database, so a source without content must leave
// them as they are.
TEST(SqliteAdapter, RestoreNeedsAFileWithContent)
{
    QTemporaryDir dir;
    const SqliteAdapter& adapter = SqliteAdapter::Instance();
    CSqliteConnection db(Velkor::CFilePath(MemoryDatabase().c_str()), true);
    db.Exec("CREATE TABLE t (v); INSERT INTO t VALUES ('mine')");
    const QString empty = dir.filePath("empty.db");
    // Opening and closing the stream is enough to make a file of zero length.
    std::ofstream(empty.toStdString()).close();
    adapter.RestoreDatabaseFromFile(&db, Velkor::CFilePath(empty));
    adapter.RestoreDatabaseFromFile(&db, Velkor::CFilePath(dir.filePath("missing.db")));
    // A backup without a connection has nothing to copy and must return quietly.
    adapter.BackupDatabaseToFile(nullptr, Velkor::CFilePath(empty));
    db.Query("SELECT v FROM t");
    EXPECT_EQ(S(db.GetRowData("v")), "mine");

    const QString copy = dir.filePath("copy.db");
    adapter.BackupDatabaseToFile(&db, Velkor::CFilePath(copy));
    // Changes the value after the backup; otherwise the restore could do nothing and the last
    // check would still pass.
    db.Exec("UPDATE t SET v = 'changed'");
    adapter.RestoreDatabaseFromFile(&db, Velkor::CFilePath(copy));
    db.Query("SELECT v FROM t");
    EXPECT_EQ(S(db.GetRowData("v")), "mine");

    // Another engine's connection is left alone.
    CMySqlConnection other;
    // The connection was never opened, so these calls also show that the adapter doesn't try to
    // use or open it.
    EXPECT_NO_THROW(adapter.RestoreDatabaseFromFile(&other, Velkor::CFilePath(copy)));
    EXPECT_NO_THROW(adapter.BackupDatabaseToFile(&other, Velkor::CFilePath(copy)));
    EXPECT_FALSE(other.IsConnected());
}
