#pragma once

// Helpers of the catalogue tests: a text form of a catalogue, splitting client output, and
// checking a catalog-info document.

#include "dbTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/catalogInfo.h"

#include <regex>
#include <string>
#include <vector>

namespace VkDbTest
{
// Every fact of the catalogue, one line each, in list order.
std::string DumpCatalog(const Velkor::Database::Adapters::stCatalogInfo& catalog);

// The table's foreign keys as "name -> destination delete=rule update=rule: from>to ...", and
// its indexes as "name[ unique]: column ...", each list sorted.
std::vector<std::string> SortedKeyLines(const Velkor::Database::Adapters::stTableInfo& table);
std::vector<std::string> SortedIndexLines(const Velkor::Database::Adapters::stTableInfo& table);

// The referential rule a key's definition writes after `what` (SET NULL, SET DEFAULT, NO ACTION,
// CASCADE, RESTRICT, else the rest of the text), `otherwise` when it writes none.
std::string RuleAfter(const std::string& rules, const char* what, const char* otherwise);
// A key line as SortedKeyLines writes it, from a key definition's parts ("?" for a missing
// referenced column).
std::string KeyLine(const std::string& name, const std::string& destination, const std::string& onDelete,
                    const std::string& onUpdate, const std::vector<std::string>& from,
                    const std::vector<std::string>& to);

// Rows of client output split at the separator.
std::vector<std::vector<std::string>> SplitRows(const std::string& text, char separator, bool skipHeader);

// A name in the quote character, each one inside it doubled; and back (a name not in quotes
// stays as it is).
std::string QuotedName(const std::string& name, char quote);
std::string UnquotedName(const std::string& name, char quote);
// The names the pattern finds in a list, each unquoted.
std::vector<std::string> NamesIn(const std::string& list, const std::regex& name, char quote);

// A quoted SQL string literal, quote doubled (and backslash for MySQL).
std::string SqlLiteral(const std::string& text, bool doubleBackslash);

// Writes the catalogue through the import chain's writer and checks the document: xmllint
// accepts it; in each table columns come before foreign keys, foreign keys before indexes;
// a column without size or scale carries 18446744073709551615. Returns the document text.
std::string WriteAndCheckCatalogXml(const Velkor::Database::Adapters::XCatalogInfo& catalog, const std::string& path);

// Copies the document to $VK_CATALOG_SAMPLE_DIR/catalog-info-<engine>.xml when the variable
// is set, with the catalogue name replaced (the samples checked in for the importer).
void KeepCatalogSample(const std::string& text, const std::string& engine, const std::string& name);
} // namespace VkDbTest
