/*
 * Turns catalogue values into numbers and names into quoted SQL, and gives the adapters their
 * table entries and a scoped transaction for reading. The quoting functions build their text byte
 * by byte and stop at the first NUL. A table entry is made first, filled by the adapter and then
 * added to the catalogue.
 */
#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"

#include "vkCore/vkMessageCenter/trace.h"

#include <string>

namespace Velkor
{
namespace Database
{
namespace Adapters
{
unsigned long long ReadCatalogSize(const XString& value)
{
    if (value.IsNull())
        return ~0ULL;
    unsigned long long result = 0;
    // Stops at the first other character: "10,2" gives 10, and a text without leading digits gives
    // 0, which differs from "no size".
    for (const char* p = value.GetString(); *p >= '0' && *p <= '9'; ++p)
        result = result * 10 + (*p - '0');
    return result;
}

XString QuoteIdentifier(const XString& name, char quote)
{
    std::string result(1, quote);
    for (const char* p = name.GetString(); *p; ++p)
    {
        result += *p;
        // With the quote ` the name a`b becomes `a``b`.
        if (*p == quote)
            result += quote;
    }
    result += quote;
    return XString(result.c_str(), result.size());
}

XString QuoteSqlText(const XString& text)
{
    std::string result("'");
    for (const char* p = text.GetString(); *p; ++p)
    {
        result += *p;
        if (*p == '\'')
            result += '\'';
    }
    result += '\'';
    return XString(result.c_str(), result.size());
}

XString QuoteEscapedSqlText(const XString& text, const char* open)
{
    // The bare keyword, without quotes, so that SQL reads a null and not the text 'NULL'.
    if (text.IsNull())
        return XString("NULL");
    std::string result(open);
    for (const char* p = text.GetString(); *p; ++p)
    {
        if (*p == '\'')
            result += "''";
        else if (*p == '\\')
            result += "\\\\";
        else
            result += *p;
    }
    result += '\'';
    return XString(result.c_str(), result.size());
}

XTableInfo NewTableInfo(const XString& name)
{
    Debug::vkProgressAccessor().SetMainProgressMessageFmt("Importing table [%ts]", name);
    XTableInfo table = std::make_shared<stTableInfo>();
    table->name = name;
    return table;
}

void AddTableInfo(stCatalogInfo& catalog, const XTableInfo& table)
{
    // List and index share one entry. A second table of the same name would replace the first in
    // the index, while the list would hold both.
    catalog.tablesByName[table->name] = table;
    catalog.tables.push_back(table);
}
CCatalogReadTransaction::CCatalogReadTransaction(CConnection& connection, const char* begin) : m_connection(connection)
{
    // If this throws, the destructor does not run and nothing is rolled back.
    m_connection.BeginTransactionWith(begin);
}

CCatalogReadTransaction::~CCatalogReadTransaction()
{
    // Nothing was written; a failure to end it leaves the connection to its owner's release.
    try
    {
        // An exception leaving a destructor would end the program.
        m_connection.RollbackTransaction();
    }
    catch (...)
    {
    }
}
} // namespace Adapters
} // namespace Database
} // namespace Velkor
