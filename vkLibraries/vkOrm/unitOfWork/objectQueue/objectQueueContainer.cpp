/*
 * Keeps each queued object in one heap-allocated item that two structures point to: an index by
 * object, which answers look-ups, and lists by level and type, which give the flusher its order of
 * work. The index decides what is held and which items are freed; the lists only refer to them.
 * Adding and removing change both structures and the memory manager's graph together, so an item
 * outlives its graph link. The flusher may take items out of the lists while they stay in the
 * index.
 */
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueueContainer.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/childrenRelease.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/graph/memoryManagerGraphImpl.h"
#include "vkCore/vkDebug/assertHook.h"

#include <algorithm>

namespace Velkor
{
namespace Orm
{
namespace UnitOfWork
{
using SmartObject3::CMemoryManagerGraphImpl;

void CObjectQueueContainerItem::OnGarbageCollectorDetach(SmartObject3::ISmartObject*)
{
    VK_CHECK(false, "CObjectQueueContainerItem::OnGarbageCollectorDetach: a queued object is never collected");
}

CObjectQueueContainer::CObjectQueueContainer(const ModelMap::IModelStaticMap& staticMap,
                                             const ModelMap::CModelEntityPriorityLevel& levels)
    : m_staticMap(staticMap), m_priorityLevels(levels)
{
    CMemoryManagerGraphImpl::Instance().AttachObject(this, nullptr, nullptr);
}

CObjectQueueContainer::~CObjectQueueContainer()
{
    VK_DESTRUCTOR_SCOPE();
    Clear();
    CMemoryManagerGraphImpl::Instance().DetachObject(this, nullptr, nullptr, false, false);
}

CObjectQueueContainerItem* CObjectQueueContainer::AddObject(IOrmObject* object, TenmUOWContainerObjectState state)
{
    if (!VK_CHECK(object, "CObjectQueueContainer::AddObject: object"))
        return nullptr;
    auto found = m_objects.find(object);
    // Queuing a held object again changes only its state and keeps its place in the list: an
    // object added for insert and then for delete is still one item, now with state 3, and the
    // size stays 1.
    if (found != m_objects.end())
    {
        found->second->SetState(state);
        return found->second;
    }
    const stObjectQueueLevelKey key{m_priorityLevels.GetPrioritLevel(object->GetStaticObjectType()),
                                    object->GetStaticObjectType()};
    CObjectQueueContainerItem* item = new CObjectQueueContainerItem(object, state, key);
    m_levels[key].push_back(item);
    m_objects[object] = item;
    CMemoryManagerGraphImpl::Instance().AttachObject(object, item, this);
    return item;
}

bool CObjectQueueContainer::RemoveObject(IOrmObject* object)
{
    if (!VK_CHECK(object, "CObjectQueueContainer::RemoveObject: object"))
        return false;
    auto found = m_objects.find(object);
    if (found == m_objects.end())
        return false;
    CObjectQueueContainerItem* item = found->second;
    auto level = m_levels.find(item->GetLevelKey());
    item_list_type::iterator inList;
    // The search runs only when the level exists, so inList is set whenever it is used below. An
    // item that the flusher has moved to another list isn't found here, and the object then stays
    // held.
    if (level == m_levels.end() ||
        (inList = std::find(level->second.begin(), level->second.end(), item)) == level->second.end())
    {
        VK_CHECK(false, "CObjectQueueContainer::RemoveObject: the item is in its level list");
        return false;
    }
    // A list that becomes empty keeps its entry in m_levels, so iterators over the levels stay
    // valid.
    level->second.erase(inList);
    m_objects.erase(found);
    // The item is the holder named in this call, so it is deleted only afterwards.
    CMemoryManagerGraphImpl::Instance().DetachObject(object, item, this, true, false);
    delete item;
    return true;
}

bool CObjectQueueContainer::ExistsObject(const IOrmObject* object) const
{
    return m_objects.find(object) != m_objects.end();
}

TenmUOWContainerObjectState CObjectQueueContainer::GetObjectState(const IOrmObject* object) const
{
    // A null or unknown object isn't in the index and gives UOWObjectStateNone.
    CObjectQueueContainerItem* item = GetItem(object);
    return item ? item->GetState() : UOWObjectStateNone;
}

CObjectQueueContainerItem* CObjectQueueContainer::GetItem(const IOrmObject* object) const
{
    auto found = m_objects.find(object);
    return found == m_objects.end() ? nullptr : found->second;
}

void CObjectQueueContainer::Clear()
{
    // Both members are emptied before the first detach, so a call that comes back into the
    // container meanwhile finds nothing queued. Walking the index also frees items that are in
    // none of the level lists.
    object_index_type objects;
    objects.swap(m_objects);
    m_levels.clear();
    CMemoryManagerGraphImpl& graph = CMemoryManagerGraphImpl::Instance();
    const SmartObject3::CChildrenRelease<CMemoryManagerGraphImpl> release(graph, this, objects.size());
    for (auto& entry : objects)
    {
        graph.DetachObject(const_cast<IOrmObject*>(entry.first), entry.second, this, true, false);
        delete entry.second;
    }
}

const ModelMap::CEntityMap& CObjectQueueContainer::GetEntityMap(const IOrmObject* object) const
{
    return m_staticMap.GetModelElementByType<ModelMap::CEntityMap>(object->GetStaticObjectType());
}
} // namespace UnitOfWork
} // namespace Orm
} // namespace Velkor
