#pragma once

// The ORM services: the entity manager, the repositories and their map, the unit of work.

#include "vkLibraries/vkOrm/interfaces/ormHandles.h"

#include <memory>

namespace Velkor
{
namespace Database
{
class CConnection;
class CConnectionTransactionGuard;
} // namespace Database
namespace Orm
{
namespace ModelMap
{
class IModelStaticMap;
}
namespace Vql
{
class IVqlQueryGenerator;
}
class CQueryBuilder;
class CRepositoryParamList;
class DatabaseConfiguration;
class OrmConfiguration;
class IOrmObjectRepositoryMap;

// The state of an object in the unit of work.
enum TenmObjectState : int;

class IUnitOfWork
{
public:
    virtual ~IUnitOfWork() {}
    virtual bool IsEmpty() const = 0;
    virtual size_t GetSize() const = 0;
    virtual TenmObjectState GetObjectState(const IOrmObject* object) const = 0;
};

class IOrmEntityManager
{
public:
    virtual ~IOrmEntityManager() {}
    virtual void Persist(IOrmObject* object) = 0;
    virtual void Remove(IOrmObject* object) = 0;
    virtual void Detach(IOrmObject* object) = 0;
    virtual void Reload(IOrmObject* object) = 0;
    virtual void Flush() = 0;
    virtual void Clear() = 0;
    virtual TenmObjectState GetObjectState(IOrmObject* object) = 0;
    virtual CQueryBuilder GetQueryBuilder() = 0;
    virtual const ModelMap::IModelStaticMap& GetStaticMap() const = 0;
    virtual Database::CConnection* GetDatabaseConnection() = 0;
    virtual const DatabaseConfiguration& GetDatabaseConfiguration() const = 0;
    virtual const OrmConfiguration& GetOrmConfiguration() const = 0;
    virtual const IOrmObjectRepositoryMap& GetRepositoriesMap() const = 0;
    virtual IOrmIdentityMap& GetIdentityMap() = 0;
    virtual const IOrmObjectFactory& GetObjectFactory() const = 0;
    virtual const Vql::IVqlQueryGenerator& GetVqlQueryGenerator() const = 0;
    virtual IUnitOfWork& GetUnitOfWork() = 0;
    virtual std::shared_ptr<Database::CConnectionTransactionGuard> CreateTransaction() = 0;
};
} // namespace Orm
} // namespace Velkor
