/*
 * Compares generated SQL with the exact expected text, then runs it on SQLite to show that the
 * engine accepts it and returns the expected rows. Each test makes its own generator and cache, so
 * no translation carries over from one test to the next. Converted text still holds its marks;
 * where a statement needs data, the test passes it through ReplaceVariableMarksByValues before
 * running it. Statements run on one scratch database build on each other, so their order matters.
 * The last test sends a whole script to the sqlite3 command-line tool and is skipped where that
 * tool is absent.
 */
#include "sqliteRows.h"
#include "vqlTestUtil.h"

#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

using namespace Velkor::Orm;
using namespace Velkor::Orm::Vql;
using Velkor::Containers::CVectorIterable;

namespace
{
using VqlTest::Null;

using VqlTest::OpenSqliteTemplate;

struct Generator
{
    Generator() : generator(adapter, OpenSqliteTemplate(), cache) {}
    // Copies the text out of the returned XString, which is a temporary, so the result stays valid
    // after the call.
    std::string Sql(const Velkor::Metadata::BaseObject& tree) const { return generator.ConvertVql(tree).GetString(); }

    // Declared before the generator, as is the cache, because the generator's constructor is
    // handed both.
    const Velkor::Database::Adapters::SqliteAdapter& adapter = Velkor::Database::Adapters::SqliteAdapter::Instance();
    CVqlQueryGeneratorCacheSimple cache;
    CVqlQueryGenerator generator;
};

// Runs SQL on a scratch in-memory database and gives the error text, empty on success.
class ScratchDatabase
{
public:
    // Each :memory: connection is a database of its own, so two of these objects never see each
    // other's tables.
    ScratchDatabase() { sqlite3_open(":memory:", &m_db); }
    ~ScratchDatabase() { sqlite3_close(m_db); }
    // Runs every statement in the text in turn and stops at the first that fails; earlier ones
    // keep their effect. Rows a statement returns are dropped, so queries go through Rows().
    std::string Run(const std::string& sql)
    {
        char* error = nullptr;
        sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
        // SQLite leaves the pointer null on success. On failure it allocates the message, which is
        // copied here and then released; sqlite3_free accepts null.
        std::string text = error ? error : "";
        sqlite3_free(error);
        return text;
    }
    std::vector<std::string> Rows(const std::string& sql) { return VqlTest::SqliteRows(m_db, sql); }

private:
    sqlite3* m_db = nullptr;
};

using VqlTest::AliasedCastsSelect;
using VqlTest::ContactInsert;
using VqlTest::ContactTable;
using VqlTest::EntitySelect;
} // namespace

TEST(VqlSqlite, CreateTableExample)
{
    Generator g;
    // The foreign-key index name is quoted like every other index name.
    EXPECT_EQ(g.Sql(ContactTable()), "CREATE TABLE [contact](\n"
                                     "  [id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
                                     "  [name] text(255) NOT NULL COLLATE NOCASE,\n"
                                     "  [status_id] integer,\n"
                                     "  CONSTRAINT [FK_STATUS_ID] FOREIGN KEY ([status_id]) REFERENCES [status]([id])\n"
                                     ");\n"
                                     "CREATE UNIQUE INDEX [IX_contact_name] ON [contact]([name]);\n"
                                     "CREATE INDEX [contact_status_id] ON [contact]([status_id]\n"
                                     ");\n");
}

TEST(VqlSqlite, SelectAndInsertExamples)
{
    Generator g;
    EXPECT_EQ(g.Sql(EntitySelect(Null)), "SELECT\n"
                                         "  [e].[id] AS e_id,\n"
                                         "  [e].[name] AS e_name\n"
                                         "FROM\n"
                                         "  [Entity] AS e\n"
                                         "  LEFT JOIN [Module] AS m ON m.id = e.module_id\n"
                                         "WHERE\n"
                                         "(e.name = [[?]][E] AND e.comment IS NULL)\n"
                                         "ORDER BY \n"
                                         "  e.name ASC\n"
                                         "LIMIT 10 OFFSET 20\n");
    // The name takes an escaped mark and the age a plain one, so a later value for age has to be a
    // number or null.
    EXPECT_EQ(g.Sql(ContactInsert()), "INSERT INTO [contact]([name],[age]) VALUES ([[?]][E],[[?]]);\n");
}

TEST(VqlSqlite, StatementShapes)
{
    Generator g;
    // Each case holds a function, not a finished tree, so the tree is built when the loop calls it
    // and its local objects live long enough to be converted.
    struct Case
    {
        std::function<std::string()> sql;
        const char* expected;
    } cases[] = {
        {[&] { return g.Sql(SelectCommand()); }, "SELECT\nFROM\n"},
        {[&] { return g.Sql(DeleteCommand("t")); }, "DELETE FROM [t];\n"},
        {[&] {
             UpdateCommand update("t");
             update.GetColumnValuePairList().Add("a", Constant("1"));
             return g.Sql(update);
         },
         "UPDATE [t] SET \n  [a] = 1;\n"},
        {[&] {
             DeleteCommand del("t");
             // An enabled condition with an empty group still writes WHERE, filled with (1=1),
             // which is true for every row. A DELETE without any condition, as in the case above,
             // has no WHERE at all.
             del.GetWhereConditions().SetCondition(Group());
             return g.Sql(del);
         },
         "DELETE FROM [t]\nWHERE\n(1=1);\n"},
        {[&] { return g.Sql(dataStructureExamples::GetDropTable()); }, "DROP TABLE IF EXISTS [Table1];\n"},
        {[&] { return g.Sql(dataStructureExamples::GetCreateNewColumnCommand()); },
         "ALTER TABLE [Table] ADD COLUMN \n[Column] integer\n;\n"},
        {[&] { return g.Sql(AlterTable()); }, "\n"},
        {[&] { return g.Sql(CreateIndex(XString("IX"), enmIndex)); }, "\n"},
        {[&] {
             SelectCommand s = AliasedCastsSelect("datetime");
             // Neither join type nor condition is set: the line keeps the space that follows the
             // join type, hence three spaces before [U], and has no ON.
             JoinTableByExpr withoutCondition;
             withoutCondition.Slot<0>().Set(TableDefByName(XString("U"), Null));
             s.GetFromSource().AddJoin(withoutCondition);
             // An empty group as join condition becomes ON (1=1), just as it does in WHERE.
             s.GetFromSource().AddJoin(
                 JoinTableByExpr(TableDefByName(XString("V"), XString("v")), Group(), XString("INNER JOIN")));
             return g.Sql(s);
         },
         "SELECT\n  x AS [default],\n   AS [unique],\n  CAST(y AS real) AS c,\n  CAST(y AS text)\nFROM\n  [T] AS "
         "default\n"
         "   [U]\n  INNER JOIN [V] AS v ON (1=1)\n"},
        {[&] {
             SelectCommand s;
             ResultModificators& r = s.GetResultModificators();
             // Ordering is added before grouping on purpose or not makes no difference: GROUP BY
             // comes first in the output, as SQL requires.
             r.GetOrderByList().AddOrderBy(Constant("b"), false);
             r.GetGroupByList().AddGroupBy(Constant("a"));
             r.GetGroupByList().AddGroupBy(Constant("c"));
             // Only the offset is set. SQLite accepts OFFSET only after LIMIT, so LIMIT -1 is
             // written, which means no upper bound.
             r.GetSelectOffsetLimit().SetOffset(5);
             return g.Sql(s);
         },
         "SELECT\nFROM\nGROUP BY \n  a,\n  c\nORDER BY \n  b DESC\nLIMIT -1 OFFSET 5\n"},
        {[&] {
             Group g2(enmGroupOperatorOr);
             // The set's constant goes between the parentheses as it stands: 1,2 gives a IN (1,2).
             g2.Add(InSet(Constant("a"), Constant("1,2")));
             g2.Add(NotInSet(Constant("b"), Constant("3")));
             g2.Add(IsNotNull(Constant("c")));
             g2.Add(NotEqual(Constant("d"), Constant("1")));
             g2.Add(EqualOrMore(Constant("e"), Constant("2")));
             g2.Add(Less(Constant("f"), Constant("3")));
             DeleteCommand del("t");
             del.GetWhereConditions().SetCondition(g2);
             return g.Sql(del);
         },
         "DELETE FROM [t]\nWHERE\n(a IN (1,2) OR b NOT IN (3) OR c IS NOT NULL OR d != 1 OR e >= 2 OR f < 3);\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sql(), c.expected);
}

TEST(VqlSqlite, TableVariants)
{
    Generator g;
    using namespace dataStructureExamples;
    // Without auto-increment the key moves out of the column into a PRIMARY KEY clause of its own.
    EXPECT_EQ(g.Sql(GetSimpleCreateWithPKCommand()), "CREATE TABLE [contact](\n"
                                                     "  [id] integer NOT NULL,\n"
                                                     "  [name] text(255) NOT NULL,\n"
                                                     "  [age] integer,\n"
                                                     "  [isWoman] integer NOT NULL DEFAULT 0,\n"
                                                     "  PRIMARY KEY ([id])\n"
                                                     ");\n");
    // With a key over two columns, the lists on both sides keep their order, so department1_id
    // pairs with id_1 and department2_id with id_2. The index name strings the table and both
    // columns together.
    const std::string multi = g.Sql(GetCreateWithMultiFk());
    EXPECT_NE(multi.find("  CONSTRAINT [FK_DEPARTMENT_ID] FOREIGN KEY ([department1_id],[department2_id]) "
                         "REFERENCES [department]([id_1],[id_2])\n"),
              std::string::npos)
        << multi;
    EXPECT_NE(
        multi.find(
            "CREATE INDEX [contact_department1_id_department2_id] ON [contact]([department1_id],[department2_id]\n"),
        std::string::npos)
        << multi;
    const std::string deferred = g.Sql(GetCreateWithFkDeferred());
    EXPECT_NE(deferred.find("REFERENCES [status]([id]) DEFERRABLE INITIALLY DEFERRED\n"), std::string::npos)
        << deferred;

    CreateTable actions = ContactTable();
    // A reference into the tree, so the settings below change the table that is converted
    // afterwards.
    RelationDefinition& relation = actions.GetRelationDefinitionList().GetByPosition(0);
    relation.SetOnDelete(XString("CASCADE"));
    relation.SetOnUpdate(XString(""));
    EXPECT_NE(g.Sql(actions).find("REFERENCES [status]([id]) ON DELETE CASCADE\n"), std::string::npos);

    // An auto-increment key over two columns keeps its key clause.
    CreateTable twoKeys = GetSimpleCreateWithMultiplePKCommand();
    // SQLite knows AUTOINCREMENT only for a single integer key column, so here the word is dropped
    // and the two-column clause stays.
    twoKeys.GetPrimaryKeyDefinition().SetAutoIncrement(true);
    const std::string twoKeysSql = g.Sql(twoKeys);
    EXPECT_NE(twoKeysSql.find("  PRIMARY KEY ([id],[id2])\n"), std::string::npos) << twoKeysSql;
    EXPECT_EQ(twoKeysSql.find("AUTOINCREMENT"), std::string::npos);

    CreateTable unknown;
    unknown.SetTableName("u");
    // A type name the template does not know is written as integer instead of being passed on.
    unknown.GetColumnListDefinition().AddNewColumn("x", "tribool", ~0UL, true, nullptr);
    EXPECT_EQ(g.Sql(unknown), "CREATE TABLE [u](\n  [x] integer\n);\n");
}

TEST(VqlSqlite, InsertWithoutColumnsUsesDefaultValues)
{
    Generator g;
    InsertCommand insert = ContactInsert();
    // The pairs stay in the list but are switched off, which must read the same as a list without
    // pairs. SQLite has no form with empty parentheses, so DEFAULT VALUES takes their place.
    for (size_t i = 0; i < insert.GetColumnValuePairList().GetCount(); ++i)
        insert.GetColumnValuePairList().GetByPosition(i).SetEnabled(false);
    EXPECT_EQ(g.Sql(insert), "INSERT INTO [contact] DEFAULT VALUES;\n");
    EXPECT_EQ(g.Sql(InsertCommand("t")), "INSERT INTO [t] DEFAULT VALUES;\n");
}

TEST(VqlSqlite, BracketedNamesAreEscaped)
{
    Generator g;
    CreateTable table;
    table.SetTableName("we]ird");
    table.GetColumnListDefinition().AddNewColumn("co]l", "integer", ~0UL, true, nullptr);
    // The foreign key's index name is put together first and quoted as a whole: we]ird and co]l
    // give "we]ird_co]l".
    table.GetRelationDefinitionList().AddRelation("F]K", "ta]rget", "co]l", "i]d");
    table.GetIndexDefinitionList().AddIndex("I]X", enmIndex).AddIndexColumn("co]l");
    // SQLite has no escape inside brackets: such names are written double-quoted.
    EXPECT_EQ(g.Sql(table), "CREATE TABLE \"we]ird\"(\n"
                            "  \"co]l\" integer,\n"
                            "  CONSTRAINT \"F]K\" FOREIGN KEY (\"co]l\") REFERENCES \"ta]rget\"(\"i]d\")\n"
                            ");\n"
                            "CREATE INDEX \"I]X\" ON \"we]ird\"(\"co]l\");\n"
                            "CREATE INDEX \"we]ird_co]l\" ON \"we]ird\"(\"co]l\"\n"
                            ");\n");
    ScratchDatabase db;
    EXPECT_EQ(db.Run("CREATE TABLE \"ta]rget\"(\"i]d\" integer PRIMARY KEY);"), "");
    // Running the text shows that SQLite reads each quoted name as one identifier; the query after
    // it finds the table under its exact name.
    EXPECT_EQ(db.Run(g.Sql(table)), "");
    EXPECT_EQ(db.Rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
              (std::vector<std::string>{"ta]rget", "we]ird"}));

    // A name that tries to close the bracket stays one name.
    DeleteCommand attack("t]; DROP TABLE \"ta]rget\"; --");
    const std::string attackSql = g.Sql(attack);
    // The double quotes inside the name are doubled, so the first one does not end the identifier.
    EXPECT_EQ(attackSql, "DELETE FROM \"t]; DROP TABLE \"\"ta]rget\"\"; --\";\n");
    // The error about a missing table shows that SQLite took the whole text for one name; the
    // count after it shows that the other table is still there.
    EXPECT_NE(db.Run(attackSql).find("no such table"), std::string::npos);
    EXPECT_EQ(db.Rows("SELECT count(*) FROM sqlite_master WHERE name='ta]rget'"), std::vector<std::string>{"1"});
    SelectCommand select;
    // Each part of a qualified name is quoted by itself: x"] needs double quotes with its own
    // quote doubled, while y keeps the brackets.
    select.GetColumnList().AddColumn(ObjectName(XString("x\"]"), XString("y")), Null);
    EXPECT_EQ(g.Sql(select), "SELECT\n  \"x\"\"]\".[y]\nFROM\n");
}

TEST(VqlSqlite, GeneratedSqlRunsOnSqlite)
{
    Generator g;
    ScratchDatabase db;
    CreateTable status;
    status.SetTableName("status");
    status.GetColumnListDefinition().AddNewColumn("id", "integer", ~0UL, false, nullptr);
    status.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id");
    ASSERT_EQ(db.Run(g.Sql(status)), "");
    ASSERT_EQ(db.Run(g.Sql(ContactTable())), "");
    // A second database, so this example's tables can't clash with those created above.
    ScratchDatabase other;
    ASSERT_EQ(other.Run(g.Sql(dataStructureExamples::GetCreateWithIx())), "");

    const XString insertSql = g.generator.ConvertVql(ContactInsert());
    InsertCommand withStatus("contact");
    // The null values are placeholders: the tree settles only where the marks stand and of which
    // kind, and the real values come with each run.
    withStatus.GetColumnValuePairList().Add("name", Variable(Null, true));
    withStatus.GetColumnValuePairList().Add("status_id", Variable(Null, false));
    const XString insert2 = g.generator.ConvertVql(withStatus);
    EXPECT_NE(db.Run(g.generator
                         .ReplaceVariableMarksByValues(insertSql, CVectorIterable<XString>{XString("x"), XString("1")},
                                                       false, false)
                         .GetString()),
              ""); // contact has no column age
    // One translated text serves all three inserts. The null for status_id becomes NULL, and the
    // rows get the ids 1, 2 and 3.
    for (const char* name : {"O'Neil", "Smith", "smith2"})
        EXPECT_EQ(db.Run(g.generator
                             .ReplaceVariableMarksByValues(insert2, CVectorIterable<XString>{XString(name), Null},
                                                           false, false)
                             .GetString()),
                  "");
    // NOCASE unique index
    EXPECT_NE(db.Run(g.generator
                         .ReplaceVariableMarksByValues(insert2, CVectorIterable<XString>{XString("SMITH"), Null}, false,
                                                       false)
                         .GetString()),
              "");

    UpdateCommand update("contact");
    update.GetColumnValuePairList().Add("name", Variable(Null, true));
    // The SET part comes before WHERE in the text, so its mark takes the first value: smith2 is
    // looked for and becomes Jones.
    update.GetWhereConditions().SetCondition(Equal(Constant("[contact].[name]"), Variable(Null, true)));
    EXPECT_EQ(db.Run(g.generator
                         .ReplaceVariableMarksByValues(g.generator.ConvertVql(update),
                                                       CVectorIterable<XString>{XString("Jones"), XString("smith2")},
                                                       false, false)
                         .GetString()),
              "");

    SelectCommand select;
    select.GetColumnList().AddColumn(ObjectName(XString("c"), XString("name")), XString("n"));
    select.GetFromSource().SetTable(TableDefByName(XString("contact"), XString("c")));
    // No contact has a status, so the left join yields a null s.id for each of them and the IS
    // NULL condition keeps them all.
    select.GetFromSource().AddJoin(JoinTableByExpr(TableDefByName(XString("status"), XString("s")),
                                                   Equal(Constant("s.id"), Constant("c.status_id")),
                                                   XString("LEFT JOIN")));
    Group where;
    where.Add(IsNull(Constant("s.id")));
    where.Add(NotEqual(Constant("c.name"), Variable(Null, true)));
    select.GetWhereConditions().SetCondition(where);
    // In descending order the names are Smith, O'Neil, Jones; offset 1 skips Smith and leaves the
    // two rows expected below.
    select.GetResultModificators().GetOrderByList().AddOrderBy(Constant("c.name"), false);
    select.GetResultModificators().GetSelectOffsetLimit().SetOffset(1);
    const XString selectSql = g.generator.ReplaceVariableMarksByValues(
        g.generator.ConvertVql(select), CVectorIterable<XString>{XString("nobody")}, false, false);
    EXPECT_EQ(db.Rows(selectSql.GetString()), (std::vector<std::string>{"O'Neil", "Jones"}));

    DeleteCommand del("contact");
    // Id 1 belongs to O'Neil, the first row inserted, so two contacts remain.
    del.GetWhereConditions().SetCondition(Equal(Constant("id"), Variable(Null, false)));
    EXPECT_EQ(db.Run(g.generator
                         .ReplaceVariableMarksByValues(g.generator.ConvertVql(del),
                                                       CVectorIterable<XString>{XString("1")}, false, false)
                         .GetString()),
              "");
    EXPECT_EQ(db.Rows("SELECT count(*) FROM contact"), std::vector<std::string>{"2"});

    InsertCommand defaults("contact");
    // Add returns the new pair, which is switched off right away, so the statement becomes INSERT
    // INTO [contact] DEFAULT VALUES.
    defaults.GetColumnValuePairList().Add("name", Variable(Null, true)).SetEnabled(false);
    EXPECT_NE(db.Run(g.Sql(defaults)), ""); // name is NOT NULL: the statement itself is accepted SQL
    // The message names the constraint, which tells a rejected row from a syntax error.
    EXPECT_NE(db.Run(g.Sql(defaults)).find("NOT NULL"), std::string::npos);
}

TEST(VqlSqlite, CommandLineToolRunsTheExamples)
{
    if (!QFile::exists("/usr/bin/sqlite3"))
        GTEST_SKIP() << "no /usr/bin/sqlite3";
    Generator g;
    CreateTable status;
    status.SetTableName("status");
    status.GetColumnListDefinition().AddNewColumn("id", "integer", ~0UL, false, nullptr);
    status.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id");
    InsertCommand insert("contact");
    insert.GetColumnValuePairList().Add("name", Variable(Null, true));
    // The status table stays empty, yet status_id 1 is accepted, because SQLite does not enforce
    // foreign keys unless a connection turns them on.
    insert.GetColumnValuePairList().Add("status_id", Variable(Null, false));
    // CREATE first, then the data command with its values, then a check.
    const std::string script =
        g.Sql(status) + g.Sql(ContactTable()) +
        g.generator
            .ReplaceVariableMarksByValues(g.generator.ConvertVql(insert),
                                          CVectorIterable<XString>{XString("O'Neil"), XString("1")}, false, false)
            .GetString() +
        "SELECT name, status_id FROM contact;\n";
    // Holds the database file and deletes it with the folder when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess process;
    // With -bail the tool stops at the first error, so a failed CREATE is not followed by further
    // messages from the statements that depend on it.
    process.start("/usr/bin/sqlite3", {"-bail", dir.filePath("scratch.db")});
    ASSERT_TRUE(process.waitForStarted(10000));
    const std::string& dataScript = script;
    process.write(dataScript.c_str());
    // Closing the channel gives the tool its end of input; without it sqlite3 would go on waiting
    // and the wait below would run out.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    // Checked before the exit code, which has a meaning only if the process was not ended by a
    // crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The tool's default list output puts | between columns, and the name comes back with its
    // single quote.
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "O'Neil|1\n");
}
