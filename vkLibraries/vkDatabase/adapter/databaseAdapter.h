#pragma once

// The engine-specific side of the SQL layer that is not a connection: one stateless object
// per engine.

#include "vkLibraries/vkDatabase/adapter/catalogInfo.h"
#include "vkLibraries/vkDatabase/databaseForward.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <memory>

namespace Velkor
{
namespace Database
{
namespace Adapters
{
class IDatabaseAdapter
{
public:
    virtual XString GetAdapterName() const = 0;
    virtual XString EncapsuleString(const XString& text) const = 0;
    virtual std::shared_ptr<IConnectionParams>
    CreateDatabaseConnectionParams(const XString& connectionString) const = 0;
    // A new connection of the engine, not connected; the caller owns it.
    virtual CConnection* CreateDatabaseConnection() const = 0;
    // A new connection, connected with the parameters; the caller owns it.
    virtual CConnection* CreateAndConnectDatabaseConnection(IConnectionParams& params) const;
    virtual bool DropAllTablesInDatabase(CConnection* connection) const = 0;
    virtual bool TruncateDataFromAllTables(CConnection* connection) const = 0;
    virtual XCatalogInfo GetDatabaseStructureInfo(CConnection* connection) const = 0;
    virtual XTableInfo GetDatabaseTableInfo(CConnection* connection, XCatalogInfo catalog, XString tableName) const = 0;
    virtual void PrepareVersionInfo(CConnection* connection) const = 0;
    virtual XString GetVersionInfo(CConnection* connection, XString name) const = 0;
    virtual void SetVersionInfo(CConnection* connection, XString name, XString value) const = 0;
    virtual XString EncapsuleStringWithForeignCheckOff(XString& script) const = 0;
    virtual void BackupDatabaseToFile(CConnection* connection, CFilePath path) const = 0;
    virtual void RestoreDatabaseFromFile(CConnection* connection, CFilePath path) const = 0;

protected:
    // Stateless: nothing to release, and no one deletes an adapter through this type.
    ~IDatabaseAdapter() = default;
};
} // namespace Adapters
} // namespace Database
} // namespace Velkor
