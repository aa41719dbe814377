#include "vkCore/vkDataStructures/simpleGraph/fixedBlockPool.h"
#include "vkCore/vkDataStructures/simpleGraph/graphObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <random>
#include <vector>

using Velkor::SimpleGraph::CFixedBlockAllocator;
using Velkor::SimpleGraph::CFixedBlockPool;
using Velkor::SimpleGraph::CFixedBlockSource;

namespace
{
// Every live block keeps a pattern of its own across its whole size: blocks that overlapped, or a
// pool that wrote into a live block, would break another block's pattern.
void Fill(void* block, size_t bytes, unsigned char seed)
{
    std::memset(block, seed, bytes);
}
bool Holds(const void* block, size_t bytes, unsigned char seed)
{
    const unsigned char* b = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < bytes; ++i)
        if (b[i] != seed)
            return false;
    return true;
}
} // namespace

// Random allocations and frees over several slabs' worth of blocks of a few sizes: blocks stay
// apart and aligned, the counts follow, and a pool whose blocks all went back holds its spare slab
// alone (the others went back to the heap) and carves again from it.
TEST(FixedBlockPool, BlocksStayApartAndEmptySlabsGoBack)
{
    for (const size_t bytes : {1u, 24u, 88u, 200u})
    {
        CFixedBlockPool pool(bytes);
        ASSERT_GE(pool.BlockBytes(), bytes);
        const size_t perSlab = pool.BlocksPerSlab();
        ASSERT_GT(perSlab, CFixedBlockPool::kSlabBytes / pool.BlockBytes() - 8);
        size_t mostSlabs = 0;
        std::mt19937 random(static_cast<unsigned>(bytes));
        std::map<void*, unsigned char> live;
        for (int step = 0; step < 40000; ++step)
        {
            const bool allocate = live.empty() || (step < 20000 ? random() % 3 != 0 : random() % 3 == 0);
            if (allocate)
            {
                void* block = pool.Allocate();
                ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t));
                const unsigned char seed = static_cast<unsigned char>(random());
                ASSERT_TRUE(live.emplace(block, seed).second) << "a live block is handed out again";
                Fill(block, bytes, seed);
            }
            else
            {
                auto it = live.begin();
                std::advance(it, random() % live.size());
                ASSERT_TRUE(Holds(it->first, bytes, it->second)) << "a live block was written over";
                pool.Free(it->first);
                live.erase(it);
            }
            ASSERT_EQ(live.size(), pool.LiveBlocks());
            mostSlabs = std::max(mostSlabs, pool.Slabs());
        }
        for (const auto& block : live)
            ASSERT_TRUE(Holds(block.first, bytes, block.second));
        EXPECT_GT(mostSlabs, 2u) << "the steps used several slabs";
        for (const auto& block : live)
            pool.Free(block.first);
        EXPECT_EQ(0u, pool.LiveBlocks());
        EXPECT_EQ(1u, pool.Slabs()) << "only the spare slab stays";
        // A full slab's worth again comes from the spare, and one more block takes a new slab.
        std::vector<void*> again;
        for (size_t i = 0; i < perSlab; ++i)
            again.push_back(pool.Allocate());
        EXPECT_EQ(1u, pool.Slabs());
        again.push_back(pool.Allocate());
        EXPECT_EQ(2u, pool.Slabs());
        for (void* block : again)
            pool.Free(block);
        EXPECT_EQ(1u, pool.Slabs());
    }
}

// A block larger than a slab would be carved past it: such a pool is refused; one half a slab is not.
TEST(FixedBlockPool, ABlockLargerThanASlabIsRefused)
{
    EXPECT_THROW({ CFixedBlockPool pool(CFixedBlockPool::kSlabBytes); }, std::length_error);
    CFixedBlockPool largest(CFixedBlockPool::kSlabBytes / 2);
    EXPECT_EQ(1u, largest.BlocksPerSlab());
    void* block = largest.Allocate();
    largest.Free(block);
}

// A node container's single nodes come from the source's pool, its arrays from the heap; emptied,
// it leaves no block in the pool. The graph's vertices come from its own pool the same way.
TEST(FixedBlockPool, ContainersAndTheGraphTakeTheirNodesFromThePool)
{
    CFixedBlockSource source;
    {
        std::list<long, CFixedBlockAllocator<long>> list{CFixedBlockAllocator<long>(&source)};
        for (long i = 0; i < 5000; ++i)
            list.push_back(i);
        ASSERT_NE(nullptr, source.Pool());
        EXPECT_EQ(5000u, source.Pool()->LiveBlocks());
        std::vector<long, CFixedBlockAllocator<long>> array{CFixedBlockAllocator<long>(&source)};
        array.assign(list.begin(), list.end());
        EXPECT_EQ(5000u, source.Pool()->LiveBlocks()) << "an array is the heap's";
        list.remove_if([](long i) { return i % 2 == 0; });
        EXPECT_EQ(2500u, source.Pool()->LiveBlocks());
        long sum = 0;
        for (long i : list)
            sum += i;
        EXPECT_EQ(2500L * 2500L, sum);
    }
    EXPECT_EQ(0u, source.Pool()->LiveBlocks());

    typedef Velkor::SimpleGraph::GraphObject<int*, int, long*> graph_type;
    std::vector<int> keys(3000);
    std::vector<long> edges(3000);
    graph_type graph;
    for (size_t i = 0; i < keys.size(); ++i)
        graph.AddVertex(&keys[i]);
    for (size_t i = 1; i < keys.size(); ++i)
        graph.AddEdge(&edges[i], graph.FindVertex(&keys[i - 1]), graph.FindVertex(&keys[i]));
    EXPECT_EQ(keys.size(), graph.m_vertexPool.LiveBlocks());
    for (size_t i = 0; i < keys.size(); i += 2)
        graph.RemoveVertex(&keys[i]);
    EXPECT_EQ(keys.size() / 2, graph.m_vertexPool.LiveBlocks());
    EXPECT_EQ(0u, graph.EdgeCount()) << "every edge had an even end";
    EXPECT_EQ(&keys[1], graph.FindVertex(&keys[1])->m_key);
    graph.Clear();
    EXPECT_EQ(0u, graph.m_vertexPool.LiveBlocks());
    EXPECT_EQ(1u, graph.m_vertexPool.Slabs());
}
