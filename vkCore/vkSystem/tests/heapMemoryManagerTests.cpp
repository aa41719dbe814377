#include "vkCore/vkSystem/HeapMemoryManager.h"

#include "vkCore/vkString/tests/testHook.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using Velkor::CHeapMemoryManager;
using Velkor::stMemoryBlockInfo;

namespace
{
int LevelOf(void* buffer)
{
    return CHeapMemoryManager::GetBlockInfo(buffer)->m_level;
}

} // namespace

TEST(HeapMemoryManager, RequestsRoundUpToPowerOfTwoLevels)
{
    CHeapMemoryManager manager;
    struct stCase
    {
        size_t size;
        int level;
    };
    const stCase cases[] = {
        {1, 0}, {64, 0}, {65, 1}, {128, 1}, {129, 2}, {400, 3}, {512, 3}, {513, 4}, {size_t(1) << 30, 24}};
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.size);
        void* buffer = manager.AllocateBuffer(c.size);
        ASSERT_NE(nullptr, buffer);
        EXPECT_EQ(c.level, LevelOf(buffer));
        EXPECT_EQ(1, CHeapMemoryManager::GetBlockInfo(buffer)->m_used);
        std::memset(buffer, 0x5A, c.size < 4096 ? CHeapMemoryManager::GetSizeOfLevel(c.level) : 4096);
        manager.FreeBuffer(buffer);
    }
    EXPECT_EQ(nullptr, manager.AllocateBuffer(0));
    manager.FreeBuffer(nullptr);
    EXPECT_NEAR(10.0, Velkor::Log2(1024.0), 1e-12);
}

TEST(HeapMemoryManager, RequestsAboveOneGibibyteRaise)
{
    CHeapMemoryManager manager;
    EXPECT_NE("<no exception>", VkTest::MessageOf([&] { manager.AllocateBuffer((size_t(1) << 30) + 1); }));
    CRecordingHookScope hook; // a hook that returns: the failure is reported, then raised
    EXPECT_EQ("Velkor::MemoryManager fatal error. Required string size can't be allocated in current "
              "MemoryManager configuration. Required 1073741825 B = 25 level. Maximum level 24",
              VkTest::MessageOf([&] { manager.AllocateBuffer((size_t(1) << 30) + 1); }));
    EXPECT_EQ(std::vector<std::string>{"AllocateBuffer"}, CRecordingHookScope::Calls());
}

TEST(HeapMemoryManager, FreedBuffersAreReusedLastFreedFirst)
{
    CHeapMemoryManager manager;
    void* a = manager.AllocateBuffer(300);
    void* b = manager.AllocateBuffer(500);
    EXPECT_EQ(3, LevelOf(a));
    manager.FreeBuffer(a);
    manager.FreeBuffer(b);
    EXPECT_EQ(b, manager.AllocateBuffer(400)); // same level, last freed
    EXPECT_EQ(a, manager.AllocateBuffer(257));
    void* other = manager.AllocateBuffer(100); // another level: not one of the two
    EXPECT_NE(a, other);
    EXPECT_NE(b, other);
    for (void* buffer : {a, b, other})
        manager.FreeBuffer(buffer);
    // The singleton hands out and reuses the same way.
    void* first = CHeapMemoryManager::Instance().AllocateBuffer(1000);
    CHeapMemoryManager::Instance().FreeBuffer(first);
    EXPECT_EQ(first, CHeapMemoryManager::Instance().AllocateBuffer(700));
    CHeapMemoryManager::Instance().FreeBuffer(first);
    EXPECT_EQ(&CHeapMemoryManager::Instance(), &CHeapMemoryManager::Instance());
}

TEST(HeapMemoryManager, ReallocationCopiesWhatFitsAndFreesTheOld)
{
    CHeapMemoryManager manager;
    unsigned char* small = static_cast<unsigned char*>(manager.AllocateBuffer(10)); // 64 usable bytes
    for (int i = 0; i < 64; ++i)
        small[i] = static_cast<unsigned char>(i);
    unsigned char* grown = static_cast<unsigned char*>(manager.ReallocateBuffer(small, 100));
    EXPECT_EQ(1, LevelOf(grown));
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(i, grown[i]);
    EXPECT_EQ(0, CHeapMemoryManager::GetBlockInfo(small)->m_used); // listed again
    EXPECT_EQ(small, manager.AllocateBuffer(1));

    unsigned char* shrunk = static_cast<unsigned char*>(manager.ReallocateBuffer(grown, 10));
    EXPECT_NE(grown, shrunk);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(i, shrunk[i]);
    EXPECT_EQ(nullptr, manager.ReallocateBuffer(nullptr, 10));
    EXPECT_EQ(nullptr, manager.ReallocateBuffer(shrunk, 0));
    EXPECT_EQ(shrunk, manager.AllocateBuffer(5)); // freed by the reallocation to 0
    manager.FreeBuffer(shrunk);
    manager.FreeBuffer(small);
}

TEST(HeapMemoryManager, FlushEmptiesEveryListAndKeepsHandedOutBuffers)
{
    CHeapMemoryManager manager;
    std::vector<void*> listed;
    for (size_t size : {1, 100, 1000, 10000})
        listed.push_back(manager.AllocateBuffer(size));
    void* kept = manager.AllocateBuffer(100);
    std::memset(kept, 7, 128);
    for (void* buffer : listed)
        manager.FreeBuffer(buffer);
    manager.FlushMemoryBuffers();
    for (int level = 0; level <= CHeapMemoryManager::s_largestLevel; ++level)
        EXPECT_EQ(nullptr, manager.PopIfExists(static_cast<std::int8_t>(level)));
    EXPECT_EQ(7, static_cast<unsigned char*>(kept)[127]);
    manager.FreeBuffer(kept); // returns to the emptied list
    EXPECT_EQ(kept, manager.AllocateBuffer(128));
    manager.FreeBuffer(kept);
}

TEST(HeapMemoryManager, IntegrityFailuresAreReportedAndChangeNothing)
{
    CHeapMemoryManager manager;
    void* buffer = manager.AllocateBuffer(50);
    manager.FreeBuffer(buffer);
    {
        CRecordingHookScope hook;
        manager.FreeBuffer(buffer); // freed twice: reported, not listed a second time
        manager.Push(0, nullptr);
        manager.Push(25, CHeapMemoryManager::GetBlockInfo(buffer));
        EXPECT_EQ(nullptr, manager.PopIfExists(-1));
        EXPECT_EQ((std::vector<std::string>{"FreeBuffer", "Push", "Push", "PopIfExists"}),
                  CRecordingHookScope::Calls());
    }
    EXPECT_EQ(buffer, manager.AllocateBuffer(50));
    EXPECT_NE(buffer, manager.AllocateBuffer(50)); // it was listed once only
    // The raising hook of the tests raises for a double free.
    manager.FreeBuffer(buffer);
    EXPECT_NE("<no exception>", VkTest::MessageOf([&] { manager.FreeBuffer(buffer); }));
}

TEST(HeapMemoryManager, ThreadsShareThePoolSafely)
{
    // Each thread holds several buffers at once, filled with its own mark: a buffer handed out
    // twice shows another thread's mark.
    CHeapMemoryManager manager;
    std::vector<std::thread> threads;
    for (int t = 1; t <= 4; ++t)
        threads.emplace_back([&manager, t] {
            for (int round = 0; round < 500; ++round)
            {
                unsigned char* held[8];
                for (int i = 0; i < 8; ++i)
                {
                    held[i] = static_cast<unsigned char*>(manager.AllocateBuffer(64 + (i % 2) * 64));
                    std::memset(held[i], t, 64);
                }
                std::this_thread::yield();
                for (unsigned char* buffer : held)
                {
                    for (int k = 0; k < 64; ++k)
                        if (buffer[k] != t)
                        {
                            ADD_FAILURE() << "a buffer was handed out twice";
                            return;
                        }
                    manager.FreeBuffer(buffer);
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
}
