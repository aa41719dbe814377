#pragma once

// Reading catalogue values, making its entries and quoting names, shared by the engine adapters.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkDatabase/adapter/catalogInfo.h"
#include "vkLibraries/vkDatabase/connection/connection.h"

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
// Leading decimal digits as a size; the null string gives all bits set (no size).
unsigned long long ReadCatalogSize(const XString& value);
// An identifier enclosed in the quote character, each one inside it doubled.
XString QuoteIdentifier(const XString& name, char quote);
// Every single quote doubled, the whole enclosed in single quotes.
XString QuoteSqlText(const XString& text);
// A text literal for an engine where a backslash escapes: each single quote and backslash
// doubled, between `open` and a single quote; the null string gives NULL.
XString QuoteEscapedSqlText(const XString& text, const char* open);
// A new table entry of the name; the progress line says the table is being imported.
XTableInfo NewTableInfo(const XString& name);
// Appends the table to the catalogue's list and its index by name.
void AddTableInfo(stCatalogInfo& catalog, const XTableInfo& table);

// A catalogue read in one read-only transaction begun with the engine's statement, so that every
// query sees the catalogue of one moment; inside a transaction of the caller's, a savepoint.
// Ended (rolled back: it changed nothing) when the object goes.
class CCatalogReadTransaction
{
public:
    CCatalogReadTransaction(CConnection& connection, const char* begin);
    ~CCatalogReadTransaction();
    VK_NO_COPY(CCatalogReadTransaction);

private:
    CConnection& m_connection;
};
} // namespace Adapters
} // namespace Database
} // namespace Velkor
