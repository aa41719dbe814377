// The relation serializers on the lines between boxes: end symbols, colours, captions and
// stored positions, reuse and replacement of lines, the boxes an end may name, and the
// store-back that each line's type number routes to its own table.
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableGroup.h"
#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "Logic/diagramLogic/diagramSerializerCore.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "Logic/diagramLogic/diagramSerializerSave.h"
#include "relationStore.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace RelationLineTest
{
using namespace DiagramLogicTest;
using Diagram::ERD::CCollection;
using Diagram::ERD::CCollectionRelation;
using Diagram::ERD::CEmbeddedRelation;
using Diagram::ERD::CForeignKeyRelation;
using Diagram::ERD::CInheritanceRelation;
using Diagram::ERD::CTable;

// The colours are written as 0xRRGGBB, and their order matters: the tests on varied colours expect
// the next line to take the next entry, with the first following the last.
const unsigned kLinePalette[] = {0xCDC32B, 0xF4931F, 0xB31F24, 0xC774AF, 0x8A54A2,
                                 0x2E63AF, 0x00B4D0, 0xA8A8A8, 0x0A783D, 0x61D351};
int LinePaletteIndex(unsigned colour)
{
    for (int i = 0; i < 10; ++i)
        if (kLinePalette[i] == colour)
            return i;
    // A colour outside the palette gives -1, which can never equal a position computed modulo 10,
    // so comparisons of the form (index + 1) % 10 fail on it without a check of their own.
    return -1;
}

// Counts the top-level entries, including those without a callback: the usual editable menu has
// seven named commands and one unnamed entry, hence 8. The object must offer a context menu.
size_t LineMenuSize(Diagram::CObject* object)
{
    return object->GetAs<Diagram::IObjectContextMenu>()->GetContextMenu()->m_children.size();
}
// Lists the callback names in menu order, so a comparison checks order as well as content. An
// entry without a callback appears as an empty string.
std::vector<std::string> LineMenu(Diagram::CObject* object)
{
    std::vector<std::string> names;
    for (const auto& child : object->GetAs<Diagram::IObjectContextMenu>()->GetContextMenu()->m_children)
        names.push_back(child.first->m_callback.toStdString());
    return names;
}

// A module with two placed regions' worth of boxes: entities, two collections and a comment.
struct CLines
{
    // Builds the common boxes with stored places. The uids tell the kinds apart: 10 is the module,
    // 30 the region, 100 to 103 the entities, 200 and 201 the collections, 300 the comment. Tests
    // name boxes by these numbers, so a change here reaches them all.
    explicit CLines(CRelationStore& s)
    {
        shop = s.AddModule("Shop", nullptr, 10, Placed(0, 0, 0, 0, 2000, 2000));
        area = s.AddRegion(shop, OrmModel::XRegion(), "Area", nullptr, 30, Placed(1500, 1500, 0, 0, 400, 400));
        // The module and region are written before the boxes that are put into the module.
        s.Flush();
        user = s.AddEntity(shop, OrmModel::XRegion(), "User", nullptr, 100, Placed(0, 0, 0, 0, 100, 60));
        group = s.AddEntity(shop, OrmModel::XRegion(), "Group", nullptr, 101, Placed(400, 0, 0, 0, 100, 60));
        address = s.AddEntity(shop, OrmModel::XRegion(), "Address", nullptr, 102, Placed(0, 400, 0, 0, 100, 60));
        order = s.AddEntity(shop, OrmModel::XRegion(), "Order", nullptr, 103, Placed(400, 400, 0, 0, 100, 60));
        // The two collections are opposites: this one has a name and no line colour, the next has
        // a line colour and no name. The checks on member captions and default colours need both.
        addresses = s.AddCollection(shop, OrmModel::XRegion(), "Addresses", 200, nullptr, Placed(800, 0, 0, 0, 80, 25));
        unnamed = s.AddCollection(shop, OrmModel::XRegion(), nullptr, 201, "#123456", Placed(800, 400, 0, 0, 80, 25));
        note = s.AddComment(shop, OrmModel::XRegion(), "Note", "text", 300, Placed(1200, 0, 0, 0, 80, 40));
        s.Flush();
    }
    OrmModel::XModule shop;
    OrmModel::XRegion area;
    OrmModel::XEntity user, group, address, order;
    OrmModel::XCollection addresses, unnamed;
    OrmModel::XComment note;
};

// Points the column at a new entity of another project (so it has no box) carrying the UID.
void PointAtStrayEntity(CDiagramStore& s, const char* table, const char* column, int uid)
{
    // The stray row belongs to project 2 and is not dirty, so a load of the first project makes no
    // box for it although its uid matches an existing one.
    s.Sql(("INSERT INTO Entity (localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) VALUES "
           "('Stray', 'Stray', " +
           std::to_string(uid) + ", 'stray', 1, 2, 0)")
              .c_str());
    // The highest id is that of the row just inserted. The UPDATE has no condition and repoints
    // every row of the table, so it suits a table with a single relation.
    s.Sql((std::string("UPDATE ") + table + " SET " + column + " = (SELECT max(id) FROM Entity)").c_str());
}

// Sets the two colour flags apart from each other and leaves the other loader settings at their
// defaults.
Logic::stLoaderSettings Varied(bool relations, bool inheritance = false)
{
    Logic::stLoaderSettings settings;
    settings.m_bVariedRelationLineColors = relations;
    settings.m_bVariedInheritanceLineColors = inheritance;
    return settings;
}
} // namespace RelationLineTest
using namespace RelationLineTest;

TEST(DiagramAssociationLines, EndSymbolsFollowTheFlagsAndANullFlagReadsFalse)
{
    struct stCase
    {
        TenmFlag manyOwners, manyInverse, parentRequired;
        int from, to;
    };
    // In these cases the from symbol is 2 for many owners and 0 otherwise. The to symbol adds 2
    // for many on the inverse side and 1 for a required parent: {null, true, true} gives 0 and 2 +
    // 1 = 3. Null counts as false in the sum.
    const stCase cases[] = {
        {FlagTrue, FlagTrue, FlagNull, 2, 2},   {FlagFalse, FlagFalse, FlagTrue, 0, 1},
        {FlagNull, FlagTrue, FlagTrue, 0, 3},   {FlagNull, FlagNull, FlagNull, 0, 0},
        {FlagTrue, FlagFalse, FlagFalse, 2, 0}, {FlagFalse, FlagTrue, FlagFalse, 0, 2},
    };
    CRelationStore s;
    CLines fixture(s);
    int uid = 500;
    for (const stCase& c : cases)
        s.AddAssociation(fixture.user, fixture.group, "owns", uid++, c.manyOwners, c.manyInverse, c.parentRequired);
    s.Flush();
    CBoundModel model;
    LoadProject(s, *model);
    // Restarts at 500 so that the checks meet the lines in the order they were added: the third
    // case is uid 502 in both loops.
    uid = 500;
    for (const stCase& c : cases)
    {
        auto* line = Find<CForeignKeyRelation>(*model, uid);
        ASSERT_NE(line, nullptr) << uid;
        EXPECT_EQ(7, line->GetDiagramType());
        // The ends are compared by pointer: the line must hold the very boxes of this model, not
        // equal ones.
        EXPECT_EQ(Find<CTable>(*model, 100), line->m_firstObject);
        EXPECT_EQ(Find<CTable>(*model, 101), line->m_secondObject);
        EXPECT_EQ(c.from, line->m_firstSymbol->m_symbolType) << uid;
        EXPECT_EQ(c.to, line->m_secondSymbol->m_symbolType) << uid;
        EXPECT_EQ("owns", line->m_captionText.toStdString());
        EXPECT_TRUE(line->m_captionVisible);
        ++uid;
    }
    auto* first = Find<CForeignKeyRelation>(*model, 500);
    // The custom id carries the row's id and not its uid: the first association stored has id 1
    // and uid 500.
    EXPECT_EQ("ASSOCIATION|1", first->GetCustomId().toStdString());
    EXPECT_EQ(1, first->GetInternalID());
}

TEST(DiagramAssociationLines, MissingColoursAreStoredAndDrawnInTheSameLoad)
{
    {
        CRelationStore s;
        CLines fixture(s);
        // No colour is given here, so the load has to choose one; the next association brings its
        // own.
        s.AddAssociation(fixture.user, fixture.group, nullptr, 500);
        s.AddAssociation(fixture.user, fixture.order, nullptr, 501, FlagNull, FlagNull, FlagNull, "#FF004080");
        s.Flush();
        CBoundModel model;
        LoadProject(s, *model);
        // With the colour flags at their defaults a line without a stored colour is drawn in grey
        // 0x969696.
        EXPECT_EQ(0x969696u, Find<CForeignKeyRelation>(*model, 500)->m_color);
        // A stored colour with alpha colours the line with its red, green and blue.
        EXPECT_EQ(0xFF0040u, Find<CForeignKeyRelation>(*model, 501)->m_color);
        // A clean row read in full (the project lost an extent) gets its colour stored, and no
        // line in the diagram drawn before.
        OrmModel::XAssociation clean = s.AddAssociation(fixture.group, fixture.order, nullptr, 502);
        s.Flush();
        // The flag is cleared after the flush and directly in the table, so that row 502 is clean
        // when the next load looks at it.
        s.Sql("UPDATE Association SET tmpDirtyFlag = 0 WHERE uid = 502");
        s.Sql("UPDATE Project SET visSizeX = NULL");
        LoadProject(s, *model);
        EXPECT_EQ(nullptr, model->GetObjectByUID(502));
        // Row 501 keeps its full eight digits: the alpha is left out when drawing, not cut from
        // the store.
        EXPECT_EQ((std::vector<std::string>{"500|#969696", "501|#FF004080", "502|#969696"}),
                  s.Rows("SELECT uid, visColor FROM Association ORDER BY uid"));
    }
    {
        CRelationStore s;
        CLines fixture(s);
        s.AddAssociation(fixture.user, fixture.group, nullptr, 500);
        s.AddAssociation(fixture.user, fixture.order, nullptr, 501);
        s.Flush();
        CBoundModel model;
        LoadProject(s, *model, Varied(true));
        const unsigned a = Find<CForeignKeyRelation>(*model, 500)->m_color;
        const unsigned b = Find<CForeignKeyRelation>(*model, 501)->m_color;
        // Where the rotation starts is left open. The test asks that the first colour is in the
        // palette and that the second follows it, so index 9 is followed by index 0.
        ASSERT_GE(LinePaletteIndex(a), 0);
        EXPECT_EQ((LinePaletteIndex(a) + 1) % 10, LinePaletteIndex(b));
        const std::vector<std::string> stored = s.Rows("SELECT visColor FROM Association ORDER BY uid");
        ASSERT_EQ(2u, stored.size());
        // The stored text without its "#" is read as hexadecimal: "#CDC32B" gives 0xCDC32B, the
        // same number the line is drawn with.
        EXPECT_EQ(a, std::stoul(stored[0].substr(1), nullptr, 16));
        EXPECT_EQ(b, std::stoul(stored[1].substr(1), nullptr, 16));
    }
}

TEST(DiagramAssociationLines, StoredPositionsDecodeAndTheStoreBackCutsTowardZero)
{
    CRelationStore s;
    CLines fixture(s);
    OrmModel::XAssociation split = s.AddAssociation(fixture.user, fixture.group, "owns", 500);
    split->SetVisSplit(true);
    split->SetVisCaption1PositionX(10);
    split->SetVisCaption1PositionY(-20);
    split->SetVisCaption2PositionX(30);
    split->SetVisCaption2PositionY(40);
    split->SetVisCenterPositionX(5);
    split->SetVisCenterPositionY(6);
    OrmModel::XAssociation half = s.AddAssociation(fixture.user, fixture.order, "", 501);
    // Sets x and leaves y null. Half a position does not count as one, so the line is expected to
    // report none.
    half->SetVisCaption1PositionX(7);
    s.Flush();
    // Without an editor nothing is initialised: the lines keep what the rows gave them.
    Diagram::ERD::CModel* model = new Diagram::ERD::CModel();
    LoadProject(s, *model);
    auto* first = Find<CForeignKeyRelation>(*model, 500);
    auto* second = Find<CForeignKeyRelation>(*model, 501);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->IsSplit());
    EXPECT_EQ(Diagram::CPosition(10, -20), first->GetCaptionPosition());
    EXPECT_EQ(Diagram::CPosition(30, 40), first->GetCaptionSecondPosition());
    EXPECT_TRUE(second->GetCaptionPosition().IsNone());
    EXPECT_TRUE(second->GetCaptionSecondPosition().IsNone());
    // An empty caption is not shown.
    EXPECT_FALSE(second->m_captionVisible);

    // The fractions are chosen to show the direction of the cut: 12.9 becomes 12, and -3.7 becomes
    // -3, where rounding down would give -4.
    first->SetCaptionPosition(Diagram::CPosition(12.9, -3.7));
    // Taking the second caption's position away must also clear the 30 and 40 the row had before.
    first->SetCaptionSecondPosition(Diagram::CPosition::None);
    Logic::CDiagramSerializerSave save(s.em);
    save.StoreRearrangedObjectInfo(first);
    // The store-back goes through the entity manager, so the flush must come before the table is
    // read.
    s.Flush();
    // The query prints a null column as 2147483646, so the last two numbers read the same whether
    // the columns hold null or that number.
    EXPECT_EQ("12|-3|2147483646|2147483646",
              Cell(s, "SELECT visCaption1PositionX, visCaption1PositionY, coalesce(visCaption2PositionX, 2147483646), "
                      "coalesce(visCaption2PositionY, 2147483646) FROM Association WHERE uid = 500"));
    // Another kind's object is refused.
    Logic::CDiagramSerializerCore::InitObjectSerializers();
    // Serializers are looked up by the type name of their row class. The result is dereferenced at
    // once, so the registration above has to run first.
    Logic::CDiagramSerializerObjectBase& associations =
        *Logic::CDiagramSerializerCore::GetSerializerForObject(typeid(OrmModel::ProjectModel::Association).name());
    auto* note = new Diagram::ERD::CComment(999);
    model->AddChild(note);
    // The row handed over is a valid association, so the comment object alone causes the refusal.
    // The second call turns this round: a valid line with an empty row object.
    Velkor::Orm::XOrmObjectBase object;
    object.Attach(split.GetPtr());
    EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
              VkTest::MessageOf([&] { associations.SaveDiagramObject(note, object); }));
    Velkor::Orm::XOrmObjectBase none;
    EXPECT_EQ("Diagram serialization - Invalid orm object cast.",
              VkTest::MessageOf([&] { associations.SaveDiagramObject(first, none); }));
    // No editor owns this model, so the test has to end it itself.
    model->Delete();
}

TEST(DiagramAssociationLines, ReusedMovedAndEmptyCaptionedLines)
{
    CRelationStore s;
    CLines fixture(s);
    OrmModel::XAssociation a = s.AddAssociation(fixture.user, fixture.group, "owns", 500);
    s.Flush();
    CBoundModel model;
    LoadProject(s, *model);
    auto* line = Find<CForeignKeyRelation>(*model, 500);
    ASSERT_NE(line, nullptr);
    // The size of the first menu is kept as the measure: a second fill that added the entries
    // again would give a larger number.
    const size_t items = LineMenuSize(line);
    EXPECT_EQ((std::vector<std::string>{"AssociationEntityEdit", "AssociationEntityRemove", "LocateObject", "Cut",
                                        "Copy", "Paste", "Duplicate", ""}),
              LineMenu(line));

    // A second fill of the unchanged dirty row keeps the line and its one menu; an empty caption
    // hides the caption and keeps the text.
    a->SetCaption("");
    // The new caption is persisted and flushed first; the dirty flag is then set straight in the
    // table, so that the next load reads the row again.
    s.em.Persist(a.GetPtr());
    s.Flush();
    s.Sql("UPDATE Association SET tmpDirtyFlag = 1");
    LoadProject(s, *model);
    // The same pointer shows that the line was filled again in place and not replaced.
    EXPECT_EQ(line, Find<CForeignKeyRelation>(*model, 500));
    EXPECT_EQ(items, LineMenuSize(line));
    EXPECT_EQ("owns", line->m_captionText.toStdString());
    EXPECT_FALSE(line->m_captionVisible);
    EXPECT_EQ(nullptr, line->m_caption);

    // Moved to another entity: the old line goes, a new one with its menu joins the new boxes.
    a->SetToEntity(fixture.order);
    s.em.Persist(a.GetPtr());
    s.Flush();
    s.Sql("UPDATE Association SET tmpDirtyFlag = 1");
    // This load replaces the line object, so the pointer line must not be used after it; the new
    // object is looked up again.
    LoadProject(s, *model);
    auto* moved = Find<CForeignKeyRelation>(*model, 500);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(Find<CTable>(*model, 103), moved->m_secondObject);
    EXPECT_EQ(items, LineMenuSize(moved));
    size_t lines = 0;
    // The qualified call picks the model's list of relations. Counting the association lines in it
    // shows that the old line left the model, which a lookup by uid would not reveal.
    for (Diagram::CObjectRelation* child : model->Diagram::IObjectChildren<Diagram::CObjectRelation>::GetChildren())
        lines += dynamic_cast<CForeignKeyRelation*>(child) ? 1 : 0;
    EXPECT_EQ(1u, lines);
}

TEST(DiagramAssociationLines, AnEndThatIsNoEntityBoxRaisesWithItsUid)
{
    // The to end names an entity of another project whose UID is that of a box of another kind.
    const int cases[] = {200, 300, 30, 10};
    // The four uids belong to a collection, a comment, a region and the module. Each is a box in
    // the model, so finding the uid is not enough: the box must be an entity's.
    for (int uid : cases)
    {
        CRelationStore s;
        CLines fixture(s);
        s.AddAssociation(fixture.user, fixture.group, nullptr, 500);
        s.Flush();
        PointAtStrayEntity(s, "Association", "toEntity_id", uid);
        // A new model for each case keeps a load that was broken off from affecting the next one.
        CBoundModel model;
        // The message says UUID but prints the uid: for the collection it ends in [200].
        EXPECT_EQ("Invalid parent object UUID [" + std::to_string(uid) + "]",
                  VkTest::MessageOf([&] { LoadProject(s, *model); }));
    }
    CRelationStore s;
    CLines fixture(s);
    s.AddAssociation(fixture.user, fixture.group, nullptr, 500);
    s.Flush();
    s.Sql("UPDATE Association SET toEntity_id = NULL");
    CBoundModel model;
    // Without an entity at the to end there is no uid to print, and the message shows 2147483646
    // in its place.
    EXPECT_EQ("Invalid parent object UUID [2147483646]", VkTest::MessageOf([&] { LoadProject(s, *model); }));
}

namespace RelationLineTest
{
// Every other kind of line over the boxes of CLines, with two inheritances of one base.
struct CAllLines : CLines
{
    // Adds the remaining kinds of line with uids in blocks: 600 associations to collections, 700
    // embedded entities, 800 embedded collections, 900 collection members, 1000 inheritances and
    // 1100 the many-to-many association. User gets two fields, so its children have something to
    // inherit.
    explicit CAllLines(CRelationStore& s) : CLines(s)
    {
        s.AddField(user, {"id", 5001, 1});
        s.AddField(user, {"login", 5002, 2});
        s.AddAssociationCollection(user, addresses, 600, FlagFalse, FlagTrue);
        s.AddAssociationCollection(group, addresses, 601, FlagTrue, FlagNull);
        s.AddEmbedded(user, address, 700, 0);
        s.AddEmbedded(group, address, 701, 1);
        s.AddEmbeddedCollection(order, addresses, 800, 1);
        s.AddCollectionEntity(addresses, address, 900);
        s.AddCollectionEntity(unnamed, order, 901);
        // Both children inherit from User, and one of them hides its derived rows, so a load that
        // applied the flag to the wrong box would show.
        s.Inherit(group, user, 1000);
        OrmModel::XInheritanceChild hidden = s.Inherit(order, user, 1001);
        hidden->SetVisHideDerived(true);
        // The association has uid 1100 and its two sides take the uids after it: 1101 leads to
        // User and 1102 to Group.
        OrmModel::XManyToManyAssociation members = s.AddManyToMany(order, {user, group}, 1100, "members", "#00FF00");
        // The side rows must be in the table before the UPDATE below can find uid 1101.
        s.Flush();
        // The first side is split and has its positions.
        s.Sql("UPDATE ManyToManyAssociationEntity SET visSplit = 1, visCaption1PositionX = 11, visCaption1PositionY = "
              "12, visCaption2PositionX = 13, visCaption2PositionY = 14 WHERE uid = 1101");
    }
};

template <class Line>
Line* LineOf(Diagram::ERD::CModel& model, long uid)
{
    return Find<Line>(model, uid);
}
} // namespace RelationLineTest

TEST(DiagramRelationLines, EveryKindJoinsItsBoxesWithItsTypeAndSymbols)
{
    CRelationStore s;
    CAllLines fixture(s);
    CBoundModel model;
    LoadProject(s, *model);
    struct stCase
    {
        long uid;
        Diagram::CObjectRelationSingle* line;
        int type;
        long from, to;
        int fromSymbol, toSymbol;
    };
    // Short lookups for the table of cases. Here em finds an embedded relation and is not the
    // entity manager.
    auto fk = [&](long uid) { return LineOf<CForeignKeyRelation>(*model, uid); };
    auto em = [&](long uid) { return LineOf<CEmbeddedRelation>(*model, uid); };
    auto ce = [&](long uid) { return LineOf<CCollectionRelation>(*model, uid); };
    auto in = [&](long uid) { return LineOf<CInheritanceRelation>(*model, uid); };
    // Reads the ends and symbols through the concrete line class. If no class matches, the four
    // results stay as the caller set them.
    auto ends = [&](Diagram::CObjectRelationSingle* line, long& from, long& to, int& a, int& b) {
        if (auto* l = dynamic_cast<CForeignKeyRelation*>(line))
            from = l->m_firstObject->GetUID(), to = l->m_secondObject->GetUID(), a = l->m_firstSymbol->m_symbolType,
            b = l->m_secondSymbol->m_symbolType;
        else if (auto* l = dynamic_cast<CEmbeddedRelation*>(line))
            from = l->m_firstObject->GetUID(), to = l->m_secondObject->GetUID(), a = l->m_firstSymbol->m_symbolType,
            b = l->m_secondSymbol->m_symbolType;
        else if (auto* l = dynamic_cast<CCollectionRelation*>(line))
            from = l->m_firstObject->GetUID(), to = l->m_secondObject->GetUID(), a = l->m_firstSymbol->m_symbolType,
            b = l->m_secondSymbol->m_symbolType;
        else if (auto* l = dynamic_cast<CInheritanceRelation*>(line))
            from = l->m_firstObject->GetUID(), to = l->m_secondObject->GetUID(), a = l->m_firstSymbol->m_symbolType,
            b = l->m_secondSymbol->m_symbolType;
    };
    const stCase cases[] = {
        {600, fk(600), 8, 100, 200, 0, 2},    {601, fk(601), 8, 101, 200, 2, 0},
        {700, em(700), 9, 100, 102, 1, 0},    {701, em(701), 9, 101, 102, 1, 2},
        {800, em(800), 10, 103, 200, 1, 2},   {900, ce(900), 17, 200, 102, 0, 1},
        {901, ce(901), 17, 201, 103, 0, 1},   {1000, in(1000), 11, 100, 101, 0, 1},
        {1001, in(1001), 11, 100, 103, 0, 1}, {1101, fk(1101), 14, 103, 100, 2, 0},
        {1102, fk(1102), 14, 103, 101, 2, 0},
    };
    for (const stCase& c : cases)
    {
        ASSERT_NE(c.line, nullptr) << c.uid;
        EXPECT_EQ(c.type, c.line->GetDiagramType()) << c.uid;
        long from = 0, to = 0;
        // The symbols start at -1 and the uids at 0, values that occur in no case, so a line that
        // was not recognised fails the checks.
        int a = -1, b = -1;
        ends(c.line, from, to, a, b);
        EXPECT_EQ(c.from, from) << c.uid;
        EXPECT_EQ(c.to, to) << c.uid;
        EXPECT_EQ(c.fromSymbol, a) << c.uid;
        EXPECT_EQ(c.toSymbol, b) << c.uid;
    }
    // Collection members: the composed caption, none without a collection name; the collection's
    // line colour, and the default grey without one, which is not stored.
    EXPECT_EQ("Address in Addresses", ce(900)->m_captionText.toStdString());
    EXPECT_TRUE(ce(900)->m_captionVisible);
    // This member belongs to the collection without a name, so there is nothing to compose a
    // caption from.
    EXPECT_FALSE(ce(901)->m_captionVisible);
    EXPECT_EQ("", Find<CCollection>(*model, 201)->m_name.toStdString());
    EXPECT_EQ(0x969696u, ce(900)->m_color);
    EXPECT_EQ(0x123456u, ce(901)->m_color);
    // The first collection contributes an empty string and the second its colour, which gives
    // "|#123456". Had the default grey been stored, it would stand before the bar.
    EXPECT_EQ("|#123456", Cell(s, "SELECT group_concat(coalesce(visLineColor, ''), '|') FROM Collection"));
    // Inheritance: the hidden child's inherited rows are hidden, the other child's shown, the
    // base box untouched.
    EXPECT_TRUE(Find<CTable>(*model, 101)->GetGroup(1)->m_shown);
    EXPECT_FALSE(Find<CTable>(*model, 103)->GetGroup(1)->m_shown);
    EXPECT_TRUE(Find<CTable>(*model, 100)->GetGroup(1)->m_shown);
    // Many-to-many sides: the association's caption and colour, each side its own split and places.
    for (long uid : {1101L, 1102L})
    {
        EXPECT_EQ("members", fk(uid)->m_captionText.toStdString()) << uid;
        EXPECT_EQ(0x00FF00u, fk(uid)->m_color) << uid;
        // The two sides are the first rows of their table, so uid 1101 carries row id 1 and uid
        // 1102 row id 2.
        EXPECT_EQ("MANYTOMANYENTITY|" + std::to_string(uid - 1100), fk(uid)->GetCustomId().toStdString());
    }
    // Just side 1101 was split in the table, so its neighbour shows that split is not shared
    // through the association.
    EXPECT_TRUE(fk(1101)->IsSplit());
    EXPECT_FALSE(fk(1102)->IsSplit());
    EXPECT_EQ(Diagram::CPosition(11, 12), fk(1101)->GetCaptionPosition());
    EXPECT_EQ(Diagram::CPosition(13, 14), fk(1101)->GetCaptionSecondPosition());
    // Menus of every kind, the collection member's with the collection's remove.
    EXPECT_EQ((std::vector<std::string>{"CollectionEntityEdit", "CollectionEntityRemove", "CollectionRemove",
                                        "LocateObject", "Cut", "Copy", "Paste", "Duplicate", ""}),
              LineMenu(ce(900)));
    const std::pair<long, const char*> edits[] = {{600, "AssociationCollectionEdit"},
                                                  {700, "EmbeddedEntityEdit"},
                                                  {800, "EmbeddedCollectionEdit"},
                                                  {1000, "InheritanceEdit"},
                                                  {1101, "ManyToManyEntityEdit"}};
    for (const auto& edit : edits)
    {
        const std::vector<std::string> items = LineMenu(Find<Diagram::CObject>(*model, edit.first));
        // Stops here on a wrong size, because the first two entries are read below. The collection
        // member is left out of this list: its extra CollectionRemove makes nine.
        ASSERT_EQ(8u, items.size()) << edit.first;
        EXPECT_EQ(edit.second, items[0]);
        // Swaps the last four letters for "Remove": "InheritanceEdit" becomes "InheritanceRemove".
        EXPECT_EQ(std::string(edit.second).replace(std::string(edit.second).size() - 4, 4, "Remove"), items[1]);
    }
}

TEST(DiagramRelationLines, ReadOnlyMenusHoldTheEditItemAndLocateOnly)
{
    CRelationStore s;
    CAllLines fixture(s);
    s.AddAssociation(fixture.user, fixture.group, nullptr, 500);
    s.Flush();
    CBoundModel model;
    Logic::stLoaderSettings settings;
    // Set before the load, since the menus are built while the lines are loaded.
    settings.m_bReadOnly = true;
    LoadProject(s, *model, settings);
    const std::pair<long, const char*> edits[] = {{500, "AssociationEntityEdit"}, {600, "AssociationCollectionEdit"},
                                                  {700, "EmbeddedEntityEdit"},    {800, "EmbeddedCollectionEdit"},
                                                  {900, "CollectionEntityEdit"},  {1000, "InheritanceEdit"},
                                                  {1101, "ManyToManyEntityEdit"}};
    // The whole list is compared, so a leftover clipboard command, remove command or unnamed entry
    // would fail.
    for (const auto& edit : edits)
        EXPECT_EQ((std::vector<std::string>{edit.second, "LocateObject"}),
                  LineMenu(Find<Diagram::CObject>(*model, edit.first)))
            << edit.first;
}

TEST(DiagramRelationLines, SwappedEmbeddedBoxesAndARefreshFromADirtyCollectionOnly)
{
    CRelationStore s;
    CAllLines fixture(s);
    CBoundModel model;
    LoadProject(s, *model);
    // The pointer is kept over the next load, which must fill this line again and not replace it.
    auto* member = Find<CCollectionRelation>(*model, 900);
    ASSERT_NE(member, nullptr);
    // Only the collection is dirty: its member line is filled again with the new name.
    s.Sql("UPDATE Collection SET localName = 'Homes', tmpDirtyFlag = 1 WHERE uid = 200");
    LoadProject(s, *model);
    // The member's own row is clean; its caption changes because it contains the collection's
    // name.
    EXPECT_EQ(member, Find<CCollectionRelation>(*model, 900));
    EXPECT_EQ("Address in Homes", member->m_captionText.toStdString());

    // The embedded boxes swapped: a new line between them, with its menu.
    s.Sql("UPDATE Embedded SET fromEntity_id = toEntity_id, toEntity_id = fromEntity_id, tmpDirtyFlag = 1 WHERE uid "
          "= 700");
    LoadProject(s, *model);
    auto* swapped = Find<CEmbeddedRelation>(*model, 700);
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(102, swapped->m_firstObject->GetUID());
    EXPECT_EQ(100, swapped->m_secondObject->GetUID());
    EXPECT_EQ(8u, LineMenuSize(swapped));
}

TEST(DiagramRelationLines, InheritanceColoursFollowTheirOwnFlag)
{
    struct stCase
    {
        bool relations, inheritance;
    };
    // The relation flag is on in both cases, so a difference in the result comes from the
    // inheritance flag.
    for (const stCase c : {stCase{true, false}, stCase{true, true}})
    {
        CRelationStore s;
        CLines fixture(s);
        s.AddAssociation(fixture.user, fixture.group, nullptr, 500);
        s.Inherit(fixture.order, fixture.user, 1000);
        s.AddEmbedded(fixture.user, fixture.address, 700, 0);
        s.Flush();
        CBoundModel model;
        // Loads into a fresh model and store, so the colours chosen in the first case are not
        // found as stored ones in the second.
        LoadProject(s, *model, Varied(c.relations, c.inheritance));
        const int association = LinePaletteIndex(Find<CForeignKeyRelation>(*model, 500)->m_color);
        const unsigned inheritance = Find<CInheritanceRelation>(*model, 1000)->m_color;
        const int embedded = LinePaletteIndex(Find<CEmbeddedRelation>(*model, 700)->m_color);
        ASSERT_GE(association, 0);
        if (!c.inheritance)
        {
            EXPECT_EQ(0x969696u, inheritance);
            EXPECT_EQ((association + 1) % 10, embedded);
        }
        else
        {
            // One rotation: association, inheritance, embedded.
            EXPECT_EQ((association + 1) % 10, LinePaletteIndex(inheritance));
            EXPECT_EQ((association + 2) % 10, embedded);
        }
    }
}

TEST(DiagramRelationLines, TheStoreBackOfEachKindWritesOnlyItsOwnTable)
{
    CRelationStore s;
    CAllLines fixture(s);
    s.AddAssociation(fixture.user, fixture.group, "owns", 500);
    s.Flush();
    CBoundModel model;
    LoadProject(s, *model);
    // The order of the tables matters: the second number of each pair in moved is an index into
    // this list.
    const char* tables[] = {
        "Association",      "AssociationCollection",      "Embedded", "EmbeddedCollection", "CollectionEntity",
        "InheritanceChild", "ManyToManyAssociationEntity"};
    // Takes a snapshot of the position columns of the seven tables, ordered by uid, so that two
    // snapshots can be compared row by row.
    auto dump = [&] {
        std::vector<std::vector<std::string>> all;
        for (const char* table : tables)
            all.push_back(s.Rows((std::string("SELECT uid, visCaption1PositionX, visCaption1PositionY, "
                                              "visCaption2PositionX, visCaption2PositionY, visCenterPositionX, "
                                              "visCenterPositionY FROM ") +
                                  table + " ORDER BY uid")
                                     .c_str()));
        return all;
    };
    const std::pair<long, int> moved[] = {{500, 0}, {600, 1}, {700, 2}, {800, 3}, {900, 4}, {1000, 5}, {1101, 6}};
    Logic::CDiagramSerializerSave save(s.em);
    for (const auto& m : moved)
    {
        // Taken anew for each line, so what earlier rounds wrote belongs to the state before and
        // does not count as a change.
        const auto before = dump();
        Diagram::CObject* line = model->GetObjectByUID(m.first);
        ASSERT_NE(line, nullptr) << m.first;
        // The setter is reached through the concrete class. Four casts serve seven kinds, because
        // the association, its collection form and the many-to-many side share one class, and the
        // two embedded kinds another.
        if (auto* l = dynamic_cast<CForeignKeyRelation*>(line))
            l->SetCaptionPosition(Diagram::CPosition(41.7, -8.2));
        else if (auto* l = dynamic_cast<CEmbeddedRelation*>(line))
            l->SetCaptionPosition(Diagram::CPosition(41.7, -8.2));
        else if (auto* l = dynamic_cast<CCollectionRelation*>(line))
            l->SetCaptionPosition(Diagram::CPosition(41.7, -8.2));
        else if (auto* l = dynamic_cast<CInheritanceRelation*>(line))
            l->SetCaptionPosition(Diagram::CPosition(41.7, -8.2));
        // The store-back gets just the object and must find the table by itself. A wrong route
        // would change another table or leave the expected one as it was.
        save.StoreRearrangedObjectInfo(line);
        s.Flush();
        const auto after = dump();
        for (int t = 0; t < 7; ++t)
        {
            if (t != m.second)
            {
                // The other six tables must be equal to their earlier snapshot, positions of the
                // neighbouring kinds included.
                EXPECT_EQ(before[t], after[t]) << tables[t] << " after " << m.first;
                continue;
            }
            EXPECT_NE(before[t], after[t]) << tables[t];
            // Reads the moved row by its uid, so a position written to another row of the right
            // table is noticed too.
            const std::string row = Cell(s, std::string("SELECT visCaption1PositionX, visCaption1PositionY FROM ") +
                                                tables[t] + " WHERE uid = " + std::to_string(m.first));
            // Both fractions are cut toward zero: 41.7 gives 41, and -8.2 gives -8, not -9.
            EXPECT_EQ("41|-8", row) << tables[t];
        }
    }
}
