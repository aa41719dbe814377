#pragma once

// The MySQL engine's adapter: connections, quoting, the version table "versioninfo" and the
// catalogue from information_schema.

#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
class MySqlAdapter : public IDatabaseAdapter
{
public:
    constexpr MySqlAdapter() {}
    static const MySqlAdapter& Instance();

    XString GetAdapterName() const override;
    XString EncapsuleString(const XString& text) const override;
    std::shared_ptr<IConnectionParams> CreateDatabaseConnectionParams(const XString& connectionString) const override;
    CConnection* CreateDatabaseConnection() const override;
    bool DropAllTablesInDatabase(CConnection* connection) const override;
    bool TruncateDataFromAllTables(CConnection* connection) const override;
    XCatalogInfo GetDatabaseStructureInfo(CConnection* connection) const override;
    XTableInfo GetDatabaseTableInfo(CConnection* connection, XCatalogInfo catalog, XString tableName) const override;
    void PrepareVersionInfo(CConnection* connection) const override;
    XString GetVersionInfo(CConnection* connection, XString name) const override;
    void SetVersionInfo(CConnection* connection, XString name, XString value) const override;
    XString EncapsuleStringWithForeignCheckOff(XString& script) const override;
    void BackupDatabaseToFile(CConnection* connection, CFilePath path) const override;
    void RestoreDatabaseFromFile(CConnection* connection, CFilePath path) const override;

private:
    bool ForEveryTable(CConnection* connection, const char* statement) const;
};
} // namespace Adapters
} // namespace Database
} // namespace Velkor
