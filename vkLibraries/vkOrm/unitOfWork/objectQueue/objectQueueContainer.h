#pragma once

// The store of a unit of work: every queued object once, with its state, grouped by the
// write-priority level and static type of its entity in the order the objects were queued.

#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <utility>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class IModelStaticMap;
class CModelEntityPriorityLevel;
class CEntityMap;
} // namespace ModelMap
namespace UnitOfWork
{
enum TenmUOWContainerObjectState
{
    UOWObjectStateNone = 0, // not held
    UOWObjectStateInsert = 1,
    UOWObjectStateUpdate = 2,
    UOWObjectStateDelete = 3,
    UOWObjectStateInsertedWithoutLink = 4 // set by the flusher: inserted without a link, to be updated
};

// (priority level, entity static type); types compare as pointers.
struct stObjectQueueLevelKey
{
    int64_t m_level;
    StaticObjectType m_type;
};

struct stObjectQueueLevelKeyLess
{
    bool operator()(const stObjectQueueLevelKey& a, const stObjectQueueLevelKey& b) const
    {
        if (a.m_level != b.m_level)
            return a.m_level < b.m_level;
        return std::less<const void*>()(a.m_type, b.m_type);
    }
};

class CObjectQueueContainerItem : public SmartObject3::ISmartObjectHolder
{
public:
    CObjectQueueContainerItem(IOrmObject* object, TenmUOWContainerObjectState state, const stObjectQueueLevelKey& key)
        : m_object(object), m_state(state), m_key(key)
    {
    }

    void OnGarbageCollectorDetach(SmartObject3::ISmartObject* object) override;
    bool IsWeakHolder() const override { return false; }

    IOrmObject* GetObject() const { return m_object; }
    TenmUOWContainerObjectState GetState() const { return m_state; }
    void SetState(TenmUOWContainerObjectState state) { m_state = state; }
    const stObjectQueueLevelKey& GetLevelKey() const { return m_key; }

private:
    IOrmObject* m_object;
    TenmUOWContainerObjectState m_state;
    stObjectQueueLevelKey m_key;
};

class CObjectQueueContainer : public SmartObject3::ISmartObject
{
public:
    typedef std::list<CObjectQueueContainerItem*> item_list_type;
    typedef std::map<stObjectQueueLevelKey, item_list_type, stObjectQueueLevelKeyLess> level_index_type;
    typedef std::map<const IOrmObject*, CObjectQueueContainerItem*, std::less<const void*>> object_index_type;

    CObjectQueueContainer(const ModelMap::IModelStaticMap& staticMap,
                          const ModelMap::CModelEntityPriorityLevel& levels);
    CObjectQueueContainer(const CObjectQueueContainer&) = delete;
    CObjectQueueContainer& operator=(const CObjectQueueContainer&) = delete;
    ~CObjectQueueContainer() override;

    CObjectQueueContainerItem* AddObject(IOrmObject* object, TenmUOWContainerObjectState state);
    bool RemoveObject(IOrmObject* object);
    bool ExistsObject(const IOrmObject* object) const;
    TenmUOWContainerObjectState GetObjectState(const IOrmObject* object) const;
    bool IsEmpty() const { return m_objects.empty(); }
    size_t GetSize() const { return m_objects.size(); }
    void Clear();

    const ModelMap::CEntityMap& GetEntityMap(const IOrmObject* object) const;

    // The item of a held object, or null.
    CObjectQueueContainerItem* GetItem(const IOrmObject* object) const;
    // The work lists of the flusher: one per (level, static type), ascending.
    level_index_type& GetLevelIndex() { return m_levels; }
    const level_index_type& GetLevelIndex() const { return m_levels; }
    const object_index_type& GetObjectIndex() const { return m_objects; }
    const ModelMap::CModelEntityPriorityLevel& GetEntityPriorityLevel() const { return m_priorityLevels; }

private:
    object_index_type m_objects;
    level_index_type m_levels;
    const ModelMap::IModelStaticMap& m_staticMap;
    const ModelMap::CModelEntityPriorityLevel& m_priorityLevels;
};
} // namespace UnitOfWork
} // namespace Orm
} // namespace Velkor
