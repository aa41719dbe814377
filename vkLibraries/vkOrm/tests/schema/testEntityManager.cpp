/*
 * Wires up what an entity manager needs to run on an SQLite path, and creates the store with its
 * tables. Both uses build the same inputs object, so the tables come from the same model and
 * generator settings as the manager's queries.
 */
#include "testEntityManager.h"
#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace TestSchema
{
namespace
{
Velkor::XAbstractFile OpenSqliteTemplate()
{
    // Comes first because the template is then opened from a Qt resource path.
    Vql::InitVqlDatabaseTemplates();
    return Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
        Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt")));
}
} // namespace

// Members are built in declaration order, and m_generator and m_configuration take earlier
// members, so the struct's field order matters.
stTestEntityManagerInputs::stTestEntityManagerInputs(const std::string& path,
                                                     const IOrmObjectRepositoryMap* repositories)
    : m_orm(RegisterTestSchema(), &m_factory, repositories), m_params(Velkor::CFilePath(path.c_str()), true),
      m_generator(Velkor::Database::Adapters::SqliteAdapter::Instance(), OpenSqliteTemplate(), m_cache),
      m_configuration(Velkor::Database::Adapters::SqliteAdapter::Instance(), m_params, m_generator)
{
}

void CreateTestStore(const std::string& path, const std::string& fixture)
{
    stTestEntityManagerInputs inputs(path, nullptr);
    Velkor::Database::CSqliteConnection db(Velkor::CFilePath(path.c_str()), true);
    Velkor::Orm::CDatabaseStructureCreator creator(inputs.m_generator, *inputs.m_orm.modelMap, inputs.m_orm.staticMap,
                                                   inputs.m_orm.priorityLevels);
    creator.CreateDataStructures(&db, false);
    // The fixture runs once the tables exist; an empty one is skipped.
    if (!fixture.empty())
        db.Exec(fixture.c_str());
}
} // namespace TestSchema
