// The entity manager over a shared in-memory store made by the SQLite application
// configuration: per-thread working states, connections and transactions, look-ups before
// the flush, and full flushes with the queue's cascades. Foreign keys are off on the store (as
// in the tool): the unit of work does the cascades, and sqlite3 checks the keys afterwards.

#include "ormTestSupport.h"
#include "ormWriteTestSupport.h"
#include "schema/testHolders.h"
#include "schema/testRepositories.h"
#include "schema/testSchemaObjects.h"
#include "storeCheckSupport.h"
#include "vkLibraries/vkOrm/configuration/application/applicationDatabaseConfiguration.h"
#include "vkLibraries/vkOrm/entityManager/entityManager.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectAssociationList.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace
{
using namespace TestSchema;
using OrmTest::ThrownMessage;
using Velkor::Orm::CEntityManager;
using Velkor::Orm::XOrmObjectBase;
namespace Orm = Velkor::Orm;

// Counts the connections opened on a named in-memory store, so a test can see when the manager
// opens one. Rows and the tests' own CreateConnection calls raise the count too, so a test takes
// its readings before it calls Rows.
class CCountingSqliteConfiguration : public Orm::CApplicationSqliteConfiguration
{
public:
    CCountingSqliteConfiguration(Orm::Vql::IVqlQueryGeneratorCache& cache, const std::string& path)
        : CApplicationSqliteConfiguration(cache, OrmWriteTest::SqliteTemplate())
    {
        // The settings together give one store that several connections reach: a row flushed on
        // the manager's connection is read back through the separate connection that Rows opens.
        GetParams().memory = true;
        GetParams().persistent = true;
        GetParams().filename = Velkor::CFilePath(path.c_str());
    }
    Velkor::Database::CConnection* CreateConnection() const override
    {
        // Counted ahead of the base call, so an attempt that throws is counted as well.
        ++created;
        return CApplicationSqliteConfiguration::CreateConnection();
    }
    // Mutable because CreateConnection is const, and atomic because worker threads open
    // connections through the same configuration.
    mutable std::atomic<int> created{0};
};

class CEmDiagramTagRepository : public Orm::CRepository
{
public:
    StaticObjectType GetStaticObjectType() const override { return CDiagramTagEntity::Get().GetStaticObjectType(); }
};

// Runs a function on a thread of its own and waits for its end.
void OnOtherThread(const std::function<void()>& f)
{
    // The join keeps the locals captured by reference in f alive for the whole run and lets the
    // caller read what f wrote without a lock. An ASSERT inside f leaves f alone, not the test.
    std::thread thread(f);
    thread.join();
}

class EntityManager : public ::testing::Test
{
public:
    // The tables are created before the manager exists, and the repositories get the manager's
    // address last. The manager lives inside the optional, so a later reset and emplace puts the
    // new one at the same address and the repositories need not be told again. Between the two
    // calls no look-up may run.
    EntityManager()
        : repositories(CreateTestRepositoryMap()), orm(RegisterTestSchema(), &factory, repositories.get()),
          configuration(cache, OrmWriteTest::UniqueMemoryStore("em"))
    {
        repositories->RegisterRepository(CDiagramTagEntity::Get().GetStaticObjectType(), new CEmDiagramTagRepository());
        configuration.CreateAndUpdateDB(orm);
        manager.emplace(configuration, orm);
        for (StaticObjectType type :
             {CProjectEntity::Get().GetStaticObjectType(), CDiagramEntity::Get().GetStaticObjectType()})
            repositories->GetRepositoryInterface(type).SetEntityManager(&*manager);
    }
    // Pending work of this thread is dropped first, then the objects, then the manager. The check
    // on the optional covers a test that leaves between a reset and the next emplace.
    ~EntityManager() override
    {
        if (manager)
            manager->Clear();
        handles.clear();
        manager.reset();
    }

    // The raw pointer stays valid until handles is cleared; the entry there keeps the object
    // alive, whatever the manager does with it.
    template <class T>
    T* Make(const char* name)
    {
        return MakeHeld<T>(handles, name);
    }
    // The cast to a reference throws std::bad_cast if the map holds a repository of another class,
    // so a wrong registration shows at once instead of as a null pointer.
    const CProjectBaseRepository& Projects() const
    {
        return dynamic_cast<const CProjectBaseRepository&>(
            repositories->GetRepositoryInterface(CProjectEntity::Get().GetStaticObjectType()));
    }
    const CDiagramBaseRepository& Diagrams() const
    {
        return dynamic_cast<const CDiagramBaseRepository&>(
            repositories->GetRepositoryInterface(CDiagramEntity::Get().GetStaticObjectType()));
    }
    // Reads through a connection of its own, so it shows what has reached the store and not what
    // the manager still holds in memory. Columns are joined by a bar and rows by a blank: the rows
    // (1, Drop) and (2, Keep) give "1|Drop 2|Keep". No rows give an empty text.
    std::string Rows(const char* sql)
    {
        std::unique_ptr<Velkor::Database::CConnection> db(configuration.CreateConnection());
        db->Query(sql);
        std::string text;
        for (size_t r = 0; r < db->GetRowsCount(); ++r)
        {
            text += r ? " " : "";
            for (size_t c = 0; c < db->GetColumnsCount(); ++c)
                text += (c ? "|" : "") + std::string(db->GetRowData(r, c).GetString());
        }
        return text;
    }

    // The order of these members matters, as they are built from top to bottom: orm takes the
    // addresses of factory and the repository map, configuration takes the cache, and the manager
    // takes configuration and orm.
    CTestObjectFactory factory;
    std::unique_ptr<Orm::CRepositoryMap> repositories;
    Orm::OrmConfiguration orm;
    Orm::Vql::CVqlQueryGeneratorCacheSimple cache;
    CCountingSqliteConfiguration configuration;
    std::optional<CEntityManager> manager;
    std::vector<std::unique_ptr<XOrmObjectBase>> handles;
};

// Follows one project through the states: Insert after Persist, Managed after Flush, and New
// throughout for a thread that did not persist it. The name index ignores case, so "early" finds
// "Early".
TEST_F(EntityManager, PersistedObjectIsFoundBeforeTheFlushOnItsOwnThreadOnly)
{
    CProject* p = Make<CProject>("Early");
    manager->Persist(p);
    EXPECT_EQ(manager->GetObjectState(p), Orm::ObjectStateInsert);
    EXPECT_EQ(p->GetOwnerEntityManager(), &*manager);
    // Found by its unique index at once; its key is still null, so not by an id.
    EXPECT_EQ(Projects().GetByName(XString("early")).GetPtr(), p);
    EXPECT_TRUE(Projects().ExistsByName(XString("Early")));
    EXPECT_EQ(Rows("SELECT count(*) FROM Project"), "0");

    // The other thread has a working state of its own: its look-up goes to the store, where there
    // is no row yet, its identity map is empty, and its Flush has nothing to write. The count of 0
    // afterwards proves that it did not flush this thread's insert.
    OnOtherThread([&] {
        EXPECT_TRUE(Projects().GetByName(XString("Early")).IsEmpty());
        EXPECT_EQ(manager->GetObjectState(p), Orm::ObjectStateNew);
        EXPECT_EQ(manager->GetIdentityMap().GetIdentityMapSize(), 0u);
        manager->Flush();
    });
    EXPECT_EQ(Rows("SELECT count(*) FROM Project"), "0");

    manager->Flush();
    EXPECT_EQ(Rows("SELECT id, name FROM Project"), "1|Early");
    EXPECT_EQ(manager->GetObjectState(p), Orm::ObjectStateManaged);
    // The flush gave the object its key, so the look-up by id now returns the very object that was
    // persisted instead of a second copy of the row.
    EXPECT_EQ(Projects().GetById(1).GetPtr(), p);
    // Here the row is in the store, so the other thread loads it, but into an object of its own:
    // the pointers differ while the names agree.
    OnOtherThread([&] {
        XOrmObjectBase loaded = Projects().GetById(1);
        ASSERT_FALSE(loaded.IsEmpty());
        EXPECT_NE(loaded.GetPtr(), p);
        EXPECT_EQ(static_cast<CProject*>(loaded.GetPtr())->GetName(), XString("Early"));
    });
}

TEST_F(EntityManager, OneConnectionPerThreadAndTransactionsOnIt)
{
    // The fixture's set-up may already have opened connections, so the checks compare with this
    // reading and not with zero.
    const int before = configuration.created;
    {
        // A query builder opens nothing; the first query does.
        CQueryBuilder builder = manager->GetQueryBuilder();
        EXPECT_TRUE(builder.IsEmpty());
    }
    EXPECT_EQ(configuration.created, before);
    EXPECT_TRUE(Projects().GetByName(XString("none")).IsEmpty());
    EXPECT_EQ(configuration.created, before + 1);

    // After the look-up above the thread already has its connection; asking for it twice returns
    // the same one and leaves the count at one above the start.
    Velkor::Database::CConnection* mine = manager->GetDatabaseConnection();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(manager->GetDatabaseConnection(), mine);
    EXPECT_EQ(configuration.created, before + 1);
    // Used as an address only. Its thread has ended by the time of the comparison, so it must not
    // be dereferenced.
    Velkor::Database::CConnection* theirs = nullptr;
    OnOtherThread([&] {
        theirs = manager->GetDatabaseConnection();
        EXPECT_EQ(manager->GetDatabaseConnection(), theirs);
    });
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(configuration.created, before + 2);

    {
        // The guard works on the calling thread's connection, which is why the insert sent through
        // mine falls inside the transaction. It is shared: the transaction lasts until the last
        // owner goes, and without a commit the insert is rolled back.
        std::shared_ptr<Velkor::Database::CConnectionTransactionGuard> transaction = manager->CreateTransaction();
        EXPECT_TRUE(mine->IsInTransaction());
        mine->Exec("INSERT INTO Tag(name) VALUES ('dropped')");
        std::shared_ptr<Velkor::Database::CConnectionTransactionGuard> second = transaction;
        transaction.reset();
        EXPECT_TRUE(mine->IsInTransaction()); // one owner is left
    }
    EXPECT_FALSE(mine->IsInTransaction());
    EXPECT_EQ(Rows("SELECT count(*) FROM Tag"), "0");
    {
        std::shared_ptr<Velkor::Database::CConnectionTransactionGuard> transaction = manager->CreateTransaction();
        mine->Exec("INSERT INTO Tag(name) VALUES ('kept')");
        // An explicit commit is what keeps the row; the guard's end alone would drop it, as the
        // block above shows.
        EXPECT_TRUE(transaction->CommitTransaction());
    }
    EXPECT_EQ(Rows("SELECT name FROM Tag"), "kept");
}

TEST_F(EntityManager, SharedConnectionServesEveryThread)
{
    // The option is changed only while no manager exists, and the new manager is then built with
    // it.
    manager.reset();
    orm.shareConnection = true;
    manager.emplace(configuration, orm);
    Velkor::Database::CConnection* mine = manager->GetDatabaseConnection();
    Velkor::Database::CConnection* theirs = nullptr;
    OnOtherThread([&] { theirs = manager->GetDatabaseConnection(); });
    EXPECT_EQ(theirs, mine);
    // The borrowing thread has ended; the connection is the manager's and still works.
    EXPECT_TRUE(mine->Exec("INSERT INTO Tag(name) VALUES ('shared')"));
    // The manager goes before the row is read, so the row is shown to have reached the store and
    // not to depend on the manager's connection.
    manager.reset();
    orm.shareConnection = false;
    EXPECT_EQ(Rows("SELECT name FROM Tag"), "shared");
    // Leaves the fixture with a manager under the usual setting, as the destructor expects to find
    // it.
    manager.emplace(configuration, orm);
}

TEST_F(EntityManager, PersistThenRemoveWritesNothingAndPersistingAgainWritesOnce)
{
    CProject* p = Make<CProject>("Twice");
    CDiagram* d = Make<CDiagram>("d");
    d->SetProject(p);
    manager->Persist(p);
    manager->Persist(d);
    // Removing an object whose insert is still pending cancels the insert: the state returns to
    // New, the name index no longer finds it, and the flush sends no row.
    manager->Remove(d);
    manager->Remove(p);
    EXPECT_EQ(manager->GetObjectState(p), Orm::ObjectStateNew);
    EXPECT_TRUE(Projects().GetByName(XString("Twice")).IsEmpty());
    manager->Flush();
    EXPECT_EQ(Rows("SELECT count(*) FROM Project"), "0");

    // The cancelled objects can be persisted again. One row for each afterwards shows that the
    // first round left nothing behind in the queue.
    manager->Persist(p);
    manager->Persist(d);
    EXPECT_EQ(manager->GetObjectState(p), Orm::ObjectStateInsert);
    manager->Flush();
    EXPECT_EQ(Rows("SELECT id, name FROM Project"), "1|Twice");
    // The diagram was linked while the project had no key; the flush carries the new key 1 into
    // project_id.
    EXPECT_EQ(Rows("SELECT name, project_id FROM Diagram"), "d|1");
}

TEST_F(EntityManager, ReloadReadsTheRowAgain)
{
    CProject* p = Make<CProject>("Stored");
    manager->Persist(p);
    manager->Flush();
    // A second connection changes the row behind the manager's back. The loaded object keeps its
    // old name until Reload reads the row, so both values are checked.
    std::unique_ptr<Velkor::Database::CConnection> other(configuration.CreateConnection());
    other->Exec("UPDATE Project SET name = 'Changed' WHERE id = 1");
    EXPECT_EQ(p->GetName(), XString("Stored"));
    manager->Reload(p);
    EXPECT_EQ(p->GetName(), XString("Changed"));
}

// Handed from one thread to another in turn.
class CBaton
{
public:
    // Steps must be passed in rising order, since a waiter only asks whether its step has been
    // reached. All waiters are woken, as two threads can wait for the same step.
    void Pass(int step)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_step = step;
        m_changed.notify_all();
    }
    // Returns at once if the step was already passed, so a thread that comes late cannot miss it.
    // With m_step at 4, WaitFor(2) does not block.
    void WaitFor(int step)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [&] { return m_step >= step; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_step = 0;
};

// The steps run in turn: 1, the worker has persisted an object; 2, the main thread has destroyed
// and rebuilt the manager; 3, the worker has checked its state against the new manager; 4, the
// second manager is gone and both threads may end.
TEST_F(EntityManager, DestroyedManagerLeavesOtherThreadsStatesToTheirThreads)
{
    CBaton baton;
    std::thread worker([&] {
        // Held by a handle on the worker's own stack, because the fixture's vector is not guarded
        // against use from two threads.
        XOrmObjectBase handle(new CProject());
        static_cast<CProject*>(handle.GetPtr())->SetName("Worker");
        manager->Persist(handle.GetPtr());
        manager->GetDatabaseConnection();
        baton.Pass(1);
        baton.WaitFor(2);
        // A new manager at the same address: this thread's old state is not taken for its.
        EXPECT_EQ(manager->GetObjectState(handle.GetPtr()), Orm::ObjectStateNew);
        EXPECT_EQ(manager->GetIdentityMap().GetIdentityMapSize(), 0u);
        // Must not write the project persisted with the old manager; the main thread checks for 0
        // rows after step 3.
        manager->Flush();
        baton.Pass(3);
        baton.WaitFor(4);
    });
    // A baton of its own: both threads report step 1, and on one baton the first report would
    // release the main thread before the second thread has its connection.
    CBaton idleBaton;
    // This thread never calls the rebuilt manager, so the state it made with the first one stays
    // with it until the thread ends.
    std::thread idle([&] {
        manager->GetDatabaseConnection();
        idleBaton.Pass(1);
        baton.WaitFor(4);
    });
    baton.WaitFor(1);
    idleBaton.WaitFor(1);
    CProject* p = Make<CProject>("Main");
    manager->Persist(p);
    // Kept for comparison only. The worker's check means something just when the new manager
    // really stands at the old address.
    const CEntityManager* address = &*manager;
    {
        // Two threads have a persisted object at this moment, yet exactly one warning is expected
        // from the destruction: the manager does not go through the states of the other threads.
        OrmTest::CChannelCapture trace(Velkor::MessageCenter::g_channelTrace);
        manager.reset();
        int warnings = 0;
        for (const std::string& text : trace.Texts())
            warnings += text == "#WARNING: ORM Identity map isn't empty\n";
        EXPECT_EQ(warnings, 1);
    }
    manager.emplace(configuration, orm);
    ASSERT_EQ(&*manager, address);
    baton.Pass(2);
    baton.WaitFor(3);
    EXPECT_EQ(Rows("SELECT count(*) FROM Project"), "0");
    // The idle thread ends holding a state of the destroyed manager.
    manager.reset();
    // Passed after the reset, so both threads tear down their states with no manager alive.
    baton.Pass(4);
    worker.join();
    idle.join();
    manager.emplace(configuration, orm);
    EXPECT_EQ(manager->GetObjectState(p), Orm::ObjectStateNew);
}

// A list holder the queue's cascades can walk.
class CEmListHolder : public TestSchema::CInverseManyHolderOf<Orm::IOrmObjectAssociationList>
{
public:
    using CInverseManyHolderOf::CInverseManyHolderOf;
    // Returns the objects attached by hand and ignores the argument; nothing is loaded from the
    // store here.
    std::vector<IOrmObject*> GetAssociatedObjectList(bool) override { return GetObjects(); }
};

// A cut-down project: just the key and the list of diagrams, which is enough for a removal to find
// the rows it has to reach.
class CEmProjectHolder : public CObjectHolder
{
public:
    explicit CEmProjectHolder(IOrmObject* owner)
        : CObjectHolder(owner), m_id(CProjectId::Get()), m_diagrams(CProjectDiagramsAlias::Get().GetStaticObjectType())
    {
        SetPrimaryKey(m_id);
        RegisterAssociation(m_diagrams);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CIntegerKeyHolder m_id;
    CEmListHolder m_diagrams;
};

// Carries both directions of the tree, the link to the parent and the list of children, so that a
// test can fill each side by itself and even build a cycle.
class CEmDiagramHolder : public CObjectHolder
{
public:
    explicit CEmDiagramHolder(IOrmObject* owner)
        : CObjectHolder(owner), m_id(CDiagramId::Get()), m_name(CDiagramName::Get()),
          m_project(CDiagramProjectAlias::Get().GetStaticObjectType(), CDiagramProjectId::Get(), true, false),
          m_parent(CDiagramParentAlias::Get().GetStaticObjectType(), CDiagramParentId::Get(), false, true),
          m_children(CDiagramChildrenAlias::Get().GetStaticObjectType())
    {
        SetPrimaryKey(m_id);
        RegisterProperty(m_name);
        RegisterAssociation(m_project);
        RegisterAssociation(m_parent);
        RegisterAssociation(m_children);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CIntegerKeyHolder m_id;
    CTextProperty m_name;
    COwnerOneHolder m_project;
    COwnerOneHolder m_parent;
    CEmListHolder m_children;
};

// Bound to the same entity map as CProject, so its statements go to the Project table although the
// holder differs.
class CEmProject : public CTestObject<CEmProject, CEmProjectHolder, CProjectEntity>
{
};

class CEmDiagram : public CTestObject<CEmDiagram, CEmDiagramHolder, CDiagramEntity>
{
};

// The alias maps are shared by all tests in the process, so flags left set would change the
// cascades of the next test. A destructor does the reset because a failed ASSERT returns early.
struct CCascadeFlagsReset
{
    ~CCascadeFlagsReset()
    {
        // The casts are needed because the aliases are of different classes and the list has to
        // have one element type.
        for (const CAssociationAliasMap* alias :
             {static_cast<const CAssociationAliasMap*>(&CProjectDiagramsAlias::Get()),
              static_cast<const CAssociationAliasMap*>(&CDiagramChildrenAlias::Get()),
              static_cast<const CAssociationAliasMap*>(&CDiagramProjectAlias::Get()),
              static_cast<const CAssociationAliasMap*>(&CDiagramMainOfProjectAlias::Get())})
            CAliasFlags::Set(*alias, false, false);
    }
};

// The statements of a kind (INSERT, UPDATE, DELETE) the store's connections sent, blanks collapsed.
std::vector<std::string> Written(const OrmTest::CChannelCapture& log)
{
    std::vector<std::string> out;
    for (const std::string& text : log.Texts("vkDatabase"))
    {
        // Only the first colon and blank split the prefix from the statement; later ones stay part
        // of the SQL. An entry without them is left out.
        const size_t colon = text.find(": ");
        if (colon == std::string::npos)
            continue;
        std::string sql;
        // A blank is dropped at the start, after another blank and after an opening bracket: "IN (
        // 1,4" becomes "IN (1,4". Expected texts can then be written without knowing the
        // generator's spacing.
        for (char c : text.substr(colon + 2))
            if (!(c == ' ' && (sql.empty() || sql.back() == ' ' || sql.back() == '(')))
                sql += c;
        while (!sql.empty() && (sql.back() == ' ' || sql.back() == '\n'))
            sql.pop_back();
        // Each verb has six letters, so comparing six characters tests the whole word; a SELECT
        // matches none and is left out.
        for (const char* verb : {"INSERT", "UPDATE", "DELETE"})
            if (sql.compare(0, 6, verb) == 0)
                out.push_back(sql);
    }
    return out;
}

// Runs in stages on one store: insert a linked set, remove a project with its tree, remove a
// parent whose children stay, remove a single link row, and check the keys from outside. Each
// stage relies on the ids left by the one before.
TEST_F(EntityManager, FlushesWithCascadesKeepTheStoreConsistent)
{
    CCascadeFlagsReset reset;
    // New objects: two projects, diagrams with a self-referring tree, tags and their links.
    CProject* keep = Make<CProject>("Keep");
    CProject* drop = Make<CProject>("Drop");
    CDiagram* root = Make<CDiagram>("root");
    CDiagram* child = Make<CDiagram>("child");
    CDiagram* grandchild = Make<CDiagram>("grandchild");
    CDiagram* kept = Make<CDiagram>("kept");
    CDiagram* parentOfTwo = Make<CDiagram>("parentOfTwo");
    CDiagram* left = Make<CDiagram>("left");
    CDiagram* right = Make<CDiagram>("right");
    for (CDiagram* d : {root, child, grandchild})
        d->SetProject(drop);
    for (CDiagram* d : {kept, parentOfTwo, left, right})
        d->SetProject(keep);
    // The project Drop holds the chain root, child, grandchild; in Keep, left and right share the
    // parent parentOfTwo.
    child->SetParent(root);
    grandchild->SetParent(child);
    left->SetParent(parentOfTwo);
    right->SetParent(parentOfTwo);
    // Keep and kept now refer to each other, and both keys come from the store at insert. One of
    // the two columns can therefore be filled only after both rows exist.
    keep->SetMainDiagram(kept);
    CTag* red = Make<CTag>("red");
    CTag* blue = Make<CTag>("blue");
    std::vector<CDiagramTag*> links;
    for (std::pair<CDiagram*, CTag*> pair :
         {std::make_pair(kept, red), std::make_pair(kept, blue), std::make_pair(left, red)})
    {
        CDiagramTag* link = new CDiagramTag();
        handles.emplace_back(new XOrmObjectBase(link));
        link->SetDiagram(pair.first);
        link->SetTag(pair.second);
        links.push_back(link);
    }
    // Persisted nearly back to front, links and children before their parents, so a right result
    // must come from the ordering in the queue and not from the order of the calls.
    for (IOrmObject* o : std::vector<IOrmObject*>{links[0], links[1], links[2], grandchild, child, root, right, left,
                                                  parentOfTwo, kept, blue, red, drop, keep})
        manager->Persist(o);
    manager->Flush();
    // Children wait for their parents' keys: a later sweep inserts them with the keys.
    EXPECT_EQ(Rows("SELECT id, name, main_diagram_id FROM Project ORDER BY id"), "1|Drop|(NULL) 2|Keep|3");
    // The ids show the sweeps. Diagrams without a parent come first in the order persisted, root
    // 1, parentOfTwo 2, kept 3; then those whose parent now has a key, child 4, right 5, left 6;
    // last grandchild 7, which had to wait for child.
    EXPECT_EQ(Rows("SELECT id, name, project_id, parent_id FROM Diagram ORDER BY id"),
              "1|root|1|(NULL) 2|parentOfTwo|2|(NULL) 3|kept|2|(NULL) 4|child|1|1 5|right|2|2 6|left|2|2 "
              "7|grandchild|1|4");
    EXPECT_EQ(Rows("SELECT d.name, t.name FROM DiagramTag x JOIN Diagram d ON d.id = x.diagram_id "
                   "JOIN Tag t ON t.id = x.tag_id ORDER BY 1, 2"),
              "kept|blue kept|red left|red");

    // The rows again as loaded objects whose lists the cascades walk; a parent cycle among them.
    manager->Clear();
    // The identity map has to let go of the first set before objects with the same keys are added
    // below.
    manager->GetIdentityMap().DetachAllObjects();
    handles.clear();
    // Makes an object look as if loaded: the key is set, the modified flag is reset after that so
    // the key does not count as a change, and the object is entered in the identity map.
    auto project = [&](int id) {
        CEmProject* object = new CEmProject();
        handles.emplace_back(new XOrmObjectBase(object));
        object->H().m_id.GetColumn().Set(id);
        object->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
        manager->GetIdentityMap().AddObject(object, Orm::IdentityMapBoth);
        return object;
    };
    // Attaches each relation on both sides, because the holders do not fill the opposite side
    // themselves. The flag is reset last, since attaching an owner sets its key column and would
    // otherwise show up as an update.
    auto diagram = [&](int id, CEmProject* owner, CEmDiagram* parent) {
        CEmDiagram* object = new CEmDiagram();
        handles.emplace_back(new XOrmObjectBase(object));
        object->H().m_id.GetColumn().Set(id);
        object->H().m_project.AttachAssociatedObject(owner);
        owner->H().m_diagrams.AttachAssociatedObject(object);
        if (parent)
        {
            object->H().m_parent.AttachAssociatedObject(parent);
            parent->H().m_children.AttachAssociatedObject(object);
        }
        object->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
        manager->GetIdentityMap().AddObject(object, Orm::IdentityMapBoth);
        return object;
    };
    // The ids are those of the inserts above: project 1 is Drop, and diagrams 1, 4 and 7 are root,
    // child and grandchild.
    CEmProject* dropped = project(1);
    CEmDiagram* top = diagram(1, dropped, nullptr);
    CEmDiagram* middle = diagram(4, dropped, top);
    CEmDiagram* bottom = diagram(7, dropped, middle);
    // The children lists form a cycle: 7 lists 1 as well.
    bottom->H().m_children.AttachAssociatedObject(top);

    // Opened after the set-up, so the captured statements belong to the removals alone.
    OrmTest::CChannelCapture log(Velkor::MessageCenter::g_channelLog);
    // Cascade-remove, recursive over both lists, ending on the cycle.
    CAliasFlags::Set(CProjectDiagramsAlias::Get(), true, false);
    CAliasFlags::Set(CDiagramChildrenAlias::Get(), true, false);
    manager->Remove(dropped);
    // One project and three diagrams, each queued once, although diagram 1 is reached both from
    // the project's list and from the children of 7.
    EXPECT_EQ(manager->GetUnitOfWork().GetSize(), 4u);
    manager->Flush();
    // The diagrams go before the project they refer to, with the keys of one table gathered in a
    // single statement.
    EXPECT_EQ(Written(log), (std::vector<std::string>{"DELETE FROM [Diagram] WHERE [id] IN (1,4,7);",
                                                      "DELETE FROM [Project] WHERE [id] IN (1);"}));
    EXPECT_EQ(Rows("SELECT count(*) FROM Diagram WHERE project_id = 1"), "0");
    EXPECT_EQ(Rows("SELECT id FROM Project"), "2");
    EXPECT_EQ(manager->GetObjectState(top), Orm::ObjectStateNew);

    // Cascade-set-null: the two children lose their parent, and the parent goes.
    log.Clear();
    CAliasFlags::Set(CDiagramChildrenAlias::Get(), false, true);
    CEmProject* keeper = project(2);
    // Diagram 2 is parentOfTwo; 5 and 6 are right and left. The two calls that follow are made for
    // their side effect of entering the children in the parent's list.
    CEmDiagram* parent = diagram(2, keeper, nullptr);
    diagram(5, keeper, parent);
    diagram(6, keeper, parent);
    ASSERT_EQ(Rows("SELECT id FROM Diagram WHERE parent_id = 2 ORDER BY id"), "5 6");
    CAliasFlags::Set(CProjectDiagramsAlias::Get(), false, false);
    manager->Remove(parent);
    // The updates are expected ahead of the delete, so no stored parent_id names a row that is
    // already gone.
    manager->Flush();
    // Updates are statements with bound values, one text prepared for both rows.
    EXPECT_EQ(Written(log),
              (std::vector<std::string>{"UPDATE [Diagram] SET [parent_id] = ? WHERE ([id] = ?); -- NULL, '5'",
                                        "UPDATE [Diagram] SET [parent_id] = ? WHERE ([id] = ?); -- NULL, '6'",
                                        "DELETE FROM [Diagram] WHERE [id] IN (2);"}));
    EXPECT_EQ(Rows("SELECT name, parent_id FROM Diagram ORDER BY id"), "kept|(NULL) right|(NULL) left|(NULL)");

    // A link row of a diagram that stays is removed on its own.
    log.Clear();
    manager->Clear();
    manager->GetIdentityMap().DetachAllObjects();
    handles.clear();
    CDiagramTag* link = new CDiagramTag();
    handles.emplace_back(new XOrmObjectBase(link));
    // The link from left to red. Tag red has key 2 because blue was persisted before it.
    ASSERT_EQ(Rows("SELECT diagram_id, tag_id FROM DiagramTag WHERE diagram_id = 6"), "6|2");
    // The values stand twice in the object, in the composite key and in the key columns of the two
    // associations, and both places are filled alike.
    link->GetHolder().m_key.m_diagramId.SetCurrentValue(6);
    link->GetHolder().m_key.m_tagId.SetCurrentValue(2);
    link->GetHolder().m_diagram.GetAssociationKey().GetColumn().SetCurrentValue(6);
    link->GetHolder().m_tag.GetAssociationKey().GetColumn().SetCurrentValue(2);
    link->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
    manager->GetIdentityMap().AddObject(link, Orm::IdentityMapBoth);
    manager->Remove(link);
    manager->Flush();
    // Has to stop the test on a mismatch, as the next line reads the first element.
    ASSERT_EQ(Written(log).size(), 1u);
    EXPECT_EQ(Written(log)[0].find("DELETE FROM [DiagramTag]"), 0u);
    EXPECT_EQ(Rows("SELECT diagram_id, tag_id FROM DiagramTag ORDER BY 1, 2"), "3|1 3|2");

    // The store after all this, read by the sqlite3 tool: no key points nowhere.
    if (!OrmStoreCheck::HasSqlite3())
        GTEST_SKIP() << "no sqlite3";
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("store.db");
    // The tool is another process and cannot open a store that lives in this one's memory, so the
    // store is first copied to a file.
    std::unique_ptr<Velkor::Database::CConnection> db(configuration.CreateConnection());
    static_cast<Velkor::Database::CSqliteConnection&>(*db).BackupDatabaseToFile(Velkor::CFilePath(file));
    OrmStoreCheck::ExpectStoreAgreesWithMaps(file, *orm.modelMap);
    EXPECT_EQ(OrmStoreCheck::Sqlite3(file, "SELECT count(*) FROM Diagram; SELECT count(*) FROM DiagramTag;"), "3\n2\n");
}
// Stored rows read in a fresh working state whose links and lists were never read: the
// cascades load them, so a removal reaches every stored descendant. Foreign keys are off on the
// store, so its ON DELETE rules do nothing and only the unit of work's cascades apply.
TEST_F(EntityManager, CascadesLoadLinksAndListsNotReadYet)
{
    // Restores the flags after the last case too, and after an ASSERT that leaves the loop early.
    CCascadeFlagsReset reset;
    struct CFlags
    {
        const CAssociationAliasMap* alias;
        bool remove;
        bool setNull;
    };
    // One removal with its cascade flags and the rows expected to remain. In the back link case,
    // removing diagram 2 takes project 1, whose main diagram it is, and then that project's
    // diagrams 1 and 3. Diagram 4 stays with parent_id 3, because the children flag is off.
    struct Case
    {
        const char* name;
        std::vector<CFlags> flags;
        bool removeProject; // else a diagram
        int id;
        const char* projects;
        // In the cycle case, removing 6 reaches its child 7, then 8, then 6 again, where the walk
        // has to end; 1 to 5 stay.
        const char* diagrams; // id|parent_id
    };
    // Project 1: diagram 1 with child 2 and grandchild 3; diagram 4 (project 2) is a child of 3.
    // Diagram 5 of project 2 stands alone. Cycle: diagrams 6, 7 and 8 (project 2) are each
    // other's parents.
    const Case cases[] = {
        {"project with diagrams and their children",
         {{&CProjectDiagramsAlias::Get(), true, false}, {&CDiagramChildrenAlias::Get(), true, false}},
         true,
         1,
         "2",
         "5|(NULL) 6|8 7|6 8|7"},
        {"diagram with its descendants",
         {{&CDiagramChildrenAlias::Get(), true, false}},
         false,
         1,
         "1 2",
         "5|(NULL) 6|8 7|6 8|7"},
        {"children set null",
         {{&CDiagramChildrenAlias::Get(), false, true}},
         false,
         1,
         "1 2",
         "2|(NULL) 3|2 4|3 5|(NULL) 6|8 7|6 8|7"},
        {"a cycle of children",
         {{&CDiagramChildrenAlias::Get(), true, false}},
         false,
         6,
         "1 2",
         "1|(NULL) 2|1 3|2 4|3 5|(NULL)"},
        {"to-one link to the project",
         {{&CDiagramProjectAlias::Get(), true, false}},
         false,
         5,
         "1",
         "1|(NULL) 2|1 3|2 4|3 6|8 7|6 8|7"},
        {"back link of the main diagram",
         {{&CDiagramMainOfProjectAlias::Get(), true, false}, {&CProjectDiagramsAlias::Get(), true, false}},
         false,
         2,
         "2",
         "4|3 5|(NULL) 6|8 7|6 8|7"},
    };
    // With keys enforced, the store's own rules could delete or clear rows and hide a cascade that
    // did not run.
    ASSERT_EQ(Rows("PRAGMA foreign_keys"), "0");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty working state; an object left in the identity map could
        // bring along lists already read.
        manager->Clear();
        manager->GetIdentityMap().DetachAllObjects();
        handles.clear();
        {
            std::unique_ptr<Velkor::Database::CConnection> db(configuration.CreateConnection());
            db->Exec("DELETE FROM Diagram; DELETE FROM Project;");
            // Names diagram 2 before that row exists, which the store accepts because its foreign
            // keys are off. The diagrams 6, 7 and 8 below refer to each other in the same way.
            db->Exec("INSERT INTO Project (id, name, active, main_diagram_id) VALUES (1, 'Drop', 0, 2), "
                     "(2, 'Keep', 0, NULL);");
            db->Exec("INSERT INTO Diagram (id, name, project_id, parent_id) VALUES (1, 'root', 1, NULL), "
                     "(2, 'child', 1, 1), (3, 'grandchild', 1, 2), (4, 'great', 2, 3), (5, 'alone', 2, NULL), "
                     "(6, 'c6', 2, 8), (7, 'c7', 2, 6), (8, 'c8', 2, 7);");
        }
        for (const CAssociationAliasMap* alias :
             {static_cast<const CAssociationAliasMap*>(&CProjectDiagramsAlias::Get()),
              static_cast<const CAssociationAliasMap*>(&CDiagramChildrenAlias::Get()),
              static_cast<const CAssociationAliasMap*>(&CDiagramProjectAlias::Get()),
              static_cast<const CAssociationAliasMap*>(&CDiagramMainOfProjectAlias::Get())})
            CAliasFlags::Set(*alias, false, false);
        // Set on top of a full reset, so no flag of the case before remains.
        for (const CFlags& f : c.flags)
            CAliasFlags::Set(*f.alias, f.remove, f.setNull);

        XOrmObjectBase read = c.removeProject ? Projects().GetById(c.id) : Diagrams().GetById(c.id);
        ASSERT_FALSE(read.IsEmpty());
        if (c.removeProject)
            ASSERT_TRUE(static_cast<CProject*>(read.GetPtr())->GetHolder().m_diagrams.IsNotLoaded());
        else
        {
            // Preconditions of the case: if a link or list had been read already, the removal
            // would not show that the cascade loads it.
            CDiagramHolder& holder = static_cast<CDiagram*>(read.GetPtr())->GetHolder();
            ASSERT_TRUE(holder.m_children.IsNotLoaded());
            ASSERT_TRUE(holder.m_project.IsNotLoaded());
            ASSERT_TRUE(holder.m_mainOfProject.IsNotLoaded());
        }
        manager->Remove(read.GetPtr());
        manager->Flush();
        EXPECT_EQ(Rows("SELECT id FROM Project ORDER BY id"), c.projects);
        EXPECT_EQ(Rows("SELECT id, parent_id FROM Diagram ORDER BY id"), c.diagrams);
        EXPECT_TRUE(manager->GetUnitOfWork().IsEmpty());
    }
}

} // namespace

// The look-ups by name after each flush: a rename and its undoing, a flush refused by the store
// (the object keeps its loaded name and its new one), a deletion; each letter is the project found.
TEST_F(EntityManager, LookUpsFollowRenamesAFailedFlushAndDeletes)
{
    CProject* p = Make<CProject>("One");
    CProject* q = nullptr;
    // Tells p from every other object, so a "q" means found but not p; this also lets it run while
    // q is still null.
    auto found = [&](const char* name) {
        XOrmObjectBase object = Projects().GetByName(XString(name));
        return object.IsEmpty() ? "-" : object.GetPtr() == p ? "p" : "q";
    };
    // Gives the finds for "One" and "Two" and then the identity map's size: "p- 4" means p under
    // "One", nothing under "Two", and four entries. One stored project accounts for four entries,
    // two for eight.
    auto state = [&] {
        return std::string(found("One")) + found("Two") + " " +
               std::to_string(manager->GetIdentityMap().GetIdentityMapSize());
    };
    manager->Persist(p);
    manager->Flush();
    EXPECT_EQ(state(), "p- 4");
    // After the flush the old name must find nothing and the size must stay at four, so the entry
    // for the old name is replaced and not added to.
    p->SetName("Two");
    manager->Persist(p);
    manager->Flush();
    EXPECT_EQ(state(), "-p 4");
    p->SetName("One");
    manager->Persist(p);
    manager->Flush();
    EXPECT_EQ(state(), "p- 4");

    q = Make<CProject>("Two");
    manager->Persist(q);
    manager->Flush();
    EXPECT_EQ(state(), "pq 8");
    // The name belongs to q, so the unique index refuses the update and Flush throws. The look-ups
    // must answer as before: "One" still gives p and "Two" still gives q.
    p->SetName("Two");
    manager->Persist(p);
    EXPECT_NE(ThrownMessage([&] { manager->Flush(); }), "");
    EXPECT_EQ(state(), "pq 8");

    // The object still carries the refused name, so it is set back and persisted again before the
    // next flush, which also deletes q.
    p->SetName("One");
    manager->Persist(p);
    manager->Remove(q);
    manager->Flush();
    EXPECT_EQ(state(), "p- 4");
    EXPECT_EQ(Rows("SELECT id, name FROM Project"), "1|One");
    manager->Remove(p);
    manager->Flush();
    EXPECT_EQ(state(), "-- 0");
}
