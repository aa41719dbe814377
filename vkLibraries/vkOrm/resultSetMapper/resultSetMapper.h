#pragma once

// Turns result rows into mapped objects through a result-set mapping: objects already in the
// identity map come back as they are, new ones are loaded and registered.
//
// The factory's objects belong to no object graph. Every object made here is held by a handle
// of the mapper while a hydration runs, so that joined objects can be linked to each other;
// afterwards they live on through the result and the links that hold them.

#include "vkLibraries/vkOrm/interfaces/ormHandles.h"
#include "vkLibraries/vkOrm/resultSetMapping/mappingObjects/resultSetMapping.h"

#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace Velkor
{
namespace Orm
{
class IOrmEntityManager;

namespace ResultSetMapper
{
class CResultSetMapper
{
public:
    typedef Containers::IIterator<const char*> row_view_iterator;

    CResultSetMapper(IOrmIdentityMap& identityMap, const IOrmObjectFactory& factory, IOrmEntityManager* entityManager);
    CResultSetMapper(const CResultSetMapper&) = delete;
    CResultSetMapper& operator=(const CResultSetMapper&) = delete;
    ~CResultSetMapper();

    XOrmObjectBaseArray HydrateObjects(const Containers::IColumnableContainer<XString>& header,
                                       const Containers::IRowableContainer<const char*>& rows,
                                       const ResultSetMapping::CResultSetMapping& mapping);
    XOrmObjectBase HydrateSingleObjectMultipleRow(const Containers::IColumnableContainer<XString>& header,
                                                  const Containers::IRowableContainer<const char*>& rows,
                                                  const ResultSetMapping::CResultSetMapping& mapping);
    XOrmObjectBase HydrateSingleObjectSingleRow(const Containers::IColumnableContainer<XString>& header,
                                                const Containers::IRowableContainer<const char*>& rows,
                                                const ResultSetMapping::CResultSetMapping& mapping);

    void SetAllowRehydrateObjects(bool allow) { m_rehydrate = allow; }
    bool GetAllowRehydrateObjects() const { return m_rehydrate; }
    size_t GetDeepQueueSize() const { return m_deepQueue.size(); }

protected:
    void CalculateOrderAlgorithm(const Containers::IColumnableContainer<XString>& header,
                                 const ResultSetMapping::CResultSetMapping& mapping);
    size_t FindInputColumn(const Containers::IColumnableContainer<XString>& header, XString name, size_t start) const;
    XOrmObjectBaseArray InitializeObjectArrayStorage(const ResultSetMapping::CResultSetMapping& mapping);
    IOrmObject* HydrateSingleObjectHelper(Containers::IRowIterator<const char*>& row,
                                          const ResultSetMapping::CResultSetMapping& mapping);
    IOrmObject* HydrateCurrentDataRow(row_view_iterator& view, const ResultSetMapping::CResultSetMapping& mapping);
    IOrmObject* HydrateEntityFromCurrentDataRow(const ResultSetMapping::CEntityMapping& entity, row_view_iterator& view,
                                                const ResultSetMapping::CResultSetMapping& mapping);
    void JoinHydratedObjects(IOrmObject* joined, IOrmObject* joinedTo,
                             const ResultSetMapping::CJoinedEntityMapping* mapping);
    XString GetPrimartKeyHashForCurrentyEntity(const ResultSetMapping::CEntityMapping& entity, row_view_iterator& view);
    void EvaluateDeepMappingEntities();

    // Releases the handles taken since it was made, when it goes.
    class CHeldObjectsScope
    {
    public:
        explicit CHeldObjectsScope(std::vector<XOrmObjectBase>& held) : m_held(held), m_size(held.size()) {}
        CHeldObjectsScope(const CHeldObjectsScope&) = delete;
        CHeldObjectsScope& operator=(const CHeldObjectsScope&) = delete;
        ~CHeldObjectsScope();

    private:
        std::vector<XOrmObjectBase>& m_held;
        size_t m_size;
    };

private:
    std::unique_ptr<Containers::AlgorithmOrderTransform<const char*>> m_transform;
    IOrmIdentityMap& m_identityMap;
    const IOrmObjectFactory& m_factory;
    IOrmEntityManager* m_entityManager;
    std::list<std::pair<const ResultSetMapping::CEntityMapping*, IOrmObject*>> m_deepQueue;
    bool m_rehydrate;
    std::vector<int> m_order;
    // The objects made by the running hydrations.
    std::vector<XOrmObjectBase> m_heldObjects;
};
} // namespace ResultSetMapper
} // namespace Orm
} // namespace Velkor
