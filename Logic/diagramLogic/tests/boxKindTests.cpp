// The comment, universal-object and collection serializers: their boxes, parents, colours,
// layout input, store-back and re-parenting.
#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/UniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramSerializerBoxes.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "relationStore.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace BoxKindTest
{
using namespace DiagramLogicTest;
using Diagram::ERD::CCollection;
using Diagram::ERD::CComment;
using Diagram::ERD::CRegion;
using Diagram::ERD::CUniversalObject;

// A module with a region, and in each a comment, a universal object and a collection.
struct CBoxes
{
    // Objects are created in pairs, one directly in the module and one in the region, so that a
    // test can check both parent rules for each kind.
    explicit CBoxes(CRelationStore& s)
    {
        shop = s.AddModule("Shop", nullptr, 10);
        area = s.AddRegion(shop, OrmModel::XRegion(), "Area", nullptr, 30);
        // The module and region are flushed before anything refers to them. They are the first
        // rows of their tables, which is why the tests below expect 1 as module_id and region_id.
        s.Flush();
        inModule = s.AddComment(shop, OrmModel::XRegion(), "Hint", "first line\nsecond", 300);
        inRegion = s.AddComment(shop, area, "Region hint", "text", 301);
        // The two universal objects share a name and differ in namespace and region: this one must
        // show as "Acme\Logger" in box 30, the next as "Logger" in box 10.
        logger = s.AddUniversalObject(shop, area, "Logger", "Acme", "Service", "singleton", 400);
        plain = s.AddUniversalObject(shop, OrmModel::XRegion(), "Logger", nullptr, "Service", "", 401);
        addresses = s.AddCollection(shop, OrmModel::XRegion(), "Addresses", 200);
        nested = s.AddCollection(shop, area, "Archive", 201);
        s.Flush();
    }
    // The handles stay in the fixture because the store-back test passes the model objects
    // themselves to the serializers, not their uids.
    OrmModel::XModule shop;
    OrmModel::XRegion area;
    OrmModel::XComment inModule, inRegion;
    OrmModel::XUniversalObject logger, plain;
    OrmModel::XCollection addresses, nested;
};

// Writes an area as one line, for example "auto 53x25 o0,0 m20/20/20/20 i0/0/0/0 p10": requested
// size, offset, outer and inner margins as top/left/bottom/right, and parent uid. The mode and
// size come first so that a test can compare just the start of the line.
std::string AreaLine(const Area::CArea* area)
{
    if (!area)
        return "none";
    return std::string(area->m_bAutoposition ? "auto " : "fixed ") + std::to_string(area->m_sizeRequested.width()) +
           "x" + std::to_string(area->m_sizeRequested.height()) + " o" + std::to_string(area->m_ptOffset.x()) + "," +
           std::to_string(area->m_ptOffset.y()) + " m" + std::to_string(area->m_rcOuterMargins.top) + "/" +
           std::to_string(area->m_rcOuterMargins.left) + "/" + std::to_string(area->m_rcOuterMargins.bottom) + "/" +
           std::to_string(area->m_rcOuterMargins.right) + " i" + std::to_string(area->m_rcInnerMargins.top) + "/" +
           std::to_string(area->m_rcInnerMargins.left) + "/" + std::to_string(area->m_rcInnerMargins.bottom) + "/" +
           std::to_string(area->m_rcInnerMargins.right) + " p" + std::to_string(area->m_nParentId);
}

// Gives the base-class handle that the serializers' store-back methods take, made from the raw
// pointer of a typed fixture handle.
Velkor::Orm::XOrmObjectBase Base(Velkor::Orm::IOrmObject* object)
{
    Velkor::Orm::XOrmObjectBase base;
    base.Attach(object);
    return base;
}
} // namespace BoxKindTest
using namespace BoxKindTest;

TEST(DiagramBoxKinds, BoxesLandInTheirRegionOrModuleWithDefaultColoursAndTexts)
{
    CRelationStore s;
    CBoxes fixture(s);
    CBoundModel model;
    LoadProject(s, *model);
    struct stCase
    {
        // The uid of the box expected as parent: 10 is the module, 30 the region.
        long uid, parent;
        unsigned background, text;
    };
    // The text colour of the two collection rows is a filler, since the collection branch below
    // compares the background alone.
    const stCase cases[] = {
        {300, 10, 0xFFFFE0, 0x000000}, {301, 30, 0xFFFFE0, 0x000000}, {400, 30, 0xFF820E, 0x000000},
        {401, 10, 0xFF820E, 0x000000}, {200, 10, 0xE1E1E1, 0},        {201, 30, 0xE1E1E1, 0},
    };
    for (const stCase& c : cases)
    {
        Diagram::CObject* box = model->GetObjectByUID(c.uid);
        ASSERT_NE(box, nullptr) << c.uid;
        EXPECT_EQ(c.parent, box->GetParent()->GetUID()) << c.uid;
        // The colour members are read through the concrete box type, so the casts also prove that
        // each uid became a box of the right kind.
        if (auto* comment = dynamic_cast<CComment*>(box))
        {
            EXPECT_EQ(c.background, comment->m_colorBackground);
            EXPECT_EQ(c.text, comment->m_colorText);
        }
        else if (auto* object = dynamic_cast<CUniversalObject*>(box))
        {
            EXPECT_EQ(c.background, object->m_colorBackground);
            EXPECT_EQ(c.text, object->m_colorText);
        }
        else
            EXPECT_EQ(c.background, dynamic_cast<CCollection*>(box)->m_colorBackground) << c.uid;
    }
    // The fixture passes no colours, so finding them in the tables shows that loading stored the
    // defaults and did not merely paint the boxes with them.
    EXPECT_EQ((std::vector<std::string>{"300|#FFFFE0|#000000", "301|#FFFFE0|#000000"}),
              s.Rows("SELECT uid, visBgColor, visTxtColor FROM Comment ORDER BY uid"));
    EXPECT_EQ((std::vector<std::string>{"400|#FF820E|#000000", "401|#FF820E|#000000"}),
              s.Rows("SELECT uid, visBgColor, visTxtColor FROM UniversalObject ORDER BY uid"));
    EXPECT_EQ((std::vector<std::string>{"200|#E1E1E1", "201|#E1E1E1"}),
              s.Rows("SELECT uid, visBgColor FROM Collection ORDER BY uid"));
    EXPECT_EQ("Acme\\Logger", Find<CUniversalObject>(*model, 400)->m_name.toStdString());
    EXPECT_EQ("Logger", Find<CUniversalObject>(*model, 401)->m_name.toStdString());
    EXPECT_EQ("class: Service\ntype: singleton", Find<CUniversalObject>(*model, 400)->GetText().toStdString());
    EXPECT_EQ("Hint", Find<CComment>(*model, 300)->m_name.toStdString());
    EXPECT_EQ("first line\nsecond", Find<CComment>(*model, 300)->m_text.toStdString());
    // The number after the bar is the row id, not the uid: comment 300 is the first row of its
    // table and so gives "COMMENT|1".
    EXPECT_EQ("COMMENT|1", Find<CComment>(*model, 300)->GetCustomId().toStdString());
    EXPECT_EQ("COLLECTION|1", Find<CCollection>(*model, 200)->GetCustomId().toStdString());
    EXPECT_EQ("Addresses", Find<CCollection>(*model, 200)->m_name.toStdString());
    // Every box got a place, stored back.
    EXPECT_EQ("0", Cell(s, "SELECT count(*) FROM Comment WHERE visPositionX IS NULL OR visSizeY2 IS NULL"));
    EXPECT_EQ("0", Cell(s, "SELECT count(*) FROM Collection WHERE visPositionX IS NULL OR visSizeY2 IS NULL"));
}

TEST(DiagramBoxKinds, AnObjectWithoutModuleOrRegionHasNoParentBox)
{
    // Each table gets a store of its own, because the update spoils the rows and the load is
    // expected to stop with an exception.
    for (const char* table : {"Comment", "UniversalObject"})
    {
        CRelationStore s;
        CBoxes fixture(s);
        // Module 999 does not exist and the region is NULL, so the joins find no parent and both
        // parent uids of the row are missing. The row itself still comes back, which is what lets
        // the load report it.
        s.Sql((std::string("UPDATE ") + table + " SET module_id = 999, region_id = NULL").c_str());
        CBoundModel model;
        EXPECT_EQ("Error while getting parent region with uid [2147483646]",
                  VkTest::MessageOf([&] { LoadProject(s, *model); }))
            << table;
    }
    CRelationStore s;
    CBoxes fixture(s);
    // Collections look up their parent in another way, so the same damage ends in a different
    // message, the one the entity serializer also gives.
    s.Sql("UPDATE Collection SET module_id = 999, region_id = NULL");
    CBoundModel model;
    EXPECT_EQ("Invalid parent object UUID [2147483646]", VkTest::MessageOf([&] { LoadProject(s, *model); }));
}

TEST(DiagramBoxKinds, LayoutInputOfAutopositionedAndStoredBoxes)
{
    CRelationStore s;
    CBoxes fixture(s);
    // A comment with a stored position and size, a collection with a position only.
    s.Sql("UPDATE Comment SET visPositionX = 100, visPositionY = 50, visSizeX = 10, visSizeY = 5, visSizeX2 = 70, "
          "visSizeY2 = 35 WHERE uid = 301");
    s.Sql("UPDATE Collection SET localName = 'NineteenCharacters!', visPositionX = 40, visPositionY = 60 WHERE uid = "
          "201");
    CBoundModel model;
    Logic::stLoaderSettings settings;
    // Without this the load would arrange the boxes, and the rows queried below would already hold
    // positions; the autopositioned cases need them missing.
    settings.m_bSkipRearrange = true;
    LoadProject(s, *model, settings);
    Logic::CDiagramSerializerComment comments;
    Logic::CDiagramSerializerCollection collections;
    Logic::CDiagramSerializerUniversalObject objects;
    Area::CAreaManager areas;
    // The rows are read anew after the load, so they show what the tables hold now, while the
    // boxes they are matched with come from the model.
    Velkor::Orm::XArrayResult commentRows = QueryRows(comments, s);
    Velkor::Orm::XArrayResult collectionRows = QueryRows(collections, s);
    Velkor::Orm::XArrayResult objectRows = QueryRows(objects, s);
    comments.FillAutoArranger(*model, commentRows, areas);
    collections.FillAutoArranger(*model, collectionRows, areas);
    objects.FillAutoArranger(*model, objectRows, areas);
    // Autopositioned: the auto-sized box with its extents as offset, outer margins of its padding.
    auto* hint = Find<CComment>(*model, 300);
    // The expected line is built from the box's own measured size. The offset is the left and top
    // extent with the sign turned, which places the box's anchor point inside its rectangle.
    const Diagram::CSizeQuarto& size = *hint->GetPtrRetrieveSize();
    EXPECT_EQ("auto " + std::to_string(int(size.GetWidth())) + "x" + std::to_string(int(size.GetHeight())) + " o" +
                  std::to_string(-int(size.GetSizeLeft())) + "," + std::to_string(-int(size.GetSizeTop())) +
                  " m20/20/20/20 i0/0/0/0 p10",
              AreaLine(areas.GetArea(300)));
    // Guards the comparison above, which two zero sizes would also satisfy.
    EXPECT_GT(size.GetWidth(), 0);
    // Stored: the rectangle around the position.
    const Area::CArea* stored = areas.GetArea(301);
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->m_bAutoposition);
    EXPECT_EQ(30, stored->m_nParentId);
    // The area's rectangle includes the outer margins, so a copy is shrunk by them to get the box
    // itself. Position 100,50 with extents 10 left, 5 top, 70 right and 35 bottom gives left 90,
    // top 45, right 170 and bottom 85.
    QRectEx rect = *stored;
    Area::CArea::DeflateRectHelper(rect, stored->m_rcOuterMargins);
    EXPECT_EQ((std::vector<int>{45, 90, 85, 170}), (std::vector<int>{rect.top, rect.left, rect.bottom, rect.right}));
    EXPECT_EQ(QPoint(-10, -5), stored->m_ptOffset);
    // A collection box 100 wide by its name (five units a character) is 108 by 25; with a stored
    // position and no extents its area is the auto-sized box around the position.
    const Area::CArea* collection = areas.GetArea(200);
    // "Addresses" has nine characters, so the width is 9 * 5 + 8 = 53.
    EXPECT_EQ("auto 53x25", AreaLine(collection).substr(0, 10));
    const Area::CArea* placed = areas.GetArea(201);
    ASSERT_NE(placed, nullptr);
    // The stored position alone decides that the area is fixed; the missing extents do not make it
    // autopositioned.
    EXPECT_FALSE(placed->m_bAutoposition);
    rect = *placed;
    Area::CArea::DeflateRectHelper(rect, placed->m_rcOuterMargins);
    // The renamed collection has 19 characters: 19 * 5 + 8 = 103.
    EXPECT_EQ(103, rect.right - rect.left);
    EXPECT_EQ(25, rect.bottom - rect.top);
    EXPECT_EQ(20, placed->m_rcOuterMargins.left);
    EXPECT_EQ("auto", AreaLine(areas.GetArea(400)).substr(0, 4));

    // A row whose box the diagram lacks.
    s.Sql("UPDATE Comment SET uid = 777 WHERE uid = 300");
    // The uid was changed in the table only, so the fresh rows name 777 while the model still
    // knows that box as 300.
    Velkor::Orm::XArrayResult stray = QueryRows(comments, s);
    EXPECT_EQ("Integrity error, can't find object with uuid [777]",
              VkTest::MessageOf([&] { comments.FillAutoArranger(*model, stray, areas); }));
}

TEST(DiagramBoxKinds, StoreBackCutsTowardZeroAndReparentingFollowsTheNewParent)
{
    CRelationStore s;
    CBoxes fixture(s);
    // The second module row, hence the module_id of 2 expected after the move below.
    OrmModel::XModule other = s.AddModule("Other", nullptr, 11);
    s.Flush();
    CBoundModel model;
    LoadProject(s, *model);
    Logic::CDiagramSerializerComment comments;
    Logic::CDiagramSerializerUniversalObject objects;
    Logic::CDiagramSerializerCollection collections;
    // The base-class pointer lets one body run for all three kinds; uid, model object and table
    // must name the same row.
    struct stCase
    {
        Logic::CDiagramSerializerObjectBase* serializer;
        long uid;
        Velkor::Orm::IOrmObject* object;
        const char* table;
    };
    const stCase cases[] = {{&comments, 300, fixture.inModule.GetPtr(), "Comment"},
                            {&objects, 400, fixture.logger.GetPtr(), "UniversalObject"},
                            {&collections, 200, fixture.addresses.GetPtr(), "Collection"}};
    for (const stCase& c : cases)
    {
        auto* box = dynamic_cast<Diagram::CObjectRectangle*>(model->GetObjectByUID(c.uid));
        ASSERT_NE(box, nullptr);
        // The values tell cutting from rounding and from flooring: 10.9 must give 10, not 11, and
        // -3.7 must give -3, not -4.
        box->SetPosition(10.9, -3.7);
        box->SetSize(40.5, 12.2, 40.5, 12.2);
        Velkor::Orm::XOrmObjectBase object = Base(c.object);
        c.serializer->SaveDiagramObject(box, object);
        // The checks read the tables with plain SQL, so the changed object has to be flushed
        // before each of them.
        s.Flush();
        const std::string where = std::string(" FROM ") + c.table + " WHERE uid = " + std::to_string(c.uid);
        EXPECT_EQ("10|-3|40|12|40|12",
                  Cell(s, "SELECT visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2" + where))
            << c.table;

        // To a region: its module and the region; to a module: the module and no region.
        Velkor::Orm::XOrmObjectBase region = Base(fixture.area.GetPtr());
        // The region goes first so that the module step after it has a region to clear. The
        // universal object starts in this region already, so for it the later step is the real
        // move.
        c.serializer->ChangeDiagramObjectParent(object, region, typeid(OrmModel::ProjectModel::Region).name());
        s.Flush();
        EXPECT_EQ("1|1", Cell(s, "SELECT module_id, region_id" + where)) << c.table;
        Velkor::Orm::XOrmObjectBase module = Base(other.GetPtr());
        // The other module is not the region's own, so both columns must change: module_id from 1
        // to 2 and region_id from 1 to NULL.
        c.serializer->ChangeDiagramObjectParent(object, module, typeid(OrmModel::ProjectModel::Module).name());
        s.Flush();
        EXPECT_EQ("2|(NULL)", Cell(s, "SELECT module_id, region_id" + where)) << c.table;

        // Empty handles and a parent of another kind raise and change nothing.
        Velkor::Orm::XOrmObjectBase none;
        EXPECT_EQ("Diagram serialization - Invalid orm object cast.", VkTest::MessageOf([&] {
                      c.serializer->ChangeDiagramObjectParent(none, module,
                                                              typeid(OrmModel::ProjectModel::Module).name());
                  }));
        EXPECT_EQ("Diagram serialization - Invalid orm object cast.", VkTest::MessageOf([&] {
                      c.serializer->ChangeDiagramObjectParent(object, none,
                                                              typeid(OrmModel::ProjectModel::Region).name());
                  }));
        // The handle is a valid module, but the type name passed beside it decides, and a project
        // is no parent for these kinds. The text differs from kind to kind, so the test only asks
        // that something is raised.
        EXPECT_NE("<no exception>", VkTest::MessageOf([&] {
                      c.serializer->ChangeDiagramObjectParent(object, module,
                                                              typeid(OrmModel::ProjectModel::Project).name());
                  }));
        EXPECT_EQ("Diagram serialization - Invalid orm object cast.",
                  VkTest::MessageOf([&] { c.serializer->SaveDiagramObject(box, none); }));
        EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
                  VkTest::MessageOf([&] { c.serializer->SaveDiagramObject(nullptr, object); }));
        // Flushing after the refused calls would bring out a half-made change; the row must still
        // hold module 2 and no region.
        s.Flush();
        EXPECT_EQ("2|(NULL)", Cell(s, "SELECT module_id, region_id" + where)) << c.table;
    }
    // The entity serializer refuses empty handles the same way.
    Logic::CDiagramSerializerEntity entities;
    Velkor::Orm::XOrmObjectBase none;
    Velkor::Orm::XOrmObjectBase module = Base(other.GetPtr());
    EXPECT_EQ("Diagram serialization - Invalid orm object cast.", VkTest::MessageOf([&] {
                  entities.ChangeDiagramObjectParent(none, module, typeid(OrmModel::ProjectModel::Module).name());
              }));
}

TEST(DiagramBoxKinds, MenusOfNewBoxes)
{
    CRelationStore s;
    CBoxes fixture(s);
    for (bool readOnly : {false, true})
    {
        CBoundModel model;
        Logic::stLoaderSettings settings;
        settings.m_bReadOnly = readOnly;
        // A box is made from a dirty row, so each pass marks the rows dirty again, whatever the
        // load before it did to the flags. Modules and regions are included because the boxes need
        // their parents in the new model.
        s.Sql("UPDATE Comment SET tmpDirtyFlag = 1; UPDATE UniversalObject SET tmpDirtyFlag = 1; UPDATE Collection "
              "SET tmpDirtyFlag = 1; UPDATE Module SET tmpDirtyFlag = 1; UPDATE Region SET tmpDirtyFlag = 1");
        LoadProject(s, *model, settings);
        // Collects the callbacks in menu order, so the comparisons below check the order of the
        // entries as well as their presence.
        auto names = [&](long uid) {
            std::vector<std::string> items;
            for (const auto& child :
                 model->GetObjectByUID(uid)->GetAs<Diagram::IObjectContextMenu>()->GetContextMenu()->m_children)
                items.push_back(child.first->m_callback.toStdString());
            return items;
        };
        const std::vector<std::string> base = {"LocateObject", "Cut", "Copy", "Paste", "Duplicate", ""};
        // A kind's own entries come first, then the common ones. The list is taken by value, so
        // appending leaves the caller's list alone. In read-only mode LocateObject is the one
        // common entry left.
        auto with = [&](std::vector<std::string> items) {
            if (readOnly)
                items.push_back("LocateObject");
            else
                items.insert(items.end(), base.begin(), base.end());
            return items;
        };
        EXPECT_EQ(with(readOnly ? std::vector<std::string>{"CommentEdit"}
                                : std::vector<std::string>{"CommentEdit", "CommentRemove"}),
                  names(300));
        EXPECT_EQ(with(readOnly ? std::vector<std::string>{"UniversalObjectEdit"}
                                : std::vector<std::string>{"UniversalObjectEdit", "UniversalObjectRemove"}),
                  names(400));
        // For a collection CollectionEntityAdd stands in both modes, ahead of the edit entry;
        // CollectionRemove is the one that read-only mode drops.
        EXPECT_EQ(with(readOnly
                           ? std::vector<std::string>{"CollectionEntityAdd", "CollectionEdit"}
                           : std::vector<std::string>{"CollectionEntityAdd", "CollectionEdit", "CollectionRemove"}),
                  names(200));
    }
}
