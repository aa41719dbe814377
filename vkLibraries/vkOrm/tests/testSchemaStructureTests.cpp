/*
 * Registers the test schema, checks its entities' priority levels, creates its tables in a memory
 * store and compares a file copy of that store with the maps.
 */
#include "ormWriteTestModel.h"
#include "ormWriteTestSupport.h"
#include "schema/testSchemaMaps.h"
#include "storeCheckSupport.h"

#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

using namespace OrmWriteTest;

TEST(TestSchemaStructure, LevelsAndTablesAgreeWithTheMaps)
{
    const CModelMap& model = TestSchema::RegisterTestSchema();
    Velkor::Orm::OrmConfiguration orm(model, nullptr, nullptr);
    const auto& levels = orm.priorityLevels;
    EXPECT_EQ(levels.GetPrioritLevel(TestSchema::CProjectEntity::Get()), 0);
    EXPECT_EQ(levels.GetPrioritLevel(TestSchema::CTagEntity::Get()), 0);
    EXPECT_EQ(levels.GetPrioritLevel(TestSchema::CDiagramEntity::Get()), 1000);
    // DiagramTag holds the keys of a diagram and a tag, and its level lies above both of theirs,
    // 1000 and 0.
    EXPECT_EQ(levels.GetPrioritLevel(TestSchema::CDiagramTagEntity::Get()), 2000);

    CSqliteGenerator g;
    Velkor::Orm::CDatabaseStructureCreator creator(g.generator, model, orm.staticMap, orm.priorityLevels);
    CRecordingConnection db(UniqueMemoryStore("test-schema"));
    creator.CreateDataStructures(&db, false);
    ASSERT_EQ(db.statements.size(), 4u);

    // The levels and the statement count need no tool, so they are checked before the skip.
    if (!OrmStoreCheck::HasSqlite3())
        GTEST_SKIP() << "no sqlite3";
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("store.db");
    // The tool runs in a process of its own, so it gets the memory store as a file.
    db.BackupDatabaseToFile(Velkor::CFilePath(file));
    OrmStoreCheck::ExpectStoreAgreesWithMaps(file, model);
}
