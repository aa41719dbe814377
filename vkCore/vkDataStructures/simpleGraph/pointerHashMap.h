#pragma once

// A hash map from a non-null pointer to a value, in one array of slots (open addressing,
// linear probing, backward-shift deletion): the graph's vertex and edge tables and every
// vertex's edge lists. Most vertices list one to a few edges, where a node-based map spends a
// bucket array and a heap node per entry; here an entry is one slot of the array, and a map of
// one entry keeps it in the map itself (many vertices have one edge in or out).
//
// The null pointer marks a free slot and is not a valid key. Inserting and erasing move
// entries, so they invalidate iterators and references (as a rehash does); begin() stays cheap
// for a loop that erases the first entry until the map is empty.

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkDebug/noCopy.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Velkor
{
namespace SimpleGraph
{
template <class TKey, class TValue>
class CPointerHashMap
{
public:
    typedef std::pair<TKey, TValue> value_type;

    template <class TSlot>
    class basic_iterator
    {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef std::pair<TKey, TValue> value_type;
        typedef std::ptrdiff_t difference_type;
        typedef TSlot* pointer;
        typedef TSlot& reference;

        basic_iterator() = default;
        basic_iterator(TSlot* slot, TSlot* end) : m_slot(slot), m_end(end) { Skip(); }
        template <class TOther>
        basic_iterator(const basic_iterator<TOther>& other) : m_slot(other.m_slot), m_end(other.m_end)
        {
        }

        reference operator*() const { return *m_slot; }
        pointer operator->() const { return m_slot; }
        basic_iterator& operator++()
        {
            ++m_slot;
            Skip();
            return *this;
        }
        basic_iterator operator++(int)
        {
            basic_iterator before = *this;
            ++*this;
            return before;
        }
        template <class TOther>
        bool operator==(const basic_iterator<TOther>& other) const
        {
            return m_slot == other.m_slot;
        }
        template <class TOther>
        bool operator!=(const basic_iterator<TOther>& other) const
        {
            return m_slot != other.m_slot;
        }

    private:
        template <class>
        friend class basic_iterator;
        friend class CPointerHashMap;
        void Skip()
        {
            while (m_slot != m_end && m_slot->first == nullptr)
                ++m_slot;
        }
        TSlot* m_slot = nullptr;
        TSlot* m_end = nullptr;
    };
    typedef basic_iterator<value_type> iterator;
    typedef basic_iterator<const value_type> const_iterator;

    static_assert(std::is_trivially_destructible<value_type>::value, "entries are dropped without destruction");

    CPointerHashMap() : m_one() {}
    VK_NO_COPY(CPointerHashMap);
    ~CPointerHashMap() { FreeSlots(); }

    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }

    iterator begin()
    {
        AdvanceFirst();
        return iterator(Slots() + m_first, Slots() + m_capacity);
    }
    iterator end() { return iterator(Slots() + m_capacity, Slots() + m_capacity); }
    const_iterator begin() const
    {
        AdvanceFirst();
        return const_iterator(Slots() + m_first, Slots() + m_capacity);
    }
    const_iterator end() const { return const_iterator(Slots() + m_capacity, Slots() + m_capacity); }

    iterator find(TKey key)
    {
        const size_t at = Find(key);
        return at == npos ? end() : iterator(Slots() + at, Slots() + m_capacity);
    }
    const_iterator find(TKey key) const
    {
        const size_t at = Find(key);
        return at == npos ? end() : const_iterator(Slots() + at, Slots() + m_capacity);
    }

    // Inserts (key, value) unless the key is there; the entry of the key and whether it is new.
    std::pair<iterator, bool> emplace(TKey key, TValue value)
    {
        bool inserted = false;
        const size_t at = FindOrInsert(key, inserted);
        if (at == npos)
            return std::make_pair(end(), false);
        if (inserted)
            Slots()[at].second = std::move(value);
        return std::make_pair(iterator(Slots() + at, Slots() + m_capacity), inserted);
    }

    // The value of the key, inserted value-initialised when it is new.
    TValue& operator[](TKey key)
    {
        bool inserted = false;
        const size_t at = FindOrInsert(key, inserted);
        if (at == npos)
        {
            // A null key (already reported): a throw-away value of this thread's own.
            thread_local TValue s_none{};
            s_none = TValue();
            return s_none;
        }
        return Slots()[at].second;
    }

    size_t erase(TKey key)
    {
        const size_t at = Find(key);
        if (at == npos)
            return 0;
        EraseSlot(at);
        return 1;
    }
    void erase(const_iterator position)
    {
        if (position.m_slot != Slots() + m_capacity)
            EraseSlot(static_cast<size_t>(position.m_slot - Slots()));
    }

    void clear()
    {
        FreeSlots();
        new (&m_one) value_type();
        m_capacity = 1;
        m_size = 0;
        m_first = 0;
    }

private:
    static constexpr size_t npos = size_t(-1);
    // The first array's size, when a second entry comes.
    static constexpr size_t kInitialCapacity = 4;

    // The slots: the one in the map itself until a second entry comes, then the array.
    value_type* Slots() { return m_capacity == 1 ? &m_one : m_slots; }
    const value_type* Slots() const { return m_capacity == 1 ? &m_one : m_slots; }
    void FreeSlots()
    {
        if (m_capacity > 1)
            delete[] m_slots;
    }

    size_t Home(TKey key) const
    {
        if (m_capacity == 1)
            return 0;
        // Fibonacci hashing: the high bits of the product spread the aligned addresses.
        const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> m_shift);
    }

    size_t Find(TKey key) const
    {
        if (m_size == 0 || key == nullptr)
            return npos;
        if (m_capacity == 1)
            return m_one.first == key ? 0 : npos;
        const size_t mask = m_capacity - 1;
        for (size_t at = Home(key);; at = (at + 1) & mask)
        {
            if (m_slots[at].first == key)
                return at;
            if (m_slots[at].first == nullptr)
                return npos;
        }
    }

    size_t FindOrInsert(TKey key, bool& inserted)
    {
        inserted = false;
        if (!VK_CHECK(key != nullptr, "CPointerHashMap: a key is not null"))
            return npos;
        if (m_capacity == 1)
        {
            if (m_one.first == key)
                return 0;
            if (m_one.first == nullptr)
            {
                m_one = value_type(key, TValue());
                ++m_size;
                m_first = 0;
                inserted = true;
                return 0;
            }
        }
        // At most three quarters of an array's slots are used, so a probe always ends at a free slot.
        if (m_capacity == 1 || (size_t(m_size) + 1) * 4 > size_t(m_capacity) * 3)
            Grow();
        const size_t mask = m_capacity - 1;
        for (size_t at = Home(key);; at = (at + 1) & mask)
        {
            if (m_slots[at].first == key)
                return at;
            if (m_slots[at].first == nullptr)
            {
                m_slots[at].first = key;
                m_slots[at].second = TValue();
                ++m_size;
                if (at < m_first)
                    m_first = static_cast<uint32_t>(at);
                inserted = true;
                return at;
            }
        }
    }

    void Grow()
    {
        const size_t oldCapacity = m_capacity;
        if (!VK_CHECK(oldCapacity < (size_t(1) << 31), "CPointerHashMap: the map has room to grow"))
            throw std::length_error("CPointerHashMap");
        const size_t capacity = oldCapacity == 1 ? kInitialCapacity : oldCapacity * 2;
        value_type* array = new value_type[capacity]();
        // The one entry kept in place moves to a copy the array's entries are read from.
        value_type one = m_one;
        value_type* old = oldCapacity == 1 ? &one : m_slots;
        m_slots = array;
        m_capacity = static_cast<uint32_t>(capacity);
        m_shift = 64;
        for (size_t c = m_capacity; c > 1; c >>= 1)
            --m_shift;
        m_first = m_capacity;
        const size_t mask = m_capacity - 1;
        for (size_t i = 0; i < oldCapacity; ++i)
        {
            if (old[i].first == nullptr)
                continue;
            size_t at = Home(old[i].first);
            while (m_slots[at].first != nullptr)
                at = (at + 1) & mask;
            m_slots[at] = std::move(old[i]);
            if (at < m_first)
                m_first = static_cast<uint32_t>(at);
        }
        if (m_first == m_capacity)
            m_first = 0;
        if (oldCapacity > 1)
            delete[] old;
    }

    // Frees the slot and moves back the entries of the probe run after it that its freeing
    // would cut off from their home slot.
    void EraseSlot(size_t at)
    {
        if (m_capacity == 1)
        {
            m_one = value_type();
            --m_size;
            return;
        }
        const size_t mask = m_capacity - 1;
        size_t hole = at;
        for (size_t next = (hole + 1) & mask; m_slots[next].first != nullptr; next = (next + 1) & mask)
        {
            const size_t home = Home(m_slots[next].first);
            // The entry stays when its home lies cyclically in (hole, next].
            const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (stays)
                continue;
            m_slots[hole] = std::move(m_slots[next]);
            hole = next;
        }
        m_slots[hole].first = nullptr;
        m_slots[hole].second = TValue();
        --m_size;
    }

    // Entries below m_first are free: begin() scans on from there and remembers where it
    // stopped. An entry only enters below it by an insert, which lowers it.
    void AdvanceFirst() const
    {
        if (m_size == 0)
        {
            m_first = m_capacity;
            return;
        }
        const value_type* entries = Slots();
        while (entries[m_first].first == nullptr)
            ++m_first;
    }

    // The counts take 32 bits each: a graph has a map per vertex. A capacity of 1 is the entry in
    // place (m_one), larger ones the array's.
    union
    {
        value_type* m_slots;
        value_type m_one;
    };
    uint32_t m_capacity = 1;
    uint32_t m_size = 0;
    mutable uint32_t m_first = 0;
    unsigned char m_shift = 64;
};
} // namespace SimpleGraph
} // namespace Velkor
