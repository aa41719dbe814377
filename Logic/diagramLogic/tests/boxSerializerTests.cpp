// The project, module, region, entity and field serializers on rows of their own: fills, layout
// input, colours, store-back and re-parenting.
#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/ERD/TableGroup.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramModelObjects.h"
#include "Logic/diagramLogic/diagramSerializerBoxes.h"
#include "Logic/diagramLogic/diagramSerializerField.h"
#include "Logic/diagramLogic/diagramSerializerFieldInherited.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "Logic/diagramLogic/diagramSerializerModule.h"
#include "Logic/diagramLogic/diagramSerializerProject.h"
#include "Logic/diagramLogic/diagramSerializerRegion.h"
#include "Logic/diagramLogic/diagramSerializerSave.h"
#include "diagramStore.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using namespace DiagramLogicTest;
using Diagram::ERD::CRegion;
using Diagram::ERD::CTable;
using PM = OrmModel::ProjectModel;

// The rows of a statement, as a serializer receives them.
Velkor::Orm::XArrayResult Result(CDiagramStore& s, const char* sql)
{
    // A statement that fails throws with its own text, so a mistake in a test's SQL shows up as
    // such and not as an empty result.
    if (!s.keeper.Query(sql))
        throw std::runtime_error(sql);
    return Velkor::Orm::XArrayResult(s.keeper.DetachResultData());
}

// The area's rectangle and margins as text.
std::string AreaText(const Area::CArea* area)
{
    if (!area)
        return "none";
    // Works on a copy without the outer margins, so the text gives the box's own rectangle, in the
    // order top, left, bottom, right.
    QRectEx rect = *area;
    Area::CArea::DeflateRectHelper(rect, area->m_rcOuterMargins);
    // An autopositioned area has no place yet, so its text gives the requested size, one margin
    // and the offset. The tests tell the two forms apart by "auto" in front and "fixed" at the
    // end.
    if (area->m_bAutoposition)
        return "auto " + std::to_string(area->m_sizeRequested.width()) + "x" +
               std::to_string(area->m_sizeRequested.height()) + " m" + std::to_string(area->m_rcOuterMargins.top) +
               " o" + std::to_string(area->m_ptOffset.x()) + "," + std::to_string(area->m_ptOffset.y());
    return std::to_string(rect.top) + " " + std::to_string(rect.left) + " " + std::to_string(rect.bottom) + " " +
           std::to_string(rect.right) + " m" + std::to_string(area->m_rcOuterMargins.top) + "/" +
           std::to_string(area->m_rcOuterMargins.left) + "/" + std::to_string(area->m_rcOuterMargins.bottom) + "/" +
           std::to_string(area->m_rcOuterMargins.right) + " o" + std::to_string(area->m_ptOffset.x()) + "," +
           std::to_string(area->m_ptOffset.y()) + " fixed";
}
} // namespace

TEST(DiagramCustomIds, RootTypeNameBarAndRowId)
{
    Logic::CDiagramSerializerEntity entity;
    EXPECT_EQ("ENTITY|12", entity.GetCustomIdForDiagram(12).toStdString());
    // An inherited field goes by the name of its root type, so its id begins with FIELD like that
    // of an ordinary field.
    Logic::CDiagramSerializerFieldInherited inherited;
    EXPECT_EQ("FIELD|7", inherited.GetCustomIdForDiagram(7).toStdString());
    // The type name given is reduced to its root: "ENTITYFIELDS" with row 5 becomes "ENTITY|5".
    EXPECT_EQ("ENTITY|5",
              Logic::CDiagramSerializerObjectBase::GetCustomIdForDiagramByRootType("ENTITYFIELDS", 5).toStdString());
    // The row id is written as it is, even when negative.
    EXPECT_EQ("MODULE|-1",
              Logic::CDiagramSerializerObjectBase::GetCustomIdForDiagramByObjectType(typeid(PM::Module).name(), -1)
                  .toStdString());
}

TEST(DiagramProjectSerializer, TheRowBecomesTheModelAndItsArea)
{
    CDiagramStore s;
    s.Flush();
    Logic::CDiagramSerializerProject project;
    Logic::stLoaderSettings settings;
    Logic::stDiagramLoaderGroupInitter initter;
    const char* columns = "id, uid, name, sizeX, sizeY, sizeX2, sizeY2";
    {
        CBoundModel model;
        // A model is exactly one project row, so a result with two rows is refused and the message
        // names the count found.
        Velkor::Orm::XArrayResult two = Result(s, (std::string("SELECT ") + columns +
                                                   " FROM (SELECT 1 AS id, 1 AS uid, 'a' AS name, 1 AS sizeX, "
                                                   "1 AS sizeY, 1 AS sizeX2, 1 AS sizeY2 UNION ALL SELECT 2, "
                                                   "2, 'b', 1, 1, 1, 1)")
                                                      .c_str());
        bool changed = false;
        EXPECT_EQ("Invalid rows-count in XArrayResult for projet. There have to be exactly one row, not [2]",
                  VkTest::MessageOf([&] { project.FillDiagram(*model, two, settings, initter, changed); }));
    }
    // The extents are SQL text in the order left, top, right, bottom; the flag tells whether the
    // fill must report a change.
    struct stCase
    {
        const char* extents;
        bool changed;
    };
    // The two cases differ in the top extent alone, so a single missing value is enough for the
    // fill to report a change.
    for (const stCase& c : {stCase{"10, 20, 300, 400", false}, stCase{"10, NULL, 300, 400", true}})
    {
        CBoundModel model;
        Velkor::Orm::XArrayResult rows =
            Result(s, (std::string("SELECT 4 AS id, 9 AS uid, 'Shop' AS name, column1 AS sizeX, column2 AS sizeY, "
                                   "column3 AS sizeX2, column4 AS sizeY2 FROM (VALUES (") +
                       c.extents + "))")
                          .c_str());
        // Starts as false for each case, so a true afterwards can only come from this fill.
        bool changed = false;
        project.FillDiagram(*model, rows, settings, initter, changed);
        EXPECT_EQ(c.changed, changed) << c.extents;
        EXPECT_EQ(9, model->GetUID());
        // Uid and row id differ on purpose (9 and 4), which shows that the custom id below is
        // built from the row id.
        EXPECT_EQ(4, model->GetInternalID());
        EXPECT_EQ("PROJECT|4", model->GetCustomId().toStdString());
        EXPECT_EQ("Shop", model->m_name.toStdString());
        if (!c.changed)
        {
            // The height is the sum of the top and bottom extents: 20 + 400 = 420.
            EXPECT_EQ(420, model->GetPtrRetrieveSize()->GetHeight());
        }
        Area::CAreaManager areas;
        // The project's area lies around the origin: extents 10, 20, 300, 400 give top -20, left
        // -10, bottom 400 and right 300. With the top extent missing, the top edge and the
        // vertical offset become 0 and the rest stays.
        project.FillAutoArranger(*model, rows, areas);
        // A missing extent counts as 0 in the layout input.
        EXPECT_EQ(c.changed ? "0 -10 400 300 m0/0/0/0 o-10,0 fixed" : "-20 -10 400 300 m0/0/0/0 o-10,-20 fixed",
                  AreaText(areas.GetArea(9)));
        EXPECT_TRUE(areas.GetArea(9)->m_bBinPacking);
    }
}

namespace
{
// SQLite names the columns of a VALUES list column1, column2 and so on, and this list gives them
// the aliases the serializers read. The order of values in every row below therefore has to match
// it, with the dirty flag as the twelfth value.
const char* const kBoxColumns = "column1 AS id, column2 AS uid, column3 AS uidParent, column4 AS uidParent2, column5 "
                                "AS sizeX, column6 AS sizeY, column7 AS sizeX2, column8 AS sizeY2, column9 AS "
                                "positionX, column10 AS positionY, column11 AS colorBg, column12 AS dirtyFlag";

// Module or region rows: id, uid, parent uids, the six geometry values, colour and dirty flag,
// with a caption and namespace.
Velkor::Orm::XArrayResult BoxRows(CDiagramStore& s, const std::string& values, const char* caption = "'Blog'",
                                  const char* ns = "'App\\Blog'")
{
    // The caption is put in under two aliases, because one helper serves module and region rows.
    // Caption and namespace are SQL text, so a string brings its own quotes and NULL stands for a
    // missing value.
    const std::string sql = std::string("SELECT ") + kBoxColumns + ", " + caption + " AS localName, " + caption +
                            " AS caption, " + ns + " AS namespace FROM (VALUES " + values + ")";
    return Result(s, sql.c_str());
}

std::vector<std::string> BackgroundPalette()
{
    // The order counts as much as the colours: the palette test expects consecutive modules to
    // take neighbouring entries.
    return {"#FEFCE8", "#FEEFE3", "#FDEBEF", "#EAE4F1", "#E7F5FD", "#E7F3E7"};
}

// The palette index of a colour text, -1 when it is none of them.
int PaletteIndex(const std::string& color)
{
    const std::vector<std::string> palette = BackgroundPalette();
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == color)
            return static_cast<int>(i);
    return -1;
}
} // namespace

TEST(DiagramModuleAndRegionSerializers, CaptionsNestingAndMinimumSize)
{
    CDiagramStore s;
    CBoundModel model;
    Logic::stLoaderSettings settings;
    Logic::stDiagramLoaderGroupInitter initter;
    Logic::CDiagramSerializerModule modules;
    Logic::CDiagramSerializerRegion regions;
    struct stCaption
    {
        const char* ns;
        const char* caption;
    };
    // A real namespace follows the caption in brackets, giving "Blog [App\Blog]"; a lone backslash
    // or a NULL leaves the bare caption.
    const stCaption captions[] = {
        {"'App\\Blog'", "Blog [App\\Blog]"}, {"'\\'", "Blog"}, {"''", "Blog"}, {"NULL", "Blog"}};
    // Each case needs a uid of its own to get a new box. The first one, 10, is also the module
    // that the regions further down name as their parent.
    long uid = 10;
    for (const stCaption& c : captions)
    {
        Velkor::Orm::XArrayResult rows =
            BoxRows(s, "(1, " + std::to_string(uid) + ", 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '#112233', 1)",
                    "'Blog'", c.ns);
        bool changed = false;
        modules.FillDiagram(*model, rows, settings, initter, changed);
        EXPECT_TRUE(changed);
        CRegion* box = dynamic_cast<CRegion*>(model->GetObjectByUID(uid));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(c.caption, box->m_name.toStdString()) << c.ns;
        EXPECT_EQ(0x112233u, box->m_color);
        // A module box hangs directly on the model, whatever the parent uid in its row.
        EXPECT_EQ(model.model, box->GetParent());
        ++uid;
    }
    // A region without caption, one in it, and the smallest box.
    Velkor::Orm::XArrayResult rows = BoxRows(s,
                                             "(5, 30, 10, NULL, 0, 0, 20, 30, 5, 5, NULL, 1), "
                                             "(6, 31, 10, 30, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1)",
                                             "NULL", "'App\\Sub'");
    bool changed = false;
    // Region 31 names region 30 as its parent, and row 30 stands first so that its box exists by
    // then; a parent region without a box raises, as the orphan row below shows.
    regions.FillDiagram(*model, rows, settings, initter, changed);
    CRegion* outer = dynamic_cast<CRegion*>(model->GetObjectByUID(30));
    CRegion* nested = dynamic_cast<CRegion*>(model->GetObjectByUID(31));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(nested, nullptr);
    // The missing caption leaves nothing before the bracket, but the blank that separates the two
    // remains.
    EXPECT_EQ(" [App\\Sub]", outer->m_name.toStdString());
    EXPECT_EQ(10, outer->GetParent()->GetUID());
    // Both parent uids are set on this row, and the parent region is preferred to module 10.
    EXPECT_EQ(outer, nested->GetParent());
    // Modules and regions share the box class CRegion; the diagram type tells them apart.
    EXPECT_EQ(3, nested->GetDiagramType());
    EXPECT_EQ("REGION|6", nested->GetCustomId().toStdString());
    // The stored extents make a box of only 20 by 30; the fill raises both sides to 50.
    EXPECT_EQ(50, outer->GetPtrRetrieveSize()->GetWidth());
    EXPECT_EQ(50, outer->GetPtrRetrieveSize()->GetHeight());

    // A parent region that has no box yet.
    Velkor::Orm::XArrayResult orphan =
        BoxRows(s, "(7, 33, 10, 99, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1)", "'x'", "NULL");
    EXPECT_EQ("Invalid region parent. uuid not found [99]",
              VkTest::MessageOf([&] { regions.FillDiagram(*model, orphan, settings, initter, changed); }));
    // A clean row with uid 0 fails, a clean row otherwise makes nothing.
    Velkor::Orm::XArrayResult clean =
        BoxRows(s, "(8, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0)", "'x'", "NULL");
    // The uid is checked before the dirty flag can cause the row to be skipped, so even a clean
    // row with uid 0 raises.
    EXPECT_EQ("Invalid UID object value. UID can't be NULL or 0",
              VkTest::MessageOf([&] { modules.FillDiagram(*model, clean, settings, initter, changed); }));
    Velkor::Orm::XArrayResult skipped =
        BoxRows(s, "(8, 40, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0)", "'x'", "NULL");
    modules.FillDiagram(*model, skipped, settings, initter, changed);
    // Clean rows update or make no box here; the fill passes over them without an error.
    EXPECT_EQ(nullptr, model->GetObjectByUID(40));
}

TEST(DiagramModuleAndRegionSerializers, LayoutInputOfStoredAndIncompleteGeometry)
{
    CDiagramStore s;
    CBoundModel model;
    Logic::stLoaderSettings settings;
    Logic::stDiagramLoaderGroupInitter initter;
    Logic::CDiagramSerializerModule modules;
    Logic::CDiagramSerializerRegion regions;
    bool changed = false;
    // The six geometry values are left, top, right and bottom extent, then x and y. Module 11
    // differs from module 10 only in its missing left extent.
    Velkor::Orm::XArrayResult moduleRows = BoxRows(s, "(1, 10, 1, NULL, 10, 20, 300, 200, 500, 400, NULL, 1), "
                                                      "(2, 11, 1, NULL, NULL, 20, 300, 200, 500, 400, NULL, 1)");
    modules.FillDiagram(*model, moduleRows, settings, initter, changed);
    Velkor::Orm::XArrayResult regionRows = BoxRows(s, "(3, 30, 10, NULL, NULL, 5, 40, 6, NULL, NULL, NULL, 1), "
                                                      "(4, 31, 10, 30, 1, 2, 3, 4, 7, 8, NULL, 1)");
    regions.FillDiagram(*model, regionRows, settings, initter, changed);
    Area::CAreaManager areas;
    // Module 10 at 500,400 with extents 10, 20, 300, 200 covers top 400 - 20 = 380, left 500 - 10
    // = 490, bottom 400 + 200 = 600 and right 500 + 300 = 800.
    modules.FillAutoArranger(*model, moduleRows, areas);
    regions.FillAutoArranger(*model, regionRows, areas);
    // Fixed with all six values; a pair with a missing value counts 100 for a module, 50 for a
    // region, and its offset 0; a missing width is at least the caption tab's, "Blog [App\Blog]"
    // at 5 a letter and 16 (the region's 50 would leave its caption reaching over a neighbour).
    EXPECT_EQ("380 490 600 800 m50/50/50/50 o-10,-20 fixed", AreaText(areas.GetArea(10)));
    // One missing extent is enough to give up the stored position. The width falls back to 100,
    // while the complete vertical pair still gives 20 + 200 = 220 and the offset -20.
    EXPECT_EQ("auto 100x220 m50 o0,-20", AreaText(areas.GetArea(11)));
    // The height is 5 + 6 = 11. The caption has 15 characters, so the width becomes 15 * 5 + 16 =
    // 91 and beats the region's 50.
    EXPECT_EQ("auto 91x11 m50 o0,-5", AreaText(areas.GetArea(30)));
    EXPECT_EQ(10, areas.GetArea(30)->m_nParentId);
    EXPECT_EQ(30, areas.GetArea(31)->m_nParentId);
    // Position 7,8 with extents 1, 2, 3, 4 gives top 6, left 6, bottom 12 and right 10. The 50 by
    // 50 minimum of the fill plays no part here, since the rectangle comes from the row's own
    // values.
    EXPECT_EQ("6 6 12 10 m50/50/50/50 o-1,-2 fixed", AreaText(areas.GetArea(31)));
    // The inner margin at the top keeps the children of a module or region below its upper edge.
    EXPECT_EQ(20, areas.GetArea(31)->m_rcInnerMargins.top);

    // No box 77 was ever made, so the layout input refuses the row although its geometry is
    // complete.
    Velkor::Orm::XArrayResult missing = BoxRows(s, "(9, 77, 1, NULL, 1, 1, 1, 1, 1, 1, NULL, 0)");
    EXPECT_EQ("Diagram integrity error, invalid project uid [77]",
              VkTest::MessageOf([&] { modules.FillAutoArranger(*model, missing, areas); }));
}

TEST(DiagramModuleAndRegionSerializers, MissingColoursComeFromThePaletteInTurnAndAreStored)
{
    CDiagramStore s;
    // Two modules without a colour take turns in the palette; the third brings its own and must
    // keep it.
    s.AddModule("A", nullptr, 10);
    s.AddModule("B", nullptr, 11);
    s.AddModule("C", nullptr, 12, stGeometry(), "#010203");
    s.Flush();
    Logic::stLoaderSettings settings;
    Logic::CDiagramSerializerModule modules;
    Logic::CDiagramSerializerFixMissingValues fixer(s.em);
    Velkor::Orm::CQueryBuilder builder = s.em.GetQueryBuilder();
    // Asks for dirty rows only; the count of three below shows that freshly added modules are
    // dirty.
    modules.ConstructQuery(builder, 1, true);
    Velkor::Orm::XArrayResult rows = builder.CreateQuery().GetArrayResult(0x7FFFFFFE);
    ASSERT_EQ(3u, rows->GetRowsCount());
    // The chosen colours are written into the rows at once, so a fill from the same rows sees
    // them; the table gets them only through CommitAllFixes.
    modules.CheckAndComputeMissingData(rows, settings, fixer);
    const std::string first = rows->GetRowData(0, "colorBg").GetString();
    const std::string second = rows->GetRowData(1, "colorBg").GetString();
    // Where in the palette the first colour falls is left open, so the test does not depend on
    // what took a colour before it.
    ASSERT_NE(-1, PaletteIndex(first));
    // Follows the turn round the end of the six colours: index 2 is followed by 3, and index 5 by
    // 0.
    EXPECT_EQ((PaletteIndex(first) + 1) % 6, PaletteIndex(second));
    EXPECT_EQ("#010203", std::string(rows->GetRowData(2, "colorBg").GetString()));
    fixer.CommitAllFixes();
    EXPECT_EQ((std::vector<std::string>{"10|" + first, "11|" + second, "12|#010203"}),
              s.Rows("SELECT uid, visBgColor FROM Module ORDER BY uid"));
}

namespace
{
// Fifteen values to a row: title and namespace stand before the geometry, and there are two
// colours, background and header, before the dirty flag.
const char* const kEntityColumns = "column1 AS id, column2 AS uid, column3 AS uidParent, column4 AS uidParent2, "
                                   "column5 AS name, column6 AS namespace, column7 AS sizeX, column8 AS sizeY, "
                                   "column9 AS sizeX2, column10 AS sizeY2, column11 AS positionX, column12 AS "
                                   "positionY, column13 AS colorBg, column14 AS colorHdr, column15 AS dirtyFlag";

Velkor::Orm::XArrayResult EntityRows(CDiagramStore& s, const std::string& values)
{
    return Result(s, (std::string("SELECT ") + kEntityColumns + " FROM (VALUES " + values + ")").c_str());
}

// A model with a module box 10 holding a region box 30, bound to the fixed editor.
struct CEntityModel
{
    CEntityModel()
    {
        module = new CRegion(10);
        // Marks the box as a module, since a CRegion can stand for a module or a region and the
        // tests here make the boxes by hand instead of loading them.
        module->SetDiagramType(2);
        model->AddChild(module);
        region = new CRegion(30);
        module->AddChild(region);
    }
    CBoundModel model;
    CRegion* module;
    CRegion* region;
};
} // namespace

TEST(DiagramEntitySerializer, TitlesParentsColoursAndErrors)
{
    CDiagramStore s;
    CEntityModel m;
    Logic::stLoaderSettings settings;
    Logic::stDiagramLoaderGroupInitter initter;
    Logic::CDiagramSerializerEntity entities;
    bool changed = false;
    // The rows cover a title with a namespace directly in the module, an entity in the region, and
    // one with an incomplete position. Only the first has colours.
    Velkor::Orm::XArrayResult rows = EntityRows(
        s, "(1, 100, 10, NULL, 'Customer', 'App\\Model', NULL, NULL, NULL, NULL, 5, 6, '#FFFFFF', '#10203080', 1), "
           "(2, 101, 10, 30, 'Order', '', NULL, NULL, NULL, NULL, 5, 6, NULL, NULL, 1), "
           "(3, 102, 10, NULL, 'Item', NULL, NULL, NULL, NULL, NULL, 5, NULL, NULL, NULL, 1)");
    Logic::CDiagramSerializerFixMissingValues fixer(s.em);
    entities.CheckAndComputeMissingData(rows, settings, fixer);
    // Rows that lack the same colours share one UPDATE, addressed by row ids 2 and 3 and not by
    // the uids 101 and 102. Row 1 is complete and does not appear. The statement is still pending
    // here and has not been run.
    EXPECT_EQ("UPDATE [Entity] SET [visBgColor] = '#FFFFFF', [visHdrColor] = '#D2D2D2' WHERE ID IN (2,3);\n",
              std::string(fixer.GetPendingScript().GetString()));
    // The colours have to be completed before this call: the default header colour checked for
    // "Order" below reaches the box through the rows.
    entities.FillDiagram(*m.model, rows, settings, initter, changed);
    EXPECT_TRUE(changed);
    CTable* customer = dynamic_cast<CTable*>(m.model->GetObjectByUID(100));
    CTable* order = dynamic_cast<CTable*>(m.model->GetObjectByUID(101));
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(order, nullptr);
    // The title is the namespace, a backslash and the name.
    EXPECT_EQ("App\\Model\\Customer", customer->m_name.toStdString());
    EXPECT_EQ("Order", order->m_name.toStdString());
    EXPECT_EQ(m.module, customer->GetParent());
    // Row 101 carries both parent uids, and the region's box wins over the module's.
    EXPECT_EQ(m.region, order->GetParent());
    // The alpha of a stored colour is dropped.
    EXPECT_EQ(0x102030u, customer->m_colorHeader);
    EXPECT_EQ(0xD2D2D2u, order->m_colorHeader);
    EXPECT_EQ(5, customer->GetPtrRetrievePosition()->x);
    EXPECT_EQ("ENTITY|1", customer->GetCustomId().toStdString());
    // The box is left with its size notifications off after the fill.
    EXPECT_FALSE(customer->GetNotifySizeChanges());

    // A second fill of a dirty row moves the box to its new parent and fills no second menu.
    const size_t items = customer->GetAs<Diagram::IObjectContextMenu>()->GetContextMenu()->m_children.size();
    Velkor::Orm::XArrayResult moved =
        EntityRows(s, "(1, 100, 10, 30, 'Customer', NULL, NULL, NULL, NULL, NULL, 5, 6, NULL, NULL, 1)");
    // Uid 100 has a box already, so the fill changes that box, and the pointer held in the test
    // stays valid for the checks below.
    entities.FillDiagram(*m.model, moved, settings, initter, changed);
    EXPECT_EQ(m.region, customer->GetParent());
    EXPECT_EQ(items, customer->GetAs<Diagram::IObjectContextMenu>()->GetContextMenu()->m_children.size());

    struct stError
    {
        const char* row;
        const char* message;
    };
    // A row without any parent uid and one whose parent is another entity's box fail alike, for
    // only a module or region box can hold an entity. The last two rows are clean and still raise,
    // since the uid is checked first.
    const stError errors[] = {
        {"(4, 103, NULL, NULL, 'X', NULL, NULL, NULL, NULL, NULL, 1, 1, NULL, NULL, 1)",
         "Invalid parent object UUID [2147483646]"},
        {"(4, 103, 100, NULL, 'X', NULL, NULL, NULL, NULL, NULL, 1, 1, NULL, NULL, 1)",
         "Invalid parent object UUID [100]"},
        {"(4, 0, 10, NULL, 'X', NULL, NULL, NULL, NULL, NULL, 1, 1, NULL, NULL, 0)",
         "Invalid UID object value. UID can't be NULL or 0"},
        {"(4, NULL, 10, NULL, 'X', NULL, NULL, NULL, NULL, NULL, 1, 1, NULL, NULL, 0)",
         "Invalid UID object value. UID can't be NULL or 0"},
    };
    for (const stError& e : errors)
    {
        // The model is shared by all cases; each row is refused before a box for it could disturb
        // the next.
        Velkor::Orm::XArrayResult bad = EntityRows(s, e.row);
        EXPECT_EQ(e.message,
                  VkTest::MessageOf([&] { entities.FillDiagram(*m.model, bad, settings, initter, changed); }))
            << e.row;
    }
}

TEST(DiagramEntitySerializer, LayoutInputOfFixedAndAutopositionedBoxes)
{
    CDiagramStore s;
    CEntityModel m;
    Logic::stLoaderSettings settings;
    Logic::stDiagramLoaderGroupInitter initter;
    Logic::CDiagramSerializerEntity entities;
    bool changed = false;
    // The second row lacks y and the third the left extent, so each of them breaks one half of the
    // geometry: position or size.
    Velkor::Orm::XArrayResult rows =
        EntityRows(s, "(1, 100, 10, NULL, 'Customer', NULL, 0, 0, 180, 120, 100, 50, NULL, NULL, 1), "
                      "(2, 101, 10, 30, 'Customer', NULL, 0, 0, 180, 120, 100, NULL, NULL, NULL, 1), "
                      "(3, 102, 10, NULL, 'Customer', NULL, NULL, 0, 180, 120, 100, 50, NULL, NULL, 1)");
    entities.FillDiagram(*m.model, rows, settings, initter, changed);
    Area::CAreaManager areas;
    // Position 100,50 with extents 0, 0, 180, 120 gives the first box bottom 170 and right 280.
    // The second loses its x too, since half a position is none. The third keeps its position but
    // not its 180 by 120: with the auto-size of 48 by 20 it ends at bottom 70 and right 148.
    entities.FillAutoArranger(*m.model, rows, areas);
    EXPECT_EQ("50 100 170 280 m20/20/20/20 o0,0 fixed", AreaText(areas.GetArea(100)));
    EXPECT_EQ(10, areas.GetArea(100)->m_nParentId);
    // The auto-sized box: the bold title "Customer" is 40 wide, plus 8, by 20.
    EXPECT_EQ("auto 48x20 m20 o0,0", AreaText(areas.GetArea(101)));
    // The parent is the region's uid, as in the fill, although the row names module 10 as well.
    EXPECT_EQ(30, areas.GetArea(101)->m_nParentId);
    // A stored position with an incomplete size takes all four extents from the auto-size.
    EXPECT_EQ("50 100 70 148 m20/20/20/20 o0,0 fixed", AreaText(areas.GetArea(102)));

    Velkor::Orm::XArrayResult stranger =
        EntityRows(s, "(9, 999, 10, NULL, 'X', NULL, NULL, NULL, NULL, NULL, 1, 1, NULL, NULL, 0)");
    // The row is clean, but the layout input needs a box for it all the same.
    EXPECT_EQ("Integrity error, object with UUID [999] not found in diagram.",
              VkTest::MessageOf([&] { entities.FillAutoArranger(*m.model, stranger, areas); }));
}

TEST(DiagramEntitySerializer, StoreBackCutsTowardZeroAndReparentingFollowsTheBox)
{
    CDiagramStore s;
    // The row ids are what the checks below see: Shop is module 1, Blog is module 2 and Posts is
    // region 1.
    OrmModel::XModule shop = s.AddModule("Shop", nullptr, 10);
    OrmModel::XModule blog = s.AddModule("Blog", nullptr, 20);
    OrmModel::XRegion posts = s.AddRegion(blog, OrmModel::XRegion(), "Posts", nullptr, 30);
    // Every geometry value starts as 1, so each column that the store-back writes has to change.
    s.AddEntity(shop, OrmModel::XRegion(), "Customer", nullptr, 100, Placed(1, 1, 1, 1, 1, 1));
    s.Flush();
    // Written with plain SQL past the entity manager, so the model object does not learn of the
    // colour. The later flush must therefore leave this column out.
    s.Sql("UPDATE Entity SET visBgColor = '#ABCDEF' WHERE uid = 100");

    Logic::CDiagramSerializerEntity entities;
    CEntityModel m;
    // The box is made by hand with the entity's uid, which keeps loading and arranging out of the
    // test.
    CTable& box = *new CTable(100);
    m.module->AddChild(&box);
    // Again values that separate cutting from rounding: 12.9 gives 12, -3.7 gives -3 and 180.99
    // gives 180.
    box.SetPosition(12.9, -3.7);
    box.SetSize(0, 0, 180.99, 120.7);
    Velkor::Orm::XOrmObjectBase entity =
        Logic::DiagramModelObjects::GetModelObjectByTypeAndUid(s.em, typeid(PM::Entity).name(), 100);
    ASSERT_FALSE(entity.IsEmpty());
    entities.SaveDiagramObject(&box, entity);
    s.Flush();
    // The colour written by the fixer's statement survives the flush of the new geometry.
    EXPECT_EQ((std::vector<std::string>{"12|-3|0|0|180|120|#ABCDEF"}),
              s.Rows("SELECT visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, visBgColor FROM "
                     "Entity"));

    Velkor::Orm::XOrmObjectBase region =
        Logic::DiagramModelObjects::GetModelObjectByTypeAndUid(s.em, typeid(PM::Region).name(), 30);
    // The entity started in Shop. Posts belongs to Blog, so moving into it must change the module
    // as well, which gives "2|1".
    entities.ChangeDiagramObjectParent(entity, region, typeid(PM::Region).name());
    s.Flush();
    EXPECT_EQ((std::vector<std::string>{"2|1"}), s.Rows("SELECT module_id, region_id FROM Entity"));
    Velkor::Orm::XOrmObjectBase module =
        Logic::DiagramModelObjects::GetModelObjectByTypeAndUid(s.em, typeid(PM::Module).name(), 10);
    // Back in Shop directly, the region has to be cleared, or the entity would be drawn in Posts
    // again at the next load.
    entities.ChangeDiagramObjectParent(entity, module, typeid(PM::Module).name());
    s.Flush();
    EXPECT_EQ((std::vector<std::string>{"1|(NULL)"}), s.Rows("SELECT module_id, region_id FROM Entity"));
    // The type name decides how the parent is read, so a valid module handle is refused when it is
    // announced as a field.
    EXPECT_EQ("Unknown parent object in DiagramEntitySerializer",
              VkTest::MessageOf([&] { entities.ChangeDiagramObjectParent(entity, module, typeid(PM::Field).name()); }));

    // A column row is a diagram object too, but not the table box that the entity serializer
    // stores, so the cast of the box fails.
    auto* row = new Diagram::ERD::CTableChildColumn(5);
    box.AddChild(row);
    EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
              VkTest::MessageOf([&] { entities.SaveDiagramObject(row, entity); }));
    Velkor::Orm::XOrmObjectBase none;
    EXPECT_EQ("Diagram serialization - Invalid orm object cast.",
              VkTest::MessageOf([&] { entities.SaveDiagramObject(&box, none); }));
    // The handle is not empty but holds a module. That fails in the conversion between handle
    // types, with a longer text of which only the beginning is looked for.
    EXPECT_NE(std::string::npos,
              VkTest::MessageOf([&] { entities.SaveDiagramObject(&box, module); }).find("Can't convert ISmartObject"));
}

TEST(DiagramModuleAndRegionSerializers, StoreBackAndReparentingOfRegions)
{
    CDiagramStore s;
    OrmModel::XModule shop = s.AddModule("Shop", nullptr, 10);
    OrmModel::XModule blog = s.AddModule("Blog", nullptr, 20);
    OrmModel::XRegion posts = s.AddRegion(blog, OrmModel::XRegion(), "Posts", nullptr, 30);
    s.AddRegion(shop, OrmModel::XRegion(), "Moved", nullptr, 31);
    s.Flush();
    auto object = [&](const char* type, long uid) {
        return Logic::DiagramModelObjects::GetModelObjectByTypeAndUid(s.em, type, uid);
    };
    Logic::CDiagramSerializerRegion regions;
    Velkor::Orm::XOrmObjectBase moved = object(typeid(PM::Region).name(), 31);
    Velkor::Orm::XOrmObjectBase into = object(typeid(PM::Region).name(), 30);
    // Posts is region 1 in module 2, so the moved region takes both from it and leaves Shop.
    regions.ChangeDiagramObjectParent(moved, into, typeid(PM::Region).name());
    s.Flush();
    EXPECT_EQ((std::vector<std::string>{"2|1"}), s.Rows("SELECT module_id, region_id FROM Region WHERE uid = 31"));
    Velkor::Orm::XOrmObjectBase module = object(typeid(PM::Module).name(), 10);
    regions.ChangeDiagramObjectParent(moved, module, typeid(PM::Module).name());
    s.Flush();
    EXPECT_EQ((std::vector<std::string>{"1|(NULL)"}), s.Rows("SELECT module_id, region_id FROM Region WHERE uid = 31"));
    // A region can lie in a module or another region; an entity as parent raises.
    EXPECT_THROW(regions.ChangeDiagramObjectParent(moved, module, typeid(PM::Entity).name()), Velkor::CException);

    // The geometry of a module box and of the model, cut toward zero.
    CBoundModel model;
    auto* box = new CRegion(10);
    model->AddChild(box);
    // -0.9 is stored as 0, where flooring would give -1, and 7.99 as 7.
    box->SetPosition(-0.9, 7.99);
    box->SetSize(0, 0, 300.5, 200.2);
    Logic::CDiagramSerializerModule modules;
    modules.SaveDiagramObject(box, module);
    // The model itself is the project's diagram object. It is stored with its four extents only:
    // 120.9 by 80.1 become 120 and 80.
    model->SetSize(0, 0, 120.9, 80.1);
    Logic::CDiagramSerializerProject project;
    Velkor::Orm::XOrmObjectBase projectObject = object(typeid(PM::Project).name(), kProjectUid);
    project.SaveDiagramObject(model.model, projectObject);
    s.Flush();
    EXPECT_EQ((std::vector<std::string>{"0|7|0|0|300|200"}),
              s.Rows("SELECT visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2 FROM Module WHERE "
                     "uid = 10"));
    EXPECT_EQ((std::vector<std::string>{"0|0|120|80"}),
              s.Rows("SELECT visSizeX, visSizeY, visSizeX2, visSizeY2 FROM Project"));
    // The module's box passes as a CRegion, so it is the empty model handle that raises.
    EXPECT_EQ("Diagram serialization - Invalid orm object cast.", VkTest::MessageOf([&] {
                  Velkor::Orm::XOrmObjectBase none;
                  regions.SaveDiagramObject(box, none);
              }));
}

TEST(DiagramBoxSerializers, MenusOfNewBoxesWithAndWithoutReadOnly)
{
    struct stCase
    {
        Logic::CDiagramSerializerObjectBase* serializer;
        bool readOnly;
        // A multiset ignores the order of the entries but notices one that appears twice.
        std::multiset<std::string> callbacks;
    };
    Logic::CDiagramSerializerProject project;
    Logic::CDiagramSerializerModule module;
    Logic::CDiagramSerializerRegion region;
    Logic::CDiagramSerializerEntity entity;
    // Each entry is the callback for one selected object, a slash, and the callback for several.
    const std::multiset<std::string> base = {"LocateObject/",       "Cut/Cut",        "Copy/Copy", "Paste/Paste",
                                             "Duplicate/Duplicate", "/MultipleRemove"};
    // Takes the set by value, so the shared entries are added to a copy.
    auto with = [&](std::multiset<std::string> items) {
        items.insert(base.begin(), base.end());
        return items;
    };
    // Read-only mode leaves just the edit entry and LocateObject. For entities it also drops the
    // two entries that copy names, which no other kind here has.
    const stCase cases[] = {
        {&project, true, {"ProjectEdit/", "LocateObject/"}},
        {&module, true, {"ModuleEdit/", "LocateObject/"}},
        {&module, false, with({"ModuleEdit/", "ModuleRemove/"})},
        {&region, true, {"RegionEdit/", "LocateObject/"}},
        {&entity, true, {"EntityEdit/", "LocateObject/"}},
        {&entity, false,
         with({"EntityEdit/", "EntityRemove/", "EntityCopyName/EntityCopyNameMulti",
               "EntityCopyFieldNames/EntityCopyFieldNames"})},
    };
    for (const stCase& c : cases)
    {
        CBoundModel model;
        // The same plain table box serves every serializer, since the menu depends on the
        // serializer and the settings and not on the kind of box.
        auto* box = new CTable(1);
        model->AddChild(box);
        Logic::stLoaderSettings settings;
        settings.m_bReadOnly = c.readOnly;
        c.serializer->FillDiagramContextMenu(box, settings);
        std::multiset<std::string> items;
        for (const auto& child : box->GetAs<Diagram::IObjectContextMenu>()->GetContextMenu()->m_children)
        {
            items.insert(child.first->m_callback.toStdString() + "/" + child.first->m_callbackSeveral.toStdString());
            // The test demands this flag bit on every entry, the shared ones as well as those of
            // the kind.
            EXPECT_TRUE(child.first->m_flags & 0x20);
        }
        EXPECT_EQ(c.callbacks, items) << typeid(*c.serializer).name() << " " << c.readOnly;
    }
}

TEST(DiagramSerializerSave, MovedBoxesReachTheirModelObjectsAndBoxesWithoutUidAreLeftAlone)
{
    CDiagramStore s;
    OrmModel::XModule shop = s.AddModule("Shop", nullptr, 10);
    OrmModel::XModule blog = s.AddModule("Blog", nullptr, 20);
    s.AddRegion(blog, OrmModel::XRegion(), "Posts", nullptr, 30);
    // The entity starts in module 1 without a region at 1,2, so each of the four values checked at
    // the end has to change.
    s.AddEntity(shop, OrmModel::XRegion(), "Customer", nullptr, 100, Placed(1, 2, 0, 0, 10, 10));
    s.Flush();
    CBoundModel model;
    LoadProject(s, *model);
    CTable* customer = Find<CTable>(*model, 100);
    CRegion* posts = Find<CRegion>(*model, 30);
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(posts, nullptr);

    Logic::CDiagramSerializerSave save(s.em);
    // The box moved into another module's region in the diagram: the entity follows.
    ASSERT_TRUE(posts->AcceptChild(customer));
    // The new parent is taken from where the box hangs now, so the box must be moved in the
    // diagram before this call.
    save.StoreObjectParentChange(customer);
    customer->SetPosition(40.6, 50.2);
    // Position and parent are stored by separate calls, and one flush writes both: 40.6 and 50.2
    // arrive as 40 and 50.
    save.StoreRearrangedObjectInfo(customer);
    s.Flush();
    EXPECT_EQ((std::vector<std::string>{"2|1|40|50"}),
              s.Rows("SELECT module_id, region_id, visPositionX, visPositionY FROM Entity"));

    // A box without UID is neither stored back nor re-parented.
    auto* stray = new CTable(-1);
    posts->AddChild(stray);
    // Forgets the statements of the load and the steps before, so that the count below covers only
    // the two calls for the stray box.
    s.em.ResetTrace();
    save.StoreRearrangedObjectInfo(stray);
    save.StoreObjectParentChange(stray);
    s.Flush();
    // Even a query counts, so the uid must be rejected before any look-up in the database.
    EXPECT_EQ(0u, s.em.Statements().size());
}

// The preloader's look-up by uids: more uids than SQLite's expression depth allows as a chain of
// terms come back in one query, uids without a row are skipped, uids the identity map holds are
// not read again, and no uid runs no query.
TEST(DiagramModelObjects, ObjectsByUidsTakeOneQueryForAnyNumberOfUids)
{
    CDiagramStore s;
    OrmModel::XModule shop = s.AddModule("Shop", nullptr, 10);
    std::set<long> uids;
    // Makes 1200 entities and asks for those whose uid is not a multiple of 12. That leaves 1100
    // uids, above SQLite's default expression depth of 1000, and the 100 others show that rows
    // nobody asked for stay out.
    for (int uid = 100; uid < 1300; ++uid)
    {
        s.AddEntity(shop, OrmModel::XRegion(), ("E" + std::to_string(uid)).c_str(), nullptr, uid);
        if (uid % 12 != 0)
            uids.insert(uid);
    }
    s.Flush();
    // Read from the store: the identity map holds none of them.
    s.em.Clear();
    // No entity has uid 5000, so it must be left out of the result without an error.
    uids.insert(5000);
    s.em.ResetTrace();
    Velkor::Orm::XOrmObjectBaseArray objects =
        Logic::DiagramModelObjects::GetModelObjectsByTypeAndUids(s.em, typeid(PM::Entity).name(), uids);
    EXPECT_EQ(1u, s.em.Selects());
    std::set<long> found;
    // Keeps the object pointers, to show later that the second look-up returns the very same
    // objects.
    std::set<Velkor::Orm::IOrmObject*> read;
    for (Velkor::Orm::IOrmObject* object : *objects)
    {
        found.insert(static_cast<long>(dynamic_cast<OrmModel::CEntity&>(*object).GetUid()));
        read.insert(object);
    }
    // Taken out again before the comparison, since the result can only hold uids that have a row.
    uids.erase(5000);
    EXPECT_EQ(uids, found);

    // Every uid held by the identity map: nothing is read again, the objects are those held.
    s.em.ResetTrace();
    // The first 50 uids of the set were all read by the query above, so the entity manager holds
    // every one of them.
    std::set<long> held(uids.begin(), std::next(uids.begin(), 50));
    Velkor::Orm::XOrmObjectBaseArray again =
        Logic::DiagramModelObjects::GetModelObjectsByTypeAndUids(s.em, typeid(PM::Entity).name(), held);
    EXPECT_EQ(0u, s.em.Selects());
    std::set<long> heldFound;
    for (Velkor::Orm::IOrmObject* object : *again)
    {
        heldFound.insert(static_cast<long>(dynamic_cast<OrmModel::CEntity&>(*object).GetUid()));
        // Equal uids would not be enough: a second object for the same row would have another
        // address and could hold different changes.
        EXPECT_EQ(1u, read.count(object));
    }
    EXPECT_EQ(held, heldFound);

    s.em.ResetTrace();
    // An empty set still gives an array that can be walked, and it must not cost a query.
    Velkor::Orm::XOrmObjectBaseArray none =
        Logic::DiagramModelObjects::GetModelObjectsByTypeAndUids(s.em, typeid(PM::Entity).name(), std::set<long>());
    EXPECT_EQ(0u, s.em.Selects());
    size_t count = 0;
    for (Velkor::Orm::IOrmObject* object : *none)
        count += object ? 1 : 0;
    EXPECT_EQ(0u, count);
}
