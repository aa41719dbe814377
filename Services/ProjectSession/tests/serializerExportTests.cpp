// The serializer's export test over projects opened in "Test" sessions, and the datapack of the
// export's results.

#include "Services/ProjectSession/tests/sessionStoreSupport.h"

#include <QScriptEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SessionStoreTest;

namespace
{
const char g_hostProject[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<maroka version="1.1.3.1584" orm="Test" name="Host" description="The host project">
  <module name="Main"><entity name="Customer"><field name="id" type="integer" primary="true"/></entity></module>
</maroka>
)";

class SerializerExports : public ::testing::Test
{
protected:
    void SetUp() override { m_session = m_sessions.Open(Write("host.maroka", g_hostProject)); }
    QString Write(const char* name, const char* text)
    {
        CfgProjectTest::WriteFile(m_folder.filePath(name).toStdString(), text);
        return m_folder.filePath(name);
    }
    QTemporaryDir m_folder;
    CTestStoreSessions m_sessions{"serializerExports"};
    Logic::XProjectSession m_session;
    ::Services::CProjectSerializerService m_service;
};
} // namespace

TEST_F(SerializerExports, ExportNeedsAFrameworkExportAndAModuleWithExportSettings)
{
    XString message("unchanged");
    bool offer = false;
    EXPECT_FALSE(m_service.TestIfProjectCanBeExported(m_session, message, offer));
    EXPECT_TRUE(offer);
    EXPECT_EQ(Text(message), "Your project doesn't contain any module configured to export.\n\nYou need to configure "
                             "it in export dialog or inside module editor.");

    const QString exported = Write("exported.maroka", R"(<maroka version="1.1.3.1584" orm="Test" name="Exported">
  <module name="Plain"/><module name="Exported" export-format="xml" export-path="schema"/></maroka>)");
    Logic::XProjectSession session = m_sessions.Open(exported);
    message = XString("unchanged");
    offer = false;
    EXPECT_TRUE(m_service.TestIfProjectCanBeExported(session, message, offer));
    EXPECT_EQ(Text(message), "unchanged");
    EXPECT_FALSE(offer);

    // A framework without export function: configuring a module cannot help.
    offer = true;
    EXPECT_FALSE(m_service.TestIfProjectCanBeExported(m_sessions.WithoutProject("Test2"), message, offer));
    EXPECT_FALSE(offer);
    EXPECT_EQ(Text(message), "ORM framework [Test2] does not support schema export.");
}

TEST_F(SerializerExports, TheResultsDatapackIsClearedAndDeclaresTheExportColumns)
{
    Velkor::CDatapack datapack;
    datapack.DefineColumn(XString("old"), Velkor::DatapackDataType::Integer, Velkor::DatapackColumnType::Editable);
    datapack.AddRow()->SetValue(XString("old"), "1");
    m_service.PrepareExportResultsDatapack(datapack);
    EXPECT_EQ(datapack.GetRowsCount(), 0u);
    std::vector<std::string> columns;
    for (size_t i = 0; i < datapack.GetColumnStructuresCount(); ++i)
    {
        const Velkor::CDatapackColumnStructureSettings& column = datapack.GetColumnStructure(i);
        columns.push_back(std::to_string(static_cast<int>(column.m_dataType)) + " " +
                          std::to_string(static_cast<int>(column.m_columnType)) + " " + Text(column.m_caption) + " " +
                          std::to_string(column.m_width) + " " + (column.m_stretch ? "stretch" : "fixed"));
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"2 2 <null> 1 fixed", "2 1 File Name 500 fixed", "2 2 <null> 1 fixed",
                                                 "2 1 Status 100 stretch", "2 2 <null> 1 fixed"}));
    EXPECT_EQ(Text(datapack.GetColumnStructure(XString("statusCaption")).m_description), "Changes made in the file.");

    // The export's rows fill the declared columns.
    QScriptEngine engine;
    QScriptValue result = engine.evaluate("[{status: 'new', filename: '/out/a.txt'}]");
    ::Services::CProjectSessionScriptService().ConvertExportScriptResultToDatapack(Velkor::CFilePath("/out"), result,
                                                                                   datapack);
    EXPECT_EQ(RowTexts(datapack, {"relativeFilename", "statusCaption"}), (std::vector<std::string>{"a.txt|New File"}));
}
