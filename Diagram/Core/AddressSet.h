#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// A set of pointers, each once, in ascending order of address. Nearly every such set holds at most
// one, kept in place; only a second one makes a list on the heap.
template <class TObject>
class CAddressSet
{
public:
    using list_type = std::vector<TObject*>;

    list_type List() const
    {
        if (m_more)
            return m_more->List();
        return m_one ? list_type{m_one} : list_type();
    }
    size_t Size() const { return m_more ? m_more->items.size() : (m_one ? 1 : 0); }
    // The one pointer when the set holds exactly one, else null.
    TObject* Single() const
    {
        if (!m_more)
            return m_one;
        return m_more->items.size() == 1 ? m_more->items.front() : nullptr;
    }
    bool Contains(TObject* object) const
    {
        if (!m_more)
            return object && object == m_one;
        return m_more->Find(object) != m_more->items.end();
    }
    void Insert(TObject* object)
    {
        if (!object || Contains(object))
            return;
        if (!m_more && !m_one)
        {
            m_one = object;
            return;
        }
        if (!m_more)
        {
            m_more.reset(new stMany{list_type{m_one}, 1});
            m_one = nullptr;
        }
        m_more->Insert(object);
    }
    void Erase(TObject* object)
    {
        if (!m_more)
        {
            if (object == m_one)
                m_one = nullptr;
            return;
        }
        m_more->Erase(object);
    }

private:
    static bool Less(TObject* a, TObject* b) { return std::less<TObject*>()(a, b); }

    // Two ascending runs: the first sorted items, then the latest inserts, merged into the first
    // once they pass its square root, so that an insert into a large set moves only the short run.
    struct stMany
    {
        list_type items;
        size_t sorted = 0;

        typename list_type::iterator Find(TObject* object)
        {
            const auto middle = items.begin() + static_cast<std::ptrdiff_t>(sorted);
            auto found = std::lower_bound(items.begin(), middle, object, Less);
            if (found != middle && *found == object)
                return found;
            found = std::lower_bound(middle, items.end(), object, Less);
            return found != items.end() && *found == object ? found : items.end();
        }
        typename list_type::const_iterator Find(TObject* object) const
        {
            return const_cast<stMany*>(this)->Find(object);
        }
        // Adds an object the set does not hold.
        void Insert(TObject* object)
        {
            if (sorted == items.size() && (items.empty() || Less(items.back(), object)))
            {
                items.push_back(object);
                ++sorted;
                return;
            }
            const auto middle = items.begin() + static_cast<std::ptrdiff_t>(sorted);
            items.insert(std::lower_bound(middle, items.end(), object, Less), object);
            const size_t recent = items.size() - sorted;
            if (recent * recent > sorted)
            {
                std::inplace_merge(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(sorted), items.end(),
                                   Less);
                sorted = items.size();
            }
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
            std::merge(items.begin(), middle, middle, items.end(), all.begin(), Less);
            return all;
        }
    };

    TObject* m_one = nullptr;
    std::unique_ptr<stMany> m_more;
};
