#pragma once

// Blocks of one size carved from aligned slabs: a structure that holds hundreds of thousands of
// small nodes (graph vertices, identity-map records) takes them from a few large heap blocks
// instead of one heap block each. A block finds its slab by its address; a slab whose last block
// goes is given back to the heap at once (one spare is kept), so memory freed here is the heap's
// again. Not thread-safe: one owner uses a pool.

#include "vkCore/vkDebug/noCopy.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>

// Under AddressSanitizer a block given back is poisoned until it is handed out again, so a use
// after it went back is reported until then (a block is handed out again first, with no quarantine).
#if defined(__SANITIZE_ADDRESS__)
#define VK_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VK_POOL_ASAN 1
#endif
#endif
#ifdef VK_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define VK_POOL_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define VK_POOL_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define VK_POOL_POISON(block, bytes) ((void)0)
#define VK_POOL_UNPOISON(block, bytes) ((void)0)
#endif

namespace Velkor
{
namespace SimpleGraph
{
class CFixedBlockPool
{
public:
    // A slab holds some hundreds of the small nodes its users keep.
    static constexpr size_t kSlabBytes = 32 * 1024;

    explicit CFixedBlockPool(size_t blockBytes)
        : m_blockBytes(RoundUp(blockBytes < sizeof(stFree) ? sizeof(stFree) : blockBytes)),
          m_blocksPerSlab((kSlabBytes - HeaderBytes()) / m_blockBytes)
    {
        // A block that does not fit a slab would be carved past it.
        if (m_blocksPerSlab == 0)
            throw std::length_error("CFixedBlockPool: a block is larger than a slab");
    }
    VK_NO_COPY(CFixedBlockPool);
    ~CFixedBlockPool()
    {
        while (m_partial)
            FreeSlab(Unlink(m_partial, m_partial));
        while (m_full)
            FreeSlab(Unlink(m_full, m_full));
        if (m_spare)
            FreeSlab(m_spare);
    }

    size_t BlockBytes() const { return m_blockBytes; }
    size_t BlocksPerSlab() const { return m_blocksPerSlab; }
    // Blocks handed out and not given back.
    size_t LiveBlocks() const { return m_live; }
    // Slabs held, the spare included.
    size_t Slabs() const { return m_slabs; }

    void* Allocate()
    {
        stSlab* slab = m_partial;
        if (!slab)
            slab = NewSlab();
        void* block;
        if (slab->free)
        {
            block = slab->free;
            VK_POOL_UNPOISON(block, m_blockBytes);
            slab->free = slab->free->next;
        }
        else
            block = reinterpret_cast<char*>(slab) + HeaderBytes() + slab->carved++ * m_blockBytes;
        ++slab->live;
        ++m_live;
        if (slab->live == m_blocksPerSlab)
        {
            Push(m_full, Unlink(m_partial, slab));
            slab->isFull = true;
        }
        return block;
    }

    void Free(void* block) noexcept
    {
        if (!block)
            return;
        stSlab* slab = SlabOf(block);
        stFree* entry = static_cast<stFree*>(block);
        entry->next = slab->free;
        slab->free = entry;
        VK_POOL_POISON(block, m_blockBytes);
        --m_live;
        if (slab->isFull)
        {
            Push(m_partial, Unlink(m_full, slab));
            slab->isFull = false;
        }
        if (--slab->live == 0)
        {
            Unlink(m_partial, slab);
            if (m_spare)
                FreeSlab(m_spare);
            m_spare = slab;
        }
    }

private:
    struct stFree
    {
        stFree* next;
    };
    struct stSlab
    {
        stSlab* prev;
        stSlab* next;
        stFree* free;
        size_t live;
        size_t carved;
        bool isFull;
    };

    static constexpr size_t RoundUp(size_t bytes)
    {
        return (bytes + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    }
    static constexpr size_t HeaderBytes() { return RoundUp(sizeof(stSlab)); }
    static stSlab* SlabOf(void* block)
    {
        return reinterpret_cast<stSlab*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(kSlabBytes - 1));
    }

    stSlab* NewSlab()
    {
        stSlab* slab = m_spare;
        m_spare = nullptr;
        if (!slab)
        {
            slab = static_cast<stSlab*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
            ++m_slabs;
        }
        VK_POOL_UNPOISON(slab, kSlabBytes);
        slab->free = nullptr;
        slab->live = 0;
        slab->carved = 0;
        slab->isFull = false;
        Push(m_partial, slab);
        return slab;
    }
    void FreeSlab(stSlab* slab) noexcept
    {
        --m_slabs;
        VK_POOL_UNPOISON(slab, kSlabBytes);
        ::operator delete(slab, std::align_val_t(kSlabBytes));
    }
    // Puts the slab first in the list of that head.
    static void Push(stSlab*& head, stSlab* slab)
    {
        slab->prev = nullptr;
        slab->next = head;
        if (head)
            head->prev = slab;
        head = slab;
    }
    // Takes the slab off the list of that head.
    static stSlab* Unlink(stSlab*& head, stSlab* slab)
    {
        if (slab->prev)
            slab->prev->next = slab->next;
        else
            head = slab->next;
        if (slab->next)
            slab->next->prev = slab->prev;
        slab->prev = slab->next = nullptr;
        return slab;
    }

    const size_t m_blockBytes;
    const size_t m_blocksPerSlab;
    // Slabs with a free or uncarved block, the first one allocated from; full slabs; one empty
    // slab kept for the next allocation.
    stSlab* m_partial = nullptr;
    stSlab* m_full = nullptr;
    stSlab* m_spare = nullptr;
    size_t m_live = 0;
    size_t m_slabs = 0;
};

// The blocks of one size that a node-based container asks for one at a time, from a pool made for
// the size of the first such request (up to kMostPooledBytes); every other request (another size,
// an array) goes to the heap. Outlives the containers that use it.
class CFixedBlockSource
{
public:
    CFixedBlockSource() = default;
    VK_NO_COPY(CFixedBlockSource);
    ~CFixedBlockSource() { delete m_pool; }

    // Larger blocks are few enough for the heap.
    static constexpr size_t kMostPooledBytes = 512;

    void* Allocate(size_t bytes)
    {
        if (!m_pool && bytes <= kMostPooledBytes)
        {
            m_pool = new CFixedBlockPool(bytes);
            m_bytes = bytes;
        }
        return m_pool && bytes == m_bytes ? m_pool->Allocate() : ::operator new(bytes);
    }
    void Free(void* block, size_t bytes) noexcept
    {
        if (m_pool && bytes == m_bytes)
            m_pool->Free(block);
        else
            ::operator delete(block);
    }
    const CFixedBlockPool* Pool() const { return m_pool; }

private:
    CFixedBlockPool* m_pool = nullptr;
    size_t m_bytes = 0;
};

// A standard allocator over a CFixedBlockSource: single elements come from the source's pool.
template <class T>
class CFixedBlockAllocator
{
public:
    typedef T value_type;
    template <class U>
    struct rebind
    {
        typedef CFixedBlockAllocator<U> other;
    };

    explicit CFixedBlockAllocator(CFixedBlockSource* source) noexcept : m_source(source) {}
    template <class U>
    CFixedBlockAllocator(const CFixedBlockAllocator<U>& other) noexcept : m_source(other.m_source)
    {
    }

    T* allocate(size_t n)
    {
        if (n == 1)
            return static_cast<T*>(m_source->Allocate(sizeof(T)));
        if (n > size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (n == 1)
            m_source->Free(p, sizeof(T));
        else
            ::operator delete(p);
    }

    template <class U>
    bool operator==(const CFixedBlockAllocator<U>& other) const noexcept
    {
        return m_source == other.m_source;
    }
    template <class U>
    bool operator!=(const CFixedBlockAllocator<U>& other) const noexcept
    {
        return m_source != other.m_source;
    }

private:
    template <class>
    friend class CFixedBlockAllocator;
    CFixedBlockSource* m_source;
};
} // namespace SimpleGraph
} // namespace Velkor
