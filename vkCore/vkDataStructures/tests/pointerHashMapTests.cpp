#include "vkCore/vkDataStructures/simpleGraph/pointerHashMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using Velkor::SimpleGraph::CPointerHashMap;

namespace
{
typedef CPointerHashMap<int*, long> map_type;

// The map's entries, sorted, read through its iteration.
std::map<int*, long> Entries(const map_type& map)
{
    std::map<int*, long> entries;
    for (const auto& entry : map)
        EXPECT_TRUE(entries.emplace(entry.first, entry.second).second) << "an entry is visited twice";
    return entries;
}
} // namespace

// Random inserts, look-ups and erasures against std::map. Key sets of three quarters of a
// capacity fill the slots as far as the map lets them, so probe runs wrap around the end of
// the slots and erasures shift entries back across it; sets of one and two keys move a map
// between its one entry in place and its first array, and every so often both maps are cleared,
// which puts the map back in place.
TEST(PointerHashMap, AgreesWithAnOrderedMapThroughRandomChanges)
{
    std::vector<int> storage(512);
    for (const size_t keys : {1u, 2u, 3u, 6u, 12u, 48u, 512u})
    {
        std::mt19937 random(static_cast<unsigned>(keys));
        map_type map;
        std::map<int*, long> expected;
        for (int step = 0; step < 20000; ++step)
        {
            int* key = &storage[random() % keys];
            const long value = static_cast<long>(random());
            switch (random() % 4)
            {
            case 0:
            {
                const auto result = map.emplace(key, value);
                const bool isNew = expected.emplace(key, value).second;
                ASSERT_EQ(isNew, result.second);
                ASSERT_EQ(expected[key], result.first->second);
                break;
            }
            case 1:
                map[key] = value;
                expected[key] = value;
                break;
            case 2: ASSERT_EQ(expected.erase(key), map.erase(key)); break;
            default:
            {
                const auto found = map.find(key);
                const auto wanted = expected.find(key);
                ASSERT_EQ(wanted == expected.end(), found == map.end());
                if (found != map.end())
                {
                    ASSERT_EQ(wanted->second, found->second);
                }
            }
            }
            ASSERT_EQ(expected.size(), map.size());
            ASSERT_EQ(expected.empty(), map.empty());
            if (step % 997 == 0)
            {
                ASSERT_EQ(expected, Entries(map));
            }
            if (step % 4999 == 4998)
            {
                map.clear();
                expected.clear();
            }
        }
        ASSERT_EQ(expected, Entries(map));
    }
}

// The graph drains a vertex's edges by erasing the first entry until none is left, and its
// objects the same way while their destructors erase others; both end with an empty map that
// takes new entries again.
TEST(PointerHashMap, DrainingFromTheFrontVisitsEveryEntryOnce)
{
    std::vector<int> storage(50000);
    map_type map;
    for (size_t i = 0; i < storage.size(); ++i)
        map[&storage[i]] = static_cast<long>(i);
    std::vector<bool> seen(storage.size(), false);
    size_t drained = 0;
    while (!map.empty())
    {
        const auto first = map.begin();
        const size_t index = static_cast<size_t>(first->first - storage.data());
        ASSERT_FALSE(seen[index]);
        ASSERT_EQ(static_cast<long>(index), first->second);
        seen[index] = true;
        map.erase(first->first);
        ++drained;
        // Every third step also erases an entry from elsewhere, as a destructor would.
        if (drained % 3 == 0)
        {
            const size_t other = (index * 7919) % storage.size();
            if (!seen[other] && map.erase(&storage[other]) == 1)
            {
                seen[other] = true;
                ++drained;
            }
        }
    }
    EXPECT_EQ(storage.size(), drained);
    EXPECT_TRUE(map.begin() == map.end());
    map[&storage[42]] = 7;
    EXPECT_EQ(1u, map.size());
    EXPECT_EQ(7, map.begin()->second);
    EXPECT_EQ(&storage[42], map.begin()->first);
}

// The null pointer marks free slots: it is never found, counted or inserted.
TEST(PointerHashMap, TheNullKeyIsNeverAnEntry)
{
    map_type map;
    int a = 0;
    EXPECT_TRUE(map.find(nullptr) == map.end());
    EXPECT_EQ(0u, map.erase(nullptr));
    map[&a] = 1;
    EXPECT_TRUE(map.find(nullptr) == map.end());
    EXPECT_EQ(0u, map.erase(nullptr));
    EXPECT_EQ(1u, map.size());
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(map.find(&a) == map.end());
    EXPECT_TRUE(map.emplace(&a, 2).second);
    EXPECT_EQ(2, map.find(&a)->second);
}
