#include "vkLibraries/vkOrmStandIn/ormStandIn.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"

#include <sqlite3.h>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
CModelObjectStaticMap::CModelObjectStaticMap(const CModelMap&) {}
CModelEntityPriorityLevel::CModelEntityPriorityLevel(const CModelMap&) {}
} // namespace ModelMap

OrmConfiguration::OrmConfiguration(const ModelMap::CModelMap& modelMap, const CModelObjectFactory& factory,
                                   const CModelRepositories& repositories)
    : m_modelMap(modelMap), m_factory(factory), m_repositories(repositories), m_staticMap(modelMap),
      m_priorityLevels(modelMap), m_flag(false)
{
}

CApplicationSqliteConfiguration::CApplicationSqliteConfiguration(Vql::IVqlQueryGeneratorCache& cache,
                                                                 boost::shared_ptr<CAbstractFile> templateFile)
    : m_cache(cache), m_templateFile(std::move(templateFile))
{
}

CApplicationSqliteConfiguration::~CApplicationSqliteConfiguration() = default;

XDatabaseConnection CApplicationSqliteConfiguration::CreateConnection()
{
    sqlite3* handle = nullptr;
    const XString name = m_params.filename.GetAsString();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
    const int status = sqlite3_open_v2(name.GetString(), &handle, flags, nullptr);
    if (status != SQLITE_OK)
    {
        const XString reason(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(status));
        sqlite3_close(handle);
        VK_THROW_EXCEPTION_MSG("Can't open database [%ts]: %ts", name, reason);
    }
    XDatabaseConnection connection(handle, [](sqlite3* h) { sqlite3_close(h); });
    if (m_params.memory && !m_heldConnection)
        m_heldConnection = connection;
    return connection;
}

void CApplicationSqliteConfiguration::CreateAndUpdateDB(OrmConfiguration&)
{
    if (!m_params.memory && !m_params.filename.IsEmpty())
        CDirectoryHelper::CreateDirectoryPath(m_params.filename.GetPath());
    CreateConnection();
}

void CApplicationSqliteConfiguration::DropDB(OrmConfiguration&)
{
    VK_THROW_EXCEPTION_MSG("[%s] is not available in this build", "DropDB");
}

void CApplicationSqliteConfiguration::LoadDatabaseConfigurationFromStorage(CSettings&)
{
    VK_THROW_EXCEPTION_MSG("[%s] is not available in this build", "LoadDatabaseConfigurationFromStorage");
}

CEntityManager::CEntityManager(const DatabaseConfiguration& database, const OrmConfiguration& orm)
    : m_database(database), m_orm(orm)
{
}

void CEntityManager::Clear()
{
    ++m_clearCount;
}
} // namespace Orm
} // namespace Velkor

namespace OrmModel
{
const Velkor::Orm::ModelMap::CModelMap& Get()
{
    static const Velkor::Orm::ModelMap::CModelMap map;
    return map;
}
const Velkor::Orm::CModelObjectFactory& GetModelFactory()
{
    static const Velkor::Orm::CModelObjectFactory factory;
    return factory;
}
const Velkor::Orm::CModelRepositories& GetModelRepositories()
{
    static const Velkor::Orm::CModelRepositories repositories;
    return repositories;
}
} // namespace OrmModel
