// A live database or a project folder imported with the shipped configuration into a session whose
// project is then saved, for the command-line import checks to read the document: runs only when
// such a check names what to import and the output file (VK_IMPORT_SAVE_ORM and _OUTPUT, with
// VK_IMPORT_SAVE_ENGINE and _CONNECTION for a database, whose catalogue document the importer was
// given is kept at _CATALOG when set, or VK_IMPORT_SAVE_FOLDER for a project folder scanned and
// imported by the ORM's scripts, in a session of the MVC framework VK_IMPORT_SAVE_MVC when set). The
// scripts and configurations come from the checkout's files, or from the store a build packed
// when VK_IMPORT_SAVE_STORE names its Vantor.gfs.
#include "Services/ProjectSession/tests/sessionStoreSupport.h"

#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>

namespace
{
void SaveProject(Logic::XProjectSession session, const char* output)
{
    ::Services::CProjectSerializerService().SaveProjectToSpecificFile(session, Velkor::CFilePath(output), false, true,
                                                                      true, true);
}

TEST(DatabaseImportSave, TheNamedDatabaseImportedAndItsProjectSaved)
{
    const char* output = std::getenv("VK_IMPORT_SAVE_OUTPUT");
    if (!output || !std::getenv("VK_IMPORT_SAVE_ENGINE"))
        GTEST_SKIP() << "run by the command-line database import check";
    const XString engine(std::getenv("VK_IMPORT_SAVE_ENGINE"));
    const XString connection(std::getenv("VK_IMPORT_SAVE_CONNECTION"));
    SessionStoreTest::CTestStoreSessions sessions("databaseImportSave", VK_VANTOR_DESCRIPTOR,
                                                  std::getenv("VK_IMPORT_SAVE_STORE"));
    Logic::XProjectSession session = sessions.WithoutProject(std::getenv("VK_IMPORT_SAVE_ORM"));
    Velkor::CTemporaryFile structure(XString("tmp"), XString(".tmp"), XString(XString::GetNullString()));
    ::Services::CProjectDatabaseImportersService().ImportDatabaseStructureToToXmlFile(engine, connection,
                                                                                      structure.GetFileName());
    if (const char* catalog = std::getenv("VK_IMPORT_SAVE_CATALOG"))
    {
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(structure.GetFileName().GetAsString().GetString()),
                                QString::fromUtf8(catalog)));
    }
    ::Services::CProjectSessionScriptService().ImportProjectFromDatabase(session, engine, structure.GetFileName());
    SaveProject(session, output);
}

TEST(DatabaseImportSave, TheNamedProjectFolderImportedAndItsProjectSaved)
{
    const char* output = std::getenv("VK_IMPORT_SAVE_OUTPUT");
    const char* folder = std::getenv("VK_IMPORT_SAVE_FOLDER");
    if (!output || !folder)
        GTEST_SKIP() << "run by the command-line ORM import checks";
    SessionStoreTest::CTestStoreSessions sessions("projectImportSave", VK_VANTOR_DESCRIPTOR,
                                                  std::getenv("VK_IMPORT_SAVE_STORE"));
    const char* mvc = std::getenv("VK_IMPORT_SAVE_MVC");
    Logic::XProjectSession session = sessions.WithoutProject(std::getenv("VK_IMPORT_SAVE_ORM"), mvc ? mvc : "");
    // As the application does, the store's manager serves the files that stylesheets include.
    std::deque<Velkor::IFileAccessManager*>& managers =
        Velkor::CXsltManipulatorInniter::Instance().m_fileAccessManagers;
    managers.push_back(&sessions.m_fileAccess);
    std::shared_ptr<void> lent(nullptr, [&managers](void*) { managers.pop_back(); });
    ::Services::CProjectSessionScriptService scripts;
    scripts.RequireImportFunction(session);
    ::Services::TlistFiles files;
    scripts.ScanForOrmSchemaFiles(session->GetScriptSession(), Velkor::CFilePath(folder), files);
    scripts.ImportProject(session, files);
    SaveProject(session, output);
}
} // namespace
