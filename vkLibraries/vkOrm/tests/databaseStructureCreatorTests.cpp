/*
 * Checks the order and the text of the statements that create, drop and update the tables of a
 * small model. The fixture builds the model first, then the static map and the priority levels
 * from it, and last the creator that uses all of them. The tests run the creator on a recording
 * connection and compare its statements with the ones generated for single entities.
 */
#include "ormWriteTestModel.h"
#include "ormWriteTestSupport.h"

#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <gtest/gtest.h>

using namespace OrmWriteTest;
using Velkor::Orm::CDatabaseStructureCreator;

namespace
{
// B holds a required link to A (names chosen so that B sorts first); Derived lives in A's table.
struct Fixture
{
    Fixture()
    {
        const CModuleMap& module = b.Module("M");
        bEntity = &b.Entity(module, "B");
        b.Key(*bEntity);
        aEntity = &b.Entity(module, "A");
        b.Key(*aEntity);
        const CFieldMap& kind = b.Data(*aEntity, "kind", "string", false);
        b.Link(*bEntity, *aEntity, "A", true, "a_id");
        derived = &b.Entity(module, "Derived");
        b.Key(*derived);
        b.Data(*derived, "extra", "integer");
        // Registers both entities under one inheritance, told apart by the value of kind: "a" for
        // the base and "derived" for the other. This is why the field extra becomes a column of
        // table A.
        const CInheritanceMap& inheritance = b.Keep(new Typed<CInheritanceMap>("a-inheritance", *aEntity, kind));
        aEntity->onRegisterBaseEntity(inheritance, XString("a"));
        derived->onRegisterDerivedEntity(inheritance, XString("derived"));
        staticMap.reset(new CModelObjectStaticMap(b.Model()));
        levels.reset(new CModelEntityPriorityLevel(b.Model()));
        creator.reset(new CDatabaseStructureCreator(g.generator, b.Model(), *staticMap, *levels));
    }
    std::string Create(const CEntityMap& e) const { return creator->GenerateCreateTable(e).GetString(); }
    std::string Drop(const CEntityMap& e) const { return creator->GenerateDropTable(e).GetString(); }

    CModelBuilder b;
    const CEntityMap* aEntity;
    const CEntityMap* bEntity;
    const CEntityMap* derived;
    CSqliteGenerator g;
    std::unique_ptr<CModelObjectStaticMap> staticMap;
    std::unique_ptr<CModelEntityPriorityLevel> levels;
    // Declared last and so destroyed first, before the model, generator, map and levels it was
    // built from.
    std::unique_ptr<CDatabaseStructureCreator> creator;
};
} // namespace

TEST(DatabaseStructureCreator, CreatesParentsFirstAndDropsChildrenFirst)
{
    Fixture f;
    // A derived entity has no table of its own, so its create text is empty, yet a drop statement
    // is still generated for it.
    EXPECT_EQ(f.Create(*f.derived), "");
    EXPECT_EQ(f.Drop(*f.derived), "DROP TABLE IF EXISTS [Derived];\n");
    {
        CRecordingConnection db(UniqueMemoryStore("structure"));
        EXPECT_TRUE(f.creator->CreateDataStructures(&db, false));
        // Three entities give two statements because Derived adds none. A comes before B although
        // B sorts first, since a_id in B refers to A.
        ASSERT_EQ(db.statements.size(), 2u);
        EXPECT_EQ(db.statements[0], f.Create(*f.aEntity));
        EXPECT_EQ(db.statements[1], f.Create(*f.bEntity));
        EXPECT_EQ(db.Rows("SELECT name FROM pragma_table_info('A')"),
                  (std::vector<std::string>{"id", "kind", "extra"}));

        db.statements.clear();
        EXPECT_TRUE(f.creator->CreateDataStructures(&db, true));
        // A and Derived share level 0; the derived entity is only dropped.
        std::vector<std::string> expected{f.Drop(*f.aEntity), f.Create(*f.aEntity), f.Drop(*f.derived),
                                          f.Drop(*f.bEntity), f.Create(*f.bEntity)};
        // The order inside one level is not fixed, so the expected list is chosen by the entity
        // that the level map puts first.
        if (f.levels->GetEntititesOrderedByLevel().begin()->second.second == f.derived)
            expected = {f.Drop(*f.derived), f.Drop(*f.aEntity), f.Create(*f.aEntity), f.Drop(*f.bEntity),
                        f.Create(*f.bEntity)};
        EXPECT_EQ(db.statements, expected);

        db.statements.clear();
        f.creator->DropAllDataStructures(&db);
        // All drops arrive as one script, so the order is checked by text position: B, which holds
        // the link, must be dropped before A.
        ASSERT_EQ(db.statements.size(), 1u);
        const std::string& script = db.statements[0];
        EXPECT_LT(script.find("[B]"), script.find("[A]")) << script;
        EXPECT_TRUE(db.Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('A', 'B')").empty());
    }
}

TEST(DatabaseStructureCreator, UpdateCreatesOnlyMissingTables)
{
    Fixture f;
    CRecordingConnection db(UniqueMemoryStore("structure-update"));
    f.creator->CreateDataStructures(&db, false);
    db.statements.clear();
    // With both tables present an update runs no statement at all.
    f.creator->UpdateDataStructures(&db);
    EXPECT_TRUE(db.statements.empty());

    db.Exec("DROP TABLE [B];");
    // Cleared again so that the DROP above cannot count as part of the update, which should issue
    // only the CREATE for B and leave A alone.
    db.statements.clear();
    f.creator->UpdateDataStructures(&db);
    EXPECT_EQ(db.statements, (std::vector<std::string>{f.Create(*f.bEntity)}));
}
