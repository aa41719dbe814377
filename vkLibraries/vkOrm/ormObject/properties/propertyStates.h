#pragma once

// The values of many properties as stored and current, kept to be put back (a flush that fails):
// numbers and flags as words of 1 to 5 bytes (7 bits a byte, the lowest first, a byte's top bit
// telling that another follows: most are small), texts as one-word references that share their
// blocks. Both lists grow in small blocks, so that the states of a large model make no block of
// their own size.

#include "vkLibraries/vkOrm/ormObject/properties/textValue.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace Velkor
{
namespace Orm
{
class CPropertyStates
{
public:
    void Clear()
    {
        m_bytes.clear();
        m_texts.clear();
    }
    void PutWord(uint32_t word)
    {
        for (; word >= 0x80; word >>= 7)
            m_bytes.push_back(static_cast<uint8_t>(word | 0x80));
        m_bytes.push_back(static_cast<uint8_t>(word));
    }
    void PutText(const XString& text) { m_texts.emplace_back(text); }
    void PutText(const CTextValue& text) { m_texts.push_back(text); }
    // Where the next word goes: a reader starts there.
    size_t GetWordPlace() const { return m_bytes.size(); }
    size_t GetTextCount() const { return m_texts.size(); }

private:
    friend class CPropertyStatesReader;
    std::deque<uint8_t> m_bytes;
    std::deque<CTextValue> m_texts;
};

// Reads states in the order they were put, from a word's place and a text on.
class CPropertyStatesReader
{
public:
    CPropertyStatesReader(const CPropertyStates& states, size_t word, size_t text)
        : m_states(states), m_word(word), m_text(text)
    {
    }
    uint32_t TakeWord()
    {
        uint32_t word = 0;
        for (unsigned shift = 0;; shift += 7)
        {
            const uint8_t byte = m_states.m_bytes.at(m_word++);
            word |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80) || shift >= 28)
                return word;
        }
    }
    XString TakeText() { return m_states.m_texts.at(m_text++).Get(); }

private:
    const CPropertyStates& m_states;
    size_t m_word;
    size_t m_text;
};
} // namespace Orm
} // namespace Velkor
