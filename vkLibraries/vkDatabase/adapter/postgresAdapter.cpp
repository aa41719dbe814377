#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"

#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/connection/postgresConnection.h"

#include "vkCore/vkExceptions/exception.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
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
// The oid of a table of a schema, for the catalogue queries ($1 schema, $2 table).
const char* const TableOid =
    "(SELECT c.oid FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE n.nspname = $1 AND c.relname = $2 AND c.relkind IN ('r', 'p'))";

// Whether the table c is a partition of a table of its own schema, which stands for it.
const char* const StoodForPartition =
    "(c.relispartition AND EXISTS (SELECT 1 FROM pg_catalog.pg_inherits i JOIN pg_catalog.pg_class p "
    "ON p.oid = i.inhparent WHERE i.inhrelid = c.oid AND p.relnamespace = c.relnamespace))";

XString SchemaOf(CConnection* connection)
{
    PostgresConnectionParams params;
    connection->GetConnectionParams(params);
    return params.schema.IsNullOrEmpty() ? XString("public") : params.schema;
}

constexpr stEngineTexts kPostgresTexts = {
    // An E'' literal reads the same whatever standard_conforming_strings says; triggers, the
    // foreign-key checks among them, stay off while a script runs.
    "postgres", '"', "E'", "SET session_replication_role = replica;\n", "SET session_replication_role = DEFAULT;",
    // CASCADE takes the referencing tables along, so no key stands in the way.
    "DROP TABLE IF EXISTS %ts CASCADE", "TRUNCATE TABLE %ts CASCADE", nullptr, nullptr,
    // The version table, in the connection's schema: PrepareVersionInfo and VersionTable.
    nullptr, nullptr, "CREATE TABLE %ts (\"name\" VARCHAR(128) NOT NULL PRIMARY KEY, \"value\" text NULL)",
    "SELECT \"value\" FROM %ts WHERE \"name\" = $1",
    "INSERT INTO %ts (\"name\", \"value\") VALUES ($1, $2) "
    "ON CONFLICT (\"name\") DO UPDATE SET \"value\" = EXCLUDED.\"value\"",
    [](const XString& connectionString) -> std::shared_ptr<IConnectionParams> {
        return std::make_shared<PostgresConnectionParams>(connectionString);
    },
    []() -> CConnection* { return new CPostgresConnection(); }};

XString Sql(const char* format, const char* part)
{
    return XString(String::CSmartStringFormat::FromFormat(format, part));
}

// A catalogue read is one read-only snapshot whose queries find their functions, operators and
// types in pg_catalog alone, whatever search_path the database or the login sets: a schema before
// pg_catalog on it would otherwise lend them functions of its own (run by the reading login). The
// setting is undone with the snapshot.
const char* const ReadBegin = "START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY";
const char* const ReadSearchPath = "SET LOCAL search_path = pg_catalog";

typedef std::map<std::pair<XString, XString>, XString> DefaultsByColumn;
typedef std::map<std::tuple<XString, XString, long>, XString> ExpressionKeysByIndex;

// The texts of a schema's column defaults and index expression keys, which name functions, types
// and sequences.
struct stSchemaTexts
{
    DefaultsByColumn defaults;
    ExpressionKeysByIndex expressionKeys;
};

// The column defaults (by table and column; a generated column has none) and the expression keys of
// the indexes (by table, index and key number) of a schema's tables, or of its one table `table`,
// written as the server writes them for a session whose search_path is that schema: its own names
// unqualified, those of any other schema qualified, whatever search_path the database or the login
// sets. Every function, operator and type of the queries is named by its schema, so that the schema
// lends them none of its own. Called with search_path pg_catalog inside the read's transaction,
// and leaves it so.
stSchemaTexts SchemaTexts(CConnection& connection, const XString& schema, const XString& table)
{
    connection.QueryBound("SELECT pg_catalog.set_config('search_path', pg_catalog.quote_ident($1), true)", {schema});
    std::vector<XString> values{schema};
    const char* oneTable = "";
    if (!table.IsNull())
    {
        values.push_back(table);
        oneTable = " AND c.relname OPERATOR(pg_catalog.=) $2::pg_catalog.name";
    }
    stSchemaTexts texts;
    connection.QueryBound(
        Sql("SELECT c.relname::pg_catalog.text AS table_name, a.attname::pg_catalog.text AS column_name, "
            "pg_catalog.pg_get_expr(d.adbin, d.adrelid) AS column_default FROM pg_catalog.pg_attrdef d "
            "JOIN pg_catalog.pg_class c ON c.oid OPERATOR(pg_catalog.=) d.adrelid "
            "JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid OPERATOR(pg_catalog.=) d.adrelid "
            "AND a.attnum OPERATOR(pg_catalog.=) d.adnum WHERE n.nspname OPERATOR(pg_catalog.=) $1::pg_catalog.name "
            "AND a.attgenerated OPERATOR(pg_catalog.=) ''::pg_catalog.\"char\"%s",
            oneTable),
        values);
    for (size_t row = 0; row < connection.GetRowsCount(); ++row)
        texts.defaults[{connection.GetRowData(row, "table_name"), connection.GetRowData(row, "column_name")}] =
            connection.GetRowData(row, "column_default");
    connection.QueryBound(
        Sql("SELECT c.relname::pg_catalog.text AS table_name, ic.relname::pg_catalog.text AS index_name, "
            "k.n AS key_number, pg_catalog.pg_get_indexdef(i.indexrelid, k.n, true) AS index_key "
            "FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class ic ON ic.oid OPERATOR(pg_catalog.=) i.indexrelid "
            "JOIN pg_catalog.pg_class c ON c.oid OPERATOR(pg_catalog.=) i.indrelid "
            "JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace "
            "CROSS JOIN LATERAL pg_catalog.generate_series(1, i.indnkeyatts::pg_catalog.int4) AS k(n) "
            "WHERE n.nspname OPERATOR(pg_catalog.=) $1::pg_catalog.name "
            "AND i.indkey[k.n OPERATOR(pg_catalog.-) 1] OPERATOR(pg_catalog.=) 0%s",
            oneTable),
        values);
    for (size_t row = 0; row < connection.GetRowsCount(); ++row)
        texts.expressionKeys[std::make_tuple(
            connection.GetRowData(row, "table_name"), connection.GetRowData(row, "index_name"),
            connection.GetRowData(row, "key_number").AsLong(false))] = connection.GetRowData(row, "index_key");
    connection.Exec(ReadSearchPath);
    return texts;
}

// Whether two keys run over the same columns to the same table and columns, the pairs of columns
// in any order.
bool SameShape(const stForeignKey& a, const stForeignKey& b)
{
    return a.destination == b.destination &&
           (a.destinationSchema.IsNullOrEmpty() ? b.destinationSchema.IsNullOrEmpty()
                                                : a.destinationSchema == b.destinationSchema) &&
           a.columns.size() == b.columns.size() &&
           std::is_permutation(a.columns.begin(), a.columns.end(), b.columns.begin(),
                               [](const stForeignKeyColumn& x, const stForeignKeyColumn& y) {
                                   return x.from == y.from && x.to == y.to;
                               });
}

// A foreign key begun from a row of a key query: its name, the table it refers to (its schema where
// that is not the one read) and its actions; the columns are the rows'.
std::shared_ptr<stForeignKey> ForeignKeyOfRow(const CConnection& rows, size_t row, const XString& schema)
{
    auto key = std::make_shared<stForeignKey>();
    key->name = rows.GetRowData(row, "constraint_name");
    key->destination = rows.GetRowData(row, "referenced_table_name");
    const XString referencedSchema = rows.GetRowData(row, "referenced_schema");
    if (referencedSchema != schema)
        key->destinationSchema = referencedSchema;
    key->onDelete = rows.GetRowData(row, "delete_rule");
    key->onUpdate = rows.GetRowData(row, "update_rule");
    return key;
}

// A table of the schema, read in the snapshot of the caller's read with search_path pg_catalog;
// `partitioned` where it may be a partitioned table.
XTableInfo ReadTable(CConnection* connection, const XString& schema, const XString& tableName,
                     const stSchemaTexts& texts, bool partitioned)
{
    XTableInfo table = NewTableInfo(tableName);
    std::shared_ptr<CConnection> duplicate = connection->DuplicateConnection(true);

    // Columns with the values information_schema.columns gives, read from pg_catalog
    // so that a login with read rights only sees them too; the primary key with them, the default
    // from the schema's texts.
    duplicate->QueryBound(
        Sql("SELECT a.attname::text AS column_name, "
            // An array is written as its element type with a "[]" per declared dimension (int4[]),
            // not by the catalogue's name of the array type (_int4); an array of a domain as an array
            // of the type at the foot of the domain's chain, as a column of the domain is.
            "CASE WHEN ty.typcategory = 'A' AND et.oid IS NOT NULL THEN COALESCE(ee.typname::text || '[]', "
            "eb.typname::text) || repeat('[]', GREATEST(a.attndims, 1)) ELSE ty.typname::text END AS udt_name, "
            // An array's size and scale are its element's (varchar(7)[]), which the type modifier gives,
            // else the element domain's.
            "information_schema._pg_char_max_length(COALESCE(ee.oid, eb.oid, ty.oid), COALESCE(dom.typmod, "
            "CASE WHEN t.typtype <> 'd' AND a.atttypmod <> -1 THEN a.atttypmod END, edom.typmod, -1))::text AS "
            "character_maximum_length, "
            "information_schema._pg_numeric_precision(COALESCE(ee.oid, eb.oid, ty.oid), COALESCE(dom.typmod, "
            "CASE WHEN t.typtype <> 'd' AND a.atttypmod <> -1 THEN a.atttypmod END, edom.typmod, -1))::text AS "
            "numeric_precision, "
            "information_schema._pg_numeric_scale(COALESCE(ee.oid, eb.oid, ty.oid), COALESCE(dom.typmod, "
            "CASE WHEN t.typtype <> 'd' AND a.atttypmod <> -1 THEN a.atttypmod END, edom.typmod, -1))::text AS "
            "numeric_scale, "
            "CASE WHEN a.attnotnull OR COALESCE(dom.required, false) THEN 'NO' ELSE 'YES' END AS is_nullable, "
            "CASE WHEN a.attidentity IN ('a', 'd') THEN 'YES' ELSE 'NO' END AS is_identity, "
            "CASE WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_constraint p WHERE p.conrelid = a.attrelid "
            "AND p.contype = 'p' AND a.attnum = ANY (p.conkey)) THEN 'YES' ELSE 'NO' END AS is_primary "
            "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
            // A domain, also one over another domain, stands for the type at the foot of its chain,
            // with the nearest size any of them gives, and is not null when any of them says so.
            "LEFT JOIN LATERAL (WITH RECURSIVE chain(base, typmod, required, depth) AS ("
            "SELECT t.typbasetype, t.typtypmod, t.typnotnull, 0 WHERE t.typtype = 'd' UNION ALL "
            "SELECT b.typbasetype, b.typtypmod, b.typnotnull, c.depth + 1 FROM chain c "
            "JOIN pg_catalog.pg_type b ON b.oid = c.base AND b.typtype = 'd') "
            "SELECT (array_agg(base ORDER BY depth DESC))[1] AS base, "
            "(array_agg(typmod ORDER BY depth) FILTER (WHERE typmod <> -1))[1] AS typmod, "
            "bool_or(required) AS required FROM chain) dom ON true "
            "JOIN pg_catalog.pg_type ty ON ty.oid = COALESCE(dom.base, t.oid) "
            "LEFT JOIN pg_catalog.pg_type et ON ty.typcategory = 'A' AND ty.typelem <> 0 AND et.oid = ty.typelem "
            // An array's element that is a domain stands for the foot of its chain, with its nearest size.
            "LEFT JOIN LATERAL (WITH RECURSIVE chain(base, typmod, depth) AS ("
            "SELECT et.typbasetype, et.typtypmod, 0 WHERE et.typtype = 'd' UNION ALL "
            "SELECT b.typbasetype, b.typtypmod, c.depth + 1 FROM chain c "
            "JOIN pg_catalog.pg_type b ON b.oid = c.base AND b.typtype = 'd') "
            "SELECT (array_agg(base ORDER BY depth DESC))[1] AS base, "
            "(array_agg(typmod ORDER BY depth) FILTER (WHERE typmod <> -1))[1] AS typmod FROM chain) edom ON true "
            "LEFT JOIN pg_catalog.pg_type eb ON eb.oid = COALESCE(edom.base, et.oid) "
            "LEFT JOIN pg_catalog.pg_type ee ON eb.typcategory = 'A' AND eb.typelem <> 0 AND ee.oid = eb.typelem "
            "WHERE a.attrelid = %s AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
            TableOid),
        {schema, tableName});
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        auto column = std::make_shared<stColumnInfo>();
        column->name = duplicate->GetRowData(row, "column_name");
        column->type = duplicate->GetRowData(row, "udt_name");
        const XString length = duplicate->GetRowData(row, "character_maximum_length");
        column->size = ReadCatalogSize(length.IsNull() ? duplicate->GetRowData(row, "numeric_precision") : length);
        column->scale = ReadCatalogSize(duplicate->GetRowData(row, "numeric_scale"));
        const auto foundDefault = texts.defaults.find({tableName, column->name});
        column->defaultValue =
            foundDefault != texts.defaults.end() ? foundDefault->second : XString(XString::GetNullString());
        column->notNull = !duplicate->GetRowData(row, "is_nullable").AsBool(false);
        column->autoIncrement = duplicate->GetRowData(row, "is_identity").AsBool(false);
        column->primaryKey = duplicate->GetRowData(row, "is_primary").AsBool(false);
        table->columnsByName[column->name] = column;
        table->columns.push_back(column);
    }

    // Indexes with one row per key in key order: a column key by its name, an
    // expression key from the schema's texts.
    duplicate->QueryBound(
        Sql("SELECT ic.relname::text AS index_name, i.indisunique::text AS is_unique, "
            "i.indisprimary::text AS is_primary, (i.indpred IS NOT NULL)::text AS is_partial, "
            "a.attname::text AS index_key "
            "FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class ic ON ic.oid = i.indexrelid "
            "CROSS JOIN LATERAL generate_series(1, i.indnkeyatts) AS k(n) "
            "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND i.indkey[k.n - 1] <> 0 "
            "AND a.attnum = i.indkey[k.n - 1] "
            "WHERE i.indrelid = %s ORDER BY ic.relname, k.n",
            TableOid),
        {schema, tableName});
    std::shared_ptr<stIndexInfo> index;
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        if (duplicate->GetRowData(row, "is_primary").AsBool(false))
            continue;
        const XString name = duplicate->GetRowData(row, "index_name");
        if (!index || index->name != name)
        {
            index = std::make_shared<stIndexInfo>();
            index->name = name;
            index->unique = duplicate->GetRowData(row, "is_unique").AsBool(false);
            index->partial = duplicate->GetRowData(row, "is_partial").AsBool(false);
            table->indexesByName[name] = index;
            table->indexes.push_back(index);
        }
        const XString key = duplicate->GetRowData(row, "index_key");
        const auto expression = key.IsNull() ? texts.expressionKeys.find(std::make_tuple(
                                                   tableName, name, static_cast<long>(index->columns.size() + 1)))
                                             : texts.expressionKeys.end();
        index->columns.push_back(expression != texts.expressionKeys.end() ? expression->second : key);
    }

    // Foreign keys of this table, pairs in key order, with the schema of the referenced table;
    // the copies a key to a partitioned table makes for each of its partitions are left out (a
    // partition read as a table of its own keeps the copies of its parent's keys), and a key to a
    // partition refers to the partitioned table that stands for it: the top of its tree within the
    // partition's schema.
    duplicate->QueryBound(
        Sql("SELECT con.conname::text AS constraint_name, ref.relname::text AS referenced_table_name, "
            "rn.nspname::text AS referenced_schema, "
            "a.attname::text AS column_name, ra.attname::text AS referenced_column_name, "
            "CASE con.confupdtype WHEN 'a' THEN 'NO ACTION' WHEN 'r' THEN 'RESTRICT' WHEN 'c' THEN 'CASCADE' "
            "WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' END AS update_rule, "
            "CASE con.confdeltype WHEN 'a' THEN 'NO ACTION' WHEN 'r' THEN 'RESTRICT' WHEN 'c' THEN 'CASCADE' "
            "WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' END AS delete_rule "
            "FROM pg_catalog.pg_constraint con CROSS JOIN LATERAL (WITH RECURSIVE up(oid, depth) AS ("
            "SELECT con.confrelid, 0 UNION ALL SELECT i.inhparent, up.depth + 1 FROM up "
            "JOIN pg_catalog.pg_class c ON c.oid = up.oid AND c.relispartition "
            "JOIN pg_catalog.pg_inherits i ON i.inhrelid = up.oid "
            "JOIN pg_catalog.pg_class p ON p.oid = i.inhparent AND p.relnamespace = c.relnamespace) "
            "SELECT up.oid FROM up ORDER BY up.depth DESC LIMIT 1) AS root "
            "JOIN pg_catalog.pg_class ref ON ref.oid = root.oid "
            "JOIN pg_catalog.pg_namespace rn ON rn.oid = ref.relnamespace "
            "CROSS JOIN LATERAL generate_subscripts(con.conkey, 1) AS k(i) "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = con.conkey[k.i] "
            "JOIN pg_catalog.pg_attribute ra ON ra.attrelid = con.confrelid AND ra.attnum = con.confkey[k.i] "
            "WHERE con.conrelid = %s AND con.contype = 'f' AND (con.conparentid = 0 OR EXISTS (SELECT 1 FROM "
            "pg_catalog.pg_constraint pc WHERE pc.oid = con.conparentid AND pc.conrelid <> con.conrelid)) "
            "ORDER BY con.conname, k.i",
            TableOid),
        {schema, tableName});
    XString previous("");
    std::shared_ptr<stForeignKey> current;
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        const XString name = duplicate->GetRowData(row, "constraint_name");
        if (!current || name != previous)
        {
            current = ForeignKeyOfRow(*duplicate, row, schema);
            table->foreignKeys.push_back(current);
            previous = name;
        }
        current->columns.push_back(
            {duplicate->GetRowData(row, "column_name"), duplicate->GetRowData(row, "referenced_column_name")});
    }

    // A partitioned table also has each key that every leaf of its tree (every partition not
    // partitioned itself, sub-partitions' included) carries, of its own or as the copy of a
    // sub-partition's, over the same pairs of columns (in any order) to the same table, and that it
    // lacks: the key holds for all its rows. Named as the leaves' keys are where they share one name,
    // else unnamed; its actions where they agree, else NO ACTION; its columns in the order of the
    // first leaf's key by name.
    if (!partitioned)
        return table;
    duplicate->QueryBound(
        Sql("WITH RECURSIVE tree(oid, leaf) AS (SELECT c.oid, c.relkind <> 'p' FROM pg_catalog.pg_inherits i "
            "JOIN pg_catalog.pg_class c ON c.oid = i.inhrelid AND c.relispartition WHERE i.inhparent = %s "
            "UNION ALL SELECT c.oid, c.relkind <> 'p' FROM tree JOIN pg_catalog.pg_inherits i ON i.inhparent = "
            "tree.oid JOIN pg_catalog.pg_class c ON c.oid = i.inhrelid AND c.relispartition), "
            "keyed AS (SELECT con.conrelid, con.conname::text AS name, con.confupdtype::text AS upd, "
            "con.confdeltype::text AS del, root.oid AS ref, "
            "ARRAY(SELECT a.attname::text FROM unnest(con.conkey) WITH ORDINALITY AS k(n, i) "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.n ORDER BY k.i) AS cols, "
            "ARRAY(SELECT a.attname::text FROM unnest(con.confkey) WITH ORDINALITY AS k(n, i) "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = con.confrelid AND a.attnum = k.n ORDER BY k.i) "
            "AS refcols, "
            "ARRAY(SELECT a.attname::text FROM unnest(con.conkey) AS k(n) JOIN pg_catalog.pg_attribute a "
            "ON a.attrelid = con.conrelid AND a.attnum = k.n ORDER BY a.attname COLLATE \"C\") AS sorted_cols, "
            "ARRAY(SELECT ra.attname::text FROM unnest(con.conkey, con.confkey) AS k(n, f) "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.n "
            "JOIN pg_catalog.pg_attribute ra ON ra.attrelid = con.confrelid AND ra.attnum = k.f "
            "ORDER BY a.attname COLLATE \"C\") AS sorted_refcols, leaf.relname::text AS leaf_name "
            "FROM tree JOIN pg_catalog.pg_class leaf ON leaf.oid = tree.oid "
            "JOIN pg_catalog.pg_constraint con ON tree.leaf AND con.conrelid = tree.oid AND "
            "con.contype = 'f' AND (con.conparentid = 0 OR EXISTS (SELECT 1 FROM pg_catalog.pg_constraint pc "
            "WHERE pc.oid = con.conparentid AND pc.conrelid <> con.conrelid)) "
            "CROSS JOIN LATERAL (WITH RECURSIVE up(oid, depth) AS ("
            "SELECT con.confrelid, 0 UNION ALL SELECT i.inhparent, up.depth + 1 FROM up "
            "JOIN pg_catalog.pg_class c ON c.oid = up.oid AND c.relispartition "
            "JOIN pg_catalog.pg_inherits i ON i.inhrelid = up.oid "
            "JOIN pg_catalog.pg_class p ON p.oid = i.inhparent AND p.relnamespace = c.relnamespace) "
            "SELECT up.oid FROM up ORDER BY up.depth DESC LIMIT 1) AS root), "
            "carried AS (SELECT CASE WHEN count(DISTINCT name) = 1 THEN min(name) ELSE '' END AS name, ref, "
            "sorted_cols, sorted_refcols, CASE WHEN count(DISTINCT upd) = 1 THEN min(upd) ELSE 'a' END AS upd, "
            "CASE WHEN count(DISTINCT del) = 1 THEN min(del) ELSE 'a' END AS del FROM keyed "
            "GROUP BY ref, sorted_cols, sorted_refcols "
            "HAVING count(DISTINCT conrelid) = (SELECT count(*) FROM tree WHERE leaf)), "
            "first AS (SELECT DISTINCT ON (ref, sorted_cols, sorted_refcols) ref, sorted_cols, sorted_refcols, "
            "cols, refcols FROM keyed ORDER BY ref, sorted_cols, sorted_refcols, leaf_name COLLATE \"C\", "
            "name COLLATE \"C\"), "
            "numbered AS (SELECT row_number() OVER (ORDER BY carried.name COLLATE \"C\", first.cols, first.refcols, "
            "carried.ref) AS key_number, carried.name, carried.ref, carried.upd, carried.del, first.cols, "
            "first.refcols FROM carried JOIN first USING (ref, sorted_cols, sorted_refcols)) "
            "SELECT d.key_number, d.name AS constraint_name, ref.relname::text AS referenced_table_name, "
            "rn.nspname::text AS referenced_schema, d.cols[k.i] AS column_name, "
            "d.refcols[k.i] AS referenced_column_name, "
            "CASE d.upd WHEN 'a' THEN 'NO ACTION' WHEN 'r' THEN 'RESTRICT' WHEN 'c' THEN 'CASCADE' "
            "WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' END AS update_rule, "
            "CASE d.del WHEN 'a' THEN 'NO ACTION' WHEN 'r' THEN 'RESTRICT' WHEN 'c' THEN 'CASCADE' "
            "WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' END AS delete_rule "
            "FROM numbered d JOIN pg_catalog.pg_class ref ON ref.oid = d.ref "
            "JOIN pg_catalog.pg_namespace rn ON rn.oid = ref.relnamespace "
            "CROSS JOIN LATERAL generate_subscripts(d.cols, 1) AS k(i) ORDER BY d.key_number, k.i",
            TableOid),
        {schema, tableName});
    const size_t own = table->foreignKeys.size();
    for (size_t row = 0; row < duplicate->GetRowsCount(); ++row)
    {
        if (row == 0 || duplicate->GetRowData(row, "key_number") != duplicate->GetRowData(row - 1, "key_number"))
        {
            current = ForeignKeyOfRow(*duplicate, row, schema);
            table->foreignKeys.push_back(current);
        }
        current->columns.push_back(
            {duplicate->GetRowData(row, "column_name"), duplicate->GetRowData(row, "referenced_column_name")});
    }
    // A key the table has of its own (its partitions carry copies of it) is not added again.
    table->foreignKeys.erase(std::remove_if(table->foreignKeys.begin() + own, table->foreignKeys.end(),
                                            [&](const std::shared_ptr<stForeignKey>& key) {
                                                return std::any_of(table->foreignKeys.begin(),
                                                                   table->foreignKeys.begin() + own,
                                                                   [&](const std::shared_ptr<stForeignKey>& mine) {
                                                                       return SameShape(*mine, *key);
                                                                   });
                                            }),
                             table->foreignKeys.end());
    return table;
}
} // namespace

PostgresAdapter::PostgresAdapter() : CEngineAdapter(kPostgresTexts) {}

const PostgresAdapter& PostgresAdapter::Instance()
{
    static const PostgresAdapter adapter;
    return adapter;
}

XString PostgresAdapter::VersionTable(CConnection* connection) const
{
    return QuoteIdentifier(SchemaOf(connection), '"') + "." + QuoteIdentifier(XString("versioninfo"), '"');
}

XCatalogInfo PostgresAdapter::GetDatabaseStructureInfo(CConnection* connection) const
{
    PostgresConnectionParams params;
    connection->GetConnectionParams(params);
    XCatalogInfo catalog = std::make_shared<stCatalogInfo>();
    catalog->name = params.database;
    catalog->schema = params.schema.IsNullOrEmpty() ? XString("public") : params.schema;
    catalog->engine = XString("postgres");
    // One snapshot for every query: a table dropped or changed meanwhile is read as it was.
    const CCatalogReadTransaction snapshot(*connection, ReadBegin);
    connection->Exec(ReadSearchPath);
    // A schema that is not there is a mistyped name, not an empty model. The database is the place
    // the caller names (without a `database` key the name read here would be empty).
    connection->QueryBound("SELECT count(*) AS cnt FROM pg_catalog.pg_namespace WHERE nspname = $1", {catalog->schema});
    if (connection->GetRowData("cnt").AsLong(false) == 0)
        VK_THROW_EXCEPTION_MSG("Schema [%ts] doesn't exist", catalog->schema);
    const stSchemaTexts texts = SchemaTexts(*connection, catalog->schema, XString::GetNullString());
    // The tables and partitioned tables of pg_tables, less the partitions of a table of the schema
    // (it stands for them; one of a table of another schema is a table of this one), in name order
    // (bytewise), so every login and every run reads the tables in one order.
    connection->QueryBound(
        Sql("SELECT c.relname::text AS tablename, c.relkind::text AS kind FROM pg_catalog.pg_class c "
            "JOIN pg_catalog.pg_namespace n "
            "ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') AND NOT %s "
            "ORDER BY c.relname",
            StoodForPartition),
        {catalog->schema});
    std::unique_ptr<CDataResult> tables(connection->DetachResultData());
    for (size_t row = 0; row < tables->GetRowsCount(); ++row)
    {
        const XString name = tables->GetRowData(row, "tablename");
        AddTableInfo(*catalog,
                     ReadTable(connection, catalog->schema, name, texts, tables->GetRowData(row, "kind") == "p"));
    }
    // A key of a partition's own, no copy of its parent's, holds for that partition's rows alone:
    // the table that stands for the partition (the top of its tree within the schema) does not have
    // it, unless every leaf of the tree carries one like it (the top then has that key, read above).
    // The keys of one shape on partitions of one table are said together.
    connection->QueryBound(
        Sql("SELECT con.oid::text AS key_id, con.conname::text AS key_name, c.relname::text AS partition_name, "
            "top.relname::text AS parent_name, pg_catalog.pg_get_constraintdef(con.oid) AS definition, "
            "ref.relname::text AS referenced_table_name, rn.nspname::text AS referenced_schema, "
            "a.attname::text AS column_name, ra.attname::text AS referenced_column_name "
            "FROM pg_catalog.pg_constraint con JOIN pg_catalog.pg_class c ON c.oid = con.conrelid "
            "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
            "CROSS JOIN LATERAL (WITH RECURSIVE up(oid, depth) AS (SELECT c.oid, 0 UNION ALL "
            "SELECT i.inhparent, up.depth + 1 FROM up JOIN pg_catalog.pg_class x ON x.oid = up.oid AND "
            "x.relispartition JOIN pg_catalog.pg_inherits i ON i.inhrelid = up.oid "
            "JOIN pg_catalog.pg_class p ON p.oid = i.inhparent AND p.relnamespace = x.relnamespace) "
            "SELECT up.oid FROM up ORDER BY up.depth DESC LIMIT 1) AS root "
            "JOIN pg_catalog.pg_class top ON top.oid = root.oid "
            "CROSS JOIN LATERAL (WITH RECURSIVE up(oid, depth) AS (SELECT con.confrelid, 0 UNION ALL "
            "SELECT i.inhparent, up.depth + 1 FROM up JOIN pg_catalog.pg_class x ON x.oid = up.oid AND "
            "x.relispartition JOIN pg_catalog.pg_inherits i ON i.inhrelid = up.oid "
            "JOIN pg_catalog.pg_class p ON p.oid = i.inhparent AND p.relnamespace = x.relnamespace) "
            "SELECT up.oid FROM up ORDER BY up.depth DESC LIMIT 1) AS referenced "
            "JOIN pg_catalog.pg_class ref ON ref.oid = referenced.oid "
            "JOIN pg_catalog.pg_namespace rn ON rn.oid = ref.relnamespace "
            "CROSS JOIN LATERAL generate_subscripts(con.conkey, 1) AS k(i) "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = con.conkey[k.i] "
            "JOIN pg_catalog.pg_attribute ra ON ra.attrelid = con.confrelid AND ra.attnum = con.confkey[k.i] "
            "WHERE n.nspname = $1 AND con.contype = 'f' AND con.conparentid = 0 AND c.relkind IN ('r', 'p') AND %s "
            "ORDER BY top.relname, definition, c.relname, con.conname, k.i",
            StoodForPartition),
        {catalog->schema});
    struct stOwnKey
    {
        XString name, partition, parent;
        stForeignKey shape;
        std::string group;
    };
    std::vector<stOwnKey> ownKeys;
    for (size_t row = 0; row < connection->GetRowsCount(); ++row)
    {
        if (row == 0 || connection->GetRowData(row, "key_id") != connection->GetRowData(row - 1, "key_id"))
        {
            stOwnKey key;
            key.name = connection->GetRowData(row, "key_name");
            key.partition = connection->GetRowData(row, "partition_name");
            key.parent = connection->GetRowData(row, "parent_name");
            key.shape.destination = connection->GetRowData(row, "referenced_table_name");
            const XString referencedSchema = connection->GetRowData(row, "referenced_schema");
            if (referencedSchema != catalog->schema)
                key.shape.destinationSchema = referencedSchema;
            ownKeys.push_back(key);
        }
        ownKeys.back().shape.columns.push_back(
            {connection->GetRowData(row, "column_name"), connection->GetRowData(row, "referenced_column_name")});
    }
    // Whether the top has a key over the same columns to the same table and columns.
    const auto drawnOnParent = [&catalog](const stOwnKey& key) {
        const auto parent = catalog->tablesByName.find(key.parent);
        return parent != catalog->tablesByName.end() &&
               std::any_of(parent->second->foreignKeys.begin(), parent->second->foreignKeys.end(),
                           [&key](const std::shared_ptr<stForeignKey>& drawn) { return SameShape(*drawn, key.shape); });
    };
    ownKeys.erase(std::remove_if(ownKeys.begin(), ownKeys.end(), drawnOnParent), ownKeys.end());
    const auto listed = [](const std::vector<XString>& names) {
        std::string text;
        for (size_t i = 0; i < names.size(); ++i)
            text += (i == 0                  ? ""
                     : i + 1 == names.size() ? " and "
                                             : ", ") +
                    std::string("[") + std::string(names[i].GetString(), names[i].GetLength()) + "]";
        return XString(text.c_str(), text.size());
    };
    // One key is one shape, as the keys every leaf carries are: the same table and pairs of columns,
    // in any order. The shapes keep the order of their first rows; a shape's keys go by partition.
    const auto shapeOf = [](const stOwnKey& key) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& column : key.shape.columns)
            pairs.emplace_back(std::string(column.from.GetString(), column.from.GetLength()),
                               std::string(column.to.GetString(), column.to.GetLength()));
        std::sort(pairs.begin(), pairs.end());
        std::string text =
            std::string(key.parent.GetString(), key.parent.GetLength()) + '\x1f' +
            std::string(key.shape.destinationSchema.GetString(), key.shape.destinationSchema.GetLength()) + '\x1f' +
            std::string(key.shape.destination.GetString(), key.shape.destination.GetLength());
        for (const auto& pair : pairs)
            text += '\x1e' + pair.first + '\x1f' + pair.second;
        return text;
    };
    for (stOwnKey& key : ownKeys)
        key.group = shapeOf(key);
    {
        std::unordered_map<std::string, size_t> rank;
        for (const stOwnKey& key : ownKeys)
            rank.emplace(key.group, rank.size());
        const auto text = [](const XString& value) { return std::string(value.GetString(), value.GetLength()); };
        std::stable_sort(ownKeys.begin(), ownKeys.end(), [&](const stOwnKey& a, const stOwnKey& b) {
            const size_t ra = rank.at(a.group), rb = rank.at(b.group);
            return ra != rb ? ra < rb : text(a.partition) < text(b.partition);
        });
    }
    for (size_t first = 0, next = 0; first < ownKeys.size(); first = next)
    {
        const XString& parent = ownKeys[first].parent;
        std::vector<XString> keys, partitions;
        for (next = first; next < ownKeys.size() && ownKeys[next].group == ownKeys[first].group; ++next)
        {
            keys.push_back(ownKeys[next].name);
            // A partition's keys stand together (sorted by partition above): it is named once.
            if (partitions.empty() || partitions.back() != ownKeys[next].partition)
                partitions.push_back(ownKeys[next].partition);
        }
        const char* format =
            keys.size() == 1 ? "The foreign key %ts of table %ts holds for that partition of table [%ts] alone; it is "
                               "left out, as [%ts] stands for its partitions"
            : partitions.size() == 1
                ? "The foreign keys %ts of table %ts hold for that partition of table [%ts] alone; they are left out, "
                  "as [%ts] stands for its partitions"
                : "The foreign keys %ts of the tables %ts hold for those partitions of table [%ts] alone; they are "
                  "left "
                  "out, as [%ts] stands for its partitions";
        catalog->warnings.push_back(
            XString(XString::FromFormat(format, listed(keys), listed(partitions), parent, parent)));
    }
    return catalog;
}

XTableInfo PostgresAdapter::GetDatabaseTableInfo(CConnection* connection, XCatalogInfo catalog, XString tableName) const
{
    const XString schema = catalog && !catalog->schema.IsNullOrEmpty() ? catalog->schema : SchemaOf(connection);
    const CCatalogReadTransaction snapshot(*connection, ReadBegin);
    connection->Exec(ReadSearchPath);
    return ReadTable(connection, schema, tableName, SchemaTexts(*connection, schema, tableName), true);
}

void PostgresAdapter::PrepareVersionInfo(CConnection* connection) const
{
    connection->QueryBound("SELECT count(*) AS cnt FROM pg_catalog.pg_tables WHERE schemaname = $1 AND "
                           "tablename = 'versioninfo'",
                           {SchemaOf(connection)});
    if (connection->GetRowData("cnt").AsLong(false) == 0)
        connection->ExecFmt(m_texts.versionTableCreate, VersionTable(connection));
}
} // namespace Adapters
} // namespace Database
} // namespace Velkor
