/*
 * Opens a connection through the engine's own factory method and hands it over only once it is
 * connected.
 */
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"

#include "vkLibraries/vkDatabase/connection/connection.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
CConnection* IDatabaseAdapter::CreateAndConnectDatabaseConnection(IConnectionParams& params) const
{
    // Deletes the connection if Connect throws.
    std::unique_ptr<CConnection> connection(CreateDatabaseConnection());
    connection->Connect(params);
    return connection.release();
}
} // namespace Adapters
} // namespace Database
} // namespace Velkor
