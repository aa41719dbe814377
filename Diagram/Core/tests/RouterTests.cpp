// Routes around boxes: no piece enters a box other than its two ends, every end on a port of its
// own, pieces that share a track side by side, the same input giving the same routes, and the
// diagram routing once before a drawing.
#include "EditorDouble.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Relation.h"
#include "Diagram/Core/Router.h"
#include "testing/vkProcessMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace Diagram;

namespace RouterTest
{
// Whether the piece from a to b runs inside the rectangle (its border excluded) over more than a
// point.
bool EntersBox(CPosition const& a, CPosition const& b, CRectangle const& r)
{
    if (a.x == b.x)
        return r.left < a.x && a.x < r.right && std::min(a.y, b.y) < r.bottom && r.top < std::max(a.y, b.y);
    return r.top < a.y && a.y < r.bottom && std::min(a.x, b.x) < r.right && r.left < std::max(a.x, b.x);
}

bool OnSide(CPosition const& p, CRectangle const& r, int32_t side)
{
    switch (side)
    {
    case 0: return p.x == r.right && r.top < p.y && p.y < r.bottom;
    case 90: return p.y == r.top && r.left < p.x && p.x < r.right;
    case 180: return p.x == r.left && r.top < p.y && p.y < r.bottom;
    case 270: return p.y == r.bottom && r.left < p.x && p.x < r.right;
    default: return false;
    }
}

// Checks one route between boxes a and b of the given ones; the failure names the route.
void ExpectRouteAround(CRelationRouter::stRoute const& route, std::vector<CRectangle> const& boxes, int a, int b,
                       std::string const& what)
{
    ASSERT_GE(route.points.size(), 2u) << what;
    EXPECT_TRUE(OnSide(route.points.front(), boxes[static_cast<size_t>(a)], route.startSide)) << what;
    EXPECT_TRUE(OnSide(route.points.back(), boxes[static_cast<size_t>(b)], route.endSide)) << what;
    for (size_t k = 1; k < route.points.size(); ++k)
    {
        CPosition const& p = route.points[k - 1];
        CPosition const& q = route.points[k];
        EXPECT_TRUE(p.x == q.x || p.y == q.y) << what << ": slanted piece " << k;
        for (size_t box = 0; box < boxes.size(); ++box)
            EXPECT_FALSE(EntersBox(p, q, boxes[box])) << what << ": piece " << k << " (" << p.x << ", " << p.y
                                                      << ") - (" << q.x << ", " << q.y << ") enters box " << box;
    }
}

// A field of boxes: rows and columns of tables 40 apart, some of double height.
std::vector<CRectangle> Field(int cols, int rows, std::mt19937& random)
{
    std::vector<CRectangle> boxes;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            const double x = 60 + c * 220, y = 60 + r * 200;
            const double w = 120 + static_cast<double>(random() % 60), h = 80 + static_cast<double>(random() % 80);
            boxes.emplace_back(x, y, x + w, y + h);
        }
    return boxes;
}

// Pairs of random boxes of a field.
std::vector<std::pair<int, int>> RandomPairs(int count, std::vector<CRectangle> const& boxes, std::mt19937& random)
{
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < count; ++k)
    {
        // One draw a statement: the order of a call's arguments differs between compilers.
        const int from = static_cast<int>(random() % boxes.size());
        const int to = static_cast<int>(random() % boxes.size());
        pairs.emplace_back(from, to);
    }
    return pairs;
}
// A hash of routes: their points, sides and shared track points.
struct stRouteHash
{
    uint64_t value = 1469598103934665603ull;
    void Mix(uint64_t v)
    {
        for (int k = 0; k < 8; ++k)
        {
            value ^= (v >> (8 * k)) & 255;
            value *= 1099511628211ull;
        }
    }
    void Mix(double d)
    {
        uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        Mix(v);
    }
    void Mix(CRelationRouter::stRoute const& route)
    {
        Mix(static_cast<uint64_t>(route.points.size()));
        for (CPosition const& p : route.points)
        {
            Mix(p.x);
            Mix(p.y);
        }
        Mix(static_cast<uint64_t>(static_cast<int64_t>(route.startSide)));
        Mix(static_cast<uint64_t>(static_cast<int64_t>(route.endSide)));
        Mix(static_cast<uint64_t>(static_cast<int64_t>(route.overlaps)));
    }
};
} // namespace RouterTest
using namespace RouterTest;

TEST(RelationRouter, RoutesGoAroundEveryBoxButTheirEnds)
{
    std::mt19937 random(5);
    const std::vector<CRectangle> boxes = Field(8, 6, random);
    std::vector<std::pair<int, int>> pairs = RandomPairs(120, boxes, random);
    CRelationRouter router(CRectangle(0, 0, 60 + 8 * 220, 60 + 6 * 200));
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
    ASSERT_EQ(pairs.size(), routes.size());
    std::set<std::pair<double, double>> ends;
    for (size_t k = 0; k < routes.size(); ++k)
    {
        const std::string what = "route " + std::to_string(k);
        ExpectRouteAround(routes[k], boxes, pairs[k].first, pairs[k].second, what);
        // Every end on a point of its own.
        for (CPosition const& end : {routes[k].points.front(), routes[k].points.back()})
            EXPECT_TRUE(ends.insert(std::make_pair(end.x, end.y)).second) << what << " shares an end point";
    }
}

TEST(RelationRouter, BoxesFacingAcrossAGapTooNarrowForTheirPortsAreJoinedAcrossIt)
{
    // Two tables 40 apart in their module, as the layout places two tables joined by one line, and the
    // banner below: the ports, 16 beyond each side and rounded out to the tracks, lie past each other,
    // and the search turned back on itself in a loop. In line the route is one piece; offset, it keeps
    // its direction across the gap; a box in the gap keeps the searched route.
    struct stCase
    {
        char const* name;
        double shift;
        bool blocked;
    };
    const stCase cases[] = {{"in line", 0, false}, {"offset", 30, false}, {"a box in the gap", 0, true}};
    for (stCase const& c : cases)
    {
        std::vector<CRectangle> boxes = {CRectangle(70 + c.shift, 90, 137 + c.shift, 135),
                                         CRectangle(70, 175, 137, 220), CRectangle(0, 290, 200, 340)};
        if (c.blocked)
            boxes.emplace_back(90, 150, 120, 160);
        CRelationRouter router(CRectangle(0, 0, 207, 340));
        for (CRectangle const& box : boxes)
            router.AddBox(box);
        router.AddObstacle(CRectangle(50, 50, 101.6, 66));
        router.AddFrame(CRectangle(50, 50, 157 + c.shift, 240));
        const std::vector<CRelationRouter::stRoute> routes = router.Route({{1, 0}});
        ASSERT_EQ(1u, routes.size()) << c.name;
        CRelationRouter::stRoute const& route = routes[0];
        ExpectRouteAround(route, boxes, 1, 0, c.name);
        if (c.blocked)
            continue;
        EXPECT_EQ(90, route.startSide) << c.name;
        for (size_t k = 1; k < route.points.size(); ++k)
            EXPECT_LE(route.points[k].y, route.points[k - 1].y) << c.name << ": piece " << k << " turns back";
        if (c.shift == 0)
        {
            EXPECT_EQ(2u, route.points.size()) << c.name;
        }
    }
}

TEST(RelationRouter, AWayAcrossTheGapIsTakenOnlyWhereNoBoxOrObstacleComesWithinTheClearance)
{
    // The tables facing across a narrow gap of the test above, moved so that the way across runs 6
    // short of a line of the index by which the router finds what lies near a place (every 256
    // units), and beyond that line a flat box or obstacle beside the way: within the clearance (8)
    // of the way the searched route is kept, from it on the route runs straight across. The same
    // turned on the diagonal, so that the way runs along a row.
    struct stCase
    {
        char const* name;
        bool turned, obstacle;
        double distance;
    };
    const stCase cases[] = {
        {"box at 6", false, false, 6},           {"box at 7", false, false, 7},
        {"box at 8", false, false, 8},           {"box at 9", false, false, 9},
        {"obstacle at 7", false, true, 7},       {"obstacle at 8", false, true, 8},
        {"turned box at 7", true, false, 7},     {"turned box at 8", true, false, 8},
        {"turned obstacle at 6", true, true, 6},
    };
    for (stCase const& c : cases)
    {
        auto place = [&c](double l, double t, double r, double b) {
            return c.turned ? CRectangle(t, l, b, r) : CRectangle(l, t, r, b);
        };
        std::vector<CRectangle> boxes = {place(240, 90, 307, 135), place(240, 175, 307, 220), place(0, 290, 370, 340)};
        const CRectangle beside = place(250 + c.distance, 138, 270 + c.distance, 140);
        if (!c.obstacle)
            boxes.push_back(beside);
        CRelationRouter router(place(0, 0, 377, 340));
        for (CRectangle const& box : boxes)
            router.AddBox(box);
        router.AddObstacle(place(220, 50, 271.6, 66));
        if (c.obstacle)
            router.AddObstacle(beside);
        router.AddFrame(place(220, 50, 327, 240));
        const std::vector<CRelationRouter::stRoute> routes = router.Route({{1, 0}});
        ASSERT_EQ(1u, routes.size()) << c.name;
        CRelationRouter::stRoute const& route = routes[0];
        ExpectRouteAround(route, boxes, 1, 0, c.name);
        if (c.distance < 8)
        {
            EXPECT_LT(2u, route.points.size()) << c.name << ": straight across within the clearance";
            continue;
        }
        ASSERT_EQ(2u, route.points.size()) << c.name;
        EXPECT_EQ(250, c.turned ? route.points[0].y : route.points[0].x) << c.name;
    }
}

// A bend that pays back less than a step costs still gives routes around the boxes: its negative
// cost is a cost, not a count kept apart.
TEST(RelationRouter, ANegativeBendCostStillRoutesAroundTheBoxes)
{
    std::mt19937 random(7);
    const std::vector<CRectangle> boxes = Field(4, 3, random);
    const std::vector<std::pair<int, int>> pairs = RandomPairs(20, boxes, random);
    CRelationRouter::stSettings settings;
    settings.bend = -5;
    CRelationRouter router(CRectangle(0, 0, 60 + 4 * 220, 60 + 3 * 200), settings);
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
    ASSERT_EQ(pairs.size(), routes.size());
    for (size_t k = 0; k < routes.size(); ++k)
        ExpectRouteAround(routes[k], boxes, pairs[k].first, pairs[k].second, "route " + std::to_string(k));
}

TEST(RelationRouter, ATableJoinedToTwentyOthersMeetsThemAtPointsSpreadOverItsSides)
{
    // The hub in the middle of a 5 x 5 field, joined to twenty of the others.
    std::mt19937 random(9);
    const std::vector<CRectangle> boxes = Field(5, 5, random);
    const int hub = 12;
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < 25 && pairs.size() < 20; ++k)
        if (k != hub)
            pairs.emplace_back(hub, k);
    CRelationRouter router(CRectangle(0, 0, 60 + 5 * 220, 60 + 5 * 200));
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
    std::set<std::pair<double, double>> points;
    std::map<int32_t, int> sides;
    for (size_t k = 0; k < routes.size(); ++k)
    {
        ExpectRouteAround(routes[k], boxes, pairs[k].first, pairs[k].second, "route " + std::to_string(k));
        ASSERT_FALSE(routes[k].points.empty());
        points.insert(std::make_pair(routes[k].points.front().x, routes[k].points.front().y));
        ++sides[routes[k].startSide];
    }
    EXPECT_EQ(20u, points.size()) << "the hub's ends are distinct";
    EXPECT_EQ(4u, sides.size()) << "the ends are spread over all four sides";
    for (auto const& side : sides)
        EXPECT_LE(side.second, 8) << "side " << side.first;
}

TEST(RelationRouter, RoutesThatShareATrackRunSideBySide)
{
    // Two rows of boxes with one long channel between them: many routes from the upper left to
    // the lower right all run along it.
    std::vector<CRectangle> boxes;
    for (int c = 0; c < 6; ++c)
    {
        boxes.emplace_back(40 + c * 200, 40, 200 + c * 200, 160);
        boxes.emplace_back(40 + c * 200, 220, 200 + c * 200, 340);
    }
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < 5; ++k)
        pairs.emplace_back(0, 11);
    CRelationRouter router(CRectangle(0, 0, 1280, 380));
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
    // Pieces of two routes on one line never share more than a point.
    struct stPiece
    {
        CPosition a, b;
        size_t route;
    };
    std::vector<stPiece> pieces;
    for (size_t r = 0; r < routes.size(); ++r)
    {
        ExpectRouteAround(routes[r], boxes, 0, 11, "route " + std::to_string(r));
        for (size_t k = 1; k < routes[r].points.size(); ++k)
            pieces.push_back({routes[r].points[k - 1], routes[r].points[k], r});
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = 0; j < i; ++j)
        {
            stPiece const& p = pieces[i];
            stPiece const& q = pieces[j];
            if (p.route == q.route)
                continue;
            const bool vertical = p.a.x == p.b.x && q.a.x == q.b.x && p.a.x == q.a.x;
            const bool horizontal = p.a.y == p.b.y && q.a.y == q.b.y && p.a.y == q.a.y;
            if (!vertical && !horizontal)
                continue;
            const double p0 = vertical ? std::min(p.a.y, p.b.y) : std::min(p.a.x, p.b.x);
            const double p1 = vertical ? std::max(p.a.y, p.b.y) : std::max(p.a.x, p.b.x);
            const double q0 = vertical ? std::min(q.a.y, q.b.y) : std::min(q.a.x, q.b.x);
            const double q1 = vertical ? std::max(q.a.y, q.b.y) : std::max(q.a.x, q.b.x);
            EXPECT_LE(std::min(p1, q1) - std::max(p0, q0), 0.0)
                << "routes " << p.route << " and " << q.route << " overlap on one line";
        }
}

TEST(RelationRouter, TheSameInputGivesTheSameRoutesAndALoopStaysOnOneSide)
{
    std::mt19937 random(3);
    const std::vector<CRectangle> boxes = Field(4, 4, random);
    std::vector<std::pair<int, int>> pairs = {{0, 15}, {5, 5}, {3, 12}, {6, 9}, {9, 6}, {1, 2}};
    auto route = [&] {
        CRelationRouter router(CRectangle(0, 0, 60 + 4 * 220, 60 + 4 * 200));
        for (CRectangle const& box : boxes)
            router.AddBox(box);
        return router.Route(pairs);
    };
    const std::vector<CRelationRouter::stRoute> first = route();
    const std::vector<CRelationRouter::stRoute> second = route();
    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); ++k)
    {
        EXPECT_EQ(first[k].points, second[k].points) << k;
        EXPECT_EQ(first[k].startSide, second[k].startSide) << k;
    }
    // The loop of box 5 leaves and enters one side, at two points apart, round no other box.
    CRelationRouter::stRoute const& loop = first[1];
    ExpectRouteAround(loop, boxes, 5, 5, "loop");
    EXPECT_EQ(loop.startSide, loop.endSide);
    EXPECT_GE(std::abs(loop.points.front().x - loop.points.back().x) +
                  std::abs(loop.points.front().y - loop.points.back().y),
              20.0);
}

// A table's references to itself: each loop on one side of its own, on two ports no other loop
// holds, the loops beside each other (their rectangles apart), until the sides are full.
TEST(RelationRouter, ATableReferringToItselfManyTimesDrawsEachLoopBesideTheOthers)
{
    struct stCase
    {
        const char* name;
        CRectangle box;
        CRectangle tab; // a frame's caption tab near the box's top, or none
        int loops;
        int routed;    // the loops routed
        int32_t first; // the first loop's side
    };
    const stCase cases[] = {
        // The top side keeps exactly four ports beside the tab: the first loop takes them.
        {"four ports on top", CRectangle(70, 90, 160, 191), CRectangle(45, 40, 103, 64), 1, 1, 90},
        // A side of nine ports holds one loop three tracks apart and one beside it.
        {"five on a table of five rows", CRectangle(70, 90, 160, 191), CRectangle(45, 40, 103, 64), 5, 5, 90},
        {"sixty on a table of sixty rows", CRectangle(70, 90, 160, 1031), CRectangle(45, 40, 103, 64), 60, 49, 90},
    };
    for (stCase const& c : cases)
    {
        CRelationRouter router(CRectangle(0, 0, 400, c.box.bottom + 100));
        std::vector<CRectangle> boxes = {c.box, CRectangle(300, 90, 380, 150)};
        for (CRectangle const& box : boxes)
            router.AddBox(box);
        router.AddObstacle(c.tab);
        const std::vector<CRelationRouter::stRoute> routes =
            router.Route(std::vector<std::pair<int, int>>(static_cast<size_t>(c.loops), std::make_pair(0, 0)));
        ASSERT_EQ(static_cast<size_t>(c.loops), routes.size()) << c.name;
        ASSERT_FALSE(routes[0].points.empty()) << c.name;
        EXPECT_EQ(c.first, routes[0].startSide) << c.name;
        std::vector<CRectangle> drawn;
        std::set<std::pair<double, double>> ends;
        for (size_t k = 0; k < routes.size(); ++k)
        {
            CRelationRouter::stRoute const& loop = routes[k];
            if (loop.points.empty())
                continue;
            const std::string what = std::string(c.name) + ", loop " + std::to_string(k);
            ExpectRouteAround(loop, boxes, 0, 0, what);
            EXPECT_EQ(loop.startSide, loop.endSide) << what;
            ASSERT_EQ(4u, loop.points.size()) << what;
            ends.insert(std::make_pair(loop.points.front().x, loop.points.front().y));
            ends.insert(std::make_pair(loop.points.back().x, loop.points.back().y));
            const CRectangle r(
                std::min(loop.points[0].x, loop.points[2].x), std::min(loop.points[0].y, loop.points[2].y),
                std::max(loop.points[0].x, loop.points[2].x), std::max(loop.points[0].y, loop.points[2].y));
            for (CRectangle const& other : drawn)
                EXPECT_FALSE(r.left <= other.right && other.left <= r.right && r.top <= other.bottom &&
                             other.top <= r.bottom)
                    << what << " meets another loop";
            drawn.push_back(r);
        }
        EXPECT_EQ(static_cast<size_t>(c.routed), drawn.size()) << c.name;
        EXPECT_EQ(2 * drawn.size(), ends.size()) << c.name << ": every end on a port of its own";
    }
}

TEST(RelationRouter, ARouteKeepsOffObstaclesAndFrameEdges)
{
    // Two boxes with a frame's caption between them and a frame edge along the straight way.
    std::vector<CRectangle> boxes = {CRectangle(40, 100, 160, 200), CRectangle(500, 100, 620, 200)};
    CRelationRouter router(CRectangle(0, 0, 700, 400));
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    router.AddObstacle(CRectangle(250, 100, 350, 200));
    router.AddFrame(CRectangle(200, 150, 450, 380));
    const std::vector<CRelationRouter::stRoute> routes = router.Route({{0, 1}});
    ASSERT_EQ(1u, routes.size());
    std::vector<CRectangle> solid = boxes;
    solid.emplace_back(250, 100, 350, 200);
    ExpectRouteAround(routes[0], solid, 0, 1, "route");
    // No horizontal piece runs along the frame's top edge.
    for (size_t k = 1; k < routes[0].points.size(); ++k)
    {
        CPosition const& p = routes[0].points[k - 1];
        CPosition const& q = routes[0].points[k];
        EXPECT_FALSE(p.y == q.y && std::abs(p.y - 150) < 4 && std::max(p.x, q.x) > 200 && std::min(p.x, q.x) < 450)
            << "along the frame's edge at y " << p.y;
    }
}

TEST(RelationRouter, ALongRouteSearchesAStripAlongItsWayNotTheSquareOfItsLength)
{
    // Across a field of 24 x 20 boxes cut by a wall open only at its lower end, the way crowded
    // by earlier routes: each route's search keeps to a strip along its way.
    std::mt19937 random(11);
    std::vector<CRectangle> boxes = Field(24, 20, random);
    const CRectangle bounds(0, 0, 60 + 24 * 220, 60 + 20 * 200);
    const CRectangle wall(2600, 0, 2900, 3600);
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < 100; ++k)
    {
        const int from = static_cast<int>(random() % 240);
        const int to = static_cast<int>(random() % 240);
        pairs.emplace_back(from, to);
    }
    pairs.emplace_back(0, 23);
    pairs.emplace_back(24 * 5, 24 * 15 + 22);
    CRelationRouter router(bounds);
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    router.AddObstacle(wall);
    const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
    boxes.push_back(wall);
    for (size_t k = pairs.size() - 2; k < pairs.size(); ++k)
    {
        const std::string what = "route " + std::to_string(k);
        ExpectRouteAround(routes[k], boxes, pairs[k].first, pairs[k].second, what);
        double length = 0;
        for (size_t i = 1; i < routes[k].points.size(); ++i)
            length += std::abs(routes[k].points[i].x - routes[k].points[i - 1].x) +
                      std::abs(routes[k].points[i].y - routes[k].points[i - 1].y);
        // A strip some 30 tracks wide along the way (the pitch is 10).
        EXPECT_LT(static_cast<double>(routes[k].reached), 30 * length / 10) << what;
    }
}

TEST(RelationRouter, ALongRouteFromABoxAtTheEdgeSearchesAStripForTracksAndEndsOfEverySize)
{
    // A route's search starts at its ports: where the corridor missed a port's tile, the search
    // would find no way in it and search the whole grid.
    struct stCase
    {
        char const* name;
        double pitch, stub, corner;
    };
    const std::vector<stCase> cases = {{"default", 10, 16, 8},
                                       {"fine tracks", 7, 16, 8},
                                       {"coarse tracks, long ends", 13, 30, 8},
                                       {"long ends", 10, 40, 20},
                                       {"short ends", 10, 4, 4}};
    for (stCase const& c : cases)
    {
        std::mt19937 random(23);
        std::vector<CRectangle> boxes = Field(24, 20, random);
        // The first box close to the grid's top left corner, the last at its top right, a wall
        // open only at its lower end between them.
        const CRectangle bounds(0, 0, 60 + 24 * 220, 60 + 20 * 200);
        boxes.front() = CRectangle(12, 12, 140, 100);
        boxes[23] = CRectangle(bounds.right - 140, 12, bounds.right - 12, 100);
        const CRectangle wall(2600, 0, 2900, 3600);
        CRelationRouter::stSettings settings;
        settings.pitch = c.pitch;
        settings.stub = c.stub;
        settings.corner = c.corner;
        CRelationRouter router(bounds, settings);
        for (CRectangle const& box : boxes)
            router.AddBox(box);
        router.AddObstacle(wall);
        std::vector<std::pair<int, int>> pairs = RandomPairs(100, boxes, random);
        pairs.emplace_back(0, 23);
        pairs.emplace_back(23, 0);
        const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
        std::vector<CRectangle> solid = boxes;
        solid.push_back(wall);
        for (size_t k = pairs.size() - 2; k < pairs.size(); ++k)
        {
            const std::string what = std::string(c.name) + ": route " + std::to_string(k);
            ExpectRouteAround(routes[k], solid, pairs[k].first, pairs[k].second, what);
            double length = 0;
            for (size_t i = 1; i < routes[k].points.size(); ++i)
                length += std::abs(routes[k].points[i].x - routes[k].points[i - 1].x) +
                          std::abs(routes[k].points[i].y - routes[k].points[i - 1].y);
            // A strip some 30 tracks wide along the way.
            EXPECT_LT(static_cast<double>(routes[k].reached), 30 * length / c.pitch) << what << ", " << length;
        }
    }
}

TEST(RelationRouter, ARouteIsFoundWhereTheWayOverTilesLeadsIntoAWall)
{
    // A wall of thin obstacles between two far boxes, open only at its lower end: the tiles the
    // wall runs through are open enough for the search over tiles, not for a route.
    std::vector<CRectangle> boxes = {CRectangle(60, 200, 180, 300), CRectangle(1800, 200, 1920, 300)};
    CRelationRouter router(CRectangle(0, 0, 2000, 1400));
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    std::vector<CRectangle> solid = boxes;
    for (double y = 0; y < 1200; y += 100)
    {
        solid.emplace_back(1000, y, 1002, y + 100);
        router.AddObstacle(solid.back());
    }
    const std::vector<CRelationRouter::stRoute> routes = router.Route({{0, 1}});
    ASSERT_EQ(1u, routes.size());
    ExpectRouteAround(routes[0], solid, 0, 1, "route");
    double lowest = 0;
    for (CPosition const& p : routes[0].points)
        lowest = std::max(lowest, p.y);
    EXPECT_GT(lowest, 1200) << "the route passes the wall's open end";
}

TEST(RelationRouter, AWindingRoutePassesEveryWallAtItsOpenEndWithinAStripAlongItsWay)
{
    // Thick walls open at alternate ends: the way over tiles turns at each of them, the route
    // passes every wall at its open end, and its search keeps to a strip some three tiles wide
    // along the way.
    const CRectangle bounds(0, 0, 4000, 2400);
    std::vector<CRectangle> solid = {CRectangle(100, 100, 220, 180), CRectangle(3700, 100, 3820, 180)};
    CRelationRouter router(bounds);
    for (CRectangle const& box : solid)
        router.AddBox(box);
    for (int k = 0; k < 3; ++k)
    {
        const double x = 1000 + 1000 * k;
        solid.push_back(k % 2 == 0 ? CRectangle(x, 0, x + 200, 2000) : CRectangle(x, 400, x + 200, 2400));
        router.AddObstacle(solid.back());
    }
    const std::vector<CRelationRouter::stRoute> routes = router.Route({{0, 1}});
    ASSERT_EQ(1u, routes.size());
    ExpectRouteAround(routes[0], solid, 0, 1, "route");
    double length = 0;
    for (size_t i = 1; i < routes[0].points.size(); ++i)
        length += std::abs(routes[0].points[i].x - routes[0].points[i - 1].x) +
                  std::abs(routes[0].points[i].y - routes[0].points[i - 1].y);
    EXPECT_GT(length, 3600 + 4 * 1600) << "the route passes every wall at its open end";
    EXPECT_LT(static_cast<double>(routes[0].reached), 24 * length / 10);
}

namespace RouterTest
{
// A diagram that counts how often it is asked to route its relations.
class CCountingDiagram : public CDiagram
{
public:
    int routings = 0;

protected:
    void OnRouteRelations() override { ++routings; }
};
} // namespace RouterTest

TEST(RelationRouter, TheDiagramRoutesOnceBeforeADrawingAndAgainOnlyAfterAChange)
{
    DiagramTest::RecordingEditor editor;
    auto* diagram = new CCountingDiagram();
    auto* a = new CObjectRectangle();
    a->SetRectangle(CRectangle(0, 0, 100, 50));
    auto* b = new CObjectRectangle();
    b->SetRectangle(CRectangle(300, 0, 400, 50));
    diagram->AddChild(a);
    diagram->AddChild(b);
    auto* relation = new CObjectRelationSingle(a, b);
    diagram->AddChild(relation);
    diagram->Init(&editor);
    DiagramTest::RecordingRenderer renderer;
    diagram->Draw(&renderer);
    diagram->Draw(&renderer);
    EXPECT_EQ(1, diagram->routings) << "two drawings, one routing";
    EXPECT_TRUE(diagram->AreRoutesValid());
    // A box that moves updates its relation: the next drawing routes again.
    b->SetPosition(CPosition(320, 10));
    EXPECT_FALSE(diagram->AreRoutesValid());
    diagram->Draw(&renderer);
    EXPECT_EQ(2, diagram->routings);
    diagram->Delete();
}

namespace RouterTest
{
// The cost of a lone route as the search counts it: its length and a bend's cost for each bend.
double Cost(CRelationRouter::stRoute const& route, double bend)
{
    double cost = 0;
    for (size_t k = 1; k < route.points.size(); ++k)
        cost +=
            std::abs(route.points[k].x - route.points[k - 1].x) + std::abs(route.points[k].y - route.points[k - 1].y);
    return cost + bend * static_cast<double>(route.points.size() > 2 ? route.points.size() - 2 : 0);
}

struct stDetourCase
{
    const char* name;
    CRectangle bounds;
    std::vector<CRectangle> boxes; // the route runs from the first to the second
    std::vector<CRectangle> obstacles;
};
} // namespace RouterTest

TEST(RelationRouter, ARouteCostsLittleMoreThanTheCheapestAndIsFoundWhereTheEstimateMisleads)
{
    // Each case routes once with the weighted estimate and once with weight 1, which searches
    // for the cheapest route.
    const std::vector<stDetourCase> cases = {
        {"straight", CRectangle(0, 0, 600, 300), {CRectangle(40, 100, 160, 200), CRectangle(440, 100, 560, 200)}, {}},
        {"box between",
         CRectangle(0, 0, 700, 400),
         {CRectangle(40, 150, 160, 250), CRectangle(540, 150, 660, 250), CRectangle(250, 60, 450, 340)},
         {}},
        {"diagonal", CRectangle(0, 0, 900, 900), {CRectangle(40, 40, 160, 140), CRectangle(700, 720, 820, 820)}, {}},
        // A cup round the first box opening away from the second: the estimate leads into it.
        {"cup",
         CRectangle(0, 0, 1000, 600),
         {CRectangle(300, 250, 400, 330), CRectangle(800, 250, 900, 330)},
         {CRectangle(200, 150, 560, 160), CRectangle(200, 430, 560, 440), CRectangle(550, 150, 560, 440)}},
        // Staggered walls: the way zigzags through one gap at the bottom, then one at the top.
        {"zigzag",
         CRectangle(0, 0, 1400, 700),
         {CRectangle(40, 300, 140, 380), CRectangle(1240, 300, 1340, 380)},
         {CRectangle(400, 0, 410, 560), CRectangle(900, 140, 910, 700)}},
        // Far enough apart for the corridor of tiles, one narrow gap in a long wall.
        {"gap in a wall",
         CRectangle(0, 0, 2000, 1200),
         {CRectangle(60, 500, 180, 600), CRectangle(1800, 500, 1920, 600)},
         {CRectangle(1000, 0, 1010, 180), CRectangle(1000, 226, 1010, 1200)}},
    };
    CRelationRouter::stSettings cheapest;
    cheapest.weight = 1;
    for (stDetourCase const& c : cases)
    {
        std::vector<CRectangle> solid = c.boxes;
        solid.insert(solid.end(), c.obstacles.begin(), c.obstacles.end());
        double cost[2] = {0, 0};
        for (int k = 0; k < 2; ++k)
        {
            const CRelationRouter::stSettings settings = k == 0 ? CRelationRouter::stSettings() : cheapest;
            CRelationRouter router(c.bounds, settings);
            for (CRectangle const& box : c.boxes)
                router.AddBox(box);
            for (CRectangle const& obstacle : c.obstacles)
                router.AddObstacle(obstacle);
            const std::vector<CRelationRouter::stRoute> routes = router.Route({{0, 1}});
            ASSERT_EQ(1u, routes.size());
            const std::string what = std::string(c.name) + (k == 0 ? "" : " (cheapest)");
            ExpectRouteAround(routes[0], solid, 0, 1, what);
            cost[k] = Cost(routes[0], settings.bend);
        }
        EXPECT_LE(cost[0], 1.1 * cost[1]) << c.name << ": " << cost[0] << " against the cheapest " << cost[1];
    }
}

TEST(RelationRouter, ARouteRoutedAgainTwiceComesOutTheSameBothTimes)
{
    // The second time round sees the routes as the first did, unless taking away a route's hold
    // on its track points leaves some of it behind or takes away another's.
    std::mt19937 random(17);
    const std::vector<CRectangle> boxes = Field(6, 5, random);
    std::vector<std::pair<int, int>> pairs = RandomPairs(60, boxes, random);
    for (int k = 0; k < 6; ++k)
        pairs.emplace_back(0, 29);
    CRelationRouter router(CRectangle(0, 0, 60 + 6 * 220, 60 + 5 * 200));
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
    size_t rerouted = 0;
    for (size_t k = 0; k < pairs.size(); ++k)
        for (unsigned sides : {CRelationRouter::kAllSides, CRelationRouter::kTopAndBottom})
        {
            const CRelationRouter::stRoute first = router.Reroute(k, sides);
            const CRelationRouter::stRoute second = router.Reroute(k, sides);
            const std::string what = "route " + std::to_string(k) + " by sides " + std::to_string(sides);
            EXPECT_EQ(first.points, second.points) << what;
            EXPECT_EQ(first.overlaps, second.overlaps) << what;
            if (!second.points.empty())
            {
                ExpectRouteAround(second, boxes, pairs[k].first, pairs[k].second, what);
                ++rerouted;
            }
        }
    EXPECT_GT(rerouted, pairs.size());
}

TEST(RelationRouter, ASparseCanvasKeepsLittleOfItsGridResident)
{
    // Two boxes some 110,000 units apart: at the pitch asked, a grid of 11,501 by 11,501 points
    // (264 MB), of which the outer ring and the boxes touch a small page or two a row of tiles; its
    // tracks lie further apart instead, so that all of it, resident on huge pages, stays small.
    const long before = VkTest::MemoryKb("VmRSS");
    if (before <= 0)
        GTEST_SKIP() << "/proc tells no resident size";
    {
        CRelationRouter router(CRectangle(0, 0, 115000, 115000));
        router.AddBox(CRectangle(100, 100, 300, 260));
        router.AddBox(CRectangle(114000, 114000, 114200, 114160));
        const long grown = VkTest::MemoryKb("VmRSS") - before;
        EXPECT_LT(grown, 128 * 1024) << "kB resident after the router's grid was made";
    }
}

TEST(RelationRouter, AHugeCanvasKeepsItsGridAndSearchesBoundedAndRoutesEveryPartOfIt)
{
    // Two boxes close together on either side of a wall nearly the canvas's width (a table named by
    // a 64 KB token): the way round it is long and its search floods the grid. At the pitch asked a
    // canvas of 300,000 x 20,000 held 60 million track points; one of 1,000,000 was cut at 65,535
    // points a side, so that boxes beyond 655,350 had no ports and their route was not found. A
    // canvas of a 10,000-entity diagram keeps its pitch. The search's storage holds its open points,
    // not every point it filed: with the grid at the pitch asked and every point filed kept, the
    // wide canvas's routing peaked 1.7 GB above where it began, the 10,000-entity one's 237 MB.
    struct stCase
    {
        char const* name;
        double width, height, x; // the canvas, the boxes' left
        double pitch;            // the pitch kept, 0 where it grows
    };
    const std::vector<stCase> cases = {{"wide", 300000, 20000, 150000, 0},
                                       {"past 65,535 tracks", 1000000, 3000, 900000, 0},
                                       {"10,000 entities", 47100, 45100, 23000, 10}};
    for (stCase const& c : cases)
    {
        const double y = c.height / 2;
        const std::vector<CRectangle> boxes = {CRectangle(c.x, y - 250, c.x + 200, y - 150),
                                               CRectangle(c.x + 40, y + 150, c.x + 140, y + 250),
                                               CRectangle(2000, y - 50, c.width - 2000, y + 50)};
        VkTest::ResetPeakMemory();
        const long before = VkTest::MemoryKb("VmRSS");
        CRelationRouter router(CRectangle(0, 0, c.width, c.height));
        for (CRectangle const& box : boxes)
            router.AddBox(box);
        EXPECT_LE(router.GetTrackPoints(), size_t{32} << 20) << c.name;
        if (c.pitch > 0)
        {
            EXPECT_EQ(c.pitch, router.GetPitch()) << c.name;
        }
        else
        {
            EXPECT_GT(router.GetPitch(), 10) << c.name;
        }
        const std::vector<CRelationRouter::stRoute> routes = router.Route({{0, 1}});
        ExpectRouteAround(routes[0], boxes, 0, 1, c.name);
        const long peak = VkTest::MemoryKb("VmHWM");
        if (before > 0 && peak > 0)
        {
            EXPECT_LT(peak - before, 384 * 1024) << c.name << ": kB more at the peak of the routing";
        }
    }
}

TEST(RelationRouter, AReRouteBySidesWithNoPortEndsWithoutASearchAndKeepsTheRoute)
{
    // The second box is too narrow for ports on its top and bottom: routing again by those sides
    // finds no end, reaches no track point and leaves the route and its hold as they were.
    const std::vector<CRectangle> boxes = {CRectangle(60, 100, 180, 200), CRectangle(1400, 100, 1410, 400)};
    CRelationRouter router(CRectangle(0, 0, 1600, 600));
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    const std::vector<CRelationRouter::stRoute> routes = router.Route({{0, 1}});
    ASSERT_EQ(1u, routes.size());
    ExpectRouteAround(routes[0], boxes, 0, 1, "route");
    const CRelationRouter::stRoute none = router.Reroute(0, CRelationRouter::kTopAndBottom);
    EXPECT_TRUE(none.points.empty());
    EXPECT_EQ(0u, none.reached);
    const CRelationRouter::stRoute again = router.Reroute(0, CRelationRouter::kAllSides);
    ExpectRouteAround(again, boxes, 0, 1, "route again");
    EXPECT_EQ(0, again.overlaps) << "the route's old hold was taken away before it was routed again";
}

TEST(RelationRouter, TheRoutesOfABusyFieldAreTheOnesPinned)
{
    // Long routes through corridors, a bundle of one pair, a loop, an obstacle and a frame, then
    // routes searched again by sides: a change meant to make the search faster must find the same
    // routes. A change meant to find other routes updates the pins and says why.
    std::mt19937 random(29);
    const std::vector<CRectangle> boxes = Field(14, 12, random);
    std::vector<std::pair<int, int>> pairs = RandomPairs(240, boxes, random);
    for (int k = 0; k < 8; ++k)
        pairs.emplace_back(0, 167);
    pairs.emplace_back(40, 40);
    CRelationRouter router(CRectangle(0, 0, 60 + 14 * 220, 60 + 12 * 200));
    for (CRectangle const& box : boxes)
        router.AddBox(box);
    router.AddObstacle(CRectangle(1000, 1030, 1300, 1050));
    router.AddFrame(CRectangle(30, 30, 1600, 1300));
    const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
    stRouteHash found;
    for (CRelationRouter::stRoute const& route : routes)
        found.Mix(route);
    // Pins renewed when routes between facing sides too close for their ports ran across the gap
    // instead of turning back on themselves.
    EXPECT_EQ(0x2071c150d76f7e56ull, found.value);
    stRouteHash again;
    for (size_t k = 0; k < pairs.size(); k += 7)
    {
        again.Mix(router.Reroute(k, CRelationRouter::kTopAndBottom));
        again.Mix(router.Reroute(k, CRelationRouter::kAllSides));
    }
    EXPECT_EQ(0x550c9a98d7d9faf0ull, again.value);
}

TEST(RelationRouter, RoutesCrowdedThroughOneGapCountEveryHoldOnIt)
{
    // Three hundred routes between two tall boxes across a wall with a gap of one track: with the
    // wall's ends open, routes go round them once the gap is held by enough others; with them
    // closed, every route takes the gap, past the most holds a point counts. Routes searched
    // again take their holds away first. The search's reach is pinned with the routes, so that a
    // hold miscounted anywhere shows.
    struct stCase
    {
        const char* name;
        double wallTop, wallBottom;
        size_t leastThrough, mostThrough;
        uint64_t routes, again;
    };
    const stCase cases[] = {
        {"open ends", 100, 1300, 16, 299, 0x01923743294652d1ull, 0x84c3b230587e2622ull},
        {"closed", -10, 1410, 300, 300, 0xa25919237c8d7549ull, 0x28e628eb3d8eab97ull},
    };
    for (stCase const& c : cases)
    {
        CRelationRouter router(CRectangle(0, 0, 1800, 1400));
        const std::vector<CRectangle> boxes = {CRectangle(100, 100, 300, 1300), CRectangle(1500, 100, 1700, 1300)};
        for (CRectangle const& box : boxes)
            router.AddBox(box);
        // Free track points of the wall's column: y = 620 only.
        router.AddObstacle(CRectangle(900, c.wallTop, 920, 604));
        router.AddObstacle(CRectangle(900, 636, 920, c.wallBottom));
        const std::vector<std::pair<int, int>> pairs(300, {0, 1});
        const std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);
        stRouteHash found;
        size_t through = 0;
        for (size_t k = 0; k < routes.size(); ++k)
        {
            CRelationRouter::stRoute const& route = routes[k];
            ExpectRouteAround(route, boxes, 0, 1, std::string(c.name) + " route " + std::to_string(k));
            found.Mix(route);
            found.Mix(static_cast<uint64_t>(route.reached));
            for (size_t p = 1; p < route.points.size(); ++p)
                if (route.points[p].y == route.points[p - 1].y && std::abs(route.points[p].y - 620) < 5 &&
                    std::min(route.points[p].x, route.points[p - 1].x) < 910 &&
                    std::max(route.points[p].x, route.points[p - 1].x) > 910)
                    ++through;
        }
        EXPECT_LE(c.leastThrough, through) << c.name;
        EXPECT_GE(c.mostThrough, through) << c.name;
        EXPECT_EQ(c.routes, found.value) << c.name << std::hex << " 0x" << found.value;
        stRouteHash again;
        for (size_t k = 0; k < pairs.size(); k += 37)
        {
            const CRelationRouter::stRoute route = router.Reroute(k, CRelationRouter::kAllSides);
            again.Mix(route);
            again.Mix(static_cast<uint64_t>(route.reached));
        }
        EXPECT_EQ(c.again, again.value) << c.name << std::hex << " 0x" << again.value;
    }
}
