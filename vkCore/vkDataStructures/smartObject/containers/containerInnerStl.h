#pragma once

// CInnerContainerStl: the list object, a managed object that owns its elements in the graph
// (each through a weak holder with the list as parent). Insertion order is kept in
// m_holders; membership is answered from them while the list is short, as most of a model's
// lists are, and from an index of the elements made once the list grows past kIndexedFrom.

#include "vkCore/vkDataStructures/smartObject/containers/containerSingle.h"
#include "vkCore/vkDataStructures/smartObject/containers/containerWeakHolder.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/childrenRelease.h"
#include "vkCore/vkDebug/noCopy.h"

#include <algorithm>
#include <memory>
#include <set>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Velkor
{
namespace SmartObject3
{
namespace Detail
{
template <class T, class = void>
struct HasDelayedCollector : std::false_type
{
};
template <class T>
struct HasDelayedCollector<T, std::void_t<decltype(std::declval<T&>().RunDelayedGarbageCollector())>> : std::true_type
{
};
} // namespace Detail

template <class TObject, class TBaseObject, template <class, class> class TStlContainer, class TMemoryManager>
class CInnerContainerStl : public CBaseContainer
{
public:
    typedef TObject object_type;
    typedef stWeakHolder<TBaseObject> holder_type;
    typedef TStlContainer<holder_type*, std::allocator<holder_type*>> holders_type;
    typedef CSingleContainer<TObject, TMemoryManager, TBaseObject> XObjectBase;

    class const_iterator
    {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef TObject* value_type;
        typedef std::ptrdiff_t difference_type;
        typedef TObject* const* pointer;
        typedef TObject* reference;

        explicit const_iterator(typename holders_type::const_iterator at) : m_at(at) {}
        TObject* operator*() const { return Convert((*m_at)->m_object); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_at;
            return old;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        typename holders_type::const_iterator m_at;
    };

    CInnerContainerStl() {}
    VK_NO_COPY(CInnerContainerStl);

    // Releases every element with postponed collection, then collects what the
    // releases left in memory-only cycles.
    ~CInnerContainerStl() override
    {
        holders_type holders;
        holders.swap(m_holders);
        m_index.reset();
        {
            CChildrenRelease<TMemoryManager> release(TMemoryManager::Instance(), this, holders.size());
            for (holder_type* holder : holders)
            {
                try
                {
                    TMemoryManager::Instance().DetachObject(AsSmart(holder->m_object), holder, this, true, true);
                }
                catch (...)
                {
                }
                delete holder;
            }
        }
        if (!holders.empty())
            RunDelayedCollector();
    }

    // Adds the object once; null and members already present change nothing.
    void Add(TBaseObject* object)
    {
        if (!object || Contains(object))
            return;
        if (!Convert(object))
            VK_THROW_EXCEPTION_MSG("Convert from TBaseObject failed, can't convert object of type [%s] to type [%s]",
                                   typeid(*object).name(), typeid(TObject).name());
        holder_type* holder = new holder_type(object, this);
        try
        {
            TMemoryManager::Instance().AttachObject(AsSmart(object), holder, this);
        }
        catch (...)
        {
            delete holder;
            throw;
        }
        m_holders.push_back(holder);
        try
        {
            if (m_index)
                m_index->insert(object);
            else if (m_holders.size() > kIndexedFrom)
                MakeIndex();
        }
        catch (...)
        {
            // No room for the index: the list is answered without one from now on.
            m_index.reset();
        }
    }

    // Removes and releases the object (deleted when this was its last reference).
    void Remove(TBaseObject* object)
    {
        auto found = std::find_if(m_holders.begin(), m_holders.end(),
                                  [object](holder_type* holder) { return holder->m_object == object; });
        if (found == m_holders.end())
        {
            if (object)
                VK_THROW_EXCEPTION_MSG("Can't remove object of type [%s] from container. Object is missing",
                                       typeid(*object).name());
            VK_THROW_EXCEPTION_MSG("Can't remove object of type [%s] from container. Object is missing",
                                   typeid(TBaseObject).name());
        }
        holder_type* holder = *found;
        TMemoryManager::Instance().DetachObject(AsSmart(object), holder, this, true, false);
        m_holders.erase(std::find(m_holders.begin(), m_holders.end(), holder));
        if (m_index)
            m_index->erase(object);
        delete holder;
    }

    // A new root handle on the element at the index.
    XObjectBase Get(size_t index) const
    {
        if (index >= m_holders.size())
            VK_THROW_EXCEPTION_MSG("Required index for object[%s] is out of bounds (required %d, size is %d)",
                                   typeid(TObject).name(), index, m_holders.size());
        XObjectBase handle;
        handle.Attach(m_holders[index]->m_object);
        return handle;
    }

    void OnGarbageCollectorDetach(ISmartObject* object) override
    {
        TBaseObject* element = CachedDynamicCast<TBaseObject>(object);
        if (!element)
        {
            if (object)
                VK_THROW_EXCEPTION_MSG("Can't detach object of type [%s] from container. Object is unknown",
                                       typeid(*object).name());
            VK_THROW_EXCEPTION_MSG("Can't detach object of type [%s] from container. Object is unknown",
                                   typeid(ISmartObject).name());
        }
        Remove(element);
    }

    size_t size() const { return m_holders.size(); }
    size_t GetCount() const { return m_holders.size(); }
    bool empty() const { return m_holders.empty(); }
    bool IsEmpty() const { return m_holders.empty(); }
    bool Contains(TBaseObject* object) const
    {
        if (m_index)
            return m_index->count(object) != 0;
        return std::any_of(m_holders.begin(), m_holders.end(),
                           [object](const holder_type* holder) { return holder->m_object == object; });
    }
    TObject* GetAt(size_t index) const
    {
        return index < m_holders.size() ? Convert(m_holders[index]->m_object) : nullptr;
    }
    const_iterator begin() const { return const_iterator(m_holders.begin()); }
    const_iterator end() const { return const_iterator(m_holders.end()); }

private:
    static ISmartObject* AsSmart(TBaseObject* object) { return static_cast<ISmartObject*>(object); }
    static TObject* Convert(TBaseObject* object)
    {
        if constexpr (std::is_same<TObject, TBaseObject>::value)
            return object;
        else
            return CachedDynamicCast<TObject>(object);
    }
    static void RunDelayedCollector()
    {
        if constexpr (Detail::HasDelayedCollector<TMemoryManager>::value)
            TMemoryManager::Instance().RunDelayedGarbageCollector();
    }

    // The length past which the elements are indexed.
    static constexpr size_t kIndexedFrom = 16;

    void MakeIndex()
    {
        std::unique_ptr<std::set<TBaseObject*>> index(new std::set<TBaseObject*>());
        for (const holder_type* holder : m_holders)
            index->insert(holder->m_object);
        m_index = std::move(index);
    }

    holders_type m_holders;
    // Null while the list is short.
    std::unique_ptr<std::set<TBaseObject*>> m_index;
};
} // namespace SmartObject3
} // namespace Velkor
