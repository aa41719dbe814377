#pragma once

// The fixture project of the model-object services opened into a session of its own: the
// project files copied into a temporary folder for one of the test frameworks ("Test" with
// settings and templates, "Test2" without, "Test3" with update templates of another kind), the
// store read back with SQL, dumped for sqlite3, and objects found by their uuids.

#include "Services/ModelObjects/tests/modelObjectsTestSupport.h"
#include "Services/ProjectSession/tests/sessionStoreSupport.h"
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

inline std::string ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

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
        QFile::remove(QString::fromStdString(path));
        sessions.m_store.keeper.Exec(("VACUUM INTO '" + path + "'").c_str());
        return path;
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
            std::string text = ReadFile(source);
            const std::string from = "orm=\"Test\"";
            const size_t at = text.find(from);
            if (at != std::string::npos)
                text.replace(at, from.size(), std::string("orm=\"") + orm + "\"");
            WriteFile(folder.filePath(relative), text);
        }
    }
};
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

    CFixtureSession s;
    TService service;
};
} // namespace ModelObjectsTest
