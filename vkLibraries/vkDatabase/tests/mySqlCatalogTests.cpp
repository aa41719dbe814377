#include "serverCatalogSupport.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"
#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

namespace
{
// The names of a list in backquotes.
std::vector<std::string> QuotedList(const std::string& list)
{
    static const std::regex name("`((?:[^`]|``)*)`");
    return NamesIn(list, name, '`');
}
} // namespace

TEST_F(MySqlCatalog, ColumnsMatchInformationSchema)
{
    XCatalogInfo catalog = Read();
    for (const auto& table : catalog->tables)
    {
        const auto rows = SplitRows(
            ClientOk("SELECT COLUMN_NAME, DATA_TYPE, IS_NULLABLE, IFNULL(COLUMN_DEFAULT, '<null>'), COLUMN_KEY, EXTRA "
                     "FROM information_schema.columns WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
                     SqlLiteral(S(table->name), true) + " ORDER BY ORDINAL_POSITION"),
            '\t', true);
        ASSERT_EQ(rows.size(), table->columns.size()) << S(table->name);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const stColumnInfo& c = *table->columns[i];
            const std::string where = S(table->name) + "." + S(c.name);
            EXPECT_EQ(S(c.name), rows[i][0]) << where;
            EXPECT_EQ(S(c.type), rows[i][1]) << where;
            EXPECT_EQ(c.notNull, rows[i][2] == "NO") << where;
            EXPECT_EQ(c.defaultValue.IsNull() ? std::string("<null>") : S(c.defaultValue), rows[i][3]) << where;
            EXPECT_EQ(c.primaryKey, rows[i][4] == "PRI") << where;
            EXPECT_EQ(c.autoIncrement, rows[i][5] == "auto_increment") << where;
        }
    }

    // The worked cases of the column types.
    struct stCase
    {
        const char* column;
        unsigned long long size, scale;
        bool isUnsigned;
        const char* enumValues;
    } cases[] = {{"a", 10, 0, true, ""},
                 {"B", 20, ~0ULL, false, ""},
                 {"label", 255, ~0ULL, false, ""},
                 {"price", 10, 2, false, ""},
                 {"flag", 1, 0, false, ""},
                 {"kind", 1, ~0ULL, false, "'a','b'"},
                 {"note", ~0ULL, ~0ULL, false, ""},
                 {"made", ~0ULL, ~0ULL, false, ""}};
    const stTableInfo& parent = *catalog->tablesByName.at(XString("Parent"));
    for (const stCase& c : cases)
    {
        const stColumnInfo& column = *parent.columnsByName.at(XString(c.column));
        EXPECT_EQ(column.size, c.size) << c.column;
        EXPECT_EQ(column.scale, c.scale) << c.column;
        EXPECT_EQ(column.isUnsigned, c.isUnsigned) << c.column;
        EXPECT_EQ(S(column.enumValues), c.enumValues) << c.column;
    }
    EXPECT_TRUE(parent.columnsByName.at(XString("note"))->defaultValue == "NULL"); // MariaDB writes a NULL default so
    EXPECT_EQ(S(parent.columnsByName.at(XString("label"))->defaultValue), "'none'");
    EXPECT_TRUE(catalog->tablesByName.at(XString("child"))->columnsByName.at(XString("code"))->defaultValue.IsNull());
}

TEST_F(MySqlCatalog, IndexesAndForeignKeysMatchShowCreateTable)
{
    XCatalogInfo catalog = Read();
    static const std::regex keyLine("^\\s*(UNIQUE )?KEY (`(?:[^`]|``)*`) \\((.*)\\)");
    static const std::regex constraintLine(
        "^\\s*CONSTRAINT (`(?:[^`]|``)*`) FOREIGN KEY \\((.*?)\\) REFERENCES (`(?:[^`]|``)*`) \\((.*?)\\)(.*?),?$");
    for (const auto& table : catalog->tables)
    {
        if (S(table->name) == "v_child")
        {
            EXPECT_TRUE(table->indexes.empty());
            EXPECT_TRUE(table->foreignKeys.empty());
            continue;
        }
        std::string create = ShowCreate(S(table->name));
        for (size_t at = create.find("\\n"); at != std::string::npos; at = create.find("\\n", at))
            create.replace(at, 2, "\n");
        std::vector<std::string> expectedKeys, expectedIndexes;
        std::set<std::string> constraints;
        std::istringstream lines(create);
        std::string line;
        std::vector<std::string> keyLines;
        while (std::getline(lines, line))
        {
            std::smatch m;
            if (std::regex_search(line, m, constraintLine))
            {
                const std::string name = UnquotedName(m[1], '`');
                constraints.insert(name);
                const std::string rules = m[5];
                expectedKeys.push_back(
                    KeyLine(name, UnquotedName(m[3], '`'), RuleAfter(rules, " ON DELETE ", "RESTRICT"),
                            RuleAfter(rules, " ON UPDATE ", "RESTRICT"), QuotedList(m[2]), QuotedList(m[4])));
            }
            else if (std::regex_search(line, m, keyLine))
                keyLines.push_back(line);
        }
        for (const std::string& keyText : keyLines)
        {
            std::smatch m;
            std::regex_search(keyText, m, keyLine);
            const std::string name = UnquotedName(m[2], '`');
            if (constraints.count(name))
                continue; // the index of one of this table's foreign keys
            std::string index = name + (m[1].matched ? " unique" : "") + ":";
            for (const std::string& column : QuotedList(m[3]))
                index += " " + column;
            expectedIndexes.push_back(index);
        }
        const std::vector<std::string> keys = SortedKeyLines(*table), indexes = SortedIndexLines(*table);
        std::sort(expectedKeys.begin(), expectedKeys.end());
        std::sort(expectedIndexes.begin(), expectedIndexes.end());
        EXPECT_EQ(keys, expectedKeys) << S(table->name) << "\n" << create;
        EXPECT_EQ(indexes, expectedIndexes) << S(table->name) << "\n" << create;
    }
    // A two-column key is one record with its pairs in key order, also though another
    // database of the server uses the same constraint name.
    const stTableInfo& child = *catalog->tablesByName.at(XString("child"));
    ASSERT_EQ(child.foreignKeys.size(), 1u);
    ASSERT_EQ(child.foreignKeys[0]->columns.size(), 2u);
    EXPECT_EQ(S(child.foreignKeys[0]->columns[1].to), "B");
    // An index named like another table's foreign key is this table's index.
    const stTableInfo& weird = *catalog->tablesByName.at(XString("we\"ird`name"));
    ASSERT_EQ(weird.indexesByName.count(XString("fk_child_parent")), 1u);
    EXPECT_EQ(weird.indexesByName.at(XString("fk_child_parent"))->columns.size(), 2u);
    EXPECT_EQ(S(weird.indexesByName.at(XString("fk_child_parent"))->columns[0]), "back`tick");
    EXPECT_TRUE(catalog->tablesByName.at(XString("only_pk"))->indexes.empty());

    XCatalogInfo other = Read(second);
    const stTableInfo& otherChild = *other->tablesByName.at(XString("child"));
    ASSERT_EQ(otherChild.foreignKeys.size(), 1u);
    EXPECT_EQ(otherChild.foreignKeys[0]->columns.size(), 2u);
    EXPECT_EQ(S(otherChild.foreignKeys[0]->columns[1].to), "x");
}

// A login with no right but SELECT sees no referential constraint: it reads the same keys, with
// their rules unknown, and everything else as the owner does.
TEST_F(MySqlCatalog, SelectOnlyLoginReadsTheSameKeys)
{
    const std::string reader = UniqueName("vk_reader");
    const std::string password = UniqueName("pw");
    m_roles.push_back(reader);
    ClientOk("CREATE USER '" + reader + "'@'%' IDENTIFIED BY '" + password + "'; GRANT SELECT ON `" + m_database +
             "`.* TO '" + reader + "'@'%';");
    const std::string owner = DumpCatalog(*Read());
    ASSERT_NE(owner.find("  fk "), std::string::npos) << owner;
    const std::string unknownRules =
        std::regex_replace(owner, std::regex(" delete=[^ ]+( [A-Z]+)? update=[^:]+:"), " delete=(null) update=(null):");
    EXPECT_EQ(DumpCatalog(*Read(std::string(), reader, password)), unknownRules);
}

// A view that refers to a table dropped since has no column the server can read, in every read: it
// is left out and said, and the rest of the catalogue is read (it ended the import as a catalogue
// that "changed while it was read").
TEST_F(MySqlCatalog, AViewWhoseTableIsGoneIsLeftOutAndSaid)
{
    ClientOk("CREATE TABLE gone_base (id int PRIMARY KEY) ENGINE=InnoDB;"
             "CREATE VIEW v_kept AS SELECT a, label FROM `Parent`; CREATE VIEW v_gone AS SELECT id FROM gone_base;"
             "DROP TABLE gone_base;");
    const XCatalogInfo catalog = Read();
    ASSERT_TRUE(catalog);
    EXPECT_EQ(0u, catalog->tablesByName.count(XString("v_gone")));
    ASSERT_EQ(1u, catalog->tablesByName.count(XString("v_kept")));
    EXPECT_EQ(2u, catalog->tablesByName.at(XString("v_kept"))->columns.size());
    EXPECT_EQ(1u, catalog->tablesByName.count(XString("Parent")));
    ASSERT_EQ(1u, catalog->warnings.size());
    EXPECT_EQ("The view [v_gone] has no column the server can read (it refers to a table, column or function that "
              "is not there, or its definer or the login lacks the rights to them); it is left out",
              S(catalog->warnings[0]));
    ClientOk("DROP VIEW v_gone; DROP VIEW v_kept;");
}

// The server shows a login only the tables and columns it has rights on: a login that may not read
// the database as a whole is warned that the diagram may lack some; one with a right that shows
// every column (SELECT, INSERT, UPDATE, REFERENCES) on the database, on a name pattern that holds it
// in its letter case, on every database, through its default role or through PUBLIC is not. A
// table or view it is shown without any column is left out and said.
TEST_F(MySqlCatalog, ALoginThatMayReadOnlySomeTablesIsWarned)
{
    const std::string role = UniqueName("vk_role");
    ClientOk("CREATE ROLE '" + role + "'; GRANT SELECT ON `" + m_database + "`.* TO '" + role + "';");
    const std::string db = "`" + m_database + "`";
    const std::string pattern = m_database.substr(0, m_database.size() - 2) + "%";
    const std::string escaped = std::regex_replace(m_database, std::regex("_"), "\\_");
    const std::string escapedPattern = escaped.substr(0, escaped.size() - 2) + "%";
    std::string upper = m_database;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string leftOutTable = "The table [child] has no column the server shows (the login may lack the "
                                     "rights to its columns); it is left out";
    const std::string leftOutView = "The view [v_child] has no column the server can read (it refers to a table, "
                                    "column or function that is not there, or its definer or the login lacks the "
                                    "rights to them); it is left out";
    const size_t all = Read()->tables.size();
    struct stCase
    {
        const char* name;
        const char* loginPrefix;
        std::string grant;  // after GRANT, with USER for the login
        std::string revoke; // run after the read
        bool warned;
        size_t tables;                    // read, where warned
        std::vector<std::string> leftOut; // the warnings before the login's
    } cases[] = {
        {"one table", "vk_some", "SELECT ON " + db + ".`Parent` TO USER", "", true, 1, {}},
        {"one column", "vk_some", "SELECT (a) ON " + db + ".`Parent` TO USER", "", true, 1, {}},
        {"the database", "vk_some", "SELECT ON " + db + ".* TO USER", "", false, 0, {}},
        {"a name pattern", "vk_some", "SELECT ON `" + pattern + "`.* TO USER", "", false, 0, {}},
        {"an escaped wildcard", "vk_some", "SELECT ON `" + escaped + "`.* TO USER", "", false, 0, {}},
        {"every database", "vk_some", "SELECT ON *.* TO USER", "", false, 0, {}},
        {"the default role",
         "vk_some",
         "'" + role + "' TO USER; SET DEFAULT ROLE '" + role + "' FOR USER",
         "",
         false,
         0,
         {}},
        {"a user name holding @", "vk@at", "SELECT ON " + db + ".* TO USER", "", false, 0, {}},
        {"PUBLIC",
         "vk_some",
         "USAGE ON *.* TO USER; GRANT SELECT ON " + db + ".* TO PUBLIC",
         "REVOKE SELECT ON " + db + ".* FROM PUBLIC",
         false,
         0,
         {}},
        {"PUBLIC on an escaped name pattern",
         "vk_some",
         "USAGE ON *.* TO USER; GRANT SELECT ON `" + escapedPattern + "`.* TO PUBLIC",
         "REVOKE SELECT ON `" + escapedPattern + "`.* FROM PUBLIC",
         false,
         0,
         {}},
        {"PUBLIC on the database in another letter case",
         "vk_some",
         "SELECT ON " + db + ".`Parent` TO USER; GRANT SELECT ON `" + upper + "`.* TO PUBLIC",
         "REVOKE SELECT ON `" + upper + "`.* FROM PUBLIC",
         true,
         1,
         {}},
        {"INSERT on the database", "vk_some", "INSERT ON " + db + ".* TO USER", "", false, 0, {}},
        {"UPDATE on the database", "vk_some", "UPDATE ON " + db + ".* TO USER", "", false, 0, {}},
        {"REFERENCES on the database", "vk_some", "REFERENCES ON " + db + ".* TO USER", "", false, 0, {}},
        {"the database in another letter case",
         "vk_some",
         "SELECT ON `" + upper + "`.* TO USER; GRANT SELECT ON " + db + ".`Parent` TO USER",
         "",
         true,
         1,
         {}},
        {"DELETE on a table",
         "vk_some",
         "SELECT ON " + db + ".`Parent` TO USER; GRANT DELETE ON " + db + ".`child` TO USER",
         "",
         true,
         1,
         {leftOutTable}},
        {"SHOW VIEW on a view",
         "vk_some",
         "SELECT ON " + db + ".`Parent` TO USER; GRANT SHOW VIEW ON " + db + ".`v_child` TO USER",
         "",
         true,
         1,
         {leftOutView}},
    };
    for (const stCase& c : cases)
    {
        const std::string login = UniqueName(c.loginPrefix);
        const std::string password = UniqueName("pw");
        m_roles.push_back(login);
        const std::string user = "'" + login + "'@'%'";
        ClientOk("CREATE USER " + user + " IDENTIFIED BY '" + password + "'; GRANT " +
                 std::regex_replace(c.grant, std::regex("USER"), user) + ";");
        const XCatalogInfo catalog = Read(std::string(), login, password);
        if (!c.revoke.empty())
            ClientOk(c.revoke + ";");
        ASSERT_TRUE(catalog) << c.name;
        if (!c.warned)
        {
            EXPECT_TRUE(catalog->warnings.empty()) << c.name << ": " << S(catalog->warnings.at(0));
            EXPECT_EQ(all, catalog->tables.size()) << c.name;
            continue;
        }
        EXPECT_EQ(c.tables, catalog->tables.size()) << c.name;
        ASSERT_EQ(c.leftOut.size() + 1, catalog->warnings.size()) << c.name;
        for (size_t i = 0; i < c.leftOut.size(); ++i)
            EXPECT_EQ(c.leftOut[i], S(catalog->warnings[i])) << c.name;
        const std::string warning = S(catalog->warnings.back());
        EXPECT_NE(std::string::npos, warning.find("The login [" + login + "@")) << c.name << ": " << warning;
        EXPECT_NE(std::string::npos, warning.find("no right to read the database as a whole")) << c.name;
    }
    // A right that shows the tables but no column of them: every one is left out and said.
    const std::string login = UniqueName("vk_some");
    const std::string password = UniqueName("pw");
    m_roles.push_back(login);
    ClientOk("CREATE USER '" + login + "'@'%' IDENTIFIED BY '" + password + "'; GRANT DELETE ON " + db + ".* TO '" +
             login + "'@'%';");
    const XCatalogInfo catalog = Read(std::string(), login, password);
    ASSERT_TRUE(catalog);
    EXPECT_TRUE(catalog->tables.empty());
    ASSERT_EQ(all + 1, catalog->warnings.size());
    for (size_t i = 0; i < all; ++i)
        EXPECT_NE(std::string::npos, S(catalog->warnings[i]).find("] has no column the server")) << i;
    EXPECT_EQ(1, std::count(catalog->warnings.begin(), catalog->warnings.end(), XString(leftOutTable.c_str())));
    EXPECT_TRUE(Read()->warnings.empty());
    ClientOk("DROP ROLE '" + role + "';");
}

// A key to a table of another database names that database, also when a table of its name is
// read; names are kept as the server has them, a leading blank too.
TEST_F(MySqlCatalog, KeysToOtherDatabasesAndNamesAsTheServerHasThem)
{
    ClientOk("CREATE TABLE cross_ref (id int PRIMARY KEY, pa int unsigned NOT NULL, px int NOT NULL,"
             "  CONSTRAINT cross_fk FOREIGN KEY (pa, px) REFERENCES `" +
             OtherDatabase() +
             "`.`Parent` (a, x)) ENGINE=InnoDB;"
             "CREATE TABLE ` lead` (` lead` int PRIMARY KEY, `in side` int) ENGINE=InnoDB;");
    XCatalogInfo catalog = Read();
    const stTableInfo& cross = *catalog->tablesByName.at(XString("cross_ref"));
    ASSERT_EQ(1u, cross.foreignKeys.size());
    EXPECT_EQ("Parent", S(cross.foreignKeys[0]->destination));
    EXPECT_EQ(OtherDatabase(), S(cross.foreignKeys[0]->destinationSchema));
    for (const auto& table : catalog->tables)
        for (const auto& key : table->foreignKeys)
            if (key.get() != cross.foreignKeys[0].get())
            {
                EXPECT_TRUE(key->destinationSchema.IsNullOrEmpty()) << S(table->name) << " " << S(key->name);
            }
    ASSERT_EQ(1u, catalog->tablesByName.count(XString(" lead")));
    const stTableInfo& lead = *catalog->tablesByName.at(XString(" lead"));
    EXPECT_EQ(" lead", S(lead.columns.at(0)->name));
    EXPECT_EQ("in side", S(lead.columns.at(1)->name));
    // The other database is dropped at the end: nothing may refer to it then.
    ClientOk("DROP TABLE cross_ref;");
}

// information_schema is no part of a transaction's snapshot: a read whose list of tables is not
// the same at its end is made again, so a table dropped meanwhile is not read half.
TEST_F(MySqlCatalog, ATableDroppedWhileTheCatalogueIsReadIsLeftOut)
{
    ClientOk("CREATE TABLE a_keep (id int PRIMARY KEY, note text) ENGINE=InnoDB;"
             "CREATE TABLE b_gone (id int PRIMARY KEY, a_id int, gone_note text,"
             "  CONSTRAINT b_gone_a_fk FOREIGN KEY (a_id) REFERENCES a_keep (id)) ENGINE=InnoDB;");
    CAtTableProgress drop("a_keep", [&] { ClientOk("DROP TABLE b_gone;"); });
    XCatalogInfo catalog = Read();
    ASSERT_TRUE(drop.Done());
    EXPECT_EQ(0u, catalog->tablesByName.count(XString("b_gone")));
    EXPECT_EQ(ServerTableNames().size(), catalog->tables.size());
    EXPECT_EQ(2u, catalog->tablesByName.at(XString("a_keep"))->columns.size());
}

// The column type's words say unsigned, also before zerofill; a value of an enum or set list
// that reads "unsigned" says nothing.
TEST_F(MySqlCatalog, UnsignedIsReadFromTheColumnTypesWords)
{
    ClientOk("CREATE TABLE numbers (id int(5) unsigned zerofill NOT NULL PRIMARY KEY, big bigint zerofill,"
             "  price decimal(8,2) unsigned zerofill, ratio float unsigned, small tinyint(3) unsigned,"
             "  plain int, kind enum('unsigned','x'), tags set('a','unsigned')) ENGINE=InnoDB;");
    const XCatalogInfo catalog = Read();
    const stTableInfo& numbers = *catalog->tablesByName.at(XString("numbers"));
    const std::pair<const char*, bool> cases[] = {{"id", true},    {"big", true},    {"price", true}, {"ratio", true},
                                                  {"small", true}, {"plain", false}, {"kind", false}, {"tags", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, numbers.columnsByName.at(XString(c.first))->isUnsigned) << c.first;
    const stColumnInfo& price = *numbers.columnsByName.at(XString("price"));
    EXPECT_EQ(8u, price.size);
    EXPECT_EQ(2u, price.scale);
}

// A MariaDB sequence is listed among the tables, with the columns of its state; it is no table of
// the model, and a table whose default draws from it is read as before.
TEST_F(MySqlCatalog, ASequenceIsNoTable)
{
    ClientOk("CREATE SEQUENCE ticket_seq; CREATE TABLE ticket (id int PRIMARY KEY DEFAULT nextval(ticket_seq),"
             "  note text) ENGINE=InnoDB;");
    XCatalogInfo catalog = Read();
    EXPECT_EQ(0u, catalog->tablesByName.count(XString("ticket_seq")));
    for (const auto& table : catalog->tables)
        EXPECT_NE("ticket_seq", S(table->name));
    const stTableInfo& ticket = *catalog->tablesByName.at(XString("ticket"));
    ASSERT_EQ(2u, ticket.columns.size());
    EXPECT_NE(std::string::npos, S(ticket.columns[0]->defaultValue).find("ticket_seq"));
    EXPECT_EQ(ServerTableNames().size() - 1, catalog->tables.size());
}

// EXTRA lists each attribute of a column: an invisible auto-increment key is generated as a visible
// one is; an invisible or generated column is a column of its table.
TEST_F(MySqlCatalog, AutoIncrementIsReadAmongTheColumnsAttributes)
{
    ClientOk("CREATE TABLE hidden_key (id int AUTO_INCREMENT INVISIBLE PRIMARY KEY, x int INVISIBLE,"
             "  doubled int AS (x * 2) VIRTUAL, stamp timestamp DEFAULT current_timestamp() ON UPDATE "
             "current_timestamp()) ENGINE=InnoDB;");
    const XCatalogInfo catalog = Read();
    const stTableInfo& table = *catalog->tablesByName.at(XString("hidden_key"));
    std::vector<std::string> columns;
    for (const auto& column : table.columns)
        columns.push_back(S(column->name) + (column->autoIncrement ? "+" : "") + (column->primaryKey ? "!" : ""));
    EXPECT_EQ(columns, (std::vector<std::string>{"id+!", "x", "doubled", "stamp"}));
}

// MariaDB ends the primary key and each unique key of a system-versioned table with its row end
// column, which the catalogue lists so: the table's keys are those it declares (a key of an account
// read as (user_id, valid_to) drew a one-to-one extension table many-to-one).
TEST_F(MySqlCatalog, ASystemVersionedTablesKeysLackItsRowEnd)
{
    ClientOk(
        "CREATE TABLE account (user_id int PRIMARY KEY, email varchar(40) NOT NULL, region int, code int,"
        "  valid_from timestamp(6) GENERATED ALWAYS AS ROW START, valid_to timestamp(6) GENERATED ALWAYS AS ROW END,"
        "  PERIOD FOR SYSTEM_TIME (valid_from, valid_to), UNIQUE KEY account_email (email),"
        "  UNIQUE KEY account_code (region, code), KEY account_period (valid_to),"
        "  CONSTRAINT account_user FOREIGN KEY (user_id) REFERENCES child (id)) ENGINE=InnoDB WITH SYSTEM VERSIONING;"
        "CREATE TABLE ledger (id int PRIMARY KEY, amount int) WITH SYSTEM VERSIONING;");
    if (ClientOk("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
                 "TABLE_NAME = 'account' AND INDEX_NAME = 'PRIMARY'")
            .find('2') == std::string::npos)
        GTEST_SKIP() << "this server lists no row end column in the keys";
    const XCatalogInfo catalog = Read();
    const stTableInfo& account = *catalog->tablesByName.at(XString("account"));
    std::vector<std::string> primary, indexes;
    for (const auto& column : account.columns)
        if (column->primaryKey)
            primary.push_back(S(column->name));
    EXPECT_EQ(primary, std::vector<std::string>{"user_id"});
    EXPECT_EQ(6u, account.columns.size()); // the period's columns stay columns of the table
    for (const auto& index : account.indexes)
    {
        std::string line = S(index->name) + (index->unique ? " unique:" : ":");
        for (const auto& column : index->columns)
            line += " " + S(column);
        indexes.push_back(line);
    }
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<std::string>{"account_code unique: region code", "account_email unique: email",
                                                 "account_period: valid_to"}));
    // The engine's own period columns are hidden: nothing to leave out.
    const stTableInfo& ledger = *catalog->tablesByName.at(XString("ledger"));
    ASSERT_EQ(2u, ledger.columns.size());
    EXPECT_TRUE(ledger.columns[0]->primaryKey);
    const XTableInfo alone =
        GetAdapter(XString("mysql")).GetDatabaseTableInfo(Connect().get(), catalog, XString("account"));
    EXPECT_FALSE(alone->columnsByName.at(XString("valid_to"))->primaryKey);
    EXPECT_EQ(1u, alone->indexesByName.at(XString("account_email"))->columns.size());
}

// A key that foreign_key_checks = 0 left to a table that is not there refers to none of the tables
// read; where the server tells names apart by their letter case, a table of its name in another case
// is another table, which the drawing took for its parent without a word: such a key is left out and
// said. A key to a table not there of no such name stays (a placeholder draws it).
TEST_F(MySqlCatalog, AKeyToATableNotThereIsNotDrawnToOneOfAnotherLetterCase)
{
    if (ClientOk("SELECT @@lower_case_table_names").find('0') == std::string::npos)
        GTEST_SKIP() << "this server folds the letter case of table names";
    ClientOk(
        "SET foreign_key_checks = 0;"
        "CREATE TABLE ref_twin (id int PRIMARY KEY, c int, CONSTRAINT twin_fk FOREIGN KEY (c) REFERENCES CHILD (id),"
        "  CONSTRAINT child_fk FOREIGN KEY (id) REFERENCES child (id)) ENGINE=InnoDB;"
        "CREATE TABLE ref_gone (id int PRIMARY KEY, g int,"
        "  CONSTRAINT gone_fk FOREIGN KEY (g) REFERENCES nowhere (id)) ENGINE=InnoDB;");
    const XCatalogInfo catalog = Read();
    const auto keys = [&](const char* table) {
        std::vector<std::string> list;
        for (const auto& key : catalog->tablesByName.at(XString(table))->foreignKeys)
            list.push_back(S(key->name) + " -> " + S(key->destination));
        std::sort(list.begin(), list.end());
        return list;
    };
    EXPECT_EQ(keys("ref_twin"), std::vector<std::string>{"child_fk -> child"});
    EXPECT_EQ(keys("ref_gone"), std::vector<std::string>{"gone_fk -> nowhere"});
    std::vector<std::string> warnings;
    for (const XString& warning : catalog->tablesByName.at(XString("ref_twin"))->warnings)
        warnings.push_back(S(warning));
    EXPECT_EQ(warnings, std::vector<std::string>{"The foreign key [twin_fk] of table [ref_twin] refers to the table "
                                                 "[CHILD], which is not there; the table [child] is another, as the "
                                                 "server tells names apart by their letter case; it is left out"});
    EXPECT_TRUE(catalog->tablesByName.at(XString("ref_gone"))->warnings.empty());
}

// The server makes an index for a foreign key that no index serves, named after the key, over its
// columns: that index is the key's and is left out. An index of the key's name that is unique or has
// more columns served the key and is the table's own: it is read (a unique one of the key's column
// was left out, and its key drawn many-to-one where the table makes it one-to-one).
TEST_F(MySqlCatalog, AnIndexNamedLikeAForeignKeyIsTheKeysOnlyWhereTheServerMadeIt)
{
    ClientOk("CREATE TABLE profile (id int PRIMARY KEY, owner int NOT NULL, UNIQUE KEY profile_owner (owner),"
             "  CONSTRAINT profile_owner FOREIGN KEY (owner) REFERENCES child (id)) ENGINE=InnoDB;"
             "CREATE TABLE vote (id int PRIMARY KEY, voter int NOT NULL, poll int NOT NULL,"
             "  UNIQUE KEY vote_voter (voter, poll), KEY vote_poll (poll, id),"
             "  CONSTRAINT vote_voter FOREIGN KEY (voter) REFERENCES child (id),"
             "  CONSTRAINT vote_poll FOREIGN KEY (poll) REFERENCES child (id)) ENGINE=InnoDB;");
    const XCatalogInfo catalog = Read();
    const auto indexes = [&](const char* table) { return SortedIndexLines(*catalog->tablesByName.at(XString(table))); };
    EXPECT_EQ(indexes("profile"), std::vector<std::string>{"profile_owner unique: owner"});
    EXPECT_EQ(indexes("vote"), (std::vector<std::string>{"vote_poll: poll id", "vote_voter unique: voter poll"}));
    // The fixture's key whose index the table declares as the server would have made it.
    EXPECT_EQ(0u, catalog->tablesByName.at(XString("child"))->indexesByName.count(XString("fk_child_parent")));
}

// A foreign key declared without a name is named TABLE_ibfk_N, and the index the server makes for it
// after the key's first column (with _N where an index has that name): that index is the key's and
// is left out, as for a named key. An index that is unique or has more columns served the key; one
// named after the column of a key that has a name of its own is the table's.
TEST_F(MySqlCatalog, TheIndexTheServerMadeForAnUnnamedForeignKeyIsLeftOut)
{
    ClientOk("CREATE TABLE jot (id int PRIMARY KEY, author int, editor int, reviewer int, topic int, tag int,"
             "  KEY editor (id), UNIQUE KEY (reviewer), KEY topic (topic, id), KEY tag (tag),"
             "  FOREIGN KEY (author) REFERENCES child (id), FOREIGN KEY (editor) REFERENCES child (id),"
             "  FOREIGN KEY (reviewer) REFERENCES child (id), FOREIGN KEY (topic) REFERENCES child (id),"
             "  CONSTRAINT jot_tag FOREIGN KEY (tag) REFERENCES child (id)) ENGINE=InnoDB;");
    ASSERT_NE(ShowCreate("jot").find("KEY `editor_2` (`editor`)"), std::string::npos) << ShowCreate("jot");
    const XCatalogInfo catalog = Read();
    const stTableInfo& jot = *catalog->tablesByName.at(XString("jot"));
    EXPECT_EQ(SortedIndexLines(jot),
              (std::vector<std::string>{"editor: id", "reviewer unique: reviewer", "tag: tag", "topic: topic id"}));
    EXPECT_EQ(jot.foreignKeys.size(), 5u);
}

// The values of an ENUM and of a SET column as the column type lists them, quotes doubled.
TEST_F(MySqlCatalog, TheValuesOfEnumAndSetColumnsAreKept)
{
    ClientOk("CREATE TABLE listed (id int PRIMARY KEY, kind enum('a','it''s','x,y'), tags set('red','blue'),"
             "  one set('only'), plain varchar(5)) ENGINE=InnoDB;");
    const XCatalogInfo catalog = Read();
    const stTableInfo& listed = *catalog->tablesByName.at(XString("listed"));
    const std::pair<const char*, const char*> cases[] = {
        {"kind", "'a','it''s','x,y'"}, {"tags", "'red','blue'"}, {"one", "'only'"}, {"plain", ""}, {"id", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(S(listed.columnsByName.at(XString(c.first))->enumValues), c.second) << c.first;
}
