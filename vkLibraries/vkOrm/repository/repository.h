#pragma once

// The base of every repository: look-ups that the identity map answers first, and queries by
// key, index or parent otherwise.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/repository/repositoryParamList.h"

#include <functional>
#include <map>
#include <vector>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class CFieldMap;
}
class CQuery;
class CQueryBuilder;

class CRepository : public IOrmObjectRepository
{
public:
    CRepository() : m_entityManager(nullptr) {}
    ~CRepository() override {}

    void SetEntityManager(IOrmEntityManager* manager) override { m_entityManager = manager; }
    IOrmEntityManager& GetEntityManager() const override;
    bool HasEntityManager() const override { return m_entityManager != nullptr; }
    XOrmObjectBase GetByIdParams(const CRepositoryParamList& params, bool identityMapOnly) const override;
    XOrmObjectBaseArray GetByParentId(StaticObjectType aliasType, const CRepositoryParamList& params) const override;
    XOrmObjectBase GetByUniqueIndex(StaticObjectType indexType, const CRepositoryParamList& params,
                                    bool identityMapOnly) const override;
    XOrmObjectBaseArray GetByIndex(StaticObjectType indexType, const CRepositoryParamList& params,
                                   bool identityMapOnly) const override;
    XOrmObjectBase ReloadObject(IOrmObject* object) const override;
    void onPreInsert(IOrmObject*) const override {}
    void onPostInsert(IOrmObject*) const override {}
    void onPreUpdate(IOrmObject*) const override {}
    void onPostUpdate(IOrmObject*) const override {}
    void onPreRemove(IOrmObject*) const override {}
    void onPostRemove(IOrmObject*) const override {}

    XOrmObjectBase FindByUniqueIndex(StaticObjectType indexType, const CRepositoryParamList& params) const;
    XOrmObjectBaseArray FindByIndex(StaticObjectType indexType, const CRepositoryParamList& params) const;
    bool ExistsByUniqueIndex(StaticObjectType indexType, const CRepositoryParamList& params) const;
    bool ExistsByIndex(StaticObjectType indexType, const CRepositoryParamList& params) const;
    XOrmObjectBase GetFirstAvailableObject() const;

private:
    // A builder over the entity with one equality per (field, value) pair.
    void FillQuery(CQueryBuilder& builder, bool count, const std::vector<const ModelMap::CFieldMap*>& fields,
                   const CRepositoryParamList& values) const;
    // Runs read on the query of the rows whose index fields hold the params' values (of their
    // count, when asked); false, with nothing run, when the values can't be queried on the index.
    bool QueryByIndex(const ModelMap::CIndexMap& index, const CRepositoryParamList& params, bool count,
                      const std::function<void(CQuery&)>& read) const;
    XOrmObjectBaseArray NewList() const;

    IOrmEntityManager* m_entityManager;
};

class CRepositoryMap : public IOrmObjectRepositoryMap
{
public:
    CRepositoryMap() {}
    CRepositoryMap(const CRepositoryMap&) = delete;
    CRepositoryMap& operator=(const CRepositoryMap&) = delete;
    ~CRepositoryMap() override;

    IOrmObjectRepository& GetRepositoryInterface(StaticObjectType type) const override;
    void RegisterRepository(StaticObjectType type, IOrmObjectRepository* repository);

private:
    std::map<StaticObjectType, IOrmObjectRepository*, std::less<const void*>> m_repositories;
};
} // namespace Orm
} // namespace Velkor
