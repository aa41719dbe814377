#pragma once

#include <cstdint>

// One word that is null, the address of one item, or the address of a block of more with its
// lowest bit set (both at least 2-aligned). The word owns neither; its holder does.
template <class TOne, class TMany>
class CTaggedWord
{
public:
    bool IsEmpty() const { return m_word == 0; }
    // The one item, null for none or for a block.
    TOne* One() const { return (m_word & kManyBit) ? nullptr : reinterpret_cast<TOne*>(m_word); }
    // The block, null for none or for one item.
    TMany* Many() const { return (m_word & kManyBit) ? reinterpret_cast<TMany*>(m_word & ~kManyBit) : nullptr; }
    void SetOne(TOne* one)
    {
        static_assert(alignof(TOne) >= 2, "the lowest bit of the word tells a block");
        m_word = reinterpret_cast<uintptr_t>(one);
    }
    void SetMany(TMany* many)
    {
        static_assert(alignof(TMany) >= 2, "the lowest bit of the word tells a block");
        m_word = reinterpret_cast<uintptr_t>(many) | kManyBit;
    }
    void Clear() { m_word = 0; }

private:
    static constexpr uintptr_t kManyBit = 1;
    uintptr_t m_word = 0;
};
