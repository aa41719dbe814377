// Many-to-many rows in the join entity's box, their colours and texts, and the whole project of
// every kind loaded, reloaded after a deletion, and laid out without overlaps.
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/ERD/TableGroup.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "relationStore.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ManyToManyTest
{
using namespace DiagramLogicTest;
using Diagram::ERD::CForeignKeyRelation;
using Diagram::ERD::CTable;
using Diagram::ERD::CTableChildManyToManyRelation;

// The texts of the many-to-many rows of a box, in their order.
std::vector<std::string> ManyToManyRows(Diagram::ERD::CModel& model, long box)
{
    // A missing box gives the single text "no box" instead of an empty list, so a check that a box
    // has no many-to-many rows fails when the box itself is absent.
    std::vector<std::string> rows;
    auto* table = Find<CTable>(model, box);
    if (!table)
        return {"no box"};
    // Group 2 of a table holds its many-to-many rows. The cast is unchecked, so this works only
    // while every entry of that group is a CTableChildManyToManyRelation.
    for (const auto& entry : table->GetGroup(2)->m_setSorted)
        rows.push_back(static_cast<CTableChildManyToManyRelation*>(entry.second)->m_name.toStdString());
    return rows;
}

// Smallest project for a many-to-many relation: two entities to join and the entity that joins
// them. The store must outlive the fixture's use in a test, and the tests find the boxes by the
// uids 100, 101 and 102 given here.
struct CMembers
{
    explicit CMembers(CRelationStore& s)
    {
        shop = s.AddModule("Shop", nullptr, 10);
        s.Flush();
        user = s.AddEntity(shop, OrmModel::XRegion(), "User", nullptr, 100);
        group = s.AddEntity(shop, OrmModel::XRegion(), "Group", nullptr, 101);
        membership = s.AddEntity(shop, OrmModel::XRegion(), "Membership", nullptr, 102);
        s.AddField(membership, {"id", 1021, 1});
        s.Flush();
    }
    OrmModel::XModule shop;
    OrmModel::XEntity user, group, membership;
};
} // namespace ManyToManyTest
using namespace ManyToManyTest;

TEST(DiagramManyToMany, RowsStandInTheJoinEntitysBoxInSideOrder)
{
    CRelationStore s;
    CMembers fixture(s);
    // The sides take the uids that follow the association's own: 600 gives 601 for User and 602
    // for Group, and 610 below gives 611 and 612.
    s.AddManyToMany(fixture.membership, {fixture.user, fixture.group}, 600);
    // The same pair in reverse, so that a text built in a fixed order, such as by name or uid,
    // would give two equal rows and fail.
    s.AddManyToMany(fixture.membership, {fixture.group, fixture.user}, 610);
    s.Flush();
    CBoundModel model;
    LoadProject(s, *model);
    EXPECT_EQ((std::vector<std::string>{"User <--> Group", "Group <--> User"}), ManyToManyRows(*model, 102));
    // The joined entities get no row of their own; only the box of the join entity lists the
    // relation.
    EXPECT_TRUE(ManyToManyRows(*model, 100).empty());
    EXPECT_TRUE(ManyToManyRows(*model, 101).empty());
    // The row is registered under the association's uid, while the lines checked further down
    // carry the uids of the sides.
    auto* row = Find<CTableChildManyToManyRelation>(*model, 600);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(13, row->GetDiagramType());
    EXPECT_EQ("manyToMany", row->m_imageName.toStdString());
    EXPECT_EQ("MANYTOMANY|1", row->GetCustomId().toStdString());
    std::vector<std::string> menu;
    for (const auto& child : row->GetAs<Diagram::IObjectContextMenu>()->GetOwnMenu().m_children)
        menu.push_back(child.first->m_callback.toStdString());
    EXPECT_EQ((std::vector<std::string>{"ManyToManyEdit", "ManyToManyRemove", "LocateObject", "Cut", "Copy", "Paste",
                                        "Duplicate", ""}),
              menu);
    // One line per side from the join entity's box.
    for (long side : {601L, 602L, 611L, 612L})
    {
        auto* line = Find<CForeignKeyRelation>(*model, side);
        ASSERT_NE(line, nullptr) << side;
        EXPECT_EQ(102, line->m_firstObject->GetUID());
        EXPECT_EQ(14, line->GetDiagramType());
    }

    // The text follows the side rows' order in the store.
    s.Sql("UPDATE ManyToManyAssociationEntity SET id = id + 100 WHERE uid = 601");
    // The update above touches only a side row. The association has to be flagged as changed as
    // well, so that the second load reads it again and rebuilds its text.
    s.Sql("UPDATE ManyToManyAssociation SET tmpDirtyFlag = 1");
    LoadProject(s, *model);
    EXPECT_EQ("Group <--> User", ManyToManyRows(*model, 102)[0]);
}

TEST(DiagramManyToMany, AnAssociationWithoutSidesGetsAnEmptyRow)
{
    CRelationStore s;
    CMembers fixture(s);
    s.AddManyToMany(fixture.membership, {fixture.user, fixture.group}, 600);
    s.Flush();
    // Removes only the sides; the association row stays and still points at its join entity. The
    // expected result is therefore one row with an empty text, not an empty list.
    s.Sql("DELETE FROM ManyToManyAssociationEntity");
    CBoundModel model;
    LoadProject(s, *model);
    EXPECT_EQ((std::vector<std::string>{""}), ManyToManyRows(*model, 102));
}

TEST(DiagramManyToMany, AJoinEntityWithoutBoxRaisesWithItsUid)
{
    CRelationStore s;
    CMembers fixture(s);
    s.AddManyToMany(fixture.membership, {fixture.user, fixture.group}, 600);
    s.Flush();
    // The new entity is written straight into the table with its dirty flag at 0. Being inserted
    // last it has the highest id, which is how the next statement picks it as the join entity.
    s.Sql("INSERT INTO Entity (localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) VALUES ('Stray', "
          "'Stray', 4444, 'stray', 1, 2, 0)");
    s.Sql("UPDATE ManyToManyAssociation SET manyToManyEntity_id = (SELECT max(id) FROM Entity)");
    CBoundModel model;
    // The number in the message is the uid of the entity without a box (4444), not that of the
    // association (600).
    EXPECT_EQ("Invalid parent object UUID [4444]", VkTest::MessageOf([&] { LoadProject(s, *model); }));
    // A clean association is not checked, but its uid is.
    auto boxesDirty = [&] {
        s.Sql("UPDATE Project SET tmpDirtyFlag = 1; UPDATE Module SET tmpDirtyFlag = 1; UPDATE Entity SET "
              "tmpDirtyFlag = 1; UPDATE Field SET tmpDirtyFlag = 1; UPDATE ManyToManyAssociation SET tmpDirtyFlag = 0; "
              "UPDATE ManyToManyAssociationEntity SET tmpDirtyFlag = 0");
    };
    // The diagram that shows the boxes already: an empty one would read and fill every row.
    boxesDirty();
    EXPECT_EQ("<no exception>", VkTest::MessageOf([&] { LoadProject(s, *model); }));
    // The load passed over the association, so nothing put a row into the Membership box either.
    EXPECT_TRUE(ManyToManyRows(*model, 102).empty());
    // Set again so that the next load starts from the same flags, whatever the load before did to
    // them.
    boxesDirty();
    // An entity without place makes every later kind read its clean rows too.
    s.Sql("UPDATE ManyToManyAssociation SET uid = 0; UPDATE Entity SET visPositionX = NULL WHERE uid = 100");
    EXPECT_EQ("Invalid UID object value. UID can't be NULL or 0", VkTest::MessageOf([&] { LoadProject(s, *model); }));
}

TEST(DiagramManyToMany, MissingColoursReachTheSideLinesInTheSameLoad)
{
    for (bool varied : {false, true})
    {
        // Each pass needs a fresh store: colours saved by the first pass would no longer be
        // missing in the second.
        CRelationStore s;
        CMembers fixture(s);
        s.AddManyToMany(fixture.membership, {fixture.user, fixture.group}, 600);
        s.AddManyToMany(fixture.membership, {fixture.user}, 610);
        s.Flush();
        CBoundModel model;
        Logic::stLoaderSettings settings;
        settings.m_bVariedRelationLineColors = varied;
        LoadProject(s, *model, settings);
        // Sorting by uid puts the colour of association 600 at index 0 and that of 610 at index 1;
        // the pairs below rely on this.
        const std::vector<std::string> stored = s.Rows("SELECT visColor FROM ManyToManyAssociation ORDER BY uid");
        ASSERT_EQ(2u, stored.size());
        if (!varied)
            EXPECT_EQ((std::vector<std::string>{"#969696", "#969696"}), stored);
        else
            EXPECT_NE(stored[0], stored[1]);
        // Each pair holds a side line's uid and the index of its association's stored colour. The
        // leading # is cut off and the rest read as hexadecimal, so "#969696" becomes 9868950,
        // which must equal the line's colour number after this one load.
        for (const auto& line : {std::make_pair(601L, 0), std::make_pair(602L, 0), std::make_pair(611L, 1)})
            EXPECT_EQ(std::stoul(stored[line.second].substr(1), nullptr, 16),
                      Find<CForeignKeyRelation>(*model, line.first)->m_color)
                << line.first;
    }
}

namespace ManyToManyTest
{
// Every kind in one project without stored places: a region with a comment and a universal
// object, a module with both as well, two children of one base (one hiding its inherited rows),
// a join entity whose many-to-many row is its widest, collections and every line.
struct CEveryKind
{
    // The order of the AddEntity calls matters: the deletion test addresses User as id 1 and L as
    // id 3 in raw SQL. Adding an entity before them or swapping them would make those statements
    // delete the wrong rows.
    explicit CEveryKind(CRelationStore& s)
    {
        shop = s.AddModule("Shop", nullptr, 10);
        area = s.AddRegion(shop, OrmModel::XRegion(), "Area", nullptr, 30);
        s.Flush();
        user = s.AddEntity(shop, OrmModel::XRegion(), "User", nullptr, 100);
        group = s.AddEntity(shop, OrmModel::XRegion(), "Group", nullptr, 101);
        // The one-letter name, with "id" as the only field, keeps the box narrow, so its width has
        // to come from the text "User <--> Group".
        link = s.AddEntity(shop, OrmModel::XRegion(), "L", nullptr, 102);
        admin = s.AddEntity(shop, OrmModel::XRegion(), "Admin", nullptr, 103);
        guest = s.AddEntity(shop, area, "Guest", nullptr, 104);
        address = s.AddEntity(shop, area, "Address", nullptr, 105);
        // Gives User the fields field0 to field3 with uids 2000 to 2003 and positions 1 to 4. The
        // deletion test lists exactly these uids.
        for (int i = 0; i < 4; ++i)
            s.AddField(user, {("field" + std::to_string(i)).c_str(), 2000 + i, i + 1});
        s.AddField(link, {"id", 2100, 1});
        s.AddField(admin, {"level", 2200, 1});
        addresses = s.AddCollection(shop, area, "Addresses", 200);
        s.AddCollection(shop, OrmModel::XRegion(), nullptr, 201);
        s.AddComment(shop, area, "Region note", "A comment in the region", 300);
        s.AddComment(shop, OrmModel::XRegion(), "Module note", "A comment in the module", 301);
        s.AddUniversalObject(shop, area, "Logger", "Acme", "Service", "singleton", 400);
        s.AddUniversalObject(shop, OrmModel::XRegion(), "Mailer", nullptr, "Service", "transient", 401);
        s.AddAssociation(user, group, "belongs", 500, FlagTrue, FlagFalse, FlagTrue);
        s.AddAssociation(user, address, "lives at", 501, FlagFalse, FlagTrue, FlagFalse);
        s.AddAssociationCollection(user, addresses, 600, FlagFalse, FlagTrue);
        s.AddEmbedded(group, address, 700, 1);
        s.AddEmbeddedCollection(group, addresses, 800, 0);
        s.AddCollectionEntity(addresses, address, 900);
        s.Inherit(admin, user, 1000);
        // Guest and Admin inherit the same four fields from User, but only Guest hides them, so
        // the two boxes must end up with different heights from the same base.
        s.Inherit(guest, user, 1001)->SetVisHideDerived(true);
        s.AddManyToMany(link, {user, group}, 1100, "members");
        s.Flush();
    }
    OrmModel::XModule shop;
    OrmModel::XRegion area;
    OrmModel::XEntity user, group, link, admin, guest, address;
    OrmModel::XCollection addresses;
};
} // namespace ManyToManyTest

TEST(DiagramEveryKind, TheLaidOutProjectHasNoOverlapsOnceRowsAreHiddenAndAdded)
{
    CRelationStore s;
    CEveryKind fixture(s);
    CBoundModel model;
    Logic::CDiagramInitter().InitDiagram(*model);
    LoadProject(s, *model);
    // The join entity shows its many-to-many row; the hiding child no inherited rows.
    EXPECT_EQ((std::vector<std::string>{"User <--> Group"}), ManyToManyRows(*model, 102));
    // Group 1 holds the inherited rows; for Guest it must not be shown.
    EXPECT_FALSE(Find<CTable>(*model, 104)->GetGroup(1)->m_shown);
    int boxes = 0;
    ExpectPlacedWithoutOverlaps(model.model, boxes);
    // One module, one region, six entities, two collections, two comments and two universal
    // objects make 14. A new box in the fixture changes this number.
    EXPECT_EQ(14, boxes);
    // Every box's stored size is the size it is drawn with.
    for (long uid : {100L, 102L, 103L, 104L})
    {
        auto* table = Find<CTable>(*model, uid);
        const Diagram::CSizeQuarto& size = *table->GetPtrRetrieveSize();
        // The stored size is split into two parts per axis, and their sum must match the drawn
        // right and bottom extent. Both sides are compared as text of the form "width|height",
        // with the drawn values cut to whole numbers.
        EXPECT_EQ(
            std::to_string(int(size.GetSizeRight())) + "|" + std::to_string(int(size.GetSizeBottom())),
            Cell(s, "SELECT visSizeX + visSizeX2, visSizeY + visSizeY2 FROM Entity WHERE uid = " + std::to_string(uid)))
            << uid;
    }
}

TEST(DiagramEveryKind, ASecondLoadAfterAnEntityIsDeletedRemovesWhatHangsOnIt)
{
    CRelationStore s;
    CEveryKind fixture(s);
    CBoundModel model;
    LoadProject(s, *model);
    // Objects that must vanish are first shown to exist; otherwise the null checks after the
    // second load would also pass for something that was never loaded.
    ASSERT_NE(nullptr, model->GetObjectByUID(1100));
    // The base entity goes: its lines, its rows and the rows derived from them in the child box.
    const long gone[] = {500, 501, 600, 1000, 1001, 1101};
    for (long uid : gone)
        ASSERT_NE(nullptr, model->GetObjectByUID(uid)) << uid;
    ASSERT_FALSE(RowNames(*model, 103, 1).empty());
    // Id 1 is User, the first entity added. Rows that refer to it are deleted before the entity
    // itself.
    s.Sql("DELETE FROM Association WHERE fromEntity_id = 1; DELETE FROM AssociationCollection; DELETE FROM "
          "ManyToManyAssociationEntity WHERE destinationEntity_id = 1; DELETE FROM InheritanceChild; DELETE FROM "
          "InheritanceParent; DELETE FROM Field WHERE entity_id = 1; DELETE FROM Entity WHERE id = 1");
    for (int uid : {100, 2000, 2001, 2002, 2003})
        s.Sql(
            ("INSERT INTO DeletedObject (objectUid, ownerProject_id) VALUES (" + std::to_string(uid) + ", 1)").c_str());
    // The join entity goes too, with its many-to-many row.
    s.Sql("DELETE FROM ManyToManyAssociationEntity; DELETE FROM ManyToManyAssociation; DELETE FROM Field WHERE "
          "entity_id = 3; DELETE FROM Entity WHERE id = 3");
    s.Sql("INSERT INTO DeletedObject (objectUid, ownerProject_id) VALUES (102, 1)");
    s.Sql("INSERT INTO DeletedObject (objectUid, ownerProject_id) VALUES (2100, 1)");
    LoadProject(s, *model);
    for (long uid : {100L, 102L, 500L, 501L, 600L, 1000L, 1001L, 1100L, 1101L, 1102L, 2000L})
        EXPECT_EQ(nullptr, model->GetObjectByUID(uid)) << uid;
    // Admin's box stays, but the rows it inherited from User are gone.
    EXPECT_TRUE(RowNames(*model, 103, 1).empty());
    EXPECT_NE(nullptr, model->GetObjectByUID(700));
    size_t lines = 0;
    for (Diagram::CObjectRelation* line : model->GetRelations().GetChildren())
    {
        ++lines;
        auto* single = dynamic_cast<Diagram::CObjectRelationSingle*>(line);
        ASSERT_NE(single, nullptr);
    }
    // The embedded, embedded-collection and collection-member lines stay.
    EXPECT_EQ(3u, lines);
    // A third load over what is left runs clean.
    EXPECT_EQ("<no exception>", VkTest::MessageOf([&] { LoadProject(s, *model); }));
}
