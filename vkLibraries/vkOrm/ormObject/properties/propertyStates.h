#pragma once

// The values of many properties as stored and current, kept to be put back (a flush that fails):
// numbers and flags as bare words, texts as one-word references that share their blocks. Both lists grow in
// small blocks, so that the states of a large model make no block of their own size.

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
        m_words.clear();
        m_texts.clear();
    }
    void PutWord(uint32_t word) { m_words.push_back(word); }
    void PutText(const XString& text) { m_texts.emplace_back(text); }
    void PutText(const CTextValue& text) { m_texts.push_back(text); }
    size_t GetWordCount() const { return m_words.size(); }
    size_t GetTextCount() const { return m_texts.size(); }

private:
    friend class CPropertyStatesReader;
    std::deque<uint32_t> m_words;
    std::deque<CTextValue> m_texts;
};

// Reads states in the order they were put, from a word and a text on.
class CPropertyStatesReader
{
public:
    CPropertyStatesReader(const CPropertyStates& states, size_t word, size_t text)
        : m_states(states), m_word(word), m_text(text)
    {
    }
    uint32_t TakeWord() { return m_states.m_words.at(m_word++); }
    XString TakeText() { return m_states.m_texts.at(m_text++).Get(); }

private:
    const CPropertyStates& m_states;
    size_t m_word;
    size_t m_text;
};
} // namespace Orm
} // namespace Velkor
