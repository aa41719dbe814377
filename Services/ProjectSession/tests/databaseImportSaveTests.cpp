// A live database imported with the shipped configuration into a session whose project is then
// saved, for the command-line import check to read the document: runs only when that check names
// the database and the output file (VK_IMPORT_SAVE_ENGINE, _CONNECTION, _ORM and _OUTPUT; with
// _CATALOG, the catalogue document the importer was given is kept there).
#include "Services/ProjectSession/tests/sessionStoreSupport.h"

#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
TEST(DatabaseImportSave, TheNamedDatabaseImportedAndItsProjectSaved)
{
    const char* output = std::getenv("VK_IMPORT_SAVE_OUTPUT");
    if (!output)
        GTEST_SKIP() << "run by the command-line database import check";
    const XString engine(std::getenv("VK_IMPORT_SAVE_ENGINE"));
    const XString connection(std::getenv("VK_IMPORT_SAVE_CONNECTION"));
    SessionStoreTest::CTestStoreSessions sessions("databaseImportSave", VK_VANTOR_DESCRIPTOR);
    Logic::XProjectSession session = sessions.WithoutProject(std::getenv("VK_IMPORT_SAVE_ORM"));
    Velkor::CTemporaryFile structure(XString("tmp"), XString(".tmp"), XString(XString::GetNullString()));
    ::Services::CProjectDatabaseImportersService().ImportDatabaseStructureToToXmlFile(engine, connection,
                                                                                      structure.GetFileName());
    if (const char* catalog = std::getenv("VK_IMPORT_SAVE_CATALOG"))
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(structure.GetFileName().GetAsString().GetString()),
                                QString::fromUtf8(catalog)));
    ::Services::CProjectSessionScriptService().ImportProjectFromDatabase(session, engine, structure.GetFileName());
    ::Services::CProjectSerializerService().SaveProjectToSpecificFile(session, Velkor::CFilePath(output), false, true,
                                                                      true, true);
}
} // namespace
