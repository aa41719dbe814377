// Writes the catalogue document of a live database the way the database import writes it,
// for the checks of the importer's stylesheet.
//
//   vantorDataCatalogDump ENGINE OUTPUT
//
// The connection string comes from the variable VK_CATALOG_CONNECTION, so that no password
// stands on a command line.

#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkDatabase/utils/catalogInfoToXml.h"

#include "vkCore/vkExceptions/assertHandler.h"
#include "vkCore/vkExceptions/exception.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    Velkor::InstallRaisingAssertHandler();
    const char* connectionString = std::getenv("VK_CATALOG_CONNECTION");
    if (argc != 3 || connectionString == nullptr)
    {
        std::fprintf(stderr, "usage: VK_CATALOG_CONNECTION=... vantorDataCatalogDump ENGINE OUTPUT\n");
        return 2;
    }
    try
    {
        using namespace Velkor::Database;
        const Adapters::IDatabaseAdapter& adapter = Adapters::GetAdapter(XString(argv[1]));
        std::shared_ptr<IConnectionParams> params = adapter.CreateDatabaseConnectionParams(XString(connectionString));
        std::unique_ptr<CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
        Adapters::XCatalogInfo catalog = adapter.GetDatabaseStructureInfo(connection.get());
        CConvertCatalogInfoToXml::Convert(catalog, Velkor::CFilePath(argv[2]));
    }
    catch (const Velkor::CException& e)
    {
        std::fprintf(stderr, "Error: %s\n", e.GetMessage().GetString());
        return 1;
    }
    return 0;
}
