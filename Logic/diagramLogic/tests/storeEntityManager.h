/*
 * Provides an entity manager for tests that need queries and rows but no model objects. Its
 * constructor creates the tables of the complete model in SQLite; tests then insert rows through
 * Exec or Db and hand the manager to the code under test. Operations it does not support raise an
 * exception that carries their name, so a test that strays into one fails visibly.
 */
#pragma once

#include "EditorBase/OrmModel/completeModel.h"
#include "Logic/modelLogic/modelLogicHooks.h"
#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/tests/ormWriteTestSupport.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace DiagramLogicTest
{
// The model store's tables on a private in-memory SQLite store, with the store's static map;
// the entity manager hands out the two and nothing else.
class CStoreEntityManager : public Velkor::Orm::IOrmEntityManager
{
public:
    // Members are initialised in the order of their declaration, not of this list. The creator is
    // given the generator, model, static map and levels, so those must stay declared above it.
    CStoreEntityManager()
        : m_model(OrmModel::RegisterCompleteModel()), m_staticMap(m_model), m_levels(m_model),
          m_creator(m_generator.generator, m_model, m_staticMap, m_levels),
          m_db(OrmWriteTest::UniqueMemoryStore("diagramFrame"))
    {
        Logic::InstallModelHooks();
        // A failure becomes an exception, since a constructor has no result to return; no test can
        // start on a store without its tables.
        if (!m_creator.CreateDataStructures(&m_db, false))
            throw std::runtime_error("creating the model store failed");
    }
    // Direct access for the tests' own SQL; it leaves m_connectionRequests untouched.
    OrmWriteTest::CRecordingConnection& Db() { return m_db; }
    // Runs the statements in order; one that fails raises, naming it.
    void Exec(std::initializer_list<const char*> statements)
    {
        // Statements that ran before the failing one are not undone here.
        for (const char* sql : statements)
            if (!m_db.Exec(sql))
                throw std::runtime_error(std::string("statement failed: ") + sql);
    }

    void Persist(Velkor::Orm::IOrmObject*) override { NotHere("Persist"); }
    void Remove(Velkor::Orm::IOrmObject*) override { NotHere("Remove"); }
    void Detach(Velkor::Orm::IOrmObject*) override { NotHere("Detach"); }
    void Reload(Velkor::Orm::IOrmObject*) override { NotHere("Reload"); }
    void Flush() override { NotHere("Flush"); }
    void Clear() override { NotHere("Clear"); }
    // No return statement is needed here or in the similar functions below, because NotHere is
    // declared as never returning.
    Velkor::Orm::TenmObjectState GetObjectState(Velkor::Orm::IOrmObject*) override { NotHere("GetObjectState"); }
    Velkor::Orm::CQueryBuilder GetQueryBuilder() override { return Velkor::Orm::CQueryBuilder(*this); }
    const Velkor::Orm::ModelMap::IModelStaticMap& GetStaticMap() const override { return m_staticMap; }
    Velkor::Database::CConnection* GetDatabaseConnection() override
    {
        // Counts only requests made through the interface, which separates those of the code under
        // test from a test's own use of Db.
        ++m_connectionRequests;
        return &m_db;
    }
    int m_connectionRequests = 0;
    const Velkor::Orm::DatabaseConfiguration& GetDatabaseConfiguration() const override
    {
        NotHere("GetDatabaseConfiguration");
    }
    const Velkor::Orm::OrmConfiguration& GetOrmConfiguration() const override { NotHere("GetOrmConfiguration"); }
    const Velkor::Orm::IOrmObjectRepositoryMap& GetRepositoriesMap() const override { NotHere("GetRepositoriesMap"); }
    Velkor::Orm::IOrmIdentityMap& GetIdentityMap() override { return m_identityMap; }
    const Velkor::Orm::IOrmObjectFactory& GetObjectFactory() const override { return m_factory; }
    const Velkor::Orm::Vql::IVqlQueryGenerator& GetVqlQueryGenerator() const override { return m_generator.generator; }
    Velkor::Orm::IUnitOfWork& GetUnitOfWork() override { NotHere("GetUnitOfWork"); }
    std::shared_ptr<Velkor::Database::CConnectionTransactionGuard> CreateTransaction() override
    {
        NotHere("CreateTransaction");
    }

private:
    // Rows are read as rows here: no model object is made.
    struct stNoObjects : Velkor::Orm::IOrmObjectFactory
    {
        // NotHere is declared further down and is private, yet usable here: member function bodies
        // see the complete enclosing class, and a nested struct has access to its private members.
        Velkor::Orm::IOrmObject* CreateOrmObject(Velkor::Orm::StaticObjectType) const override
        {
            NotHere("CreateOrmObject");
        }
        Velkor::Orm::COrmObjectBaseArray* CreateOrmObjectArray(Velkor::Orm::StaticObjectType) const override
        {
            NotHere("CreateOrmObjectArray");
        }
    };
    stNoObjects m_factory;
    // Throws std::logic_error with the operation's name as the whole message, distinct from the
    // std::runtime_error used for failed SQL.
    [[noreturn]] static void NotHere(const char* operation) { throw std::logic_error(operation); }

    // A reference to the registered model, which this class does not own.
    const Velkor::Orm::ModelMap::CModelMap& m_model;
    // Default-constructed, and must stay above m_creator, which receives its inner generator.
    OrmWriteTest::CSqliteGenerator m_generator;
    Velkor::Orm::ModelMap::CModelObjectStaticMap m_staticMap;
    Velkor::Orm::ModelMap::CModelEntityPriorityLevel m_levels;
    Velkor::Orm::CDatabaseStructureCreator m_creator;
    // Declared after the creator, which gets the connection only in the constructor's body, when
    // all members exist.
    OrmWriteTest::CRecordingConnection m_db;
    Velkor::Orm::COrmIdentityMap m_identityMap;
};

} // namespace DiagramLogicTest
