/*
 * Reports the version of the SQLite library in use at run time.
 */
#include "vkLibraries/vkDatabaseStandIn/sqliteConnection.h"

#include <sqlite3.h>

namespace Velkor
{
namespace Database
{

XString CSqliteConnection::GetVersion()
{
    return XString(sqlite3_libversion());
}

} // namespace Database
} // namespace Velkor
