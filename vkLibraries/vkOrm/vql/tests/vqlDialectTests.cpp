/*
 * Checks the SQL text that the MySQL and SQL Server templates give for the same trees, then runs
 * the MySQL text on a MariaDB server. The text tests are tables of cases: a case builds a tree and
 * hands it to a callback, which compares both dialects. The server tests create, fill and read
 * tables through the shared MySQL generator and compare rows or error codes, so they also catch
 * text that looks right but that the server refuses. Within a server test the steps build on one
 * another, so their order matters.
 */
#include "vqlTestUtil.h"

#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/tests/serverTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Velkor::Orm;
using namespace Velkor::Orm::Vql;
using Velkor::Containers::CVectorIterable;
using VqlTest::AliasedCastsSelect;
using VqlTest::ContactInsert;
using VqlTest::ContactTable;
using VqlTest::EntitySelect;
using VqlTest::Null;

namespace
{
// A generator over one of the compiled-in templates. SQL Server has no adapter here; its
// string literals quote as SQLite's do.
struct DialectGenerator
{
    DialectGenerator(const Velkor::Database::Adapters::IDatabaseAdapter& adapter, const char* templateName)
        : generator(adapter, VqlTest::OpenTemplate(templateName), cache)
    {
    }
    std::string Sql(const Velkor::Metadata::BaseObject& tree) const { return generator.ConvertVql(tree).GetString(); }
    // The two false flags make the count strict: too few or too many values raise instead of
    // giving half-filled SQL.
    std::string Filled(const Velkor::Metadata::BaseObject& tree, const std::vector<XString>& values) const
    {
        const CVectorIterable<XString> list(values);
        return generator.ReplaceVariableMarksByValues(generator.ConvertVql(tree), list, false, false).GetString();
    }

    // Declared before the generator because the generator keeps a reference to it: members are
    // built in this order and destroyed in reverse.
    CVqlQueryGeneratorCacheSimple cache;
    CVqlQueryGenerator generator;
};

// Built on first use and then shared, so the template is compiled only in a run that needs it.
// Translations cached by one test are found again by later ones, which holds because the key
// describes the tree apart from its variable values.
DialectGenerator& MySql()
{
    static DialectGenerator g(Velkor::Database::Adapters::MySqlAdapter::Instance(), "vql2MySql.xslt");
    return g;
}

DialectGenerator& SqlServer()
{
    static DialectGenerator g(Velkor::Database::Adapters::SqliteAdapter::Instance(), "vql2SqlServer.xslt");
    return g;
}

// Serves only the one check that sets SQLite's nameless constraint against the other dialects.
DialectGenerator& Sqlite()
{
    static DialectGenerator g(Velkor::Database::Adapters::SqliteAdapter::Instance(), "vql2Sqlite.xslt");
    return g;
}

struct DialectCase
{
    const char* what;
    std::function<void(const std::function<void(const Velkor::Metadata::BaseObject&)>&)> build;
    const char* mySql;
    const char* sqlServer;
};

// Each case builds its tree and hands it on, so trees of any command type share the table.
void ExpectBothDialects(const std::vector<DialectCase>& cases)
{
    for (const DialectCase& c : cases)
        c.build([&](const Velkor::Metadata::BaseObject& tree) {
            // EXPECT instead of ASSERT, so one wrong text does not hide the results of the
            // remaining cases.
            EXPECT_EQ(MySql().Sql(tree), c.mySql) << c.what;
            EXPECT_EQ(SqlServer().Sql(tree), c.sqlServer) << c.what;
        });
}

template <class T>
std::function<void(const std::function<void(const Velkor::Metadata::BaseObject&)>&)> Tree(T make)
{
    // The tree is a temporary that lives until use returns, so the callback may read it but must
    // not keep the reference.
    return [make](const std::function<void(const Velkor::Metadata::BaseObject&)>& use) { use(make()); };
}

// The parent table of the relations in ContactTable and TypesTable; on a real server it has to
// exist before either of them.
CreateTable StatusTable()
{
    CreateTable status;
    status.SetTableName("status");
    status.GetColumnListDefinition().AddNewColumn("id", "integer", ~0UL, false, nullptr);
    status.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id");
    return status;
}

// Every data type, a key clause and a relation without a name.
CreateTable TypesTable()
{
    CreateTable table;
    table.SetTableName("types");
    ColumnListDefinition& columns = table.GetColumnListDefinition();
    const char* types[][2] = {{"s", "string"}, {"t", "text"},      {"i", "integer"}, {"d", "double"},  {"f", "float"},
                              {"dt", "date"},  {"ts", "datetime"}, {"b", "bool"},    {"tb", "tribool"}};
    // The size ~0UL means that none is given: the string column s becomes varchar(255) in MySQL
    // and varchar in SQL Server, while s64 below with 64 becomes varchar(64) in both. The fourth
    // argument true leaves out NOT NULL.
    for (const auto& type : types)
        columns.AddNewColumn(type[0], type[1], ~0UL, true, nullptr);
    // The default goes into the SQL as it stands, so a text default brings its own quotes: 'x'
    // gives DEFAULT 'x'.
    columns.AddNewColumn("s64", "string", 64, false, "'x'");
    table.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("i");
    RelationDefinition& relation = table.GetRelationDefinitionList().AddRelation("", "status", "i", "id");
    // Neither dialect's expected text has a clause for the two cascades or the deferral, so the
    // case also shows that they are left out.
    relation.SetOnDelete(XString("CASCADE"));
    relation.SetOnUpdate(XString("CASCADE"));
    relation.SetDeferredType(true);
    return table;
}

// A SELECT whose every name part is the given name; the name joins no other text.
SelectCommand SelectNamed(const char* table, const char* alias, const char* column, const char* resultAlias)
{
    SelectCommand select;
    // The alias is used twice, as the qualifier of the column here and as the alias of the table
    // below, so both places must quote it to names that still match.
    select.GetColumnList().AddColumn(ObjectName(XString(alias), XString(column)), XString(resultAlias));
    select.GetFromSource().SetTable(TableDefByName(XString(table), XString(alias)));
    return select;
}
} // namespace

// The dialects differ in quoting, type names and clauses: MySQL uses grave accents, integer and a
// COLLATE for name, SQL Server uses brackets, int and no COLLATE. Plain table names stay bare here
// in SQL Server, except after ON in CREATE INDEX.
TEST(VqlDialects, WorkedExamples)
{
    ExpectBothDialects({
        {"create table", Tree(ContactTable),
         "CREATE TABLE `contact`(\n"
         "  `id` integer NOT NULL PRIMARY KEY AUTO_INCREMENT,\n"
         "  `name` text(255) NOT NULL COLLATE utf8_general_ci,\n"
         "  `status_id` integer,\n"
         "  CONSTRAINT `FK_STATUS_ID` FOREIGN KEY (`status_id`) REFERENCES `status`(`id`)\n"
         ");\n"
         "CREATE UNIQUE INDEX `IX_contact_name` ON `contact`(`name`);\n",
         "CREATE TABLE contact(\n"
         "  [id] int NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
         "  [name] text(255) NOT NULL,\n"
         "  [status_id] int,\n"
         "  CONSTRAINT [FK_STATUS_ID] FOREIGN KEY ([status_id]) REFERENCES status([id])\n"
         ");\n"
         "CREATE UNIQUE INDEX [IX_contact_name] ON [contact]([name]);\n"},
        {"select", Tree([] { return EntitySelect(Null); }),
         "SELECT\n"
         "  `e`.`id` AS e_id,\n"
         "  `e`.`name` AS e_name\n"
         "FROM\n"
         "  `Entity` AS e\n"
         "  LEFT JOIN `Module` AS m ON m.id = e.module_id\n"
         "WHERE\n"
         "(e.name = [[?]][E] AND e.comment IS NULL)\n"
         "ORDER BY \n"
         "  e.name ASC\n"
         "LIMIT 10 OFFSET 20\n",
         "SELECT\n"
         "  [e].[id] AS e_id,\n"
         "  [e].[name] AS e_name\n"
         "FROM\n"
         "  Entity AS e\n"
         "  LEFT JOIN Module AS m ON m.id = e.module_id\n"
         "WHERE\n"
         "(e.name = [[?]][E] AND e.comment IS NULL)\n"
         "ORDER BY \n"
         "  e.name ASC\n"
         "LIMIT 10 OFFSET 20\n"},
        {"insert", Tree(ContactInsert), "INSERT INTO `contact`(`name`,`age`) VALUES ([[?]][E],[[?]]);\n",
         "INSERT INTO contact([name],[age]) VALUES ([[?]][E],[[?]]);\n"},
    });
}

TEST(VqlDialects, RulesAndEdgeCases)
{
    ExpectBothDialects({
        // Sizes, the type tables, no COLLATE or key clauses of SQLite's, a nameless constraint.
        {"types", Tree(TypesTable),
         "CREATE TABLE `types`(\n"
         "  `s` varchar(255),\n  `t` text,\n  `i` integer,\n  `d` double,\n  `f` double,\n  `dt` date,\n"
         "  `ts` datetime,\n  `b` bool,\n  `tb` bool,\n  `s64` varchar(64) NOT NULL DEFAULT 'x',\n"
         "  PRIMARY KEY (`i`),\n"
         "  CONSTRAINT  FOREIGN KEY (`i`) REFERENCES `status`(`id`)\n"
         ");\n",
         "CREATE TABLE types(\n"
         "  [s] varchar,\n  [t] text,\n  [i] int,\n  [d] float,\n  [f] float,\n  [dt] date,\n"
         "  [ts] datetime,\n  [b] bit,\n  [tb] bit,\n  [s64] varchar(64) NOT NULL DEFAULT 'x',\n"
         "  PRIMARY KEY ([i]),\n"
         "  CONSTRAINT  FOREIGN KEY ([i]) REFERENCES status([id])\n"
         ");\n"},
        {"auto-increment over two columns", Tree([] {
             CreateTable t = dataStructureExamples::GetSimpleCreateWithMultiplePKCommand();
             // Auto-increment shows only with a key of one column. With id and id2 both dialects
             // drop it without an error and write the key as a separate clause.
             t.GetPrimaryKeyDefinition().SetAutoIncrement(true);
             // Position 1, counted from 0, is name. Turning case sensitivity off shows only in
             // MySQL, as the COLLATE clause.
             t.GetColumnListDefinition().GetByPosition(1).SetCaseSensitive(false);
             return t;
         }),
         "CREATE TABLE `contact`(\n  `id` integer NOT NULL,\n  `name` text(255) NOT NULL COLLATE utf8_general_ci,\n"
         "  `age` integer,\n  `isWoman` integer NOT NULL DEFAULT 0,\n  `id2` integer NOT NULL,\n"
         "  PRIMARY KEY (`id`,`id2`)\n);\n",
         "CREATE TABLE contact(\n  [id] int NOT NULL,\n  [name] text(255) NOT NULL,\n"
         "  [age] int,\n  [isWoman] int NOT NULL DEFAULT 0,\n  [id2] int NOT NULL,\n"
         "  PRIMARY KEY ([id],[id2])\n);\n"},
        {"create-column", Tree(dataStructureExamples::GetCreateNewColumnCommand), "\n", "\n"},
        {"alter-table", Tree([] { return AlterTable(); }), "\n", "\n"},
        {"drop table", Tree(dataStructureExamples::GetDropTable), "DROP TABLE IF EXISTS `Table1`;\n",
         "DROP TABLE IF EXISTS Table1;\n"},
        {"delete without where", Tree([] { return DeleteCommand("t"); }), "DELETE FROM `t`;\n", "DELETE FROM t;\n"},
        {"update", Tree([] {
             // A constant is written as given, a variable as a mark; the second argument true adds
             // [E], which asks for quoting when the mark is filled.
             UpdateCommand update("t");
             update.GetColumnValuePairList().Add("a", Constant("1"));
             update.GetColumnValuePairList().Add("b", Variable(Null, true));
             update.GetWhereConditions().SetCondition(Equal(ObjectName(XString("t"), XString("id")), Variable(Null)));
             return update;
         }),
         "UPDATE `t` SET \n  `a` = 1,\n  `b` = [[?]][E]\nWHERE\n`t`.`id` = [[?]];\n",
         "UPDATE t SET \n  a = 1,\n  b = [[?]][E]\nWHERE\n[t].[id] = [[?]];\n"},
        // MySQL takes an empty column list; SQL Server needs DEFAULT VALUES.
        {"insert without columns", Tree([] { return InsertCommand("t"); }), "INSERT INTO `t`() VALUES ();\n",
         "INSERT INTO t DEFAULT VALUES;\n"},
        {"aliases, groups, casts, offset without limit", Tree([] {
             SelectCommand s = AliasedCastsSelect("integer");
             Group any(enmGroupOperatorOr);
             any.Add(InSet(Constant("a"), Constant("1,2")));
             // A group without members becomes (1=1) for either operator, so the condition around
             // it still parses.
             any.Add(Group(enmGroupOperatorAnd));
             any.Add(Group(enmGroupOperatorOr));
             s.GetWhereConditions().SetCondition(any);
             s.GetResultModificators().GetGroupByList().AddGroupBy(Constant("a"));
             // MySQL has no OFFSET without LIMIT, so the largest unsigned 64-bit number stands
             // there for no limit.
             s.GetResultModificators().GetSelectOffsetLimit().SetOffset(5);
             return s;
         }),
         "SELECT\n  x AS `default`,\n   AS `unique`,\n  CAST(y AS double) AS c,\n  CAST(y AS integer)\nFROM\n"
         "  `T` AS default\nWHERE\n(a IN (1,2) OR (1=1) OR (1=1))\nGROUP BY \n  a\n"
         "LIMIT 18446744073709551615 OFFSET 5\n",
         "SELECT\n  x AS default,\n   AS unique,\n  CAST(y AS float) AS c,\n  CAST(y AS int)\nFROM\n"
         "  T AS default\nWHERE\n(a IN (1,2) OR (1=1) OR (1=1))\nGROUP BY \n  a\nLIMIT -1 OFFSET 5\n"},
    });
    // SQLite writes the nameless constraint as an empty bracket pair.
    EXPECT_NE(Sqlite().Sql(TypesTable()).find("  CONSTRAINT [] FOREIGN KEY ([i])"), std::string::npos);
}

// Names from outside go through the quoting of their place: in MySQL a grave accent is
// doubled, in SQL Server a "]"; a bare SQL Server name or alias that is no plain identifier is
// bracketed, so no name can end its quotes or add a statement.
TEST(VqlDialects, NamesStayNames)
{
    ExpectBothDialects({
        {"create table", Tree([] {
             CreateTable table;
             table.SetTableName("t`]; DROP TABLE x; --");
             // The column name c`]1 carries the closing character of both dialects. Each doubles
             // only its own, the grave accent in MySQL and the bracket in SQL Server, and passes
             // the other through unchanged.
             table.GetColumnListDefinition().AddNewColumn("c`]1", "integer", ~0UL, true, nullptr);
             table.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("c`]1");
             // With a single key column the key is written on the column itself, unlike the case
             // with two key columns above.
             table.GetPrimaryKeyDefinition().SetAutoIncrement(true);
             table.GetRelationDefinitionList().AddRelation("F`]K", "a b", "c`]1", "i`]d");
             table.GetIndexDefinitionList().AddIndex("I`]X", enmIndex).AddIndexColumn("c`]1");
             return table;
         }),
         "CREATE TABLE `t``]; DROP TABLE x; --`(\n"
         "  `c``]1` integer PRIMARY KEY AUTO_INCREMENT,\n"
         "  CONSTRAINT `F``]K` FOREIGN KEY (`c``]1`) REFERENCES `a b`(`i``]d`)\n"
         ");\n"
         "CREATE INDEX `I``]X` ON `t``]; DROP TABLE x; --`(`c``]1`);\n",
         "CREATE TABLE [t`]]; DROP TABLE x; --](\n"
         "  [c`]]1] int PRIMARY KEY AUTOINCREMENT,\n"
         "  CONSTRAINT [F`]]K] FOREIGN KEY ([c`]]1]) REFERENCES [a b]([i`]]d])\n"
         ");\n"
         "CREATE INDEX [I`]]X] ON [t`]]; DROP TABLE x; --]([c`]]1]);\n"},
        {"select", Tree([] { return SelectNamed("E x", "e;--", "c]`", "a b"); }),
         "SELECT\n  `e;--`.`c]``` AS `a b`\nFROM\n  `E x` AS `e;--`\n",
         "SELECT\n  [e;--].[c]]`] AS [a b]\nFROM\n  [E x] AS [e;--]\n"},
        // Plain identifiers stay bare in SQL Server, as the dialect writes them.
        {"plain and leading digit", Tree([] { return SelectNamed("Entity_1", "e", "id", "1st"); }),
         "SELECT\n  `e`.`id` AS `1st`\nFROM\n  `Entity_1` AS e\n",
         "SELECT\n  [e].[id] AS [1st]\nFROM\n  Entity_1 AS e\n"},
        {"join", Tree([] {
             SelectCommand s;
             // A null alias gives no AS part, and without columns FROM follows SELECT directly.
             s.GetFromSource().SetTable(TableDefByName(XString("a"), Null));
             s.GetFromSource().AddJoin(JoinTableByExpr(TableDefByName(XString("b;"), XString("x y")),
                                                       Equal(Constant("1"), Constant("1")), XString("INNER JOIN")));
             return s;
         }),
         "SELECT\nFROM\n  `a`\n  INNER JOIN `b;` AS `x y` ON 1 = 1\n",
         "SELECT\nFROM\n  a\n  INNER JOIN [b;] AS [x y] ON 1 = 1\n"},
        {"insert", Tree([] {
             InsertCommand insert("i n");
             // A bracket at the end of the name is the hard case: doubled and followed by the
             // closing one it gives three in a row, [c`]]].
             insert.GetColumnValuePairList().Add("c`]", Variable(Null, true));
             return insert;
         }),
         "INSERT INTO `i n`(`c``]`) VALUES ([[?]][E]);\n", "INSERT INTO [i n]([c`]]]) VALUES ([[?]][E]);\n"},
        {"update", Tree([] {
             // For MySQL u] needs no doubling. SQL Server brackets c-d because of the hyphen,
             // while the plain a and b of the earlier update stay bare.
             UpdateCommand update("u]");
             update.GetColumnValuePairList().Add("c-d", Constant("1"));
             return update;
         }),
         "UPDATE `u]` SET \n  `c-d` = 1;\n", "UPDATE [u]]] SET \n  [c-d] = 1;\n"},
        {"delete", Tree([] { return DeleteCommand("d`]"); }), "DELETE FROM `d``]`;\n", "DELETE FROM [d`]]];\n"},
        {"drop", Tree([] {
             DropTable drop;
             drop.SetTableName("x;y");
             return drop;
         }),
         "DROP TABLE IF EXISTS `x;y`;\n", "DROP TABLE IF EXISTS [x;y];\n"},
    });
}

namespace
{
// A scratch database of its own on the MariaDB test server, dropped at the end.
class VqlMariaDb : public VkDbTest::MySqlServerTest
{
protected:
    void SetUp() override
    {
        MySqlServerTest::SetUp();
        // A skip or a fatal failure only ends the base SetUp, not this one, so both are checked
        // before connecting; m_db then stays null and the test body is not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db = Connect();
    }

    // Runs the text and gives the server's error, empty when it was accepted.
    std::string Run(const std::string& sql)
    {
        try
        {
            // A false return without an exception gets a text of its own, because an empty string
            // counts as accepted.
            return m_db->Exec(sql.c_str()) ? std::string() : std::string("not executed");
        }
        catch (const Velkor::CException& e)
        {
            return e.GetMessage().GetString();
        }
    }

    std::vector<std::string> Rows(const std::string& sql)
    {
        // A non-fatal check, since the fatal ASSERT macros can only stand in functions that return
        // void.
        EXPECT_TRUE(m_db->Query(sql.c_str())) << sql;
        std::vector<std::string> rows;
        for (size_t row = 0; row < m_db->GetRowsCount(); ++row)
        {
            // Columns are joined with |, so id 3, name smith and status 1 read as 3|smith|1.
            std::string text;
            for (size_t column = 0; column < m_db->GetColumnsCount(); ++column)
                text += (column ? "|" : "") + VkDbTest::S(m_db->GetRowData(row, column));
            rows.push_back(text);
        }
        return rows;
    }

    std::unique_ptr<Velkor::Database::CConnection> m_db;
};
} // namespace

TEST_F(VqlMariaDb, WorkedExamplesRun)
{
    const DialectGenerator& g = MySql();
    // status comes first because contact refers to it, and its row 1 is what the contacts below
    // point to.
    ASSERT_EQ(Run(g.Sql(StatusTable())), "");
    ASSERT_EQ(Run(g.Sql(ContactTable())), "");
    ASSERT_EQ(Run("INSERT INTO status VALUES (1)"), "");

    InsertCommand insert("contact");
    // name is a quoted mark and status_id a plain one, so values are given in that order and only
    // the second must look like a number.
    insert.GetColumnValuePairList().Add("name", Variable(Null, true));
    insert.GetColumnValuePairList().Add("status_id", Variable(Null, false));
    // The apostrophe would end a MySQL literal and the backslash would vanish from it if they were
    // copied unescaped; the rows read back below show that both arrive unchanged.
    for (const char* name : {"O'Neil", "back\\slash", "smith"})
        EXPECT_EQ(Run(g.Filled(insert, {XString(name), XString("1")})), "") << name;
    // The unique index ignores letter case; the relation refuses an unknown status.
    EXPECT_NE(Run(g.Filled(insert, {XString("SMITH"), XString("1")})).find("errorCode:1062"), std::string::npos);
    // No status 7 exists, so the foreign key refuses the row with 1452. In the next case the
    // insert names the column age, which this contact table lacks, hence 1054.
    EXPECT_NE(Run(g.Filled(insert, {XString("jones"), XString("7")})).find("errorCode:1452"), std::string::npos);
    EXPECT_NE(Run(g.Filled(ContactInsert(), {XString("x"), XString("1")})).find("errorCode:1054"), std::string::npos);
    EXPECT_EQ(Rows("SELECT id, name, status_id FROM contact ORDER BY id"),
              (std::vector<std::string>{"1|O'Neil|1", "2|back\\slash|1", "3|smith|1"}));

    // The SELECT example over 22 matching entities: LIMIT 10 OFFSET 20 leaves two.
    CreateTable module;
    module.SetTableName("Module");
    module.GetColumnListDefinition().AddNewColumn("id", "integer", ~0UL, false, nullptr);
    module.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id");
    CreateTable entity;
    entity.SetTableName("Entity");
    entity.GetColumnListDefinition().AddNewColumn("id", "integer", ~0UL, false, nullptr);
    entity.GetColumnListDefinition().AddNewColumn("name", "string", ~0UL, false, nullptr);
    entity.GetColumnListDefinition().AddNewColumn("comment", "text", ~0UL, true, nullptr);
    entity.GetColumnListDefinition().AddNewColumn("module_id", "integer", ~0UL, true, nullptr);
    entity.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id");
    entity.GetPrimaryKeyDefinition().SetAutoIncrement(true);
    // Module comes first in the joined text below because this relation needs it.
    entity.GetRelationDefinitionList().AddRelation("FK_MODULE", "Module", "module_id", "id");
    ASSERT_EQ(Run(g.Sql(module) + g.Sql(entity)), "");
    std::string rows = "INSERT INTO Module VALUES (1);";
    // Row 0 has a comment and row 23 another name, so the SELECT matches rows 1 to 22; skipping 20
    // leaves two.
    for (int i = 0; i < 24; ++i)
        rows += std::string("INSERT INTO Entity(name, comment, module_id) VALUES ('") + (i < 23 ? "it''s" : "other") +
                "', " + (i == 0 ? "'c'" : "NULL") + ", 1);";
    ASSERT_EQ(Run(rows), "");
    const std::vector<std::string> page = Rows(g.Filled(EntitySelect(Null), {XString("it's")}));
    ASSERT_EQ(page.size(), 2u);
    // Only the name is compared: the rows are ordered by name alone and the names are equal, so
    // which two ids come last is not defined.
    for (const std::string& row : page)
        EXPECT_EQ(row.substr(row.find('|')), "|it's") << row;
}

TEST_F(VqlMariaDb, EdgeCasesRun)
{
    const DialectGenerator& g = MySql();
    ASSERT_EQ(Run(g.Sql(StatusTable()) + "INSERT INTO status VALUES (1), (2);"), "");
    ASSERT_EQ(Run(g.Sql(TypesTable())), "");
    // i was declared nullable, but as the key column it reads NO. The text NULL is MariaDB's entry
    // for a default of null, while (null) is a database null as Rows reads it and means that the
    // column has no default.
    EXPECT_EQ(
        Rows("SELECT column_name, column_type, is_nullable, column_default FROM information_schema.columns "
             "WHERE table_schema = DATABASE() AND table_name = 'types' ORDER BY ordinal_position"),
        (std::vector<std::string>{"s|varchar(255)|YES|NULL", "t|text|YES|NULL", "i|int(11)|NO|(null)",
                                  "d|double|YES|NULL", "f|double|YES|NULL", "dt|date|YES|NULL", "ts|datetime|YES|NULL",
                                  "b|tinyint(1)|YES|NULL", "tb|tinyint(1)|YES|NULL", "s64|varchar(64)|NO|'x'"}));

    // An INSERT without columns takes the defaults; the other commands of the edge cases.
    CreateTable loose;
    loose.SetTableName("loose");
    loose.GetColumnListDefinition().AddNewColumn("id", "integer", ~0UL, false, nullptr);
    loose.GetColumnListDefinition().AddNewColumn("v", "string", ~0UL, true, "'d'");
    loose.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id");
    loose.GetPrimaryKeyDefinition().SetAutoIncrement(true);
    ASSERT_EQ(Run(g.Sql(loose)), "");
    // Three inserts give the ids 1 to 3, each with the default d in v.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Run(g.Sql(InsertCommand("loose"))), "");
    UpdateCommand update("loose");
    update.GetColumnValuePairList().Add("v", Variable(Null, true));
    update.GetWhereConditions().SetCondition(Equal(ObjectName(XString("loose"), XString("id")), Variable(Null)));
    // Marks are filled in text order, SET before WHERE, so the new value comes first. The row with
    // id 2 gets it, and the delete below removes id 1.
    EXPECT_EQ(Run(g.Filled(update, {XString("a`b'c"), XString("2")})), "");
    DeleteCommand del("loose");
    del.GetWhereConditions().SetCondition(Equal(Constant("id"), Variable(Null)));
    EXPECT_EQ(Run(g.Filled(del, {XString("1")})), "");

    SelectCommand select;
    // default and unique are reserved words, so the select only runs when the aliases are quoted.
    select.GetColumnList().AddColumn(ObjectName(XString("l"), XString("v")), XString("default"));
    select.GetColumnList().AddColumn(Cast(ObjectName(XString("l"), XString("id")), "integer"), XString("unique"));
    select.GetFromSource().SetTable(TableDefByName(XString("loose"), XString("l")));
    Group any(enmGroupOperatorOr);
    any.Add(IsNotNull(Constant("l.v")));
    // The empty group reads as (1=1), which makes the OR true for every row.
    any.Add(Group());
    select.GetWhereConditions().SetCondition(any);
    select.GetResultModificators().GetOrderByList().AddOrderBy(Constant("l.id"), true);
    // Rows 2 and 3 are left. An offset of 1 without a limit skips row 2 and gives d|3; with limit
    // 1 and offset 0 the answer is row 2.
    select.GetResultModificators().GetSelectOffsetLimit().SetOffset(1);
    EXPECT_EQ(Rows(g.Sql(select)), std::vector<std::string>{"d|3"});
    select.GetResultModificators().GetSelectOffsetLimit().SetLimit(1);
    select.GetResultModificators().GetSelectOffsetLimit().SetOffset(0);
    EXPECT_EQ(Rows(g.Sql(select)), std::vector<std::string>{"a`b'c|2"});

    EXPECT_EQ(Run(g.Sql(dataStructureExamples::GetCreateWithIx())), "");
    DropTable drop;
    drop.SetTableName("loose");
    // The second drop is accepted because the statement says IF EXISTS.
    EXPECT_EQ(Run(g.Sql(drop) + g.Sql(drop)), "");
    // Three tables remain: status, types and the one from GetCreateWithIx.
    EXPECT_EQ(Rows("SELECT count(*) FROM information_schema.tables WHERE table_schema = DATABASE()"),
              std::vector<std::string>{"3"});
}

// Names that try to close their quotes create, fill and drop tables of exactly those names.
TEST_F(VqlMariaDb, HostileNamesStayOneName)
{
    const DialectGenerator& g = MySql();
    // If the grave accent ended the name early, the rest would drop status; the last query shows
    // that status is still there.
    const char* table = "we`ird; DROP TABLE `status`; --";
    ASSERT_EQ(Run(g.Sql(StatusTable()) + "INSERT INTO status VALUES (1);"), "");
    CreateTable create;
    create.SetTableName(table);
    create.GetColumnListDefinition().AddNewColumn("i`d", "integer", ~0UL, false, nullptr);
    // With its accents left single, this name would split into the three columns n, x and y; the
    // column list queried below must hold two names in all.
    create.GetColumnListDefinition().AddNewColumn("n`, x int, `y", "string", 40, true, nullptr);
    create.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("i`d");
    create.GetRelationDefinitionList().AddRelation("F`K", "status", "i`d", "id");
    create.GetIndexDefinitionList().AddIndex("I`X", enmUnique).AddIndexColumn("n`, x int, `y");
    ASSERT_EQ(Run(g.Sql(create)), "");

    InsertCommand insert(table);
    insert.GetColumnValuePairList().Add("i`d", Variable(Null));
    insert.GetColumnValuePairList().Add("n`, x int, `y", Variable(Null, true));
    // The row satisfies the relation because status holds 1. The text value looks like the end of
    // a quoted name followed by a DROP, and the SELECT below must give it back unchanged.
    EXPECT_EQ(Run(g.Filled(insert, {XString("1"), XString("`); DROP TABLE status; --")})), "");
    // The result alias carries a FROM clause of its own, which would turn the query to status if
    // it left its quotes.
    SelectCommand select = SelectNamed(table, "a`; --", "n`, x int, `y", "r` FROM status; --");
    EXPECT_EQ(Rows(g.Sql(select)), std::vector<std::string>{"`); DROP TABLE status; --"});
    EXPECT_EQ(Rows("SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() AND "
                   "table_name = 'we`ird; DROP TABLE `status`; --' ORDER BY ordinal_position"),
              (std::vector<std::string>{"i`d", "n`, x int, `y"}));
    EXPECT_EQ(Run(g.Sql(DeleteCommand(table))), "");
    DropTable drop;
    drop.SetTableName(table);
    EXPECT_EQ(Run(g.Sql(drop)), "");
    EXPECT_EQ(Rows("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()"),
              std::vector<std::string>{"status"});
}
