/*
 * Each check asks the sqlite3 tool one question and compares its raw output with text built from
 * the maps, in the tool's default form: columns split by a bar, a newline after each row.
 * ExpectStoreAgreesWithMaps walks the entities of TestModule and sends its queries through
 * Sqlite3. Callers ask HasSqlite3 first, since without the tool the output is empty and the
 * comparisons fail instead of being skipped.
 */
#pragma once

// Checks a store file with the sqlite3 tool: integrity, foreign keys, and that its columns,
// foreign keys and indexes agree with the test schema's maps.

#include "schema/testSchemaMaps.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <set>
#include <string>

namespace OrmStoreCheck
{
using namespace Velkor::Orm::ModelMap;

inline bool HasSqlite3()
{
    return !QStandardPaths::findExecutable("sqlite3").isEmpty();
}

// Error output is appended to the normal output, so a message from the tool breaks the comparison
// and shows up in the test's failure text.
inline std::string Sqlite3(const QString& file, const std::string& sql)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable("sqlite3"), {file, QString::fromStdString(sql)});
    process.waitForFinished(20000);
    return process.readAllStandardOutput().toStdString() + process.readAllStandardError().toStdString();
}

inline void ExpectStoreAgreesWithMaps(const QString& file, const CModelMap& model)
{
    EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check; PRAGMA foreign_key_check;"), "ok\n");
    for (const auto& entry : model.GetModuleByName(XString("TestModule")).GetEntities())
    {
        const CEntityMap& entity = *entry.second;
        const std::string table = entity.GetName().GetString();
        SCOPED_TRACE(table);
        std::string expected;
        // SQLite numbers key columns from 1 and gives 0 for the rest: a key of two fields reads 1
        // and 2 here.
        size_t key = 0;
        // Rows follow the map's field order, so the column order is checked too. A nullable field
        // outside the key, say name, gives name|0|0.
        for (const CFieldMap* field : entity.GetAllFields())
            expected += std::string(field->GetName().GetString()) + "|" + (field->IsAllowNull() ? "0" : "1") + "|" +
                        std::to_string(field->IsPrimaryKey() ? ++key : 0) + "\n";
        EXPECT_EQ(Sqlite3(file, "SELECT name, \"notnull\", pk FROM pragma_table_info('" + table + "')"), expected);

        // SQLite lists foreign keys in an order of its own, so the rows are compared without
        // order, while a duplicate still counts.
        std::multiset<std::string> keys, declared;
        for (const CAssociationMap* association : entity.GetOwnedAssociations())
            for (const CAssociationFieldMap* field : association->GetAssociationFields())
                keys.insert(std::string(association->GetInverseEntity().GetName().GetString()) + "|" +
                            field->GetOwningField().GetName().GetString() + "|" +
                            field->GetInverseField().GetName().GetString() + "|" +
                            (association->GetOnDelete().IsNullOrEmpty() ? "NO ACTION"
                                                                        : association->GetOnDelete().GetString()));
        const std::string list = Sqlite3(
            file, "SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list('" + table + "')");
        // Empty output leaves the set empty, which is right for a table without foreign keys.
        for (size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos; start = end + 1)
            declared.insert(list.substr(start, end - start));
        EXPECT_EQ(declared, keys);

        for (const auto& index : entity.GetIndexes())
        {
            const std::string name = "IX_" + table + "_" + index.second->GetName().GetString();
            std::string columns;
            for (const CFieldMap* field : index.second->GetFields())
                columns += std::string(field->GetName().GetString()) + "|" +
                           (field->IsCaseSensitive() ? "BINARY" : "NOCASE") + "\n";
            // The filter on key drops the row id that SQLite appends to the index's own columns.
            EXPECT_EQ(Sqlite3(file, "SELECT name, coll FROM pragma_index_xinfo('" + name + "') WHERE key = 1"), columns)
                << name;
            // A missing index gives no row, which equals neither expected text.
            EXPECT_EQ(
                Sqlite3(file, "SELECT \"unique\" FROM pragma_index_list('" + table + "') WHERE name = '" + name + "'"),
                index.second->IsUnique() ? "1\n" : "0\n");
        }
    }
}
} // namespace OrmStoreCheck
