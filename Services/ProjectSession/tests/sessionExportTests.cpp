// Exporting through the "Test" framework's export function: its arguments and hooks, the files it
// writes, its records turned into result rows by status, and a framework that cannot export.

#include "Services/ProjectSession/tests/sessionStoreSupport.h"
#include "testing/vkTestFiles.h"

#include <QDir>
#include <QScriptEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SessionStoreTest;

namespace
{
const std::vector<const char*> g_resultColumns{"filename", "relativeFilename", "status", "statusCaption", "sortorder"};

std::string Colors(Velkor::XDatapackRow row)
{
    const XString key("BackgroundColor");
    return Text(row->GetCustomData(XString("statusCaption"), key)) + " " +
           Text(row->GetCustomData(XString("relativeFilename"), key));
}

const char g_exportedProject[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<maroka version="1.1.3.1584" orm="Test" name="Exported">
  <module name="Main">
    <entity name="Customer"><field name="id" type="integer" primary="true" required="true"/></entity>
    <entity name="Order"><field name="id" type="integer" primary="true" required="true"/></entity>
  </module>
</maroka>
)";
} // namespace

TEST(ExportResults, RecordsBecomeRowsByStatusAndOtherValuesAddNone)
{
    QScriptEngine engine;
    ::Services::CProjectSessionScriptService service;
    const Velkor::CFilePath folder("/out");
    struct stCase
    {
        const char* result;
        std::vector<std::string> rows;
        std::vector<std::string> colors;
    };
    const stCase cases[] = {
        {"[{status: 'new', filename: '/out/a/Entity.php'}]",
         {"/out/a/Entity.php|a/Entity.php|new|New File|a_/out/a/Entity.php"},
         {"#FFFFEA #FFFFEA"}},
        // Every status in one object result; numbers and strings among its values add no row.
        {"({u: {status: 'updated', filename: '/out/u.php'}, count: 5, note: 'text',"
         " m: {status: 'missing-settings', filename: '/out/m/m.php'}, e: {status: 'equal', filename: '/out/e.php'},"
         " d: {status: 'deleted', filename: '/out/d.php'}, x: {status: 'New', filename: '/out/x.php'},"
         " n: {filename: '/out/n.php'}})",
         {"/out/u.php|u.php|updated|Updated|b_/out/u.php",
          "/out/m/m.php|m/m.php|missing-settings|Not exported|c_/out/m/m.php",
          "/out/e.php|e.php|equal|No Changes|d_/out/e.php", "/out/d.php|d.php|deleted|Deleted|e_/out/d.php",
          "/out/x.php|x.php|New||/out/x.php", "/out/n.php|n.php|||/out/n.php"},
         {"#FFEDDD #FFEDDD", "#FF820E #FF820E", "#EAFFEA ", "#FFBAA6 ", " ", " "}},
        {"[7, 'a.php', {status: 'equal', filename: '/out/sub/e.php'}]",
         {"/out/sub/e.php|sub/e.php|equal|No Changes|d_/out/sub/e.php"},
         {"#EAFFEA "}},
        {"[]", {}, {}},
        {"'/out/a.php'", {}, {}},
    };
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        QScriptValue result = engine.evaluate(QString::fromUtf8(c.result));
        ASSERT_FALSE(engine.hasUncaughtException()) << c.result;
        service.ConvertExportScriptResultToDatapack(folder, result, datapack);
        EXPECT_EQ(RowTexts(datapack, g_resultColumns), c.rows) << c.result;
        std::vector<std::string> colors;
        for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
        {
            colors.push_back(Colors(row));
            for (const char* column : g_resultColumns)
                EXPECT_FALSE(row->IsModified(XString(column))) << c.result << " " << column;
        }
        EXPECT_EQ(colors, c.colors) << c.result;
    }

    // Rows are appended; a record whose text conversion throws raises.
    Velkor::CDatapack datapack;
    QScriptValue two =
        engine.evaluate("[{status: 'new', filename: '/out/1.php'}, {status: 'new', filename: '/out/2.php'}]");
    service.ConvertExportScriptResultToDatapack(folder, two, datapack);
    service.ConvertExportScriptResultToDatapack(folder, two, datapack);
    EXPECT_EQ(datapack.GetRowsCount(), 4u);
    QScriptValue broken = engine.evaluate("[{status: {toString: function() { throw 'no text'; }}, filename: 'f'}]");
    EXPECT_EQ(
        CfgProjectTest::Raised([&] { service.ConvertExportScriptResultToDatapack(folder, broken, datapack); }).message,
        "Conversion of script value to text failed with error [no text]");
    EXPECT_EQ(datapack.GetRowsCount(), 4u);
    EXPECT_FALSE(engine.hasUncaughtException());
}

class SessionExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CfgProjectTest::WriteFile(m_folder.filePath("p/exported.maroka").toStdString(), g_exportedProject);
        m_session = m_sessions.Open(m_folder.filePath("p/exported.maroka"));
    }
    std::string Out(const char* name) const { return m_folder.filePath(QString("out/") + name).toStdString(); }
    // The message of the session's export into "out", which must fail and add no row.
    std::string FailedExport(Logic::XProjectSession session)
    {
        Velkor::CDatapack results;
        const std::string message =
            CfgProjectTest::Raised([&] {
                m_service.ExportProject(session, PathOf(m_folder.filePath("out")), false, &results);
            }).message;
        EXPECT_EQ(results.GetRowsCount(), 0u);
        return message;
    }

    QTemporaryDir m_folder;
    CTestStoreSessions m_sessions{"sessionExports"};
    Logic::XProjectSession m_session;
    ::Services::CProjectSessionScriptService m_service;
};

TEST_F(SessionExports, ExportWritesOneFilePerEntityWithItsHooksAndReportsEveryStatus)
{
    const Velkor::CFilePath folder = PathOf(m_folder.filePath("out"));
    QDir().mkpath(m_folder.filePath("out"));
    Velkor::CDatapack results;
    EXPECT_TRUE(m_service.ExportProject(m_session, folder, false, &results));
    // The "before-export" hooks in name order, a duplicate row once.
    EXPECT_EQ(VkTest::ReadFile(Out("Customer.txt")), "entity Customer\na:Customer\nb:Customer\n");
    EXPECT_EQ(VkTest::ReadFile(Out("Order.txt")), "entity Order\na:Order\nb:Order\n");
    const std::string out = m_folder.filePath("out/").toStdString();
    EXPECT_EQ(RowTexts(results, {"relativeFilename", "status", "statusCaption", "sortorder"}),
              (std::vector<std::string>{"Customer.txt|new|New File|a_" + out + "Customer.txt",
                                        "Order.txt|new|New File|a_" + out + "Order.txt",
                                        "settings.txt|missing-settings|Not exported|c_" + out + "settings.txt",
                                        "equal.txt|equal|No Changes|d_" + out + "equal.txt",
                                        "deleted.txt|deleted|Deleted|e_" + out + "deleted.txt"}));

    // The flag reaches the script as a boolean: the dry run writes nothing and finds both files.
    CfgProjectTest::WriteFile(Out("Order.txt"), "kept");
    Velkor::CDatapack again;
    m_service.ExportProject(m_session, folder, true, &again);
    EXPECT_EQ(VkTest::ReadFile(Out("Order.txt")), "kept");
    EXPECT_EQ(RowTexts(again, {"relativeFilename", "status"})[1], "Order.txt|updated");
    // Without a datapack the function still runs; its result is dropped.
    EXPECT_TRUE(m_service.ExportProject(m_session, folder, false, nullptr));
    EXPECT_EQ(VkTest::ReadFile(Out("Order.txt")), "entity Order\na:Order\nb:Order\n");
}

TEST_F(SessionExports, AFailingExportAddsNoRowAndReleasesTheProjectObject)
{
    QScriptEngine& engine = m_session->GetScriptSession()->GetEngine();
    engine.evaluate("var kept; TestExportProject = function(project) { kept = project; throw 'export failed'; };");
    EXPECT_EQ(FailedExport(m_session),
              "Evaluate script function [TestExportProject] failed with error [export failed]");
    const QScriptValue call = engine.evaluate("kept.GetProjectRootDirectory()");
    EXPECT_TRUE(call.isError()) << call.toString().toStdString();
    engine.clearExceptions();
}

TEST_F(SessionExports, OnlyAFrameworkWithAnExportFunctionCanExport)
{
    XString message("unchanged");
    bool offer = true;
    EXPECT_TRUE(m_service.TestIfProjectCanBeExported(m_session, message, offer));
    EXPECT_EQ(Text(message), "unchanged");
    EXPECT_TRUE(offer);

    Logic::XProjectSession test2 = m_sessions.WithoutProject("Test2");
    EXPECT_FALSE(m_service.TestIfProjectCanBeExported(test2, message, offer));
    EXPECT_EQ(Text(message), "ORM framework [Test2] does not support schema export.");
    EXPECT_FALSE(offer);
    EXPECT_EQ(FailedExport(test2), "Can't find function [(NULL)] in ScriptEngine");
}
