/*
 * Checks the lines that join boxes in an ERD model: how they are found or created, their codes and
 * styles, where their ends, centres and captions land, what they draw, and when they go away.
 * Boxes are put into the fixture's module and lines into the model itself; geometry is read only
 * once both have been added and initialised. Text has fixed sizes, so the expected coordinates can
 * be worked out by hand: "Person" is 6 characters, 30 units of text, in a box 38 wide and 20 high.
 * The sides of a box are given as angles: 0 is the right side, 90 the top and 180 the left.
 */
#include "Fixture.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Table.h"
#include "testing/vkProcessMemory.h"

#include <cmath>

using namespace ErdTest;

namespace
{
class RelationFixture : public ModelFixture
{
protected:
    // Name and position are set before Add, because Add runs Init and the tests rely on the box
    // fitting its name right afterwards: at left 62, "Person" puts the right edge at 62 + 38 =
    // 100.
    CTable* Box(long uid, double left, double top, QString const& name = "Box")
    {
        auto* table = new CTable(uid);
        table->m_name = name;
        table->SetPosition(left, top);
        Add(table);
        return table;
    }
    // Takes a line that was built directly with new, makes the model its parent and then
    // initialises it. Lines from the model's FindOrCreate methods are already children of the
    // model, so they need only Init.
    template <class Line>
    Line* Connect(Line* line)
    {
        model->AddChild(line);
        line->Init();
        return line;
    }
    // The result is relative, so a caption's position has to be added to that of its positioned
    // ancestor before it can be compared with a connection's, as the test of the L-shaped line
    // does.
    static CPosition At(CObjectPosition* p) { return p->GetPositionRelative(); }
};
} // namespace

// A line is found again only if UID, family and the order of its ends all match. The flag is
// written on both outcomes, so one variable can serve all the calls; the caller runs Init on a
// line that is new.
TEST_F(RelationFixture, FindOrCreateHandsOutEachLineOnce)
{
    CTable* a = Box(10, 0, 0);
    CTable* b = Box(11, 300, 0);
    bool created = false;
    CForeignKeyRelation* first = model->FindOrCreateForeignKey(500, a, b, created);
    first->Init();
    EXPECT_TRUE(created);
    EXPECT_EQ(first->GetParent(), model);
    EXPECT_EQ(model->FindOrCreateForeignKey(500, a, b, created), first);
    EXPECT_FALSE(created);
    // One connection, not two: the repeated lookup must not have attached the line to the box
    // again.
    EXPECT_EQ(a->GetConnections().size(), 1u);

    // Swapped ends: a new line; the old one is gone from the model and both boxes.
    CForeignKeyRelation* swapped = model->FindOrCreateForeignKey(500, b, a, created);
    swapped->Init();
    EXPECT_TRUE(created);
    EXPECT_EQ(model->GetObjectByUID(500), swapped);
    EXPECT_EQ(a->GetConnections().size(), 1u);
    EXPECT_EQ(b->GetConnections().size(), 1u);
    EXPECT_EQ(swapped->m_firstObject, b);

    // Another family under the same UID, or a box, is left alone.
    CInheritanceRelation* inheritance = model->FindOrCreateInheritance(500, a, b, created);
    EXPECT_TRUE(created);
    EXPECT_EQ(swapped->GetParent(), model);
    // Two lines now share UID 500 in the model, and the lookup by UID answers with the newer one.
    EXPECT_EQ(model->GetObjectByUID(500), inheritance);
    CForeignKeyRelation* overBox = model->FindOrCreateForeignKey(10, a, b, created);
    EXPECT_TRUE(created);
    EXPECT_EQ(a->GetParent(), module);
    EXPECT_NE(static_cast<CObject*>(overBox), static_cast<CObject*>(a));
}

// The type code depends on the family and on whether an end is a collection: a foreign key line is
// 7 between tables and 8 to a collection, an embedded one 9 between tables and 10 from a
// collection. Only the embedded family has a double line distance.
TEST_F(RelationFixture, FamiliesTakeTheirCodesAndStyles)
{
    CTable* a = Box(10, 0, 0);
    CTable* b = Box(11, 300, 0);
    auto* c = new CCollection(12);
    Add(c);
    struct Case
    {
        CObjectRelationSingle* line;
        int64_t type;
        long style;
        int32_t doubled;
    };
    auto* fk = new CForeignKeyRelation(-1, a, b);
    auto* fkc = new CForeignKeyRelation(-1, a, c);
    auto* em = new CEmbeddedRelation(-1, a, b);
    auto* emc = new CEmbeddedRelation(-1, c, b);
    auto* co = new CCollectionRelation(-1, c, a);
    auto* in = new CInheritanceRelation(-1, a, b);
    for (Case const& k : {Case{fk, 7, 2, 0}, Case{fkc, 8, 2, 0}, Case{em, 9, 2, 1}, Case{emc, 10, 2, 1},
                          Case{co, 17, 8, 0}, Case{in, 11, 2, 0}})
    {
        // These values are checked before Connect, so the constructors alone must have set them.
        // The end symbols below are looked at only after every line has been connected and
        // initialised.
        EXPECT_EQ(k.line->GetDiagramType(), k.type);
        EXPECT_EQ(k.line->GetLineStyle(), k.style);
        EXPECT_EQ(k.line->GetDoubleLineDistance(), k.doubled);
        EXPECT_EQ(k.line->GetMargin(), 20.0);
        EXPECT_EQ(k.line->GetSplitLength(), 35.0);
        Connect(k.line);
    }
    // The two families mark opposite ends: a foreign key line has its symbol at the first end, an
    // embedded one at the second.
    EXPECT_EQ(fk->m_firstSymbol->m_symbolType, 2);
    EXPECT_EQ(fk->m_secondSymbol->m_symbolType, 0);
    EXPECT_EQ(em->m_firstSymbol->m_symbolType, 0);
    EXPECT_EQ(em->m_secondSymbol->m_symbolType, 2);
    EXPECT_EQ(co->m_secondSymbol->GetDrawLevel(), LayerBox);
    EXPECT_EQ(fk->GetQColor(), QColor(150, 150, 150));
}

// The ends are at x = 100 and x = 300, so the centre rests at 200 and, with a margin of 20, may
// range from 120 to 280. A move of 150 would reach 350 and stops at 280, one of -150 would reach
// 50 and stops at 120, and one of 30 arrives at 230.
TEST_F(RelationFixture, CentreStaysWithinTheMargins)
{
    // Right side at x = 100, left side at x = 300; both boxes 20 high at the same height.
    CTable* a = Box(10, 62, 100, "Person"); // 38 wide
    CTable* b = Box(11, 300, 100, "Person");
    auto* line = Connect(new CForeignKeyRelation(1, a, b));
    auto* A = line->GetFirstConnection();
    auto* B = line->GetSecondConnection();
    ASSERT_EQ(A->GetSide(), 0);
    ASSERT_EQ(B->GetSide(), 180);
    ASSERT_DOUBLE_EQ(At(A).x, 100);
    ASSERT_DOUBLE_EQ(At(line->GetRelationCenter()).x, 200);
    for (auto const& [dx, x] : {std::pair<double, double>{150, 280}, {-150, 120}, {30, 230}})
    {
        // Moves add to the offset already there, so each round first puts the centre back to the
        // middle.
        line->SetCenterPositionOffset(CPosition::Zero);
        line->Update();
        line->UpdateCenterPositionOffset(dx, 0);
        EXPECT_DOUBLE_EQ(At(line->GetRelationCenter()).x, x) << dx;
    }
    // The move test answers 2 while the line has a centre to drag, and 0 once the line is split.
    EXPECT_EQ(line->OnHitTestMove(CPosition(0, 0)), 2u);
    line->SetSplit(true);
    EXPECT_EQ(line->OnHitTestMove(CPosition(0, 0)), 0u);
}

// AutoSize may be called when nothing has changed, and must then keep the chosen routes. Only new
// extents move the line's end and make the routes invalid.
TEST_F(RelationFixture, ABoxSizedAgainMovesItsLinesEndsOnlyWhenItsExtentsChange)
{
    CTable* a = Box(10, 62, 100, "Person");
    CTable* b = Box(11, 300, 100, "Person");
    auto* line = Connect(new CForeignKeyRelation(1, a, b));
    auto* A = line->GetFirstConnection();
    ASSERT_EQ(A->GetSide(), 0);
    ASSERT_DOUBLE_EQ(At(A).x, 100);
    // Routes are valid only after this call; without it the later checks could not tell kept
    // routes from ones never chosen.
    model->EnsureRoutes();
    ASSERT_TRUE(model->AreRoutesValid());
    // The same extents: the line stays, and so do the routes.
    a->AutoSize();
    EXPECT_TRUE(model->AreRoutesValid());
    EXPECT_DOUBLE_EQ(At(A).x, 100);
    // A longer name widens the box: its line's end moves to the new edge, the routes are chosen again.
    a->m_name = "Person with a much longer name";
    a->AutoSize();
    double const right = 62 + a->GetPtrRetrieveSize()->GetWidth();
    ASSERT_GT(right, 100);
    EXPECT_EQ(A->GetSide(), 0);
    EXPECT_DOUBLE_EQ(At(A).x, right);
    EXPECT_FALSE(model->AreRoutesValid());
}

// The layout's memory must not grow with the area of the canvas, here 2,000,000 units each way,
// but stay moderate for three lines with captions.
TEST_F(RelationFixture, LinesAcrossAHugeCanvasAreLaidOutInLittleMemory)
{
    // Boxes at the far corners of the positions a project may store: the captions' index of the
    // canvas held 434 M buckets (5 GB) for these three lines.
    CTable* a = Box(10, -1000000, -1000000, "Person");
    CTable* b = Box(11, 1000000, 1000000, "Address");
    CTable* c = Box(12, 1000000, -1000000, "Order");
    for (auto* line :
         {new CForeignKeyRelation(1, a, b), new CForeignKeyRelation(2, b, c), new CForeignKeyRelation(3, c, a)})
    {
        line->m_captionText = "Lives at";
        line->m_captionChanged = true;
        Connect(line);
    }
    // The peak is reset and the resident size read after the boxes and lines exist, so the
    // difference measures the layout alone. The limit of 512 * 1024 kB is 512 MB.
    VkTest::ResetPeakMemory();
    const long before = VkTest::MemoryKb("VmRSS");
    model->EnsureRoutes();
    const long peak = VkTest::MemoryKb("VmHWM");
    EXPECT_TRUE(model->AreRoutesValid());
    // The layout has been checked by now; only the memory limit is skipped where the figures can't
    // be read.
    if (before <= 0 || peak <= 0)
        GTEST_SKIP() << "the process's memory can't be read from /proc/self/status (VmRSS " << before << ", VmHWM "
                     << peak << " kB)";
    EXPECT_LT(peak - before, 512 * 1024) << "kB more at the peak of the layout";
}

// With both ends on top there is no span between them to hold the centre, so the margin works one
// way only: the centre stays at least 20 above the first end and may go up freely.
TEST_F(RelationFixture, EndsOnOneSideKeepTheCentreBeyondTheFirstEnd)
{
    // A line from a box to itself leaves both ends on the top side.
    CTable* a = Box(10, 100, 200, "Person");
    auto* line = Connect(new CForeignKeyRelation(1, a, a));
    auto* A = line->GetFirstConnection();
    ASSERT_EQ(A->GetSide(), 90);
    ASSERT_EQ(line->GetSecondConnection()->GetSide(), 90);
    CObjectRelationCenter* C = line->GetRelationCenter();
    double const top = At(A).y;
    line->UpdateCenterPositionOffset(0, 500);
    EXPECT_DOUBLE_EQ(At(C).y, top - 20);
    // This move starts from the limited place, not from the 500 asked for before: top - 20 - 60 =
    // top - 80.
    line->UpdateCenterPositionOffset(0, -60);
    EXPECT_DOUBLE_EQ(At(C).y, top - 80);
    EXPECT_EQ(line->OnHitTestMove(CPosition(0, 0)), 2u);
}

// The first end leaves sideways and the second is entered vertically, so the line bends once, at
// the second end's x and the first end's y. Such a line has no centre to drag, hence the 0 from
// the move test.
TEST_F(RelationFixture, LShapedLineCarriesItsCaptionAtTheBend)
{
    CTable* a = Box(10, 0, 100);
    CTable* b = Box(11, 400, 300);
    auto* line = Connect(new CForeignKeyRelation(1, a, b));
    auto* A = line->GetFirstConnection();
    auto* B = line->GetSecondConnection();
    ASSERT_TRUE(A->IsPositionTypeHorizontal()) << A->GetSide();
    ASSERT_TRUE(B->IsPositionTypeVertical()) << B->GetSide();
    ASSERT_NE(line->m_caption, nullptr);
    EXPECT_EQ(At(line->m_caption->GetPositionedAncestor()) + At(line->m_caption), CPosition(At(B).x, At(A).y));
    EXPECT_EQ(line->OnHitTestMove(CPosition(0, 0)), 0u);
}

// An unsplit line has one caption, a split line has one near each end, and a hidden caption leaves
// none. Each change takes effect at the next Update, which creates and removes the caption
// objects, so pointers to them must be read again afterwards.
TEST_F(RelationFixture, CaptionsFollowTheMode)
{
    CTable* a = Box(10, 62, 100, "Person");
    CTable* b = Box(11, 300, 100, "Person");
    auto* line = new CForeignKeyRelation(1, a, b);
    // Set before the line is initialised, as for a stored line; the caption made by Init must take
    // this place.
    line->SetCaptionPosition(CPosition(3, 4));
    Connect(line);
    ASSERT_NE(line->m_caption, nullptr);
    EXPECT_EQ(line->GetCaptionPosition(), CPosition(3, 4));
    EXPECT_EQ(line->m_caption->GetPtrRetrieveSize()->GetSize(), CSize(13, 13));

    line->m_captionText = "Has Role"; // 40 wide
    line->m_captionChanged = true;
    line->SetSplit(true);
    line->Update();
    EXPECT_EQ(line->m_caption, nullptr);
    ASSERT_NE(line->m_splitCaptionFirst, nullptr);
    ASSERT_NE(line->m_splitCaptionSecond, nullptr);
    // Text of 40 by 11 gives a caption of 48 by 13, so the frame adds 8 to the width and 2 to the
    // height. The two offsets mirror each other, each pointing from its own end towards the other.
    EXPECT_EQ(line->m_splitCaptionFirst->GetPtrRetrieveSize()->GetSize(), CSize(48, 13));
    EXPECT_EQ(*line->m_splitCaptionFirst->GetPtrRetrievePositionOffset(), CPosition(44, 0));
    EXPECT_EQ(*line->m_splitCaptionSecond->GetPtrRetrievePositionOffset(), CPosition(-44, 0));
    // The (3, 4) of the single caption isn't carried over to the split ones.
    EXPECT_EQ(line->GetCaptionPosition(), CPosition(0, 0));

    line->m_captionVisible = false;
    line->Update();
    EXPECT_EQ(line->m_splitCaptionFirst, nullptr);
    // A hidden caption reports None, which differs from the (0, 0) of a caption that is shown but
    // not moved.
    EXPECT_TRUE(line->GetCaptionPosition().IsNone());
    EXPECT_TRUE(line->GetCaptionSecondPosition().IsNone());

    // None is accepted here and reads back as no offset at all.
    line->SetCenterPositionOffset(CPosition::None);
    EXPECT_EQ(line->GetCenterPositionOffset(), CPosition(0, 0));
}

// The symbol's frame starts 1 unit outside the box and is 12 long and 9 high, centred on the
// connection: from (100, 50) that is x 101 to 113 and y 45.5 to 54.5. Symbol type 1 draws two
// strokes across it, a third and two thirds of the way along.
TEST_F(RelationFixture, SymbolFrameOnARightEdge)
{
    // First box's right edge at x = 100, connection at y = 50 (box 20 high from y = 40).
    CTable* a = Box(10, 62, 40, "Person");
    CTable* b = Box(11, 300, 40, "Person");
    auto* line = Connect(new CForeignKeyRelation(1, a, b));
    auto* A = line->GetFirstConnection();
    ASSERT_EQ(At(A), CPosition(100, 50));
    line->m_firstSymbol->m_symbolType = 1;
    StyleRecorder r(DrawTypeImage);
    // With the origin moved to the connection, the recorded shapes come out in the same
    // coordinates as the box. The frame that OnDraw returns stays relative to the connection and
    // is moved separately.
    r.MoveOrigin(At(A));
    CRectangle frame = line->m_firstSymbol->OnDraw(&r);
    frame.Move(At(A));
    EXPECT_EQ(frame, CRectangle(101, 45.5, 113, 54.5));
    ASSERT_EQ(r.shapes.size(), 2u);
    EXPECT_NEAR(r.shapes[0].points[0].x, 101 + 0.3333 * 12, 1e-9);
    EXPECT_NEAR(r.shapes[1].points[0].x, 101 + 0.6666 * 12, 1e-9);
    EXPECT_EQ(r.shapes[0].bounds.top, 45.5);
    EXPECT_EQ(r.shapes[0].bounds.bottom, 54.5);

    // Out of range: nothing drawn, the frame still returned; the overview draws no symbol.
    line->m_firstSymbol->m_symbolType = 7;
    StyleRecorder none(DrawTypeImage);
    EXPECT_EQ(line->m_firstSymbol->OnDraw(&none), CRectangle(1, -4.5, 13, 4.5));
    EXPECT_TRUE(none.shapes.empty());
    StyleRecorder overview(DrawTypeOverview);
    EXPECT_EQ(line->m_firstSymbol->OnDraw(&overview), CRectangle::None);
}

// Selection changes colour and width on screen but must not reach an exported image. An embedded
// line is normally two paths; when selected it is a single one, 3 wide on screen and 1 wide in an
// image.
TEST_F(RelationFixture, HighlightOnlyInScreenPasses)
{
    CTable* a = Box(10, 62, 100, "Person");
    CTable* b = Box(11, 300, 100, "Person");
    auto* fk = Connect(new CForeignKeyRelation(1, a, b));
    auto* em = Connect(new CEmbeddedRelation(2, a, b));
    struct Case
    {
        CObjectRelationSingle* line;
        bool selected;
        TenmDrawType type;
        size_t paths;
        CColor colour;
        double width;
    };
    for (Case const& c :
         {Case{fk, false, DrawTypeScreen, 1, g_colorLine, 1.0},
          Case{fk, true, DrawTypeScreen, 1, g_colorHighlightLine, 2.0},
          Case{fk, true, DrawTypeImage, 1, g_colorLine, 1.0}, Case{em, false, DrawTypeScreen, 2, g_colorLine, 1.0},
          Case{em, true, DrawTypeScreen, 1, g_colorHighlightLine, 3.0},
          Case{em, true, DrawTypeImage, 1, g_colorLine, 1.0}})
    {
        static_cast<IObjectSelect*>(c.line)->SetSelected(c.selected);
        StyleRecorder r(c.type);
        c.line->OnDraw(&r);
        size_t paths = 0;
        for (auto const& s : r.shapes)
            if (s.kind == 'p')
            {
                ++paths;
                EXPECT_EQ(s.line, c.colour);
                EXPECT_EQ(s.width, c.width);
            }
        EXPECT_EQ(paths, c.paths) << c.line->GetDiagramType() << " " << c.selected << " " << c.type;
        static_cast<IObjectSelect*>(c.line)->SetSelected(false);
    }
    // An own colour stays when highlighted; the caption frame follows the line.
    fk->m_color = 0xFF0000;
    static_cast<IObjectSelect*>(fk)->SetSelected(true);
    StyleRecorder r(DrawTypeScreen);
    fk->m_caption->OnDraw(&r);
    ASSERT_FALSE(r.shapes.empty());
    EXPECT_EQ(r.shapes[0].line, 0xFF0000u);
    EXPECT_EQ(r.shapes[0].width, 2.0);
}

TEST_F(RelationFixture, DeletingABoxDeletesItsLines)
{
    CTable* a = Box(10, 62, 100, "Person");
    CTable* b = Box(11, 300, 100, "Person");
    CTable* c = Box(12, 300, 400, "Person");
    bool created = false;
    model->FindOrCreateForeignKey(100, a, b, created)->Init();
    model->FindOrCreateEmbedded(101, b, c, created)->Init();
    model->FindOrCreateInheritance(102, a, c, created)->Init();
    b->Delete();
    EXPECT_EQ(model->GetObjectByUID(100), nullptr);
    EXPECT_EQ(model->GetObjectByUID(101), nullptr);
    ASSERT_NE(model->GetObjectByUID(102), nullptr);
    EXPECT_EQ(a->GetConnections().size(), 1u);
    a->Update();
    c->Update();
    model->Update();
}

// HoldDrawing enlarges the model until captions and lines lie on it, and tells whether it had to.
// The fixture's model is 2000 by 2000, so an offset such as 2600 to the right or 2500 down leads
// off it, while (3, 4) or (0, -60) doesn't.
TEST_F(RelationFixture, ModelGrowsToHoldCaptionsAndLinesStoredBeyondIt)
{
    struct Case
    {
        char const* name;
        CPosition caption;
        CPosition secondCaption;
        CPosition centre;
        bool split;
        bool self;
        bool grows;
    };
    Case const cases[] = {
        {"caption near its line", CPosition(3, 4), CPosition::None, CPosition::None, false, false, false},
        {"caption stored far right", CPosition(2600, 40), CPosition::None, CPosition::None, false, false, true},
        {"caption stored far below", CPosition(0, 2500), CPosition::None, CPosition::None, false, false, true},
        {"split captions above and left", CPosition(-900, -700), CPosition(40, -600), CPosition::None, true, false,
         true},
        {"middle point inside", CPosition::None, CPosition::None, CPosition(0, -60), false, true, false},
        {"middle point far above", CPosition::None, CPosition::None, CPosition(0, -2600), false, true, true},
        // A line leaving its box upwards runs through the middle point's height only.
        {"middle point far left of an upward line", CPosition::None, CPosition::None, CPosition(-2900, 0), false, true,
         false},
    };
    for (Case const& c : cases)
    {
        // Each case needs a model of the original size, since growth stays. TearDown deletes the
        // model but keeps the pointer, so SetUp must follow at once, or the model would be deleted
        // again when the test ends.
        TearDown();
        SetUp();
        CTable* a = Box(10, 400, 300, "Person");
        CTable* b = c.self ? a : Box(11, 700, 300, "Address");
        auto* line = new CForeignKeyRelation(1, a, b);
        // The lines through a middle point have no caption: the line alone must be held.
        line->m_captionVisible = c.centre.IsNone();
        line->m_captionText = "Lives at";
        line->m_captionChanged = true;
        line->SetSplit(c.split);
        line->SetCaptionPosition(c.caption);
        line->SetCaptionSecondPosition(c.secondCaption);
        line->SetCenterPositionOffset(c.centre);
        Connect(line);
        line->Update();
        // Taken after Update, so that only what HoldDrawing does counts as growth.
        CRectangle const before = model->GetRectangleAbsolute();
        EXPECT_EQ(model->HoldDrawing(), c.grows) << c.name;
        CRectangle const after = model->GetRectangleAbsolute();
        if (!c.grows)
        {
            EXPECT_EQ(after, before) << c.name;
        }
        EXPECT_TRUE(after.IsContaining(before)) << c.name;
        // What is drawn lies on the page, and the page grew no further than 20 beyond it.
        std::vector<CRectangle> drawn;
        for (auto* caption : {line->m_caption, line->m_splitCaptionFirst, line->m_splitCaptionSecond})
            if (caption)
                drawn.push_back(caption->OnGetDrawRectangle());
        drawn.push_back(line->GetLineBounds());
        // The largest page allowed: the old one joined with every drawn rectangle plus 20 on each
        // side. The further unit added below leaves room for rounding outwards, which moves a side
        // by less than 1.
        CRectangle needed = before;
        for (CRectangle const& r : drawn)
        {
            EXPECT_TRUE(after.IsContaining(r))
                << c.name << " " << testing::PrintToString(r) << " on " << testing::PrintToString(after);
            CRectangle room = r;
            room.Inflate(20, 20);
            needed.BoundRectangle(room);
        }
        // Grown to whole units.
        needed.Inflate(1, 1);
        EXPECT_TRUE(needed.IsContaining(after))
            << c.name << " " << testing::PrintToString(after) << " beyond " << testing::PrintToString(needed);
        for (double side : {after.left, after.top, after.right, after.bottom})
            EXPECT_EQ(side, std::floor(side)) << c.name;
        // A second call finds nothing beyond it.
        EXPECT_FALSE(model->HoldDrawing()) << c.name;
        EXPECT_EQ(model->GetRectangleAbsolute(), after) << c.name;
    }
}
