#include "testEntityManager.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace TestSchema
{
namespace
{
Velkor::XAbstractFile OpenSqliteTemplate()
{
    Vql::InitVqlDatabaseTemplates();
    return Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
        Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt")));
}
} // namespace

CTestEntityManager::CTestEntityManager(const std::string& path, const IOrmObjectRepositoryMap* repositories)
    : m_staticMap(RegisterTestSchema()), m_params(Velkor::CFilePath(path.c_str()), true),
      m_generator(Velkor::Database::Adapters::SqliteAdapter::Instance(), OpenSqliteTemplate(), m_cache),
      m_configuration(Velkor::Database::Adapters::SqliteAdapter::Instance(), m_params, m_generator),
      m_repositories(repositories)
{
}

CTestEntityManager::~CTestEntityManager()
{
    for (auto& state : m_states)
        state.second->m_identityMap.DetachAllObjects();
}

const IOrmObjectRepositoryMap& CTestEntityManager::GetRepositoriesMap() const
{
    if (!m_repositories)
        VK_THROW_EXCEPTION_MSG("The test entity manager has no repository map");
    return *m_repositories;
}

CTestEntityManager::stThreadState& CTestEntityManager::State()
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::unique_ptr<stThreadState>& state = m_states[std::this_thread::get_id()];
    if (!state)
        state.reset(new stThreadState());
    return *state;
}
} // namespace TestSchema
