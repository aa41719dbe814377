// The listings over a session's project opened from a project file with module files: the files
// it is stored in and its modules' import and export paths.

#include "Services/ProjectSession/tests/sessionStoreSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SessionStoreTest;

namespace
{
std::vector<std::string> Texts(const Velkor::vkListPaths& paths)
{
    std::vector<std::string> texts;
    for (const Velkor::CFilePath& path : paths)
        texts.push_back(Text(path.GetAsString()));
    return texts;
}

// Modules in list order: kept in the project file with a folder export; in a module file with a
// file export below its folder; in a module file without export path; in the project file with
// an absolute folder export and no format.
const char g_root[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<maroka version="1.1.3.1584" orm="Test" name="Listed">
  <module name="Inline" export-format="xml" export-path="gen/./inline"/>
  <external-module storage-path="modules/stored.xml"/>
  <external-module storage-path="plain.xml"/>
  <module name="Absolute" export-path="/srv/export/../schema"/>
</maroka>
)";
const char g_stored[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<maroka version="1.1.3.1584" orm="Test">
  <module name="Stored" export-format="single" export-path="out/stored.xml"/>
</maroka>
)";
const char g_plain[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<maroka version="1.1.3.1584" orm="Test"><module name="Plain"/></maroka>
)";

class SessionListings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CfgProjectTest::WriteFile(Path("listed.maroka"), g_root);
        CfgProjectTest::WriteFile(Path("modules/stored.xml"), g_stored);
        CfgProjectTest::WriteFile(Path("plain.xml"), g_plain);
        m_session = m_sessions.Open(m_folder.filePath("listed.maroka"));
    }
    std::string Path(const char* name) const { return m_folder.filePath(name).toStdString(); }

    QTemporaryDir m_folder;
    CTestStoreSessions m_sessions{"sessionListings"};
    Logic::XProjectSession m_session;
    ::Services::CProjectSessionService m_service;
};
} // namespace

TEST_F(SessionListings, StorageFilesAreTheProjectFileAndTheModuleFiles)
{
    const std::string project = Path("listed.maroka");
    const std::string stored = Path("modules/stored.xml");
    const std::string plain = Path("plain.xml");
    struct stCase
    {
        bool includeProjectFile;
        bool onlyExisting;
        std::vector<std::string> files;
    };
    // Appended after what the list held.
    for (const stCase& c :
         {stCase{true, true, {"kept", project, stored, plain}}, stCase{true, false, {"kept", project, stored, plain}},
          stCase{false, true, {"kept", stored, plain}}})
    {
        Velkor::vkListPaths files{Velkor::CFilePath("kept")};
        m_service.GetListOfStorageFiles(m_session, files, c.includeProjectFile, c.onlyExisting);
        EXPECT_EQ(Texts(files), c.files) << c.includeProjectFile << c.onlyExisting;
    }

    // Files gone from disk are listed only when existence does not matter.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(plain)));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(project)));
    Velkor::vkListPaths existing;
    m_service.GetListOfStorageFiles(m_session, existing, true, true);
    EXPECT_EQ(Texts(existing), (std::vector<std::string>{stored}));
    Velkor::vkListPaths all;
    m_service.GetListOfStorageFiles(m_session, all, true, false);
    EXPECT_EQ(Texts(all), (std::vector<std::string>{project, stored, plain}));

    // A session without a project lists nothing.
    Velkor::vkListPaths none;
    m_service.GetListOfStorageFiles(m_sessions.WithoutProject("Test"), none, true, false);
    EXPECT_TRUE(none.empty());
}

TEST_F(SessionListings, ExportPathsAreSortedByTheFormatsKind)
{
    Velkor::vkListPaths files{Velkor::CFilePath("kept-file")};
    Velkor::vkListPaths folders{Velkor::CFilePath("kept-folder")};
    m_service.GetListOfImportExportPaths(m_session, files, folders);
    EXPECT_EQ(Texts(files), (std::vector<std::string>{"kept-file", Path("modules/out/stored.xml")}));
    EXPECT_EQ(Texts(folders), (std::vector<std::string>{"kept-folder", Path("gen/inline"), "/srv/schema"}));
}
