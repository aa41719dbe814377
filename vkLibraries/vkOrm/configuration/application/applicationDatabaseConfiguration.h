#pragma once

// Database configurations that prepare a database for the model: create the tables of a new
// one or migrate an existing one, drop it, and read the connection settings.

#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"

namespace Velkor
{
class CSettings;
namespace Orm
{
class OrmConfiguration;

class IApplicationDatabaseConfiguration
{
public:
    virtual void DropDB(OrmConfiguration& orm) = 0;
    virtual void CreateAndUpdateDB(OrmConfiguration& orm) = 0;
    virtual void LoadDatabaseConfigurationFromStorage(CSettings& settings) = 0;

protected:
    ~IApplicationDatabaseConfiguration() {}
};

class CApplicationDatabaseConfiguration : public DatabaseConfiguration, public IApplicationDatabaseConfiguration
{
public:
    // A new database gets every table and version "1"; a model with migration revisions is
    // migrated instead, and a failed migration is rolled back.
    void CreateAndUpdateDB(OrmConfiguration& orm) override;

    static const char* const DatabaseVersionKey;

protected:
    CApplicationDatabaseConfiguration(const Database::Adapters::IDatabaseAdapter& adapter,
                                      Database::IConnectionParams& params, Vql::IVqlQueryGeneratorCache& cache,
                                      XAbstractFile templateFile,
                                      Vql::TenmTemplateLoading loading = Vql::enmTemplateLoadedAtOnce);

private:
    XAbstractFile m_templateFile;
    Vql::CVqlQueryGenerator m_generator;
};

class CApplicationMySqlConfiguration : public CApplicationDatabaseConfiguration
{
public:
    CApplicationMySqlConfiguration(Vql::IVqlQueryGeneratorCache& cache, XAbstractFile templateFile);
    void DropDB(OrmConfiguration& orm) override;
    // The password goes to the parameters only, never to a trace.
    void LoadDatabaseConfigurationFromStorage(CSettings& settings) override;
    Database::MySqlConnectionParams& GetParams() { return m_params; }

private:
    Database::MySqlConnectionParams m_params;
};

class CApplicationSqliteConfiguration : public CApplicationDatabaseConfiguration
{
public:
    CApplicationSqliteConfiguration(Vql::IVqlQueryGeneratorCache& cache, XAbstractFile templateFile,
                                    Vql::TenmTemplateLoading loading = Vql::enmTemplateLoadedAtOnce);
    ~CApplicationSqliteConfiguration() override;

    void CreateAndUpdateDB(OrmConfiguration& orm) override;
    void DropDB(OrmConfiguration& orm) override { DeleteDatabaseFile(); }
    void LoadDatabaseConfigurationFromStorage(CSettings& settings) override;
    // An in-memory database keeps one connection of its own open for its lifetime.
    Database::CConnection* CreateConnection() const override;
    void DeleteDatabaseFile() const;
    Database::SqliteConnectionParams& GetParams() { return m_params; }
    bool HoldsConnection() const { return m_heldConnection != nullptr; }

private:
    Database::SqliteConnectionParams m_params;
    mutable Database::CConnection* m_heldConnection;
};
} // namespace Orm
} // namespace Velkor
