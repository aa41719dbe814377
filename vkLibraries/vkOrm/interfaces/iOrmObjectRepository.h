#pragma once

// A repository of one entity type, and the registry of repositories by type.

#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkCore/vkExceptions/exception.h"

#include <typeinfo>

namespace Velkor
{
namespace Orm
{
class IOrmObjectRepository
{
public:
    virtual ~IOrmObjectRepository() {}
    virtual void SetEntityManager(IOrmEntityManager* manager) = 0;
    virtual IOrmEntityManager& GetEntityManager() const = 0;
    virtual bool HasEntityManager() const = 0;
    virtual StaticObjectType GetStaticObjectType() const = 0;
    virtual XOrmObjectBase GetByIdParams(const CRepositoryParamList& params, bool identityMapOnly) const = 0;
    virtual XOrmObjectBaseArray GetByParentId(StaticObjectType aliasType, const CRepositoryParamList& params) const = 0;
    virtual XOrmObjectBase GetByUniqueIndex(StaticObjectType indexType, const CRepositoryParamList& params,
                                            bool identityMapOnly) const = 0;
    virtual XOrmObjectBaseArray GetByIndex(StaticObjectType indexType, const CRepositoryParamList& params,
                                           bool identityMapOnly) const = 0;
    virtual XOrmObjectBase ReloadObject(IOrmObject* object) const = 0;
    virtual void onPreInsert(IOrmObject*) const = 0;
    virtual void onPostInsert(IOrmObject*) const = 0;
    virtual void onPreUpdate(IOrmObject*) const = 0;
    virtual void onPostUpdate(IOrmObject*) const = 0;
    virtual void onPreRemove(IOrmObject*) const = 0;
    virtual void onPostRemove(IOrmObject*) const = 0;
};

class IOrmObjectRepositoryMap
{
public:
    virtual IOrmObjectRepository& GetRepositoryInterface(StaticObjectType type) const = 0;
    virtual ~IOrmObjectRepositoryMap() {}

    // The repository of the table that TObjectRepository serves, as that class; a repository of
    // another class raises naming the class asked for and the table's key.
    template <class TObjectRepository>
    TObjectRepository& GetRepository() const
    {
        const StaticObjectType type = TObjectRepository().GetStaticObjectType();
        TObjectRepository* repository = dynamic_cast<TObjectRepository*>(&GetRepositoryInterface(type));
        if (!repository)
            VK_THROW_EXCEPTION_MSG("Repository for object [%s] isn't a repository of class [%s]", type,
                                   typeid(TObjectRepository).name());
        return *repository;
    }
};
} // namespace Orm
} // namespace Velkor
