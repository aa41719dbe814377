// Writes 1,000 parents and 10,000 children into a shared in-memory store made by the
// structure creator, (a) through sqlite3's C interface and (b) as new ORM objects in one flush,
// then (c) reads them back through the ORM on a second thread: every child by its parent's id,
// then every child by id from the identity map. Prints the median of 5 runs and the ratios
// to (a).
//   vkOrm_benchmark [runs]

#include "benchSchema.h"
#include "vkLibraries/vkOrm/configuration/application/applicationDatabaseConfiguration.h"
#include "vkLibraries/vkOrm/entityManager/entityManager.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkExceptions/exception.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace BenchSchema;
namespace Orm = Velkor::Orm;

const int kParents = 1000;
const int kChildrenPerParent = 10;

typedef std::chrono::steady_clock Clock;

double Ms(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

std::string Uid(int parent, int child)
{
    char text[32];
    std::snprintf(text, sizeof(text), "uid-%04d-%02d", parent, child);
    return text;
}

// Counts the statements the connections send.
class CStatementCounter : public Velkor::MessageCenter::IMessageOutput
{
public:
    CStatementCounter() : IMessageOutput(true) { Velkor::MessageCenter::g_channelLog->CreatePipe(*this); }
    ~CStatementCounter() override { Velkor::MessageCenter::g_channelLog->DestroyPipe(*this); }
    std::atomic<long> count{0};

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel&) override
    {
        if (std::string(message.GetCategory().GetString()) == "vkDatabase")
            ++count;
    }
};

// One store: the SQLite application configuration over a new shared in-memory database, its
// tables made by the structure creator, an entity manager over it.
struct CStore
{
    explicit CStore(int run)
        : orm(RegisterBenchSchema(), &factory, &repositories),
          configuration(cache, Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
                                   Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt"))))
    {
        uri = "file:ormBenchmark" + std::to_string(run) + "?mode=memory&cache=shared";
        configuration.GetParams().memory = true;
        configuration.GetParams().persistent = true;
        configuration.GetParams().filename = Velkor::CFilePath(uri.c_str());
        repositories.RegisterRepository(CParentEntity::Get().GetStaticObjectType(), new CParentRepository());
        repositories.RegisterRepository(CChildEntity::Get().GetStaticObjectType(), new CChildRepository());
        configuration.CreateAndUpdateDB(orm);
        manager.reset(new Orm::CEntityManager(configuration, orm));
        for (StaticObjectType type :
             {CParentEntity::Get().GetStaticObjectType(), CChildEntity::Get().GetStaticObjectType()})
            repositories.GetRepositoryInterface(type).SetEntityManager(manager.get());
    }
    long Count(const char* table)
    {
        std::unique_ptr<Velkor::Database::CConnection> db(configuration.CreateConnection());
        db->Query((std::string("SELECT count(*) FROM ") + table).c_str());
        return db->GetRowData(0, static_cast<size_t>(0)).AsLong();
    }

    CBenchFactory factory;
    Orm::CRepositoryMap repositories;
    Orm::OrmConfiguration orm;
    Orm::Vql::CVqlQueryGeneratorCacheSimple cache;
    Orm::CApplicationSqliteConfiguration configuration;
    std::string uri;
    std::unique_ptr<Orm::CEntityManager> manager;
};

void Check(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "ormBenchmark: %s\n", what);
        std::exit(1);
    }
}

double RunRaw(CStore& store)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(store.uri.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) == SQLITE_OK,
          "open");
    const Clock::time_point start = Clock::now();
    sqlite3_stmt* parent = nullptr;
    sqlite3_stmt* child = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO [Parent]([name]) VALUES (?)", -1, &parent, nullptr) == SQLITE_OK,
          "prepare parent");
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO [Child]([uid],[name],[size],[weight],[note],[parent_id]) "
                             "VALUES (?,?,?,?,?,?)",
                             -1, &child, nullptr) == SQLITE_OK,
          "prepare child");
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK, "begin");
    for (int p = 0; p < kParents; ++p)
    {
        const std::string name = "parent " + std::to_string(p);
        sqlite3_bind_text(parent, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        Check(sqlite3_step(parent) == SQLITE_DONE, "insert parent");
        sqlite3_reset(parent);
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        for (int c = 0; c < kChildrenPerParent; ++c)
        {
            const std::string uid = Uid(p, c);
            const std::string childName = "child " + std::to_string(c);
            sqlite3_bind_text(child, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(child, 2, childName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(child, 3, c);
            sqlite3_bind_int(child, 4, p + c);
            sqlite3_bind_text(child, 5, "a note", -1, SQLITE_STATIC);
            sqlite3_bind_int64(child, 6, id);
            Check(sqlite3_step(child) == SQLITE_DONE, "insert child");
            sqlite3_reset(child);
        }
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
    sqlite3_finalize(parent);
    sqlite3_finalize(child);
    const Clock::time_point end = Clock::now();
    sqlite3_close(db);
    Check(store.Count("Child") == kParents * kChildrenPerParent, "raw child rows");
    return Ms(start, end);
}

double RunOrm(CStore& store)
{
    std::vector<Orm::XOrmObjectBase> handles;
    handles.reserve(kParents * (kChildrenPerParent + 1));
    const Clock::time_point start = Clock::now();
    for (int p = 0; p < kParents; ++p)
    {
        CParent* parent = new CParent();
        handles.emplace_back(parent);
        parent->H().m_name.Set(XString(("parent " + std::to_string(p)).c_str()));
        store.manager->Persist(parent);
        for (int c = 0; c < kChildrenPerParent; ++c)
        {
            CChild* child = new CChild();
            handles.emplace_back(child);
            CChildHolder& h = child->H();
            h.m_uid.Set(XString(Uid(p, c).c_str()));
            h.m_name.Set(XString(("child " + std::to_string(c)).c_str()));
            h.m_size.Set(c);
            h.m_weight.Set(p + c);
            h.m_note.Set(XString("a note"));
            h.m_parent.AttachAssociatedObject(parent);
            store.manager->Persist(child);
        }
    }
    store.manager->Flush();
    const Clock::time_point end = Clock::now();
    Check(store.Count("Child") == kParents * kChildrenPerParent, "ORM child rows");
    store.manager->GetIdentityMap().DetachAllObjects();
    return Ms(start, end);
}

// On a thread of its own, whose identity map starts empty.
void RunReadBack(CStore& store, double& byParent, double& byId, long& byIdStatements)
{
    std::thread reader([&] {
        const CChildRepository& children = dynamic_cast<const CChildRepository&>(
            store.repositories.GetRepositoryInterface(CChildEntity::Get().GetStaticObjectType()));
        Check(store.manager->GetIdentityMap().GetIdentityMapSize() == 0, "the reader's identity map is empty");
        std::vector<Orm::XOrmObjectBaseArray> lists;
        lists.reserve(kParents);
        std::vector<int> ids;
        const Clock::time_point start = Clock::now();
        for (int p = 1; p <= kParents; ++p)
            lists.push_back(children.GetByParent(p));
        const Clock::time_point read = Clock::now();
        for (Orm::XOrmObjectBaseArray& list : lists)
            for (IOrmObject* object : *list)
                ids.push_back(static_cast<CChild*>(object)->H().m_id.GetColumn().Get());
        Check(ids.size() == static_cast<size_t>(kParents * kChildrenPerParent), "children read by parent");
        CStatementCounter counter;
        const Clock::time_point second = Clock::now();
        for (int id : ids)
            Check(!children.GetById(id).IsEmpty(), "child by id");
        const Clock::time_point end = Clock::now();
        byParent = Ms(start, read);
        byId = Ms(second, end);
        byIdStatements = counter.count;
        store.manager->GetIdentityMap().DetachAllObjects();
    });
    reader.join();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int Run(int argc, char** argv);

int main(int argc, char** argv)
{
    try
    {
        return Run(argc, argv);
    }
    catch (const Velkor::CException& e)
    {
        std::fprintf(stderr, "ormBenchmark: %s\n", e.GetMessage().GetString());
        return 1;
    }
}

int Run(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Orm::Vql::InitVqlDatabaseTemplates();
    Orm::COrmIdentityMap::s_bShowIdentityMapWarnings = false;
    std::vector<double> raw, orm, byParent, byId;
    long statements = 0;
    for (int run = 0; run < runs; ++run)
    {
        {
            CStore store(run * 2);
            raw.push_back(RunRaw(store));
        }
        CStore store(run * 2 + 1);
        orm.push_back(RunOrm(store));
        double parentMs = 0, idMs = 0;
        long sent = 0;
        RunReadBack(store, parentMs, idMs, sent);
        byParent.push_back(parentMs);
        byId.push_back(idMs);
        statements += sent;
    }
    const double a = Median(raw);
    std::printf("runs: %d, %d parents, %d children (median times)\n", runs, kParents, kParents * kChildrenPerParent);
    std::printf("(a) raw sqlite3 inserts      %9.1f ms\n", a);
    std::printf("(b) ORM persist and flush    %9.1f ms  %6.2f x (a)  target <= 8\n", Median(orm), Median(orm) / a);
    std::printf("(c) ORM read by parent id    %9.1f ms  %6.2f x (a)  target <= 4\n", Median(byParent),
                Median(byParent) / a);
    std::printf("(c) ORM read by id (memory)  %9.1f ms  %6.2f x (a)  statements sent: %ld\n", Median(byId),
                Median(byId) / a, statements);
    return statements == 0 ? 0 : 1;
}
