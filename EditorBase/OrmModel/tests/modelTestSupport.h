#pragma once

// An entity manager over the model's real maps, factory and repositories, on a unique
// in-memory store made by the structure creator: the identity map, the unit of work's queue
// and flusher, and one recording connection, whose statements the tests count.

#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"
#include "vkLibraries/vkOrm/tests/ormWriteTestSupport.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueueFlusher.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"

#include <memory>
#include <string>
#include <vector>

namespace ModelTest
{
namespace Orm = Velkor::Orm;

// The model, the generator and the store, shared by the entity managers of one test.
struct CModelStore
{
    explicit CModelStore(const char* name)
        : model(OrmModel::RegisterCompleteModel()),
          orm(model, &OrmModel::GetModelFactory(), &OrmModel::GetModelRepositories()),
          path(OrmWriteTest::UniqueMemoryStore(name)), keeper(path), params(Velkor::CFilePath(path.c_str()), true),
          configuration(Velkor::Database::Adapters::SqliteAdapter::Instance(), params, g.generator)
    {
        Orm::CDatabaseStructureCreator creator(g.generator, model, orm.staticMap, orm.priorityLevels);
        creator.CreateDataStructures(&keeper, false);
    }
    const Orm::ModelMap::CModelMap& model;
    Orm::OrmConfiguration orm;
    OrmWriteTest::CSqliteGenerator g;
    std::string path;
    // Keeps the shared in-memory database alive and reads it back.
    OrmWriteTest::CRecordingConnection keeper;
    Velkor::Database::SqliteConnectionParams params;
    Orm::DatabaseConfiguration configuration;
};

class CModelEntityManager : public Orm::IOrmEntityManager
{
public:
    explicit CModelEntityManager(CModelStore& store)
        : m_store(store), m_connection(store.path),
          m_queue(store.orm.staticMap, store.orm.priorityLevels, m_identityMap)
    {
    }
    ~CModelEntityManager() override
    {
        m_queue.Clear();
        m_identityMap.DetachAllObjects();
    }

    void Persist(Orm::IOrmObject* object) override
    {
        object->SetOwnerEntityManager(this);
        m_queue.Attach(object);
        if (!m_identityMap.ExistsObject(object) && m_queue.GetObjectState(object) == Orm::ObjectStateInsert)
            m_identityMap.AddObject(object, Orm::IdentityMapCurrent);
    }
    void Remove(Orm::IOrmObject* object) override { m_queue.Remove(object); }
    void Detach(Orm::IOrmObject* object) override { m_queue.Detach(object); }
    void Reload(Orm::IOrmObject*) override { NotHere("Reload"); }
    void Flush() override
    {
        Orm::UnitOfWork::CObjectQueueFlusher flusher(m_queue, m_store.configuration, m_store.orm.staticMap,
                                                     GetRepositoriesMap(), m_store.g.generator);
        flusher.SetExternalDatabaseConnection(&m_connection);
        flusher.Flush();
    }
    void Clear() override
    {
        m_queue.Clear();
        m_identityMap.DetachAllObjects();
    }
    Orm::TenmObjectState GetObjectState(Orm::IOrmObject* object) override { return m_queue.GetObjectState(object); }
    Orm::CQueryBuilder GetQueryBuilder() override { return Orm::CQueryBuilder(*this); }
    const Orm::ModelMap::IModelStaticMap& GetStaticMap() const override { return m_store.orm.staticMap; }
    Velkor::Database::CConnection* GetDatabaseConnection() override { return &m_connection; }
    const Orm::DatabaseConfiguration& GetDatabaseConfiguration() const override { return m_store.configuration; }
    const Orm::OrmConfiguration& GetOrmConfiguration() const override { return m_store.orm; }
    const Orm::IOrmObjectRepositoryMap& GetRepositoriesMap() const override { return *m_store.orm.repositoryMap; }
    Orm::IOrmIdentityMap& GetIdentityMap() override { return m_identityMap; }
    const Orm::IOrmObjectFactory& GetObjectFactory() const override { return *m_store.orm.objectFactory; }
    const Orm::Vql::IVqlQueryGenerator& GetVqlQueryGenerator() const override { return m_store.g.generator; }
    Orm::IUnitOfWork& GetUnitOfWork() override { return m_queue; }
    std::shared_ptr<Velkor::Database::CConnectionTransactionGuard> CreateTransaction() override
    {
        NotHere("CreateTransaction");
    }

    // The queries sent by every connection since the last reset (the connections' statement trace).
    size_t Queries() const
    {
        size_t count = 0;
        for (const std::string& text : m_trace.Texts("vkDatabase"))
            count += text.find(": SELECT") != std::string::npos ? 1 : 0;
        return count;
    }
    void ResetTrace() { m_trace.Clear(); }

private:
    [[noreturn]] static void NotHere(const char* operation)
    {
        VK_THROW_EXCEPTION_MSG("The model test entity manager doesn't support [%s]", operation);
    }

    CModelStore& m_store;
    OrmWriteTest::CRecordingConnection m_connection;
    OrmTest::CChannelCapture m_trace{Velkor::MessageCenter::g_channelLog};
    Orm::COrmIdentityMap m_identityMap;
    Orm::UnitOfWork::CObjectQueue m_queue;
};
} // namespace ModelTest
