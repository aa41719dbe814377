// The repositories of projects, modules, entities, fields and indexes on a unique in-memory store:
// find-or-create, free names, the temporary module, the namespace search, inheritance walks
// (cycles included), load order, module paths, and the project-wide statements read back with the
// sqlite3 tool from a copy of the store.
#include "EditorBase/OrmModel/CUndoRedoAction.h"
#include "EditorBase/OrmModel/CUndoRedoActionRepository.h"
#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CIndexFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndexRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/ProjectModel.h"
#include "vkLibraries/vkDatabase/connection/connection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace ModelTest;

// A null text gets its own marker so that a check can tell it from an empty one. The length is
// passed along, so a zero character inside the text does not cut it short.
std::string Txt(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString(), text.GetLength());
}

// The names come in list order, so a comparison with the result checks the order as well as the
// content.
template <class TArray>
std::vector<std::string> Names(TArray list)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < list->GetCount(); ++i)
        names.push_back(Txt(list->GetAt(i)->GetName()));
    return names;
}

// A store with two projects of one configuration; the repositories on its entity manager.
struct stRepositoryStore
{
    // Leaves both projects written with their ids set, so a test can use GetId() at once. Both
    // carry the same name and path and can only be told apart by id; project is persisted before
    // other, and the recovery list is expected in that order.
    explicit stRepositoryStore(const char* name) : store(name), em(store)
    {
        OrmModel::XOrmFramework orm;
        orm->SetName("Doctrine2");
        OrmModel::XMvcFramework mvc;
        mvc->SetName("Symfony");
        // The element type is spelled out because the two pointers differ in type, and a plain
        // braced list of them would not compile in a range for.
        for (Velkor::Orm::IOrmObject* object : std::vector<Velkor::Orm::IOrmObject*>{orm.GetPtr(), mvc.GetPtr()})
            em.Persist(object);
        // The loop runs over addresses so that the members themselves are filled and not copies of
        // their handles.
        for (OrmModel::XProject* p : {&project, &other})
        {
            // A configuration belongs to one project.
            OrmModel::XProjectCfg cfg;
            cfg->SetOrm(orm);
            cfg->SetMvc(mvc);
            em.Persist(cfg.GetPtr());
            (*p)->SetProjectCfg(cfg);
            (*p)->SetName("P");
            (*p)->SetFullFileName("/work/p/model.xml");
            em.Persist(p->GetPtr());
        }
        Flush();
    }
    // A flush whose failure is shown with its statement.
    void Flush()
    {
        // The diagnostic text is recorded first and the exception then goes on, so the test ends
        // here and does not continue on a half-written store.
        try
        {
            em.Flush();
        }
        catch (const Velkor::CException& e)
        {
            ADD_FAILURE() << Txt(e.GetDiagnosticInformation());
            throw;
        }
    }
    template <class T>
    T& Repository()
    {
        // The repository comes from the entity manager's own map, by type, and is bound to that
        // manager on each call. Tests therefore get a reference that works on the same loaded
        // objects as em.
        T& repository = em.GetRepositoriesMap().GetRepository<T>();
        repository.SetEntityManager(&em);
        return repository;
    }
    OrmModel::CModuleRepository& Modules() { return Repository<OrmModel::CModuleRepository>(); }
    OrmModel::CEntityRepository& Entities() { return Repository<OrmModel::CEntityRepository>(); }
    OrmModel::CFieldRepository& Fields() { return Repository<OrmModel::CFieldRepository>(); }
    // Reads the store through its keeper connection and not through the entity manager, so changes
    // have to be flushed before they show here. The columns of a row come joined with "|".
    std::vector<std::string> Rows(const std::string& sql) { return store.keeper.Rows(sql.c_str()); }
    // A module with a local namespace, written.
    OrmModel::XModule Module(const char* localName, const char* localNamespace)
    {
        // The module always goes into project, never into other. A second call with the same name
        // gets the existing module and only replaces its namespace.
        OrmModel::XModule module = Modules().GetOrCreate(project, localName);
        module->SetLocalNamespace(localNamespace);
        Flush();
        return module;
    }
    OrmModel::XEntity Entity(OrmModel::XModule module, const char* name)
    {
        OrmModel::XEntity entity = Entities().GetOrCreate(module, name);
        // The flush gives the entity its id, which the callers use in look-ups and in SQL text.
        Flush();
        return entity;
    }
    // The derived entity takes the base entity as its base.
    void Derive(OrmModel::XEntity derived, OrmModel::XEntity base)
    {
        // A base entity has one parent record, shared by the entities derived from it. With false
        // the call may give an empty handle; the record is then filled and persisted here, and a
        // later call for the same base finds it again.
        OrmModel::XInheritanceParent parent = base->GetInheritanceParent(false);
        if (parent.IsEmpty())
        {
            parent->SetBaseEntity(base);
            em.Persist(parent.GetPtr());
        }
        // Each call adds one child record that ties the derived entity to the parent record of its
        // base. Nothing checks for a cycle, and the tests use this to build one.
        OrmModel::XInheritanceChild child;
        child->SetChildEntity(derived);
        child->SetInheritanceParent(parent);
        em.Persist(child.GetPtr());
        Flush();
    }
    // A copy of the store in a file, for the sqlite3 tool.
    std::string Dump()
    {
        // The copy is a snapshot: it holds what was flushed before the call and does not follow
        // later changes. An empty answer from the writer means success; any other text is reported
        // as a failure, and the path is returned all the same.
        const std::string copy = folder.path().toStdString() + "/store.db";
        EXPECT_EQ(OrmWriteTest::WriteStoreCopy(*em.GetDatabaseConnection(), copy), "");
        return copy;
    }
    // What the sqlite3 tool prints for the statement on the copy, without the last line end.
    std::string Sqlite3(const std::string& copy, const std::string& sql)
    {
        // The statement goes through a script file, so quotes in it never meet the shell. Only the
        // two paths stand in the command line, each in single quotes.
        const std::string script = folder.path().toStdString() + "/script.sql";
        FILE* file = std::fopen(script.c_str(), "w");
        std::fputs(sql.c_str(), file);
        std::fclose(file);
        std::string output = CommandOutput("sqlite3 '" + copy + "' < '" + script + "'");
        // Just one line end is dropped. An answer of several rows keeps the line ends between
        // them, and an empty answer stays empty.
        if (!output.empty() && output.back() == '\n')
            output.pop_back();
        return output;
    }

    // The order of the members matters: they are built from top to bottom, and em is built from
    // store, so store has to stand first. On the way out em goes before the store it uses.
    CModelStore store;
    CModelEntityManager em;
    OrmModel::XProject project;
    OrmModel::XProject other;
    QTemporaryDir folder;
};

TEST(ModuleRepository, FindsAcrossAsciiCaseCountsOnAndMakesTmpOnlyOnDemand)
{
    stRepositoryStore s("moduleRepository");
    OrmModel::CModuleRepository& modules = s.Modules();
    // "MODEL" in one project and "Model" in the other are two modules. Asking the first project
    // for "Model" must give back "MODEL", so the look-up ignores case but stays inside the
    // project; the count of 2 shows that no third row was made.
    OrmModel::XModule upper = modules.GetOrCreate(s.project, "MODEL");
    modules.GetOrCreate(s.other, "Model");
    s.Flush();
    EXPECT_EQ(modules.GetOrCreate(s.project, "Model").GetPtr(), upper.GetPtr());
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Module").at(0), "2");

    EXPECT_EQ(Txt(modules.CreateUnique(s.project, "Free")->GetName()), "Free");
    modules.GetOrCreate(s.project, "Model2");
    s.Flush();
    // "Model" is taken by "MODEL" and "Model2" by the module just written, so the first free name
    // is "Model3". The local name has to follow the changed name.
    OrmModel::XModule third = modules.CreateUnique(s.project, "Model");
    s.Flush();
    EXPECT_EQ(Txt(third->GetName()) + "|" + Txt(third->GetLocalName()), "Model3|Model3");
    // A taken name that ends in digits is counted on from the name reached, not from the first.
    modules.GetOrCreate(s.project, "Item7");
    modules.GetOrCreate(s.project, "Item8");
    s.Flush();
    // "Item7" is taken and leads to "Item8", which is taken too and leads to "Item9".
    EXPECT_EQ(Txt(modules.CreateUnique(s.project, "Item7")->GetName()), "Item9");

    // With false the call only looks. The flush after it would write a module left pending by
    // mistake, and the count would then not be 0.
    EXPECT_TRUE(modules.GetTemporaryModule(s.project, false).IsEmpty());
    s.Flush();
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Module WHERE name = 'tmp'").at(0), "0");
    OrmModel::XModule tmp = modules.GetTemporaryModule(s.project, true);
    s.Flush();
    // The stored name stays "tmp", so that the look-up finds it again.
    EXPECT_EQ(s.Rows("SELECT name, localName, project_id = ownerProject_id FROM Module WHERE id = " +
                     std::to_string(tmp->GetId())),
              std::vector<std::string>{"tmp|tmp|1"});
    EXPECT_EQ(modules.GetTemporaryModule(s.project, false).GetPtr(), tmp.GetPtr());
    // After Clear the module has to be loaded again, so the check compares ids; before it, the
    // same object was expected and pointers could be compared.
    s.em.Clear();
    EXPECT_EQ(s.Modules().GetTemporaryModule(s.project, false)->GetId(), tmp->GetId());

    EXPECT_EQ(s.Modules().GetProjectId(upper->GetId()), s.project->GetId());
    // An id without a row gives 0x7FFFFFFE, not 0 and not an exception. The entity and field
    // repositories answer in the same way.
    EXPECT_EQ(s.Modules().GetProjectId(999), 0x7FFFFFFE);
}

TEST(ModuleRepository, DirectListsAndExportCount)
{
    stRepositoryStore s("moduleLists");
    OrmModel::XModule module = s.Module("M", "M");
    OrmModel::XModule another = s.Module("N", "N");
    OrmModel::XRegion region;
    region->SetCaption("R");
    region->SetModule(module);
    s.em.Persist(region.GetPtr());
    OrmModel::XEntity a = s.Entity(module, "A");
    OrmModel::XEntity inRegion = s.Entity(module, "B");
    // The entity is created directly in the module and moved into the region afterwards. Its full
    // name does not change by this: it stays \M\B, as the region adds nothing to it.
    inRegion->SetRegion(region);
    s.em.Persist(inRegion.GetPtr());
    s.Entity(another, "C");
    s.Flush();
    // ifnull is needed because joining a null region id with || would make the whole row null in
    // SQLite.
    EXPECT_EQ(s.Rows("SELECT name || '|' || ifnull(region_id, '-') FROM Entity ORDER BY id"),
              (std::vector<std::string>{"\\M\\A|-", "\\M\\B|1", "\\N\\C|-"}));
    // An entity in a region does not count as a direct entity of its module, so B is missing. The
    // repository and the module itself must agree on that.
    EXPECT_EQ(Names(s.Modules().GetDirectModuleEntities(module)), std::vector<std::string>{"\\M\\A"});
    EXPECT_EQ(Names(module->GetEntitiesInModule()), std::vector<std::string>{"\\M\\A"});
    EXPECT_EQ(module->GetCollectionsInModule()->GetCount(), 0u);

    EXPECT_EQ(s.Modules().GetNumberOfModulesWithExportSettings(s.project->GetId()), 0);
    module->SetRelativeImportExportPath("gen");
    s.em.Persist(module.GetPtr());
    s.Flush();
    // A relative export path alone does not make the module count: the number stays 0 even after
    // the path is written.
    EXPECT_EQ(s.Modules().GetNumberOfModulesWithExportSettings(s.project->GetId()), 0);
}

TEST(ModulePaths, ResolveUnderTheProjectFolderAndStayInsideIt)
{
    // No store is needed here: the paths follow from the project's file name and the module's own
    // fields.
    OrmModel::XProject project;
    project->SetFullFileName("/work/p/model.xml");
    OrmModel::XModule module;
    module->SetProject(project);
    // Without a storage path the module falls back to the folder of the project file.
    EXPECT_EQ(Txt(module->GetAbsoluteParentExportPath().GetAsString()), "/work/p");
    module->SetRelativeStoragePath("mods/a.xml");
    module->SetRelativeImportExportPath("gen");
    EXPECT_EQ(Txt(module->GetAbsoluteStoragePath().GetAsString()), "/work/p/mods/a.xml");
    // Once the module has a file of its own, exports start from the folder of that file:
    // mods/a.xml gives /work/p/mods, and the export path gen below it gives /work/p/mods/gen.
    EXPECT_EQ(Txt(module->GetAbsoluteParentExportPath().GetAsString()), "/work/p/mods");
    EXPECT_EQ(Txt(module->GetAbsoluteExportPath().GetAsString()), "/work/p/mods/gen");
    // An absolute export path is taken as it stands and is not joined to the module's folder.
    module->SetRelativeImportExportPath("/abs/out");
    EXPECT_EQ(Txt(module->GetAbsoluteExportPath().GetAsString()), "/abs/out");
    // The setter stores the path relative to the project folder, so /work/p/sub/b.xml becomes
    // sub/b.xml. An empty path clears the field to null, not to an empty text.
    module->SetAbsoluteStoragePath(Velkor::CFilePath("/work/p/sub/b.xml"));
    EXPECT_EQ(Txt(module->GetRelativeStoragePath()), "sub/b.xml");
    module->SetAbsoluteStoragePath(Velkor::CFilePath());
    EXPECT_TRUE(module->GetRelativeStoragePath().IsNull());

    // A storage path from a document that leads out of the project folder is refused.
    for (const char* outside : {"../../x.xml", "mods/../../x.xml"})
    {
        // Seen from /work/p the first path leads to /x.xml. The second begins inside the folder
        // but ends at /work/x.xml, so looking only at the start of the path would not catch it.
        module->SetRelativeStoragePath(outside);
        std::string raised;
        try
        {
            module->GetAbsoluteStoragePath();
        }
        catch (const Velkor::CException& e)
        {
            raised = Txt(e.GetMessage());
        }
        // If nothing is thrown, raised stays empty, the search finds nothing and the check fails;
        // a missing exception is therefore noticed too.
        EXPECT_NE(raised.find("leaves the project folder [/work/p]"), std::string::npos) << outside << ": " << raised;
    }
    // Going up is allowed as long as the result stays inside: mods/../a.xml ends at /work/p/a.xml.
    // The check normalizes the path first, since the returned one may still contain the "..".
    module->SetRelativeStoragePath("mods/../a.xml");
    EXPECT_EQ(Txt(module->GetAbsoluteStoragePath().GetNormalizedPath().GetAsString()), "/work/p/a.xml");
}

TEST(EntityRepository, NamesTakeTheLeadingBackslashAndTheSearchClimbsTheNamespaces)
{
    stRepositoryStore s("entitySearch");
    OrmModel::XModule app = s.Module("App", "App");
    OrmModel::CEntityRepository& entities = s.Entities();
    // The name is given without the leading backslash and stored with it, and the local name is
    // the part after the last backslash. Both spellings must lead to the same entity, or a second
    // one would be created.
    OrmModel::XEntity person = entities.GetOrCreate(app, "App\\Person");
    s.Flush();
    EXPECT_EQ(Txt(person->GetName()) + "|" + Txt(person->GetLocalName()), "\\App\\Person|Person");
    EXPECT_EQ(entities.GetOrCreate(app, "\\App\\Person").GetPtr(), person.GetPtr());
    // Full-name search does not add the module's namespace, so "Person" finds nothing. In the
    // other mode a leading backslash marks a full name, so "\Person" does not find \App\Person
    // either.
    EXPECT_TRUE(entities.SearchForEntity(s.project, app, "Person", OrmModel::SearchFullName).IsEmpty());
    EXPECT_TRUE(
        entities.SearchForEntity(s.project, app, "\\Person", OrmModel::SearchLocalNameInParentNamespaces).IsEmpty());

    // Candidates named Item in several namespaces, in id order.
    auto candidate = [&](const char* moduleName, const char* ns) {
        OrmModel::XModule module = s.Module(moduleName, ns);
        return s.Entity(module, "Item");
    };
    OrmModel::XEntity inOther = candidate("O", "Other");
    OrmModel::XEntity inSub = candidate("S", "App\\Model\\Sub");
    OrmModel::XEntity inCore = candidate("C", "App\\Core");
    struct Case
    {
        const char* asking;
        OrmModel::CEntity* expected;
    };
    // App\Model has no Item itself but one below it, in Sub. App\Core\Deep has none, so the search
    // climbs one step to App\Core. Else has no related namespace at all and ends with the first
    // Item by id, the one in Other, and so does the empty namespace.
    for (const Case& c :
         {Case{"App\\Model", inSub.GetPtr()}, Case{"App\\Mod", inSub.GetPtr()},
          Case{"App\\Core\\Deep", inCore.GetPtr()}, Case{"Else", inOther.GetPtr()}, Case{"", inOther.GetPtr()}})
    {
        // The asking module is never persisted; the search needs only its namespace.
        OrmModel::XModule asking;
        // The empty case is kept apart so that the namespace becomes an empty text and not a lone
        // backslash.
        asking->SetNamespace(std::string(c.asking).empty() ? XString("")
                                                           : XString(("\\" + std::string(c.asking)).c_str()));
        EXPECT_EQ(
            entities.SearchForEntity(s.project, asking, "Item", OrmModel::SearchLocalNameInParentNamespaces).GetPtr(),
            c.expected)
            << c.asking;
    }
    // An empty module handle must give the same answer as a module with an empty namespace.
    EXPECT_EQ(
        entities.SearchForEntity(s.project, OrmModel::XModule(), "Item", OrmModel::SearchLocalNameInParentNamespaces)
            .GetPtr(),
        inOther.GetPtr());

    // A missing entity goes into "tmp" when the flag is set, even with a module given.
    OrmModel::XEntity ghost =
        entities.GetOrCreate(s.project, app, "Ghost", OrmModel::SearchLocalNameInParentNamespaces, true);
    s.Flush();
    EXPECT_EQ(Txt(ghost->GetModule(false)->GetName()), "tmp");
    // A qualified placeholder in "tmp" keeps its full name through the insert hooks.
    OrmModel::XEntity qualified =
        entities.GetOrCreate(s.project, app, "App\\Model\\User", OrmModel::SearchLocalNameInParentNamespaces, true);
    s.Flush();
    // The namespace comes from the entity's own qualified name and not from the module "tmp" that
    // holds it.
    EXPECT_EQ(Txt(qualified->GetName()) + "|" + Txt(qualified->GetNamespace()), "\\App\\Model\\User|\\App\\Model");
    EXPECT_EQ(entities.SearchForEntity(s.project, app, "\\App\\Model\\User", OrmModel::SearchFullName).GetPtr(),
              qualified.GetPtr());
    // The form without a module also puts a new entity into "tmp".
    EXPECT_EQ(Txt(entities.GetOrCreate(s.project, "Lost")->GetModule(false)->GetName()), "tmp");
    std::string raised;
    try
    {
        entities.GetOrCreate(app, "");
    }
    catch (const Velkor::CException& e)
    {
        raised = Txt(e.GetMessage());
    }
    // rfind with start position 0 can match only at the very beginning, so this tests that the
    // message starts with the given text.
    EXPECT_EQ(raised.rfind("Can't get object[", 0), 0u) << raised;
}

TEST(EntityRepository, FreeNamesInheritanceWalksAndLoadOrder)
{
    stRepositoryStore s("entityWalks");
    OrmModel::XModule module = s.Module("M", "");
    OrmModel::XModule second = s.Module("N", "");
    s.Entity(module, "Person");
    s.Entity(second, "Person2");
    // "Person2" lies in the other module and still blocks the name. Both modules have an empty
    // namespace, so the full names would be the same, and the next free one is "Person3".
    OrmModel::XEntity third = s.Entities().CreateUnique(module, "Person");
    s.Flush();
    EXPECT_EQ(Txt(third->GetName()), "Person3");
    s.Entity(module, "Item7");
    s.Entity(module, "Item8");
    s.Flush();
    EXPECT_EQ(Txt(s.Entities().CreateUnique(module, "Item7")->GetName()), "Item9");
    EXPECT_EQ(third->GetModule(false).GetPtr(), module.GetPtr());

    OrmModel::XEntity a = s.Entity(module, "A");
    OrmModel::XEntity b = s.Entity(module, "B");
    OrmModel::XEntity d = s.Entity(module, "D");
    // The chain is D, B, A, with its lower link written first. The walk lists the entity itself
    // and then its bases from the nearest on; an unknown id gives an empty list without even the
    // entity itself.
    s.Derive(d, b);
    s.Derive(b, a);
    EXPECT_EQ(Names(s.Entities().GetBaseEntitiesAndSelf(d->GetId())), (std::vector<std::string>{"D", "B", "A"}));
    EXPECT_EQ(Names(s.Entities().GetBaseEntitiesAndSelf(a->GetId())), std::vector<std::string>{"A"});
    EXPECT_EQ(s.Entities().GetBaseEntitiesAndSelf(999)->GetCount(), 0u);
    EXPECT_FALSE(s.Entities().HasPrimaryKeyField(d));
    // The key is put on A, two steps above D. HasPrimaryKeyField is false for D before this and
    // true after it, so it must look through the whole chain.
    OrmModel::XField id = s.Fields().GetOrCreate(a, "id");
    id->SetPrimaryKey(true);
    s.em.Persist(id.GetPtr());
    s.Flush();
    EXPECT_TRUE(s.Entities().HasPrimaryKeyField(d));
    EXPECT_EQ(s.Entities().GetProjectId(d->GetId()), s.project->GetId());
    EXPECT_EQ(s.Entities().GetProjectId(999), 0x7FFFFFFE);

    // A cycle from a document (X derives from Y, Y from X) ends the walks.
    OrmModel::XEntity x = s.Entity(module, "X");
    OrmModel::XEntity y = s.Entity(module, "Y");
    s.Derive(x, y);
    s.Derive(y, x);
    // X leads to Y and Y back to X. The walk stops when it meets X again, so each name comes once.
    EXPECT_EQ(Names(s.Entities().GetBaseEntitiesAndSelf(x->GetId())), (std::vector<std::string>{"X", "Y"}));
    EXPECT_FALSE(s.Entities().HasPrimaryKeyField(x));
    // Starting from false, the flag can become true only through the call. The look-up follows the
    // same cycle, finds nothing, and must then create the field on X itself and not on Y.
    bool created = false;
    OrmModel::XField made = s.Fields().GetOrCreate(x, "nowhere", &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(made->GetEntity(false).GetPtr(), x.GetPtr());

    // Load order: nulls first, then by number, ties by id; entities of regions left out.
    OrmModel::XModule ordered = s.Module("L", "");
    OrmModel::XRegion region;
    region->SetCaption("R");
    region->SetModule(ordered);
    s.em.Persist(region.GetPtr());
    // Y1 comes first although 0x7FFFFFFE is the largest number here: the value is stored as null.
    // Z1 and T1 share 1 and stay in the order of their ids, and X1 with 2 comes last.
    const std::vector<std::pair<const char*, int>> rows = {{"X1", 2}, {"Y1", 0x7FFFFFFE}, {"Z1", 1}, {"T1", 1}};
    for (const auto& row : rows)
    {
        OrmModel::XEntity entity = s.Entity(ordered, row.first);
        entity->SetInnerLoadOrder(row.second);
        s.em.Persist(entity.GetPtr());
    }
    OrmModel::XEntity inRegion = s.Entity(ordered, "W1");
    inRegion->SetRegion(region);
    s.em.Persist(inRegion.GetPtr());
    s.Flush();
    EXPECT_EQ(Names(s.Entities().GetEntitiesOrderedByLoadOrder(ordered, OrmModel::XRegion())),
              (std::vector<std::string>{"Y1", "Z1", "T1", "X1"}));
    // With an empty module handle and a region, the list holds the entities of that region, which
    // the call for the module leaves out.
    EXPECT_EQ(Names(s.Entities().GetEntitiesOrderedByLoadOrder(OrmModel::XModule(), region)),
              std::vector<std::string>{"W1"});
    // The store's own ascending order, as sqlite3 gives it.
    EXPECT_EQ(CommandOutput("sqlite3 '" + s.Dump() + "' \"SELECT name FROM Entity WHERE module_id = " +
                            std::to_string(ordered->GetId()) + " AND region_id IS NULL ORDER BY innerLoadOrder, id\""),
              "Y1\nZ1\nT1\nX1\n");
}

TEST(FieldRepository, FindsAlongTheChainAndMakesFreeNamesOnTheEntity)
{
    stRepositoryStore s("fieldRepository");
    OrmModel::XModule module = s.Module("M", "");
    OrmModel::XEntity base = s.Entity(module, "Base");
    OrmModel::XEntity derived = s.Entity(module, "Derived");
    s.Derive(derived, base);
    OrmModel::CFieldRepository& fields = s.Fields();
    OrmModel::XField code = fields.GetOrCreate(base, "code");
    s.Flush();
    // The flag starts as true so that only the call can make it false. The field of the base
    // entity is returned for the derived one, and no copy is made there.
    bool created = true;
    EXPECT_EQ(fields.GetOrCreate(derived, "code", &created).GetPtr(), code.GetPtr());
    EXPECT_FALSE(created);
    EXPECT_EQ(fields.GetOrCreate(base, "code", &created).GetPtr(), code.GetPtr());

    // The base entity's name is not free on the derived entity: the new field is code2, on it.
    OrmModel::XField unique = fields.CreateUnique(derived, "code");
    s.Flush();
    EXPECT_EQ(Txt(unique->GetName()), "code2");
    EXPECT_EQ(unique->GetEntity(false).GetPtr(), derived.GetPtr());
    // "code" is taken by the base entity and "code2" by the field made above, so the count goes on
    // to "code3".
    EXPECT_EQ(Txt(fields.CreateUnique(derived, "code")->GetName()), "code3");
    EXPECT_EQ(Txt(fields.CreateUnique(derived, "free")->GetName()), "free");
    s.Flush();
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Field WHERE entity_id = " + std::to_string(base->GetId())).at(0), "1");

    // The list covers the entity's own fields only: "code" belongs to the base entity and does not
    // appear.
    EXPECT_EQ(Names(fields.GetFieldsOrderedBySortOrder(derived)), (std::vector<std::string>{"code2", "code3", "free"}));
    // A taken name that ends in digits is counted on from the name reached.
    EXPECT_EQ(Txt(fields.CreateUnique(derived, "code2")->GetName()), "code4");
    s.Flush();
    EXPECT_EQ(Txt(fields.GetFieldNamesByIds({})), "");
    EXPECT_EQ(Txt(fields.GetFieldNamesByIds({code->GetId(), unique->GetId()})), "code,code2");
    // The entity id is the second argument here, while the index repository takes it first.
    // "CODE2" clashes with "code2", so case is ignored. With 0x7FFFFFFE in place of the entity id
    // the existing name counts as free.
    EXPECT_FALSE(fields.CheckNameUniqueness(0x7FFFFFFE, derived->GetId(), "CODE2"));
    EXPECT_TRUE(fields.CheckNameUniqueness(0x7FFFFFFE, 0x7FFFFFFE, "code2"));
    EXPECT_EQ(fields.GetOwnerEntityId(code->GetId()), base->GetId());
    EXPECT_EQ(fields.GetProjectId(999), 0x7FFFFFFE);

    // This entity is never persisted, so the key field can come only from the list in the object.
    // Both sides of the relation are set by hand for that reason.
    OrmModel::XEntity fresh;
    OrmModel::XField key;
    key->SetName("k");
    key->SetPrimaryKey(true);
    key->SetEntity(fresh);
    fresh->AddFields(key);
    EXPECT_EQ(Names(fields.GetPrimaryKeyFields(fresh)), std::vector<std::string>{"k"});
}

TEST(IndexRepository, IndexesByNameAndAnIndexGoesWithItsLastField)
{
    stRepositoryStore s("indexRepository");
    OrmModel::XModule module = s.Module("M", "");
    OrmModel::XEntity entity = s.Entity(module, "E");
    OrmModel::XField a = s.Fields().GetOrCreate(entity, "a");
    OrmModel::XField b = s.Fields().GetOrCreate(entity, "b");
    OrmModel::CIndexRepository& indexes = s.Repository<OrmModel::CIndexRepository>();
    OrmModel::XIndex index = indexes.GetOrCreate(entity, "ix");
    // Nothing has been flushed yet, so the repository must also find an index that is still
    // waiting to be written. Otherwise the same name would be created twice.
    EXPECT_EQ(indexes.GetOrCreate(entity, "ix").GetPtr(), index.GetPtr());
    s.Flush();
    EXPECT_EQ(Txt(indexes.CreateUnique(entity, "ix")->GetName()), "ix2");
    s.Flush();
    EXPECT_EQ(Txt(indexes.CreateUnique(entity, "ix")->GetName()), "ix3");
    EXPECT_FALSE(indexes.CheckNameUniqueness(entity->GetId(), 0x7FFFFFFE, "IX"));
    // Index names have to be unique only within their entity: under another entity id "ix" is
    // free.
    EXPECT_TRUE(indexes.CheckNameUniqueness(entity->GetId() + 1, 0x7FFFFFFE, "ix"));
    OrmModel::CIndexFieldRepository& members = s.Repository<OrmModel::CIndexFieldRepository>();
    OrmModel::XIndexField first = members.GetOrCreate(index, a);
    OrmModel::XIndexField second = members.GetOrCreate(index, b);
    // A pair of index and field has one member record; asking again gives the same object, here
    // too before any flush.
    EXPECT_EQ(members.GetOrCreate(index, a).GetPtr(), first.GetPtr());
    s.Flush();
    EXPECT_EQ(Txt(index->GetOrmObjectIdentification()), "Index");

    s.em.Remove(first.GetPtr());
    s.Flush();
    // The brackets are needed because INDEX is a keyword in SQL. The filter by name keeps "ix2"
    // and "ix3" out of the count.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM [Index] WHERE name = 'ix'").at(0), "1");
    // With the last member gone the index row must go as well, although the test never removes the
    // index itself.
    s.em.Remove(second.GetPtr());
    s.Flush();
    EXPECT_EQ(s.Rows("SELECT count(*) FROM [Index] WHERE name = 'ix'").at(0), "0");
}

TEST(ProjectRepository, WholeStoreStatementsAgreeWithSqlite3)
{
    stRepositoryStore s("projectRepository");
    OrmModel::XModule module = s.Module("M", "");
    for (const char* name : {"A", "B'C", "D"})
        s.Entity(module, name);
    // The field is created last, so its uid is expected to be the highest of all tables. An object
    // created after it would break the check on the maximum below.
    OrmModel::XField field = s.Fields().GetOrCreate(s.Entities().GetOrCreate(module, "A"), "f");
    s.Flush();
    OrmModel::CProjectRepository& projects = s.Repository<OrmModel::CProjectRepository>();
    const std::string copy = s.Dump();

    long long maximum = 0;
    // An empty table has no maximum, and sqlite3 would print nothing for it; ifnull turns that
    // into 0, as std::stoll throws on an empty text.
    for (const auto& table : OrmModel::ProjectModel::Get().GetEntities())
        maximum = std::max(maximum, std::stoll(s.Sqlite3(copy, "SELECT ifnull(max(uid), 0) FROM [" +
                                                                   Txt(table.second->GetName()) + "];")));
    EXPECT_EQ(static_cast<long long>(projects.GetMaximumUidFromWholeDatabase()), maximum);
    EXPECT_EQ(maximum, field->GetUid());

    // The separator is bound: quotes and statement text in it stay text.
    const std::string id = std::to_string(s.project->GetId());
    for (const std::string separator : {",", "', '", "'); DROP TABLE Entity; --"})
    {
        std::string quoted;
        // Only the statement for sqlite3 needs its quotes doubled, since the separator stands
        // there as a literal. The repository gets the separator as it is.
        for (char c : separator)
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        EXPECT_EQ(Txt(projects.GetAllEntityNamesCsv(s.project->GetId(), separator.c_str())),
                  s.Sqlite3(copy, "SELECT group_concat(name, '" + quoted +
                                      "') FROM Entity WHERE ownerProject_id = " + id + ";"))
            << separator;
    }
    // A project without entities gives null and not an empty text, as group_concat does over no
    // rows.
    EXPECT_TRUE(projects.GetAllEntityNamesCsv(s.other->GetId(), ",").IsNull());
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Entity").at(0), "3");

    OrmModel::stProjectSummary summary;
    EXPECT_TRUE(projects.GetProjectQuickSummary(s.project->GetId(), summary));
    EXPECT_EQ(Txt(summary.name) + "|" + Txt(summary.orm), "P|Doctrine2");
    EXPECT_EQ(summary.moduleCount, 1);
    EXPECT_EQ(summary.entityCount, 3);

    const char* entityType = OrmModel::ProjectModel::Entity::Get().GetStaticObjectType();
    // The pointers are compared, so the look-up must return the object already loaded and not a
    // second one for the same row.
    EXPECT_EQ(projects.GetModelObjectByTypeAndUid(entityType, field->GetEntity(false)->GetUid()).GetPtr(),
              static_cast<Velkor::Orm::IOrmObject*>(field->GetEntity(false).GetPtr()));
    EXPECT_TRUE(projects.GetModelObjectByTypeAndId(entityType, 999).IsEmpty());
    // A uid without an object is passed over without an error, so two uids give one object.
    std::set<long> uids{field->GetEntity(false)->GetUid(), 999999};
    EXPECT_EQ(projects.GetModelObjectsByTypeAndUids(entityType, uids)->GetCount(), 1u);
    std::set<long> none;
    EXPECT_EQ(projects.GetModelObjectsByTypeAndUids(entityType, none)->GetCount(), 0u);
    EXPECT_EQ(projects.GetRefferedModelObject(field.GetPtr(), entityType).GetPtr(),
              static_cast<Velkor::Orm::IOrmObject*>(field->GetEntity(false).GetPtr()));
    // Asking a project for a project gives nothing: the object itself does not count as one it
    // refers to.
    EXPECT_TRUE(
        projects
            .GetRefferedModelObject(s.project.GetPtr(), OrmModel::ProjectModel::Project::Get().GetStaticObjectType())
            .IsEmpty());

    // The call writes to the store itself: the rows are read right after it, with no flush
    // between.
    projects.InvalidateAllDirtyFlags();
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Entity WHERE tmpDirtyFlag <> 1").at(0), "0");
    EXPECT_EQ(projects.GetProjectIdsForRecovery(), (std::list<long>{s.project->GetId(), s.other->GetId()}));
}

TEST(EntityRepository, NameListsOfEntitiesTheirFieldsAliasesAndRelatives)
{
    stRepositoryStore s("entityNameLists");
    OrmModel::XModule module = s.Module("M", "");
    OrmModel::XEntity a = s.Entity(module, "A");
    OrmModel::XEntity b = s.Entity(module, "B");
    OrmModel::XEntity c = s.Entity(module, "C");
    OrmModel::XEntity lone = s.Entity(module, "Lone");
    s.Fields().GetOrCreate(a, "a1");
    s.Fields().GetOrCreate(a, "a2");
    s.Fields().GetOrCreate(b, "b1");
    // A points twice to B; C points to A; C derives from A.
    auto associate = [&](OrmModel::XEntity from, OrmModel::XEntity to, const char* owner, const char* inverse) {
        OrmModel::XAssociation association;
        association->SetFromEntity(from);
        association->SetToEntity(to);
        association->SetOwnerAlias(owner);
        association->SetInverseAlias(inverse);
        s.em.Persist(association.GetPtr());
    };
    associate(a, b, "ab1", "ba1");
    associate(a, b, "ab2", "ba2");
    associate(c, a, "ca", "ac");
    s.Flush();
    s.Derive(c, a);
    OrmModel::CEntityRepository& entities = s.Entities();

    const std::set<long> ab{a->GetId(), b->GetId()};
    const std::set<long> onlyC{c->GetId()};
    std::set<long> ids = ab;
    EXPECT_EQ(Txt(entities.GetEntityNamesByIdsCsv(ids, ", ")), "A, B");
    // The set must come back unchanged, because the following calls use it again.
    EXPECT_EQ(ids, ab);
    // The separator stands only between names, so the outer quotes are missing at both ends:
    // a1','a2','b1.
    EXPECT_EQ(Txt(entities.GetEntityFieldNamesByIdsCsv(ids, "','")), "a1','a2','b1");
    // Owner aliases of what points to A (then B), then inverse aliases of what starts from them.
    EXPECT_EQ(Txt(entities.GetEntityAliasesByIdsCsv(ids, ", ")), "ca, ab1, ab2, ba1, ba2");
    // Field names come first and the aliases follow. C has no fields and nothing points to it, so
    // its list is just "ac", without a separator in front.
    EXPECT_EQ(Txt(entities.GetEntityFieldNamesAndAliasesByIdsCsv(ids, ", ")), "a1, a2, b1, ca, ab1, ab2, ba1, ba2");
    std::set<long> fieldless = onlyC;
    EXPECT_EQ(Txt(entities.GetEntityFieldNamesAndAliasesByIdsCsv(fieldless, ", ")), "ac");

    // Names are not made unique; the base entity comes last, without a leading separator alone.
    EXPECT_EQ(Txt(entities.GetEntityParentsNameByIdCsv(a->GetId(), ", ")), "B, B");
    EXPECT_EQ(Txt(entities.GetEntityParentsNameByIdCsv(c->GetId(), ", ")), "A, A");
    OrmModel::XEntity derivedOnly = s.Entity(module, "D");
    s.Derive(derivedOnly, b);
    EXPECT_EQ(Txt(entities.GetEntityParentsNameByIdCsv(derivedOnly->GetId(), ", ")), "B");
    EXPECT_EQ(Txt(entities.GetEntityChildsNameByIdCsv(a->GetId(), ", ")), "C, C");
    // A is named once for each of its two associations to B, and D follows as the derived entity.
    EXPECT_EQ(Txt(entities.GetEntityChildsNameByIdCsv(b->GetId(), ", ")), "A, A, D");

    // Nothing matching: null for the plain name list, the empty text for the others.
    std::set<long> missing{999999};
    EXPECT_EQ(Txt(entities.GetEntityNamesByIdsCsv(missing, ", ")), "<null>");
    EXPECT_EQ(Txt(entities.GetEntityAliasesByIdsCsv(missing, ", ")), "");
    EXPECT_EQ(Txt(entities.GetEntityParentsNameByIdCsv(lone->GetId(), ", ")), "");
    EXPECT_EQ(Txt(entities.GetEntityChildsNameByIdCsv(999999, ", ")), "");

    // A separator with quotes and statement text stands in the list unchanged.
    for (const char* separator : {"'", "'); DROP TABLE Entity; --"})
        EXPECT_EQ(Txt(entities.GetEntityNamesByIdsCsv(ids, separator)), std::string("A") + separator + "B");
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Entity").at(0), "5");

    // An empty id set gives the empty text and sends nothing to the store.
    s.Dump();
    // While the table is renamed, a statement that reads Entity would fail, so the empty answers
    // below show that none was sent. The second rename puts the table back.
    s.em.GetDatabaseConnection()->Exec("ALTER TABLE Entity RENAME TO EntityAway");
    std::set<long> empty;
    EXPECT_EQ(Txt(entities.GetEntityNamesByIdsCsv(empty, ", ")), "");
    EXPECT_EQ(Txt(entities.GetEntityFieldNamesByIdsCsv(empty, ", ")), "");
    EXPECT_EQ(Txt(entities.GetEntityAliasesByIdsCsv(empty, ", ")), "");
    EXPECT_EQ(Txt(entities.GetEntityFieldNamesAndAliasesByIdsCsv(empty, ", ")), "");
    s.em.GetDatabaseConnection()->Exec("ALTER TABLE EntityAway RENAME TO Entity");
}

TEST(UndoRedoActionRepository, TheNewestActionOverAllProjects)
{
    stRepositoryStore s("undoActions");
    OrmModel::CUndoRedoActionRepository& actions = s.Repository<OrmModel::CUndoRedoActionRepository>();
    // With no actions stored, the answers are an empty handle and false, not an exception.
    EXPECT_TRUE(actions.GetLastAction().IsEmpty());
    EXPECT_FALSE(actions.ExistsLastAction("Entity", 1, "insert"));
    // Project 7 is written before 3, so the newest action is not the one with the highest project
    // id.
    for (int project : {7, 3})
    {
        OrmModel::XUndoRedoAction action;
        action->SetProjectId(project);
        action->SetTransactionId(1);
        action->SetObjectName("Entity");
        action->SetObjectId(project);
        action->SetAction("insert");
        s.em.Persist(action.GetPtr());
    }
    s.Flush();
    EXPECT_EQ(actions.GetLastAction()->GetProjectId(), 3);
    EXPECT_TRUE(actions.ExistsLastAction("Entity", 3, "insert"));
    // Case matters for the object name here, unlike in the look-up of modules.
    EXPECT_FALSE(actions.ExistsLastAction("ENTITY", 3, "insert"));
    // The action of project 7 is in the store, but only the newest action is compared, so the
    // answer is false.
    EXPECT_FALSE(actions.ExistsLastAction("Entity", 7, "insert"));
}
} // namespace
