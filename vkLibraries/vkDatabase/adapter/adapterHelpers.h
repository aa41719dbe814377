#pragma once

// Reading catalogue values and quoting names, shared by the engine adapters.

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
} // namespace Adapters
} // namespace Database
} // namespace Velkor
