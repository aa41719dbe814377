#include "ormWriteTestModel.h"
#include "ormWriteTestSupport.h"
#include "schema/testSchemaMaps.h"

#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <set>

using namespace OrmWriteTest;

namespace
{
std::string Sqlite3(const QString& file, const std::string& sql)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable("sqlite3"), {file, QString::fromStdString(sql)});
    process.waitForFinished(20000);
    return process.readAllStandardOutput().toStdString() + process.readAllStandardError().toStdString();
}
} // namespace

TEST(TestSchemaStructure, LevelsAndTablesAgreeWithTheMaps)
{
    const CModelMap& model = TestSchema::RegisterTestSchema();
    Velkor::Orm::OrmConfiguration orm(model, nullptr, nullptr);
    const auto& levels = orm.priorityLevels;
    EXPECT_EQ(levels.GetPrioritLevel(TestSchema::CProjectEntity::Get()), 0);
    EXPECT_EQ(levels.GetPrioritLevel(TestSchema::CTagEntity::Get()), 0);
    EXPECT_EQ(levels.GetPrioritLevel(TestSchema::CDiagramEntity::Get()), 1000);
    EXPECT_EQ(levels.GetPrioritLevel(TestSchema::CDiagramTagEntity::Get()), 2000);

    CSqliteGenerator g;
    Velkor::Orm::CDatabaseStructureCreator creator(g.generator, model, orm.staticMap, orm.priorityLevels);
    CRecordingConnection db(UniqueMemoryStore("test-schema"));
    creator.CreateDataStructures(&db, false);
    ASSERT_EQ(db.statements.size(), 4u);

    const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
    if (sqlite3.isEmpty())
        GTEST_SKIP() << "no sqlite3";
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("store.db");
    db.BackupDatabaseToFile(Velkor::CFilePath(file));
    EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check; PRAGMA foreign_key_check;"), "ok\n");

    for (const auto& entry : model.GetModuleByName(XString("TestModule")).GetEntities())
    {
        const CEntityMap& entity = *entry.second;
        const std::string table = entity.GetName().GetString();
        SCOPED_TRACE(table);
        std::string expected;
        size_t key = 0;
        for (const CFieldMap* field : entity.GetAllFields())
            expected += std::string(field->GetName().GetString()) + "|" + (field->IsAllowNull() ? "0" : "1") + "|" +
                        std::to_string(field->IsPrimaryKey() ? ++key : 0) + "\n";
        EXPECT_EQ(Sqlite3(file, "SELECT name, \"notnull\", pk FROM pragma_table_info('" + table + "')"), expected);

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
            EXPECT_EQ(Sqlite3(file, "SELECT name, coll FROM pragma_index_xinfo('" + name + "') WHERE key = 1"), columns)
                << name;
            EXPECT_EQ(
                Sqlite3(file, "SELECT \"unique\" FROM pragma_index_list('" + table + "') WHERE name = '" + name + "'"),
                index.second->IsUnique() ? "1\n" : "0\n");
        }
    }
}
