#pragma once

// The SQLite engine's adapter: connections, quoting, the version table "version_info" and
// the catalogue from the schema table and the pragmas.

#include "vkLibraries/vkDatabase/adapter/engineAdapter.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
class SqliteAdapter : public CEngineAdapter
{
public:
    SqliteAdapter();
    static const SqliteAdapter& Instance();

    XCatalogInfo GetDatabaseStructureInfo(CConnection* connection) const override;
    XTableInfo GetDatabaseTableInfo(CConnection* connection, XCatalogInfo catalog, XString tableName) const override;
    void BackupDatabaseToFile(CConnection* connection, CFilePath path) const override;
    void RestoreDatabaseFromFile(CConnection* connection, CFilePath path) const override;
};
} // namespace Adapters
} // namespace Database
} // namespace Velkor
