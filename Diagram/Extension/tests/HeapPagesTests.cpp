#include "Diagram/Extension/HeapPages.h"
#include "testing/vkProcessMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace Diagram::Extension;

namespace
{
constexpr size_t kMiB = size_t(1) << 20;

// 64 MiB of written blocks, each between two small ones that stay: freed, they lie between live
// blocks and stay resident until given back.
struct stHoles
{
    std::vector<std::unique_ptr<char[]>> kept;

    stHoles()
    {
        std::vector<std::unique_ptr<char[]>> freed;
        for (size_t i = 0; i < 4096; ++i)
        {
            freed.emplace_back(new char[16 * 1024]);
            std::memset(freed.back().get(), 1, 16 * 1024);
            kept.emplace_back(new char[64]);
        }
    }
};

// A sanitizer's allocator keeps freed blocks to itself.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VK_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VK_OWN_ALLOCATOR 1
#endif
#endif

bool GivesBackItsOwnMemory()
{
#ifdef VK_OWN_ALLOCATOR
    return false;
#else
    return VkTest::MemoryKb("VmRSS") > 0 && CHeapPages::ResidentBytes() > 0;
#endif
}
} // namespace

TEST(HeapPages, GiveBackReturnsTheFreeBlocksBetweenLiveOnes)
{
    if (!GivesBackItsOwnMemory())
        GTEST_SKIP() << "freed memory is not the system's allocator's";
    stHoles holes;
    size_t const before = CHeapPages::ResidentBytes();
    CHeapPages(0).GiveBack();
    size_t const after = CHeapPages::ResidentBytes();
    EXPECT_GT(before, after + 32 * kMiB) << before / kMiB << " MiB -> " << after / kMiB << " MiB";
    // In kB, as the status file has it: the same size.
    EXPECT_NEAR(double(after / 1024), double(VkTest::MemoryKb("VmRSS")), 4096.0);
}

TEST(HeapPages, DrawnGivesBackOnlyOnceTheResidentSizeGrewByTheStep)
{
    if (!GivesBackItsOwnMemory())
        GTEST_SKIP() << "freed memory is not the system's allocator's";
    struct stCase
    {
        size_t step;
        size_t calls;
        bool givenBack;
    };
    // 64 MiB grow between the start and the calls: past a step of 16 MiB, not past 1 GiB; the
    // resident size is read on every 256th call only.
    for (stCase const& c : {stCase{16 * kMiB, 256, true}, stCase{16 * kMiB, 255, false},
                            stCase{1024 * kMiB, 256, false}, stCase{16 * kMiB, 512, true}})
    {
        SCOPED_TRACE(testing::Message() << "step " << c.step / kMiB << " MiB, " << c.calls << " calls");
        CHeapPages pages(c.step);
        pages.GiveBack();
        stHoles holes;
        size_t const before = CHeapPages::ResidentBytes();
        for (size_t i = 0; i < c.calls; ++i)
            pages.Drawn();
        size_t const after = CHeapPages::ResidentBytes();
        if (c.givenBack)
            EXPECT_GT(before, after + 32 * kMiB) << before / kMiB << " MiB -> " << after / kMiB << " MiB";
        else
            EXPECT_LT(before, after + 8 * kMiB) << before / kMiB << " MiB -> " << after / kMiB << " MiB";
    }
}
