#pragma once

#include <vector>

// The MySQL engine's adapter: connections, quoting, the version table "versioninfo" and the
// catalogue from information_schema.

#include "vkLibraries/vkDatabase/adapter/engineAdapter.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
class MySqlAdapter : public CEngineAdapter
{
public:
    MySqlAdapter();
    static const MySqlAdapter& Instance();

    XCatalogInfo GetDatabaseStructureInfo(CConnection* connection) const override;
    XTableInfo GetDatabaseTableInfo(CConnection* connection, XCatalogInfo catalog, XString tableName) const override;

private:
    // One read of the whole catalogue of the database; `listed` gets the names of every table and view
    // the server lists, `unread` those of them left out as they have no column the server shows.
    XCatalogInfo ReadCatalog(CConnection* connection, const XString& database, std::vector<XString>& listed,
                             std::vector<XString>& unread) const;
};
} // namespace Adapters
} // namespace Database
} // namespace Velkor
