#include "Logic/diagramLogic/diagramSerializerSave.h"

#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "storeEntityManager.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void AddTwoEntities(DiagramLogicTest::CStoreEntityManager& store)
{
    store.Exec({
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id) VALUES (1, 'A', 'A', 201, "
        "'e1', 1, 1)",
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id) VALUES (2, 'B', 'B', 202, "
        "'e2', 1, 1)",
    });
}
} // namespace

TEST(DiagramFixMissingValues, QueuedValuesRunAsOneBatchPerCommit)
{
    DiagramLogicTest::CStoreEntityManager store;
    AddTwoEntities(store);
    const size_t before = store.Db().statements.size();
    const int requestsBefore = store.m_connectionRequests;

    Logic::CDiagramSerializerFixMissingValues fixer(store);
    fixer.CommitAllFixes();
    EXPECT_EQ(requestsBefore, store.m_connectionRequests);
    EXPECT_EQ(before, store.Db().statements.size());

    fixer.AddMissingValue(OrmModel::ProjectModel::Entity::VisBgColor::Get().GetStaticObjectType(), 2, "#FFFFFF");
    fixer.AddMissingValue(OrmModel::ProjectModel::Entity::VisHdrColor::Get().GetStaticObjectType(), 1, "#D2D2D2");
    const std::string script = "UPDATE [Entity] SET [visBgColor] = '#FFFFFF' WHERE ID=2;\n"
                               "UPDATE [Entity] SET [visHdrColor] = '#D2D2D2' WHERE ID=1;\n";
    EXPECT_EQ(script, fixer.GetPendingScript().GetString());
    fixer.CommitAllFixes();
    ASSERT_EQ(before + 1, store.Db().statements.size());
    EXPECT_EQ(script, store.Db().statements.back());
    EXPECT_EQ((std::vector<std::string>{"1|(NULL)|#D2D2D2", "2|#FFFFFF|(NULL)"}),
              store.Db().Rows("SELECT id, visBgColor, visHdrColor FROM Entity ORDER BY id"));
    EXPECT_TRUE(fixer.GetPendingScript().IsEmpty());

    // Nothing new: the second commit runs nothing.
    fixer.CommitAllFixes();
    EXPECT_EQ(before + 1, store.Db().statements.size());
}

TEST(DiagramFixMissingValues, ValuesGoThroughTheEnginesQuoting)
{
    DiagramLogicTest::CStoreEntityManager store;
    AddTwoEntities(store);
    Logic::CDiagramSerializerFixMissingValues fixer(store);
    fixer.AddMissingValue(OrmModel::ProjectModel::Entity::VisBgColor::Get().GetStaticObjectType(), 1,
                          "x'; DELETE FROM Entity; --");
    fixer.CommitAllFixes();
    EXPECT_EQ((std::vector<std::string>{"1|x'; DELETE FROM Entity; --", "2|(NULL)"}),
              store.Db().Rows("SELECT id, visBgColor FROM Entity ORDER BY id"));
}

TEST(DiagramFixMissingValues, AnUnknownFieldKeyAddsNothing)
{
    DiagramLogicTest::CStoreEntityManager store;
    Logic::CDiagramSerializerFixMissingValues fixer(store);
    const std::string copy = OrmModel::ProjectModel::Module::VisBgColor::Get().GetStaticObjectType();
    EXPECT_THROW(fixer.AddMissingValue(copy.c_str(), 1, "#FEFCE8"), Velkor::CException);
    EXPECT_TRUE(fixer.GetPendingScript().IsEmpty());
}
