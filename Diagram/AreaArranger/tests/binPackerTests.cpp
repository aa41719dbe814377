/*
 * Checks the packing of rectangles into square bins. Sizes go in as one flat list of width and
 * height pairs, and the packs come out as one list of numbers per bin. The fixed cases compare
 * exact corners, so they also pin the order of placing and the choice between free pieces. The
 * seeded random run checks the rules a packing has to keep instead: rectangles stay inside the
 * bin, do not overlap and are placed exactly once.
 */
#include "Diagram/AreaArranger/BinPacker.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// One inner list per bin, four numbers per rectangle: its index in the input, left, top, and 1 if
// turned, else 0. {1, 0, 50, 0} is rectangle 1 at x 0, y 50, not turned.
typedef std::vector<std::vector<int>> TPacks;

TPacks PackSizes(const std::vector<int>& sizes, int bin, bool rotation)
{
    BinPacker packer;
    TPacks packs;
    packer.Pack(sizes, packs, bin, rotation);
    return packs;
}
} // namespace

TEST(BinPacker, SpecifiedPackings)
{
    struct stCase
    {
        const char* name;
        std::vector<int> sizes;
        int bin;
        bool rotation;
        TPacks expected;
    };
    // In the first case 50 x 50 (area 2500) goes before 60 x 40 (2400). The 60 is too wide for the
    // 50 left beside it, but fits the strip below, hence its corner (0, 50).
    const stCase cases[] = {
        {"larger first, tie of the cuts picks the piece below",
         {60, 40, 50, 50},
         100,
         false,
         {{1, 0, 0, 0, 0, 0, 50, 0}}},
        {"three that fit one a bin", {60, 60, 60, 60, 60, 60}, 100, false, {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}}},
        {"empty list", {}, 100, false, {}},
        {"a rectangle as large as the bin leaves room for a zero side only",
         {100, 100, 0, 5, 5, 5},
         100,
         false,
         {{0, 0, 0, 0, 1, 100, 0, 0}, {2, 0, 0, 0}}},
        {"turned to fit the strip below", {80, 50, 30, 80}, 80, true, {{0, 0, 0, 0, 1, 0, 50, 1}}},
        {"not turned without rotation", {80, 50, 30, 80}, 80, false, {{0, 0, 0, 0}, {1, 0, 0, 0}}},
        // A bin over 46,340 units a side: its cuts' areas pass 2^31 and still choose as a small bin's do.
        {"small bin: the piece below first", {10, 10, 20, 5}, 100, false, {{0, 0, 0, 0, 1, 0, 10, 0}}},
        {"large bin: the piece below first", {10, 10, 20, 5}, 50000, false, {{0, 0, 0, 0, 1, 0, 10, 0}}},
    };
    for (const stCase& c : cases)
        EXPECT_EQ(c.expected, PackSizes(c.sizes, c.bin, c.rotation)) << c.name;
}

TEST(BinPacker, FitTestTurnsOnlyWhenRotationIsAllowed)
{
    BinPacker packer;
    BinPacker::Rect space;
    space.width = 80;
    space.height = 30;
    BinPacker::Rect rect;
    rect.width = 30;
    rect.height = 80;
    // The refusal is tested first because a successful turn changes rect itself: its sides are
    // swapped and its flag set.
    EXPECT_FALSE(packer.Fits(rect, space, false));
    EXPECT_FALSE(rect.rotated);
    EXPECT_TRUE(packer.Fits(rect, space, true));
    EXPECT_TRUE(rect.rotated);
    EXPECT_EQ(80, rect.width);
    EXPECT_EQ(30, rect.height);
}

TEST(BinPacker, EveryCallStartsAfreshAndReplacesThePacks)
{
    BinPacker packer;
    // Stale content, longer than the result, shows up if Pack appends or leaves old bins behind.
    TPacks packs = {{9, 9, 9, 9}, {8}, {7}};
    packer.Pack({60, 60, 60, 60}, packs, 100, false);
    EXPECT_EQ((TPacks{{0, 0, 0, 0}, {1, 0, 0, 0}}), packs);
    packer.Pack({60, 60, 60, 60}, packs, 200, false);
    EXPECT_EQ((TPacks{{0, 0, 0, 0, 1, 0, 60, 0}}), packs);
    packer.Pack({}, packs, 200, false);
    EXPECT_TRUE(packs.empty());
}

TEST(BinPacker, BadInputFailsItsChecks)
{
    BinPacker packer;
    TPacks packs;
    // Three numbers leave a width without its height.
    EXPECT_THROW(packer.Pack({10, 10, 10}, packs, 100, false), Velkor::CException);
    // One unit over the bin's side.
    EXPECT_THROW(packer.Pack({10, 101}, packs, 100, false), Velkor::CException);
}

TEST(BinPacker, RandomPackingsStayInsideTheBinWithoutOverlaps)
{
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round)
    {
        const int bin = 20 + static_cast<int>(random() % 300);
        const int count = static_cast<int>(random() % 40);
        const bool rotation = (round % 2) == 1;
        std::vector<int> sizes;
        for (int i = 0; i < count; ++i)
        {
            sizes.push_back(static_cast<int>(random() % (bin + 1)));
            // Neither side exceeds the bin, so every draw is valid input, turned or not. Low
            // heights let several rectangles share a bin, and zero sides occur too.
            sizes.push_back(static_cast<int>(random() % (bin / 3 + 1)));
        }
        const TPacks packs = PackSizes(sizes, bin, rotation);
        std::vector<int> seen(count, 0);
        for (const std::vector<int>& pack : packs)
        {
            ASSERT_EQ(0u, pack.size() % 4);
            struct stPlaced
            {
                int x, y, w, h;
            };
            std::vector<stPlaced> placed;
            for (size_t i = 0; i < pack.size(); i += 4)
            {
                const int id = pack[i];
                // Has to stop the test, as id indexes seen and sizes below.
                ASSERT_TRUE(id >= 0 && id < count);
                ++seen[id];
                if (!rotation)
                {
                    EXPECT_EQ(0, pack[i + 3]);
                }
                const bool turned = pack[i + 3] == 1;
                const stPlaced p = {pack[i + 1], pack[i + 2], turned ? sizes[2 * id + 1] : sizes[2 * id],
                                    turned ? sizes[2 * id] : sizes[2 * id + 1]};
                EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= bin && p.y + p.h <= bin)
                    << "round " << round << " rectangle " << id;
                for (const stPlaced& q : placed)
                {
                    // Strict comparisons let rectangles share an edge: x 0 to 50 and x 50 to 80 do
                    // not overlap.
                    const bool overlap = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
                    EXPECT_FALSE(overlap) << "round " << round << " rectangle " << id;
                }
                placed.push_back(p);
            }
        }
        // A count of 0 means a lost rectangle, 2 one placed twice, even in different bins.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(1, seen[i]) << "round " << round << " rectangle " << i;
    }
}
