// Moving every module of a loaded project into the project file: the store rows read back with
// the sqlite3 tool from a copy of the store, and the next save read with xmllint.

#include "Logic/xmlSerialization/projectConfigurator/projectConfigurator.h"
#include "Logic/xmlSerialization/projectSaver/tests/saverTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SaverTest;

namespace
{
const std::string kProject = std::string(VK_CONFIGURATOR_FIXTURES) + "/project.maroka";

std::string Sqlite(const std::string& database, const std::string& query)
{
    QProcess process;
    process.start("sqlite3", {"-batch", QString::fromStdString(database), QString::fromStdString(query)});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

class Configurator : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // The module rows (name, whether the storage path is null, export path) of a copy of the
    // store, as the sqlite3 tool reads them.
    std::string ModuleRows(const char* name)
    {
        const std::string copy = m_folder.filePath(name).toStdString();
        EXPECT_EQ(OrmWriteTest::WriteStoreCopy(m_store.store.keeper, copy), "");
        return Sqlite(copy, "SELECT localName, relativeStoragePath IS NULL, quote(relativeImportExportPath) "
                            "FROM Module ORDER BY localName");
    }

    static OrmModel::XModule Module(OrmModel::XProject project, const char* name)
    {
        OrmModel::XModuleArray modules = project->GetModules(false);
        for (size_t i = 0; i < modules->GetCount(); ++i)
        {
            OrmModel::XModule module;
            module.Attach(modules->GetAt(i));
            if (S(module->GetLocalName()) == name)
                return module;
        }
        return OrmModel::XModule();
    }

    QTemporaryDir m_folder;
    CLoaderStore m_store{"projectConfigurator"};
};
} // namespace

TEST_F(Configurator, EveryModuleMovesIntoTheProjectFile)
{
    OrmModel::XProject project = LoadFile(m_store, kProject);
    ASSERT_FALSE(project.IsEmpty());
    // The loader keeps an export path relative to the module's folder; an absolute one comes
    // only from the store's own writers.
    OrmModel::XModule absolute = Module(project, "Absolute");
    ASSERT_FALSE(absolute.IsEmpty());
    EXPECT_EQ(S(absolute->GetRelativeImportExportPath()).substr(0, 3), "../");
    absolute->SetRelativeImportExportPath(XString("/srv/export/absolute"));
    m_store.manager.Persist(absolute.GetPtr());
    m_store.manager.Flush();
    EXPECT_EQ(ModuleRows("loaded.db"), "Absolute|0|'/srv/export/absolute'\n"
                                       "Inline|1|'generated/inline'\n"
                                       "Main|0|'src'\n"
                                       "Main2|0|NULL\n");

    XmlSerialization::CProjectConfigurator configurator(m_store.manager);
    configurator.SetStoragePathForAllModulesToProject(project);
    // Persisted, not yet flushed: the store is as loaded.
    EXPECT_EQ(m_store.Rows("SELECT count(*) FROM Module WHERE relativeStoragePath IS NULL"),
              std::vector<std::string>{"1"});
    configurator.FlushAllChanges();

    // The inline module and the absolute export path stay; a relative one, and a missing one,
    // now count from the project file's folder.
    EXPECT_EQ(ModuleRows("configured.db"), "Absolute|1|'/srv/export/absolute'\n"
                                           "Inline|1|'generated/inline'\n"
                                           "Main|1|'modules/src'\n"
                                           "Main2|1|'modules'\n");

    // A second run finds nothing left to move.
    configurator.SetStoragePathForAllModulesToProject(project);
    configurator.FlushAllChanges();
    EXPECT_EQ(ModuleRows("again.db"), "Absolute|1|'/srv/export/absolute'\n"
                                      "Inline|1|'generated/inline'\n"
                                      "Main|1|'modules/src'\n"
                                      "Main2|1|'modules'\n");

    const std::string saved = m_folder.filePath("saved/project.maroka").toStdString();
    XmlSerialization::CProjectSaver saver(m_store.manager, 0);
    saver.SaveToFolder(project, Velkor::CFilePath(saved.c_str()));
    EXPECT_EQ(XmlLint(saved, "count(//external-module)"), "0");
    EXPECT_EQ(XmlLint(saved, "count(/maroka/module)"), "4");
    EXPECT_EQ(XmlLint(saved, "count(//module[@storage-path])"), "0");
    EXPECT_FALSE(QDir(m_folder.filePath("saved/modules")).exists());
}
