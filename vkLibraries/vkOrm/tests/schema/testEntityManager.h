#pragma once

// The real entity manager over an SQLite store of the test schema, with the inputs it needs:
// the schema's factory and repositories, its ORM configuration and an SQLite configuration
// over the real VQL generator.

#include "testSchemaObjects.h"
#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/entityManager/entityManager.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkDatabase/connection/connection.h"

#include <string>

namespace TestSchema
{
struct stTestEntityManagerInputs
{
    stTestEntityManagerInputs(const std::string& path, const IOrmObjectRepositoryMap* repositories);

    CTestObjectFactory m_factory;
    Velkor::Orm::OrmConfiguration m_orm;
    Velkor::Database::SqliteConnectionParams m_params;
    Vql::CVqlQueryGeneratorCacheSimple m_cache;
    Vql::CVqlQueryGenerator m_generator;
    DatabaseConfiguration m_configuration;
};

class CTestEntityManager : private stTestEntityManagerInputs, public Velkor::Orm::CEntityManager
{
public:
    // A manager over the SQLite file (or "file:…?mode=memory&cache=shared" name) of the path.
    explicit CTestEntityManager(const std::string& path, const IOrmObjectRepositoryMap* repositories = nullptr)
        : stTestEntityManagerInputs(path, repositories), CEntityManager(m_configuration, m_orm)
    {
    }
    const CTestObjectFactory& GetFactory() const { return m_factory; }
    Velkor::Orm::OrmConfiguration& GetOrm() { return m_orm; }
};

// Creates the schema's tables in the SQLite store of the path with the structure creator and
// runs the SQL text (a fixture) on it.
void CreateTestStore(const std::string& path, const std::string& fixture = std::string());

} // namespace TestSchema
