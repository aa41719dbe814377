// Areas whose autopositioned children differ in size are bin-packed instead of laid on a grid
// whose cell is the largest child; areas of like-sized children keep the grid.
#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/AreaArranger/tests/areaTestRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace Area;
using namespace AreaTest;

namespace MixedSizesTest
{
const QRectEx kBare;
const QPoint kAtZero(0, 0);
const QRectEx kBoxMargins = Ltrb(50, 50, 50, 50);
const QRectEx kBoxInner = Ltrb(0, 20, 0, 0);
const QRectEx kEntityMargins = Ltrb(20, 20, 20, 20);

bool Overlaps(const CArea* a, const CArea* b)
{
    return a->left < b->right && b->left < a->right && a->top < b->bottom && b->top < a->bottom;
}
} // namespace MixedSizesTest
using namespace MixedSizesTest;

TEST(AreaMixedSizes, TheRuleLooksAtSizesAndAtChildrenWithChildren)
{
    struct stChild
    {
        int width, height;
        bool withChild;
    };
    struct stCase
    {
        const char* what;
        std::vector<stChild> children;
        bool mixed;
    };
    const stCase cases[] = {
        {"like-sized", {{100, 50, false}, {120, 60, false}, {90, 50, false}}, false},
        {"largest exactly four times the median", {{100, 50, false}, {100, 50, false}, {200, 100, false}}, false},
        {"largest more than four times the median", {{100, 50, false}, {100, 50, false}, {201, 100, false}}, true},
        {"an even count takes the upper median",
         {{10, 10, false}, {10, 10, false}, {20, 20, false}, {41, 40, false}},
         true},
        {"a small region among tables", {{100, 50, false}, {100, 50, true}}, true},
        {"regions only", {{100, 50, true}, {120, 50, true}}, false},
        {"one child", {{1000, 1000, true}}, false},
    };
    for (const stCase& c : cases)
    {
        CAreaManager manager;
        const CArea* area = manager.AddAreaForAutopositioning(1, 0L, 10, 10, kBare, kAtZero, kBare);
        long id = 10;
        for (const stChild& child : c.children)
        {
            const long childId = id++;
            manager.AddAreaForAutopositioning(childId, 1L, child.width, child.height, kBare, kAtZero, kBare);
            if (child.withChild)
                manager.AddAreaForAutopositioning(100 + childId, childId, 1, 1, kBare, kAtZero, kBare);
        }
        EXPECT_EQ(c.mixed, manager.AutoposChildrenDifferInSize(area)) << c.what;
    }
    CAreaManager empty;
    EXPECT_FALSE(empty.AutoposChildrenDifferInSize(nullptr));
}

// Like-sized children keep their grid cells, in the order of entry.
TEST(AreaMixedSizes, LikeSizedChildrenKeepTheGrid)
{
    CAreaManager manager;
    manager.AddAreaForAutopositioning(1, 0L, 100, 100, kBoxMargins, kAtZero, kBoxInner);
    std::vector<const CArea*> tables;
    for (long id = 2; id <= 5; ++id)
        tables.push_back(
            manager.AddAreaForAutopositioning(id, 1L, 150 + 10 * (id % 2), 130, kEntityMargins, kAtZero, kBare));
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    // Cells of 200 x 170 (the widest child with its margins), below the inner top margin.
    const int corners[][2] = {{0, 20}, {200, 20}, {0, 190}, {200, 190}};
    for (size_t i = 0; i < tables.size(); ++i)
    {
        EXPECT_EQ(corners[i][0], tables[i]->left) << i;
        EXPECT_EQ(corners[i][1], tables[i]->top) << i;
    }
}

// A module holding a large region and a dozen tables: the tables are packed around the region in
// cells of their own size, the module is a fraction of a grid of region-sized cells.
TEST(AreaMixedSizes, TablesBesideALargeRegionGetCellsOfTheirOwnSize)
{
    CAreaManager manager;
    const CArea* module = manager.AddAreaForAutopositioning(1, 0L, 100, 100, kBoxMargins, kAtZero, kBoxInner);
    const CArea* region = manager.AddAreaForAutopositioning(2, 1L, 100, 100, kBoxMargins, kAtZero, kBoxInner);
    for (long id = 100; id < 116; ++id)
        manager.AddAreaForAutopositioning(id, 2L, 150, 130, kEntityMargins, kAtZero, kBare);
    std::vector<const CArea*> tables;
    for (long id = 3; id < 15; ++id)
        tables.push_back(manager.AddAreaForAutopositioning(id, 1L, 150, 130, kEntityMargins, kAtZero, kBare));
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);

    const int regionWidth = region->right - region->left, regionHeight = region->bottom - region->top;
    ASSERT_GT(regionWidth, 4 * 190);
    ASSERT_GT(regionHeight, 4 * 170);
    for (size_t i = 0; i < tables.size(); ++i)
    {
        EXPECT_EQ(190, tables[i]->right - tables[i]->left);
        EXPECT_EQ(170, tables[i]->bottom - tables[i]->top);
        EXPECT_FALSE(Overlaps(tables[i], region)) << i;
        // Its nearest neighbour stands one table away, not one region-sized cell.
        int nearest = 1 << 30;
        for (size_t j = 0; j < tables.size(); ++j)
        {
            if (j == i)
                continue;
            EXPECT_FALSE(Overlaps(tables[i], tables[j])) << i << " " << j;
            nearest = std::min(nearest, std::max(std::abs(tables[i]->left - tables[j]->left),
                                                 std::abs(tables[i]->top - tables[j]->top)));
        }
        EXPECT_LE(nearest, 190) << i;
    }
    // A grid of region-sized cells would need 14 of them; the module stays within 2.5 times the
    // surface of its children.
    const double children = double(regionWidth) * regionHeight + 12.0 * 190 * 170;
    EXPECT_LT(double(module->right - module->left) * (module->bottom - module->top), 2.5 * children);
}

// A bin-packed area without a stored place is sized by its packing and its inner margins, as the
// grid sizes it; only a fixed area shrinks to its inner margins and grows back to its children.
TEST(AreaMixedSizes, APackedAutopositionedAreaTakesTheSizeOfItsPacking)
{
    CAreaManager manager;
    const CArea* parent = manager.AddAreaForAutopositioning(1, 0L, 100, 100, kBoxMargins, kAtZero, kBoxInner);
    const CArea* region = manager.AddAreaForAutopositioning(2, 1L, 300, 200, kBare, kAtZero, kBare);
    manager.AddAreaForAutopositioning(3, 2L, 10, 10, kBare, kAtZero, kBare);
    const CArea* table = manager.AddAreaForAutopositioning(4, 1L, 100, 100, kBare, kAtZero, kBare);
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    // The region first (the larger), the table in the strip below it.
    EXPECT_EQ(0, region->left);
    EXPECT_EQ(20, region->top);
    EXPECT_EQ(0, table->left);
    EXPECT_EQ(220, table->top);
    // 300 x 300 of packing below the inner top margin of 20, and the outer margins of 50.
    EXPECT_EQ(400, parent->right - parent->left);
    EXPECT_EQ(420, parent->bottom - parent->top);
}
