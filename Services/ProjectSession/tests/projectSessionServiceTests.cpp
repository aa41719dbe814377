// Sessions made by the session service over the test store: without a project, with a new
// project from the default template, with a passed project; and the imports through the
// configuration's scripts.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/tests/cfgProjectTestSupport.h"
#include "Services/ProjectSession/tests/catalogueStoreSupport.h"
#include "Services/ProjectSession/tests/sessionStoreSupport.h"
#include "Services/ProjectSession/sessionServices.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using SessionStoreTest::CProgressTexts;
using namespace ::Services;

std::string Txt(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString());
}

std::string RaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Velkor::CException& e)
    {
        return Txt(e.GetMessage());
    }
    catch (Velkor::XValidatorResult& result)
    {
        std::string text;
        for (const auto& item : result->GetValidationItems())
            text += "validator " + Txt(item.m_fieldName) + ": " + Txt(item.m_message);
        return text;
    }
    return std::string();
}

// The application catalogue and a session configuration of the test store.
struct stSessionStore : SessionStoreTest::stCatalogueStore
{
    using stCatalogueStore::stCatalogueStore;

    stProjectSessionCfg Cfg(const char* orm, const char* mvc)
    {
        return stProjectSessionCfg(em, locator, application, orm ? XString(orm) : XString(XString::GetNullString()),
                                   mvc ? XString(mvc) : XString(XString::GetNullString()));
    }
    std::vector<std::string> Rows(const std::string& sql) { return store.keeper.Rows(sql.c_str()); }
    long Count(const std::string& table, const std::string& where = "1")
    {
        return std::stol(Rows("SELECT count(*) FROM " + table + " WHERE " + where).at(0));
    }
};

class ProjectSessions : public ::testing::Test
{
protected:
    CfgProjectTest::CFixtureStore m_files{std::string(VK_TEST_STORE_DESCRIPTOR)};
    stSessionStore m_store{"projectSessions", m_files};
    CProjectSessionService m_service;
    QTemporaryDir m_folder;
};

TEST_F(ProjectSessions, WithoutProjectObjectFlushesNothing)
{
    const long projects = m_store.Count("Project");
    stProjectSessionCfg cfg = m_store.Cfg("Test", "");
    Logic::XProjectSession session = m_service.CreateProjectSessionWithoutProjectObject(cfg);
    ASSERT_TRUE(session.get());
    EXPECT_TRUE(session->GetProject().IsEmpty());
    EXPECT_EQ(session->GetProjectId(), Logic::CProjectSession::s_nullId);
    EXPECT_EQ(m_store.Count("Project"), projects);
    EXPECT_EQ(Txt(session->GetProjectCfg()->GetOrm(false)->GetName()), "Test");
    EXPECT_EQ(Txt(session->GetScriptSession()->GetScriptFunction(Logic::enmScriptTypeImport)), "TestImportProject");
}

TEST_F(ProjectSessions, DefaultTemplateLeavesBothModulesInTheStore)
{
    stProjectSessionCfg cfg = m_store.Cfg("Test", nullptr);
    stProjectCreatorParams params(XString("order-item"), Velkor::CFilePath(m_folder.path().toUtf8().constData()), true);
    Logic::XProjectSession session = m_service.CreateProjectSessionWithDefaultProjectTemplate(cfg, &params);
    OrmModel::XProject project = session->GetProject();
    ASSERT_FALSE(project.IsEmpty());
    EXPECT_EQ(Txt(project->GetName()), "order-item");
    EXPECT_EQ(Txt(project->GetFullFileName()), m_folder.filePath("OrderItem.maroka").toStdString());
    // Read back from the store by another connection: flushed before the session existed.
    EXPECT_EQ(m_store.Rows("SELECT localName || '|' || description FROM Module WHERE ownerProject_id = " +
                           std::to_string(project->GetId()) + " ORDER BY id"),
              (std::vector<std::string>{"Main|The first module", "Second|The second module"}));
}

TEST_F(ProjectSessions, EmptyAndPassedProjects)
{
    stProjectSessionCfg cfg = m_store.Cfg("Test", nullptr);
    Logic::XProjectSession empty = m_service.CreateProjectSessionWithEmptyProject(cfg, nullptr);
    ASSERT_FALSE(empty->GetProject().IsEmpty());
    EXPECT_EQ(Txt(empty->GetProject()->GetName()), "Unnamed project");
    EXPECT_EQ(m_store.Count("Module", "ownerProject_id = " + std::to_string(empty->GetProjectId())), 0);

    // A record with a configuration reads no names; an empty passed project gives no project.
    stProjectSessionCfg passed(m_store.em, m_store.locator, m_store.application, empty->GetProjectCfg());
    passed.m_ormName = XString("NoSuchOrm");
    const long projects = m_store.Count("Project");
    Logic::XProjectSession withoutProject = m_service.CreateProjectSessionWithPassedProjectObject(passed, nullptr);
    EXPECT_TRUE(withoutProject->GetProject().IsEmpty());
    EXPECT_EQ(m_store.Count("Project"), projects);
}

TEST_F(ProjectSessions, UnknownFrameworksFailBeforeAnySession)
{
    stProjectSessionCfg cfg = m_store.Cfg("x", "y");
    EXPECT_EQ(RaisedBy([&] { m_service.CreateProjectSessionWithoutProjectObject(cfg); }),
              "Unknown ORM type.Orm type [x] doesn't exists; the known ORM types: Test, Test2, \"Without ORM\"");
}

class SessionImports : public ProjectSessions
{
protected:
    Logic::XProjectSession Session(const char* orm)
    {
        stProjectSessionCfg cfg = m_store.Cfg(orm, nullptr);
        return m_service.CreateProjectSessionWithoutProjectObject(cfg);
    }
    void Fragment(const char* name, const char* text)
    {
        QDir().mkpath(QFileInfo(m_folder.filePath(name)).absolutePath());
        QFile file(m_folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    CProjectSessionScriptService m_scripts;
};

TEST_F(SessionImports, ScanClearsTheListAndReportsTheCount)
{
    Logic::XProjectSession session = Session("Test");
    Fragment("b.xml", "<entity name='B'/>");
    Fragment("sub/a.xml", "<entity name='A'/>");
    Fragment("notes.txt", "no");
    TlistFiles files{Velkor::CFilePath("/stale/entry.xml")};
    CProgressTexts progress;
    EXPECT_TRUE(m_scripts.ScanForOrmSchemaFiles(session->GetScriptSession(),
                                                Velkor::CFilePath(m_folder.path().toUtf8().constData()), files));
    std::vector<std::string> found;
    for (const Velkor::CFilePath& file : files)
        found.push_back(Txt(file.GetAsString()));
    EXPECT_EQ(found, (std::vector<std::string>{m_folder.filePath("b.xml").toStdString(),
                                               m_folder.filePath("sub/a.xml").toStdString()}));
    ASSERT_GE(progress.m_texts.size(), 4u);
    EXPECT_EQ(progress.m_texts.front(), "operation: Scanning project directory");
    EXPECT_EQ(progress.m_texts.back(), "status: Found [2] schema files to import.");

    QTemporaryDir empty;
    CProgressTexts none;
    m_scripts.ScanForOrmSchemaFiles(session->GetScriptSession(), Velkor::CFilePath(empty.path().toUtf8().constData()),
                                    files);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(none.m_texts.back(), "status: Found [0] schema files to import.");
}

TEST_F(SessionImports, FrameworkWithoutImportFunction)
{
    Logic::XProjectSession session = Session("Test2");
    TlistFiles files;
    EXPECT_EQ(RaisedBy([&] { m_scripts.ImportProject(session, files); }),
              "validator orm: Orm framework [Test2] doesn't support import function.");
    EXPECT_TRUE(session->GetProject().IsEmpty());
}

TEST_F(SessionImports, UndeclaredExternalImporter)
{
    Logic::XProjectSession session = Session("Test");
    EXPECT_EQ(RaisedBy([&] {
                  m_scripts.ImportProjectFromExternal(session, XString("Spreadsheet"), Velkor::CFilePath("/tmp/x.xml"));
              }),
              "Can't execute [Spreadsheet] importer, missing import function value.");
}
} // namespace
