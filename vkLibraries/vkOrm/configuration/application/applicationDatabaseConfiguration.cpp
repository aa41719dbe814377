#include "vkLibraries/vkOrm/configuration/application/applicationDatabaseConfiguration.h"

#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/migrations/migrations.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsObject.h"
#include "vkCore/vkExceptions/exception.h"

#include <chrono>
#include <memory>
#include <thread>

namespace Velkor
{
namespace Orm
{
namespace
{
bool SettingAsBool(CSettings& settings, const char* key)
{
    const XString text = settings.GetString(XString(key), String::CStringBase::GetNullString());
    return !text.IsNullOrEmpty() && text.AsBool();
}
} // namespace

const char* const CApplicationDatabaseConfiguration::DatabaseVersionKey = "/system/database-version";

CApplicationDatabaseConfiguration::CApplicationDatabaseConfiguration(
    const Database::Adapters::IDatabaseAdapter& adapter, Database::IConnectionParams& params,
    Vql::IVqlQueryGeneratorCache& cache, XAbstractFile templateFile, Vql::TenmTemplateLoading loading)
    : DatabaseConfiguration(adapter, params, m_generator), m_templateFile(templateFile),
      m_generator(adapter, templateFile, cache, loading)
{
}

void CApplicationDatabaseConfiguration::CreateAndUpdateDB(OrmConfiguration& orm)
{
    std::unique_ptr<Database::CConnection> connection(CreateConnection());
    connection->GetConnectionAdapter().PrepareVersionInfo(connection.get());
    const ModelMap::CMigrationGlobalLogMap& log = orm.modelMap->GetGlobalMigrationLog();
    if (!log.GetRevisions().empty())
    {
        Migrations::XMigrations migrations =
            Migrations::CMigrationsAdapter::CreateMigrationForDatabaseConnection(*connection);
        try
        {
            migrations->BeginMigrationsTransaction();
            migrations->ProceedMigrationLog(log);
            migrations->CommitMigrationsTransaction();
        }
        catch (...)
        {
            while (connection->IsInTransaction())
                connection->RollbackTransaction();
            throw;
        }
        return;
    }
    const XString version = GetAdapter().GetVersionInfo(connection.get(), XString(DatabaseVersionKey));
    const long number = version.IsNullOrEmpty() ? 0 : version.AsLong();
    if (number != 0)
        return;
    CDatabaseStructureCreator creator(GetQueryGenerator(), *orm.modelMap, orm.staticMap, orm.priorityLevels);
    creator.CreateDataStructures(connection.get(), false);
    GetAdapter().SetVersionInfo(connection.get(), XString(DatabaseVersionKey), XString("1"));
}

CApplicationMySqlConfiguration::CApplicationMySqlConfiguration(Vql::IVqlQueryGeneratorCache& cache,
                                                               XAbstractFile templateFile)
    : CApplicationDatabaseConfiguration(Database::Adapters::MySqlAdapter::Instance(), m_params, cache, templateFile)
{
}

void CApplicationMySqlConfiguration::DropDB(OrmConfiguration&)
{
    std::unique_ptr<Database::CConnection> connection(CreateConnection());
    GetAdapter().DropAllTablesInDatabase(connection.get());
}

void CApplicationMySqlConfiguration::LoadDatabaseConfigurationFromStorage(CSettings& settings)
{
    const XString null = String::CStringBase::GetNullString();
    m_params.persistent = SettingAsBool(settings, "persistent");
    m_params.host = settings.GetString(XString("host"), null);
    m_params.catalog = settings.GetString(XString("catalog"), null);
    m_params.user = settings.GetString(XString("user"), null);
    m_params.password = settings.GetString(XString("password"), null);
    m_params.port = settings.GetLong(XString("port"), 3304);
    VK_TRACE(MessageCenter::g_channelTrace, "Connection to MySQL %ts@[%ts:%d] - %ts\n", m_params.user, m_params.host,
             static_cast<int>(m_params.port), m_params.catalog);
}

CApplicationSqliteConfiguration::CApplicationSqliteConfiguration(Vql::IVqlQueryGeneratorCache& cache,
                                                                 XAbstractFile templateFile,
                                                                 Vql::TenmTemplateLoading loading)
    : CApplicationDatabaseConfiguration(Database::Adapters::SqliteAdapter::Instance(), m_params, cache, templateFile,
                                        loading),
      m_heldConnection(nullptr)
{
    m_params.persistent = true;
    m_params.memory = false;
}

CApplicationSqliteConfiguration::~CApplicationSqliteConfiguration()
{
    delete m_heldConnection;
}

void CApplicationSqliteConfiguration::CreateAndUpdateDB(OrmConfiguration& orm)
{
    if (!m_params.memory)
        CDirectoryHelper::CreateDirectoryPath(m_params.filename.GetPath());
    CApplicationDatabaseConfiguration::CreateAndUpdateDB(orm);
}

void CApplicationSqliteConfiguration::LoadDatabaseConfigurationFromStorage(CSettings& settings)
{
    m_params.persistent = SettingAsBool(settings, "persistent");
    XString file = settings.GetString(XString("file"), String::CStringBase::GetNullString());
    file.Replace("\\", "/");
    m_params.filename = CFilePath(file);
}

Database::CConnection* CApplicationSqliteConfiguration::CreateConnection() const
{
    if (m_params.memory && !m_heldConnection)
        m_heldConnection = CApplicationDatabaseConfiguration::CreateConnection();
    return CApplicationDatabaseConfiguration::CreateConnection();
}

void CApplicationSqliteConfiguration::DeleteDatabaseFile() const
{
    if (m_params.memory)
        return;
    for (int attempt = 1;; ++attempt)
    {
        try
        {
            CFileHelper::DeleteFile(m_params.filename, true);
            return;
        }
        catch (const CException&)
        {
            if (attempt == 4)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        }
    }
}
} // namespace Orm
} // namespace Velkor
