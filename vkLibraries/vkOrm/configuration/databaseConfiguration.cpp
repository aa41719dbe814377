#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"

namespace Velkor
{
namespace Orm
{
Database::CConnection* DatabaseConfiguration::CreateConnection() const
{
    return m_adapter.CreateAndConnectDatabaseConnection(m_params);
}
} // namespace Orm
} // namespace Velkor
