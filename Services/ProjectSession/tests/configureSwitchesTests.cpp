// The command-line switches applied to a project opened into a session: the store read back
// with the sqlite3 tool from a copy of it.

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Services/ProjectSession/tests/sessionStoreSupport.h"
#include "Services/ProjectSession/sessionServices.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace SessionStoreTest;

namespace
{
const QString kProject = QStringLiteral(VK_CONFIGURATOR_FIXTURES "/project.maroka");

class ConfigureSwitches : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_session = m_sessions.Open(kProject);
        ASSERT_TRUE(m_session);
    }

    // Name, storage path and export path of the modules other than the one with the absolute
    // export path (which the loader makes relative to the fixture's folder), from a copy of the
    // store.
    std::string Modules(const char* name)
    {
        const std::string copy = m_folder.filePath(name).toStdString();
        EXPECT_EQ(OrmWriteTest::WriteStoreCopy(m_sessions.m_store.keeper, copy), "");
        QProcess sqlite;
        sqlite.start("sqlite3", {"-batch", QString::fromStdString(copy),
                                 "SELECT localName, quote(relativeStoragePath), quote(relativeImportExportPath), "
                                 "quote(description) FROM Module WHERE localName <> 'Absolute' ORDER BY localName"});
        EXPECT_TRUE(sqlite.waitForFinished(30000));
        EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
        return sqlite.readAllStandardOutput().toStdString();
    }
    OrmModel::XModule Module(const char* localName)
    {
        OrmModel::XModuleArray modules = m_session->GetProject()->GetModules(false);
        for (size_t i = 0; i < modules->GetCount(); ++i)
        {
            OrmModel::XModule module;
            module.Attach(modules->GetAt(i));
            if (Text(module->GetLocalName()) == localName)
                return module;
        }
        return OrmModel::XModule();
    }

    QTemporaryDir m_folder;
    CTestStoreSessions m_sessions{"configureSwitches"};
    Logic::XProjectSession m_session;
};
} // namespace

TEST_F(ConfigureSwitches, WithoutSwitchesTheStoreIsOnlyFlushed)
{
    ASSERT_EQ(Modules("loaded.db"), "Inline|NULL|'generated/inline'|NULL\n"
                                    "Main|'modules/Main.xml'|'src'|NULL\n"
                                    "Main2|'modules/Main2.xml'|NULL|NULL\n");
    // A change made before and not yet written reaches the store with the flush.
    OrmModel::XModule main = Module("Main");
    ASSERT_FALSE(main.IsEmpty());
    main->SetDescription(XString("pending"));
    m_session->GetEntityManager().Persist(main.GetPtr());

    ::Services::CProjectSerializerService().ConfigureProjectViaSwitches(m_session, {});
    EXPECT_EQ(Modules("unswitched.db"), "Inline|NULL|'generated/inline'|NULL\n"
                                        "Main|'modules/Main.xml'|'src'|'pending'\n"
                                        "Main2|'modules/Main2.xml'|NULL|NULL\n");
}

TEST_F(ConfigureSwitches, AllModulesInTheProjectFile)
{
    ::Services::stProjectConfigureSwitches switches;
    switches.m_allModulesInProjectFile = true;
    ::Services::CProjectSerializerService().ConfigureProjectViaSwitches(m_session, switches);
    EXPECT_EQ(Modules("switched.db"), "Inline|NULL|'generated/inline'|NULL\n"
                                      "Main|NULL|'modules/src'|NULL\n"
                                      "Main2|NULL|'modules'|NULL\n");
    EXPECT_TRUE(Module("Absolute")->GetRelativeStoragePath().IsNull());
}
