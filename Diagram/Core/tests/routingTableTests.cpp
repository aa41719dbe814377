// Every row of the relation routing table: the sides chosen for two boxes, the exact route drawn and
// recorded, and the parallel line built from the offset types of each row.

#include "EditorDouble.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Relation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Diagram;
using namespace DiagramTest;

namespace
{
using Points = std::vector<CPosition>;

// Direction of each offset type: 1 +x, 2 -x, 3 -y, 4 +y, 5 +x+y, 6 +x-y, 7 -x+y, 8 -x-y.
CPosition Offset(CPosition const& p, int type, double d)
{
    static const double dx[] = {0, 1, -1, 0, 0, 1, 1, -1, -1};
    static const double dy[] = {0, 0, 0, -1, 1, 1, -1, 1, -1};
    if (type < 1 || type > 8)
        return p;
    return CPosition(p.x + dx[type] * d, p.y + dy[type] * d);
}

Points Offset(Points const& route, std::vector<int> const& types, double d)
{
    Points moved;
    for (size_t i = 0; i < route.size(); ++i)
        moved.push_back(Offset(route[i], types[i], d));
    return moved;
}

Points Joined(std::vector<CObjectRelationSingle::Segment> const& segments)
{
    Points points;
    for (auto const& segment : segments)
    {
        if (points.empty())
            points.push_back(segment.first);
        else
        {
            EXPECT_EQ(points.back(), segment.first) << "segments are not joined";
        }
        points.push_back(segment.second);
    }
    return points;
}

void ExpectAxisParallel(Points const& points, std::string const& what)
{
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_TRUE(points[i - 1].x == points[i].x || points[i - 1].y == points[i].y)
            << what << ": piece " << i << " from (" << points[i - 1].x << ", " << points[i - 1].y << ") to ("
            << points[i].x << ", " << points[i].y << ") is slanted";
}

CRectangle BoundsOf(Points const& points)
{
    CRectangle bounds = CRectangle::None;
    for (size_t i = 1; i < points.size(); ++i)
        bounds.BoundRectangle(CRectangle(points[i - 1], points[i], 5.0));
    return bounds;
}

// A relation end whose side is set by the test (a connection chooses its own; a hub end is -2).
class ForcedEnd : public CObjectRelationPosition
{
public:
    ForcedEnd(int32_t side, CPosition const& p)
    {
        m_positionType = side;
        SetPosition(p);
    }
};

class RoutingTable : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (diagram)
            diagram->Delete();
    }

    void Fresh()
    {
        if (diagram)
            diagram->Delete();
        editor = std::make_unique<RecordingEditor>();
        diagram = new CDiagram();
    }

    // A box whose position is its centre, so that the side rule is the plain geometric one.
    CObjectRectangle* AddBox(CRectangle const& r)
    {
        auto* box = new CObjectRectangle();
        box->SetSizeHub(0x24);
        box->SetRectangle(r);
        diagram->AddChild(box);
        return box;
    }

    // Draws the relation once plain and once with a double line of distance 1, and checks both against
    // the expected route and its offset types.
    void ExpectRoute(CObjectRelationSingle* relation, Points const& route, std::vector<int> const& types,
                     std::string const& name)
    {
        ASSERT_EQ(route.size(), types.size()) << name;
        relation->SetDoubleLineDistance(0);
        RecordingRenderer plain;
        relation->IObjectDraw::Draw(&plain);
        ASSERT_EQ(plain.paths.size(), 1u) << name;
        EXPECT_EQ(plain.paths[0], route) << name;
        EXPECT_EQ(Joined(relation->GetSegments()), route) << name;
        EXPECT_EQ(relation->GetSegments().size(), route.size() - 1) << name;
        EXPECT_EQ(relation->GetDrawBounds(), BoundsOf(route)) << name;
        ExpectAxisParallel(route, name);
        ASSERT_FALSE(plain.styles.empty()) << name;
        EXPECT_EQ(plain.styles.back(), (std::pair<long, double>(2, 0.0))) << name;

        relation->SetDoubleLineDistance(1);
        RecordingRenderer doubled;
        relation->IObjectDraw::Draw(&doubled);
        ASSERT_EQ(doubled.paths.size(), 2u) << name;
        Points const main = Offset(route, types, 1.0);
        Points const parallel = Offset(route, types, -1.0);
        EXPECT_EQ(doubled.paths[0], main) << name << " (main line)";
        EXPECT_EQ(doubled.paths[1], parallel) << name << " (parallel line)";
        EXPECT_EQ(Joined(relation->GetSegments()), main) << name << " (recorded double line)";
        // Each piece of both lines stays parallel to the route.
        ExpectAxisParallel(doubled.paths[0], name + " main line");
        ExpectAxisParallel(doubled.paths[1], name + " parallel line");
        relation->SetDoubleLineDistance(0);
    }

    void ExpectNoRoute(CObjectRelationSingle* relation, std::string const& name)
    {
        RecordingRenderer renderer;
        relation->IObjectDraw::Draw(&renderer);
        for (auto const& path : renderer.paths)
            EXPECT_TRUE(path.empty()) << name;
        EXPECT_TRUE(renderer.lines.empty()) << name;
        EXPECT_TRUE(relation->GetSegments().empty()) << name;
        EXPECT_EQ(relation->GetDrawBounds(), CRectangle::None) << name;
        CHitTestInfo info(CHitTestInfo::TestIntersect, CRectangle(-1000, -1000, 1000, 1000));
        EXPECT_FALSE(relation->HitTest(&info)) << name;
    }

    std::unique_ptr<RecordingEditor> editor = std::make_unique<RecordingEditor>();
    CDiagram* diagram = new CDiagram();
};
} // namespace

// Box A is 100 by 50 centred on (0, 0). Box B is placed so that the middle of the gap between the two
// boxes makes A's end and B's end take the row's sides; flat or tall boxes B give the corner rows.
TEST_F(RoutingTable, EveryPairOfSidesRoutesAsTheTableSays)
{
    struct Row
    {
        const char* name;
        CRectangle second;
        int startSide;
        int endSide;
        Points route;
        std::vector<int> offsets;
    };
    CRectangle const first(-50, -25, 50, 25);
    std::vector<Row> const rows = {
        // Left to right: horizontal, bent twice at the middle's x.
        {"left-right, end higher",
         CRectangle(-350, -45, -250, 5),
         180,
         0,
         {{-50, 0}, {-150, 0}, {-150, -20}, {-250, -20}},
         {4, 7, 7, 4}},
        {"left-right, level",
         CRectangle(-350, -25, -250, 25),
         180,
         0,
         {{-50, 0}, {-150, 0}, {-150, 0}, {-250, 0}},
         {4, 7, 7, 4}},
        {"left-right, end lower",
         CRectangle(-350, -5, -250, 45),
         180,
         0,
         {{-50, 0}, {-150, 0}, {-150, 20}, {-250, 20}},
         {4, 5, 5, 4}},
        // Left to a top or bottom side: one bend at the end's x.
        {"left-top", CRectangle(-400, 90, -200, 110), 180, 90, {{-50, 0}, {-300, 0}, {-300, 90}}, {4, 5, 1}},
        {"left-bottom", CRectangle(-400, -110, -200, -90), 180, 270, {{-50, 0}, {-300, 0}, {-300, -90}}, {4, 7, 2}},
        // Top to bottom: vertical, bent twice at the middle's y.
        {"top-bottom, end right",
         CRectangle(-30, -275, 70, -225),
         90,
         270,
         {{0, -25}, {0, -125}, {20, -125}, {20, -225}},
         {1, 5, 5, 1}},
        {"top-bottom, in line",
         CRectangle(-50, -275, 50, -225),
         90,
         270,
         {{0, -25}, {0, -125}, {0, -125}, {0, -225}},
         {1, 6, 6, 1}},
        {"top-bottom, end left",
         CRectangle(-70, -275, 30, -225),
         90,
         270,
         {{0, -25}, {0, -125}, {-20, -125}, {-20, -225}},
         {1, 6, 6, 1}},
        // Top to a right or left side: one bend at the end's y.
        {"top-right", CRectangle(-160, -350, -140, -150), 90, 0, {{0, -25}, {0, -250}, {-140, -250}}, {1, 6, 3}},
        {"top-left", CRectangle(140, -350, 160, -150), 90, 180, {{0, -25}, {0, -250}, {140, -250}}, {1, 5, 4}},
        // Right to left.
        {"right-left, end lower",
         CRectangle(250, -5, 350, 45),
         0,
         180,
         {{50, 0}, {150, 0}, {150, 20}, {250, 20}},
         {4, 7, 7, 4}},
        {"right-left, level",
         CRectangle(250, -25, 350, 25),
         0,
         180,
         {{50, 0}, {150, 0}, {150, 0}, {250, 0}},
         {4, 5, 5, 4}},
        {"right-left, end higher",
         CRectangle(250, -45, 350, 5),
         0,
         180,
         {{50, 0}, {150, 0}, {150, -20}, {250, -20}},
         {4, 5, 5, 4}},
        // Right to a top or bottom side.
        {"right-top", CRectangle(200, 90, 400, 110), 0, 90, {{50, 0}, {300, 0}, {300, 90}}, {4, 7, 2}},
        {"right-bottom", CRectangle(200, -110, 400, -90), 0, 270, {{50, 0}, {300, 0}, {300, -90}}, {4, 5, 1}},
        // Bottom to top.
        {"bottom-top, end right",
         CRectangle(-30, 225, 70, 275),
         270,
         90,
         {{0, 25}, {0, 125}, {20, 125}, {20, 225}},
         {1, 6, 6, 1}},
        {"bottom-top, in line",
         CRectangle(-50, 225, 50, 275),
         270,
         90,
         {{0, 25}, {0, 125}, {0, 125}, {0, 225}},
         {1, 5, 5, 1}},
        {"bottom-top, end left",
         CRectangle(-70, 225, 30, 275),
         270,
         90,
         {{0, 25}, {0, 125}, {-20, 125}, {-20, 225}},
         {1, 5, 5, 1}},
        // Bottom to a right or left side.
        {"bottom-right", CRectangle(-160, 150, -140, 350), 270, 0, {{0, 25}, {0, 250}, {-140, 250}}, {1, 5, 4}},
        {"bottom-left", CRectangle(140, 150, 160, 350), 270, 180, {{0, 25}, {0, 250}, {140, 250}}, {1, 6, 3}},
        // Overlapping boxes: no side at either end, both ends at their boxes' positions, same-side route.
        {"overlap", CRectangle(0, 0, 100, 50), -1, -1, {{0, 0}, {0, 12.5}, {50, 12.5}, {50, 25}}, {1, 5, 7, 2}},
    };
    for (Row const& row : rows)
    {
        Fresh();
        CObjectRectangle* a = AddBox(first);
        CObjectRectangle* b = AddBox(row.second);
        auto* relation = new CObjectRelationSingle(a, b);
        diagram->AddChild(relation);
        diagram->Init(editor.get());

        EXPECT_EQ(relation->GetPositionStart()->GetSide(), row.startSide) << row.name;
        EXPECT_EQ(relation->GetPositionEnd()->GetSide(), row.endSide) << row.name;
        ExpectRoute(relation, row.route, row.offsets, row.name);
    }
}

// A box related to itself: both ends on the top side, the loop one margin above it.
TEST_F(RoutingTable, SelfRelationTakesTheSameSideRow)
{
    CObjectRectangle* a = AddBox(CRectangle(-45, -25, 45, 25));
    auto* relation = new CObjectRelationSingle(a, a);
    relation->SetMargin(20);
    diagram->AddChild(relation);
    diagram->Init(editor.get());

    ASSERT_EQ(relation->GetPositionStart()->GetSide(), 90);
    ASSERT_EQ(relation->GetPositionEnd()->GetSide(), 90);
    // The two ends share the top side at 1/3 and 2/3; which one is first follows object identity.
    double const sx = relation->GetPositionStart()->GetPositionRelative().x;
    double const ex = relation->GetPositionEnd()->GetPositionRelative().x;
    ASSERT_TRUE((sx == -15 && ex == 15) || (sx == 15 && ex == -15)) << sx << ", " << ex;
    ExpectRoute(relation, {{sx, -25}, {sx, -45}, {ex, -45}, {ex, -25}}, {1, 5, 7, 2}, "self");
}

// Ends with forced sides: hub ends take the side opposite the other end, equal sides take the same-side
// row, and every pair the table does not list draws and records nothing.
TEST_F(RoutingTable, ForcedSidesCoverHubsSameSidesAndUnroutablePairs)
{
    struct Row
    {
        const char* name;
        int startSide;
        CPosition start;
        int endSide;
        CPosition end;
        Points route; // empty: no route
        std::vector<int> offsets;
    };
    std::vector<Row> const rows = {
        {"hub start to a right side",
         -2,
         {0, 0},
         0,
         {-200, -40},
         {{0, 0}, {-100, 0}, {-100, -40}, {-200, -40}},
         {4, 7, 7, 4}},
        {"top side to a hub end",
         90,
         {0, 0},
         -2,
         {30, -200},
         {{0, 0}, {0, -100}, {30, -100}, {30, -200}},
         {1, 5, 5, 1}},
        {"hub start to a top side",
         -2,
         {0, 0},
         90,
         {-100, 200},
         {{0, 0}, {0, 100}, {-100, 100}, {-100, 200}},
         {1, 5, 5, 1}},
        {"both on the right side", 0, {0, 0}, 0, {10, 100}, {{0, 0}, {0, 50}, {10, 50}, {10, 100}}, {1, 5, 7, 2}},
        {"both on the bottom side", 270, {0, 0}, 270, {100, 10}, {{0, 0}, {0, 5}, {100, 5}, {100, 10}}, {1, 5, 7, 2}},
        {"both without a side", -1, {0, 0}, -1, {40, 60}, {{0, 0}, {0, 30}, {40, 30}, {40, 60}}, {1, 5, 7, 2}},
        {"start without a side", -1, {0, 0}, 0, {100, 50}, {}, {}},
        {"end without a side", 90, {0, 0}, -1, {100, 50}, {}, {}},
        {"two hubs", -2, {0, 0}, -2, {100, 50}, {}, {}},
        {"hub opposite no side", -2, {0, 0}, -1, {100, 50}, {}, {}},
    };
    for (Row const& row : rows)
    {
        Fresh();
        auto* relation = new CObjectRelationSingle();
        auto* start = new ForcedEnd(row.startSide, row.start);
        auto* end = new ForcedEnd(row.endSide, row.end);
        relation->AddChild(start);
        relation->AddChild(end);
        relation->SetPositionForMulti(start, end);
        diagram->AddChild(relation);
        diagram->Init(editor.get());
        ASSERT_EQ(relation->GetPositionStart()->GetSide(), row.startSide) << row.name;
        ASSERT_EQ(relation->GetPositionEnd()->GetSide(), row.endSide) << row.name;

        if (row.route.empty())
            ExpectNoRoute(relation, row.name);
        else
            ExpectRoute(relation, row.route, row.offsets, row.name);
    }
}

// A relation without a stored middle point draws the route the diagram chose around its boxes
// instead of the table's, records its pieces and claims its whole extent for culling, also where
// it bends far outside the box of its ends; a double line keeps its distance on every piece.
TEST_F(RoutingTable, AnAutoRoutedRelationDrawsItsRoutedPathAndIsCulledByIt)
{
    CObjectRectangle* a = AddBox(CRectangle(0, 0, 100, 50));
    CObjectRectangle* b = AddBox(CRectangle(300, 0, 400, 50));
    auto* relation = new CObjectRelationSingle(a, b);
    diagram->AddChild(relation);
    diagram->Init(editor.get());
    // The table's route, as long as none was chosen or the relation is not routed.
    RecordingRenderer before;
    relation->IObjectDraw::Draw(&before);
    ASSERT_EQ(1u, before.paths.size());
    Points const table = before.paths[0];

    Points const around = {{50, 0}, {50, -200}, {350, -200}, {350, 0}};
    relation->SetRoutedPath(around, 90, 90);
    RecordingRenderer notRouted;
    relation->IObjectDraw::Draw(&notRouted);
    EXPECT_EQ(table, notRouted.paths.at(0)) << "a relation that is not auto-routed keeps the table's route";

    relation->SetAutoRouted(true);
    relation->SetRoutedPath(around, 90, 90);
    EXPECT_EQ(CPosition(50, 0), relation->GetRoutedEnd(true));
    EXPECT_EQ(90, relation->GetRoutedSide(false));
    EXPECT_EQ(BoundsOf(around), relation->OnGetDrawRectangle());
    RecordingRenderer routed;
    relation->IObjectDraw::Draw(&routed);
    ASSERT_EQ(1u, routed.paths.size());
    EXPECT_EQ(around, routed.paths[0]);
    EXPECT_EQ(around, Joined(relation->GetSegments()));
    EXPECT_EQ(BoundsOf(around), relation->GetDrawBounds());
    // Hits follow the routed line, not the table's straight route between the boxes.
    struct Hit
    {
        uint32_t flags;
        CRectangle area;
        bool hit;
    };
    for (Hit const& h : {Hit{CHitTestInfo::TestPoint, CRectangle(CPosition(200, -200)), true},
                         Hit{CHitTestInfo::TestPoint, CRectangle(CPosition(200, 25)), false},
                         Hit{CHitTestInfo::TestIntersect, CRectangle(340, -150, 360, -140), true},
                         Hit{CHitTestInfo::TestIntersect, CRectangle(150, 20, 250, 30), false},
                         Hit{CHitTestInfo::TestContain, CRectangle(40, -210, 360, 10), true},
                         Hit{CHitTestInfo::TestContain, CRectangle(100, -210, 200, 10), false}})
    {
        CHitTestInfo info(h.flags, h.area);
        EXPECT_EQ(h.hit, relation->HitTest(&info)) << h.area.left << "," << h.area.top << " flags " << h.flags;
    }

    relation->SetDoubleLineDistance(1);
    RecordingRenderer doubled;
    relation->IObjectDraw::Draw(&doubled);
    ASSERT_EQ(2u, doubled.paths.size());
    for (Points const& line : doubled.paths)
    {
        ASSERT_EQ(around.size(), line.size());
        ExpectAxisParallel(line, "double line");
        for (size_t i = 0; i + 1 < line.size(); ++i)
        {
            // Each piece lies one unit beside the route's piece.
            bool const vertical = around[i].x == around[i + 1].x;
            double const d = vertical ? line[i].x - around[i].x : line[i].y - around[i].y;
            EXPECT_EQ(1.0, std::abs(d)) << "piece " << i;
        }
    }
    EXPECT_EQ(Joined(relation->GetSegments()), doubled.paths[0]);

    // A route chosen again is drawn, not the lines made of the one before.
    Points const below = {{50, 50}, {50, 250}, {350, 250}, {350, 50}};
    relation->SetRoutedPath(below, 270, 270);
    EXPECT_EQ(Joined(relation->GetSegments()), doubled.paths[0]) << "the pieces stay those drawn until the next draw";
    relation->SetDoubleLineDistance(0);
    relation->IObjectDraw::Draw(&routed);
    relation->SetRoutedPath(around, 90, 90);
    EXPECT_EQ(Joined(relation->GetSegments()), below) << "a single line's pieces outlive its path";
    relation->SetRoutedPath(below, 270, 270);
    relation->SetDoubleLineDistance(1);
    RecordingRenderer again;
    relation->IObjectDraw::Draw(&again);
    ASSERT_EQ(2u, again.paths.size());
    ASSERT_EQ(below.size(), again.paths[0].size());
    for (size_t i = 0; i < below.size(); ++i)
        EXPECT_LE(std::abs(again.paths[0][i].x - below[i].x) + std::abs(again.paths[0][i].y - below[i].y), 2.0)
            << "point " << i;
    EXPECT_EQ(Joined(relation->GetSegments()), again.paths[0]);

    // Not routed again: the table's route comes back.
    relation->SetDoubleLineDistance(0);
    relation->SetAutoRouted(false);
    EXPECT_FALSE(relation->HasRoutedPath());
    RecordingRenderer after;
    relation->IObjectDraw::Draw(&after);
    EXPECT_EQ(table, after.paths.at(0));
}
