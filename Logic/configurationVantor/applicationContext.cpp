#include "Logic/configurationVantor/applicationContext.h"

#include "Logic/configurationVantor/storeTableTexts.h"
#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "vkCore/vkCommon/fnv1a.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkLibraries/vkGfs/gfsLoader.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace Configuration
{
namespace
{
const char kProductionStore[] = "file::memory:?cache=shared";

XString& StoreUri()
{
    static XString uri(kProductionStore);
    return uri;
}

struct stBuildRecords
{
    const stStoreQueryText* texts = nullptr;
    std::size_t count = 0;
    StoreQueryRecorder recorder = nullptr;
    stConfiguredStoreImage configured;
    ConfiguredStoreRecorder configuredRecorder = nullptr;
};

stBuildRecords& BuildRecords()
{
    static stBuildRecords records;
    return records;
}
} // namespace

void InstallStoreQueryTexts(const stStoreQueryText* texts, std::size_t count)
{
    BuildRecords().texts = count ? texts : nullptr;
    BuildRecords().count = texts ? count : 0;
}

void SetStoreQueryRecorder(StoreQueryRecorder recorder)
{
    BuildRecords().recorder = recorder;
}

void InstallConfiguredStoreImage(const stConfiguredStoreImage& image)
{
    BuildRecords().configured = image;
}

void SetConfiguredStoreRecorder(ConfiguredStoreRecorder recorder)
{
    BuildRecords().configuredRecorder = recorder;
}

XString CStoreQueryCache::GetQueryFromCache(const XString& key) const
{
    XString sql = CVqlQueryGeneratorCacheSimple::GetQueryFromCache(key);
    if (!sql.IsNull())
        return sql;
    const stBuildRecords& installed = BuildRecords();
    const stStoreQueryText* end = installed.texts + installed.count;
    const stStoreQueryText* found =
        std::lower_bound(installed.texts, end, key.GetString(), [](const stStoreQueryText& text, const char* wanted) {
            return std::strcmp(text.key, wanted) < 0;
        });
    if (found != end && std::strcmp(found->key, key.GetString()) == 0)
        return XString(found->sql);
    return sql;
}

void CStoreQueryCache::StoreQueryInCache(const XString& key, const XString& sql)
{
    CVqlQueryGeneratorCacheSimple::StoreQueryInCache(key, sql);
    if (const StoreQueryRecorder recorder = BuildRecords().recorder)
        recorder(key.GetString(), sql.GetString());
    VK_TRACE(Velkor::MessageCenter::g_channelLog, "-- a query converted by the template at run time: %ts\n", key);
}

void CStoreQueryCache::StoreBuiltQuery(const XString& key, const XString& sql)
{
    CVqlQueryGeneratorCacheSimple::StoreQueryInCache(key, sql);
}

void SqliteProductionDatabaseConfiguration::SetStoreUri(const XString& uri)
{
    StoreUri() = uri.IsNullOrEmpty() ? XString(kProductionStore) : uri;
}

XString SqliteProductionDatabaseConfiguration::GetStoreUri()
{
    return StoreUri();
}

SqliteProductionDatabaseConfiguration::SqliteProductionDatabaseConfiguration(Velkor::CGfsLoader&)
    : Velkor::Orm::CApplicationSqliteConfiguration(
          m_queryCache,
          Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(Velkor::CFilePath(":/Velkor/Orm/vql2Sqlite.xslt")),
          Velkor::Orm::Vql::enmTemplateLoadedOnFirstUse)
{
    GetParams().memory = true;
    GetParams().persistent = true;
    GetParams().filename.SetFilePath(StoreUri(), true);
    // The table texts the template made at build time: creating the tables runs no template.
    std::size_t count = 0;
    const stStoreTableText* texts = GetStoreTableTexts(count);
    for (std::size_t i = 0; i < count; ++i)
        m_queryCache.StoreBuiltQuery(XString(texts[i].key), XString(texts[i].sql));
}

SqliteProductionDatabaseConfiguration::~SqliteProductionDatabaseConfiguration() = default;

Velkor::Database::CConnection* SqliteProductionDatabaseConfiguration::CreateConnection() const
{
    if (Velkor::Orm::OrmConfiguration* orm = m_pendingStore)
    {
        // Cleared first: making the tables takes connections of its own.
        m_pendingStore = nullptr;
        const_cast<SqliteProductionDatabaseConfiguration*>(this)->MakeStore(*orm, nullptr, enmMadeNow);
    }
    return CApplicationSqliteConfiguration::CreateConnection();
}

namespace
{
std::string ImageBytes(const stStoreImageSegment* segments, std::size_t count, std::size_t size)
{
    std::string image(size, '\0');
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(&image[segments[i].offset], segments[i].bytes, segments[i].length);
    return image;
}
} // namespace

void SqliteProductionDatabaseConfiguration::CreateAndUpdateDB(Velkor::Orm::OrmConfiguration& orm)
{
    MakeStore(orm, nullptr, enmConfiguredImageAwaited);
}

bool SqliteProductionDatabaseConfiguration::TakeConfiguredStore(const Velkor::CGfsLoader& loader)
{
    Velkor::Orm::OrmConfiguration* orm = m_pendingStore;
    if (!orm)
        return m_storeConfigured;
    m_pendingStore = nullptr;
    MakeStore(*orm, &loader, enmMadeNow);
    return m_storeConfigured;
}

void SqliteProductionDatabaseConfiguration::MakeStore(Velkor::Orm::OrmConfiguration& orm,
                                                      const Velkor::CGfsLoader* loader, TenmStoreWait wait)
{
    // A run that started without the schema maps (vantor/main.cpp) makes them before its store.
    OrmModel::RegisterCompleteModel();
    m_storeFromImage = false;
    m_storeConfigured = false;
    if (orm.modelMap->GetGlobalMigrationLog().GetRevisions().empty())
    {
        const stConfiguredStoreImage& configured = BuildRecords().configured;
        if (wait == enmConfiguredImageAwaited && configured.size != 0)
        {
            // The data file the configured image is checked against is not loaded yet.
            m_pendingStore = &orm;
            return;
        }
        if (loader && configured.size != 0 && configured.dataFileDigest != 0 &&
            DataFileDigest(*loader) == configured.dataFileDigest &&
            RestoreImage(configured.segments, configured.count, configured.size))
        {
            m_storeConfigured = true;
            return;
        }
        std::size_t size = 0;
        std::size_t count = 0;
        const stStoreImageSegment* segments = GetStoreImage(size, count);
        if (RestoreImage(segments, count, size))
            return;
    }
    CApplicationSqliteConfiguration::CreateAndUpdateDB(orm);
}

bool SqliteProductionDatabaseConfiguration::RestoreImage(const stStoreImageSegment* segments, std::size_t count,
                                                         std::size_t size)
{
    if (size == 0)
        return false;
    std::unique_ptr<Velkor::Database::CConnection> connection(CreateConnection());
    auto* sqlite = dynamic_cast<Velkor::Database::CSqliteConnection*>(connection.get());
    if (!sqlite)
        return false;
    connection->Query("SELECT count(*) AS cnt FROM sqlite_master");
    if (connection->GetRowData("cnt").AsLong(false) != 0)
        return false;
    const std::string image = ImageBytes(segments, count, size);
    sqlite->RestoreDatabaseFromImage(image.data(), image.size());
    m_storeFromImage = true;
    return true;
}

void SqliteProductionDatabaseConfiguration::RecordConfiguredStore(const Velkor::CGfsLoader& loader) const
{
    const ConfiguredStoreRecorder recorder = BuildRecords().configuredRecorder;
    if (!recorder)
        return;
    std::unique_ptr<Velkor::Database::CConnection> connection(CreateConnection());
    if (auto* sqlite = dynamic_cast<Velkor::Database::CSqliteConnection*>(connection.get()))
        recorder(sqlite->SerializeDatabase(), DataFileDigest(loader));
}

std::uint64_t SqliteProductionDatabaseConfiguration::DataFileDigest(const Velkor::CGfsLoader& loader)
{
    if (loader.GetMode() != Velkor::CGfsLoader::enmModeStore || loader.GetContainerPath().IsEmpty())
        return 0;
    std::ifstream file(loader.GetContainerPath().GetAsPCXSTR(), std::ios::binary);
    if (!file)
        return 0;
    std::uint64_t digest = Velkor::kFnv1a64Start;
    char buffer[65536];
    while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0)
    {
        digest = Velkor::Fnv1a64(buffer, static_cast<std::size_t>(file.gcount()), digest);
        if (!file)
            break;
    }
    return file.bad() ? 0 : digest;
}

OrmModelConfiguration::OrmModelConfiguration()
    : Velkor::Orm::OrmConfiguration(OrmModel::Get(), &OrmModel::GetModelFactory(), &OrmModel::GetModelRepositories())
{
}
} // namespace Configuration

namespace Logic
{
CApplicationContextImpl::CApplicationContextImpl(Configuration::SqliteProductionDatabaseConfiguration* database,
                                                 TenmStoreCreation creation)
    : m_database(database), m_orm(), m_entityManager(*m_database, m_orm)
{
    if (creation == enmStoreCreatedOnFirstUse)
        database->DeferStoreCreation(m_orm);
    else
        m_database->CreateAndUpdateDB(m_orm);
}

CApplicationContextImpl::~CApplicationContextImpl() = default;

CApplicationContext::CApplicationContext() : Velkor::CApplicationContextBase() {}

CApplicationContext::CApplicationContext(Velkor::DI::CContainer& parent, Velkor::CGfsLoader& gfsLoader,
                                         TenmApplicationContextType type, TenmStoreCreation creation)
    : Velkor::CApplicationContextBase(parent)
{
    if (type != enmApplicationContextDefault)
        VK_THROW_EXCEPTION_MSG("Unknown APP context type");
    Configuration::SqliteProductionDatabaseConfiguration* database =
        new Configuration::SqliteProductionDatabaseConfiguration(gfsLoader);
    m_pImpl.reset(new CApplicationContextImpl(database, creation));
}

CApplicationContext::~CApplicationContext()
{
    m_pImpl.reset();
}

Velkor::Orm::IOrmEntityManager& CApplicationContext::GetEntityManager()
{
    VK_CHECK(m_pImpl != nullptr, "ApplicationContextRecord");
    return m_pImpl->m_entityManager;
}

Velkor::Orm::CApplicationSqliteConfiguration& CApplicationContext::GetDatabaseConfiguration()
{
    VK_CHECK(m_pImpl != nullptr, "ApplicationContextRecord");
    return *m_pImpl->m_database;
}
} // namespace Logic
