/*
 * Quotes a text as an SQLite string literal with SQLite's own formatter.
 */
#include "vkLibraries/vkOrm/vql/adapters/databaseAdapter.h"

#include "vkCore/vkExceptions/exception.h"

#include <sqlite3.h>

namespace Velkor
{
    namespace Database
    {
        namespace Adapters
        {
            XString CSqliteStringAdapter::EncapsuleString(const XString& value) const
            {
                char* quoted = sqlite3_mprintf("%Q", value.GetString());
                if (!quoted)
                    VK_THROW_EXCEPTION_MSG("Quoting an SQL string failed (out of memory)");
                XString result(quoted);
                // The buffer comes from SQLite's allocator, so sqlite3_free must release it, and
                // only after the copy above.
                sqlite3_free(quoted);
                return result;
            }
        }
    }
}
