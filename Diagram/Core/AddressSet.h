#pragma once

#include "Diagram/Core/TaggedWord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A set of pointers, each once, in ascending order of address. Nearly every such set holds at most
// one, kept in place; only a second one makes a list on the heap. The set is one word: null, the
// one pointer, or the list's address with its lowest bit set (the pointers are at least 2-aligned).
template <class TObject>
class CAddressSet
{
public:
    using list_type = std::vector<TObject*>;

    CAddressSet() = default;
    CAddressSet(CAddressSet const&) = delete;
    CAddressSet& operator=(CAddressSet const&) = delete;
    CAddressSet(CAddressSet&& other) noexcept : m_word(other.m_word) { other.m_word.Clear(); }
    CAddressSet& operator=(CAddressSet&& other) noexcept
    {
        if (this != &other)
        {
            delete More();
            m_word = other.m_word;
            other.m_word.Clear();
        }
        return *this;
    }
    ~CAddressSet() { delete More(); }

    list_type List() const
    {
        if (stMany const* more = More())
            return more->List();
        return One() ? list_type{One()} : list_type();
    }
    size_t Size() const
    {
        if (stMany const* more = More())
            return more->items.size();
        return One() ? 1 : 0;
    }
    // The one pointer when the set holds exactly one, else null.
    TObject* Single() const
    {
        if (stMany const* more = More())
            return more->items.size() == 1 ? more->items.front() : nullptr;
        return One();
    }
    // Calls f with each pointer, in ascending order of address, over a copy, so that f may change
    // the set; a set of one makes no copy.
    template <class F>
    void ForEach(F&& f) const
    {
        if (TObject* only = Single())
        {
            f(only);
            return;
        }
        for (TObject* object : List())
            f(object);
    }
    bool Contains(TObject* object) const
    {
        if (stMany const* more = More())
            return more->Find(object) != more->items.end();
        return object && object == One();
    }
    void Insert(TObject* object)
    {
        if (!object || Contains(object))
            return;
        if (m_word.IsEmpty())
        {
            m_word.SetOne(object);
            return;
        }
        stMany* more = More();
        if (!more)
        {
            more = new stMany{list_type{One()}, 1};
            m_word.SetMany(more);
        }
        more->Insert(object);
    }
    // Empties the set at once.
    void Clear()
    {
        delete More();
        m_word.Clear();
    }
    void Erase(TObject* object)
    {
        stMany* more = More();
        if (!more)
        {
            if (object && object == One())
                m_word.Clear();
            return;
        }
        more->Erase(object);
    }

private:
    // A type rather than a function, so that the algorithms inline the comparison.
    using Less = std::less<TObject*>;

    // Two ascending runs: the first sorted items, then the latest inserts, merged into the first
    // once they pass its square root, so that an insert into a large set moves only the short run.
    struct stMany
    {
        list_type items;
        size_t sorted = 0;

        typename list_type::iterator Find(TObject* object)
        {
            const auto middle = items.begin() + static_cast<std::ptrdiff_t>(sorted);
            auto found = std::lower_bound(items.begin(), middle, object, Less());
            if (found != middle && *found == object)
                return found;
            found = std::lower_bound(middle, items.end(), object, Less());
            return found != items.end() && *found == object ? found : items.end();
        }
        typename list_type::const_iterator Find(TObject* object) const
        {
            return const_cast<stMany*>(this)->Find(object);
        }
        // Adds an object the set does not hold.
        void Insert(TObject* object)
        {
            if (sorted == items.size() && (items.empty() || Less()(items.back(), object)))
            {
                items.push_back(object);
                ++sorted;
                return;
            }
            const auto middle = items.begin() + static_cast<std::ptrdiff_t>(sorted);
            items.insert(std::lower_bound(middle, items.end(), object, Less()), object);
            const size_t recent = items.size() - sorted;
            if (recent * recent > sorted)
                MergeRecent();
        }
        // Merges the recent run into the sorted one from the back: each sorted item moves once,
        // in blocks between two recent ones, instead of an element-wise merge of both runs.
        void MergeRecent()
        {
            const list_type recent(items.begin() + static_cast<std::ptrdiff_t>(sorted), items.end());
            size_t end = sorted;
            size_t write = items.size();
            for (auto r = recent.rbegin(); r != recent.rend(); ++r)
            {
                const auto first = items.begin();
                const size_t from = static_cast<size_t>(
                    std::lower_bound(first, first + static_cast<std::ptrdiff_t>(end), *r, Less()) - first);
                std::move_backward(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(end),
                                   first + static_cast<std::ptrdiff_t>(write));
                write -= end - from;
                end = from;
                items[--write] = *r;
            }
            sorted = items.size();
        }
        void Erase(TObject* object)
        {
            const auto found = Find(object);
            if (found == items.end())
                return;
            if (static_cast<size_t>(found - items.begin()) < sorted)
                --sorted;
            items.erase(found);
        }
        list_type List() const
        {
            if (sorted == items.size())
                return items;
            list_type all(items.size());
            const auto middle = items.begin() + static_cast<std::ptrdiff_t>(sorted);
            std::merge(items.begin(), middle, middle, items.end(), all.begin(), Less());
            return all;
        }
    };

    TObject* One() const { return m_word.One(); }
    stMany* More() const { return m_word.Many(); }

    CTaggedWord<TObject, stMany> m_word;
};
