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
            return *m_more;
        return m_one ? list_type{m_one} : list_type();
    }
    size_t Size() const { return m_more ? m_more->size() : (m_one ? 1 : 0); }
    // The one pointer when the set holds exactly one, else null.
    TObject* Single() const
    {
        if (!m_more)
            return m_one;
        return m_more->size() == 1 ? m_more->front() : nullptr;
    }
    bool Contains(TObject* object) const
    {
        if (!m_more)
            return object && object == m_one;
        return std::binary_search(m_more->begin(), m_more->end(), object, Less);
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
            m_more.reset(new list_type{m_one});
            m_one = nullptr;
        }
        m_more->insert(std::lower_bound(m_more->begin(), m_more->end(), object, Less), object);
    }
    void Erase(TObject* object)
    {
        if (!m_more)
        {
            if (object == m_one)
                m_one = nullptr;
            return;
        }
        auto found = std::lower_bound(m_more->begin(), m_more->end(), object, Less);
        if (found != m_more->end() && *found == object)
            m_more->erase(found);
    }

private:
    static bool Less(TObject* a, TObject* b) { return std::less<TObject*>()(a, b); }

    TObject* m_one = nullptr;
    std::unique_ptr<list_type> m_more;
};
