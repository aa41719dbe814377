#pragma once

// What the column and the link holder lists of an object share: the holders in registration
// order, and their modified flags taken together.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <stdexcept>

namespace Velkor
{
namespace Orm
{
// The places of a class's holders relative to their list: every object of the class registers the
// same holders in the same order, so one table serves them all instead of a block of pointers in
// each. The first object to finish its registrations fills it (a static object of the class, N the
// class's count); later objects check each registration against it and keep pointers of their own
// from the first one that differs. Trivially destructible, so that it outlives every object.
template <uint32_t N>
class CHolderLayout
{
public:
    // The filled table: its count, then the places; null while none was filled.
    const int32_t* Get() const { return m_filled.load(std::memory_order_acquire) ? m_table : nullptr; }
    // Fills the table from a list whose registrations are done; only the first caller does.
    template <class TList>
    void Fill(const TList& list)
    {
        if (list.size() == 0 || list.size() > N || m_claimed.test_and_set(std::memory_order_acq_rel))
            return;
        for (uint32_t i = 0; i < list.size(); ++i)
            if (!list.OffsetOf(list[i], m_table[i + 1]))
                return;
        m_table[0] = static_cast<int32_t>(list.size());
        m_filled.store(true, std::memory_order_release);
    }

private:
    int32_t m_table[N + 1];
    std::atomic<bool> m_filled{false};
    std::atomic_flag m_claimed = ATOMIC_FLAG_INIT;
};

// The layouts of a class's column (P) and link (A) holder lists.
template <uint32_t P, uint32_t A>
struct CHolderLayouts
{
    CHolderLayout<P> properties;
    CHolderLayout<A> associations;
};

// A list of pointers that keeps one in place of a heap block: every key holder (an object's own
// and each of its to-one links) has a list of one column, and a model has hundreds of thousands.
// A list of holders that are members of the object holding the list may instead name them by a
// shared table of their places (CHolderLayout), and keeps no block at all.
template <class T>
class CSmallPointerList
{
public:
    typedef T* value_type;

    class const_iterator
    {
    public:
        typedef std::bidirectional_iterator_tag iterator_category;
        typedef T* value_type;
        typedef std::ptrdiff_t difference_type;
        typedef T* const* pointer;
        typedef T* reference;

        const_iterator() = default;
        const_iterator(const CSmallPointerList* list, size_t n) : m_list(list), m_n(n) {}
        T* operator*() const { return (*m_list)[m_n]; }
        const_iterator& operator++()
        {
            ++m_n;
            return *this;
        }
        const_iterator& operator--()
        {
            --m_n;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_n;
            return was;
        }
        const_iterator operator--(int)
        {
            const_iterator was = *this;
            --m_n;
            return was;
        }
        bool operator==(const const_iterator& other) const { return m_n == other.m_n; }
        bool operator!=(const const_iterator& other) const { return m_n != other.m_n; }

    private:
        const CSmallPointerList* m_list = nullptr;
        size_t m_n = 0;
    };
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;

    CSmallPointerList() : m_size(0), m_capacity(1) { m_items.one = nullptr; }
    CSmallPointerList(const CSmallPointerList&) = delete;
    CSmallPointerList& operator=(const CSmallPointerList&) = delete;
    ~CSmallPointerList()
    {
        if (m_capacity > 1)
            delete[] m_items.many;
    }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* operator[](size_t n) const
    {
        if (IsShared())
            return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(this) +
                                        static_cast<intptr_t>(m_items.table[n + 1]));
        return Data()[n];
    }
    // Whether the list names its holders by a shared table.
    bool IsShared() const { return m_capacity == 0; }
    // The shared table, or null: every list naming its holders by one table holds the same
    // holder members of one class at the same places.
    const int32_t* SharedTable() const { return IsShared() ? m_items.table : nullptr; }

    // Room for count holders; a shared list needs none.
    void reserve(size_t count)
    {
        if (!IsShared())
            MakeBlock(count);
    }
    // A holder standing where the shared table says is counted in place; any other goes on in
    // Append, out of line.
    void push_back(T* item)
    {
        int32_t offset = 0;
        if (IsShared() && m_size < static_cast<uint32_t>(m_items.table[0]) && OffsetOf(item, offset) &&
            offset == m_items.table[m_size + 1])
        {
            ++m_size;
            return;
        }
        Append(item);
    }

    // An empty list takes a filled table: its registrations are then checked against it.
    template <uint32_t N>
    void UseLayout(const CHolderLayout<N>& layout)
    {
        const int32_t* table = layout.Get();
        if (!table || m_size != 0 || IsShared())
            return;
        if (m_capacity > 1)
            delete[] m_items.many;
        m_items.table = table;
        m_capacity = 0;
    }
    // A list with a block of its own whose holders stand where the table says gives its block up.
    template <uint32_t N>
    void ShareLayout(const CHolderLayout<N>& layout)
    {
        const int32_t* table = layout.Get();
        if (!table || IsShared() || m_size > static_cast<uint32_t>(table[0]))
            return;
        for (uint32_t i = 0; i < m_size; ++i)
        {
            int32_t offset = 0;
            if (!OffsetOf(Data()[i], offset) || offset != table[i + 1])
                return;
        }
        if (m_capacity > 1)
            delete[] m_items.many;
        m_items.table = table;
        m_capacity = 0;
    }
    // The place of a holder relative to the list, when it fits the table's entries.
    bool OffsetOf(const T* item, int32_t& offset) const
    {
        const intptr_t d = static_cast<intptr_t>(reinterpret_cast<uintptr_t>(item) - reinterpret_cast<uintptr_t>(this));
        if (d < INT32_MIN || d > INT32_MAX)
            return false;
        offset = static_cast<int32_t>(d);
        return true;
    }

private:
    // push_back of a holder the list keeps a pointer to: a shared list first takes a block of its own.
    __attribute__((noinline)) void Append(T* item)
    {
        if (IsShared())
            MakeBlock(std::max<size_t>(size_t(m_size) + 1, static_cast<uint32_t>(m_items.table[0])));
        if (m_size == m_capacity)
            MakeBlock(size_t(m_capacity) * 2);
        Data()[m_size++] = item;
    }

    void MakeBlock(size_t count)
    {
        if (count <= Capacity())
            return;
        if (count > UINT32_MAX)
            throw std::length_error("CSmallPointerList");
        if (count == 1)
        {
            // A shared list without holders takes its first one in place.
            m_items.one = nullptr;
            m_capacity = 1;
            return;
        }
        T** items = new T*[count];
        for (uint32_t i = 0; i < m_size; ++i)
            items[i] = (*this)[i];
        if (m_capacity > 1)
            delete[] m_items.many;
        m_items.many = items;
        m_capacity = static_cast<uint32_t>(count);
    }

    size_t Capacity() const { return IsShared() ? 0 : m_capacity; }
    T** Data() { return m_capacity > 1 ? m_items.many : &m_items.one; }
    T* const* Data() const { return m_capacity > 1 ? m_items.many : &m_items.one; }

    union
    {
        T* one;
        T** many;
        // A shared table: its count, then the places.
        const int32_t* table;
    } m_items;
    uint32_t m_size;
    // 0 while the list names its holders by a shared table.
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
    // Whether the list names its holders through its class's shared table of places.
    bool IsShared() const { return m_holders.IsShared(); }
    const int32_t* SharedTable() const { return m_holders.SharedTable(); }
    // Room for the holders an object registers, so that the list takes no more than it holds.
    void Reserve(size_t count) { m_holders.reserve(count); }
    // See CSmallPointerList::UseLayout and ShareLayout.
    template <uint32_t N>
    void UseLayout(const CHolderLayout<N>& layout)
    {
        m_holders.UseLayout(layout);
    }
    template <uint32_t N>
    void ShareLayout(CHolderLayout<N>& layout)
    {
        layout.Fill(m_holders);
        m_holders.ShareLayout(layout);
    }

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
