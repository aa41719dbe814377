#pragma once

// The fixture project of the model-object services opened into a session of its own: the
// project files copied into a temporary folder for one of the test frameworks ("Test" with
// settings and templates, "Test2" without, "Test3" with update templates of another kind), the
// store read back with SQL, dumped for sqlite3, and objects found by their uuids.

#include "Services/ModelObjects/tests/modelObjectsTestSupport.h"
#include "Services/ProjectSession/tests/sessionStoreSupport.h"
#include "testing/vkTestFiles.h"
#include "Services/ModelObjects/serviceModelModule.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/projectSession/projectSession.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkTranslation/translation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ModelObjectsTest
{
const std::string kFixtureFolder = std::string(VK_MODEL_OBJECTS_DATA) + "/fixture";
const std::string kDataFolder = VK_MODEL_OBJECTS_DATA;
// The project of the relation services: associations, collections, embedded objects and
// many-to-many relations with the aliases they put on their entities.
const std::string kRelationsFolder = kDataFolder + "/relations";
// The project of the grouping services: regions nested in modules with a folder format, a
// file format and none, collections with members, comments and universal objects.
const std::string kGroupingFolder = kDataFolder + "/grouping";

using VkTest::ReadFile;

inline void WriteFile(const QString& path, const std::string& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Quotes a text for the shell.
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// While it lives, every text passed to the translation table is recorded with its context and
// translated into itself, with the dynamic words replaced ("module" is "package") when asked.
class CTranslationsSpy
{
public:
    explicit CTranslationsSpy(bool replaceWords) : m_old(Velkor::CTranslations::Instance().m_dynamicWordsMode)
    {
        Velkor::CTranslations& translations = Velkor::CTranslations::Instance();
        translations.RegisterDynamicWord(XString("module"), XString("package"));
        translations.m_dynamicWordsMode =
            replaceWords ? Velkor::CTranslations::enmDynamicWordsTranslate : Velkor::CTranslations::enmDynamicWordsNone;
        translations.RegisterTranslationCallback(&Record, this);
    }
    ~CTranslationsSpy()
    {
        Velkor::CTranslations::Instance().RegisterTranslationCallback(nullptr, nullptr);
        Velkor::CTranslations::Instance().m_dynamicWordsMode = m_old;
    }
    CTranslationsSpy(const CTranslationsSpy&) = delete;
    CTranslationsSpy& operator=(const CTranslationsSpy&) = delete;

    // The contexts each text arrived with.
    std::map<std::string, std::set<std::string>> m_contexts;

private:
    static XString Record(const char* text, const char* context, void* self)
    {
        static_cast<CTranslationsSpy*>(self)->m_contexts[text ? text : ""].insert(context ? context : "");
        return XString(text);
    }
    int m_old;
};

// The items of a validator result as "column: message", none for an empty handle.
inline std::vector<std::string> Items(Velkor::XValidatorResult result)
{
    std::vector<std::string> items;
    if (result.IsEmpty())
        return items;
    for (const auto& item : result->GetValidationItems())
        items.push_back(S(item.m_fieldName) + ": " + S(item.m_message));
    return items;
}

// A one-row datapack with the values.
inline Velkor::XDatapack OneRow(const std::map<std::string, std::string>& values)
{
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    Velkor::XDatapackRow row = datapack->AddRow();
    for (const auto& value : values)
        row->SetValueString(XString(value.first.c_str()), XString(value.second.c_str()));
    return datapack;
}

// The fixture project of one framework in a folder of its own, opened into a session.
class CFixtureSession
{
public:
    // The project comes from the fixture folder, or from another one holding a "fixture.maroka".
    explicit CFixtureSession(const char* name, const char* orm = "Test", const std::string& source = kFixtureFolder)
        : sessions(name, VK_MODEL_OBJECTS_STORE), em(sessions.m_em)
    {
        CopyFixture(orm, source);
        session = sessions.Open(folder.filePath("fixture.maroka"));
        project = session->GetProject();
    }

    QString File(const char* relative) const { return folder.filePath(relative); }
    std::string Path(const char* relative) const { return folder.filePath(relative).toStdString(); }

    std::vector<std::string> Rows(const std::string& sql) { return sessions.m_store.keeper.Rows(sql.c_str()); }
    std::string Value(const std::string& sql)
    {
        const std::vector<std::string> rows = Rows(sql);
        return rows.empty() ? std::string("<no row>") : rows.front();
    }
    // A statement on the store behind the entity manager.
    void Sql(const std::string& sql)
    {
        try
        {
            if (!sessions.m_store.keeper.Exec(sql.c_str()))
                throw std::runtime_error(sql);
        }
        catch (const Velkor::CException& e)
        {
            throw std::runtime_error(sql + ": " + e.GetMessage().GetString());
        }
    }
    long Count(const std::string& table, const std::string& where = "1")
    {
        return std::stol(Value("SELECT count(*) FROM " + table + " WHERE " + where));
    }
    long IdOf(const char* table, const char* uuid)
    {
        const std::string id = Value(std::string("SELECT id FROM \"") + table + "\" WHERE uuid = '" + uuid + "'");
        return id == "<no row>" ? -1 : std::stol(id);
    }
    // The row counts of every model table, to show that a call wrote nothing.
    std::map<std::string, long> Counts()
    {
        std::map<std::string, long> counts;
        for (const char* table : {"Project",
                                  "Module",
                                  "Region",
                                  "Entity",
                                  "Field",
                                  "Index",
                                  "IndexField",
                                  "Association",
                                  "AssociationField",
                                  "ManyToManyAssociation",
                                  "ManyToManyAssociationEntity",
                                  "ManyToManyAssociationField",
                                  "InheritanceParent",
                                  "InheritanceChild",
                                  "Comment",
                                  "Attribute",
                                  "UniversalObject",
                                  "Collection",
                                  "CollectionEntity",
                                  "AssociationCollection",
                                  "Embedded",
                                  "EmbeddedCollection"})
            counts[table] = Count(std::string("\"") + table + "\"");
        return counts;
    }
    // The store copied into a database file beside the project, for sqlite3.
    std::string Dump(const char* name = "dump.sqlite")
    {
        const std::string path = Path(name);
        EXPECT_EQ(OrmWriteTest::WriteStoreCopy(sessions.m_store.keeper, path), "");
        return path;
    }
    // The project file opened again in a session of that name and dumped into "reopened.sqlite";
    // the dump's path.
    std::string ReopenedDump(const char* name)
    {
        SessionStoreTest::CTestStoreSessions fresh(name, VK_MODEL_OBJECTS_STORE);
        fresh.Open(File("fixture.maroka"));
        const std::string dump = Path("reopened.sqlite");
        EXPECT_EQ(OrmWriteTest::WriteStoreCopy(fresh.m_store.keeper, dump), "");
        return dump;
    }

    template <class THandle, class TRepository>
    THandle Load(TRepository& repository, long id)
    {
        repository.SetEntityManager(&em);
        return repository.GetById(static_cast<int>(id));
    }
    OrmModel::XModule Module(const char* uuid)
    {
        return Load<OrmModel::XModule>(OrmModel::RepositoryList(em).GetModuleRepository(), IdOf("Module", uuid));
    }
    OrmModel::XEntity Entity(const char* uuid)
    {
        return Load<OrmModel::XEntity>(OrmModel::RepositoryList(em).GetEntityRepository(), IdOf("Entity", uuid));
    }

    QTemporaryDir folder;
    SessionStoreTest::CTestStoreSessions sessions;
    ModelTest::CModelEntityManager& em;
    Logic::XProjectSession session;
    OrmModel::XProject project;

private:
    void CopyFixture(const char* orm, const std::string& fixtureFolder)
    {
        QDirIterator files(QString::fromStdString(fixtureFolder), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
        {
            const QString source = files.next();
            const QString relative = QDir(QString::fromStdString(fixtureFolder)).relativeFilePath(source);
            std::string text = ReadFile(source.toStdString());
            const std::string from = "orm=\"Test\"";
            const size_t at = text.find(from);
            if (at != std::string::npos)
                text.replace(at, from.size(), std::string("orm=\"") + orm + "\"");
            WriteFile(folder.filePath(relative), text);
        }
    }
};
// A call that must raise: what it is, the call and the text it raises.
struct stRaisingCall
{
    const char* what;
    std::function<void()> call;
    std::string expected;
};

// Each call raises its text and leaves every table of the session as it was; the flush after it
// would bring a default object that the failed call left persisted into the store.
inline void ExpectEachRaisesAndWritesNothing(CFixtureSession& s, const std::vector<stRaisingCall>& calls)
{
    for (const stRaisingCall& c : calls)
    {
        SCOPED_TRACE(c.what);
        const std::map<std::string, long> before = s.Counts();
        EXPECT_EQ(Raised(c.call), c.expected);
        s.em.Flush();
        EXPECT_EQ(s.Counts(), before);
    }
}

// The sqlite3 output of each query over the dump, each followed by a "--" line; no query may fail.
template <class TQueries>
std::string DumpRows(const std::string& dump, const TQueries& queries)
{
    std::string rows;
    for (const char* query : queries)
    {
        const std::string output = ModelTest::CommandOutput("sqlite3 " + Quoted(dump) + " " + Quoted(query) + " 2>&1");
        EXPECT_EQ(output.find("Error"), std::string::npos) << output;
        rows += output + "--\n";
    }
    return rows;
}

// The saved rows of each table without ids, related rows named by uuid or name, sorted: what a
// save and a reopening must keep.
struct stSavedTable
{
    const char* table;
    const char* query;
};

// The rows of the named tables, in that order, from a dump (see DumpRows).
inline std::string SavedRows(const std::vector<const char*>& tables, const std::string& dump)
{
    static const stSavedTable kSavedTables[] = {
        {"Module",
         "SELECT m.uuid, m.name, m.localName, m.namespace, m.localNamespace, m.description, m.relativeStoragePath, "
         "m.relativeImportExportPath, f.name FROM Module m LEFT JOIN ImportExportFormat f ON f.id = "
         "m.importExportFormat_id ORDER BY 1"},
        {"Entity",
         "SELECT e.uuid, e.name, e.localName, e.namespace, e.localNamespace, e.description, m.uuid, r.uuid "
         "FROM Entity e JOIN Module m ON m.id = e.module_id LEFT JOIN Region r ON r.id = e.region_id ORDER BY 1"},
        {"Field", "SELECT e.uuid, f.name, f.type, f.containerType, f.size, f.required, f.\"unique\", f.primaryKey, "
                  "f.\"autoIncrement\", f.\"unsigned\", f.defaultValue, f.enumValues, f.description FROM Field f JOIN "
                  "Entity e ON e.id = f.entity_id ORDER BY 1, 2"},
        {"Index",
         "SELECT e.uuid, i.name, i.\"unique\", i.description FROM \"Index\" i JOIN Entity e ON e.id = i.entity_id "
         "ORDER BY 1, 2"},
        {"IndexField",
         "SELECT e.uuid, i.name, f.name FROM IndexField x JOIN \"Index\" i ON i.id = x.index_id JOIN Field f ON "
         "f.id = x.field_id JOIN Entity e ON e.id = i.entity_id ORDER BY 1, 2, 3"},
        {"Association",
         "SELECT f.uuid, t.uuid, a.ownerAlias, a.inverseAlias, a.caption, a.description, a.manyOwners, "
         "a.manyInverse, a.parentRequired FROM Association a JOIN Entity f ON f.id = a.fromEntity_id LEFT JOIN Entity "
         "t ON t.id = a.toEntity_id ORDER BY 1, 2, 3, 4"},
        {"AssociationField",
         "SELECT e.uuid, a.ownerAlias, ff.name, tf.name FROM AssociationField af JOIN Association a ON a.id = "
         "af.association_id JOIN Entity e ON e.id = a.fromEntity_id JOIN Field ff ON ff.id = af.fromField_id JOIN "
         "Field tf ON tf.id = af.toField_id ORDER BY 1, 2, 3"},
        {"AssociationPolymorph",
         "SELECT p.morphName, p.morphIdentification, fi.name, ft.name FROM AssociationPolymorph p LEFT JOIN Field fi "
         "ON fi.id = p.morphIdentificationField_id LEFT JOIN Field ft ON ft.id = p.morphTypeField_id ORDER BY 1, 2"},
        {"ManyToManyAssociation",
         "SELECT e.name, m.caption, m.description FROM ManyToManyAssociation m JOIN Entity e ON e.id = "
         "m.manyToManyEntity_id ORDER BY 1, 2, 3"},
        {"ManyToManyAssociationEntity",
         "SELECT j.name, e.name, s.isOwningSide, s.alias, s.visSplit FROM ManyToManyAssociationEntity s JOIN "
         "ManyToManyAssociation m ON m.id = s.manyToManyAssociation_id JOIN Entity j ON j.id = m.manyToManyEntity_id "
         "JOIN Entity e ON e.id = s.destinationEntity_id ORDER BY 1, 2, 3"},
        {"ManyToManyAssociationField",
         "SELECT e.name, ff.name, tf.name FROM ManyToManyAssociationField p JOIN ManyToManyAssociationEntity s ON s.id "
         "= p.manyToManyAssociationEntity_id JOIN Entity e ON e.id = s.destinationEntity_id JOIN Field ff ON ff.id = "
         "p.fromField_id JOIN Field tf ON tf.id = p.toField_id ORDER BY 1, 2, 3"},
        {"InheritanceParent",
         "SELECT ip.uuid, e.uuid, coalesce(f.name, '-'), coalesce(t.name, '-'), ip.discriminatorValueBase, "
         "ip.description FROM InheritanceParent ip JOIN Entity e ON e.id = ip.baseEntity_id LEFT JOIN Field f ON "
         "f.id = ip.discriminatorField_id LEFT JOIN InheritanceType t ON t.id = ip.inheritanceType_id ORDER BY 2"},
        {"InheritanceChild",
         "SELECT ic.uuid, e.uuid, ip.uuid, ic.discriminatorValue, ic.caption, ic.description, ic.visSplit, "
         "ic.visHideDerived FROM InheritanceChild ic JOIN Entity e ON e.id = ic.childEntity_id JOIN "
         "InheritanceParent ip ON ip.id = ic.inheritanceParent_id ORDER BY 2"},
        {"AssociationCollection",
         "SELECT e.uuid, c.name, a.caption, a.ownerAlias, a.inverseAlias, a.description, a.manyOwners, a.manyInverse, "
         "a.parentRequired FROM AssociationCollection a JOIN Entity e ON e.id = a.fromEntity_id JOIN Collection c ON "
         "c.id = a.toCollection_id ORDER BY 1, 2, 3"},
        {"Embedded",
         "SELECT f.uuid, t.uuid, x.caption, x.ownerAlias, x.inverseAlias, x.description, x.many FROM Embedded x JOIN "
         "Entity f ON f.id = x.fromEntity_id JOIN Entity t ON t.id = x.toEntity_id ORDER BY 1, 2, 3"},
        {"EmbeddedCollection",
         "SELECT e.uuid, c.name, x.caption, x.ownerAlias, x.inverseAlias, x.description, x.many FROM "
         "EmbeddedCollection x JOIN Entity e ON e.id = x.fromEntity_id JOIN Collection c ON c.id = x.toCollection_id "
         "ORDER BY 1, 2, 3"},
        {"Comment",
         "SELECT m.uuid, r.uuid, c.caption, c.description FROM Comment c JOIN Module m ON m.id = c.module_id LEFT JOIN "
         "Region r ON r.id = c.region_id ORDER BY 1, 2, 3"},
        {"UniversalObject",
         "SELECT m.uuid, r.uuid, u.name, u.localName, u.namespace, u.class, u.type, u.description FROM UniversalObject "
         "u JOIN Module m ON m.id = u.module_id LEFT JOIN Region r ON r.id = u.region_id ORDER BY 3"},
        {"Region",
         "SELECT r.uuid, m.uuid, o.uuid, r.caption, r.namespace, r.localNamespace, r.description, "
         "r.relativeImportExportPath FROM Region r JOIN Module m ON m.id = r.module_id LEFT JOIN Region o ON o.id = "
         "r.region_id ORDER BY 1"},
        {"Collection",
         "SELECT m.uuid, r.uuid, c.name, c.localName, c.namespace, c.localNamespace, c.description FROM Collection c "
         "JOIN Module m ON m.id = c.module_id LEFT JOIN Region r ON r.id = c.region_id ORDER BY 3"},
        // A member's split flag is a drawing setting that the project document does not keep.
        {"CollectionEntity",
         "SELECT c.name, e.uuid, ce.discriminatorValue FROM CollectionEntity ce JOIN Collection c ON c.id "
         "= ce.collection_id JOIN Entity e ON e.id = ce.entity_id ORDER BY 1, 2"},
    };
    std::vector<const char*> queries;
    for (const char* table : tables)
    {
        const auto found = std::find_if(std::begin(kSavedTables), std::end(kSavedTables),
                                        [&](const stSavedTable& saved) { return std::string(saved.table) == table; });
        if (found == std::end(kSavedTables))
            ADD_FAILURE() << "no saved-rows query for the table " << table;
        else
            queries.push_back(found->query);
    }
    return DumpRows(dump, queries);
}

// Runs the check once for each ORM framework the tool ships ("Without ORM" left out; at least
// five), under a trace of its name, on a new stored project of its configuration named the prefix
// and the ORM, with a module made by the module template; a raised exception fails that framework.
inline void ForEachShippedOrm(SessionStoreTest::CTestStoreSessions& sessions, const std::string& prefix,
                              const std::function<void(Logic::XProjectSession session, OrmModel::XProject project,
                                                       OrmModel::XModule module)>& check)
{
    const std::vector<std::string> orms =
        sessions.m_store.keeper.Rows("SELECT name FROM OrmFramework WHERE name <> 'Without ORM' ORDER BY name");
    ASSERT_GE(orms.size(), 5u);
    for (const std::string& orm : orms)
    {
        SCOPED_TRACE(orm);
        try
        {
            Logic::XProjectSession session = sessions.WithoutProject(orm.c_str());
            OrmModel::XProject project(new OrmModel::CProject());
            project->SetName((prefix + orm).c_str());
            project->SetProjectCfg(session->GetProjectCfg());
            sessions.m_em.Persist(project.GetPtr());
            sessions.m_em.Flush();
            check(session, project,
                  ::Services::CModuleModelService().CreateNewModuleByTemplate(sessions.m_em, project->GetId()));
        }
        catch (const Velkor::CException& e)
        {
            ADD_FAILURE() << e.GetDiagnosticInformation().GetString();
        }
    }
}

// What a service raises for ids that name nothing: the kind's name in its messages, the
// message of a placement without module or region, the column a committed row has, and whether
// the core attributes' check raises too.
struct stMissingIds
{
    const char* kind;
    const char* unplaced;
    const char* column;
    bool checkRaises;
};

// An edit of one core attribute and the items its check reports.
struct stAttributeEdit
{
    const char* name;
    std::string value;
    std::vector<std::string> items;
};

// The tests of an editing service over a fixture session (`s`, opened as CFixtureSession opens
// one) with the service.
template <class TService>
class CServiceTest : public ::testing::Test
{
protected:
    explicit CServiceTest(const char* name, const char* orm = "Test", const std::string& source = kFixtureFolder)
        : s(name, orm, source)
    {
    }

    long Id(const char* table, const char* uuid) { return s.IdOf(table, uuid); }
    // Ids that name nothing raise before anything is written: a placement without a module, or
    // in a module or region that is not there (the module given being one that is), raises
    // `unplaced` from `create`; a row whose id is empty or names nothing raises "<kind> is NULL.
    // Invalid <kind> ID = [<id>]" from `commit` (with the column written); the datapack, the
    // removal and its question and the core attributes (their check too when asked) raise "Can't
    // find <kind> with ID = 99999".
    template <class TCreate, class TCommit, class TGenerate, class TRemove>
    void ExpectMissingIdsRaise(const stMissingIds& missing, long module, TCreate create, TCommit commit,
                               TGenerate generate, TRemove remove)
    {
        const std::map<std::string, long> before = s.Counts();
        const long none = Velkor::kNullInteger;
        for (const std::pair<long, long>& c :
             std::vector<std::pair<long, long>>{{none, none}, {none, 99999}, {99999, none}, {module, 99999}})
            EXPECT_EQ(Raised([&] { (service.*create)(s.em, c.first, c.second); }), missing.unplaced)
                << c.first << " " << c.second;
        Velkor::CDatapack datapack;
        Velkor::CDatapackRow row;
        for (const char* id : {"", "99999"})
        {
            row.SetValueString(XString("id"), XString(id));
            row.SetValueString(XString(missing.column), XString("written"));
            EXPECT_EQ(Raised([&] { (service.*commit)(s.em, row); }),
                      std::string(missing.kind) + " is NULL. Invalid " + missing.kind + " ID = [" + id + "]");
        }
        std::vector<std::function<void()>> calls{[&] { (service.*generate)(s.em, datapack, 99999, true); },
                                                 [&] { service.GetRemoveConfirmationParams(s.em, 99999); },
                                                 [&] { (service.*remove)(s.em, 99999); },
                                                 [&] { service.GenerateCoreAttributesDatapack(s.em, datapack, 99999); },
                                                 [&] { service.CommitCoreAttributesDatapack(s.em, datapack, 99999); }};
        if (missing.checkRaises)
            calls.push_back([&] { service.ValidateCoreAttributesDatapack(s.em, datapack, 99999); });
        for (const auto& call : calls)
            EXPECT_EQ(Raised(call), std::string("Can't find ") + missing.kind + " with ID = 99999");
        EXPECT_EQ(s.Counts(), before);
    }

    // The object's core attributes show as given (caption, name, type and value of each row);
    // each edit of one attribute is checked to the items given, and the last one committed.
    void ExpectCoreAttributes(long id, const std::vector<std::string>& shown, const std::vector<stAttributeEdit>& edits)
    {
        Velkor::CDatapack attributes;
        service.GenerateCoreAttributesDatapack(s.em, attributes, id);
        EXPECT_EQ(SessionStoreTest::RowTexts(attributes, {"caption", "name", "type", "value"}), shown);
        Velkor::CDatapack edited;
        for (const stAttributeEdit& edit : edits)
        {
            edited.SetValueString(XString("name"), XString(edit.name));
            edited.SetValueString(XString("value"), XString(edit.value.c_str()));
            EXPECT_EQ(Items(service.ValidateCoreAttributesDatapack(s.em, edited, id)), edit.items) << edit.name;
        }
        EXPECT_TRUE(service.CommitCoreAttributesDatapack(s.em, edited, id));
    }

    CFixtureSession s;
    TService service;
};
} // namespace ModelObjectsTest
