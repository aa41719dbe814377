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

    // Rows of two tables with one id are two rows.
    store.Exec({"INSERT INTO Module (id, localName, name, uid, uuid, project_id, ownerProject_id) VALUES (1, 'M', 'M', "
                "101, 'm1', 1, 1)"});
    fixer.AddMissingValue(OrmModel::ProjectModel::Entity::VisBgColor::Get().GetStaticObjectType(), 1, "#000001");
    fixer.AddMissingValue(OrmModel::ProjectModel::Module::VisBgColor::Get().GetStaticObjectType(), 1, "#000002");
    EXPECT_EQ("UPDATE [Entity] SET [visBgColor] = '#000001' WHERE ID=1;\n"
              "UPDATE [Module] SET [visBgColor] = '#000002' WHERE ID=1;\n",
              std::string(fixer.GetPendingScript().GetString()));
    fixer.CommitAllFixes();
    EXPECT_EQ((std::vector<std::string>{"#000001|#000002"}),
              store.Db().Rows("SELECT e.visBgColor, m.visBgColor FROM Entity e, Module m WHERE e.id = 1 AND m.id = 1"));
}

// Rows that get the same values share a statement that sets them all; a row queued again keeps
// only its last value of each column, and a long list of rows is cut into several statements.
TEST(DiagramFixMissingValues, RowsOfTheSameValuesShareAStatementAndTheLastValueWins)
{
    DiagramLogicTest::CStoreEntityManager store;
    const size_t count = Logic::CDiagramSerializerFixMissingValues::kIdsPerStatement + 7;
    for (size_t id = 1; id <= count; ++id)
    {
        const std::string n = std::to_string(id);
        const std::string insert =
            "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id) VALUES (" + n + ", 'E" +
            n + "', 'E" + n + "', " + std::to_string(200 + id) + ", 'e" + n + "', 1, 1)";
        store.Exec({insert.c_str()});
    }
    const char* background = OrmModel::ProjectModel::Entity::VisBgColor::Get().GetStaticObjectType();
    const char* header = OrmModel::ProjectModel::Entity::VisHdrColor::Get().GetStaticObjectType();
    Logic::CDiagramSerializerFixMissingValues fixer(store);
    fixer.AddMissingValue(background, 1, "#111111");
    fixer.AddMissingValue(header, 1, "#222222");
    fixer.AddMissingValue(background, 2, "#333333");
    fixer.AddMissingValue(background, 3, "#111111");
    fixer.AddMissingValue(background, 1, "#333333");
    fixer.AddMissingValue(background, 3, "#111111");
    fixer.AddMissingValue(header, 2, "#555555");
    EXPECT_EQ("UPDATE [Entity] SET [visBgColor] = '#333333', [visHdrColor] = '#222222' WHERE ID=1;\n"
              "UPDATE [Entity] SET [visBgColor] = '#333333', [visHdrColor] = '#555555' WHERE ID=2;\n"
              "UPDATE [Entity] SET [visBgColor] = '#111111' WHERE ID=3;\n",
              std::string(fixer.GetPendingScript().GetString()));
    for (size_t id = 4; id <= count; ++id)
        fixer.AddMissingValue(header, long(id), "#444444");
    // Rows 4 and 6 get a second value alike and share a statement; the others keep theirs.
    fixer.AddMissingValue(background, 4, "#666666");
    fixer.AddMissingValue(background, 6, "#666666");
    const size_t before = store.Db().statements.size();
    fixer.CommitAllFixes();
    ASSERT_EQ(before + 1, store.Db().statements.size());
    const std::string script = store.Db().statements.back();
    size_t statements = 0;
    for (size_t at = script.find("UPDATE"); at != std::string::npos; at = script.find("UPDATE", at + 1))
        ++statements;
    EXPECT_EQ(6u, statements) << script;
    EXPECT_NE(
        std::string::npos,
        script.find("UPDATE [Entity] SET [visHdrColor] = '#444444', [visBgColor] = '#666666' WHERE ID IN (4,6);\n"))
        << script;
    const std::vector<std::string> rows = store.Db().Rows("SELECT id, visBgColor, visHdrColor FROM Entity ORDER BY id");
    ASSERT_EQ(count, rows.size());
    EXPECT_EQ("1|#333333|#222222", rows[0]);
    EXPECT_EQ("2|#333333|#555555", rows[1]);
    EXPECT_EQ("3|#111111|(NULL)", rows[2]);
    for (size_t id = 4; id <= count; ++id)
        EXPECT_EQ(std::to_string(id) + (id == 4 || id == 6 ? "|#666666|#444444" : "|(NULL)|#444444"), rows[id - 1]);
    EXPECT_TRUE(fixer.GetPendingScript().IsEmpty());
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
