#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"

#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
const IDatabaseAdapter& GetAdapter(const XString& engine)
{
    if (engine == "sqlite")
        return SqliteAdapter::Instance();
    if (engine == "mysql")
        return MySqlAdapter::Instance();
    if (engine == "postgres")
        return PostgresAdapter::Instance();
    // The help names this engine among the connection strings; this build has no driver for it.
    if (engine == "sqlserver")
        VK_THROW_EXCEPTION_MSG("Database engine [%ts] is not supported by this build", engine);
    VK_THROW_EXCEPTION_MSG("Unknown database class [%ts]; the known database types: sqlite, mysql, postgres", engine);
}
} // namespace Adapters
} // namespace Database
} // namespace Velkor
