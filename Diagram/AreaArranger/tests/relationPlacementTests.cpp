// Placement that follows the relations: the placing order, grid cells next to the partners,
// the packing of mixed sizes in columns, and the arrangement with links between nested areas.
#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/AreaArranger/tests/areaTestRects.h"
#include "Diagram/AreaArranger/RelationPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <vector>

using namespace Area;
using namespace Area::Placement;
using namespace AreaTest;

namespace RelationPlacementTest
{
const QRectEx kUnspaced;
const QPoint kUnmoved(0, 0);

bool BoxesMeet(const QRectEx& a, const QRectEx& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Distance between two grid cells, in cells.
int CellDistance(int a, int b, int cols)
{
    return std::abs(a % cols - b % cols) + std::abs(a / cols - b / cols);
}

// A graph of the given keys and edges.
stGraph Graph(const std::vector<const char*>& keys, const std::vector<std::pair<int, int>>& edges)
{
    stGraph graph(static_cast<int>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i)
        graph.keys[i] = QString::fromLatin1(keys[i]);
    for (const auto& edge : edges)
        graph.AddEdge(edge.first, edge.second, 1);
    return graph;
}

// Names in placing order.
std::vector<std::string> Names(const stGraph& graph, const std::vector<int>& order)
{
    std::vector<std::string> names;
    for (int v : order)
        names.push_back(graph.keys[static_cast<size_t>(v)].toStdString());
    return names;
}
} // namespace RelationPlacementTest
using namespace RelationPlacementTest;

TEST(RelationPlacement, OrderTakesGroupsLargestFirstPartnersNextAndUnrelatedLastByName)
{
    struct stCase
    {
        const char* what;
        std::vector<const char*> keys;
        std::vector<std::pair<int, int>> edges;
        std::vector<std::string> order;
    };
    const stCase cases[] = {
        {"unrelated children by name", {"d", "b", "c", "a"}, {}, {"a", "b", "c", "d"}},
        {"equal names keep their order of entry", {"x", "x", "a"}, {}, {"a", "x", "x"}},
        // A star around c and a pair: the star first, from its centre, its leaves by name.
        {"the larger group first, from its most related child",
         {"p", "q", "c", "z", "y", "x"},
         {{0, 1}, {2, 3}, {2, 4}, {2, 5}},
         {
             "c",
             "x",
             "y",
             "z",
             "p",
             "q",
         }},
        // A chain a-b-c-d and e tied to both b and c: from b (three links, before c by name) its
        // neighbours tie on one link each and a goes first by name, then c; then e has two links
        // into the placed ones and goes before d with one.
        {"the next child has the most links into those placed",
         {"a", "b", "c", "d", "e", "f"},
         {{0, 1}, {1, 2}, {2, 3}, {4, 1}, {4, 2}},
         {"b", "a", "c", "e", "d", "f"}},
    };
    for (const stCase& c : cases)
    {
        const stGraph graph = Graph(c.keys, c.edges);
        EXPECT_EQ(c.order, Names(graph, PlacingOrder(graph))) << c.what;
    }
}

TEST(RelationPlacement, GridCellsPutPartnersSideBySideAndFillTheRestRowByRow)
{
    // A chain of nine in a 4 x 4 grid: every link joins neighbouring cells.
    std::vector<const char*> keys = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "u1", "u0"};
    std::vector<std::pair<int, int>> chain;
    for (int i = 0; i + 1 < 9; ++i)
        chain.emplace_back(i, i + 1);
    const stGraph graph = Graph(keys, chain);
    const std::vector<int> cells = AssignGridCells(graph, PlacingOrder(graph), 4, 4, QSize(100, 100));
    std::vector<int> taken;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        ASSERT_GE(cells[i], 0) << keys[i];
        taken.push_back(cells[i]);
    }
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken.end(), std::adjacent_find(taken.begin(), taken.end())) << "two children in one cell";
    for (const auto& link : chain)
        EXPECT_EQ(1, CellDistance(cells[static_cast<size_t>(link.first)], cells[static_cast<size_t>(link.second)], 4))
            << keys[static_cast<size_t>(link.first)] << " - " << keys[static_cast<size_t>(link.second)];
    // The unrelated ones take the first free cells row by row, by name.
    int firstFree = 0;
    while (std::binary_search(taken.begin(), taken.end(), firstFree) && firstFree != cells[10] && firstFree != cells[9])
        ++firstFree;
    EXPECT_EQ(firstFree, cells[10]) << "u0 first";
    EXPECT_LT(cells[10], cells[9]);

    // More children than cells: the last ones find none.
    const stGraph many = Graph({"a", "b", "c"}, {});
    EXPECT_EQ((std::vector<int>{0, 1, -1}), AssignGridCells(many, PlacingOrder(many), 2, 1, QSize(10, 10)));
}

TEST(RelationPlacement, ColumnPackingKeepsChildrenApartAndPartnersClose)
{
    std::mt19937 random(7);
    const int n = 60;
    stGraph graph(n);
    std::vector<QSize> sizes;
    for (int i = 0; i < n; ++i)
    {
        graph.keys[static_cast<size_t>(i)] = QString("t%1").arg(i, 3, 10, QChar('0'));
        // One draw a statement: the order of a call's arguments differs between compilers.
        const int width = 150 + static_cast<int>(random() % 150);
        const int height = 60 + static_cast<int>(random() % 400);
        sizes.emplace_back(width, height);
    }
    // A tree: each child tied to one before it, and one wide child.
    for (int i = 1; i < n; ++i)
        graph.AddEdge(i, static_cast<int>(random() % static_cast<unsigned>(i)), 1);
    sizes[5] = QSize(900, 300);
    const std::vector<int> order = PlacingOrder(graph);
    const std::vector<QPoint> corners = PackInColumns(graph, order, sizes, 1.0);
    int64_t surface = 0;
    int right = 0, bottom = 0;
    std::vector<QRectEx> boxes;
    for (int i = 0; i < n; ++i)
    {
        QRectEx r;
        r.left = corners[static_cast<size_t>(i)].x();
        r.top = corners[static_cast<size_t>(i)].y();
        r.right = r.left + sizes[static_cast<size_t>(i)].width();
        r.bottom = r.top + sizes[static_cast<size_t>(i)].height();
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        for (const QRectEx& other : boxes)
            EXPECT_FALSE(BoxesMeet(r, other)) << i;
        boxes.push_back(r);
        surface += int64_t(r.right - r.left) * (r.bottom - r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    }
    // Compact: the packing is not much larger than its children.
    EXPECT_LT(double(right) * bottom, 2.5 * double(surface));
    EXPECT_LT(std::max(right, bottom), 3 * std::min(right, bottom));
    // Partners are near: the median distance between linked children is a few children's size,
    // where the packing is many of them across.
    std::vector<double> gaps;
    for (int i = 0; i < n; ++i)
        for (const auto& next : graph.neighbours[static_cast<size_t>(i)])
        {
            if (next.first < i)
                continue;
            const QRectEx& a = boxes[static_cast<size_t>(i)];
            const QRectEx& b = boxes[static_cast<size_t>(next.first)];
            gaps.push_back(std::max({0, a.left - b.right, b.left - a.right}) +
                           std::max({0, a.top - b.bottom, b.top - a.bottom}));
        }
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
    EXPECT_LT(gaps[gaps.size() / 2], 0.2 * std::max(right, bottom)) << right << " x " << bottom;
    // The same graph and sizes give the same places.
    EXPECT_EQ(corners, PackInColumns(graph, order, sizes, 1.0));
}

TEST(RelationPlacement, ColumnPackingPutsATableNextToWhereItsPartnerLiesInAFrame)
{
    // A frame of 600 x 600 and a table of 100 x 100 joined by one relation whose end in the frame
    // lies at the given point of it: the table lands beside that point, not beside the frame's
    // middle, and without anchors the table only touches the frame somewhere.
    struct stCase
    {
        QPoint inFrame;
        const char* side;
    } cases[] = {{QPoint(40, 40), "top left"},
                 {QPoint(560, 40), "top right"},
                 {QPoint(40, 560), "bottom left"},
                 {QPoint(560, 560), "bottom right"}};
    const std::vector<QSize> sizes{QSize(600, 600), QSize(100, 100)};
    for (const stCase& c : cases)
    {
        stGraph graph(2);
        graph.keys = {"frame", "table"};
        graph.AddEdge(0, 1, 1);
        graph.anchors[0].push_back({1, c.inFrame, QPoint(50, 50)});
        graph.anchors[1].push_back({0, QPoint(50, 50), c.inFrame});
        const std::vector<QPoint> corners = PackInColumns(graph, {0, 1}, sizes, 1.0);
        // Where the table's centre and the anchor lie on the canvas.
        const QPoint table = corners[1] + QPoint(50, 50), end = corners[0] + c.inFrame;
        const int gap = std::max({0, corners[0].x() - (corners[1].x() + 100), corners[1].x() - (corners[0].x() + 600),
                                  corners[0].y() - (corners[1].y() + 100), corners[1].y() - (corners[0].y() + 600)});
        EXPECT_EQ(0, gap) << c.side;
        EXPECT_LE(std::abs(table.x() - end.x()) + std::abs(table.y() - end.y()), 200) << c.side;
    }
}

TEST(RelationPlacement, ColumnPackingPutsATableJoinedIntoTwoFramesBesideOneOfItsPartners)
{
    // Two frames of 600 x 600 side by side (a relation joins the middles of their facing sides)
    // and a table of 100 x 100 joined to a box at the outer top corner of each: every place
    // above the frames and beside their top corners gives the same sum of distances, and the
    // middle leaves both lines long; the table lands beside one of the boxes, also where the
    // boxes are not marked as lying in frames.
    const std::vector<QSize> sizes{QSize(600, 600), QSize(600, 600), QSize(100, 100)};
    for (const bool framed : {true, false})
    {
        stGraph graph(3);
        graph.keys = {"frameA", "frameB", "table"};
        const QPoint inA(40, 40), inB(560, 40), self(50, 50), facingA(560, 300), facingB(40, 300);
        graph.AddEdge(0, 1, 1);
        graph.AddEdge(0, 2, 1);
        graph.AddEdge(1, 2, 1);
        graph.anchors[0] = {{1, facingA, facingB, true}, {2, inA, self, false}};
        graph.anchors[1] = {{0, facingB, facingA, true}, {2, inB, self, false}};
        graph.anchors[2] = {{0, self, inA, framed}, {1, self, inB, framed}};
        const std::vector<QPoint> corners = PackInColumns(graph, {0, 1, 2}, sizes, 1.0, 2.2);
        EXPECT_EQ(corners, PackInColumns(graph, {0, 1, 2}, sizes, 1.0, 2.2));
        ASSERT_EQ(corners[0].y(), corners[1].y()) << "the frames stand side by side";
        const QPoint table = corners[2] + self;
        int nearest = INT_MAX;
        for (const QPoint& end : {corners[0] + inA, corners[1] + inB})
            nearest = std::min(nearest, std::abs(table.x() - end.x()) + std::abs(table.y() - end.y()));
        // Beside a box: the table's centre half a table and the box's inset away, with slack.
        EXPECT_LE(nearest, 200) << (framed ? "framed" : "unmarked");
    }
}

namespace RelationPlacementTest
{
// A frame of the given size (child 0) and six tables of 100 x 100 joined to its box at the given
// point, packed in columns with the given spread, twice (the same corners): their rooms, which
// meet nowhere.
std::vector<QRectEx> PackedAroundAFramesBox(QSize frame, QPoint box, double spread)
{
    const int n = 7;
    std::vector<QSize> sizes(static_cast<size_t>(n), QSize(100, 100));
    sizes[0] = frame;
    stGraph graph(n);
    for (int i = 0; i < n; ++i)
        graph.keys[static_cast<size_t>(i)] = QString("child%1").arg(i);
    for (int i = 1; i < n; ++i)
    {
        graph.AddEdge(0, i, 1);
        graph.anchors[0].push_back({i, box, QPoint(50, 50)});
        graph.anchors[static_cast<size_t>(i)].push_back({0, QPoint(50, 50), box});
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const std::vector<QPoint> corners = PackInColumns(graph, order, sizes, 1.0, spread);
    EXPECT_EQ(corners, PackInColumns(graph, order, sizes, 1.0, spread)) << "spread " << spread;
    std::vector<QRectEx> rooms;
    for (int i = 0; i < n; ++i)
        rooms.push_back(Tlbr(corners[static_cast<size_t>(i)].y(), corners[static_cast<size_t>(i)].x(),
                             corners[static_cast<size_t>(i)].y() + sizes[static_cast<size_t>(i)].height(),
                             corners[static_cast<size_t>(i)].x() + sizes[static_cast<size_t>(i)].width()));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            EXPECT_FALSE(BoxesMeet(rooms[static_cast<size_t>(i)], rooms[static_cast<size_t>(j)]))
                << "spread " << spread << ": " << i << " and " << j;
    return rooms;
}
} // namespace RelationPlacementTest

TEST(RelationPlacement, ASpreadColumnPackingOpensColumnsBesideAFrameAsWideAsTheSquare)
{
    // A frame as wide as the square packing and six tables joined to a box at the middle of its
    // left side: spread, the packing has columns to the frame's left and the tables sit there,
    // near the box, without rooms that meet; unspread they can only go above or below the frame.
    const QPoint box(40, 300);
    struct stResult
    {
        int leftOfFrame = 0;
        int length = 0;
    };
    auto pack = [&](double spread) {
        const std::vector<QRectEx> rooms = PackedAroundAFramesBox(QSize(600, 600), box, spread);
        stResult result;
        const QPoint end = QPoint(rooms[0].left, rooms[0].top) + box;
        for (size_t i = 1; i < rooms.size(); ++i)
        {
            const QPoint centre = QPoint(rooms[i].left, rooms[i].top) + QPoint(50, 50);
            result.leftOfFrame += rooms[i].right <= rooms[0].left;
            result.length += std::abs(centre.x() - end.x()) + std::abs(centre.y() - end.y());
        }
        return result;
    };
    const stResult square = pack(1.0), spread = pack(1.7);
    EXPECT_EQ(0, square.leftOfFrame);
    EXPECT_GE(spread.leftOfFrame, 3);
    EXPECT_LT(spread.length, square.length * 3 / 4) << square.length;
}

TEST(RelationPlacement, ASpreadColumnPackingHasRoomBelowAFrameAsTallAsTheSquare)
{
    // A frame taller than the square packing and six tables joined to a box at the middle of its
    // bottom side: spread, the packing's band reaches below the frame, so the nearest tables sit
    // there, under the box, rather than beside the frame level with it.
    const std::vector<QRectEx> rooms = PackedAroundAFramesBox(QSize(400, 800), QPoint(200, 760), 2.2);
    int below = 0;
    for (size_t i = 1; i < rooms.size(); ++i)
        below += rooms[i].top >= rooms[0].bottom && rooms[i].left >= rooms[0].left && rooms[i].right <= rooms[0].right;
    EXPECT_GE(below, 2);
}

namespace RelationPlacementTest
{
// An area manager with a module of tables in a chain, entered in the given order, their
// names set, and links between consecutive ones: the corners of the tables by name.
std::map<int, QPoint> ChainInAModule(const std::vector<int>& entry, bool mixedSizes)
{
    CAreaManager manager;
    manager.AddAreaForAutopositioning(1, 0L, 100, 100, AllSides(50), kUnmoved, kUnspaced);
    for (int k : entry)
    {
        manager.AddAreaForAutopositioning(100 + k, 1L, mixedSizes && k % 3 == 0 ? 400 : 150,
                                          mixedSizes && k % 4 == 0 ? 500 : 120, AllSides(20), kUnmoved, kUnspaced);
        manager.SetSortKey(100 + k, QString("table%1").arg(k, 2, 10, QChar('0')));
    }
    for (int k : entry)
        if (k > 0)
            manager.AddLink(100 + k, 100 + k - 1);
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    std::map<int, QPoint> corners;
    for (int k : entry)
    {
        const CArea* area = manager.GetArea(100 + k);
        corners[k] = QPoint(area->left, area->top);
    }
    return corners;
}
} // namespace RelationPlacementTest

TEST(RelationPlacement, LinkedTablesOfAModuleSitNextToEachOtherWhateverTheOrderOfEntry)
{
    for (bool mixed : {false, true})
    {
        std::vector<int> entry(20);
        std::iota(entry.begin(), entry.end(), 0);
        const std::map<int, QPoint> first = ChainInAModule(entry, mixed);
        std::mt19937 random(11);
        std::shuffle(entry.begin(), entry.end(), random);
        EXPECT_EQ(first, ChainInAModule(entry, mixed)) << "mixed " << mixed;
        // Neighbours in the chain are close: within two tables' width and height plus the gaps.
        int far = 0;
        for (int k = 1; k < 20; ++k)
        {
            const QPoint d = first.at(k) - first.at(k - 1);
            if (std::abs(d.x()) > 2 * 440 + 80 || std::abs(d.y()) > 2 * 540 + 80)
                ++far;
        }
        EXPECT_LE(far, 2) << "mixed " << mixed;
    }
}

TEST(RelationPlacement, ALinkIntoARegionPullsTheRegionNextToItsPartner)
{
    // A module holding twenty unrelated tables, a region of four and one table linked to the
    // region's tables: the region and that table are placed side by side.
    CAreaManager manager;
    manager.AddAreaForAutopositioning(1, 0L, 100, 100, AllSides(50), kUnmoved, kUnspaced);
    QRectEx inner;
    inner.top = 20;
    manager.AddAreaForAutopositioning(2, 1L, 100, 100, AllSides(50), kUnmoved, inner);
    for (long id = 10; id < 14; ++id)
        manager.AddAreaForAutopositioning(id, 2L, 150, 120, AllSides(20), kUnmoved, kUnspaced);
    for (long id = 20; id < 40; ++id)
    {
        manager.AddAreaForAutopositioning(id, 1L, 150, 120, AllSides(20), kUnmoved, kUnspaced);
        manager.SetSortKey(id, QString("a%1").arg(id));
    }
    manager.SetSortKey(40, "z");
    manager.AddAreaForAutopositioning(40, 1L, 150, 120, AllSides(20), kUnmoved, kUnspaced);
    for (long id = 10; id < 14; ++id)
        manager.AddLink(40, id);
    // A link to an unknown area and a link of an area to itself change nothing.
    manager.AddLink(40, 999);
    manager.AddLink(20, 20);
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    const CArea* region = manager.GetArea(2);
    const CArea* partner = manager.GetArea(40);
    const int gapX = std::max({0, region->left - partner->right, partner->left - region->right});
    const int gapY = std::max({0, region->top - partner->bottom, partner->top - region->bottom});
    EXPECT_EQ(0, gapX + gapY) << GetAreaInfo(*region).GetString() << GetAreaInfo(*partner).GetString();
    for (long id = 20; id < 41; ++id)
        EXPECT_FALSE(BoxesMeet(*manager.GetArea(id), *region)) << id;
}

namespace RelationPlacementTest
{
// A module holding a region of nine tables and six tables, three joined to the box at the middle of
// the region's left side and three to the one at its right side, in a project that bin-packs it or
// at the top level: the length of the six tables' links
// (Manhattan, between centres) and how many of them lie left or right of the region, level with
// it, after no two rooms were found to meet.
std::pair<int, int> ModuleBesideARegion(bool inBin)
{
    CAreaManager manager;
    const long module = 2;
    if (inBin)
        manager.SetAreaToBinPackingMode(manager.AddArea(1, 0L, Ltrb(0, 0, 100, 100), QRectEx(), kUnmoved, QRectEx()));
    manager.AddAreaForAutopositioning(module, inBin ? 1L : 0L, 100, 100, AllSides(50), kUnmoved, kUnspaced);
    QRectEx inner;
    inner.top = 20;
    manager.AddAreaForAutopositioning(3, module, 100, 100, AllSides(50), kUnmoved, inner);
    for (long id = 30; id < 39; ++id)
    {
        manager.AddAreaForAutopositioning(id, 3L, 150, 120, AllSides(20), kUnmoved, kUnspaced);
        manager.SetSortKey(id, QString("r%1").arg(id));
    }
    for (long id = 20; id < 26; ++id)
    {
        manager.AddAreaForAutopositioning(id, module, 150, 120, AllSides(20), kUnmoved, kUnspaced);
        manager.SetSortKey(id, QString("m%1").arg(id));
        manager.AddLink(id, id % 2 ? 33 : 35);
    }
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    // The canvas centre of an area: its rectangle plus its parents' inner corners.
    auto centre = [&manager](long id) {
        const CArea* area = manager.GetArea(id);
        QPoint at((area->left + area->right) / 2, (area->top + area->bottom) / 2);
        for (const CArea* up = manager.GetArea(area->m_nParentId); up; up = manager.GetArea(up->m_nParentId))
            at += QPoint(up->left + up->m_rcOuterMargins.left, up->top + up->m_rcOuterMargins.top);
        return at;
    };
    const CArea* region = manager.GetArea(3);
    int length = 0, beside = 0;
    for (long id = 20; id < 26; ++id)
    {
        const CArea* table = manager.GetArea(id);
        beside += (table->right <= region->left || table->left >= region->right) && table->top < region->bottom &&
                  region->top < table->bottom;
        EXPECT_FALSE(BoxesMeet(*table, *manager.GetArea(3))) << id;
        for (long other = id + 1; other < 26; ++other)
            EXPECT_FALSE(BoxesMeet(*table, *manager.GetArea(other))) << id << " " << other;
        const QPoint a = centre(id), b = centre(id % 2 ? 33 : 35);
        length += std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
    }
    return std::make_pair(length, beside);
}
} // namespace RelationPlacementTest

TEST(RelationPlacement, AModuleInTheProjectsBinKeepsRoomBesideARegionForTheTablesJoinedToItsSides)
{
    // The region fills the square of its module; in the project's bin the module has columns
    // beside it, so the tables joined to the boxes at its left and right sides sit there.
    const std::pair<int, int> square = RelationPlacementTest::ModuleBesideARegion(false);
    const std::pair<int, int> spread = RelationPlacementTest::ModuleBesideARegion(true);
    EXPECT_EQ(0, square.second);
    EXPECT_GE(spread.second, 4);
    EXPECT_LT(spread.first, square.first) << square.first;
}

TEST(RelationPlacement, AreasWithoutLinksKeepTheirPlaces)
{
    // Keys alone order a grid row by row; without keys or links the order of entry stays.
    CAreaManager manager;
    const long ids[] = {5, 3, 9, 1};
    const char* names[] = {"d", "b", "c", "a"};
    for (int i = 0; i < 4; ++i)
    {
        manager.AddAreaForAutopositioning(ids[i], 0L, 100, 100, kUnspaced, kUnmoved, kUnspaced);
        manager.SetSortKey(ids[i], names[i]);
    }
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    // a, b, c, d in a grid of 3 x 2 (five cells for four children).
    EXPECT_EQ(QPoint(0, 0), QPoint(manager.GetArea(1)->left, manager.GetArea(1)->top));
    EXPECT_EQ(QPoint(100, 0), QPoint(manager.GetArea(3)->left, manager.GetArea(3)->top));
    EXPECT_EQ(QPoint(0, 100), QPoint(manager.GetArea(9)->left, manager.GetArea(9)->top));
    EXPECT_EQ(QPoint(100, 100), QPoint(manager.GetArea(5)->left, manager.GetArea(5)->top));
}

namespace RelationPlacementTest
{
// The least gap between the box of an area (less its margins) and the boxes of the others.
int NearestGap(const CAreaManager& manager, long id, const std::vector<long>& others)
{
    auto box = [&manager](long of) {
        const CArea* area = manager.GetArea(of);
        QRectEx r = *area;
        CArea::DeflateRectHelper(r, area->m_rcOuterMargins);
        return r;
    };
    const QRectEx a = box(id);
    int nearest = 1 << 30;
    for (long other : others)
    {
        if (other == id)
            continue;
        const QRectEx b = box(other);
        nearest = std::min(nearest, std::max({0, a.left - b.right, b.left - a.right}) +
                                        std::max({0, a.top - b.bottom, b.top - a.bottom}));
    }
    return nearest;
}
} // namespace RelationPlacementTest

TEST(RelationPlacement, GapsAroundABoxGrowWithTheLinesThatLeaveIt)
{
    // A hub joined to every other box of its area: in a grid of like-sized boxes, in a column
    // packing of mixed ones, and as a frame among the packed frames of the project.
    struct stCase
    {
        const char* what;
        int links;
        bool mixed;
        int least;
    };
    const stCase cases[] = {
        {"four lines fit the margins", 4, false, 40},
        {"twelve lines: two more tracks on each side", 12, false, 40 + 20},
        {"twenty lines: four more", 20, false, 40 + 40},
        {"twenty lines among mixed sizes", 20, true, 40 + 40},
    };
    for (const stCase& c : cases)
    {
        CAreaManager manager;
        manager.AddAreaForAutopositioning(1, 0L, 100, 100, AllSides(50), kUnmoved, kUnspaced);
        std::vector<long> ids;
        for (long id = 100; id <= 100 + c.links; ++id)
        {
            const bool large = c.mixed && id % 5 == 0;
            manager.AddAreaForAutopositioning(id, 1L, large ? 500 : 150, large ? 600 : 120, AllSides(20), kUnmoved,
                                              kUnspaced);
            ids.push_back(id);
        }
        for (long id = 101; id <= 100 + c.links; ++id)
            manager.AddLink(100, id);
        manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
        // Like-sized boxes sit in cells beside the hub's grown gaps; mixed ones may leave more.
        if (c.mixed)
            EXPECT_GE(NearestGap(manager, 100, ids), c.least) << c.what;
        else
            EXPECT_EQ(c.least, NearestGap(manager, 100, ids)) << c.what;
        for (long a : ids)
            for (long b : ids)
                if (a < b)
                {
                    EXPECT_FALSE(BoxesMeet(*manager.GetArea(a), *manager.GetArea(b))) << c.what << " " << a << " " << b;
                }
    }
}

TEST(RelationPlacement, PackedFramesKeepRoomForTheLinesBetweenThem)
{
    // Two modules, one linked to the other by forty lines, packed as the project packs them.
    auto gap = [](int links) {
        CAreaManager manager;
        QRectEx inner;
        inner.top = 20;
        for (long module : {10L, 20L})
        {
            manager.AddAreaForAutopositioning(module, 1L, 100, 100, AllSides(50), kUnmoved, inner);
            for (long k = 0; k < 6; ++k)
                manager.AddAreaForAutopositioning(module + 100 + k, module, 150, 120, AllSides(20), kUnmoved,
                                                  kUnspaced);
        }
        manager.SetAreaToBinPackingMode(manager.AddArea(1, 0L, QRectEx(), QRectEx(), kUnmoved, QRectEx()));
        for (int k = 0; k < links; ++k)
            manager.AddLink(110 + k % 6, 120 + (k / 6) % 6);
        manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
        return NearestGap(manager, 10, {20});
    };
    // Frames keep their 50 of margins; forty lines past the first eight: four tracks each.
    EXPECT_EQ(100, gap(0));
    EXPECT_EQ(100 + 2 * 40, gap(40));
}

namespace RelationPlacementTest
{
stPlacedBox Room(int left, int top, int width, int height, int group, bool placed = true, bool frame = false)
{
    stPlacedBox box;
    box.left = left;
    box.top = top;
    box.right = left + width;
    box.bottom = top + height;
    box.group = group;
    box.placed = placed;
    box.movable = box.loose = placed && !frame;
    return box;
}

// The links' length between the boxes' centres on the canvas, the groups' origins following
// their owners' corners.
long LinkLength(const std::vector<stPlacedBox>& boxes, const std::vector<int>& owners,
                const std::vector<std::pair<int, int>>& links, const std::vector<QPoint>& corners)
{
    std::function<QPoint(int)> canvas = [&](int i) -> QPoint {
        const stPlacedBox& box = boxes[static_cast<size_t>(i)];
        const int owner = owners[static_cast<size_t>(box.group)];
        if (owner < 0)
            return box.origin + corners[static_cast<size_t>(i)];
        const stPlacedBox& frame = boxes[static_cast<size_t>(owner)];
        return canvas(owner) + (box.origin - frame.origin - QPoint(frame.left, frame.top)) +
               corners[static_cast<size_t>(i)];
    };
    long sum = 0;
    for (const auto& link : links)
    {
        const QPoint a = canvas(link.first), b = canvas(link.second);
        const stPlacedBox &p = boxes[static_cast<size_t>(link.first)], &q = boxes[static_cast<size_t>(link.second)];
        sum += std::abs(2 * (a.x() - b.x()) + (p.right - p.left) - (q.right - q.left)) +
               std::abs(2 * (a.y() - b.y()) + (p.bottom - p.top) - (q.bottom - q.top));
    }
    return sum;
}
} // namespace RelationPlacementTest

TEST(RelationPlacement, ExchangesAndMirrorsShortenTheLinksAndMoveOnlyBoxesPlacedAnew)
{
    // Group 0 is the canvas; a frame (box 0) at (0, 0) holds group 1, whose origin is the frame's
    // corner plus (10, 30). Row: four rooms of 100 x 80 in group 1, at x 0, 100, 200, 300.
    const auto row = [](bool placed, int widthOfFirst) {
        std::vector<stPlacedBox> boxes{Room(0, 0, 420, 120, 0, true, true)};
        for (int k = 0; k < 4; ++k)
            boxes.push_back(Room(100 * k, 0, k == 0 ? widthOfFirst : 100, 80, 1, placed));
        for (size_t k = 1; k < boxes.size(); ++k)
            boxes[k].origin = QPoint(10, 30);
        return boxes;
    };
    const std::vector<int> owners{-1, 0};
    struct stCase
    {
        const char* what;
        std::vector<stPlacedBox> boxes;
        std::vector<std::pair<int, int>> links;
        std::vector<QPoint> expected;
    };
    std::vector<stCase> cases;
    {
        // The first box of the row is linked to a box right of the frame, the second to the third:
        // the frame's row is mirrored, the first now nearest the partner, the pair side by side,
        // and the partner moves up to the frame's right side, level with the first box.
        std::vector<stPlacedBox> boxes = row(true, 100);
        boxes.push_back(Room(600, 0, 100, 80, 0));
        cases.push_back({"a frame mirrored towards a partner outside it",
                         boxes,
                         {{1, 5}, {2, 3}},
                         {{0, 0}, {300, 0}, {200, 0}, {100, 0}, {0, 0}, {420, 30}}});
    }
    {
        // The same in cells of a grid: the partner keeps its cell.
        std::vector<stPlacedBox> boxes = row(true, 100);
        boxes.push_back(Room(600, 0, 100, 80, 0));
        boxes.back().loose = false;
        cases.push_back({"a box in a grid's cell stays in the cells",
                         boxes,
                         {{1, 5}, {2, 3}},
                         {{0, 0}, {300, 0}, {200, 0}, {100, 0}, {0, 0}, {600, 0}}});
    }
    {
        // Linked first and last, each to a partner: the far one to the box beside the first, and
        // the partner below the frame up to its bottom side, under that box.
        std::vector<stPlacedBox> boxes = row(true, 100);
        boxes.push_back(Room(100, 200, 100, 80, 0));
        cases.push_back({"a box takes the place nearest its partners",
                         boxes,
                         {{1, 4}, {4, 5}},
                         {{0, 0}, {0, 0}, {200, 0}, {300, 0}, {100, 0}, {110, 120}}});
    }
    {
        // The stored row stays; the partner placed anew moves to the frame's right side (its left
        // side lies outside the canvas group's bounds).
        std::vector<stPlacedBox> boxes = row(false, 100);
        boxes.push_back(Room(600, 0, 100, 80, 0));
        cases.push_back(
            {"stored places stay", boxes, {{1, 5}, {2, 4}}, {{0, 0}, {0, 0}, {100, 0}, {200, 0}, {300, 0}, {420, 30}}});
    }
    {
        // The first room is narrower and the second 10 beside it: the last can't take the first
        // one's place without meeting the second, and takes the second's. The third is stored,
        // so the row is not mirrored. The partner left of the frame moves up to its left side.
        std::vector<stPlacedBox> boxes = row(true, 60);
        for (int k = 2; k <= 4; ++k)
        {
            boxes[static_cast<size_t>(k)].left -= 30 * (k - 1);
            boxes[static_cast<size_t>(k)].right -= 30 * (k - 1);
        }
        boxes[3].movable = boxes[3].placed = false;
        boxes.push_back(Room(-300, 0, 100, 80, 0));
        cases.push_back({"a wider room does not take a narrower one's place",
                         boxes,
                         {{4, 5}},
                         {{0, 0}, {0, 0}, {210, 0}, {140, 0}, {70, 0}, {-100, 30}}});
    }
    {
        // A box between a partner four of its widths away and one forty away (with no room beside
        // it), and a short link below: moving beside the near one shortens that link as much as it
        // lengthens the far one, which counts only an eighth past eight box sizes (longer than
        // the median link).
        const std::vector<stPlacedBox> boxes{Room(0, 0, 100, 80, 0, false),    Room(400, 0, 100, 80, 0),
                                             Room(3900, 0, 100, 80, 0, false), Room(4000, 0, 100, 80, 0, false),
                                             Room(0, 80, 100, 80, 0, false),   Room(100, 80, 100, 80, 0, false)};
        cases.push_back({"a far partner pulls less than a near one",
                         boxes,
                         {{1, 0}, {1, 3}, {4, 5}},
                         {{0, 0}, {100, 0}, {3900, 0}, {4000, 0}, {0, 80}, {100, 80}}});
    }
    {
        std::vector<stPlacedBox> boxes = row(true, 100);
        cases.push_back({"without links nothing moves", boxes, {}, {{0, 0}, {0, 0}, {100, 0}, {200, 0}, {300, 0}}});
    }
    for (const stCase& c : cases)
    {
        const std::vector<QPoint> corners = ExchangePlaces(c.boxes, owners, c.links, 6);
        EXPECT_EQ(c.expected, corners) << c.what;
    }
}

TEST(RelationPlacement, AMirroredGroupStaysWithinTheRoomItsAreaKeeps)
{
    // A stored frame (box 0) holds a table at its left and a frame whose room reaches 40 beyond
    // what the area keeps for it (200..300 x 0..100): mirrored towards the table's partner right
    // of the frame, the table ends at the right edge of the kept room, not 40 past it.
    std::vector<stPlacedBox> boxes{Room(0, 0, 1000, 300, 0, false, true), Room(160, -40, 180, 180, 1, true, true),
                                   Room(0, 0, 100, 100, 1), Room(2000, 0, 100, 100, 0, false)};
    boxes[1].spare = 40;
    boxes[2].loose = false;
    const std::vector<QPoint> corners = ExchangePlaces(boxes, {-1, 0}, {{2, 3}}, 6);
    EXPECT_EQ(QPoint(200, 0), corners[2]);
    EXPECT_EQ(QPoint(-40, -40), corners[1]);
}

TEST(RelationPlacement, ABoxFindsTheFreePlaceBesideItsPartnersFrameBetweenRoomsOffItsSteps)
{
    // A frame (box 0) holds its partner (box 1) at its right end, group 1's origin the frame's
    // corner plus (10, 30); the box (box 2) lies far below. Stored rooms close every place the
    // box's own steps reach: beside the frame's right side a room of 100 x 50 level with the
    // partner (box 3) and one below it (box 4), a row under the frame (box 5); left and above
    // the frame lie outside the bounds. Between the two rooms on the right, from 70 to 150, the
    // box fits, where the partner's link is shortest; with the lower room 20 higher it does not,
    // and the box goes just past that room.
    const auto field = [](int lowerTop) {
        std::vector<stPlacedBox> boxes{Room(0, 0, 420, 120, 0, true, true),
                                       Room(300, 0, 100, 80, 1),
                                       Room(0, 600, 100, 80, 0),
                                       Room(420, 20, 100, 50, 0, false),
                                       Room(420, lowerTop, 100, 100, 0, false),
                                       Room(0, 120, 420, 80, 0, false)};
        boxes[1].origin = QPoint(10, 30);
        return boxes;
    };
    const std::vector<int> owners{-1, 0};
    const std::vector<std::pair<int, int>> links{{1, 2}};
    const struct
    {
        const char* what;
        int lowerTop;
        QPoint expected;
    } cases[] = {{"the free place between the rooms", 150, QPoint(420, 70)},
                 {"past the lower room", 130, QPoint(420, 230)}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ExchangePlaces(field(c.lowerTop), owners, links, 6)[2]) << c.what;
}

TEST(RelationPlacement, ABoxGoesToItsFramesSideThatFacesAPartnerOutsideInItsModule)
{
    // A project (box 0) holds a module (box 1) that holds a region (box 2) and the partner
    // (box 3). The region holds a box placed anew (box 4) at its left end and two stored rooms, a
    // low one at its right end (box 5) and one under the box (box 6). With the partner right of
    // the region the box moves to the region's right side, under the low room, the nearest it
    // gets to the partner inside its region; a partner left of the region, or one in another
    // module (beside the module in the project), leaves it where it is.
    const auto field = [](int partnerLeft, int partnerGroup) {
        std::vector<stPlacedBox> boxes{Room(0, 0, 2000, 800, 0, true, true),
                                       Room(0, 0, 1000, 500, 1, true, true),
                                       Room(0, 0, 420, 200, 2, true, true),
                                       Room(partnerLeft, 0, 100, 80, partnerGroup, false),
                                       Room(0, 0, 100, 80, 3),
                                       Room(300, 0, 100, 40, 3, false),
                                       Room(0, 80, 100, 80, 3, false)};
        const QPoint origins[4] = {QPoint(0, 0), QPoint(10, 10), QPoint(20, 20), QPoint(30, 50)};
        for (stPlacedBox& box : boxes)
            box.origin = origins[box.group];
        return boxes;
    };
    const std::vector<int> owners{-1, 0, 1, 2};
    const std::vector<std::pair<int, int>> links{{4, 3}};
    const struct
    {
        const char* what;
        int partnerLeft, partnerGroup;
        QPoint expected;
    } cases[] = {{"right of the region", 600, 2, QPoint(300, 40)},
                 {"left of the region", -300, 2, QPoint(0, 0)},
                 {"in another module", 1100, 1, QPoint(0, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ExchangePlaces(field(c.partnerLeft, c.partnerGroup), owners, links, 6)[4]) << c.what;
}

TEST(RelationPlacement, BoxesOfOtherWidthsExchangeFlushWithTheSideThatLeavesRoom)
{
    // In a stored frame (box 0), a loose box placed anew (box 2, 110 wide) far from its stored
    // partner (box 1), a loose box of another width (box 3, 100 wide, no links) under the partner,
    // stored rooms beside the partner (boxes 4 and 5) and one 5 right of box 3 (box 6). At box
    // 3's corner the wider box would meet box 6; flush with box 3's right side it fits, and box 3
    // takes the other's place flush with its right side. With a stored room left of that place
    // too (box 8) neither way fits: box 3 stays, and box 2 goes to a free place, meeting no room.
    // Box 7 only widens the group's bounds.
    const auto field = [](bool closedLeft) {
        std::vector<stPlacedBox> boxes{Room(0, 0, 1000, 600, 0, false, true),
                                       Room(100, 0, 100, 80, 1, false),
                                       Room(400, 300, 110, 80, 1),
                                       Room(100, 80, 100, 80, 1),
                                       Room(0, 0, 100, 80, 1, false),
                                       Room(200, 0, 100, 80, 1, false),
                                       Room(205, 80, 100, 80, 1, false),
                                       Room(0, 500, 50, 50, 1, false)};
        if (closedLeft)
            boxes.push_back(Room(0, 80, 95, 80, 1, false));
        return boxes;
    };
    const std::vector<int> owners{-1, 0};
    const std::vector<std::pair<int, int>> links{{2, 1}};
    const struct
    {
        const char* what;
        bool closedLeft;
        QPoint other;
    } cases[] = {{"flush with the right side", false, QPoint(410, 300)},
                 {"closed on both sides", true, QPoint(100, 80)}};
    for (const auto& c : cases)
    {
        const std::vector<stPlacedBox> boxes = field(c.closedLeft);
        const std::vector<QPoint> corners = ExchangePlaces(boxes, owners, links, 6);
        EXPECT_EQ(c.other, corners[3]) << c.what;
        if (!c.closedLeft)
        {
            EXPECT_EQ(QPoint(90, 80), corners[2]) << c.what;
        }
        const auto room = [&](size_t i) {
            const stPlacedBox& box = boxes[i];
            return QRectEx{corners[i].y(), corners[i].x(), corners[i].y() + box.bottom - box.top,
                           corners[i].x() + box.right - box.left};
        };
        for (size_t i = 1; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(BoxesMeet(room(i), room(j))) << c.what << ": rooms " << i << " and " << j;
    }
}

TEST(RelationPlacement, AFarLinkCountsInFullFartherInALargerFrame)
{
    // In a frame (box 0), a box placed anew between two stored partners three of its widths to
    // the left and to the right (the place left of the right one taken), stored boxes below,
    // three of them linked to their neighbours. In full the two links weigh alike wherever the
    // box stands on the row. Among eight boxes a link counts in full up to 2.7 box sizes (the
    // room's mean side, 90), an eighth beyond, so moving beside the left partner gains more than
    // it loses on the right one. The reach grows with the frame's side: among 104 boxes, 5.4 box
    // sizes, both links count in full and the box stays.
    const auto frame = [](int fillers) {
        std::vector<stPlacedBox> boxes{Room(0, 0, 2000, 200 + 100 * ((fillers + 19) / 20), 0, true, true),
                                       Room(0, 0, 100, 80, 1, false), Room(300, 0, 100, 80, 1),
                                       Room(600, 0, 100, 80, 1, false), Room(500, 0, 100, 80, 1, false)};
        for (int k = 0; k < fillers; ++k)
            boxes.push_back(Room(100 * (k % 20), 200 + 100 * (k / 20), 100, 80, 1, false));
        return boxes;
    };
    const std::vector<int> owners{-1, 0};
    const std::vector<std::pair<int, int>> links{{2, 1}, {2, 3}, {5, 6}, {6, 7}, {7, 8}};
    EXPECT_EQ(QPoint(100, 0), ExchangePlaces(frame(4), owners, links, 6)[2]);
    EXPECT_EQ(QPoint(300, 0), ExchangePlaces(frame(100), owners, links, 6)[2]);
}

TEST(RelationPlacement, ExchangesNeverLengthenTheLinksNorMakeRoomsMeet)
{
    // Random fields: a canvas of frames in a 3 x 3 grid, each holding a 4 x 4 grid of rooms of
    // two widths with gaps, some of them stored, and random links between any two rooms.
    std::mt19937 random(5);
    for (int field = 0; field < 20; ++field)
    {
        std::vector<stPlacedBox> boxes;
        std::vector<int> owners{-1};
        for (int f = 0; f < 9; ++f)
        {
            const QPoint corner(700 * (f % 3), 600 * (f / 3));
            boxes.push_back(Room(corner.x(), corner.y(), 660, 560, 0, true, true));
            owners.push_back(static_cast<int>(boxes.size()) - 1);
            for (int k = 0; k < 16; ++k)
            {
                const int width = random() % 3 == 0 ? 150 : 110;
                stPlacedBox box = Room(160 * (k % 4), 130 * (k / 4), width, 100, f + 1, random() % 8 != 0);
                box.origin = corner + QPoint(0, 20);
                boxes.push_back(box);
            }
        }
        std::vector<std::pair<int, int>> links;
        std::uniform_int_distribution<int> any(0, static_cast<int>(boxes.size()) - 1);
        for (int l = 0; l < 120; ++l)
        {
            const int a = any(random), b = any(random);
            if (a != b && boxes[static_cast<size_t>(a)].group != 0 && boxes[static_cast<size_t>(b)].group != 0)
                links.emplace_back(a, b);
        }
        std::vector<QPoint> start;
        for (const stPlacedBox& box : boxes)
            start.emplace_back(box.left, box.top);
        const std::vector<QPoint> corners = ExchangePlaces(boxes, owners, links, 6);
        EXPECT_EQ(corners, ExchangePlaces(boxes, owners, links, 6)) << "field " << field;
        EXPECT_LT(LinkLength(boxes, owners, links, corners), LinkLength(boxes, owners, links, start))
            << "field " << field;
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            const stPlacedBox& a = boxes[i];
            if (!a.placed)
            {
                EXPECT_EQ(start[i], corners[i]) << "a stored room moved, field " << field;
            }
            // A room keeps its group's bounds: here the 4 x 4 grid, 640 x 490.
            if (a.group != 0)
            {
                EXPECT_TRUE(corners[i].x() >= 0 && corners[i].y() >= 0 && corners[i].x() + a.right - a.left <= 630 &&
                            corners[i].y() + a.bottom - a.top <= 490)
                    << "room " << i << " field " << field;
            }
            for (size_t j = i + 1; j < boxes.size(); ++j)
            {
                const stPlacedBox& b = boxes[j];
                if (a.group != b.group)
                    continue;
                QRectEx ra, rb;
                ra.left = corners[i].x(), ra.top = corners[i].y(), ra.right = ra.left + a.right - a.left,
                ra.bottom = ra.top + a.bottom - a.top;
                rb.left = corners[j].x(), rb.top = corners[j].y(), rb.right = rb.left + b.right - b.left,
                rb.bottom = rb.top + b.bottom - b.top;
                EXPECT_FALSE(BoxesMeet(ra, rb)) << "rooms " << i << " and " << j << " meet, field " << field;
            }
        }
    }
}

namespace RelationPlacementTest
{
// A fixed pseudo-random field: frames in two levels, rooms of three sizes (some stored, some in a
// grid, some loose), links within and across frames, some of them doubled.
struct stField
{
    std::vector<stPlacedBox> boxes;
    std::vector<int> owners{-1};
    std::vector<std::pair<int, int>> links;
};

// The fields' fixed pseudo-random draws: a linear congruential sequence, each draw below a bound.
class CDraws
{
public:
    explicit CDraws(uint32_t seed) : m_state(seed) {}
    uint32_t operator()(uint32_t below)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % below;
    }

private:
    uint32_t m_state;
};

stField MixedField(uint32_t seed)
{
    CDraws next(seed);
    stField field;
    for (int f = 0; f < 4; ++f)
    {
        const QPoint corner(900 * (f % 2), 800 * (f / 2));
        field.boxes.push_back(Room(corner.x(), corner.y(), 860, 760, 0, true, true));
        const int frame = static_cast<int>(field.boxes.size()) - 1;
        field.owners.push_back(frame);
        const int group = static_cast<int>(field.owners.size()) - 1;
        const int inner = group;
        // One inner frame per frame, its rooms a group of their own.
        stPlacedBox sub = Room(500, 400, 340, 300, inner, true, true);
        sub.origin = corner + QPoint(0, 20);
        field.boxes.push_back(sub);
        field.owners.push_back(static_cast<int>(field.boxes.size()) - 1);
        const int subGroup = static_cast<int>(field.owners.size()) - 1;
        for (int k = 0; k < 12; ++k)
        {
            const int width = next(3) == 0 ? 150 : 110;
            const int height = next(4) == 0 ? 120 : 100;
            stPlacedBox box = Room(160 * (k % 3), 130 * (k / 3), width, height, inner, next(8) != 0);
            box.loose = box.movable && f % 2 == 0;
            box.origin = corner + QPoint(0, 20);
            field.boxes.push_back(box);
        }
        for (int k = 0; k < 4; ++k)
        {
            stPlacedBox box = Room(160 * (k % 2), 130 * (k / 2), 110, next(2) ? 100 : 80, subGroup, true);
            box.origin = corner + QPoint(500, 440);
            field.boxes.push_back(box);
        }
    }
    const uint32_t count = static_cast<uint32_t>(field.boxes.size());
    for (int l = 0; l < 90; ++l)
    {
        const int a = static_cast<int>(next(count)), b = static_cast<int>(next(count));
        field.links.emplace_back(a, b);
        if (next(6) == 0)
            field.links.emplace_back(b, a);
    }
    return field;
}

// A fixed pseudo-random field of large groups: a frame of some forty rooms of mixed sizes in rows
// with gaps (some stored, loose or in cells) around an inner frame of thirty small rooms, stored
// rooms on the canvas beside it, and links within and across the frames, some of them doubled.
stField LargeField(uint32_t seed, bool loose)
{
    CDraws next(seed);
    stField field;
    field.boxes.push_back(Room(0, 0, 1400, 1200, 0, true, true));
    field.owners.push_back(0);
    stPlacedBox inner = Room(960, 800, 400, 360, 1, true, true);
    inner.origin = QPoint(0, 20);
    field.boxes.push_back(inner);
    field.owners.push_back(1);
    for (int k = 0; k < 48; ++k)
    {
        if (next(7) == 0)
            continue;
        const int width = next(3) == 0 ? 150 : 110;
        const int height = 80 + 20 * static_cast<int>(next(3));
        stPlacedBox box = Room(160 * (k % 8), 130 * (k / 8), width, height, 1, next(8) != 0);
        box.loose = box.movable && loose;
        box.origin = QPoint(0, 20);
        field.boxes.push_back(box);
    }
    for (int k = 0; k < 30; ++k)
    {
        // One draw a statement: the order of a call's arguments differs between compilers.
        const bool movable = next(6) != 0;
        const int height = next(2) ? 40 : 50;
        const int width = next(2) ? 60 : 70;
        stPlacedBox box = Room(75 * (k % 5), 55 * (k / 5), width, height, 2, movable);
        box.loose = box.movable && loose && k % 2 == 0;
        box.origin = QPoint(960, 840);
        field.boxes.push_back(box);
    }
    for (int k = 0; k < 4; ++k)
        field.boxes.push_back(Room(1500, 300 * k, 110, 100, 0, false));
    const uint32_t count = static_cast<uint32_t>(field.boxes.size());
    for (int l = 0; l < 110; ++l)
    {
        const int a = 2 + static_cast<int>(next(count - 2)), b = 2 + static_cast<int>(next(count - 2));
        field.links.emplace_back(a, b);
        if (next(6) == 0)
            field.links.emplace_back(b, a);
    }
    return field;
}

// A fixed pseudo-random field of one group of some hundred and fifty rooms of mixed sizes in rows
// with gaps (a few stored, loose or in cells) inside a frame, stored rooms on the canvas on two
// sides of it, and links within the group, out of it and along chains, some of them doubled.
stField WideField(uint32_t seed, bool loose)
{
    CDraws next(seed);
    stField field;
    field.boxes.push_back(Room(0, 0, 2600, 1800, 0, true, true));
    field.owners.push_back(0);
    for (int k = 0; k < 176; ++k)
    {
        if (next(9) == 0)
            continue;
        const int width = next(4) == 0 ? 150 : 110;
        const int height = 80 + 20 * static_cast<int>(next(3));
        stPlacedBox box = Room(160 * (k % 16), 160 * (k / 16), width, height, 1, next(12) != 0);
        box.loose = box.movable && loose && next(3) != 0;
        box.origin = QPoint(0, 20);
        field.boxes.push_back(box);
    }
    for (int k = 0; k < 6; ++k)
        field.boxes.push_back(k < 3 ? Room(2800, 600 * k, 110, 100, 0, false)
                                    : Room(900 * (k - 3), 2000, 110, 100, 0, false));
    const uint32_t count = static_cast<uint32_t>(field.boxes.size());
    for (int l = 0; l < 230; ++l)
    {
        // Every fourth link continues the last one's chain.
        const int a = l % 4 == 3 ? field.links.back().second : 1 + static_cast<int>(next(count - 1));
        const int b = 1 + static_cast<int>(next(count - 1));
        field.links.emplace_back(a, b);
        if (next(8) == 0)
            field.links.emplace_back(b, a);
    }
    return field;
}

// The rooms that left their corners, and a hash of all corners.
std::pair<int, uint64_t> PlacesOf(const std::vector<stPlacedBox>& boxes, const std::vector<QPoint>& corners)
{
    uint64_t hash = 1469598103934665603ull;
    int moved = 0;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        moved += corners[i] != QPoint(boxes[i].left, boxes[i].top);
        for (int v : {corners[i].x(), corners[i].y()})
            hash = (hash ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    }
    return {moved, hash};
}
} // namespace RelationPlacementTest

// The search's short cuts each off and all off: the places must stay those they give.
const stExchangeShortCuts kWithout[] = {
    {false, true}, {true, false}, {false, false}, {true, true, false}, {false, false, false}};

// The places the exchanges give for fixed fields stay what they were: a faster search must not
// change a diagram's layout.
TEST(RelationPlacementExchange, FixedFieldsKeepTheirPlaces)
{
    const struct
    {
        uint32_t seed;
        int passes;
        uint64_t expected;
    } cases[] = {{1, 6, 1153133379668204092ull},     {7, 6, 2977416131895065403ull},   {42, 1, 13712993510798025723ull},
                 {2026, 6, 10605382590953327413ull}, {99, 3, 12721501554056892699ull}, {45, 6, 1240757553341319249ull}};
    for (const auto& c : cases)
    {
        const stField field = MixedField(c.seed);
        const std::vector<QPoint> corners = ExchangePlaces(field.boxes, field.owners, field.links, c.passes);
        ASSERT_EQ(field.boxes.size(), corners.size());
        const std::pair<int, uint64_t> places = PlacesOf(field.boxes, corners);
        EXPECT_GT(places.first, 0) << "seed " << c.seed;
        EXPECT_EQ(c.expected, places.second) << "seed " << c.seed;
        for (const stExchangeShortCuts& without : kWithout)
            EXPECT_EQ(corners, ExchangePlaces(field.boxes, field.owners, field.links, c.passes, without))
                << "seed " << c.seed << " pair bound " << without.pairBound << " room grid " << without.roomGrid
                << " settled " << without.settled;
    }
}

// The same in groups large enough that a fit looks only at the rooms near it and most pairs are
// passed over unmeasured: the places stay those of comparing every pair with every room.
TEST(RelationPlacementExchange, LargeGroupsKeepTheirPlaces)
{
    const struct
    {
        uint32_t seed;
        bool loose;
        int passes;
        uint64_t expected;
    } cases[] = {{3, true, 6, 16075578649823838866ull},  {3, false, 6, 9073979652220342340ull},
                 {11, true, 6, 13046354218591599802ull}, {58, false, 6, 13562216316583217044ull},
                 {58, true, 2, 13799521336106797894ull}, {404, true, 6, 6054253626984284692ull},
                 {24, true, 6, 2731051031153809715ull},  {49, true, 6, 2141241571453164028ull}};
    for (const auto& c : cases)
    {
        const stField field = LargeField(c.seed, c.loose);
        const std::vector<QPoint> corners = ExchangePlaces(field.boxes, field.owners, field.links, c.passes);
        ASSERT_EQ(field.boxes.size(), corners.size());
        const std::pair<int, uint64_t> places = PlacesOf(field.boxes, corners);
        EXPECT_GT(places.first, 3) << "seed " << c.seed;
        EXPECT_EQ(c.expected, places.second) << "seed " << c.seed << " loose " << c.loose << " moved " << places.first;
        for (const stExchangeShortCuts& without : kWithout)
            EXPECT_EQ(corners, ExchangePlaces(field.boxes, field.owners, field.links, c.passes, without))
                << "seed " << c.seed << " loose " << c.loose << " pair bound " << without.pairBound << " room grid "
                << without.roomGrid << " settled " << without.settled;
    }
}

// In a group of well over sixty movable rooms the pairs measured against a room are those near the
// places where either room's links shorten, found by place: the places stay those of comparing
// every pair.
TEST(RelationPlacementExchange, GroupsOfHundredsKeepTheirPlaces)
{
    const struct
    {
        uint32_t seed;
        bool loose;
        uint64_t expected;
    } cases[] = {{5, true, 15702679246786868221ull},
                 {5, false, 17849012199825560063ull},
                 {77, true, 13641700446355694299ull},
                 {1234, false, 3795688984461583095ull}};
    for (const auto& c : cases)
    {
        const stField field = WideField(c.seed, c.loose);
        const std::vector<QPoint> corners = ExchangePlaces(field.boxes, field.owners, field.links, 6);
        ASSERT_EQ(field.boxes.size(), corners.size());
        const std::pair<int, uint64_t> places = PlacesOf(field.boxes, corners);
        EXPECT_GT(places.first, 40) << "seed " << c.seed;
        EXPECT_EQ(c.expected, places.second) << "seed " << c.seed << " loose " << c.loose << " moved " << places.first;
        for (const stExchangeShortCuts& without : kWithout)
            EXPECT_EQ(corners, ExchangePlaces(field.boxes, field.owners, field.links, 6, without))
                << "seed " << c.seed << " loose " << c.loose << " pair bound " << without.pairBound << " room grid "
                << without.roomGrid << " settled " << without.settled;
    }
}

// Nine like-sized boxes filling a grid of three by three, joined by random links, where exchanging
// one pair at a time ends in a local optimum (pairwise): the annealing and the exchanges after it
// leave it for a shorter arrangement, never shorter than the least of all arrangements (found by
// trying every one), every box in a cell of its own, a stored box at its place, the same on every
// run; where they find none shorter both between the centres and between the sides, the places of
// the exchanges stay.
TEST(RelationPlacementExchange, AnnealingLeavesTheLocalOptimumOfPairwiseExchanges)
{
    const struct
    {
        uint32_t seed;
        int stored;
        long pairwise;
        bool shorter;
    } cases[] = {{3, -1, 552, false}, {55, -1, 872, true}, {8, -1, 704, true},  {13, -1, 520, true},
                 {8, 4, 568, false},  {21, 0, 912, true},  {21, -1, 656, true}, {3, 4, 824, true}};
    for (const auto& c : cases)
    {
        std::mt19937 random(c.seed);
        std::vector<stPlacedBox> boxes;
        std::vector<QPoint> cells;
        for (int k = 0; k < 9; ++k)
        {
            cells.emplace_back(100 * (k % 3), 80 * (k / 3));
            boxes.push_back(Room(cells.back().x(), cells.back().y(), 100, 80, 0, k != c.stored));
        }
        std::vector<std::pair<int, int>> links;
        while (links.size() < 12)
        {
            const int a = static_cast<int>(random() % 9), b = static_cast<int>(random() % 9);
            if (a != b)
                links.emplace_back(a, b);
        }
        // As the exchanges count a link between like-sized rooms that touch their neighbours: the
        // gap between the rooms and a fifth of the rest of the distance between the doubled
        // centres (no link here reaches past its full count).
        const auto cost = [](QPoint a, QPoint b) {
            const long dx = 2 * std::abs(a.x() - b.x()), dy = 2 * std::abs(a.y() - b.y());
            const long gap = std::max(0L, dx - 200) + std::max(0L, dy - 160);
            return gap + (dx + dy - gap) / 5;
        };
        std::vector<int> cellOf(9);
        std::iota(cellOf.begin(), cellOf.end(), 0);
        long least = -1;
        do
        {
            if (c.stored >= 0 && cellOf[static_cast<size_t>(c.stored)] != c.stored)
                continue;
            long length = 0;
            for (const auto& link : links)
            {
                const QPoint a = cells[static_cast<size_t>(cellOf[static_cast<size_t>(link.first)])];
                const QPoint b = cells[static_cast<size_t>(cellOf[static_cast<size_t>(link.second)])];
                length += cost(a, b);
            }
            least = least < 0 ? length : std::min(least, length);
        } while (std::next_permutation(cellOf.begin(), cellOf.end()));
        const std::vector<int> owners{-1};
        const std::vector<QPoint> corners = ExchangePlaces(boxes, owners, links, 6);
        std::vector<QPoint> taken = corners;
        const auto byRow = [](QPoint a, QPoint b) {
            return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
        };
        std::sort(taken.begin(), taken.end(), byRow);
        EXPECT_EQ(cells, taken) << "seed " << c.seed;
        if (c.stored >= 0)
        {
            EXPECT_EQ(cells[static_cast<size_t>(c.stored)], corners[static_cast<size_t>(c.stored)])
                << "seed " << c.seed;
        }
        long length = 0;
        for (const auto& link : links)
            length += cost(corners[static_cast<size_t>(link.first)], corners[static_cast<size_t>(link.second)]);
        if (c.shorter)
            EXPECT_LT(length, c.pairwise) << "seed " << c.seed;
        else
            EXPECT_EQ(length, c.pairwise) << "seed " << c.seed;
        EXPECT_LE(least, length) << "seed " << c.seed;
        EXPECT_EQ(corners, ExchangePlaces(boxes, owners, links, 6)) << "seed " << c.seed;
    }
}
