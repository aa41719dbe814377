#pragma once

// CNonUniformHeapContainer: a keep-alive set of managed objects of any type. The set is a
// rooted vertex of its own; what it holds stays alive until Clear or its destruction.

#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceContainer.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkExceptions/exception.h"

#include <map>

namespace Velkor
{
namespace SmartObject3
{
class CNonUniformHeapContainerItem : public ISmartObjectHolder
{
public:
    CNonUniformHeapContainerItem(ISmartObject* object, CBaseContainer* owner) : m_object(object), m_owner(owner) {}

    void OnGarbageCollectorDetach(ISmartObject* object) override
    {
        if (!VK_CHECK(object == m_object, "CNonUniformHeapContainerItem::OnGarbageCollectorDetach"))
            return;
        m_owner->OnGarbageCollectorDetach(object);
    }
    bool IsWeakHolder() const override { return false; }

    ISmartObject* m_object;
    CBaseContainer* m_owner;
};

template <class TMemoryManager>
class CNonUniformHeapContainer : public CBaseContainer
{
public:
    CNonUniformHeapContainer() { TMemoryManager::Instance().AttachObject(this, nullptr, nullptr); }
    VK_NO_COPY(CNonUniformHeapContainer);
    ~CNonUniformHeapContainer() override
    {
        try
        {
            Clear();
            TMemoryManager::Instance().DetachObject(this, nullptr, nullptr, false, false);
        }
        catch (...)
        {
        }
    }

    CNonUniformHeapContainerItem* AddObject(ISmartObject* object)
    {
        if (!VK_CHECK(object, "CNonUniformHeapContainer::AddObject: the object is not null"))
            return nullptr;
        auto found = m_items.find(object);
        if (found != m_items.end())
            return found->second;
        CNonUniformHeapContainerItem* item = new CNonUniformHeapContainerItem(object, this);
        try
        {
            TMemoryManager::Instance().AttachObject(object, item, this);
        }
        catch (...)
        {
            delete item;
            throw;
        }
        m_items[object] = item;
        return item;
    }

    // Keeps every object of a list handle (anything whose list gives GetCount and GetAt), in the
    // list's order; an empty handle adds nothing.
    template <class TCollection>
    void AddObjects(TCollection& collection)
    {
        if (collection.IsEmpty())
            return;
        auto& list = *collection;
        for (size_t i = 0; i < list.GetCount(); ++i)
            if (ISmartObject* object = list.GetAt(i))
                AddObject(object);
    }

    bool Contains(ISmartObject* object) const { return m_items.count(object) != 0; }
    size_t size() const { return m_items.size(); }

    // Releases every object in ascending address order.
    void Clear()
    {
        std::map<ISmartObject*, CNonUniformHeapContainerItem*> items;
        items.swap(m_items);
        for (auto& entry : items)
        {
            if (!entry.second)
                VK_THROW_EXCEPTION_MSG("HEAP Container item is NULL!");
            TMemoryManager::Instance().DetachObject(entry.first, entry.second, this, true, false);
            delete entry.second;
        }
    }

private:
    std::map<ISmartObject*, CNonUniformHeapContainerItem*> m_items;
};
} // namespace SmartObject3
} // namespace Velkor
