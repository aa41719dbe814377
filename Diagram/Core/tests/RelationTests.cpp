/*
 * Joins boxes in a diagram with relations and checks where the relation ends sit, how the lines
 * run and what moving or deleting a box does to them. A test adds its boxes and relations, calls
 * Init with a recording editor, and draws through a recording renderer where it needs line
 * segments, since a relation has none before it is drawn. The numbers use a y axis that grows
 * downwards: side 0 is the right of a box, 90 the top, 180 the left and 270 the bottom. Objects
 * added to a diagram are freed with it.
 */
#include "EditorDouble.h"
#include "ThreadTime.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Relation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Diagram;
using namespace DiagramTest;

namespace
{
class RelationFixture : public ::testing::Test
{
protected:
    // Deletes whatever diagram the member points to at the end, so a test that deletes it early
    // has to put a new one in its place.
    void TearDown() override { diagram->Delete(); }

    CObjectRectangle* AddBox(double left, double top, double right, double bottom)
    {
        auto* box = new CObjectRectangle();
        box->SetRectangle(left, top, right, bottom);
        diagram->AddChild(box);
        return box;
    }
    CObjectRelationSingle* AddRelation(CObjectArea* a, CObjectArea* b)
    {
        auto* relation = new CObjectRelationSingle(a, b);
        diagram->AddChild(relation);
        return relation;
    }
    // The cast is unchecked; it holds as long as the relation's ends are connections. End does the
    // same for the other side.
    CObjectRelationConnection* Start(CObjectRelationSingle* r)
    {
        return static_cast<CObjectRelationConnection*>(r->GetPositionStart());
    }
    CObjectRelationConnection* End(CObjectRelationSingle* r)
    {
        return static_cast<CObjectRelationConnection*>(r->GetPositionEnd());
    }
    // Turns n segments into n + 1 points, taking the first point once and then the far end of each
    // segment. This assumes that a segment starts where the one before it ended, so it does not
    // suit a split line. Without segments the result is empty.
    std::vector<CPosition> Route(CObjectRelationSingle* relation)
    {
        std::vector<CPosition> points;
        for (auto const& segment : relation->GetSegments())
        {
            if (points.empty())
                points.push_back(segment.first);
            points.push_back(segment.second);
        }
        return points;
    }

    // Outlives the diagram: TearDown deletes the diagram before the fixture's members are
    // destroyed.
    RecordingEditor editor;
    CDiagram* diagram = new CDiagram();
};

// Compares coordinates exactly, with no tolerance. A segment of length zero passes.
void ExpectAxisParallel(std::vector<CPosition> const& points)
{
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_TRUE(points[i - 1].x == points[i].x || points[i - 1].y == points[i].y)
            << "segment " << i << " from (" << points[i - 1].x << "," << points[i - 1].y << ") to (" << points[i].x
            << "," << points[i].y << ")";
}
} // namespace

TEST_F(RelationFixture, EndsSpreadAlongTheirSide)
{
    // One tall box with three small ones to its right, whose middles lie at y 10, 150 and 290, so
    // the ends on the tall box keep the order r1, r2, r3.
    CObjectRectangle* a = AddBox(0, 0, 100, 300);
    CObjectRectangle* b1 = AddBox(300, 0, 350, 20);
    CObjectRectangle* b2 = AddBox(300, 140, 350, 160);
    CObjectRectangle* b3 = AddBox(300, 280, 350, 300);
    CObjectRelationSingle* r1 = AddRelation(a, b1);
    CObjectRelationSingle* r2 = AddRelation(a, b2);
    CObjectRelationSingle* r3 = AddRelation(a, b3);
    diagram->Init(&editor);

    for (CObjectRelationSingle* r : {r1, r2, r3})
    {
        EXPECT_EQ(Start(r)->GetSide(), 0);
        EXPECT_EQ(End(r)->GetSide(), 180);
    }
    // Three ends divide the side of 300 into four equal parts, giving 75, 150 and 225. The places
    // depend on the order of the ends, not on how far apart the other boxes are.
    EXPECT_EQ(Start(r1)->GetPositionRelative(), CPosition(100, 75));
    EXPECT_EQ(Start(r2)->GetPositionRelative(), CPosition(100, 150));
    EXPECT_EQ(Start(r3)->GetPositionRelative(), CPosition(100, 225));
    EXPECT_EQ(End(r2)->GetPositionRelative(), CPosition(300, 150)); // a single end sits at 1/2

    // One end leaves the side: the other two move to 1/3 and 2/3.
    r2->Delete();
    // Deleting r2 spreads the rest at once, without another Init or Update: 300 / 3 is 100, and
    // twice that is 200.
    EXPECT_EQ(Start(r1)->GetPositionRelative(), CPosition(100, 100));
    EXPECT_EQ(Start(r3)->GetPositionRelative(), CPosition(100, 200));

    // Moving a box follows its ends; updating again changes nothing.
    b1->ChangePosition(0, 10);
    // The middle of b1 was at 10 and moves by 10. The position is in the coordinates the boxes are
    // placed in, not measured from the corner of b1.
    EXPECT_EQ(End(r1)->GetPositionRelative(), CPosition(300, 20));
    // Both updates return whether they changed something, so false here means the move had already
    // brought the end fully up to date.
    EXPECT_FALSE(Start(r1)->UpdatePositionType());
    EXPECT_FALSE(Start(r1)->UpdatePositionOffset());
}

TEST_F(RelationFixture, RoutesFollowTheSidesOfTheirEnds)
{
    // The first box is the same in all cases, so a case gives the second box, the sides expected
    // for the two ends, and the points of the line.
    struct Case
    {
        const char* name;
        CRectangle second;
        int startSide;
        int endSide;
        std::vector<CPosition> route;
    };
    // The middle of a route lies halfway between its ends when both leave in the same direction:
    // from y 50 to y 200 the crossing is at 125. With level boxes the two bends fall on the same
    // point, (200, 25), and both are kept, so the route still has four points.
    std::vector<Case> const cases = {
        // Right to left: horizontal, bent at the middle's x.
        {"right-top",
         CRectangle(300, 100, 400, 150),
         0,
         90,
         {CPosition(100, 25), CPosition(350, 25), CPosition(350, 100)}},
        {"bottom-top",
         CRectangle(150, 200, 250, 250),
         270,
         90,
         {CPosition(50, 50), CPosition(50, 125), CPosition(200, 125), CPosition(200, 200)}},
        {"right-left level",
         CRectangle(300, 0, 400, 50),
         0,
         180,
         {CPosition(100, 25), CPosition(200, 25), CPosition(200, 25), CPosition(300, 25)}},
    };
    for (Case const& c : cases)
    {
        // AddBox and AddRelation work on the member, so each case swaps in a fresh diagram there.
        diagram->Delete();
        diagram = new CDiagram();
        RecordingEditor localEditor;
        CObjectRectangle* a = AddBox(0, 0, 100, 50);
        CObjectRectangle* b = AddBox(c.second.left, c.second.top, c.second.right, c.second.bottom);
        CObjectRelationSingle* relation = AddRelation(a, b);
        diagram->Init(&localEditor);
        RecordingRenderer renderer;
        diagram->Draw(&renderer);

        EXPECT_EQ(Start(relation)->GetSide(), c.startSide) << c.name;
        EXPECT_EQ(End(relation)->GetSide(), c.endSide) << c.name;
        ASSERT_EQ(renderer.paths.size(), 1u) << c.name;
        EXPECT_EQ(renderer.paths[0], c.route) << c.name;
        // The relation keeps the segments it has drawn, and they must describe the same line as
        // the path sent to the renderer.
        EXPECT_EQ(Route(relation), c.route) << c.name;
        ExpectAxisParallel(renderer.paths[0]);
        // The relation leaves the pen solid with width 0.
        ASSERT_FALSE(renderer.styles.empty());
        EXPECT_EQ(renderer.styles.back(), (std::pair<long, double>(2, 0.0))) << c.name;
        // The root and the two boxes are drawn as rectangles.
        EXPECT_EQ(renderer.rectangles.size(), 3u) << c.name;
        // The editor belongs to this round of the loop, so the diagram lets go of it before being
        // deleted.
        diagram->SetManagerEditor(nullptr);
        diagram->Delete();
        // Leaves a live diagram for the next round, or for TearDown after the last one.
        diagram = new CDiagram();
    }
}

// Both ends are on the same box and share its top side, so they are spread like the ends of two
// relations: a width of 90 gives x 30 and 60.
TEST_F(RelationFixture, SelfRelationLoopsAboveItsBox)
{
    CObjectRectangle* a = AddBox(0, 0, 90, 50);
    CObjectRelationSingle* relation = AddRelation(a, a);
    relation->SetMargin(20);
    EXPECT_TRUE(relation->IsSelfRelation());
    diagram->Init(&editor);
    RecordingRenderer renderer;
    diagram->Draw(&renderer);

    EXPECT_EQ(Start(relation)->GetSide(), 90);
    EXPECT_EQ(End(relation)->GetSide(), 90);
    std::vector<CPosition> const route = Route(relation);
    ASSERT_EQ(route.size(), 4u);
    ExpectAxisParallel(route);
    // Sorted, because the test does not fix which of the two ends is on the left.
    std::vector<double> xs{route.front().x, route.back().x};
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{30, 60}));
    EXPECT_EQ(route[0].y, 0);
    // The margin of 20 is how far the loop rises above the top at y 0.
    EXPECT_EQ(route[1].y, -20);
    EXPECT_EQ(route[2].y, -20);
    EXPECT_EQ(route[3].y, 0);
}

TEST_F(RelationFixture, PointHitsLandNearSegments)
{
    CObjectRectangle* a = AddBox(0, 0, 100, 50);
    CObjectRectangle* b = AddBox(300, 100, 400, 150);
    CObjectRelationSingle* relation = AddRelation(a, b);
    // A rectangle made from one point has no extent, so it serves as the point to test.
    CHitTestInfo before(CHitTestInfo::TestPoint, CRectangle(CPosition(200, 25)));
    EXPECT_FALSE(relation->HitTest(&before)); // never drawn: no segments
    diagram->Init(&editor);
    RecordingRenderer renderer;
    diagram->Draw(&renderer);

    struct Case
    {
        CPosition p;
        bool hit;
    };
    // The line runs from (100, 25) to (350, 25) and down to (350, 100). A point up to 5 away
    // counts as a hit, the limit included: y 30 hits and 30.5 misses, x 355 hits and 355.5 misses.
    // The last point is 35 below the level part and far from the upright one.
    for (Case const& c :
         {Case{CPosition(200, 25), true}, Case{CPosition(200, 30), true}, Case{CPosition(200, 30.5), false},
          Case{CPosition(355, 60), true}, Case{CPosition(355.5, 60), false}, Case{CPosition(200, 60), false}})
    {
        CHitTestInfo info(CHitTestInfo::TestPoint, CRectangle(c.p));
        EXPECT_EQ(relation->HitTest(&info), c.hit) << c.p.x << "," << c.p.y;
    }
    // This rectangle holds the level segment whole, but not the upright one, which goes down to y
    // 100. One contained segment is enough.
    CHitTestInfo inside(CHitTestInfo::TestContain, CRectangle(90, 20, 360, 30));
    EXPECT_TRUE(relation->HitTest(&inside));
    // The upright segment passes through this rectangle at x 350 with neither of its ends inside.
    CHitTestInfo touching(CHitTestInfo::TestIntersect, CRectangle(340, 50, 360, 60));
    EXPECT_TRUE(relation->HitTest(&touching));
    CHitTestInfo away(CHitTestInfo::TestIntersect, CRectangle(0, 100, 10, 110));
    EXPECT_FALSE(relation->HitTest(&away));
}

TEST_F(RelationFixture, SplitAndDoubleLines)
{
    CObjectRectangle* a = AddBox(0, 0, 100, 50);
    CObjectRectangle* b = AddBox(300, 0, 400, 50);
    CObjectRelationSingle* relation = AddRelation(a, b);
    // A split relation draws a short piece at each end and leaves the middle open. The boxes are
    // level and 200 apart, so both pieces lie on y 25.
    relation->SetSplit(true);
    relation->SetSplitLength(35);
    diagram->Init(&editor);
    RecordingRenderer renderer;
    diagram->Draw(&renderer);
    ASSERT_EQ(renderer.lines.size(), 4u);
    std::vector<double> lengths;
    for (auto const& line : renderer.lines)
    {
        // The sum of both differences is the length, as one of them is zero on a line parallel to
        // an axis.
        lengths.push_back(std::abs(line.b.x - line.a.x) + std::abs(line.b.y - line.a.y));
        EXPECT_EQ(line.style, 4);
    }
    // Each piece of 35 is drawn as two lines, 0.3 and 0.7 of it: 10.5 and 24.5.
    EXPECT_EQ(lengths, (std::vector<double>{10.5, 24.5, 10.5, 24.5}));
    // The first piece runs from 100 to 135; the second stops at 265, which is 35 short of the
    // other box at 300.
    EXPECT_EQ(renderer.lines[0].a, CPosition(100, 25));
    EXPECT_EQ(renderer.lines[1].b, CPosition(135, 25));
    EXPECT_EQ(renderer.lines[3].b, CPosition(265, 25));
    EXPECT_EQ(relation->GetSegments().size(), 4u);

    // With a distance of 1 the line is drawn twice, one unit to either side of y 25. The kept
    // segments are those of the first path, at y 26.
    relation->SetSplit(false);
    relation->SetDoubleLineDistance(1);
    RecordingRenderer doubled;
    // Draws the relation alone, not the whole diagram, into a renderer with no earlier records.
    relation->IObjectDraw::Draw(&doubled);
    ASSERT_EQ(doubled.paths.size(), 2u);
    EXPECT_EQ(doubled.paths[0].front(), CPosition(100, 26));
    EXPECT_EQ(doubled.paths[1].front(), CPosition(100, 24));
    EXPECT_EQ(Route(relation).front(), CPosition(100, 26));
}

TEST_F(RelationFixture, DestroyedAreaLeavesItsEndsInPlace)
{
    CObjectRectangle* a = AddBox(0, 0, 100, 50);
    CObjectRectangle* b = AddBox(300, 0, 400, 50);
    CObjectRelationSingle* relation = AddRelation(a, b);
    diagram->Init(&editor);
    // Taken before the box goes, since afterwards the end has no area to work its place out from.
    CPosition const before = End(relation)->_GetPositionAbsolute();
    b->Delete();
    // The end must drop its pointer to the box, as the box is freed by Delete. The end itself
    // belongs to the relation and lives on.
    EXPECT_EQ(End(relation)->GetArea(), nullptr);
    EXPECT_EQ(End(relation)->_GetPositionAbsolute(), before);
    EXPECT_EQ(End(relation)->GetSide(), 180);
    // The relation still updates and draws with what it has.
    relation->Update();
    RecordingRenderer renderer;
    diagram->Draw(&renderer);
    // Moving the remaining box updates a relation that has one end without an area. No value is
    // expected here; the calls just have to run through.
    a->ChangePosition(0, 5);
}

TEST_F(RelationFixture, MovingTheMiddleReroutesAndReportsTheRelation)
{
    CObjectRectangle* a = AddBox(0, 0, 100, 50);
    CObjectRectangle* b = AddBox(300, 100, 400, 150);
    CObjectRelationSingle* relation = AddRelation(a, b);
    diagram->Init(&editor);
    // Drops what Init reported, so the next comparison sees the effect of the one change alone.
    editor.ClearRecords();
    relation->GetRelationCenter()->SetPositionOffset(0, 40);
    // The middle is what moved, but the editor is told once, and about the relation that owns it.
    EXPECT_EQ(editor.positionChanges, (std::vector<CObject*>{relation}));
    CHitTestInfo info(CHitTestInfo::TestPoint, CRectangle(CPosition(0, 0)));
    EXPECT_EQ(relation->GetPositionOther(Start(relation)), End(relation));
    // The middle is not one of the two ends, so it has no opposite.
    EXPECT_EQ(relation->GetPositionOther(relation->GetRelationCenter()), nullptr);
}

namespace
{
// Counts how often the connection it hangs on tells it of a new type of position, such as a change
// of side.
class Caption : public CObject, public CObjectRelationConnection::IChild
{
public:
    void OnPositionTypeChanged() override { ++changes; }
    int changes = 0;
};
} // namespace

TEST_F(RelationFixture, EndsChangeSideWhenTheOtherAreaMoves)
{
    CObjectRectangle* a = AddBox(0, 0, 100, 50);
    CObjectRectangle* b = AddBox(300, 0, 400, 50);
    CObjectRelationSingle* relation = AddRelation(a, b);
    auto* caption = new Caption();
    // The end is itself a parent, and children that implement its IChild interface are told when
    // its side changes.
    Start(relation)->AddChild(caption);
    diagram->Init(&editor);
    EXPECT_EQ(Start(relation)->GetSide(), 0);
    // Read after Init, which may already have sent notices of its own.
    int const before = caption->changes;
    EXPECT_EQ(a->GetConnectionSet(0)->GetConnectionCount(), 1);

    // Puts b at (0, 300) to (100, 350), straight below a. The relation now leaves through the
    // bottom of a and enters through the top of b.
    b->ChangePosition(-300, 300);
    EXPECT_EQ(Start(relation)->GetSide(), 270);
    EXPECT_EQ(End(relation)->GetSide(), 90);
    // One change of side gives exactly one notice, although the end also gets a new place along
    // its side.
    EXPECT_EQ(caption->changes, before + 1);
    // The end has to leave the old side's set as it joins the new one; otherwise it would still
    // take up a place on the side it left.
    EXPECT_EQ(a->GetConnectionSet(0)->GetConnectionCount(), 0);
    EXPECT_EQ(a->GetConnectionSet(270)->GetConnectionCount(), 1);
    EXPECT_EQ(Start(relation)->GetPositionRelative(), CPosition(50, 50));
}

TEST_F(RelationFixture, ConnectionSetsAreMadeForTheSidesInUse)
{
    // Which sides of a box hold a set, in the order 0, 90, 180, 270.
    auto sides = [](CObjectArea* box) {
        std::vector<long> counts;
        for (uint32_t side : {0u, 90u, 180u, 270u})
        {
            CObjectRelationConnectionSet* set = box->GetConnectionSet(side);
            // A side without a set gives -1, to tell it from a set that exists but is empty, which
            // gives 0.
            counts.push_back(set ? set->GetConnectionCount() : -1);
        }
        return counts;
    };
    CObjectRectangle* a = AddBox(0, 0, 100, 50);
    CObjectRectangle* b = AddBox(300, 0, 400, 50);
    CObjectRectangle* c = AddBox(0, 300, 100, 350);
    CObjectRectangle* alone = AddBox(600, 600, 700, 650);
    CObjectRelationSingle* ab = AddRelation(a, b);
    diagram->Init(&editor);
    EXPECT_EQ(sides(alone), (std::vector<long>{-1, -1, -1, -1}));
    EXPECT_TRUE(alone->GetConnections().empty());
    EXPECT_EQ(a->GetConnections(), (TConnections{Start(ab)}));
    EXPECT_EQ(sides(a), (std::vector<long>{1, -1, -1, -1}));
    EXPECT_EQ(sides(b), (std::vector<long>{-1, -1, 1, -1}));
    // An angle that is not one of the four sides gives null and makes no set.
    EXPECT_EQ(a->GetConnectionSet(45), nullptr);

    // A side left keeps its set; a new side gets one; a second end on a side shares it.
    b->ChangePosition(-300, 300);
    EXPECT_EQ(sides(a), (std::vector<long>{0, -1, -1, 1}));
    // b now covers the same rectangle as c, so both relations leave a through its bottom.
    CObjectRelationSingle* ac = AddRelation(a, c);
    // Added after the diagram was initialised, so it needs an Init of its own before its ends find
    // their sides.
    ac->Init();
    EXPECT_EQ(sides(a), (std::vector<long>{0, -1, -1, 2}));
    EXPECT_EQ(sides(c), (std::vector<long>{-1, 1, -1, -1}));

    // Deleting a relation takes its ends out of the sets; deleting a box with ends in its sets
    // leaves the ends where they were.
    EXPECT_EQ(a->GetConnections(), (TConnections{Start(ab), Start(ac)}));
    // The set stays with the one end that is left, going from 2 to 1.
    ab->Delete();
    EXPECT_EQ(a->GetConnections(), (TConnections{Start(ac)}));
    EXPECT_EQ(sides(a), (std::vector<long>{0, -1, -1, 1}));
    CPosition const end = Start(ac)->_GetPositionAbsolute();
    // The other way round: the sets go with the box, while the end belongs to ac and must not be
    // freed with them.
    a->Delete();
    EXPECT_EQ(Start(ac)->GetArea(), nullptr);
    EXPECT_EQ(Start(ac)->_GetPositionAbsolute(), end);
    ac->Update();
    RecordingRenderer renderer;
    diagram->Draw(&renderer);
}

TEST_F(RelationFixture, EndsOnASideKeepTheOrderOfTheirOtherEndsThroughMovesAndDeletes)
{
    // The middles of the boxes on the right of a tall box, then where each moves to; equal
    // places keep the order the relations were made in.
    struct Case
    {
        // Middles of the boxes by index, before and after the moves. Both lists need the same
        // length, as the difference of their entries is the distance to move.
        std::vector<double> first;
        std::vector<double> then;
    };
    // The cases cover a full reversal, ties made and broken by the moves, all places equal, and
    // five boxes with two of them level.
    std::vector<Case> const cases = {{{100, 300, 500}, {500, 300, 100}},
                                     {{200, 200, 400}, {400, 200, 200}},
                                     {{300, 300, 300, 300}, {100, 300, 300, 50}},
                                     {{50, 550, 300, 300, 100}, {550, 50, 300, 100, 300}}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.first) + " then " + ::testing::PrintToString(c.then));
        auto* local = new CDiagram();
        auto* tall = new CObjectRectangle();
        tall->SetRectangle(0, 0, 100, 600);
        local->AddChild(tall);
        std::vector<CObjectRectangle*> boxes;
        std::vector<CObjectRelationSingle*> relations;
        for (double y : c.first)
        {
            auto* box = new CObjectRectangle();
            // Ten above and ten below y, so the middle is exactly y.
            box->SetRectangle(300, y - 10, 350, y + 10);
            local->AddChild(box);
            auto* relation = new CObjectRelationSingle(tall, box);
            local->AddChild(relation);
            boxes.push_back(box);
            relations.push_back(relation);
        }
        local->Init(&editor);
        // The k-th end in the order of the other ends' places sits at (k + 1) / (n + 1) of the side.
        auto expectSpread = [&](std::vector<double> const& places) {
            // Deleted relations are null and are skipped, but keep their index, so the remaining
            // ones still match their entries in places.
            std::vector<size_t> order;
            for (size_t i = 0; i < relations.size(); ++i)
                if (relations[i])
                    order.push_back(i);
            // A stable sort leaves equal places in index order, which is the order the relations
            // were made in.
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a] < places[b]; });
            double const n = static_cast<double>(order.size());
            for (size_t k = 0; k < order.size(); ++k)
            {
                EXPECT_EQ(Start(relations[order[k]])->GetSide(), 0) << "relation " << order[k];
                // With three ends on the side of 600 the places are 150, 300 and 450; with two,
                // 200 and 400.
                EXPECT_EQ(Start(relations[order[k]])->GetPositionRelative(),
                          CPosition(100, 600 * (static_cast<double>(k) + 1) / (n + 1)))
                    << "relation " << order[k];
            }
        };
        expectSpread(c.first);
        // The boxes move one at a time, so the order passes through states in between: in the
        // first case, boxes 0 and 2 are both at 500 until box 2 moves.
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->ChangePosition(0, c.then[i] - c.first[i]);
        expectSpread(c.then);
        relations[1]->Delete();
        // Delete freed the relation, so the entry must not be read again.
        relations[1] = nullptr;
        expectSpread(c.then);
        local->Delete();
    }
}

// Parallel relations share a middle, so their ends on a box share a sort value until each is
// updated: a move of the other box after the diagram is built still leaves every end of a side at a
// place of its own, in the order a fresh spread gives.
TEST_F(RelationFixture, EndsOfParallelRelationsKeepPlacesOfTheirOwnWhenABoxMoves)
{
    for (bool firstReversed : {true, false})
    {
        SCOPED_TRACE(firstReversed ? "B to A, then A to B twice" : "A to B, B to A, A to B");
        auto* local = new CDiagram();
        auto* a = new CObjectRectangle();
        // Box a lies below b and the two overlap in x, so the ends sit on the top of a and the
        // bottom of b, and only their x needs checking.
        a->SetRectangle(37, 517, 153, 590);
        local->AddChild(a);
        auto* b = new CObjectRectangle();
        b->SetRectangle(84, 319, 201, 341);
        local->AddChild(b);
        std::vector<CObjectRelationSingle*> relations;
        for (int i = 0; i < 3; ++i)
        {
            // One of the three relations runs against the others, either the first or the second
            // one made.
            bool const reversed = firstReversed ? i == 0 : i == 1;
            relations.push_back(reversed ? new CObjectRelationSingle(b, a) : new CObjectRelationSingle(a, b));
            local->AddChild(relations.back());
        }
        local->Init(&editor);
        // A small move that changes no side, but has every end of the three relations updated in
        // turn.
        b->ChangePosition(3, 0);
        for (CObjectArea* box : {static_cast<CObjectArea*>(a), static_cast<CObjectArea*>(b)})
        {
            std::vector<double> places;
            for (CObjectRelationSingle* r : relations)
            {
                // A reversed relation has its end on this box where the others have their start.
                auto* end = Start(r)->GetArea() == box ? Start(r) : End(r);
                places.push_back(end->GetPositionRelative().x);
            }
            // Which relation holds which place is left open; what counts is that the places are
            // all taken, once each.
            std::sort(places.begin(), places.end());
            // Read after the move, so b counts from 87. For a, which is 116 wide from 37, the
            // three places are 66, 95 and 124.
            CRectangle const side = ObjectCast<CObjectRectangle>(box)->GetRectangleAbsolute();
            for (size_t k = 0; k < places.size(); ++k)
                EXPECT_DOUBLE_EQ(places[k], side.left + side.GetWidth() * double(k + 1) / 4) << "end " << k;
        }
        local->Delete();
    }
}

// A box joined to many others: moving each of them, which moves its end along the box's side
// without passing another end, costs time in proportion to the ends, not to their square (every
// end spread all the others again, which took a table joined to a thousand others seconds).
TEST_F(RelationFixture, MovingEndsAlongACrowdedSideTakesTimeInProportionToThem)
{
    // Returns the time for four rounds of moves with the given number of ends on one side of a
    // tall box.
    auto const moves = [this](int ends) {
        auto* local = new CDiagram();
        auto* tall = new CObjectRectangle();
        // The side grows with the number of ends at 40 for each, so the boxes are equally far
        // apart in both sizes.
        tall->SetRectangle(0, 0, 100, 40.0 * ends);
        local->AddChild(tall);
        std::vector<CObjectRectangle*> boxes;
        for (int i = 0; i < ends; ++i)
        {
            auto* box = new CObjectRectangle();
            box->SetRectangle(300, 40.0 * i + 10, 350, 40.0 * i + 30);
            local->AddChild(box);
            local->AddChild(new CObjectRelationSingle(tall, box));
            boxes.push_back(box);
        }
        local->Init(&editor);
        // Building and deleting the diagram stay outside the measured part.
        double const start = ThreadMilliseconds();
        for (int round = 0; round < 4; ++round)
            for (CObjectRectangle* box : boxes)
                box->ChangePosition(0, 2);
        // Over the four rounds a box moves 8 in all, and during a round it is at most 2 nearer to
        // the next one, so boxes 40 apart never change order.
        double const elapsed = ThreadMilliseconds() - start;
        local->Delete();
        return elapsed;
    };
    // The best of five of each size, taken in turn, so that other work on the machine weighs on both alike.
    double small = 1e12, large = 1e12;
    for (int run = 0; run < 5; ++run)
    {
        // The smallest time is kept, as other work can make a run slower but not faster.
        small = std::min(small, moves(250));
        large = std::min(large, moves(1000));
    }
    // Four times the ends: about four times the time (spreading them all on each move took sixteen).
    EXPECT_LT(large, 9 * small) << small << " ms for 250 ends, " << large << " ms for 1,000";
}
