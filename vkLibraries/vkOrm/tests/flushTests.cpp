// The flush of a unit-of-work queue against a real SQLite store made by the structure creator.
// Foreign keys are off on the store (as in the tool): the write order keeps the keys consistent.

#include "ormTestSupport.h"
#include "ormWriteTestSupport.h"
#include "schema/testRepositories.h"
#include "schema/testSchemaObjects.h"
#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueueFlusher.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/repository/repository.h"
#include "vkCore/vkString/nullInteger.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace TestSchema;
using namespace OrmWriteTest;
using namespace Velkor::Orm::UnitOfWork;
using OrmTest::ThrownMessage;
using Velkor::Orm::COrmIdentityMap;
using Velkor::Orm::XOrmObjectBase;
namespace Orm = Velkor::Orm;

// A project whose hooks count their calls and may run an extra action.
class CHookedProject : public CProject
{
public:
    void onPreUpdate() override { ++preUpdates; }
    void onPostUpdate() override { ++postUpdates; }
    int preUpdates = 0;
    int postUpdates = 0;
};

class CHookedDiagram : public CDiagram
{
public:
    void onPreRemove() override
    {
        if (onRemove)
            onRemove();
    }
    std::function<void()> onRemove;
};

class CDiagramTagRepository : public Orm::CRepository
{
public:
    StaticObjectType GetStaticObjectType() const override { return CDiagramTagEntity::Get().GetStaticObjectType(); }
};

class Flush : public ::testing::Test
{
public:
    Flush()
        : model(RegisterTestSchema()), orm(model, nullptr, nullptr), store(UniqueMemoryStore("flush")), db(store),
          params(Velkor::CFilePath(store.c_str()), true),
          configuration(Velkor::Database::Adapters::SqliteAdapter::Instance(), params, g.generator),
          repositories(CreateTestRepositoryMap()), queue(orm.staticMap, orm.priorityLevels, identityMap)
    {
        Orm::CDatabaseStructureCreator creator(g.generator, model, orm.staticMap, orm.priorityLevels);
        creator.CreateDataStructures(&db, false);
        repositories->RegisterRepository(CDiagramTagEntity::Get().GetStaticObjectType(), new CDiagramTagRepository());
        db.statements.clear();
    }
    ~Flush() override { LetGo(); }

    // The queue, the map and the objects let go, for the next case or the end.
    void LetGo()
    {
        queue.Clear();
        identityMap.DetachAllObjects();
        handles.clear();
    }

    template <class T>
    T* Make(const char* name)
    {
        return MakeHeld<T>(handles, name);
    }
    // A row already in the store, loaded as a managed object.
    template <class T>
    T* Loaded(int id, const char* name)
    {
        T* object = Make<T>(name);
        object->SetId(id);
        object->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
        identityMap.AddObject(object, Orm::IdentityMapBoth);
        return object;
    }
    void Persist(IOrmObject* object)
    {
        queue.Attach(object);
        if (!identityMap.ExistsObject(object) && queue.GetObjectState(object) == Orm::ObjectStateInsert)
            identityMap.AddObject(object, Orm::IdentityMapCurrent);
    }
    void RunFlush()
    {
        CObjectQueueFlusher flusher(queue, configuration, orm.staticMap, *repositories, g.generator);
        flusher.SetExternalDatabaseConnection(&db);
        flusher.Flush();
    }
    // The statements sent, each cut to its first words (verb and table).
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> out;
        for (const std::string& s : db.statements)
            out.push_back(s);
        return out;
    }
    std::string Rows(const char* sql) { return Join(db.Rows(sql)); }
    // Projects "p0".. persisted in one batch, the one at failingAt named `breaks`.
    std::vector<CProject*> PersistBatch(int rows, int failingAt, const char* breaks)
    {
        std::vector<CProject*> projects;
        for (int i = 0; i < rows; ++i)
        {
            CProject* p = Make<CProject>(i == failingAt ? breaks : ("p" + std::to_string(i)).c_str());
            Persist(p);
            projects.push_back(p);
        }
        return projects;
    }
    // How many of the statements sent hold the project name "p<i>" as a value.
    size_t TimesSent(int i) const
    {
        const std::string name = "'p" + std::to_string(i) + "'";
        size_t sent = 0;
        for (const std::string& s : db.statements)
            sent += s.find(name) != std::string::npos ? 1 : 0;
        return sent;
    }
    // After a failed flush every project is new again without a key; then all is let go for the
    // next case.
    void ExpectNewAgainAndLetGo(const std::vector<CProject*>& projects)
    {
        for (CProject* p : projects)
        {
            EXPECT_TRUE(p->GetDataHolder().GetPrimaryKey().IsNull());
            EXPECT_EQ(queue.GetObjectState(p), Orm::ObjectStateNew);
        }
        LetGo();
    }
    static std::string Join(const std::vector<std::string>& rows)
    {
        std::string text;
        for (const std::string& row : rows)
            text += (text.empty() ? "" : " ") + row;
        return text;
    }

    const CModelMap& model;
    Orm::OrmConfiguration orm;
    CSqliteGenerator g;
    std::string store;
    CRecordingConnection db;
    Velkor::Database::SqliteConnectionParams params;
    Orm::DatabaseConfiguration configuration;
    std::unique_ptr<Orm::CRepositoryMap> repositories;
    COrmIdentityMap identityMap;
    CObjectQueue queue;
    std::vector<std::unique_ptr<XOrmObjectBase>> handles;
};

// The statements sent, blanks collapsed.
std::vector<std::string> CompactSql(const std::vector<std::string>& statements)
{
    std::vector<std::string> out;
    for (const std::string& s : statements)
    {
        std::string c;
        for (char ch : s)
        {
            const bool blank = ch == ' ' || ch == '\n' || ch == '\t';
            if (blank && (c.empty() || c.back() == ' ' || c.back() == '('))
                continue;
            if (ch == ')' && !c.empty() && c.back() == ' ')
                c.pop_back();
            c += blank ? ' ' : ch;
        }
        while (!c.empty() && c.back() == ' ')
            c.pop_back();
        out.push_back(c);
    }
    return out;
}

typedef std::vector<std::string> SqlTexts;

TEST_F(Flush, EmptyQueueOpensNoTransaction)
{
    RunFlush();
    EXPECT_TRUE(db.statements.empty());
    // Persisted and removed again before the flush: nothing to write.
    CProject* p = Make<CProject>("p");
    Persist(p);
    queue.Remove(p);
    RunFlush();
    EXPECT_TRUE(db.statements.empty());
}

TEST_F(Flush, FlusherOpensAConnectionOfItsOwnOnlyWhenItWritesWithoutOne)
{
    // A file store the flusher would create by connecting to it.
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("never.db").toStdString();
    Velkor::Database::SqliteConnectionParams fileParams{Velkor::CFilePath(path.c_str()), true};
    Orm::DatabaseConfiguration fileStore(Velkor::Database::Adapters::SqliteAdapter::Instance(), fileParams,
                                         g.generator);
    {
        CObjectQueueFlusher flusher(queue, fileStore, orm.staticMap, *repositories, g.generator);
        flusher.Flush();
    }
    Persist(Make<CProject>("handed"));
    {
        CObjectQueueFlusher flusher(queue, fileStore, orm.staticMap, *repositories, g.generator);
        flusher.SetExternalDatabaseConnection(&db);
        flusher.Flush();
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    // Without one handed in, the flusher writes through its own connection to the configured store.
    Persist(Make<CProject>("own"));
    {
        CObjectQueueFlusher flusher(queue, configuration, orm.staticMap, *repositories, g.generator);
        flusher.Flush();
    }
    EXPECT_EQ(Rows("SELECT id, name FROM Project"), "1|handed 2|own");
}

TEST_F(Flush, InsertOrderAndGeneratedKeys)
{
    struct Case
    {
        const char* name;
        std::function<void(Flush&)> build;
        SqlTexts sql;
        const char* projects;
        const char* diagrams;
    } cases[] = {
        {"required link: parent first, the child carries its key",
         [](Flush& f) {
             CProject* p = f.Make<CProject>("p");
             CDiagram* d = f.Make<CDiagram>("d");
             d->SetProject(p);
             f.Persist(d);
             f.Persist(p);
         },
         {"BEGIN TRANSACTION", "INSERT INTO [Project]([name],[active]) VALUES ('p',0);",
          "INSERT INTO [Diagram]([name],[project_id]) VALUES ('d',1);", "COMMIT TRANSACTION"},
         "1|p|(NULL)",
         "1|d|1|(NULL)"},
        {"optional link to a higher level: written without it, then updated",
         [](Flush& f) {
             CProject* p = f.Make<CProject>("p");
             CDiagram* d = f.Make<CDiagram>("d");
             d->SetProject(p);
             p->SetMainDiagram(d);
             f.Persist(p);
             f.Persist(d);
         },
         {"BEGIN TRANSACTION", "INSERT INTO [Project]([name],[active],[main_diagram_id]) VALUES ('p',0,NULL);",
          "INSERT INTO [Diagram]([name],[project_id]) VALUES ('d',1);",
          "UPDATE [Project] SET [main_diagram_id] = 1 WHERE ([id] = 1);", "COMMIT TRANSACTION"},
         "1|p|1",
         "1|d|1|(NULL)"},
        {"self-referring child under a new parent: a later INSERT with the parent's key",
         [](Flush& f) {
             CProject* p = f.Make<CProject>("p");
             CDiagram* child = f.Make<CDiagram>("child");
             CDiagram* parent = f.Make<CDiagram>("parent");
             child->SetProject(p);
             parent->SetProject(p);
             child->SetParent(parent);
             f.Persist(child);
             f.Persist(parent);
             f.Persist(p);
         },
         {"BEGIN TRANSACTION", "INSERT INTO [Project]([name],[active]) VALUES ('p',0);",
          "INSERT INTO [Diagram]([name],[project_id]) VALUES ('parent',1);",
          "INSERT INTO [Diagram]([name],[project_id],[parent_id]) VALUES ('child',1,1);", "COMMIT TRANSACTION"},
         "1|p|(NULL)",
         "1|parent|1|(NULL) 2|child|1|1"},
        {"self-referring rows under new rows go in before the next level's rows",
         [](Flush& f) {
             CProject* p = f.Make<CProject>("p");
             CDiagram* child = f.Make<CDiagram>("child");
             CDiagram* parent = f.Make<CDiagram>("parent");
             child->SetProject(p);
             parent->SetProject(p);
             child->SetParent(parent);
             CTag* tag = f.Loaded<CTag>(5, "t");
             for (CDiagram* d : {child, parent})
             {
                 CDiagramTag* link = new CDiagramTag();
                 f.handles.emplace_back(new XOrmObjectBase(link));
                 link->SetDiagram(d);
                 link->SetTag(tag);
                 f.Persist(link);
             }
             f.Persist(child);
             f.Persist(parent);
             f.Persist(p);
         },
         {"BEGIN TRANSACTION", "INSERT INTO [Project]([name],[active]) VALUES ('p',0);",
          "INSERT INTO [Diagram]([name],[project_id]) VALUES ('parent',1);",
          "INSERT INTO [Diagram]([name],[project_id],[parent_id]) VALUES ('child',1,1);",
          "INSERT INTO [DiagramTag]([diagram_id],[tag_id]) VALUES (2,5);",
          "INSERT INTO [DiagramTag]([diagram_id],[tag_id]) VALUES (1,5);", "COMMIT TRANSACTION"},
         "1|p|(NULL)",
         "1|parent|1|(NULL) 2|child|1|1"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        db.Exec("DELETE FROM Diagram; DELETE FROM Project; DELETE FROM sqlite_sequence;");
        db.statements.clear();
        c.build(*this);
        RunFlush();
        EXPECT_EQ(CompactSql(db.statements), c.sql);
        EXPECT_EQ(Rows("SELECT id, name, main_diagram_id FROM Project"), c.projects);
        EXPECT_EQ(Rows("SELECT id, name, project_id, parent_id FROM Diagram"), c.diagrams);
        EXPECT_TRUE(queue.IsEmpty());
        // Written objects are managed: a second flush sends nothing.
        db.statements.clear();
        for (const auto& h : handles)
            if (h->Get()->GetDataHolder().GetPrimaryKey().IsNull() == false)
            {
                EXPECT_EQ(queue.GetObjectState(h->Get()), Orm::ObjectStateManaged);
            }
        for (const auto& h : handles)
            if (queue.GetObjectState(h->Get()) == Orm::ObjectStateManaged)
                queue.Attach(h->Get());
        RunFlush();
        EXPECT_EQ(CompactSql(db.statements), (SqlTexts{"BEGIN TRANSACTION", "COMMIT TRANSACTION"}));
        LetGo();
    }
}

TEST_F(Flush, SelfLinkToItselfIsACycleAndRollsBack)
{
    db.Exec("INSERT INTO Project(id, name, active) VALUES (5, 'old', 0);");
    db.statements.clear();
    CProject* old = Loaded<CProject>(5, "old");
    queue.Remove(old);
    CProject* p = Make<CProject>("p");
    CDiagram* d = Make<CDiagram>("d");
    d->SetProject(p);
    d->SetParent(d);
    Persist(p);
    Persist(d);
    EXPECT_EQ(ThrownMessage([&] { RunFlush(); }), "Serialization of ORM objects failed. Cyclic storage error occurs.");
    EXPECT_EQ(db.statements.back(), "ROLLBACK TRANSACTION");
    EXPECT_EQ(Rows("SELECT id FROM Project"), "5");
    // The deleted row's object has its key and its identity-map place back.
    EXPECT_EQ(old->GetId(), 5);
    EXPECT_EQ(queue.GetObjectState(old), Orm::ObjectStateManaged);
    EXPECT_FALSE(old->GetDataHolder().IsModified(Orm::SerializeAll));
    EXPECT_TRUE(queue.IsEmpty());
    // The project is as before the flush: keyless, new, and written again by the next flush.
    EXPECT_TRUE(p->GetDataHolder().GetPrimaryKey().IsNull());
    EXPECT_EQ(queue.GetObjectState(p), Orm::ObjectStateNew);
    d->SetParent(nullptr);
    Persist(p);
    Persist(d);
    RunFlush();
    EXPECT_EQ(Rows("SELECT id, name, project_id, parent_id FROM Diagram"), "1|d|6|(NULL)");
}

TEST_F(Flush, FailedBatchLeavesObjectsAsBeforeAndAPersistWritesThemOnce)
{
    db.Exec("INSERT INTO Project(name, active) VALUES ('taken', 0);");
    db.statements.clear();
    CProject* a = Make<CProject>("a");
    CProject* b = Make<CProject>("b");
    CProject* c = Make<CProject>("taken");
    CDiagram* d = Make<CDiagram>("d");
    d->SetProject(a);
    for (IOrmObject* o : std::vector<IOrmObject*>{a, b, c, d})
        Persist(o);
    EXPECT_NE(ThrownMessage([&] { RunFlush(); }), "");
    EXPECT_EQ(db.statements.back(), "ROLLBACK TRANSACTION");
    EXPECT_EQ(Rows("SELECT name FROM Project"), "taken");
    for (CProject* p : {a, b, c})
    {
        EXPECT_TRUE(p->GetDataHolder().GetPrimaryKey().IsNull());
        EXPECT_TRUE(p->GetDataHolder().IsModified(Orm::SerializeProperties));
        EXPECT_EQ(queue.GetObjectState(p), Orm::ObjectStateNew);
    }
    EXPECT_TRUE(queue.IsEmpty());

    c->SetName("c");
    for (IOrmObject* o : std::vector<IOrmObject*>{a, b, c, d})
        Persist(o);
    RunFlush();
    EXPECT_EQ(Rows("SELECT id, name FROM Project ORDER BY id"), "1|taken 2|a 3|b 4|c");
    EXPECT_EQ(Rows("SELECT name, project_id FROM Diagram"), "d|2");
}

// Every value as loaded and current, its change mark and each link's mark of an object.
std::vector<std::string> StateOf(Orm::IOrmObject* object)
{
    std::vector<std::string> state;
    Orm::CObjectHolder& holder = object->GetDataHolder();
    const auto text = [](const XString& value) { return value.IsNull() ? std::string("(null)") : std::string(value); };
    for (const Orm::CPropertyListHolder* list : {&holder.GetPrimaryKey().GetPropertyList(), &holder.GetPropertyList()})
        for (const Orm::IOrmObjectProperty* property : *list)
            state.push_back(text(property->GetValueAsString(Orm::SerializationLoaded)) + "|" +
                            text(property->GetValueAsString(Orm::SerializationCurrent)) +
                            (property->IsModified() ? "|changed" : "|kept"));
    for (const Orm::IOrmObjectAssociation* association : holder.GetAssociationList())
        state.push_back(association->IsModified() ? "link changed" : "link kept");
    return state;
}

// A flush that fails after it wrote the updates of managed objects and the inserts of a level puts
// back each object as it was, its own values and link marks and not another's, and the managed
// objects under their keys as loaded and current again.
TEST_F(Flush, FailedFlushAfterUpdatesPutsBackEachObjectsOwnValuesAndMarks)
{
    db.Exec("INSERT INTO Project(id, name, active) VALUES (1, 'p1', 0), (2, 'p2', 0), (3, 'p3', 0);"
            "CREATE TRIGGER refuse BEFORE INSERT ON Diagram WHEN NEW.name = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    CProject* renamed = Loaded<CProject>(1, "p1");
    CProject* versioned = Loaded<CProject>(2, "p2");
    CProject* untouched = Loaded<CProject>(3, "p3");
    // Numbers as loaded: the one of versioned changes below, the one of untouched stays.
    for (CProject* p : {versioned, untouched})
    {
        p->SetVersion(4);
        p->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
    }
    renamed->SetName("q1");
    renamed->SetDescription("d1");
    versioned->SetVersion(5);
    CProject* added = Make<CProject>("n1");
    added->SetPublished(1);
    CDiagram* kept = Make<CDiagram>("kept");
    kept->SetProject(versioned);
    CDiagram* refused = Make<CDiagram>("boom");
    refused->SetProject(renamed);
    const std::vector<Orm::IOrmObject*> objects{renamed, versioned, untouched, added, kept, refused};
    std::vector<std::vector<std::string>> before;
    for (Orm::IOrmObject* o : objects)
    {
        Persist(o);
        before.push_back(StateOf(o));
    }
    db.statements.clear();

    EXPECT_NE(ThrownMessage([&] { RunFlush(); }), "");
    EXPECT_EQ(db.statements.back(), "ROLLBACK TRANSACTION");
    // The updates and the first level's inserts were sent before the refused row.
    EXPECT_GE(db.statements.size(), 5u);
    EXPECT_EQ(Rows("SELECT id, name FROM Project ORDER BY id"), "1|p1 2|p2 3|p3");
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(StateOf(objects[i]), before[i]) << "object " << i;
    const StaticObjectType project = CProjectEntity::Get().GetStaticObjectType();
    const StaticObjectType name = CProjectNameIndex::Get().GetStaticObjectType();
    struct
    {
        const char* key;
        Orm::TIdentityMapType type;
        CProject* found;
    } cases[] = {
        {"p1", Orm::IdentityMapLoaded, renamed},    {"q1", Orm::IdentityMapCurrent, renamed},
        {"q1", Orm::IdentityMapLoaded, nullptr},    {"p2", Orm::IdentityMapBoth, versioned},
        {"p3", Orm::IdentityMapCurrent, untouched}, {"n1", Orm::IdentityMapBoth, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(identityMap.GetSingleObjectByIndex(project, name, c.key, c.type, false), c.found) << c.key;
    EXPECT_EQ(queue.GetObjectState(added), Orm::ObjectStateNew);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(Flush, DeletesGoChildrenFirstOneStatementPerLevel)
{
    db.Exec("INSERT INTO Project(id, name, active) VALUES (1, 'p', 0);"
            "INSERT INTO Diagram(id, name, project_id) VALUES (4, 'a', 1), (7, 'b', 1), (9, 'c', 1), (10, 'kept', 1);");
    db.statements.clear();
    CProject* p = Loaded<CProject>(1, "p");
    for (int id : {4, 7, 9})
    {
        CDiagram* d = Loaded<CDiagram>(id, "x");
        queue.Remove(d);
    }
    queue.Remove(p);
    RunFlush();
    EXPECT_EQ(CompactSql(db.statements), (SqlTexts{"BEGIN TRANSACTION", "DELETE FROM [Diagram] WHERE [id] IN (4,7,9);",
                                                   "DELETE FROM [Project] WHERE [id] IN (1);", "COMMIT TRANSACTION"}));
    EXPECT_EQ(Rows("SELECT id FROM Diagram"), "10");
    EXPECT_EQ(Rows("SELECT count(*) FROM Project"), "0");
    EXPECT_TRUE(p->GetDataHolder().GetPrimaryKey().IsNull());
    EXPECT_EQ(queue.GetObjectState(p), Orm::ObjectStateNew);
}

// On SQLite the values are bound: one text prepared per table and kind of statement serves every
// row, texts that look like SQL are stored as they are, and every row gets its own key.
TEST_F(Flush, ValuesAreBoundToOneTextPerTableAndKind)
{
    const std::vector<std::string> names = {"it's", "x'); DROP TABLE Project; --", "Ž\xc3\xa1k", "", "?", "[[?]]",
                                            "12"};
    std::vector<CProject*> projects;
    for (int i = 0; i < 35; ++i)
    {
        CProject* p = Make<CProject>((names[i % names.size()] + std::to_string(i / names.size())).c_str());
        p->SetActive(i % 3 == 0);
        Persist(p);
        projects.push_back(p);
    }
    RunFlush();
    // Thirty-two rows in one statement, the last three through the one-row text.
    EXPECT_EQ(db.PreparedStatements(), 2u);
    for (CProject* p : projects)
    {
        const std::string id = std::to_string(p->GetId());
        EXPECT_EQ(Rows(("SELECT name, active, typeof(active) FROM Project WHERE id = " + id).c_str()),
                  std::string(p->GetName().GetString()) + "|" + (p->GetActive() ? "1" : "0") + "|integer")
            << id;
    }
    EXPECT_EQ(Rows("SELECT count(DISTINCT id), min(id), max(id) FROM Project"), "35|1|35");

    // Updates of one column set share a text too; the key is bound after the values.
    for (size_t i = 0; i < projects.size(); i += 5)
        projects[i]->SetName(XString(("renamed ' " + std::to_string(i)).c_str()));
    for (size_t i = 0; i < projects.size(); i += 5)
        queue.Attach(projects[i]);
    RunFlush();
    EXPECT_EQ(db.PreparedStatements(), 3u);
    EXPECT_EQ(Rows("SELECT count(*) FROM Project WHERE name LIKE 'renamed '' %'"), "7");
    EXPECT_EQ(Rows(("SELECT name FROM Project WHERE id = " + std::to_string(projects[10]->GetId())).c_str()),
              "renamed ' 10");
}

// Numbers are bound as integers: each column keeps the value and the storage class the text form
// gives it (an integer, a null, a number-like text in a text column stays a text), inserted or
// updated by its bound key.
TEST_F(Flush, BoundNumbersKeepTheirValueAndStorageClass)
{
    struct stCase
    {
        int version;
        int published;
        const char* description;
        std::string stored; // version, published, description, each with its storage class
    };
    const int null = Velkor::kNullInteger;
    const stCase cases[] = {
        {0, 1, "12", "0|integer|1|integer|12|text"},
        {-7, 0, "-5", "-7|integer|0|integer|-5|text"},
        {2147483647, null, "x", "2147483647|integer|(NULL)|null|x|text"},
        {-2147483647, 1, nullptr, "-2147483647|integer|1|integer|(NULL)|null"},
        {null, null, "0", "(NULL)|null|(NULL)|null|0|text"},
    };
    std::vector<CProject*> projects;
    int n = 0;
    for (const stCase& c : cases)
    {
        CProject* p = Make<CProject>(("p" + std::to_string(n++)).c_str());
        p->SetVersion(c.version);
        p->SetPublished(c.published);
        if (c.description)
            p->SetDescription(c.description);
        Persist(p);
        projects.push_back(p);
    }
    RunFlush();
    const auto stored = [this](CProject* p) {
        return Rows(("SELECT version, typeof(version), published, typeof(published), description, "
                     "typeof(description) FROM Project WHERE id = " +
                     std::to_string(p->GetId()))
                        .c_str());
    };
    for (size_t i = 0; i < projects.size(); ++i)
        EXPECT_EQ(stored(projects[i]), cases[i].stored) << i;
    projects[0]->SetVersion(41);
    projects[4]->SetVersion(-3);
    queue.Attach(projects[0]);
    queue.Attach(projects[4]);
    RunFlush();
    EXPECT_EQ(stored(projects[0]), "41|integer|1|integer|12|text");
    EXPECT_EQ(stored(projects[4]), "-3|integer|(NULL)|null|0|text");
    EXPECT_EQ(Rows("SELECT count(*) FROM Project WHERE version IN (41, -3)"), "2");
}

// A run of rows of one text goes up to 32 to a statement; a row that brings its own key ends the
// run, and a run of one row goes alone. Every object gets the
// key of its own row, as one statement a row gives.
TEST_F(Flush, MultiRowInsertsGiveEachObjectItsOwnRowsKey)
{
    struct Case
    {
        const char* name;
        int rows;
        int ownKeyAt; // the row with a key of its own, or -1
        int linkAt;   // the row that links a diagram (another set of columns), or -1
        size_t multiRowStatements;
    } cases[] = {
        {"a row alone", 1, -1, -1, 0},
        {"two rows", 2, -1, -1, 1},
        {"one short of a full statement", 31, -1, -1, 1},
        {"exactly one statement", 32, -1, -1, 1},
        {"two full statements and a rest", 70, -1, -1, 3},
        {"a row with its own key splits the run", 64, 20, -1, 3},
        // The link's column has no default: the rows leaving it out get NULL in the union's text.
        {"another set of columns the store's defaults fill stays in the run", 64, -1, 40, 2},
        {"a row of another set of columns between rows", 3, -1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        db.Exec("DELETE FROM Diagram; DELETE FROM Project; DELETE FROM sqlite_sequence;");
        db.statements.clear();
        std::vector<CProject*> projects;
        for (int i = 0; i < c.rows; ++i)
        {
            CProject* p = Make<CProject>(("p" + std::to_string(i)).c_str());
            if (i == c.linkAt)
                p->SetMainDiagram(Loaded<CDiagram>(7, "d"));
            if (i == c.ownKeyAt)
                p->SetId(1000);
            Persist(p);
            projects.push_back(p);
        }
        RunFlush();
        size_t multiRow = 0;
        for (const std::string& s : db.statements)
            multiRow += s.find("),(") != std::string::npos ? 1 : 0;
        EXPECT_EQ(multiRow, c.multiRowStatements);
        for (int i = 0; i < c.rows; ++i)
        {
            // Keys as one statement a row gives them: in persist order, the own key kept.
            const int id = i == c.ownKeyAt ? 1000 : (c.ownKeyAt >= 0 && i > c.ownKeyAt ? 1000 + i - c.ownKeyAt : i + 1);
            EXPECT_EQ(projects[i]->GetId(), id) << i;
            EXPECT_EQ(Rows(("SELECT name FROM Project WHERE id = " + std::to_string(id)).c_str()),
                      "p" + std::to_string(i))
                << i;
            EXPECT_EQ(queue.GetObjectState(projects[i]), Orm::ObjectStateManaged) << i;
        }
        EXPECT_EQ(Rows("SELECT count(*) FROM Project"), std::to_string(c.rows));
        LetGo();
    }
}

// Rows that leave out other columns share a statement naming all of them when the store's default
// of each such column is a literal: the left-out column is bound to it, so every row stores what
// its own one-row text gives (value and storage class). A default of any other form keeps the
// rows that name the column and those that leave it out in statements of their own.
TEST_F(Flush, RowsLeavingOutColumnsOfLiteralDefaultsShareAStatementAndStoreTheDefaults)
{
    struct Case
    {
        const char* name;
        const char* versionColumn;
        const char* versionLeftOut; // what a row leaving the version out stores
        size_t statements;          // inserts sent for the 40 rows
    } cases[] = {
        {"literal defaults", "[version] integer DEFAULT -7", "-7|integer", 2},
        {"a text default of a number column", "[version] integer DEFAULT '12'", "12|integer", 2},
        {"no default", "[version] integer", "(NULL)|null", 2},
        {"a NULL default", "[version] integer DEFAULT NULL", "(NULL)|null", 2},
        {"an untyped column keeps the default's class", "[version] DEFAULT 'x'", "x|text", 2},
        {"an expression's default splits the runs", "[version] integer DEFAULT (6 * 7)", "42|integer", 27},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        db.Exec(("DROP TABLE Project; CREATE TABLE [Project] ([id] integer PRIMARY KEY AUTOINCREMENT, "
                 "[name] text NOT NULL COLLATE NOCASE, [description] text DEFAULT 'it''s' COLLATE NOCASE, " +
                 std::string(c.versionColumn) +
                 ", [active] integer, [published] integer DEFAULT TRUE, "
                 "[main_diagram_id] integer); DELETE FROM sqlite_sequence;")
                    .c_str());
        db.statements.clear();
        std::vector<CProject*> projects;
        for (int i = 0; i < 40; ++i)
        {
            CProject* p = Make<CProject>(("p" + std::to_string(i)).c_str());
            if (i % 2)
                p->SetDescription(("d" + std::to_string(i)).c_str());
            if (i % 3 == 0)
                p->SetVersion(i);
            if (i % 7 == 0)
                p->SetPublished(0);
            Persist(p);
            projects.push_back(p);
        }
        RunFlush();
        size_t inserts = 0;
        for (const std::string& s : db.statements)
            inserts += s.find("INSERT") != std::string::npos ? 1 : 0;
        EXPECT_EQ(inserts, c.statements);
        for (int i = 0; i < 40; ++i)
        {
            EXPECT_EQ(projects[i]->GetId(), i + 1) << i;
            const std::string stored =
                Rows(("SELECT name, description, typeof(description), version, typeof(version), active, "
                      "typeof(active), published, typeof(published), main_diagram_id FROM Project WHERE id = " +
                      std::to_string(i + 1))
                         .c_str());
            const std::string expected = "p" + std::to_string(i) + "|" +
                                         (i % 2 ? "d" + std::to_string(i) : std::string("it's")) + "|text|" +
                                         (i % 3 == 0 ? std::to_string(i) + "|integer" : c.versionLeftOut) + "|" +
                                         "0|integer|" + (i % 7 == 0 ? "0" : "1") + "|integer|(NULL)";
            EXPECT_EQ(stored, expected) << i;
        }
        LetGo();
    }
}

// A multi-row statement stops at the row that breaks a constraint and keeps the rows before it;
// that row then goes alone, so the failure is the one its own row gives, no row is sent twice, and
// the flush leaves store and objects as before.
TEST_F(Flush, FailedMultiRowInsertNamesItsRowAndLeavesAllAsBefore)
{
    struct Case
    {
        int rows;
        int failingAt;
        const char* breaks; // the name taken by a row before the batch ("taken") or in it
    } cases[] = {
        {1, 0, "taken"},   {5, 3, "taken"},   {40, 0, "taken"},  {40, 3, "taken"},
        {40, 31, "taken"}, {40, 32, "taken"}, {40, 39, "taken"}, {40, 35, "p2"},
    };
    std::string alone;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, failing at " + std::to_string(c.failingAt));
        db.Exec("DELETE FROM Diagram; DELETE FROM Project; DELETE FROM sqlite_sequence;"
                "INSERT INTO Project(name, active) VALUES ('taken', 0);");
        db.statements.clear();
        const std::vector<CProject*> projects = PersistBatch(c.rows, c.failingAt, c.breaks);
        const std::string message = ThrownMessage([&] { RunFlush(); });
        EXPECT_NE(message, "");
        // The first case's row goes alone: every failure is the one a row gives by itself.
        if (alone.empty())
            alone = message;
        EXPECT_EQ(message, alone);
        EXPECT_EQ(db.statements.back(), "ROLLBACK TRANSACTION");
        for (int i = 0; i < c.rows; ++i)
        {
            if ("p" + std::to_string(i) == c.breaks)
                continue;
            if (i < c.failingAt)
                EXPECT_EQ(TimesSent(i), 1u) << i;
            else if (i > c.failingAt)
            {
                EXPECT_LE(TimesSent(i), 1u) << i;
            }
        }
        EXPECT_EQ(Rows("SELECT id, name FROM Project"), "1|taken");
        ExpectNewAgainAndLetGo(projects);
    }
}

// A trigger's own rows are no rows of the statement: a failed multi-row insert into a table whose
// trigger writes rows elsewhere, or refuses a row after it went in, still names its row and rolls
// everything back, the trigger's rows too.
TEST_F(Flush, FailedMultiRowInsertIntoATableWithATriggerNamesItsRow)
{
    db.Exec("CREATE TABLE ProjectLog(name TEXT);"
            "INSERT INTO Project(name, active) VALUES ('taken', 0);");
    struct Case
    {
        const char* trigger;
        const char* breaks; // the failing row's name
    } triggers[] = {
        {"AFTER INSERT ON Project BEGIN INSERT INTO ProjectLog(name) VALUES (NEW.name); END", "taken"},
        {"AFTER INSERT ON Project BEGIN INSERT INTO ProjectLog(name) VALUES (NEW.name), (NEW.name); END", "taken"},
        {"AFTER INSERT ON Project WHEN NEW.name = 'refused' BEGIN SELECT RAISE(FAIL, 'refused'); END", "refused"},
        {"AFTER INSERT ON Project BEGIN INSERT INTO ProjectLog(name) VALUES (NEW.name); "
         "SELECT RAISE(FAIL, 'refused') WHERE NEW.name = 'refused'; END",
         "refused"},
    };
    for (const Case& t : triggers)
    {
        db.Exec("DROP TRIGGER IF EXISTS watch;");
        db.Exec(("CREATE TRIGGER watch " + std::string(t.trigger) + ";").c_str());
        std::string alone;
        for (const int rows : {1, 40})
            for (const int failingAt : {0, 3, 20, 39})
            {
                if (failingAt >= rows)
                    continue;
                SCOPED_TRACE(std::string(t.trigger) + ", " + std::to_string(rows) + " rows, failing at " +
                             std::to_string(failingAt));
                db.statements.clear();
                const std::vector<CProject*> projects = PersistBatch(rows, failingAt, t.breaks);
                const std::string message = ThrownMessage([&] { RunFlush(); });
                EXPECT_NE(message, "");
                // The row alone comes first: the failure is always the one the row gives by itself.
                if (alone.empty())
                    alone = message;
                EXPECT_EQ(message, alone);
                EXPECT_EQ(db.statements.back(), "ROLLBACK TRANSACTION");
                for (int i = 0; i < failingAt; ++i)
                    EXPECT_EQ(TimesSent(i), 1u) << i;
                EXPECT_EQ(Rows("SELECT id, name FROM Project"), "1|taken");
                EXPECT_EQ(Rows("SELECT count(*) FROM ProjectLog"), "0");
                ExpectNewAgainAndLetGo(projects);
            }
    }
}

TEST_F(Flush, UnchangedUpdateSendsNothingButRunsItsHooks)
{
    db.Exec("INSERT INTO Project(id, name, active) VALUES (3, 'p', 0);");
    db.statements.clear();
    CHookedProject* p = Loaded<CHookedProject>(3, "p");
    queue.Attach(p);
    RunFlush();
    EXPECT_EQ(CompactSql(db.statements), (SqlTexts{"BEGIN TRANSACTION", "COMMIT TRANSACTION"}));
    EXPECT_EQ(p->preUpdates, 1);
    EXPECT_EQ(p->postUpdates, 1);
}

TEST_F(Flush, DeletionQueuedByAHookIsWrittenInTheSameFlush)
{
    db.Exec("INSERT INTO Project(id, name, active) VALUES (1, 'p', 0);"
            "INSERT INTO Diagram(id, name, project_id) VALUES (2, 'd', 1);");
    db.statements.clear();
    CProject* p = Loaded<CProject>(1, "p");
    CHookedDiagram* d = Loaded<CHookedDiagram>(2, "d");
    d->onRemove = [&] { queue.Remove(p); };
    queue.Remove(d);
    RunFlush();
    EXPECT_EQ(CompactSql(db.statements), (SqlTexts{"BEGIN TRANSACTION", "DELETE FROM [Diagram] WHERE [id] IN (2);",
                                                   "DELETE FROM [Project] WHERE [id] IN (1);", "COMMIT TRANSACTION"}));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(Flush, LinkEntityRowsAreDeletedOneByOne)
{
    db.Exec("INSERT INTO DiagramTag(diagram_id, tag_id) VALUES (1, 2), (1, 3), (4, 2);");
    db.statements.clear();
    for (int tag : {2, 3})
    {
        CDiagramTag* link = new CDiagramTag();
        handles.emplace_back(new XOrmObjectBase(link));
        link->GetHolder().m_key.m_diagramId.SetCurrentValue(1);
        link->GetHolder().m_key.m_tagId.SetCurrentValue(tag);
        link->GetHolder().m_diagram.GetAssociationKey().GetColumn().SetCurrentValue(1);
        link->GetHolder().m_tag.GetAssociationKey().GetColumn().SetCurrentValue(tag);
        link->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
        identityMap.AddObject(link, Orm::IdentityMapBoth);
        queue.Remove(link);
    }
    ASSERT_EQ(ThrownMessage([&] { RunFlush(); }), "");
    const SqlTexts sql = CompactSql(db.statements);
    ASSERT_EQ(sql.size(), 3u);
    EXPECT_EQ(sql[1].find("DELETE FROM [DiagramTag]"), 0u);
    EXPECT_EQ(Rows("SELECT diagram_id, tag_id FROM DiagramTag"), "4|2");
}

TEST_F(Flush, RequiredLinkToAnObjectNotWrittenNamesTheEntity)
{
    CProject* p = Make<CProject>("never persisted");
    CDiagram* d = Make<CDiagram>("d");
    d->SetProject(p);
    Persist(d);
    EXPECT_EQ(ThrownMessage([&] { RunFlush(); }),
              "Serialization of ORM objects failed. An object of entity [Diagram] requires an object that is not "
              "written.");
    EXPECT_EQ(db.statements.back(), "ROLLBACK TRANSACTION");
}

} // namespace
