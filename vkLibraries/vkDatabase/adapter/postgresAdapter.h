#pragma once

// The PostgreSQL engine's adapter: connections, quoting, the version table "versioninfo" and
// the catalogue of one schema from pg_catalog.

#include "vkLibraries/vkDatabase/adapter/engineAdapter.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
class PostgresAdapter : public CEngineAdapter
{
public:
    PostgresAdapter();
    static const PostgresAdapter& Instance();

    XCatalogInfo GetDatabaseStructureInfo(CConnection* connection) const override;
    XTableInfo GetDatabaseTableInfo(CConnection* connection, XCatalogInfo catalog, XString tableName) const override;
    void PrepareVersionInfo(CConnection* connection) const override;

protected:
    // "versioninfo" in the connection's schema.
    XString VersionTable(CConnection* connection) const override;
};
} // namespace Adapters
} // namespace Database
} // namespace Velkor
