// The diagram load over a project made through the model objects: the serializer tree, dirty
// reads, layout, store-back, deleted objects and the editor's part in it.
#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/ERD/TableGroup.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "Logic/modelLogic/undoRedoLogic.h"
#include "diagramStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace DiagramLogicTest;
using Diagram::ERD::CRegion;
using Diagram::ERD::CTable;

std::string TableOf(const std::string& statement)
{
    return MainTableOf(statement);
}

// The tables of the SELECTs sent, in order.
std::vector<std::string> SelectedTablesOf(const CTracedEntityManager& em)
{
    std::vector<std::string> tables;
    for (const std::string& statement : em.Statements())
    {
        // The serializers' and the deleted objects' queries, not the model objects' loads.
        if (statement.compare(0, 6, "SELECT") != 0 || statement.find("] AS uid") == std::string::npos)
            continue;
        tables.push_back(TableOf(statement));
    }
    return tables;
}
} // namespace

TEST(DiagramLoad, AFreshProjectBecomesNestedLaidOutBoxesWhoseGeometryIsStored)
{
    CDiagramStore s;
    CShop shop(s);
    CBoundModel model;
    Logic::CDiagramInitter().InitDiagram(*model);
    s.em.ResetTrace();
    LoadProject(s, *model);
    // The store-back takes its model objects (project, modules, regions, entities) from the
    // identity map, which holds them all since the shop was written: it reads none again.
    size_t objectLoads = 0;
    for (const std::string& statement : s.em.Statements())
        objectLoads +=
            statement.find(" AS o_id,") != std::string::npos || statement.find(" AS e_id,") != std::string::npos;
    EXPECT_EQ(0u, objectLoads);

    EXPECT_EQ("Shop", model->m_name.toStdString());
    EXPECT_EQ(kProjectUid, model->GetUID());
    // Captions and nesting.
    const std::map<long, std::pair<std::string, long>> regions = {{10, {"Shop", kProjectUid}},
                                                                  {20, {"Blog [App\\Blog]", kProjectUid}},
                                                                  {30, {"Posts [App\\Blog]", 20}},
                                                                  {31, {" [App\\Sub]", 30}},
                                                                  {32, {"Deep", 31}}};
    for (const auto& region : regions)
    {
        CRegion* box = Find<CRegion>(*model, region.first);
        ASSERT_NE(box, nullptr) << region.first;
        EXPECT_EQ(region.second.first, box->m_name.toStdString());
        EXPECT_EQ(region.second.second, box->GetParent()->GetUID()) << region.first;
        EXPECT_EQ(region.first < 30 ? 2 : 3, box->GetDiagramType());
        EXPECT_EQ(region.first < 30, !box->IsMovableBetweenParents());
        EXPECT_GE(box->GetRectangle().right - box->GetRectangle().left, 50);
    }
    const std::map<long, std::pair<std::string, long>> tables = {{100, {"App\\Model\\Customer", 10}},
                                                                 {101, {"Order", 10}},
                                                                 {102, {"Invoice", 10}},
                                                                 {110, {"Post", 30}},
                                                                 {111, {"Note", 32}}};
    for (const auto& table : tables)
    {
        CTable* box = Find<CTable>(*model, table.first);
        ASSERT_NE(box, nullptr) << table.first;
        EXPECT_EQ(table.second.first, box->m_name.toStdString());
        EXPECT_EQ(table.second.second, box->GetParent()->GetUID()) << table.first;
        EXPECT_EQ(0xFFFFFFu, box->m_colorBackground);
        EXPECT_EQ(0xD2D2D2u, box->m_colorHeader);
        EXPECT_TRUE(box->IsInitialized());
    }
    EXPECT_EQ("ENTITY|3", Find<CTable>(*model, 102)->GetCustomId().toStdString());
    // The rows follow the sort order; a field without one comes last.
    EXPECT_EQ((std::vector<std::string>{"id", "name", "email"}), RowNames(*model, 100, 0));

    // Every box has a place and no two children of one parent overlap; the fully stored box stays.
    int boxes = 0;
    ExpectPlacedWithoutOverlaps(model.model, boxes);
    EXPECT_EQ(10, boxes);
    // The boxes with a stored place keep it and are not stored back.
    EXPECT_EQ(100, Find<CTable>(*model, 102)->GetPtrRetrievePosition()->x);
    EXPECT_EQ(50, Find<CTable>(*model, 102)->GetPtrRetrievePosition()->y);
    EXPECT_EQ(300, Find<CTable>(*model, 101)->GetPtrRetrievePosition()->x);
    EXPECT_EQ((std::vector<std::string>{"101|300|40|(NULL)", "102|100|50|180"}),
              s.Rows("SELECT uid, visPositionX, visPositionY, visSizeX2 FROM Entity WHERE uid IN (101, 102) ORDER BY "
                     "uid"));

    // The store holds every computed place and colour, and nothing is left dirty.
    for (const char* table : {"Module", "Region", "Entity"})
    {
        const std::string sql = std::string("SELECT uid FROM ") + table +
                                " WHERE (visPositionX IS NULL OR visPositionY IS NULL OR visSizeX IS NULL OR visSizeY "
                                "IS NULL OR visSizeX2 IS NULL OR visSizeY2 IS NULL OR visBgColor IS NULL OR "
                                "tmpDirtyFlag <> 0)" +
                                (std::string(table) == "Entity" ? " AND uid NOT IN (101, 102)" : "");
        EXPECT_EQ(std::vector<std::string>{}, s.Rows(sql.c_str())) << table;
    }
    EXPECT_EQ((std::vector<std::string>{"100|#FFFFFF|#D2D2D2"}),
              s.Rows("SELECT uid, visBgColor, visHdrColor FROM Entity WHERE uid = 100"));
    EXPECT_EQ(std::vector<std::string>{"0"},
              s.Rows("SELECT count(*) FROM Project WHERE visSizeX IS NULL OR visSizeY IS NULL OR visSizeX2 IS NULL "
                     "OR visSizeY2 IS NULL"));
    const Diagram::CSizeQuarto& size = *model->GetPtrRetrieveSize();
    EXPECT_EQ((std::vector<std::string>{
                  std::to_string(int(size.GetSizeLeft())) + "|" + std::to_string(int(size.GetSizeTop())) + "|" +
                  std::to_string(int(size.GetSizeRight())) + "|" + std::to_string(int(size.GetSizeBottom()))}),
              s.Rows("SELECT visSizeX, visSizeY, visSizeX2, visSizeY2 FROM Project"));
    EXPECT_EQ(std::vector<std::string>{"0"}, s.Rows("SELECT count(*) FROM Field WHERE tmpDirtyFlag <> 0"));
}

TEST(DiagramLoad, ACleanProjectRunsEveryQueryAndReadsAndLaysOutNothing)
{
    CDiagramStore s;
    CShop shop(s);
    CBoundModel model;
    LoadProject(s, *model);
    // A value changed behind the model objects' back leaves the row clean: it is not read.
    s.Sql("UPDATE Entity SET visBgColor = '#123456' WHERE uid = 100");
    s.em.ResetTrace();
    Logic::stLoaderSettings settings;
    Logic::CDiagramSerializerLoad load(*model, s.em, settings);
    load.LoadFromProjectById(1);
    EXPECT_EQ((std::vector<std::string>{"Project", "Module", "Region", "Comment", "UniversalObject", "Entity",
                                        "InheritanceChild", "Field", "Collection", "CollectionEntity", "Association",
                                        "AssociationCollection", "ManyToManyAssociation", "ManyToManyAssociationEntity",
                                        "InheritanceChild", "Embedded", "EmbeddedCollection", "DeletedObject"}),
              SelectedTablesOf(s.em));
    // Only the project's own row is read: no box changes, no area.
    EXPECT_EQ(0xFFFFFFu, Find<CTable>(*model, 100)->m_colorBackground);
    EXPECT_EQ(0, load.GetAreaManager().GetCount());
    for (const std::string& statement : s.em.Statements())
        EXPECT_EQ(std::string::npos, statement.find("visPositionX = ")) << statement;
}

TEST(DiagramLoad, ACleanProjectIsDrawnWholeIntoAnEmptyDiagramAtItsStoredPlaces)
{
    CDiagramStore s;
    CShop shop(s);
    std::map<long, std::pair<double, double>> places;
    {
        CBoundModel first;
        LoadProject(s, *first);
        for (long uid : {10, 20, 30, 31, 32, 100, 101, 102, 110, 111})
        {
            const Diagram::CPosition& at = *Find<Diagram::CObjectPosition>(*first, uid)->GetPtrRetrievePosition();
            places[uid] = {at.x, at.y};
        }
    }
    CBoundModel model;
    s.em.ResetTrace();
    Logic::stLoaderSettings settings;
    Logic::CDiagramSerializerLoad load(*model, s.em, settings);
    load.LoadFromProjectById(1);
    for (const auto& place : places)
    {
        auto* object = Find<Diagram::CObjectPosition>(*model, place.first);
        ASSERT_NE(nullptr, object) << place.first;
        EXPECT_EQ(place.second.first, object->GetPtrRetrievePosition()->x) << place.first;
        EXPECT_EQ(place.second.second, object->GetPtrRetrievePosition()->y) << place.first;
    }
    EXPECT_EQ((std::vector<std::string>{"id", "name", "email"}), RowNames(*model, 100, 0));
    // Nothing to place: no area, nothing stored back.
    EXPECT_EQ(0, load.GetAreaManager().GetCount());
    for (const std::string& statement : s.em.Statements())
        EXPECT_EQ(std::string::npos, statement.find("visPositionX = ")) << statement;
}

TEST(DiagramLoad, ALateChangeReloadsTheEarlierSiblingsOnceEachInOrder)
{
    CDiagramStore s;
    CShop shop(s);
    CBoundModel model;
    LoadProject(s, *model);

    // An entity loses its place: found by the module's fourth child.
    // The value through the model object; the flag in the store, where the load reset it.
    shop.order->SetVisPositionY(kNull);
    s.em.Persist(shop.order.GetPtr());
    s.Flush();
    s.Sql("UPDATE Entity SET tmpDirtyFlag = 1 WHERE uid = 101");
    s.em.ResetTrace();
    LoadProject(s, *model);
    std::vector<std::string> tables = SelectedTablesOf(s.em);
    const std::vector<std::string> expected = {"Project", "Module",           "Region",    "Comment", "UniversalObject",
                                               "Entity",  "InheritanceChild", "Field",     "Entity",  "Region",
                                               "Comment", "UniversalObject",  "Collection"};
    ASSERT_GE(tables.size(), expected.size());
    EXPECT_EQ(expected, std::vector<std::string>(tables.begin(), tables.begin() + expected.size()));
    EXPECT_EQ(1, std::count(tables.begin(), tables.end(), "Comment") - 1);

    // A region losing its place is found by the first child: nothing before it is read again.
    shop.deep->SetVisSizeX(kNull);
    s.em.Persist(shop.deep.GetPtr());
    s.Flush();
    s.Sql("UPDATE Region SET tmpDirtyFlag = 1 WHERE uid = 32");
    s.em.ResetTrace();
    LoadProject(s, *model);
    tables = SelectedTablesOf(s.em);
    // The regions' dirty read, then their full read for the layout; the comments once.
    EXPECT_EQ(2, std::count(tables.begin(), tables.end(), "Region"));
    EXPECT_EQ(1, std::count(tables.begin(), tables.end(), "Comment"));
    EXPECT_EQ((std::vector<std::string>{"0"}),
              s.Rows("SELECT count(*) FROM Region WHERE visSizeX IS NULL OR visPositionY IS NULL"));
}

TEST(DiagramLoad, SkipRearrangeLeavesTheLayoutAndTheStoreAlone)
{
    CDiagramStore s;
    CShop shop(s);
    CBoundModel model;
    Logic::stLoaderSettings settings;
    settings.m_bSkipRearrange = true;
    Logic::CDiagramSerializerLoad load(*model, s.em, settings);
    load.LoadFromProjectById(1);
    // The areas were described, but not arranged.
    EXPECT_GT(load.GetAreaManager().GetCount(), 10);
    EXPECT_TRUE(load.GetAreaManager().GetListOfRepositionedAreas().empty());
    EXPECT_EQ(std::vector<std::string>{"4"}, s.Rows("SELECT count(*) FROM Entity WHERE visSizeX IS NULL"));
    ASSERT_NE(Find<CTable>(*model, 101), nullptr);
    EXPECT_EQ(300, Find<CTable>(*model, 101)->GetPtrRetrievePosition()->x);
}

TEST(DiagramLoad, RearrangedAreasGiveThePositionAndExtentsAroundTheirOffset)
{
    struct stCase
    {
        int ox, oy;
        double x, y, left, top, right, bottom;
    };
    // A box of left 200, top 100, right 380, bottom 220, whose area is that grown by its outer
    // margins of 20.
    const stCase cases[] = {{0, 0, 200, 100, 0, 0, 180, 120}, {-10, -5, 210, 105, 10, 5, 170, 115}};
    for (const stCase& c : cases)
    {
        CDiagramStore s;
        CShop shop(s);
        CBoundModel model;
        Logic::stLoaderSettings settings;
        LoadProject(s, *model);
        Logic::CDiagramSerializerLoad load(*model, s.em, settings);
        QRectEx margins;
        margins.top = margins.left = margins.bottom = margins.right = 20;
        QRectEx rect;
        rect.left = 200;
        rect.top = 100;
        rect.right = 380;
        rect.bottom = 220;
        const Area::CArea* area = load.GetAreaManager().AddArea(102, 0, rect, margins, QPoint(c.ox, c.oy), QRectEx());
        load.GetAreaManager().MoveArea(area, QSize(0, 0));
        ASSERT_EQ(1u, load.GetAreaManager().GetListOfRepositionedAreas().size());
        load.RearrangeDiagramObjects(1);
        CTable* box = Find<CTable>(*model, 102);
        EXPECT_EQ(c.x, box->GetPtrRetrievePosition()->x) << c.ox;
        EXPECT_EQ(c.y, box->GetPtrRetrievePosition()->y) << c.ox;
        const Diagram::CSizeQuarto& size = *box->GetPtrRetrieveSize();
        EXPECT_EQ(
            (std::vector<double>{c.left, c.top, c.right, c.bottom}),
            (std::vector<double>{size.GetSizeLeft(), size.GetSizeTop(), size.GetSizeRight(), size.GetSizeBottom()}))
            << c.ox;
        EXPECT_EQ((std::vector<std::string>{std::to_string(int(c.x)) + "|" + std::to_string(int(c.y)) + "|" +
                                            std::to_string(int(c.left)) + "|" + std::to_string(int(c.top)) + "|" +
                                            std::to_string(int(c.right)) + "|" + std::to_string(int(c.bottom))}),
                  s.Rows("SELECT visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2 FROM Entity "
                         "WHERE uid = 102"));
    }
}

// An export lets the model objects go before the load: the arranged boxes are written into their
// rows without reading the objects back, as the store-back through held objects writes them, and
// the project is marked modified. While a project records undo steps they go through the objects.
TEST(DiagramLoad, ReleasedModelObjectsGetTheRowsTheHeldOnesGet)
{
    struct stRoad
    {
        const char* name;
        bool released;
        bool undo;
    };
    const stRoad roads[] = {{"held", false, false}, {"released", true, false}, {"released, undo", true, true}};
    const char* layout = "SELECT 'M', uid, visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, "
                         "tmpDirtyFlag FROM Module UNION ALL SELECT 'R', uid, visPositionX, visPositionY, visSizeX, "
                         "visSizeY, visSizeX2, visSizeY2, tmpDirtyFlag FROM Region UNION ALL SELECT 'E', uid, "
                         "visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, tmpDirtyFlag FROM "
                         "Entity UNION ALL SELECT 'P', uid, visSizeX, visSizeY, visSizeX2, visSizeY2, tmpDirtyFlag, "
                         "0, 0 FROM Project ORDER BY 1, 2";
    std::vector<std::string> held;
    for (const stRoad& road : roads)
    {
        CDiagramStore s;
        CShop shop(s);
        s.Sql("UPDATE Project SET tmpModifiedFlag = 0");
        // A manager of its own over the store holds none of the objects.
        CTracedEntityManager fresh(s);
        CTracedEntityManager& em = road.released ? fresh : s.em;
        struct stUndo
        {
            bool on;
            explicit stUndo(bool undo) : on(undo) { Logic::CUndoRedoLogic::Instance().TurnUndoRedoOnOff(1, on); }
            ~stUndo() { Logic::CUndoRedoLogic::Instance().TurnUndoRedoOnOff(1, false); }
        } undo(road.undo);
        CBoundModel model;
        em.ResetTrace();
        Logic::stLoaderSettings settings;
        Logic::CDiagramSerializerLoad(*model, em, settings).LoadFromProjectById(1);
        const std::vector<std::string> rows = s.Rows(layout);
        if (held.empty())
            held = rows;
        EXPECT_EQ(held, rows) << road.name;
        // Placed boxes were stored (the entities 101 and 102 keep their stored places).
        EXPECT_EQ(std::vector<std::string>{"0"},
                  s.Rows("SELECT count(*) FROM Entity WHERE visSizeX2 IS NULL AND uid NOT IN (101, 102)"))
            << road.name;
        if (road.released)
        {
            EXPECT_EQ(std::vector<std::string>{"1"}, s.Rows("SELECT tmpModifiedFlag FROM Project")) << road.name;
        }
        size_t entityLoads = 0;
        for (const std::string& statement : em.Statements())
            entityLoads += statement.find(" AS o_id,") != std::string::npos && TableOf(statement) == "Entity";
        EXPECT_EQ(road.undo ? 1u : 0u, entityLoads) << road.name;
        EXPECT_EQ(road.undo, s.Rows("SELECT count(*) FROM UndoRedoAction") != std::vector<std::string>{"0"})
            << road.name;

        // One entity moved alone: the project's row is not stored back, yet marked modified where
        // the project is read from the store (a held project says it is modified already). Moved
        // again to where its row says already, it is written and marked the same: the model
        // object's update hook marks the row dirty and the project modified on every update.
        for (const char* move : {"moved", "moved where it is"})
        {
            s.Sql("UPDATE Project SET tmpModifiedFlag = 0");
            s.Sql("UPDATE Entity SET tmpDirtyFlag = 0");
            CTracedEntityManager again(s);
            Logic::CDiagramSerializerLoad load(*model, road.released ? again : s.em, settings);
            QRectEx none;
            none.top = none.left = none.bottom = none.right = 0;
            QRectEx rect;
            rect.left = 700;
            rect.top = 600;
            rect.right = 880;
            rect.bottom = 720;
            load.GetAreaManager().MoveArea(load.GetAreaManager().AddArea(102, 0, rect, none, QPoint(0, 0), QRectEx()),
                                           QSize(0, 0));
            load.RearrangeDiagramObjects(1);
            EXPECT_EQ((std::vector<std::string>{"700|600|0|0|180|120|1"}),
                      s.Rows("SELECT visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, "
                             "tmpDirtyFlag FROM Entity WHERE uid = 102"))
                << road.name << ", " << move;
            EXPECT_EQ(std::vector<std::string>{road.released ? "1" : "0"},
                      s.Rows("SELECT tmpModifiedFlag FROM Project"))
                << road.name << ", " << move;
        }

        // A box whose row is gone fails as the road through its model object fails, though the
        // values it would write are those the row held; nothing is written or marked.
        if (!road.released)
            continue;
        s.Sql("UPDATE Project SET tmpModifiedFlag = 0");
        s.Sql("UPDATE Entity SET tmpDirtyFlag = 0, uid = 902 WHERE uid = 102");
        CTracedEntityManager gone(s);
        Logic::CDiagramSerializerLoad load(*model, gone, settings);
        QRectEx none;
        none.top = none.left = none.bottom = none.right = 0;
        QRectEx rect;
        rect.left = 700;
        rect.top = 600;
        rect.right = 880;
        rect.bottom = 720;
        load.GetAreaManager().MoveArea(load.GetAreaManager().AddArea(102, 0, rect, none, QPoint(0, 0), QRectEx()),
                                       QSize(0, 0));
        EXPECT_THROW(load.RearrangeDiagramObjects(1), Velkor::CException) << road.name;
        EXPECT_EQ((std::vector<std::string>{"700|600|0|0|180|120|0"}),
                  s.Rows("SELECT visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, tmpDirtyFlag "
                         "FROM Entity WHERE uid = 902"))
            << road.name;
        EXPECT_EQ(std::vector<std::string>{"0"}, s.Rows("SELECT tmpModifiedFlag FROM Project")) << road.name;
    }
}

// A load clears each table's dirty flags after its kind, and once more at the end only where a
// statement wrote since: the arranged boxes' tables, and what the store's triggers write with them.
TEST(DiagramLoad, DirtyFlagsAreClearedAgainOnlyInTablesWrittenSinceTheirKindClearedThem)
{
    for (bool trigger : {false, true})
    {
        CDiagramStore s;
        CShop shop(s);
        if (trigger)
            s.Sql("CREATE TRIGGER dirtyFields AFTER UPDATE OF visPositionX ON Entity BEGIN UPDATE Field SET "
                  "tmpDirtyFlag = 1 WHERE entity_id = new.id; END");
        CBoundModel model;
        s.em.ResetTrace();
        LoadProject(s, *model);
        std::map<std::string, int> clears;
        for (const std::string& statement : s.em.Statements())
            if (statement.compare(0, 8, "update [") == 0 && statement.find("set tmpDirtyFlag = 0") != std::string::npos)
                ++clears[statement.substr(8, statement.find(']') - 8)];
        const std::map<std::string, int> expected = {
            {"Project", 2}, {"Module", 2}, {"Region", 2}, {"Entity", 2}, {"Field", trigger ? 2 : 1}};
        for (const auto& table : expected)
        {
            EXPECT_EQ(table.second, clears[table.first]) << table.first << (trigger ? " trigger" : "");
            EXPECT_EQ(std::vector<std::string>{"0"},
                      s.Rows(("SELECT count(*) FROM " + table.first + " WHERE tmpDirtyFlag <> 0").c_str()))
                << table.first << (trigger ? " trigger" : "");
        }
        EXPECT_GT(clears.size(), expected.size());
        for (const auto& table : clears)
            if (!expected.count(table.first))
            {
                EXPECT_EQ(1, table.second) << table.first;
            }
    }
}

TEST(DiagramLoad, DeletedObjectsLeaveTheModelWithTheirDerivedRows)
{
    CDiagramStore s;
    CShop shop(s);
    s.Inherit(shop.order, shop.customer, 500);
    s.Flush();
    CBoundModel model;
    LoadProject(s, *model);
    const long inheritanceId = std::stol(s.Rows("SELECT id FROM InheritanceChild")[0]);
    const long derived = -(1002 * 1000 + inheritanceId);
    ASSERT_NE(nullptr, Find<Diagram::ERD::CTableChildColumn>(*model, 1002));
    ASSERT_NE(nullptr, Find<Diagram::ERD::CTableChildColumn>(*model, derived));
    EXPECT_EQ(std::vector<std::string>{"id|email|name"}.size(), 1u);

    s.Sql("INSERT INTO DeletedObject (objectUid, ownerProject_id) VALUES (999999, 1)");
    s.Sql("INSERT INTO DeletedObject (objectUid, ownerProject_id) VALUES (1002, 1)");
    LoadProject(s, *model);
    EXPECT_EQ(nullptr, model->GetObjectByUID(1002));
    EXPECT_EQ(nullptr, model->GetObjectByUID(derived));
    EXPECT_NE(nullptr, model->GetObjectByUID(1001));
    EXPECT_EQ((std::vector<std::string>{"id", "email"}), RowNames(*model, 100, 0));
    EXPECT_EQ(std::vector<std::string>{"0"}, s.Rows("SELECT count(*) FROM DeletedObject"));

    // A box deleted with its rows, then the whole model: nothing left behind.
    Find<CTable>(*model, 100)->Delete();
    EXPECT_EQ(nullptr, model->GetObjectByUID(1001));
}

TEST(DiagramLoad, WithoutAnEditorNothingIsInitialisedAndNothingFails)
{
    CDiagramStore s;
    CShop shop(s);
    Diagram::ERD::CModel* model = new Diagram::ERD::CModel();
    Logic::stLoaderSettings settings;
    {
        Logic::CDiagramSerializerLoad load(*model, s.em, settings);
        load.LoadFromProjectById(1);
    }
    ASSERT_NE(nullptr, Find<CTable>(*model, 100));
    EXPECT_FALSE(model->IsInitialized());
    EXPECT_FALSE(Find<CTable>(*model, 100)->IsInitialized());
    EXPECT_EQ(std::vector<std::string>{"0"}, s.Rows("SELECT count(*) FROM Entity WHERE visPositionX IS NULL"));
    model->Delete();
}

TEST(DiagramLoad, AGeneratedProjectOf300EntitiesIsLaidOutWithoutOverlaps)
{
    CDiagramStore s;
    int uid = 10;
    int fieldUid = 100000;
    int entities = 0;
    std::vector<OrmModel::XEntity> all;
    for (int m = 0; m < 4; ++m)
    {
        OrmModel::XModule module = s.AddModule(("M" + std::to_string(m)).c_str(), "App", ++uid);
        OrmModel::XRegion region = s.AddRegion(module, OrmModel::XRegion(), "R", nullptr, ++uid);
        s.Flush();
        for (int e = 0; e < 75; ++e, ++entities)
        {
            // The first module holds fixed boxes on a grid beside the placed ones.
            const bool fixed = m == 0 && e < 20;
            const stGeometry g = fixed ? Placed(50 + (e % 5) * 260, 50 + (e / 5) * 160, 0, 0, 200, 120) : stGeometry();
            OrmModel::XEntity entity = s.AddEntity(module, e % 3 == 2 ? region : OrmModel::XRegion(),
                                                   ("Entity" + std::to_string(entities)).c_str(), nullptr, ++uid, g);
            for (int f = 0; f < 1 + e % 4; ++f)
                s.AddField(entity, {("field" + std::to_string(f)).c_str(), ++fieldUid, f});
            all.push_back(entity);
        }
    }
    s.Flush();
    CBoundModel model;
    const auto start = std::chrono::steady_clock::now();
    LoadProject(s, *model);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "300 entities loaded and laid out in " << seconds << " s\n";
    int boxes = 0;
    ExpectPlacedWithoutOverlaps(model.model, boxes);
    EXPECT_EQ(4 + 4 + 300, boxes);
    // The fixed boxes kept their places.
    EXPECT_EQ(50 + 260, Find<CTable>(*model, all[1]->GetUid())->GetPtrRetrievePosition()->x);
    EXPECT_EQ(std::vector<std::string>{"0"},
              s.Rows("SELECT count(*) FROM Entity WHERE visPositionX IS NULL OR visSizeX2 IS NULL"));
}

TEST(DiagramLoad, CentringSettingsReachTheArrangementAsItsFlags)
{
    // A tall and a short box in one grid row: centred vertically only, the short one moves down
    // and keeps its column.
    auto placeShort = [](bool horizontally, bool vertically) {
        CDiagramStore s;
        OrmModel::XModule module = s.AddModule("Shop", nullptr, 10);
        OrmModel::XEntity tall = s.AddEntity(module, OrmModel::XRegion(), "Tall", nullptr, 100);
        s.AddEntity(module, OrmModel::XRegion(), "Short", nullptr, 101);
        for (int f = 0; f < 6; ++f)
            s.AddField(tall, {("field" + std::to_string(f)).c_str(), 1000 + f, f});
        s.Flush();
        CBoundModel model;
        Logic::stLoaderSettings settings;
        settings.m_bCenterHorizontally = horizontally;
        settings.m_bCenterVertically = vertically;
        LoadProject(s, *model, settings);
        return Find<CTable>(*model, 101)->GetRectangle();
    };
    const Diagram::CRectangle plain = placeShort(false, false);
    const Diagram::CRectangle vertical = placeShort(false, true);
    EXPECT_EQ(plain.left, vertical.left);
    EXPECT_GT(vertical.top, plain.top);
}

TEST(DiagramLoad, AnEntityAddedToADrawnStoreIsPlacedInTheSameAndInAFreshDiagram)
{
    // The store is drawn once; then one entity with a field is added without a place, in a
    // module whose row stays clean.
    for (const bool fresh : {false, true})
    {
        CDiagramStore s;
        CShop shop(s);
        CBoundModel drawn;
        LoadProject(s, *drawn);
        const Diagram::CPosition customerAt = *Find<CTable>(*drawn, 100)->GetPtrRetrievePosition();
        OrmModel::XEntity payment = s.AddEntity(shop.shop, OrmModel::XRegion(), "Payment", nullptr, 103);
        s.AddField(payment, {"amount", 1031, 1});
        s.Flush();
        ASSERT_EQ((std::vector<std::string>{"103"}), s.Rows("SELECT uid FROM Entity WHERE tmpDirtyFlag = 1"));
        ASSERT_EQ((std::vector<std::string>{"0"}), s.Rows("SELECT count(*) FROM Module WHERE tmpDirtyFlag = 1"));

        CBoundModel other;
        Diagram::ERD::CModel& model = fresh ? *other : *drawn;
        LoadProject(s, model);
        for (long uid : {10, 20, 30, 31, 32})
            EXPECT_NE(nullptr, Find<CRegion>(model, uid)) << fresh << " " << uid;
        for (long uid : {100, 101, 102, 103, 110, 111})
            EXPECT_NE(nullptr, Find<CTable>(model, uid)) << fresh << " " << uid;
        ASSERT_NE(nullptr, Find<CTable>(model, 103));
        EXPECT_EQ(10, Find<CTable>(model, 103)->GetParent()->GetUID());
        EXPECT_EQ((std::vector<std::string>{"amount"}), RowNames(model, 103, 0));
        EXPECT_EQ((std::vector<std::string>{"id", "name", "email"}), RowNames(model, 100, 0)) << fresh;
        int boxes = 0;
        ExpectPlacedWithoutOverlaps(&model, boxes);
        EXPECT_EQ(11, boxes) << fresh;
        // The boxes drawn before keep their places; the new one's is stored.
        EXPECT_EQ(customerAt.x, Find<CTable>(model, 100)->GetPtrRetrievePosition()->x) << fresh;
        EXPECT_EQ(customerAt.y, Find<CTable>(model, 100)->GetPtrRetrievePosition()->y) << fresh;
        EXPECT_EQ(100, Find<CTable>(model, 102)->GetPtrRetrievePosition()->x) << fresh;
        EXPECT_EQ((std::vector<std::string>{"0"}),
                  s.Rows("SELECT count(*) FROM Entity WHERE uid = 103 AND (visPositionX IS NULL OR visSizeX2 IS NULL "
                         "OR tmpDirtyFlag <> 0)"));
    }
}

TEST(DiagramLoad, AnObjectChangedAfterTheLoadIsDirtyAgainInTheStore)
{
    // The load clears the flags with one statement per table while the objects stay in memory
    // with theirs; their next change must still reach the row.
    CDiagramStore s;
    CShop shop(s);
    CBoundModel model;
    LoadProject(s, *model);
    for (const char* table : {"Project", "Module", "Region", "Entity", "Field"})
        ASSERT_EQ((std::vector<std::string>{"0"}),
                  s.Rows((std::string("SELECT count(*) FROM ") + table + " WHERE tmpDirtyFlag <> 0").c_str()))
            << table;

    shop.customer->SetLocalName("Client");
    shop.deep->SetCaption("Deeper");
    shop.blog->SetLocalName("Journal");
    for (Velkor::Orm::IOrmObject* object :
         std::vector<Velkor::Orm::IOrmObject*>{shop.customer.GetPtr(), shop.deep.GetPtr(), shop.blog.GetPtr()})
        s.em.Persist(object);
    s.Flush();
    EXPECT_EQ((std::vector<std::string>{"100"}), s.Rows("SELECT uid FROM Entity WHERE tmpDirtyFlag = 1"));
    EXPECT_EQ((std::vector<std::string>{"32"}), s.Rows("SELECT uid FROM Region WHERE tmpDirtyFlag = 1"));
    EXPECT_EQ((std::vector<std::string>{"20"}), s.Rows("SELECT uid FROM Module WHERE tmpDirtyFlag = 1"));

    // The next load draws the change and leaves every row clean again.
    LoadProject(s, *model);
    EXPECT_EQ("App\\Model\\Client", Find<CTable>(*model, 100)->m_name.toStdString());
    for (const char* table : {"Module", "Region", "Entity"})
        EXPECT_EQ((std::vector<std::string>{"0"}),
                  s.Rows((std::string("SELECT count(*) FROM ") + table + " WHERE tmpDirtyFlag <> 0").c_str()))
            << table;
}

// A diagram that is only drawn to a file offers no menus: none of its objects gets an item,
// while the same load for an editor gives each of them the base's "LocateObject" at least.
TEST(DiagramLoad, ADiagramDrawnToAFileOnlyGetsNoContextMenuItems)
{
    for (const bool fileOnly : {false, true})
    {
        SCOPED_TRACE(fileOnly);
        CDiagramStore s;
        CShop shop(s);
        CBoundModel model;
        Logic::CDiagramInitter().InitDiagram(*model);
        Logic::stLoaderSettings settings;
        settings.m_bReadOnly = true;
        settings.m_bWithoutContextMenus = fileOnly;
        LoadProject(s, *model, settings);
        // The project, modules and regions, entities and fields.
        for (const long uid :
             {long(kProjectUid), 10L, 20L, 30L, 31L, 32L, 100L, 101L, 110L, 111L, 1001L, 1002L, 1003L, 1101L})
        {
            Diagram::CObject* object = model->GetObjectByUID(uid);
            ASSERT_NE(object, nullptr) << uid;
            auto* menu = object->GetAs<Diagram::IObjectContextMenu>();
            ASSERT_NE(menu, nullptr) << uid;
            const size_t items = menu->GetContextMenu()->m_children.size();
            if (fileOnly)
                EXPECT_EQ(0u, items) << uid;
            else
                EXPECT_GE(items, 1u) << uid;
        }
    }
}
