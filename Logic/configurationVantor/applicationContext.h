#pragma once

// The tool's application context: the framework part, and the entity manager over the
// in-memory SQLite model store with the model's configuration.

#include "vkApplication/vkApp/applicationContextBase.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkOrmFacade/ormFacade.h"
#include "Logic/configurationVantor/storeTableTexts.h"

#include <boost/scoped_ptr.hpp>

#include <cstdint>

namespace Velkor
{
class CGfsLoader;
}

namespace Configuration
{
// A production store's query cache: its own entries, then the texts recorded at build time
// (storeTableTexts.h); the conversions it keeps go to the recorder, if one is set, and are
// logged, as the template ran for them.
class CStoreQueryCache : public Velkor::Orm::Vql::CVqlQueryGeneratorCacheSimple
{
public:
    XString GetQueryFromCache(const XString& key) const override;
    void StoreQueryInCache(const XString& key, const XString& sql) override;
    // Keeps a text made at build time: neither recorded nor logged.
    void StoreBuiltQuery(const XString& key, const XString& sql);
};

struct stQueryGeneratorCacheHolder
{
    CStoreQueryCache m_queryCache;
};

// The store: "file::memory:?cache=shared" through the compiled-in VQL template, with its own
// query cache (made before the configuration that uses it).
class SqliteProductionDatabaseConfiguration : private stQueryGeneratorCacheHolder,
                                              public Velkor::Orm::CApplicationSqliteConfiguration
{
public:
    explicit SqliteProductionDatabaseConfiguration(Velkor::CGfsLoader& loader);
    ~SqliteProductionDatabaseConfiguration() override;

    // The database the next configurations open; the null string restores the tool's
    // "file::memory:?cache=shared" (tests give each context a database of its own).
    static void SetStoreUri(const XString& uri);
    static XString GetStoreUri();

    // The tables are made when the first connection is taken, not now: a run that never
    // touches the model never pays for them.
    void DeferStoreCreation(Velkor::Orm::OrmConfiguration& orm) { m_pendingStore = &orm; }
    bool IsStoreCreationPending() const { return m_pendingStore != nullptr; }
    Velkor::Database::CConnection* CreateConnection() const override;

    // An empty store without migrations to run is copied in from the image made at build time;
    // any other goes the ORM's way. With a configured store's image installed (storeTableTexts.h)
    // the copy waits for the first connection or for TakeConfiguredStore, whichever comes first.
    void CreateAndUpdateDB(Velkor::Orm::OrmConfiguration& orm) override;
    // Whether the last creation copied the build's image.
    bool StoreCameFromImage() const { return m_storeFromImage; }
    // Makes a store still waiting for its first use from the configured store's image when that was
    // made over the loader's data file (the static and the application configurations are in the
    // store then), else as CreateAndUpdateDB does. True once the store is the configured one.
    bool TakeConfiguredStore(const Velkor::CGfsLoader& loader);
    bool StoreHoldsApplicationConfigurations() const { return m_storeConfigured; }
    // Hands the store and the loader's data file digest to the configured-store recorder, if one
    // is set.
    void RecordConfiguredStore(const Velkor::CGfsLoader& loader) const;

    // Velkor::Fnv1a64 of the data file's bytes; 0 when the loader read no file of its own.
    static std::uint64_t DataFileDigest(const Velkor::CGfsLoader& loader);

private:
    enum TenmStoreWait
    {
        enmMadeNow = 0,
        // With a configured store's image installed, the store waits for its first use or the
        // data file.
        enmConfiguredImageAwaited = 1,
    };
    // Every road to the store: makes the schema maps, then copies the configured image in (with a
    // loader whose data file it was made over) or the plain one, or makes the store the ORM's way.
    void MakeStore(Velkor::Orm::OrmConfiguration& orm, const Velkor::CGfsLoader* loader, TenmStoreWait wait);
    bool RestoreImage(const stStoreImageSegment* segments, std::size_t count, std::size_t size);

    mutable Velkor::Orm::OrmConfiguration* m_pendingStore = nullptr;
    bool m_storeFromImage = false;
    bool m_storeConfigured = false;
};

// The project model's ORM configuration.
class OrmModelConfiguration : public Velkor::Orm::OrmConfiguration
{
public:
    OrmModelConfiguration();
};
} // namespace Configuration

namespace Logic
{
enum TenmApplicationContextType
{
    enmApplicationContextUnknown = 0,
    enmApplicationContextDefault = 1,
};

enum TenmStoreCreation
{
    enmStoreCreatedNow = 0,
    // For runs that may never touch the model: made on the first connection.
    enmStoreCreatedOnFirstUse = 1,
};

class CApplicationContextImpl
{
public:
    CApplicationContextImpl(Configuration::SqliteProductionDatabaseConfiguration* database, TenmStoreCreation creation);
    ~CApplicationContextImpl();

    boost::scoped_ptr<Velkor::Orm::CApplicationSqliteConfiguration> m_database;
    Configuration::OrmModelConfiguration m_orm;
    Velkor::Orm::CEntityManager m_entityManager;
};

class CApplicationContext : public Velkor::CApplicationContextBase
{
public:
    CApplicationContext();
    // Raises "Unknown APP context type" for any type but 1; creates the store and its tables,
    // now or on the first connection, over the given application data file.
    CApplicationContext(Velkor::DI::CContainer& parent, Velkor::CGfsLoader& gfsLoader, TenmApplicationContextType type,
                        TenmStoreCreation creation = enmStoreCreatedNow);
    ~CApplicationContext() override;

    Velkor::Orm::IOrmEntityManager& GetEntityManager();
    Velkor::Orm::CApplicationSqliteConfiguration& GetDatabaseConfiguration();

private:
    boost::scoped_ptr<CApplicationContextImpl> m_pImpl;
};
} // namespace Logic
