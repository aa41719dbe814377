#pragma once

// A small entity manager for the read side: the real identity map and one connection per
// thread, and the real VQL generator over the SQLite adapter. Writing is not its business.

#include "testSchemaObjects.h"
#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkDatabase/connection/connection.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace TestSchema
{
class CTestEntityManager : public IOrmEntityManager
{
public:
    // A manager over the SQLite file (or "file:…?mode=memory&cache=shared" name) of the path.
    explicit CTestEntityManager(const std::string& path, const IOrmObjectRepositoryMap* repositories = nullptr);
    ~CTestEntityManager() override;

    void Persist(IOrmObject*) override { NotHere("Persist"); }
    void Remove(IOrmObject*) override { NotHere("Remove"); }
    void Detach(IOrmObject*) override { NotHere("Detach"); }
    void Reload(IOrmObject*) override { NotHere("Reload"); }
    void Flush() override { NotHere("Flush"); }
    void Clear() override { GetIdentityMap().DetachAllObjects(); }
    TenmObjectState GetObjectState(IOrmObject*) override { NotHere("GetObjectState"); }
    CQueryBuilder GetQueryBuilder() override { return CQueryBuilder(*this); }
    const ModelMap::IModelStaticMap& GetStaticMap() const override { return m_staticMap; }
    Velkor::Database::CConnection* GetDatabaseConnection() override { return &State().Connection(m_configuration); }
    const DatabaseConfiguration& GetDatabaseConfiguration() const override { return m_configuration; }
    const OrmConfiguration& GetOrmConfiguration() const override { NotHere("GetOrmConfiguration"); }
    const IOrmObjectRepositoryMap& GetRepositoriesMap() const override;
    IOrmIdentityMap& GetIdentityMap() override { return State().m_identityMap; }
    const IOrmObjectFactory& GetObjectFactory() const override { return m_factory; }
    const Vql::IVqlQueryGenerator& GetVqlQueryGenerator() const override { return m_generator; }
    IUnitOfWork& GetUnitOfWork() override { NotHere("GetUnitOfWork"); }
    std::shared_ptr<Velkor::Database::CConnectionTransactionGuard> CreateTransaction() override
    {
        NotHere("CreateTransaction");
    }

    void SetRepositories(const IOrmObjectRepositoryMap* repositories) { m_repositories = repositories; }
    const CTestObjectFactory& GetFactory() const { return m_factory; }

private:
    struct stThreadState
    {
        Velkor::Orm::COrmIdentityMap m_identityMap;
        std::unique_ptr<Velkor::Database::CConnection> m_connection;
        Velkor::Database::CConnection& Connection(const DatabaseConfiguration& configuration)
        {
            if (!m_connection)
                m_connection.reset(configuration.CreateConnection());
            return *m_connection;
        }
    };
    [[noreturn]] static void NotHere(const char* operation)
    {
        VK_THROW_EXCEPTION_MSG("The test entity manager doesn't support [%s]", operation);
    }
    stThreadState& State();

    CTestObjectFactory m_factory;
    ModelMap::CModelObjectStaticMap m_staticMap;
    Velkor::Database::SqliteConnectionParams m_params;
    Vql::CVqlQueryGeneratorCacheSimple m_cache;
    Vql::CVqlQueryGenerator m_generator;
    DatabaseConfiguration m_configuration;
    const IOrmObjectRepositoryMap* m_repositories;
    std::mutex m_lock;
    std::map<std::thread::id, std::unique_ptr<stThreadState>> m_states;
};
} // namespace TestSchema
