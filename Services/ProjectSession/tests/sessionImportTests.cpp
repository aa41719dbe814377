// Importing through the "Test" framework's scanner and import function: the fragments found, the
// project they become in the session, the session's former project file name kept and flushed,
// an import function that brings no project, and the warnings each load counts.

#include "Services/ProjectSession/tests/sessionStoreSupport.h"

#include "EditorOrm/OrmModel/projectModel/CProject.h"

#include <QScriptEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SessionStoreTest;

namespace
{
// Each test gets its own temporary folder and its own sessions. SetUp lays out two entity
// fragments and one text file, Scan lists what the framework's scanner finds, and Entities reads
// the imported result back from the store by SQL. The path of a test is therefore fragments on
// disk, scan, import, then rows.
class SessionImportsThroughScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fragment("fragments/customer.xml",
                 R"(<entity name="Customer"><field name="id" type="integer" primary="true"/></entity>)");
        Fragment("fragments/sub/order.xml", R"(<entity name="Order"><field name="id" type="integer" primary="true"/>)"
                                            R"(<field name="total" type="decimal"/></entity>)");
        // Lies beside the fragments so that the scan has something to leave out: the tests expect
        // two files, not three.
        Fragment("fragments/notes.txt", "not a fragment");
    }
    void Fragment(const char* name, const char* text)
    {
        CfgProjectTest::WriteFile(m_folder.filePath(name).toStdString(), text);
    }
    ::Services::TlistFiles Scan(Logic::XProjectSession session)
    {
        ::Services::TlistFiles files;
        // Only the "fragments" folder is scanned, so files a test writes elsewhere in the
        // temporary folder, such as "warned/customer.xml", stay out of the result.
        m_scripts.ScanForOrmSchemaFiles(session->GetScriptSession(), PathOf(m_folder.filePath("fragments")), files);
        return files;
    }
    std::vector<std::string> Rows(const std::string& sql) { return m_sessions.m_store.keeper.Rows(sql.c_str()); }
    std::vector<std::string> Entities(Logic::XProjectSession session)
    {
        // One text per entity of the session's own project, as name and field count. Order has the
        // fields id and total and gives "Order:2". The join over Module limits the rows to this
        // project, which matters when several sessions share the store.
        return Rows("SELECT e.localName || ':' || (SELECT count(*) FROM Field f WHERE f.entity_id = e.id) FROM Entity e"
                    " JOIN Module m ON e.module_id = m.id WHERE m.ownerProject_id = " +
                    std::to_string(session->GetProjectId()) + " ORDER BY e.localName");
    }

    QTemporaryDir m_folder;
    CTestStoreSessions m_sessions{"sessionImportsThroughScripts"};
    ::Services::CProjectSessionScriptService m_scripts;
};
} // namespace

TEST_F(SessionImportsThroughScripts, TheFragmentsFoundBecomeTheSessionsProject)
{
    Logic::XProjectSession session = m_sessions.WithoutProject("Test");
    ::Services::TlistFiles files = Scan(session);
    ASSERT_EQ(files.size(), 2u);
    // The session starts without a project, so the one checked below can only come from the
    // import.
    EXPECT_TRUE(m_scripts.ImportProject(session, files));
    ASSERT_FALSE(session->GetProject().IsEmpty());
    EXPECT_EQ(Text(session->GetProject()->GetName()), "Imported");
    EXPECT_EQ(Entities(session), (std::vector<std::string>{"Customer:1", "Order:2"}));
}

TEST_F(SessionImportsThroughScripts, ASessionsProjectFileNameIsSetBackAndFlushed)
{
    ::Services::stProjectSessionCfg cfg(m_sessions.m_base, XString("Test"), XString(""));
    ::Services::stProjectCreatorParams params(XString("held"), PathOf(m_folder.path()), true);
    // This session has a project and a file name before the import, unlike the other tests. The
    // name "held" and the folder in the parameters lead to "Held.maroka" in that folder.
    Logic::XProjectSession session =
        ::Services::CProjectSessionService().CreateProjectSessionWithEmptyProject(cfg, &params);
    const std::string held = m_folder.filePath("Held.maroka").toStdString();
    ASSERT_EQ(Text(session->GetProject()->GetFullFileName()), held);

    ::Services::TlistFiles files = Scan(session);
    m_scripts.ImportProject(session, files);
    EXPECT_EQ(Text(session->GetProject()->GetFullFileName()), held);
    // Read by another connection: the name is in the store.
    EXPECT_EQ(Rows("SELECT fullFileName FROM Project WHERE id = " + std::to_string(session->GetProjectId())),
              (std::vector<std::string>{held}));
    EXPECT_EQ(Entities(session), (std::vector<std::string>{"Customer:1", "Order:2"}));
}

TEST_F(SessionImportsThroughScripts, AnImportThatBringsNoProjectFails)
{
    Logic::XProjectSession session = m_sessions.WithoutProject("Test");
    // Replaces the import function in this session's engine by one that returns a value but never
    // loads anything. The failure thus depends on the session still having no project, not on what
    // the script returns.
    session->GetScriptSession()->GetEngine().evaluate("TestImportProject = function(project, files) { return 1; };");
    ::Services::TlistFiles files{PathOf(m_folder.filePath("fragments/customer.xml"))};
    EXPECT_EQ(CfgProjectTest::Raised([&] { m_scripts.ImportProject(session, files); }).message,
              "Import function [TestImportProject] brought no project into the session from [" +
                  m_folder.filePath("fragments/customer.xml").toStdString() + "]");
    EXPECT_TRUE(session->GetProject().IsEmpty());
}

// The number of warnings an import's load reports is that load's own: a second import in the same
// process, clean or not, counts none of the first's.
TEST_F(SessionImportsThroughScripts, EachLoadCountsOnlyItsOwnWarnings)
{
    // A size that is no number: the load warns once.
    Fragment("warned/customer.xml", R"(<entity name="Customer"><field name="id" type="integer" primary="true"/>)"
                                    R"(<field name="code" type="string" size="many"/></entity>)");
    auto import = [&](const char* folder) {
        Logic::XProjectSession session = m_sessions.WithoutProject("Test");
        QScriptEngine& engine = session->GetScriptSession()->GetEngine();
        // The import as it is, its load's count recorded.
        engine.evaluate(
            "var Counted = []; var Import = TestImportProject;"
            "TestImportProject = function(project, files) {"
            "  var counting = { GetProjectSettingsValue: function(key) {"
            "                     return project.GetProjectSettingsValue(key); },"
            "                   LoadProject: function(path, update) {"
            "                     var n = project.LoadProject(path, update); Counted.push(n); return n; } };"
            "  return Import(counting, files); };");
        ::Services::TlistFiles files;
        m_scripts.ScanForOrmSchemaFiles(session->GetScriptSession(), PathOf(m_folder.filePath(folder)), files);
        m_scripts.ImportProject(session, files);
        // One number per load, joined by commas. A plain "1" therefore also shows that the import
        // loaded once, as two loads would give something like "1,1".
        return engine.evaluate("Counted.join(',')").toString().toStdString();
    };
    // The clean import sits between two warned ones on purpose: a count that ran on through the
    // process would give 1, 1, 2 instead of 1, 0, 1.
    EXPECT_EQ(import("warned"), "1");
    EXPECT_EQ(import("fragments"), "0");
    EXPECT_EQ(import("warned"), "1");
}
