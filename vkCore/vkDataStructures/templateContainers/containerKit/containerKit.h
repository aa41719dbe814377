#pragma once

// The generic container kit: the holders metadata trees (query-language nodes among them)
// keep their children in: one optional child per slot
// (SingleHolder, CSinglesContainer1..8), ordered owning lists (ListHolderEx, CListContainer),
// a weak name index (MapHolder), read-only sequences (IIterable), receivers (IInsertable),
// containers by position (IColumnableContainer) and rows of them (IRowableContainer,
// VirtualMatrixHolder).

#include "vkCore/vkCommon/duplicateAllocator.h"
#include "vkCore/vkDataStructures/metadata/metadataObjects.h"
#include "vkCore/vkExceptions/exception.h"

#include <map>
#include <memory>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Velkor
{
namespace Containers
{
struct NullParameter
{
};
struct stFirst
{
};
struct stSecond
{
};

// Marks a slot type with a tag so that two slots of one node type are distinct types.
template <class T, class TTag>
struct NammedObject
{
    typedef T type;
};

template <class T>
struct SlotType
{
    typedef T type;
};
template <class T, class TTag>
struct SlotType<NammedObject<T, TTag>>
{
    typedef T type;
};

template <class T>
XString TypeNameOf()
{
    return XString(typeid(T).name());
}

// A copy made by the type's copy constructor.
struct NewAllocator
{
    template <class T>
    static T* Copy(const T& source)
    {
        return new T(source);
    }
};

// DuplicateAllocator (vkCore/vkCommon/duplicateAllocator.h): a copy made by the node's own Clone.

// The node lives inside the holder and is always present.
struct StaticAllocator
{
};

// A plain pointer that is not owned.
struct WeakAllocator
{
};

template <class T, class TAllocator, class TTag = NullParameter>
class SingleHolder
{
public:
    SingleHolder() {}
    SingleHolder(const SingleHolder& other) : m_object(other.m_object ? TAllocator::Copy(*other.m_object) : nullptr) {}
    SingleHolder& operator=(const SingleHolder& other)
    {
        if (this != &other)
            m_object.reset(other.m_object ? TAllocator::Copy(*other.m_object) : nullptr);
        return *this;
    }

    bool IsEmpty() const { return !m_object; }
    T& Get()
    {
        if (!m_object)
            VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from empty SingleHolder", TypeNameOf<T>());
        return *m_object;
    }
    const T& Get() const { return const_cast<SingleHolder*>(this)->Get(); }
    T& Create()
    {
        m_object.reset(new T());
        return *m_object;
    }
    // The copy is made first: a failed copy leaves the slot as it was.
    T& Set(const T& object)
    {
        T* copy = TAllocator::Copy(object);
        m_object.reset(copy);
        return *copy;
    }
    T& GetOrCreate() { return m_object ? *m_object : Create(); }

private:
    std::unique_ptr<T> m_object;
};

template <class T, class TTag>
class SingleHolder<T, StaticAllocator, TTag>
{
public:
    bool IsEmpty() const { return false; }
    T& Get() { return m_object; }
    const T& Get() const { return m_object; }
    T& Create()
    {
        m_object = T();
        return m_object;
    }
    T& Set(const T& object)
    {
        m_object = object;
        return m_object;
    }
    T& GetOrCreate() { return m_object; }

private:
    T m_object;
};

// N numbered slots over one allocator; CSinglesContainer1..8 name it by count.
template <class TAllocator, class... TSlots>
class CSinglesContainerN : public ITreeContainer
{
public:
    typedef std::tuple<SingleHolder<typename SlotType<TSlots>::type, TAllocator>...> holders_type;
    static constexpr size_t SlotCount = sizeof...(TSlots);

    size_t GetChildObjectsCount() const override { return SlotCount; }
    const ITreeObject* GetChildObject(size_t index) const override
    {
        const ITreeObject* result = nullptr;
        Visit(index, [&result](const auto& holder) { result = &holder.Get(); });
        return result;
    }
    bool HasChildObject(size_t index) const override
    {
        bool result = false;
        Visit(index, [&result](const auto& holder) { result = !holder.IsEmpty(); });
        return result;
    }
    bool IsChildObjectOptional(size_t) const override { return true; }

    template <size_t I>
    auto& Slot()
    {
        return std::get<I>(m_holders);
    }
    template <size_t I>
    const auto& Slot() const
    {
        return std::get<I>(m_holders);
    }

private:
    template <class F, size_t... I>
    void VisitImpl(size_t index, F&& f, std::index_sequence<I...>) const
    {
        ((index == I ? (void)f(std::get<I>(m_holders)) : (void)0), ...);
    }
    template <class F>
    void Visit(size_t index, F&& f) const
    {
        VisitImpl(index, std::forward<F>(f), std::index_sequence_for<TSlots...>());
    }

    holders_type m_holders;
};

template <class T1, class A>
using CSinglesContainer1 = CSinglesContainerN<A, T1>;
template <class T1, class T2, class A>
using CSinglesContainer2 = CSinglesContainerN<A, T1, T2>;
template <class T1, class T2, class T3, class A>
using CSinglesContainer3 = CSinglesContainerN<A, T1, T2, T3>;
template <class T1, class T2, class T3, class T4, class A>
using CSinglesContainer4 = CSinglesContainerN<A, T1, T2, T3, T4>;
template <class T1, class T2, class T3, class T4, class T5, class A>
using CSinglesContainer5 = CSinglesContainerN<A, T1, T2, T3, T4, T5>;
template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class A>
using CSinglesContainer7 = CSinglesContainerN<A, T1, T2, T3, T4, T5, T6, T7>;
template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class T8, class A>
using CSinglesContainer8 = CSinglesContainerN<A, T1, T2, T3, T4, T5, T6, T7, T8>;

// The object as TTarget; raises "Target type [<target>] isn't inherited from [<object>]", or for
// an interface "Target object [<object>] doesn't have interface [<target>]", when it is none.
template <class TTarget, class TObject>
TTarget& CastOrRaise(TObject& object, bool asInterface)
{
    if (TTarget* result = dynamic_cast<TTarget*>(&object))
        return *result;
    if (asInterface)
        VK_THROW_EXCEPTION_MSG("Target object [%s] doesn't have interface [%s]", typeid(object).name(),
                               typeid(TTarget).name());
    VK_THROW_EXCEPTION_MSG("Target type [%s] isn't inherited from [%s]", typeid(TTarget).name(), typeid(object).name());
}

// GetAs: the object as one of its concrete classes, raising as CastOrRaise does.
template <class TSelf>
class TCastable
{
public:
    template <class TTarget>
    TTarget& GetAs()
    {
        return CastOrRaise<TTarget>(static_cast<TSelf&>(*this), false);
    }
    template <class TTarget>
    const TTarget& GetAs() const
    {
        return CastOrRaise<const TTarget>(static_cast<const TSelf&>(*this), false);
    }
};

// A read-only sequence; its iterator is released by its owner (unique_ptr).
template <class T>
class IIterator : public TCastable<IIterator<T>>
{
public:
    virtual ~IIterator() {}
    virtual bool IsEnd() const = 0;
    virtual const T& GetCurrent() const = 0;
    virtual void Next() = 0;
    // Moves the position by n (n may be negative); the position never goes below 0.
    virtual void Move(long n) = 0;
};

template <class T>
class IIterable
{
public:
    virtual ~IIterable() {}
    virtual std::unique_ptr<IIterator<T>> CreateIterator() const = 0;
};

// A position moved by n, never below 0.
inline size_t MovedPosition(size_t position, long n)
{
    if (n < 0 && static_cast<size_t>(-n) > position)
        return 0;
    return position + n;
}

template <class T>
class CVectorIterator : public IIterator<T>
{
public:
    explicit CVectorIterator(const std::vector<T>& items) : m_items(items), m_position(0) {}
    bool IsEnd() const override { return m_position >= m_items.size(); }
    const T& GetCurrent() const override { return m_items.at(m_position); }
    void Next() override { ++m_position; }
    void Move(long n) override { m_position = MovedPosition(m_position, n); }

private:
    const std::vector<T>& m_items;
    size_t m_position;
};

// A sequence over a vector of values.
template <class T>
class CVectorIterable : public IIterable<T>
{
public:
    CVectorIterable() {}
    CVectorIterable(std::initializer_list<T> items) : m_items(items) {}
    explicit CVectorIterable(std::vector<T> items) : m_items(std::move(items)) {}
    void Add(const T& item) { m_items.push_back(item); }
    std::unique_ptr<IIterator<T>> CreateIterator() const override
    {
        return std::unique_ptr<IIterator<T>>(new CVectorIterator<T>(m_items));
    }

private:
    std::vector<T> m_items;
};

// A receiver of values, appended in the order they are inserted.
template <class T>
class IInsertable
{
public:
    virtual ~IInsertable() {}
    virtual void Insert(const T& value) = 0;
};

// Run-time look-up of a further interface of an object.
class IInterface
{
public:
    virtual ~IInterface() {}

    template <class TInterface>
    TInterface& GetInterface()
    {
        return CastOrRaise<TInterface>(*this, true);
    }
    template <class TInterface>
    const TInterface& GetInterface() const
    {
        return CastOrRaise<const TInterface>(*this, true);
    }
};

template <class T>
class IColumnableContainer;

// Walks the positions of a columnable container.
template <class T>
class CColumnableIterator : public IIterator<T>
{
public:
    explicit CColumnableIterator(const IColumnableContainer<T>& container) : m_container(container), m_position(0) {}
    bool IsEnd() const override { return m_position >= m_container.GetCount(); }
    const T& GetCurrent() const override { return m_container.GetValue(m_position); }
    void Next() override { ++m_position; }
    void Move(long n) override { m_position = MovedPosition(m_position, n); }
    size_t GetPosition() const { return m_position; }

private:
    const IColumnableContainer<T>& m_container;
    size_t m_position;
};

// Values reached by position; iterable from position 0 up to the count.
template <class T>
class IColumnableContainer : public IIterable<T>
{
public:
    virtual const T& GetValue(size_t position) const = 0;
    virtual size_t GetCount() const = 0;
    std::unique_ptr<IIterator<T>> CreateIterator() const override
    {
        return std::unique_ptr<IIterator<T>>(new CColumnableIterator<T>(*this));
    }
};

// A position in the rows of a rowable container. The current row is reached as an
// IColumnableContainer<T> through GetInterface.
template <class T>
class IRowIterator : public IInterface, public TCastable<IRowIterator<T>>
{
public:
    virtual bool IsEnd() const = 0;
    virtual void Next() = 0;
};

// Rows of values: the row count and iterators over the rows.
template <class T>
class IRowableContainer
{
public:
    virtual ~IRowableContainer() {}
    virtual size_t GetRowsCount() const = 0;
    virtual std::unique_ptr<IRowIterator<T>> CreateRowIterator() const = 0;
    // An iterator over the columns of the row iterator's current row, starting at column 0.
    virtual std::unique_ptr<IIterator<T>> CreateColumnIterator(const IRowIterator<T>& row) const = 0;
};

// A matrix of cells as a rowable container; the derived class supplies the counts and
// the cells. Its iterators refer to the holder and see the cells as they are now.
template <class T>
class VirtualMatrixHolder : public IRowableContainer<T>
{
public:
    virtual size_t GetColumnsCount() const = 0;
    // The cell itself, for reading or replacing.
    virtual T& GetCell(size_t row, size_t column) const = 0;

    class CRowIterator : public IRowIterator<T>, public IColumnableContainer<T>
    {
    public:
        explicit CRowIterator(const VirtualMatrixHolder& holder) : m_holder(holder), m_row(0) {}
        bool IsEnd() const override { return m_row >= m_holder.GetRowsCount(); }
        void Next() override { ++m_row; }
        const T& GetValue(size_t column) const override
        {
            if (column >= m_holder.GetColumnsCount())
                VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from position %d because row has only %d items.",
                                       TypeNameOf<T>(), column, m_holder.GetColumnsCount());
            return m_holder.GetCell(m_row, column);
        }
        size_t GetCount() const override { return m_holder.GetColumnsCount(); }
        size_t GetRow() const { return m_row; }
        const VirtualMatrixHolder& GetHolder() const { return m_holder; }

    private:
        const VirtualMatrixHolder& m_holder;
        size_t m_row;
    };

    class CColumnIterator : public IIterator<T>
    {
    public:
        CColumnIterator(const VirtualMatrixHolder& holder, size_t row) : m_holder(holder), m_row(row), m_column(0) {}
        bool IsEnd() const override { return m_column >= m_holder.GetColumnsCount(); }
        const T& GetCurrent() const override { return m_holder.GetCell(m_row, m_column); }
        void Next() override { ++m_column; }
        void Move(long n) override { m_column = MovedPosition(m_column, n); }
        size_t GetColumn() const { return m_column; }

    private:
        const VirtualMatrixHolder& m_holder;
        size_t m_row;
        size_t m_column;
    };

    std::unique_ptr<IRowIterator<T>> CreateRowIterator() const override
    {
        return std::unique_ptr<IRowIterator<T>>(new CRowIterator(*this));
    }
    std::unique_ptr<IIterator<T>> CreateColumnIterator(const IRowIterator<T>& row) const override
    {
        const CRowIterator& own = OwnRow(row);
        return std::unique_ptr<IIterator<T>>(new CColumnIterator(*this, own.GetRow()));
    }
    // The value of the row iterator's current row at a column.
    const T& GetRowValue(const IRowIterator<T>& row, size_t column) const { return OwnRow(row).GetValue(column); }

private:
    const CRowIterator& OwnRow(const IRowIterator<T>& row) const
    {
        const CRowIterator& own = row.template GetAs<CRowIterator>();
        if (&own.GetHolder() != this)
            VK_THROW_EXCEPTION_MSG("Target type [%s] isn't inherited from [%s]", typeid(CRowIterator).name(),
                                   typeid(row).name());
        return own;
    }
};

// An ordered list that owns copies of the nodes added to it.
template <class T, class TAllocator>
class ListHolderEx
{
public:
    ListHolderEx() {}
    ListHolderEx(const ListHolderEx& other) { CopyFrom(other); }
    ListHolderEx& operator=(const ListHolderEx& other)
    {
        if (this != &other)
        {
            m_items.clear();
            CopyFrom(other);
        }
        return *this;
    }

    T& Add(const T& object)
    {
        std::unique_ptr<T> copy(TAllocator::Copy(object));
        m_items.push_back(std::move(copy));
        return *m_items.back();
    }
    size_t GetCount() const { return m_items.size(); }
    T& GetByPosition(size_t position)
    {
        if (position >= m_items.size())
            VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from position %d because ListHodler have only %d items.",
                                   TypeNameOf<T>(), position, m_items.size());
        return *m_items[position];
    }
    const T& GetByPosition(size_t position) const { return const_cast<ListHolderEx*>(this)->GetByPosition(position); }

protected:
    std::vector<std::unique_ptr<T>> m_items;

private:
    void CopyFrom(const ListHolderEx& other)
    {
        m_items.reserve(other.m_items.size());
        for (const auto& item : other.m_items)
            m_items.emplace_back(TAllocator::Copy(*item));
    }
};

// An ordered list of values kept by value: iterable, and insertable at its end.
template <class T>
class ListHolderEx<T, StaticAllocator> : public IIterable<T>, public IInsertable<T>
{
public:
    ListHolderEx() {}
    ListHolderEx(std::initializer_list<T> items) : m_items(items) {}

    T& Add(const T& value)
    {
        m_items.push_back(value);
        return m_items.back();
    }
    void Insert(const T& value) override { m_items.push_back(value); }
    size_t GetCount() const { return m_items.size(); }
    T& GetByPosition(size_t position)
    {
        if (position >= m_items.size())
            VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from position %d because ListHodler have only %d items.",
                                   TypeNameOf<T>(), position, m_items.size());
        return m_items[position];
    }
    const T& GetByPosition(size_t position) const { return const_cast<ListHolderEx*>(this)->GetByPosition(position); }
    void Clear() { m_items.clear(); }
    std::unique_ptr<IIterator<T>> CreateIterator() const override
    {
        return std::unique_ptr<IIterator<T>>(new CVectorIterator<T>(m_items));
    }

private:
    std::vector<T> m_items;
};

// A list node: its items are its children, and atoms among them are written as elements.
template <class T, class TAllocator>
class CListContainer : public ListHolderEx<T, TAllocator>, public ITreeContainer
{
public:
    size_t GetChildObjectsCount() const override { return this->m_items.size(); }
    const ITreeObject* GetChildObject(size_t index) const override
    {
        if (index >= this->m_items.size())
            VK_THROW_EXCEPTION_MSG("Object of type %ts has only one children.  Required was [%d]",
                                   XString(typeid(*this).name()), index);
        return this->m_items[index].get();
    }
    bool HasChildObject(size_t index) const override { return index < this->m_items.size(); }
    bool IsChildObjectOptional(size_t) const override { return true; }
    bool StoreChildrenAsElements() const override { return true; }
    bool IsListContainer() const { return true; }
};

template <class T, class TAllocator = WeakAllocator, class TKey = XString>
class MapHolder;

// An ordered index from name to node that owns nothing.
template <class T>
class MapHolder<T, WeakAllocator>
{
public:
    void Set(const XString& key, T* object) { m_items[key] = object; }
    bool HasKey(const XString& key) const { return m_items.find(key) != m_items.end(); }
    T& GetByKey(const XString& key) const
    {
        auto found = m_items.find(key);
        if (found == m_items.end())
            VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from MapHolder", TypeNameOf<T>());
        return *found->second;
    }
    void Clear() { m_items.clear(); }

private:
    std::map<XString, T*> m_items;
};

// ---- ORM additions: address-keyed and multi-valued weak maps, weak pointer lists,
// ---- order transforms, value conversion and insert-order adapters.

// An ordered index from a C text to a node, compared by address, never by characters.
template <class T>
class MapHolder<T, WeakAllocator, const char*>
{
public:
    void Set(const char* key, T* object) { m_items[key] = object; }
    bool HasKey(const char* key) const { return m_items.find(key) != m_items.end(); }
    T& GetByKey(const char* key) const
    {
        auto found = m_items.find(key);
        if (found == m_items.end())
            VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from MapHolder", TypeNameOf<T>());
        return *found->second;
    }
    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }
    typename std::map<const char*, T*, std::less<const void*>>::const_iterator begin() const { return m_items.begin(); }
    typename std::map<const char*, T*, std::less<const void*>>::const_iterator end() const { return m_items.end(); }

private:
    std::map<const char*, T*, std::less<const void*>> m_items;
};

// An ordered multimap that owns nothing; equal keys keep their insertion order and
// GetByKey returns the first one stored.
template <class TKey, class T, class TAllocator = WeakAllocator>
class MultiMapHolder;

template <class TKey, class T>
class MultiMapHolder<TKey, T, WeakAllocator>
{
public:
    typedef std::multimap<TKey, T*> map_type;
    void Insert(const TKey& key, T* object) { m_items.emplace_hint(m_items.upper_bound(key), key, object); }
    bool HasKey(const TKey& key) const { return m_items.find(key) != m_items.end(); }
    T& GetByKey(const TKey& key) const
    {
        auto found = m_items.lower_bound(key);
        if (found == m_items.end() || m_items.key_comp()(key, found->first))
            VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from MapHolder", TypeNameOf<T>());
        return *found->second;
    }
    size_t GetCount() const { return m_items.size(); }
    typename map_type::const_iterator begin() const { return m_items.begin(); }
    typename map_type::const_iterator end() const { return m_items.end(); }

private:
    map_type m_items;
};

// A list of plain pointers in insertion order that frees only its nodes.
template <class T, class TAllocator = WeakAllocator>
class ListHolder;

template <class T>
class ListHolder<T, WeakAllocator>
{
public:
    void Add(T* object) { m_items.push_back(object); }
    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    T& GetByPosition(size_t position) const
    {
        if (position >= m_items.size())
            VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from position %d because ListHodler have only %d items.",
                                   TypeNameOf<T>(), position, m_items.size());
        return *m_items[position];
    }
    typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_items.end(); }
    void Clear() { m_items.clear(); }

private:
    std::vector<T*> m_items;
};
} // namespace Containers

namespace Utility
{
template <class T>
struct ValueNull;
}

namespace Containers
{
// A columnable view of an input through an order vector of input positions:
// position i gives input value order[i]; -1 gives the type's null value.
template <class T>
class AlgorithmOrderTransform : public IColumnableContainer<T>
{
public:
    AlgorithmOrderTransform() : m_input(nullptr) {}
    explicit AlgorithmOrderTransform(const std::vector<int>& order) : m_order(order), m_input(nullptr) {}
    std::vector<int>& GetOrder() { return m_order; }
    void SetInput(const IColumnableContainer<T>* input) { m_input = input; }
    const IColumnableContainer<T>* GetInput() const { return m_input; }
    const T& GetValue(size_t position) const override
    {
        if (!m_input)
            VK_THROW_EXCEPTION_MSG("Missing input data, AlgorithmOrderTransform doesn't have entered input data.");
        if (position >= m_order.size())
            VK_THROW_EXCEPTION_MSG(
                "Error getting object [%ts] from position %d because AlgorithmOrderTransform has only %d items.",
                TypeNameOf<T>(), position, m_order.size());
        const int source = m_order[position];
        if (source < 0)
            return Utility::ValueNull<T>::GetNull();
        if (static_cast<size_t>(source) >= m_input->GetCount())
            VK_THROW_EXCEPTION_MSG(
                "Error getting object [%ts] from position %d because input container has only %d items.",
                TypeNameOf<T>(), source, m_input->GetCount());
        return m_input->GetValue(source);
    }
    // The end is reached without input or at the input's column count.
    size_t GetCount() const override { return m_input ? m_input->GetCount() : 0; }

private:
    std::vector<int> m_order;
    const IColumnableContainer<T>* m_input;
};

// Value conversions of AlgorithmValueConvert.
inline XString ConvertValue(const char* value, XString*)
{
    return XString(value);
}
inline XString ConvertValue(int value, XString*)
{
    return XString(std::to_string(value).c_str());
}
inline XString ConvertValue(const XString& value, XString*)
{
    return value;
}

// An iterator over a source iterator that converts each value; the source is not owned.
template <class TSource, class TTarget>
class AlgorithmValueConvertIterator : public IIterator<TTarget>
{
public:
    explicit AlgorithmValueConvertIterator(IIterator<TSource>& source) : m_source(source) {}
    bool IsEnd() const override { return m_source.IsEnd(); }
    const TTarget& GetCurrent() const override
    {
        m_current = ConvertValue(m_source.GetCurrent(), static_cast<TTarget*>(nullptr));
        return m_current;
    }
    void Next() override { m_source.Next(); }
    void Move(long n) override { m_source.Move(n); }

private:
    IIterator<TSource>& m_source;
    mutable TTarget m_current;
};

// An iterable whose iterators convert the values of a source iterator it does not own.
template <class TSource, class TSourceIterator, class TTarget>
class AlgorithmValueConvert : public IIterable<TTarget>
{
public:
    explicit AlgorithmValueConvert(TSourceIterator& source) : m_source(source) {}
    std::unique_ptr<IIterator<TTarget>> CreateIterator() const override
    {
        return std::unique_ptr<IIterator<TTarget>>(new AlgorithmValueConvertIterator<TSource, TTarget>(m_source));
    }

private:
    TSourceIterator& m_source;
};

// An insertable adapter that places the n-th value by entry n of an insert-order vector:
// -1 dropped, -2 position n, k position k; past the vector, the next position in arrival
// order. Values ahead of the filled positions wait, so the target gets them in position order.
template <class T>
class AlgorithmInsertOrder : public IInsertable<T>
{
public:
    AlgorithmInsertOrder(IInsertable<T>& target, const std::vector<int>& order)
        : m_target(target), m_order(order), m_arrived(0), m_nextPosition(0), m_arrivalPosition(0)
    {
    }
    void Insert(const T& value) override
    {
        const size_t n = m_arrived++;
        long position;
        if (n < m_order.size())
        {
            const int entry = m_order[n];
            if (entry == -1)
                return;
            position = entry == -2 ? static_cast<long>(n) : entry;
        }
        else
            position = static_cast<long>(m_arrivalPosition);
        if (static_cast<size_t>(position) >= m_arrivalPosition)
            m_arrivalPosition = position + 1;
        // Every position held back lies beyond the next one, so the value due next goes straight on.
        if (static_cast<size_t>(position) == m_nextPosition)
        {
            m_target.Insert(value);
            m_nextPosition = position + 1;
        }
        else
            m_pending[position] = value;
        Flush();
    }
    // Positions still waiting for the ones before them.
    size_t GetPendingCount() const { return m_pending.size(); }

private:
    void Flush()
    {
        auto it = m_pending.begin();
        while (it != m_pending.end() && it->first <= static_cast<long>(m_nextPosition))
        {
            m_target.Insert(it->second);
            m_nextPosition = it->first + 1;
            it = m_pending.erase(it);
        }
    }

    IInsertable<T>& m_target;
    std::vector<int> m_order;
    size_t m_arrived;
    size_t m_nextPosition;
    size_t m_arrivalPosition;
    std::map<long, T> m_pending;
};
} // namespace Containers
} // namespace Velkor
