#pragma once

// The model's real maps, factory and repositories on a unique in-memory store made by the
// structure creator, and the ORM's entity manager over them.

#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "Logic/modelLogic/modelLogicHooks.h"
#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/entityManager/entityManager.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"
#include "vkLibraries/vkOrm/tests/ormWriteTestSupport.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ModelTest
{
namespace Orm = Velkor::Orm;

// The objects of a model list, in its order.
template <class TArray>
std::vector<const void*> Members(TArray list)
{
    std::vector<const void*> members;
    for (size_t i = 0; i < list->GetCount(); ++i)
        members.push_back(list->GetAt(i));
    return members;
}

// The model, the generator and the store, shared by the entity managers of one test.
struct CModelStore
{
    explicit CModelStore(const char* name)
        : model(OrmModel::RegisterCompleteModel()),
          orm(model, &OrmModel::GetModelFactory(), &OrmModel::GetModelRepositories()),
          path(OrmWriteTest::UniqueMemoryStore(name)), keeper(path), params(Velkor::CFilePath(path.c_str()), true),
          configuration(Velkor::Database::Adapters::SqliteAdapter::Instance(), params, g.generator)
    {
        Logic::InstallModelHooks();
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

// The ORM's entity manager over the store, with the queries of its connections counted from
// their statement trace.
class CModelEntityManager : public Orm::CEntityManager
{
public:
    explicit CModelEntityManager(CModelStore& store) : CEntityManager(store.configuration, store.orm) {}

    // The queries sent by every connection since the last reset.
    size_t Queries() const
    {
        size_t count = 0;
        for (const std::string& text : m_trace.Texts("vkDatabase"))
            count += text.find(": SELECT") != std::string::npos ? 1 : 0;
        return count;
    }
    void ResetTrace() { m_trace.Clear(); }

private:
    OrmTest::CChannelCapture m_trace{Velkor::MessageCenter::g_channelLog};
};
// What the command prints on its standard output.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    if (pipe)
        pclose(pipe);
    return output;
}

// A test on a store of its own, named after the test, with the model TModel built on it.
template <class TModel>
class CStoreTest : public ::testing::Test
{
protected:
    CStoreTest() : store(::testing::UnitTest::GetInstance()->current_test_info()->name()), em(store), m(em) {}

    CModelStore store;
    CModelEntityManager em;
    TModel m;
};
} // namespace ModelTest
