#pragma once

// The unit of work of an entity manager's working context: which objects the next flush
// inserts, updates or deletes, the objects' states, and the cascades of a removal.

#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueueContainer.h"

#include <memory>

namespace Velkor
{
namespace Orm
{
class COrmIdentityMap;
namespace ModelMap
{
class CAssociationAliasMap;
}

enum TenmObjectState : int
{
    ObjectStateNew = 0,    // neither in the identity map nor queued
    ObjectStateInsert = 1, // queued for insert
    ObjectStateUpdate = 2, // queued for update
    ObjectStateDelete = 3, // queued for delete
    ObjectStateManaged = 4 // in the identity map, not queued
};

namespace UnitOfWork
{
class CObjectQueue : public IUnitOfWork
{
public:
    CObjectQueue(const ModelMap::IModelStaticMap& staticMap, const ModelMap::CModelEntityPriorityLevel& levels,
                 COrmIdentityMap& identityMap);
    CObjectQueue(const CObjectQueue&) = delete;
    CObjectQueue& operator=(const CObjectQueue&) = delete;
    ~CObjectQueue() override;

    TenmObjectState GetObjectState(const IOrmObject* object) const override;
    bool IsEmpty() const override { return m_container->IsEmpty(); }
    size_t GetSize() const override { return m_container->GetSize(); }

    void Attach(IOrmObject* object);
    void Remove(IOrmObject* object);
    void Detach(IOrmObject* object);
    void Clear() { m_container->Clear(); }

    CObjectQueueContainer& GetQueueContainer() { return *m_container; }
    const CObjectQueueContainer& GetQueueContainer() const { return *m_container; }
    COrmIdentityMap& GetIdentityMap() const { return m_identityMap; }
    const ModelMap::CModelEntityPriorityLevel& GetEntityPriorityLevel() const
    {
        return m_container->GetEntityPriorityLevel();
    }

    void TestObjectCorrectness(const IOrmObject* object) const;
    void TestAssociationCascade(IOrmObject* object);
    void ProceedCascadeOnAssociationAlias(IOrmObject* object, const ModelMap::CAssociationAliasMap& alias);

private:
    COrmIdentityMap& m_identityMap;
    std::unique_ptr<CObjectQueueContainer> m_container;
};
} // namespace UnitOfWork
} // namespace Orm
} // namespace Velkor
