#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A set of pointers that is only asked whether it holds one: a single open-addressed table
// (linear probing; a removal shifts the run after it back), so that no member takes a node of
// its own. Null is not a member.
template <class T>
class CPointerSet
{
public:
    size_t Size() const { return m_count; }
    bool Contains(T* pointer) const { return pointer && Find(pointer) != kNone; }
    // False when the set held it already.
    bool Insert(T* pointer)
    {
        if (!pointer || Contains(pointer))
            return false;
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        m_slots[FreeSlot(pointer)] = pointer;
        ++m_count;
        return true;
    }
    // False when the set did not hold it.
    bool Erase(T* pointer)
    {
        size_t hole = pointer ? Find(pointer) : kNone;
        if (hole == kNone)
            return false;
        const size_t mask = m_slots.size() - 1;
        for (size_t next = (hole + 1) & mask; m_slots[next]; next = (next + 1) & mask)
        {
            // A member may fill the hole when the hole lies on its way from its home slot.
            if (((next - Home(m_slots[next])) & mask) >= ((next - hole) & mask))
            {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = nullptr;
        --m_count;
        return true;
    }
    void Swap(CPointerSet& other)
    {
        m_slots.swap(other.m_slots);
        std::swap(m_count, other.m_count);
        std::swap(m_shift, other.m_shift);
    }

private:
    static constexpr size_t kNone = ~size_t(0);

    size_t Home(T* pointer) const
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(pointer) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    size_t Find(T* pointer) const
    {
        if (m_slots.empty())
            return kNone;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Home(pointer);; i = (i + 1) & mask)
        {
            if (m_slots[i] == pointer)
                return i;
            if (!m_slots[i])
                return kNone;
        }
    }
    size_t FreeSlot(T* pointer) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = Home(pointer);
        while (m_slots[i])
            i = (i + 1) & mask;
        return i;
    }
    void Grow()
    {
        std::vector<T*> old(m_slots.empty() ? size_t(16) : m_slots.size() * 2, nullptr);
        old.swap(m_slots);
        m_shift = 64;
        for (size_t size = m_slots.size(); size > 1; size >>= 1)
            --m_shift;
        for (T* pointer : old)
            if (pointer)
                m_slots[FreeSlot(pointer)] = pointer;
    }

    std::vector<T*> m_slots;
    size_t m_count = 0;
    // 64 less the bits of the table's size, a power of two.
    unsigned m_shift = 64;
};
