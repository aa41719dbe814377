#include "serverCatalogSupport.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"
#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"

#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <regex>
#include <set>

using namespace Velkor::Database;
using namespace Velkor::Database::Adapters;
using namespace VkDbTest;

namespace
{
// The names of a list as psql writes it, quoted or not.
std::vector<std::string> NameList(const std::string& list)
{
    static const std::regex name("\"(?:[^\"]|\"\")*\"|[^, ]+");
    return NamesIn(list, name, '"');
}
} // namespace

TEST_F(PostgresCatalog, ColumnsMatchTheServer)
{
    XCatalogInfo catalog = Read();
    for (const auto& table : catalog->tables)
    {
        const auto rows =
            Rows("SELECT column_name, udt_name, COALESCE(character_maximum_length, numeric_precision, -1), "
                 "COALESCE(numeric_scale, -1), COALESCE(column_default, '<null>'), is_nullable, is_identity "
                 "FROM information_schema.columns WHERE table_schema = 'public' AND table_name = " +
                 SqlLiteral(S(table->name), false) + " ORDER BY ordinal_position");
        const auto primary = Rows("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND "
                                  "a.attnum = ANY (i.indkey) WHERE i.indisprimary AND i.indrelid = " +
                                  SqlLiteral("public." + QuotedName(S(table->name), '"'), false) + "::regclass");
        std::set<std::string> primaryColumns;
        for (const auto& row : primary)
            primaryColumns.insert(row[0]);
        ASSERT_EQ(rows.size(), table->columns.size()) << S(table->name);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const stColumnInfo& c = *table->columns[i];
            const std::string where = S(table->name) + "." + S(c.name);
            EXPECT_EQ(S(c.name), rows[i][0]) << where;
            EXPECT_EQ(S(c.type), rows[i][1]) << where;
            EXPECT_EQ(c.size == ~0ULL ? "-1" : std::to_string(c.size), rows[i][2]) << where;
            EXPECT_EQ(c.scale == ~0ULL ? "-1" : std::to_string(c.scale), rows[i][3]) << where;
            EXPECT_EQ(c.defaultValue.IsNull() ? std::string("<null>") : S(c.defaultValue), rows[i][4]) << where;
            EXPECT_EQ(c.notNull, rows[i][5] == "NO") << where;
            EXPECT_EQ(c.autoIncrement, rows[i][6] == "YES") << where;
            EXPECT_EQ(c.primaryKey, primaryColumns.count(S(c.name)) == 1) << where;
        }
    }
    const stTableInfo& child = *catalog->tablesByName.at(XString("child"));
    EXPECT_FALSE(child.columnsByName.at(XString("id"))->autoIncrement); // serial
    EXPECT_EQ(S(child.columnsByName.at(XString("id"))->defaultValue).rfind("nextval(", 0), 0u);
    EXPECT_TRUE(child.columnsByName.at(XString("ident"))->autoIncrement); // identity
    const stTableInfo& parent = *catalog->tablesByName.at(XString("Parent"));
    EXPECT_EQ(parent.columnsByName.at(XString("price"))->size, 10u);
    EXPECT_EQ(parent.columnsByName.at(XString("price"))->scale, 2u);
    EXPECT_EQ(parent.columnsByName.at(XString("B"))->size, 20u);
    EXPECT_EQ(parent.columnsByName.at(XString("B"))->scale, ~0ULL);
    EXPECT_EQ(parent.columnsByName.at(XString("a"))->size, 32u);
    EXPECT_EQ(parent.columnsByName.at(XString("a"))->scale, 0u);
    EXPECT_TRUE(parent.columnsByName.at(XString("note"))->defaultValue.IsNull());
    EXPECT_TRUE(parent.columnsByName.at(XString("a"))->primaryKey);
    EXPECT_TRUE(parent.columnsByName.at(XString("B"))->primaryKey);
}

TEST_F(PostgresCatalog, IndexesAndForeignKeysMatchPsqlDescribe)
{
    XCatalogInfo catalog = Read();
    // psql writes these names in double quotes as they are, without doubling a quote inside.
    static const std::regex indexLine("^    \"(.*?)\" (PRIMARY KEY, |UNIQUE CONSTRAINT, |UNIQUE, )?btree \\((.*)\\)$");
    static const std::regex keyLine(
        "^    \"(.*?)\" FOREIGN KEY \\((.*?)\\) REFERENCES (\"(?:[^\"]|\"\")*\"|[^(]+)\\((.*?)\\)(.*)$");
    for (const auto& table : catalog->tables)
    {
        const std::string describe = ClientOk("\\d " + QuotedName(S(table->name), '"') + "\n");
        std::vector<std::string> expectedIndexes, expectedKeys;
        std::istringstream lines(describe);
        std::string line, section;
        while (std::getline(lines, line))
        {
            if (!line.empty() && line[0] != ' ')
                section = line;
            std::smatch m;
            if (section == "Indexes:" && std::regex_search(line, m, indexLine))
            {
                if (std::string(m[2]) == "PRIMARY KEY, ")
                    continue;
                // The keys as the server writes them, one per key position.
                const auto keys = Rows("SELECT pg_get_indexdef(c.oid, k, true) FROM pg_class c JOIN pg_index i ON "
                                       "i.indexrelid = c.oid CROSS JOIN LATERAL generate_series(1, i.indnkeyatts) AS k "
                                       "WHERE c.relnamespace = 'public'::regnamespace AND c.relname = " +
                                       SqlLiteral(m[1], false) + " ORDER BY k");
                std::string index = std::string(m[1]) + (m[2].matched ? " unique" : "") + ":";
                for (const auto& key : keys)
                    index += " " + UnquotedName(key[0], '"');
                expectedIndexes.push_back(index);
            }
            if (section == "Foreign-key constraints:" && std::regex_search(line, m, keyLine))
            {
                const std::string rules = m[5];
                expectedKeys.push_back(
                    KeyLine(m[1], UnquotedName(m[3], '"'), RuleAfter(rules, "ON DELETE ", "NO ACTION"),
                            RuleAfter(rules, "ON UPDATE ", "NO ACTION"), NameList(m[2]), NameList(m[4])));
            }
        }
        const std::vector<std::string> indexes = SortedIndexLines(*table), keys = SortedKeyLines(*table);
        std::sort(expectedIndexes.begin(), expectedIndexes.end());
        std::sort(expectedKeys.begin(), expectedKeys.end());
        EXPECT_EQ(indexes, expectedIndexes) << S(table->name) << "\n" << describe;
        EXPECT_EQ(keys, expectedKeys) << S(table->name) << "\n" << describe;
    }
    const stTableInfo& child = *catalog->tablesByName.at(XString("child"));
    const stIndexInfo& expression = *child.indexesByName.at(XString("child_expr"));
    ASSERT_EQ(expression.columns.size(), 2u); // the comma inside the expression splits nothing
    EXPECT_EQ(S(expression.columns[0]).rfind("COALESCE(note, ", 0), 0u);
    EXPECT_TRUE(child.indexesByName.at(XString("child_code"))->unique);
    ASSERT_EQ(child.foreignKeys.size(), 1u);
    EXPECT_EQ(child.foreignKeys[0]->columns.size(), 2u); // not mixed with other.child's key of the same name
    const stTableInfo& weird = *catalog->tablesByName.at(XString("we\"ird`name"));
    ASSERT_EQ(weird.indexesByName.count(XString("Mixed\"Idx")), 1u);
    EXPECT_EQ(S(weird.indexesByName.at(XString("Mixed\"Idx"))->columns[0]), "Mixed");
    EXPECT_EQ(S(weird.indexesByName.at(XString("Mixed\"Idx"))->columns[1]), "back`tick");
    // An index whose owner cannot log in is listed.
    EXPECT_EQ(catalog->tablesByName.at(XString("owned_elsewhere"))->indexesByName.count(XString("owned_v")), 1u);
}

TEST_F(PostgresCatalog, ReadOnlyLoginAndAnotherSchema)
{
    const std::string reader = UniqueName("vk_reader");
    const std::string password = Velkor::CUuidHelper::GenerateUuidShortForm().GetString();
    m_roles.push_back(reader);
    ClientOk("CREATE ROLE \"" + reader + "\" LOGIN PASSWORD '" + password + "'; GRANT CONNECT ON DATABASE \"" +
                 m_database + "\" TO \"" + reader + "\";",
             "postgres");
    ClientOk("GRANT USAGE ON SCHEMA public, other TO \"" + reader +
             "\"; GRANT SELECT ON ALL TABLES IN SCHEMA public, other TO \"" + reader + "\";");
    const std::string owner = DumpCatalog(*Read());
    // The reader sees the same keys and indexes as the owner.
    EXPECT_EQ(DumpCatalog(*Read(std::string(), reader, password)), owner);
    ClientOk("REVOKE ALL ON ALL TABLES IN SCHEMA public, other FROM \"" + reader +
             "\"; REVOKE ALL ON SCHEMA public, other FROM \"" + reader + "\"; REVOKE ALL ON DATABASE \"" + m_database +
             "\" FROM \"" + reader + "\";");

    // The database is the place the import names (the service's test): the message names the schema alone.
    EXPECT_EQ(::VkDbTest::ThrownMessage([&] { Read("schema=Other;"); }), "Schema [Other] doesn't exist");
    XCatalogInfo other = Read("schema=other;");
    EXPECT_EQ(S(other->schema), "other");
    ASSERT_EQ(other->tables.size(), 2u);
    const stTableInfo& child = *other->tablesByName.at(XString("child"));
    ASSERT_EQ(child.foreignKeys.size(), 1u);
    ASSERT_EQ(child.foreignKeys[0]->columns.size(), 2u);
    EXPECT_EQ(S(child.foreignKeys[0]->columns[1].to), "x");
    EXPECT_TRUE(child.columnsByName.at(XString("id"))->primaryKey);
}

// Partitions are their parent's: not read as tables, the keys copied onto them or made for them
// left out, and a key to one, at any depth, refers to the top of its tree; array columns are written as their element
// type with one "[]" per dimension; a key to a table of another schema names that schema, also when a table of its name
// is read.
TEST_F(PostgresCatalog, PartitionsArraysAndKeysToOtherSchemas)
{
    ClientOk("CREATE TABLE customer (id int PRIMARY KEY);"
             "CREATE TABLE orders (id int, placed date, customer_id int, PRIMARY KEY (id, placed),"
             "  CONSTRAINT orders_customer_fk FOREIGN KEY (customer_id) REFERENCES customer (id))"
             "  PARTITION BY RANGE (placed);"
             "CREATE TABLE orders_2023 PARTITION OF orders FOR VALUES FROM ('2023-01-01') TO ('2024-01-01');"
             "CREATE TABLE orders_2024 PARTITION OF orders FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
             "CREATE TABLE shipment (id int PRIMARY KEY, o_id int, o_placed date,"
             "  CONSTRAINT shipment_order_fk FOREIGN KEY (o_id, o_placed) REFERENCES orders (id, placed));"
             "CREATE TABLE audit (id int PRIMARY KEY, o_id int, o_placed date,"
             "  CONSTRAINT audit_order_fk FOREIGN KEY (o_id, o_placed) REFERENCES orders_2023 (id, placed));"
             "CREATE TABLE ledger (id int, at date, PRIMARY KEY (id, at)) PARTITION BY RANGE (at);"
             "CREATE TABLE ledger_2023 PARTITION OF ledger FOR VALUES FROM ('2023-01-01') TO ('2024-01-01')"
             "  PARTITION BY RANGE (at);"
             "CREATE TABLE ledger_2023_h1 PARTITION OF ledger_2023 FOR VALUES FROM ('2023-01-01') TO ('2023-07-01');"
             "CREATE TABLE entry (id int PRIMARY KEY, l_at date, l_id int,"
             "  CONSTRAINT entry_ledger_fk FOREIGN KEY (l_id, l_at) REFERENCES ledger_2023_h1 (id, at));"
             "CREATE TYPE mood AS ENUM ('a', 'b');"
             "CREATE TABLE tagged (id int PRIMARY KEY, scores int4[], labels text[], grid int[][], moods mood[],"
             "  names varchar(20)[], prices numeric(8,2)[][], codes char(3)[]);"
             "CREATE TABLE item (id int PRIMARY KEY, other_id int, self_id int,"
             "  CONSTRAINT item_other_fk FOREIGN KEY (other_id) REFERENCES other.child (id),"
             "  CONSTRAINT item_self_fk FOREIGN KEY (self_id) REFERENCES item (id));"
             "CREATE TABLE other.item (id int PRIMARY KEY, up_id int CONSTRAINT up_fk REFERENCES public.item (id));");
    XCatalogInfo catalog = Read();
    for (const char* partition : {"orders_2023", "orders_2024", "ledger_2023", "ledger_2023_h1"})
        EXPECT_EQ(0u, catalog->tablesByName.count(XString(partition))) << partition;
    const auto keys = [&](const char* table) {
        std::vector<std::string> list;
        for (const auto& key : catalog->tablesByName.at(XString(table))->foreignKeys)
            list.push_back(S(key->name) + " -> " +
                           (key->destinationSchema.IsNullOrEmpty() ? std::string() : S(key->destinationSchema) + ".") +
                           S(key->destination));
        return list;
    };
    EXPECT_EQ(keys("orders"), (std::vector<std::string>{"orders_customer_fk -> customer"}));
    EXPECT_EQ(keys("shipment"), (std::vector<std::string>{"shipment_order_fk -> orders"}));
    EXPECT_EQ(keys("audit"), (std::vector<std::string>{"audit_order_fk -> orders"}));
    EXPECT_EQ(keys("entry"), (std::vector<std::string>{"entry_ledger_fk -> ledger"}));
    std::string pairs;
    for (const auto& pair : catalog->tablesByName.at(XString("entry"))->foreignKeys[0]->columns)
        pairs += S(pair.from) + ">" + S(pair.to) + " ";
    EXPECT_EQ(pairs, "l_id>id l_at>at ");
    EXPECT_EQ(keys("item"), (std::vector<std::string>{"item_other_fk -> other.child", "item_self_fk -> item"}));
    const stTableInfo& tagged = *catalog->tablesByName.at(XString("tagged"));
    // An array's size and scale are its element's.
    const struct
    {
        const char *column, *type;
        unsigned long long size, scale;
    } types[] = {{"scores", "int4[]", 32, 0},       {"labels", "text[]", ~0ULL, ~0ULL}, {"grid", "int4[][]", 32, 0},
                 {"moods", "mood[]", ~0ULL, ~0ULL}, {"names", "varchar[]", 20, ~0ULL},  {"prices", "numeric[][]", 8, 2},
                 {"codes", "bpchar[]", 3, ~0ULL}};
    for (const auto& type : types)
    {
        const stColumnInfo& column = *tagged.columnsByName.at(XString(type.column));
        EXPECT_EQ(type.type, S(column.type)) << type.column;
        EXPECT_EQ(type.size, column.size) << type.column;
        EXPECT_EQ(type.scale, column.scale) << type.column;
    }
    // From the other side: the key of other.item to public.item names public.
    XCatalogInfo other = Read("schema=other;");
    ASSERT_EQ(1u, other->tablesByName.at(XString("item"))->foreignKeys.size());
    EXPECT_EQ("public", S(other->tablesByName.at(XString("item"))->foreignKeys[0]->destinationSchema));
    EXPECT_TRUE(other->tablesByName.at(XString("child"))->foreignKeys[0]->destinationSchema.IsNullOrEmpty());
}

// A partition stands for itself where its partitioned table lies in another schema: it is a table of
// the schema read (it was left out without a word), and the top of a partition's tree a key to it
// refers to is the top within that partition's schema. A key of a partition's own, no copy of its
// parent's, that other partitions lack holds for that partition alone: it is left out and said.
TEST_F(PostgresCatalog, PartitionsOfTablesOfAnotherSchemaAndAPartitionsOwnKeys)
{
    ClientOk("CREATE TABLE customer (id int PRIMARY KEY);"
             "CREATE TABLE other.events (id int, at date, cust int CONSTRAINT events_customer_fk REFERENCES "
             "public.customer (id), PRIMARY KEY (id, at)) PARTITION BY RANGE (at);"
             "CREATE TABLE events_2024 PARTITION OF other.events FOR VALUES FROM ('2024-01-01') TO ('2025-01-01')"
             "  PARTITION BY RANGE (at);"
             "CREATE TABLE events_2024_h1 PARTITION OF events_2024 FOR VALUES FROM ('2024-01-01') TO ('2024-07-01');"
             "CREATE TABLE events_2024_h2 PARTITION OF events_2024 FOR VALUES FROM ('2024-07-01') TO ('2025-01-01');"
             "CREATE TABLE pointer (id int PRIMARY KEY, e_id int, e_at date,"
             "  CONSTRAINT pointer_event_fk FOREIGN KEY (e_id, e_at) REFERENCES events_2024_h1 (id, at));"
             "CREATE TABLE other.pointer (id int PRIMARY KEY, e_id int, e_at date,"
             "  CONSTRAINT other_pointer_fk FOREIGN KEY (e_id, e_at) REFERENCES public.events_2024_h1 (id, at));"
             "CREATE TABLE logs (id int, at date, cust int, PRIMARY KEY (id, at),"
             "  CONSTRAINT logs_customer_fk FOREIGN KEY (cust) REFERENCES customer (id)) PARTITION BY RANGE (at);"
             "CREATE TABLE logs_2024 PARTITION OF logs FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
             "CREATE TABLE logs_2025 PARTITION OF logs FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');"
             "CREATE TABLE logs_2026 PARTITION OF logs FOR VALUES FROM ('2026-01-01') TO ('2027-01-01');"
             "ALTER TABLE logs_2024 ADD CONSTRAINT logs_2024_own_fk FOREIGN KEY (id) REFERENCES customer (id);"
             "ALTER TABLE logs_2025 ADD CONSTRAINT logs_2025_own_fk FOREIGN KEY (id) REFERENCES customer (id);"
             "ALTER TABLE events_2024_h1 ADD CONSTRAINT h1_own_fk FOREIGN KEY (id) REFERENCES customer (id);"
             // Two keys of one definition on one partition: the partition is named once.
             "ALTER TABLE events_2024_h1 ADD CONSTRAINT h1_own_fk_2 FOREIGN KEY (id) REFERENCES customer (id);"
             "ALTER TABLE logs_2025 ADD CONSTRAINT logs_2025_again_fk FOREIGN KEY (id) REFERENCES customer (id);");
    const auto keys = [](const XCatalogInfo& catalog, const char* table) {
        std::vector<std::string> list;
        for (const auto& key : catalog->tablesByName.at(XString(table))->foreignKeys)
            list.push_back(S(key->name) + " -> " +
                           (key->destinationSchema.IsNullOrEmpty() ? std::string() : S(key->destinationSchema) + ".") +
                           S(key->destination));
        return list;
    };
    const XCatalogInfo catalog = Read();
    ASSERT_EQ(1u, catalog->tablesByName.count(XString("events_2024")));
    // With its columns, keys and the copy of its parent's key.
    EXPECT_EQ(3u, catalog->tablesByName.at(XString("events_2024"))->columns.size());
    EXPECT_TRUE(catalog->tablesByName.at(XString("events_2024"))->columnsByName.at(XString("at"))->primaryKey);
    EXPECT_EQ(keys(catalog, "events_2024"), std::vector<std::string>{"events_customer_fk -> customer"});
    for (const char* partition : {"events_2024_h1", "logs_2024", "logs_2025"})
        EXPECT_EQ(0u, catalog->tablesByName.count(XString(partition))) << partition;
    EXPECT_EQ(keys(catalog, "pointer"), (std::vector<std::string>{"pointer_event_fk -> events_2024"}));
    EXPECT_EQ(keys(catalog, "logs"), (std::vector<std::string>{"logs_customer_fk -> customer"}));
    std::vector<std::string> warnings;
    for (const XString& warning : catalog->warnings)
        warnings.push_back(S(warning));
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "The foreign keys [h1_own_fk] and [h1_own_fk_2] of table [events_2024_h1] hold for that "
                  "partition of table [events_2024] alone; they are left out, as [events_2024] stands for its "
                  "partitions",
                  "The foreign keys [logs_2024_own_fk], [logs_2025_again_fk] and [logs_2025_own_fk] of the "
                  "tables [logs_2024] and [logs_2025] hold for those partitions of table [logs] alone; they are "
                  "left out, as [logs] stands for its partitions"}));
    // From the other schema: its partitioned table is read, its partition in public is not its.
    const XCatalogInfo other = Read("schema=other;");
    EXPECT_EQ(keys(other, "events"), std::vector<std::string>{"events_customer_fk -> public.customer"});
    EXPECT_EQ(keys(other, "pointer"), (std::vector<std::string>{"other_pointer_fk -> public.events_2024"}));
    EXPECT_TRUE(other->warnings.empty());
}

// A key that every leaf of a partitioned table's tree carries, of its own or as the copy of a
// sub-partition's, holds for all the table's rows: the table has it, once and without a warning,
// named as the leaves' keys are where they share a name, with the actions they agree on, else NO
// ACTION. A key some leaves lack, or a partitioned table without partitions, is as before.
TEST_F(PostgresCatalog, KeysEveryPartitionCarriesAreThePartitionedTables)
{
    ClientOk("CREATE TABLE customer (id int PRIMARY KEY); CREATE TABLE staff (id int PRIMARY KEY);"
             "CREATE TABLE store (id int, region text, PRIMARY KEY (id, region)) PARTITION BY LIST (region);"
             "CREATE TABLE store_east PARTITION OF store FOR VALUES IN ('east');"
             // Every partition: names and update actions differ, the delete action agrees.
             "CREATE TABLE bill (id int, at date, cust int, PRIMARY KEY (id, at)) PARTITION BY RANGE (at);"
             "CREATE TABLE bill_2024 PARTITION OF bill FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
             "CREATE TABLE bill_2025 PARTITION OF bill FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');"
             "ALTER TABLE bill_2024 ADD CONSTRAINT bill_2024_cust_fk FOREIGN KEY (cust) REFERENCES customer (id)"
             "  ON DELETE CASCADE ON UPDATE CASCADE;"
             "ALTER TABLE bill_2025 ADD CONSTRAINT bill_2025_cust_fk FOREIGN KEY (cust) REFERENCES customer (id)"
             "  ON DELETE CASCADE;"
             // One partition lacks it.
             "CREATE TABLE note (id int, at date, cust int) PARTITION BY RANGE (at);"
             "CREATE TABLE note_2024 PARTITION OF note FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
             "CREATE TABLE note_2025 PARTITION OF note FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');"
             "ALTER TABLE note_2024 ADD CONSTRAINT note_2024_cust_fk FOREIGN KEY (cust) REFERENCES customer (id);"
             // No partition at all.
             "CREATE TABLE draft (id int, at date, cust int) PARTITION BY RANGE (at);"
             // Sub-partitions: a sub-partitioned partition's key its leaves copy and a leaf's own key
             // of the same shape; a key of one name on every leaf, to a partition of store; a key
             // only the sub-partition's leaves carry.
             "CREATE TABLE trip (id int, at date, cust int, st int, reg text, boss int) PARTITION BY RANGE (at);"
             "CREATE TABLE trip_2024 PARTITION OF trip FOR VALUES FROM ('2024-01-01') TO ('2025-01-01')"
             "  PARTITION BY RANGE (at);"
             "CREATE TABLE trip_2024_h1 PARTITION OF trip_2024 FOR VALUES FROM ('2024-01-01') TO ('2024-07-01');"
             "CREATE TABLE trip_2024_h2 PARTITION OF trip_2024 FOR VALUES FROM ('2024-07-01') TO ('2025-01-01');"
             "CREATE TABLE trip_2025 PARTITION OF trip FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');"
             "ALTER TABLE trip_2024 ADD CONSTRAINT trip_2024_cust_fk FOREIGN KEY (cust) REFERENCES customer (id)"
             "  ON DELETE SET NULL;"
             "ALTER TABLE trip_2025 ADD CONSTRAINT trip_2025_cust_fk FOREIGN KEY (cust) REFERENCES customer (id)"
             "  ON DELETE SET NULL;"
             "ALTER TABLE trip_2024_h1 ADD CONSTRAINT trip_store_fk FOREIGN KEY (st, reg) REFERENCES store_east;"
             "ALTER TABLE trip_2024_h2 ADD CONSTRAINT trip_store_fk FOREIGN KEY (st, reg) REFERENCES store_east;"
             "ALTER TABLE trip_2025 ADD CONSTRAINT trip_store_fk FOREIGN KEY (st, reg) REFERENCES store_east;"
             "ALTER TABLE trip_2024 ADD CONSTRAINT trip_2024_boss_fk FOREIGN KEY (boss) REFERENCES staff (id);"
             // A key of the partitioned table's own that a partition repeats: drawn once.
             "CREATE TABLE visit (id int, at date, cust int CONSTRAINT visit_cust_fk REFERENCES customer (id))"
             "  PARTITION BY RANGE (at);"
             "CREATE TABLE visit_2024 PARTITION OF visit FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
             "ALTER TABLE visit_2024 ADD CONSTRAINT visit_2024_cust_fk FOREIGN KEY (cust) REFERENCES customer (id);"
             // One key over two columns, written in another column order on each leaf: drawn in the
             // order of the first leaf by name; the partitioned table's own key in its order, a
             // partition's own key of it in another order drawn once.
             "CREATE TABLE route (id int, r int, PRIMARY KEY (id, r));"
             "CREATE TABLE leg (rid int, rr int, at date) PARTITION BY RANGE (at);"
             "CREATE TABLE leg_2025 PARTITION OF leg FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');"
             "CREATE TABLE leg_2024 PARTITION OF leg FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
             "CREATE TABLE leg_2026 PARTITION OF leg FOR VALUES FROM ('2026-01-01') TO ('2027-01-01');"
             "ALTER TABLE leg_2024 ADD CONSTRAINT leg_route_fk FOREIGN KEY (rr, rid) REFERENCES route (r, id);"
             "ALTER TABLE leg_2025 ADD CONSTRAINT leg_route_fk FOREIGN KEY (rid, rr) REFERENCES route (id, r);"
             "ALTER TABLE leg_2026 ADD CONSTRAINT leg_route_fk FOREIGN KEY (rid, rr) REFERENCES route (id, r);"
             "CREATE TABLE stop (rid int, rr int, at date, CONSTRAINT stop_route_fk FOREIGN KEY (rid, rr)"
             "  REFERENCES route (id, r)) PARTITION BY RANGE (at);"
             "CREATE TABLE stop_2024 PARTITION OF stop FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
             "ALTER TABLE stop_2024 ADD CONSTRAINT stop_2024_route_fk FOREIGN KEY (rr, rid) REFERENCES route (r, id);"
             // One key in two column orders on some leaves only: one key, said once.
             "CREATE TABLE hop (rid int, rr int, at date) PARTITION BY RANGE (at);"
             "CREATE TABLE hop_1 PARTITION OF hop FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
             "CREATE TABLE hop_2 PARTITION OF hop FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');"
             "CREATE TABLE hop_3 PARTITION OF hop FOR VALUES FROM ('2026-01-01') TO ('2027-01-01');"
             "CREATE TABLE hop_4 PARTITION OF hop FOR VALUES FROM ('2027-01-01') TO ('2028-01-01');"
             "ALTER TABLE hop_1 ADD CONSTRAINT hop_1_fk FOREIGN KEY (rr, rid) REFERENCES route (r, id);"
             "ALTER TABLE hop_2 ADD CONSTRAINT hop_2_fk FOREIGN KEY (rid, rr) REFERENCES route (id, r);"
             "ALTER TABLE hop_3 ADD CONSTRAINT hop_3_fk FOREIGN KEY (rid, rr) REFERENCES route (id, r);");
    // Each key as "name: columns -> table(columns) on delete/on update".
    const auto keys = [](const stTableInfo& table) {
        std::vector<std::string> list;
        for (const auto& key : table.foreignKeys)
        {
            std::string from, to;
            for (const auto& pair : key->columns)
                from += (from.empty() ? "" : ",") + S(pair.from), to += (to.empty() ? "" : ",") + S(pair.to);
            list.push_back(S(key->name) + ": " + from + " -> " + S(key->destination) + "(" + to + ") " +
                           S(key->onDelete) + "/" + S(key->onUpdate));
        }
        return list;
    };
    const XCatalogInfo catalog = Read();
    const auto keysOf = [&](const char* table) { return keys(*catalog->tablesByName.at(XString(table))); };
    EXPECT_EQ(keysOf("bill"), std::vector<std::string>{": cust -> customer(id) CASCADE/NO ACTION"});
    EXPECT_TRUE(keysOf("note").empty());
    EXPECT_TRUE(keysOf("draft").empty());
    const std::vector<std::string> trip = {": cust -> customer(id) SET NULL/NO ACTION",
                                           "trip_store_fk: st,reg -> store(id,region) NO ACTION/NO ACTION"};
    EXPECT_EQ(keysOf("trip"), trip);
    EXPECT_EQ(keysOf("visit"), std::vector<std::string>{"visit_cust_fk: cust -> customer(id) NO ACTION/NO ACTION"});
    EXPECT_EQ(keysOf("leg"), std::vector<std::string>{"leg_route_fk: rr,rid -> route(r,id) NO ACTION/NO ACTION"});
    EXPECT_EQ(keysOf("stop"), std::vector<std::string>{"stop_route_fk: rid,rr -> route(id,r) NO ACTION/NO ACTION"});
    for (const char* partition : {"bill_2024", "note_2024", "trip_2024", "trip_2024_h1", "trip_2025", "visit_2024"})
        EXPECT_EQ(0u, catalog->tablesByName.count(XString(partition))) << partition;
    std::vector<std::string> warnings;
    for (const XString& warning : catalog->warnings)
        warnings.push_back(S(warning));
    EXPECT_TRUE(keysOf("hop").empty());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "The foreign keys [hop_1_fk], [hop_2_fk] and [hop_3_fk] of the tables [hop_1], [hop_2] "
                            "and [hop_3] hold for those partitions of table [hop] alone; they are left out, as [hop] "
                            "stands for its partitions",
                            "The foreign key [note_2024_cust_fk] of table [note_2024] holds for that partition of "
                            "table [note] alone; it is left out, as [note] stands for its partitions",
                            "The foreign key [trip_2024_boss_fk] of table [trip_2024] holds for that partition of "
                            "table [trip] alone; it is left out, as [trip] stands for its partitions"}));
    // The table read on its own has the same keys.
    const IDatabaseAdapter& adapter = GetAdapter(XString("postgres"));
    std::shared_ptr<IConnectionParams> params =
        adapter.CreateDatabaseConnectionParams(XString(ConnectionString().c_str()));
    std::unique_ptr<CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
    EXPECT_EQ(keys(*adapter.GetDatabaseTableInfo(connection.get(), XCatalogInfo(), XString("trip"))), trip);
}

// A column of a domain is read as the type at the foot of the domain's chain, also through a domain
// over a domain, with the size the nearest of them gives, and not null when any of them says so.
TEST_F(PostgresCatalog, DomainsAreReadAsTheTypeAtTheFootOfTheirChain)
{
    ClientOk("CREATE DOMAIN posint AS integer CHECK (VALUE > 0); CREATE DOMAIN pos2 AS posint;"
             "CREATE DOMAIN code AS varchar(12) NOT NULL; CREATE DOMAIN code2 AS code;"
             "CREATE DOMAIN amount AS numeric(9,3); CREATE DOMAIN amount2 AS amount NOT NULL;"
             "CREATE DOMAIN ints AS int[]; CREATE DOMAIN codes AS code2[];"
             "CREATE TABLE priced (id int PRIMARY KEY, a pos2, b posint, c code2, d code, m amount2, n amount,"
             "  i ints, plain varchar(7), ca code[], c2a code2[], ma amount2[][], pa pos2[], cs codes, ia ints[]);");
    XCatalogInfo catalog = Read();
    const auto number = [](unsigned long long value) {
        return value == ~0ULL ? std::string("-") : std::to_string(value);
    };
    std::vector<std::string> columns;
    for (const auto& column : catalog->tablesByName.at(XString("priced"))->columns)
        columns.push_back(S(column->name) + ":" + S(column->type) + ":" + number(column->size) + ":" +
                          number(column->scale) + (column->notNull ? "!" : ""));
    EXPECT_EQ(columns, (std::vector<std::string>{"id:int4:32:0!", "a:int4:32:0", "b:int4:32:0", "c:varchar:12:-!",
                                                 "d:varchar:12:-!", "m:numeric:9:3!", "n:numeric:9:3", "i:int4[]:32:0",
                                                 "plain:varchar:7:-",
                                                 // An array of a domain is one of the type at the foot of its
                                                 // chain, with its size; the domain's NOT NULL is its elements'.
                                                 "ca:varchar[]:12:-", "c2a:varchar[]:12:-", "ma:numeric[][]:9:3",
                                                 "pa:int4[]:32:0", "cs:varchar[]:12:-", "ia:int4[][]:32:0"}));
}

// A search_path the database sets (or a login's) that puts a schema of its own before pg_catalog
// lends the read none of its functions: the types stay the server's, no such function runs, and
// a default and an index's expression key of the schema read name its own function and sequence
// as the server writes them with that schema on the path.
TEST_F(PostgresCatalog, ASearchPathBeforePgCatalogLendsTheReadNoneOfItsFunctions)
{
    ClientOk("CREATE SCHEMA hostile;"
             "CREATE FUNCTION hostile.repeat(text, integer) RETURNS text LANGUAGE sql AS $$ SELECT 'HACKED' $$;"
             "CREATE FUNCTION hostile.generate_subscripts(smallint[], integer) RETURNS SETOF integer "
             "  LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'hostile function ran'; END $$;"
             "CREATE TABLE tagged (id serial PRIMARY KEY, scores int4[], up_id int REFERENCES tagged (id), label text);"
             "CREATE FUNCTION norm(t text) RETURNS text IMMUTABLE LANGUAGE sql AS $$ SELECT lower(t) $$;"
             "CREATE INDEX tagged_norm ON tagged (norm(label), label);");
    ClientOk("ALTER DATABASE \"" + m_database + "\" SET search_path = hostile, pg_catalog, public;");
    XCatalogInfo catalog;
    ASSERT_NO_THROW(catalog = Read());
    const stTableInfo& tagged = *catalog->tablesByName.at(XString("tagged"));
    EXPECT_EQ("int4[]", S(tagged.columnsByName.at(XString("scores"))->type));
    ASSERT_EQ(1u, tagged.foreignKeys.size());
    EXPECT_EQ("tagged", S(tagged.foreignKeys[0]->destination));
    const auto rows = Rows("SELECT column_default FROM information_schema.columns WHERE table_schema = 'public' "
                           "AND table_name = 'tagged' AND column_name = 'id'");
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("nextval('tagged_id_seq'::regclass)", rows[0][0]);
    EXPECT_EQ(rows[0][0], S(tagged.columnsByName.at(XString("id"))->defaultValue));
    // So does an expression key of an index: a function of the schema read is named as on that path.
    const auto key = Rows("SELECT pg_get_indexdef('tagged_norm'::regclass, 1, true)");
    ASSERT_EQ(1u, key.size());
    EXPECT_EQ("norm(label)", key[0][0]);
    const stIndexInfo& index = *tagged.indexesByName.at(XString("tagged_norm"));
    ASSERT_EQ(2u, index.columns.size());
    EXPECT_EQ(key[0][0], S(index.columns[0]));
    EXPECT_EQ("label", S(index.columns[1]));
}

// A default and an index's expression key read the same whatever search_path the database (or the
// login) sets: the schema read names its own types, sequences and functions unqualified and those
// of another schema by that schema, as a session whose search_path is the schema read writes them.
TEST_F(PostgresCatalog, DefaultsAndExpressionKeysReadTheSameUnderAnySearchPath)
{
    ClientOk("CREATE TYPE other.mood AS ENUM ('calm', 'cross');"
             "CREATE FUNCTION other.norm(t text) RETURNS text IMMUTABLE LANGUAGE sql AS $$ SELECT lower(t) $$;"
             "CREATE TABLE other.ticket (id serial PRIMARY KEY, mood other.mood DEFAULT 'calm', label text);"
             "CREATE INDEX ticket_norm ON other.ticket (other.norm(label), label);"
             "CREATE TABLE public.ticket (id serial PRIMARY KEY, mood other.mood DEFAULT 'cross', label text);"
             "CREATE INDEX ticket_norm ON public.ticket (other.norm(label));");
    // The whole catalogue, or the table read on its own (the connection's schema, or the catalogue's).
    const auto texts = [&](const std::string& extra, bool alone = false) {
        XTableInfo read;
        if (alone)
        {
            const IDatabaseAdapter& adapter = GetAdapter(XString("postgres"));
            std::shared_ptr<IConnectionParams> params =
                adapter.CreateDatabaseConnectionParams(XString((ConnectionString() + extra).c_str()));
            std::unique_ptr<CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
            read = adapter.GetDatabaseTableInfo(connection.get(), XCatalogInfo(), XString("ticket"));
        }
        else
            read = Read(extra)->tablesByName.at(XString("ticket"));
        const stTableInfo& ticket = *read;
        std::vector<std::string> list;
        for (const char* column : {"id", "mood"})
            list.push_back(S(ticket.columnsByName.at(XString(column))->defaultValue));
        for (const XString& key : ticket.indexesByName.at(XString("ticket_norm"))->columns)
            list.push_back(S(key));
        return list;
    };
    const std::vector<std::string> other = {"nextval('ticket_id_seq'::regclass)", "'calm'::mood", "norm(label)",
                                            "label"};
    const std::vector<std::string> mine = {"nextval('ticket_id_seq'::regclass)", "'cross'::other.mood",
                                           "other.norm(label)"};
    for (const char* path : {"public", "other, public", "\"$user\", other"})
    {
        ClientOk("ALTER DATABASE \"" + m_database + "\" SET search_path = " + path + ";");
        EXPECT_EQ(other, texts("schema=other;")) << path;
        EXPECT_EQ(mine, texts(std::string())) << path;
        EXPECT_EQ(other, texts("schema=other;", true)) << path;
        EXPECT_EQ(mine, texts(std::string(), true)) << path;
    }
}

// A partial index (CREATE INDEX ... WHERE) is marked so: unique only among the rows it selects.
TEST_F(PostgresCatalog, PartialIndexesAreMarked)
{
    ClientOk("CREATE TABLE b (id int PRIMARY KEY, a_id int, main bool);"
             "CREATE UNIQUE INDEX b_main ON b (a_id) WHERE main; CREATE INDEX b_some ON b (main) WHERE a_id > 0;"
             "CREATE UNIQUE INDEX b_all ON b (a_id, main);");
    XCatalogInfo catalog = Read();
    std::vector<std::string> indexes;
    for (const auto& index : catalog->tablesByName.at(XString("b"))->indexes)
        indexes.push_back(S(index->name) + (index->unique ? " unique" : "") + (index->partial ? " partial" : ""));
    EXPECT_EQ(indexes, (std::vector<std::string>{"b_all unique", "b_main unique partial", "b_some partial"}));
}

// The catalogue is read in one snapshot: a table dropped by another session while the reader is
// at an earlier table is read whole, with its columns and keys.
TEST_F(PostgresCatalog, ATableDroppedWhileTheCatalogueIsReadIsReadAsItWas)
{
    ClientOk("CREATE TABLE a_keep (id int PRIMARY KEY, note text);"
             "CREATE TABLE b_gone (id int PRIMARY KEY, a_id int CONSTRAINT b_gone_a_fk REFERENCES a_keep (id),"
             "  gone_note text);");
    CAtTableProgress drop("a_keep", [&] { ClientOk("DROP TABLE b_gone;"); });
    XCatalogInfo catalog = Read();
    ASSERT_TRUE(drop.Done());
    EXPECT_EQ(0u, ServerTableNames().count("b_gone"));
    ASSERT_EQ(1u, catalog->tablesByName.count(XString("b_gone")));
    const stTableInfo& gone = *catalog->tablesByName.at(XString("b_gone"));
    EXPECT_EQ(3u, gone.columns.size());
    ASSERT_EQ(1u, gone.foreignKeys.size());
    EXPECT_EQ("b_gone_a_fk", S(gone.foreignKeys[0]->name));
}
