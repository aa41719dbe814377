#include "vkLibraries/vkOrm/entityManager/entityManager.h"

#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataUpdate.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueueFlusher.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"
#include "vkCore/vkDebug/assertHook.h"

#include <atomic>
#include <mutex>

namespace Velkor
{
namespace Orm
{
class CEntityManager::CEntityManagerImpl
{
public:
    CEntityManagerImpl(const DatabaseConfiguration& database, const OrmConfiguration& orm, std::uint64_t managerId)
        : m_databaseConfiguration(&database), m_ormConfiguration(&orm), m_staticMap(&orm.staticMap),
          m_objectFactory(orm.objectFactory), m_repositoryMap(orm.repositoryMap),
          m_vqlQueryGenerator(&database.GetQueryGenerator()),
          m_unitOfWork(orm.staticMap, orm.priorityLevels, m_identityMap), m_connectionBorrowed(false),
          m_connection(nullptr), m_managerId(managerId)
    {
    }
    CEntityManagerImpl(const CEntityManagerImpl&) = delete;
    CEntityManagerImpl& operator=(const CEntityManagerImpl&) = delete;
    // The connection first, then the unit of work, then the identity map.
    ~CEntityManagerImpl()
    {
        if (!m_connectionBorrowed)
            delete m_connection;
        m_connection = nullptr;
    }

    const DatabaseConfiguration* m_databaseConfiguration;
    const OrmConfiguration* m_ormConfiguration;
    const ModelMap::CModelObjectStaticMap* m_staticMap;
    const IOrmObjectFactory* m_objectFactory;
    const IOrmObjectRepositoryMap* m_repositoryMap;
    const Vql::IVqlQueryGenerator* m_vqlQueryGenerator;
    COrmIdentityMap m_identityMap;
    UnitOfWork::CObjectQueue m_unitOfWork;
    bool m_connectionBorrowed;
    Database::CConnection* m_connection;
    const std::uint64_t m_managerId;
};

// The connection that all threads use when the configuration shares one; the manager owns it,
// so it outlives every state that borrows it.
struct CEntityManager::stSharedConnection
{
    std::mutex m_lock;
    std::unique_ptr<Database::CConnection> m_connection;
};

namespace
{
std::atomic<std::uint64_t> g_nextManagerId{1};

void DeleteState(CEntityManager::CEntityManagerImpl* state)
{
    delete state;
}
} // namespace

CEntityManager::CEntityManager(const DatabaseConfiguration& database, const OrmConfiguration& orm)
    : m_template(), m_state(&DeleteState), m_sharedConnection(new stSharedConnection()), m_id(g_nextManagerId++)
{
    m_template.reset(new CEntityManagerImpl(database, orm, m_id));
}

CEntityManager::~CEntityManager()
{
    m_template.reset();
    CEntityManagerImpl* state = m_state.get();
    if (state && state->m_managerId == m_id)
        m_state.reset();
    m_sharedConnection.reset();
}

CEntityManager::CEntityManagerImpl& CEntityManager::State()
{
    CEntityManagerImpl* state = m_state.get();
    if (state && state->m_managerId == m_id)
        return *state;
    // A state left by an earlier manager at this address is deleted here, on its own thread.
    m_state.reset(new CEntityManagerImpl(*m_template->m_databaseConfiguration, *m_template->m_ormConfiguration, m_id));
    return *m_state.get();
}

void CEntityManager::Persist(IOrmObject* object)
{
    if (!VK_CHECK(object, "CEntityManager::Persist: object"))
        return;
    CEntityManagerImpl& state = State();
    object->GetDataHolder().CopyAssociationToAttachedPk();
    object->SetOwnerEntityManager(this);
    state.m_unitOfWork.Attach(object);
    state.m_identityMap.InsertOrUpdateObject(object, IdentityMapCurrent);
}

void CEntityManager::Remove(IOrmObject* object)
{
    State().m_unitOfWork.Remove(object);
}

void CEntityManager::Detach(IOrmObject* object)
{
    State().m_unitOfWork.Detach(object);
}

void CEntityManager::Reload(IOrmObject* object)
{
    if (!VK_CHECK(object, "CEntityManager::Reload: object"))
        return;
    GetRepositoriesMap().GetRepositoryInterface(object->GetStaticObjectType()).ReloadObject(object);
}

void CEntityManager::Flush()
{
    CEntityManagerImpl& state = State();
    UnitOfWork::CObjectQueueFlusher flusher(state.m_unitOfWork, *state.m_databaseConfiguration, *state.m_staticMap,
                                            GetRepositoriesMap(), *state.m_vqlQueryGenerator);
    flusher.SetExternalDatabaseConnection(GetDatabaseConnection());
    flusher.Flush();
}

void CEntityManager::Clear()
{
    State().m_unitOfWork.Clear();
}

TenmObjectState CEntityManager::GetObjectState(IOrmObject* object)
{
    return State().m_unitOfWork.GetObjectState(object);
}

CQueryBuilder CEntityManager::GetQueryBuilder()
{
    State();
    return CQueryBuilder(*this);
}

CUpdateBuilder CEntityManager::GetUpdateBuilder()
{
    State();
    return CUpdateBuilder(*this);
}

const ModelMap::IModelStaticMap& CEntityManager::GetStaticMap() const
{
    return *m_template->m_staticMap;
}

Database::CConnection* CEntityManager::GetDatabaseConnection()
{
    CEntityManagerImpl& state = State();
    if (state.m_connection)
        return state.m_connection;
    if (state.m_ormConfiguration->shareConnection)
    {
        std::lock_guard<std::mutex> lock(m_sharedConnection->m_lock);
        if (!m_sharedConnection->m_connection)
            m_sharedConnection->m_connection.reset(state.m_databaseConfiguration->CreateConnection());
        state.m_connection = m_sharedConnection->m_connection.get();
        state.m_connectionBorrowed = true;
        return state.m_connection;
    }
    state.m_connection = state.m_databaseConfiguration->CreateConnection();
    state.m_connectionBorrowed = false;
    return state.m_connection;
}

const DatabaseConfiguration& CEntityManager::GetDatabaseConfiguration() const
{
    return *m_template->m_databaseConfiguration;
}

const OrmConfiguration& CEntityManager::GetOrmConfiguration() const
{
    return *m_template->m_ormConfiguration;
}

const IOrmObjectRepositoryMap& CEntityManager::GetRepositoriesMap() const
{
    if (!m_template->m_repositoryMap)
        VK_THROW_EXCEPTION_MSG("The ORM configuration has no repository map");
    return *m_template->m_repositoryMap;
}

IOrmIdentityMap& CEntityManager::GetIdentityMap()
{
    return State().m_identityMap;
}

const IOrmObjectFactory& CEntityManager::GetObjectFactory() const
{
    if (!m_template->m_objectFactory)
        VK_THROW_EXCEPTION_MSG("The ORM configuration has no object factory");
    return *m_template->m_objectFactory;
}

const Vql::IVqlQueryGenerator& CEntityManager::GetVqlQueryGenerator() const
{
    return *m_template->m_vqlQueryGenerator;
}

IUnitOfWork& CEntityManager::GetUnitOfWork()
{
    return State().m_unitOfWork;
}

UnitOfWork::CObjectQueue& CEntityManager::GetUnitOfWorkQueue()
{
    return State().m_unitOfWork;
}

std::shared_ptr<Database::CConnectionTransactionGuard> CEntityManager::CreateTransaction()
{
    Database::CConnection* connection = GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("CreateTransaction: the database configuration gave no connection");
    return std::make_shared<Database::CConnectionTransactionGuard>(
        *connection, true, Database::CConnectionTransactionGuard::enmAutoRollback);
}
} // namespace Orm
} // namespace Velkor
