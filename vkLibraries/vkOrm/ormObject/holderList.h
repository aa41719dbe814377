#pragma once

// What the column and the link holder lists of an object share: the holders in registration
// order, and their modified flags taken together.

#include <cstdint>
#include <iterator>
#include <new>
#include <stdexcept>

namespace Velkor
{
namespace Orm
{
// A list of pointers that keeps one in place of a heap block: every key holder (an object's own
// and each of its to-one links) has a list of one column, and a model has hundreds of thousands.
template <class T>
class CSmallPointerList
{
public:
    typedef T* value_type;
    typedef T* const* const_iterator;
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;

    CSmallPointerList() : m_size(0), m_capacity(1) { m_items.one = nullptr; }
    CSmallPointerList(const CSmallPointerList&) = delete;
    CSmallPointerList& operator=(const CSmallPointerList&) = delete;
    ~CSmallPointerList()
    {
        if (m_capacity > 1)
            delete[] m_items.many;
    }

    const_iterator begin() const { return Data(); }
    const_iterator end() const { return Data() + m_size; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* operator[](size_t n) const { return Data()[n]; }

    void reserve(size_t count)
    {
        if (count <= m_capacity)
            return;
        if (count > UINT32_MAX)
            throw std::length_error("CSmallPointerList");
        T** items = new T*[count];
        for (uint32_t i = 0; i < m_size; ++i)
            items[i] = Data()[i];
        if (m_capacity > 1)
            delete[] m_items.many;
        m_items.many = items;
        m_capacity = static_cast<uint32_t>(count);
    }
    void push_back(T* item)
    {
        if (m_size == m_capacity)
            reserve(size_t(m_capacity) * 2);
        Data()[m_size++] = item;
    }

private:
    T** Data() { return m_capacity > 1 ? m_items.many : &m_items.one; }
    T* const* Data() const { return m_capacity > 1 ? m_items.many : &m_items.one; }

    union
    {
        T* one;
        T** many;
    } m_items;
    uint32_t m_size;
    uint32_t m_capacity;
};

template <class THolder>
class CHolderList
{
public:
    typedef typename CSmallPointerList<THolder>::const_iterator const_iterator;

    const_iterator begin() const { return m_holders.begin(); }
    const_iterator end() const { return m_holders.end(); }
    size_t GetSize() const { return m_holders.size(); }
    // Room for the holders an object registers, so that the list takes no more than it holds.
    void Reserve(size_t count) { m_holders.reserve(count); }

    // Whether any holder is modified.
    bool IsModified() const
    {
        for (const THolder* holder : m_holders)
            if (holder->IsModified())
                return true;
        return false;
    }
    void ResetModifiedFlag()
    {
        for (THolder* holder : m_holders)
            holder->ResetModifiedFlag();
    }

protected:
    CSmallPointerList<THolder> m_holders;
};
} // namespace Orm
} // namespace Velkor
