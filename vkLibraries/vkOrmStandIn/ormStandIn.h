#pragma once

// The ORM core's configuration and entity-manager classes, and the project model's maps
// (stand-ins: the model is empty and nothing is read or written yet).

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"

#include <boost/shared_ptr.hpp>

#include <map>

struct sqlite3;

namespace Velkor
{
class CSettings;

namespace Orm
{
namespace Vql
{
class IVqlQueryGeneratorCache;
}

namespace ModelMap
{
// The static model map: module, entity and field descriptions (empty here).
class CModelMap
{
public:
    size_t GetEntitiesCount() const { return 0; }
};

// Metadata type name to metadata object.
class CModelObjectStaticMap
{
public:
    explicit CModelObjectStaticMap(const CModelMap& map);
    size_t GetSize() const { return m_objects.size(); }

private:
    std::map<XString, const void*> m_objects;
};

// The write order of the entities.
class CModelEntityPriorityLevel
{
public:
    explicit CModelEntityPriorityLevel(const CModelMap& map);
    size_t GetSize() const { return m_levels.size(); }

private:
    std::map<XString, long> m_levels;
};
} // namespace ModelMap

// Type name to create function, and type name to repository (both empty here).
class CModelObjectFactory
{
public:
    size_t GetSize() const { return 0; }
};
class CModelRepositories
{
public:
    size_t GetSize() const { return 0; }
};

// The model side of the ORM.
struct OrmConfiguration
{
    OrmConfiguration(const ModelMap::CModelMap& modelMap, const CModelObjectFactory& factory,
                     const CModelRepositories& repositories);

    const ModelMap::CModelMap& m_modelMap;
    const CModelObjectFactory& m_factory;
    const CModelRepositories& m_repositories;
    ModelMap::CModelObjectStaticMap m_staticMap;
    ModelMap::CModelEntityPriorityLevel m_priorityLevels;
    bool m_flag;
};

// A database connection (the stand-in's is a plain SQLite handle).
typedef boost::shared_ptr<sqlite3> XDatabaseConnection;

class DatabaseConfiguration
{
public:
    virtual ~DatabaseConfiguration() = default;
    virtual XDatabaseConnection CreateConnection() = 0;
    virtual void CreateAndUpdateDB(OrmConfiguration& configuration) = 0;
    virtual void DropDB(OrmConfiguration& configuration) = 0;
    virtual void LoadDatabaseConfigurationFromStorage(CSettings& settings) = 0;
};
} // namespace Orm

namespace Orm
{
// The SQLite configuration of the ORM. For an in-memory database the first connection made is
// kept as long as the configuration lives, so the database lives as long.
class CApplicationSqliteConfiguration : public DatabaseConfiguration
{
public:
    CApplicationSqliteConfiguration(Vql::IVqlQueryGeneratorCache& cache, boost::shared_ptr<CAbstractFile> templateFile);
    ~CApplicationSqliteConfiguration() override;

    // Opens a connection on the configured database ("Can't open database [%ts]: %s").
    XDatabaseConnection CreateConnection() override;
    // Creates the file's folder for a file database and opens the store; no table is created.
    void CreateAndUpdateDB(OrmConfiguration& configuration) override;
    void DropDB(OrmConfiguration& configuration) override;
    void LoadDatabaseConfigurationFromStorage(CSettings& settings) override;

    Database::SqliteConnectionParams& GetConnectionParams() { return m_params; }
    bool HoldsConnection() const { return static_cast<bool>(m_heldConnection); }

private:
    Vql::IVqlQueryGeneratorCache& m_cache;
    boost::shared_ptr<CAbstractFile> m_templateFile;
    Database::SqliteConnectionParams m_params;
    XDatabaseConnection m_heldConnection;
};

class IOrmEntityManager
{
public:
    virtual ~IOrmEntityManager() = default;
    // Drops the working state (identity map, object queue, connection) of this thread.
    virtual void Clear() = 0;
};

class CEntityManager : public IOrmEntityManager
{
public:
    CEntityManager(const DatabaseConfiguration& database, const OrmConfiguration& orm);
    void Clear() override;

    const DatabaseConfiguration& GetDatabaseConfiguration() const { return m_database; }
    const OrmConfiguration& GetOrmConfiguration() const { return m_orm; }
    long GetClearCount() const { return m_clearCount; }

private:
    const DatabaseConfiguration& m_database;
    const OrmConfiguration& m_orm;
    long m_clearCount = 0;
};
} // namespace Orm
} // namespace Velkor

namespace OrmModel
{
const Velkor::Orm::ModelMap::CModelMap& Get();
const Velkor::Orm::CModelObjectFactory& GetModelFactory();
const Velkor::Orm::CModelRepositories& GetModelRepositories();
} // namespace OrmModel
