#include "Diagram/Core/PointerSet.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

TEST(PointerSet, HoldsWhatAHashSetHoldsThroughInsertsRemovalsAndGrowth)
{
    // Random inserts and removals over a pool, the table growing from empty and runs of slots
    // closing up after removals: after every step the size, and every few steps each pool
    // member's membership, are those of a standard set given the same steps.
    for (const size_t pool : {3u, 40u, 2000u})
    {
        std::vector<long> items(pool);
        std::mt19937 random(static_cast<uint32_t>(pool));
        CPointerSet<long> set;
        std::unordered_set<long*> expected;
        EXPECT_FALSE(set.Contains(&items[0]));
        EXPECT_FALSE(set.Erase(&items[0]));
        for (int step = 0; step < 20000; ++step)
        {
            long* item = &items[random() % pool];
            if (random() % 3 == 0)
                ASSERT_EQ(expected.erase(item) == 1, set.Erase(item)) << pool << ", step " << step;
            else
                ASSERT_EQ(expected.insert(item).second, set.Insert(item)) << pool << ", step " << step;
            ASSERT_EQ(expected.size(), set.Size()) << pool << ", step " << step;
            if (step % 50 == 0)
            {
                for (long& member : items)
                    ASSERT_EQ(expected.count(&member) == 1, set.Contains(&member)) << pool << ", step " << step;
            }
        }
        EXPECT_FALSE(set.Insert(nullptr));
        EXPECT_FALSE(set.Contains(nullptr));

        CPointerSet<long> other;
        other.Swap(set);
        EXPECT_EQ(0u, set.Size());
        EXPECT_EQ(expected.size(), other.Size());
        for (long& member : items)
        {
            EXPECT_FALSE(set.Contains(&member));
            EXPECT_EQ(expected.count(&member) == 1, other.Contains(&member));
        }
    }
}
