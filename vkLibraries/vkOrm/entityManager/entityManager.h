#pragma once

// The front of the ORM: persists, removes, reloads and flushes mapped objects. Its working
// state (identity map, unit of work, connection) exists once per thread, created on the
// thread's first call and deleted when the thread ends.

#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <boost/thread/tss.hpp>

#include <cstdint>
#include <memory>

namespace Velkor
{
namespace Orm
{
class CUpdateBuilder;
namespace UnitOfWork
{
class CObjectQueue;
}

class CEntityManager : public IOrmEntityManager
{
public:
    class CEntityManagerImpl;

    // Both inputs must outlive the entity manager. No connection is opened here.
    CEntityManager(const DatabaseConfiguration& database, const OrmConfiguration& orm);
    CEntityManager(const CEntityManager&) = delete;
    CEntityManager& operator=(const CEntityManager&) = delete;
    // Deletes the calling thread's state; the states of other threads are deleted when those
    // threads end and then touch nothing of this manager.
    ~CEntityManager() override;

    void Persist(IOrmObject* object) override;
    void Remove(IOrmObject* object) override;
    void Detach(IOrmObject* object) override;
    void Reload(IOrmObject* object) override;
    void Flush() override;
    void Clear() override;
    TenmObjectState GetObjectState(IOrmObject* object) override;
    CQueryBuilder GetQueryBuilder() override;
    const ModelMap::IModelStaticMap& GetStaticMap() const override;
    Database::CConnection* GetDatabaseConnection() override;
    const DatabaseConfiguration& GetDatabaseConfiguration() const override;
    const OrmConfiguration& GetOrmConfiguration() const override;
    const IOrmObjectRepositoryMap& GetRepositoriesMap() const override;
    IOrmIdentityMap& GetIdentityMap() override;
    const IOrmObjectFactory& GetObjectFactory() const override;
    const Vql::IVqlQueryGenerator& GetVqlQueryGenerator() const override;
    IUnitOfWork& GetUnitOfWork() override;
    // Begins at once; rolled back when the last owner lets it go without a commit.
    std::shared_ptr<Database::CConnectionTransactionGuard> CreateTransaction() override;

    CUpdateBuilder GetUpdateBuilder();
    UnitOfWork::CObjectQueue& GetUnitOfWorkQueue();

private:
    struct stSharedConnection;

    CEntityManagerImpl& State();

    std::unique_ptr<CEntityManagerImpl> m_template;
    boost::thread_specific_ptr<CEntityManagerImpl> m_state;
    std::unique_ptr<stSharedConnection> m_sharedConnection;
    // Never reused: a state left on a thread by a destroyed manager is never taken for one of
    // a later manager built at the same address.
    const std::uint64_t m_id;
};
} // namespace Orm
} // namespace Velkor
