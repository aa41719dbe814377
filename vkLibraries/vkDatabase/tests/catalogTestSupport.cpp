/*
 * Turns catalogues, key definitions and client output into plain strings that tests can compare,
 * and checks the XML document written from a catalogue. The line builders for keys and indexes
 * share one text format, so a line made from the adapter's records can be compared with one put
 * together from what the server's own client prints. The document check writes the file, then
 * questions it with the xmllint tool and compares the answers with counts taken from the records.
 */
#include "catalogTestSupport.h"

#include "vkLibraries/vkDatabase/utils/catalogInfoToXml.h"
#include "testing/vkTestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace Velkor::Database::Adapters;

namespace VkDbTest
{
namespace
{
// The largest unsigned value stands for "no size" and is shown as -1; a size of 40 gives "40" and
// a size of 0 stays "0".
std::string Size(unsigned long long value)
{
    return value == ~0ULL ? "-1" : std::to_string(value);
}
} // namespace

// Nothing is sorted here, so two dumps are equal only when tables, columns, keys and indexes also
// come in the same order. The pointers in the lists must not be null.
std::string DumpCatalog(const stCatalogInfo& catalog)
{
    std::ostringstream out;
    out << "catalog " << S(catalog.name) << "|" << S(catalog.schema) << "|" << S(catalog.engine) << "\n";
    for (const auto& table : catalog.tables)
    {
        out << "table " << S(table->name) << "\n";
        for (const auto& c : table->columns)
            out << "  column " << S(c->name) << " " << S(c->type) << " " << Size(c->size) << "/" << Size(c->scale)
                << " default=" << S(c->defaultValue) << " enum=" << S(c->enumValues) << (c->primaryKey ? " pk" : "")
                << (c->autoIncrement ? " auto" : "") << (c->notNull ? " notnull" : "") << (c->unique ? " unique" : "")
                << (c->isUnsigned ? " unsigned" : "") << "\n";
        for (const auto& k : table->foreignKeys)
        {
            out << "  fk " << S(k->name) << " -> " << S(k->destination) << " delete=" << S(k->onDelete)
                << " update=" << S(k->onUpdate) << ":";
            for (const auto& p : k->columns)
                out << " " << S(p.from) << ">" << S(p.to);
            out << "\n";
        }
        for (const auto& i : table->indexes)
        {
            out << "  index " << S(i->name) << (i->unique ? " unique" : "") << ":";
            for (const auto& c : i->columns)
                out << " " << S(c);
            out << "\n";
        }
    }
    return out.str();
}

std::vector<std::string> SortedKeyLines(const stTableInfo& table)
{
    std::vector<std::string> keys;
    for (const auto& k : table.foreignKeys)
    {
        // This format has to stay the same as the one in KeyLine, or lines from the two stop
        // matching. Only whole lines are sorted below; the column pairs inside a key keep their
        // order, which is part of the key's meaning.
        std::string key =
            S(k->name) + " -> " + S(k->destination) + " delete=" + S(k->onDelete) + " update=" + S(k->onUpdate) + ":";
        for (const auto& p : k->columns)
            key += " " + S(p.from) + ">" + S(p.to);
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string QuotedName(const std::string& name, char quote)
{
    std::string result(1, quote);
    for (char c : name)
        result += c == quote ? std::string(2, quote) : std::string(1, c);
    return result + quote;
}

std::string UnquotedName(const std::string& name, char quote)
{
    // The length is tested first: front and back need a character to read, and a lone quote would
    // otherwise count as both the opening and the closing one.
    if (name.size() < 2 || name.front() != quote || name.back() != quote)
        return name;
    std::string result;
    // The bounds leave out the outer quotes. For "a""b" the loop takes a, then one quote while
    // stepping over its twin, then b, which gives a"b.
    for (size_t i = 1; i + 1 < name.size(); ++i)
    {
        result += name[i];
        if (name[i] == quote && name[i + 1] == quote)
            ++i;
    }
    return result;
}

// The whole match is taken, not a capture group, so the pattern must include the quotes of a
// quoted name for them to be removed.
std::vector<std::string> NamesIn(const std::string& list, const std::regex& name, char quote)
{
    std::vector<std::string> names;
    for (std::sregex_iterator it(list.begin(), list.end(), name), end; it != end; ++it)
        names.push_back(UnquotedName(it->str(), quote));
    return names;
}

// The rule must follow `what` directly, so `what` has to end with the space before it. With "ON
// DELETE " the text "ON DELETE SET NULL ON UPDATE CASCADE" gives "SET NULL"; the rest of the text
// is ignored once a known rule starts it.
std::string RuleAfter(const std::string& rules, const char* what, const char* otherwise)
{
    const size_t at = rules.find(what);
    if (at == std::string::npos)
        return otherwise;
    const std::string rest = rules.substr(at + std::strlen(what));
    for (const char* r : {"SET NULL", "SET DEFAULT", "NO ACTION", "CASCADE", "RESTRICT"})
        if (rest.rfind(r, 0) == 0)
            return r;
    return rest;
}

std::string KeyLine(const std::string& name, const std::string& destination, const std::string& onDelete,
                    const std::string& onUpdate, const std::vector<std::string>& from,
                    const std::vector<std::string>& to)
{
    std::string key = name + " -> " + destination + " delete=" + onDelete + " update=" + onUpdate + ":";
    // With from {a, b} and to {id} the line ends in "a>id b>?".
    for (size_t i = 0; i < from.size(); ++i)
        key += " " + from[i] + ">" + (i < to.size() ? to[i] : "?");
    return key;
}

std::vector<std::string> SortedIndexLines(const stTableInfo& table)
{
    std::vector<std::string> indexes;
    for (const auto& i : table.indexes)
    {
        std::string index = S(i->name) + (i->unique ? " unique" : "") + ":";
        for (const auto& c : i->columns)
            index += " " + S(c);
        indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// Empty cells are kept: "a||" split at '|' gives "a", "" and "", and an empty line gives one row
// with one empty cell. Quoting is not understood, so a separator or line break inside a value
// splits it.
std::vector<std::vector<std::string>> SplitRows(const std::string& text, char separator, bool skipHeader)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line))
    {
        if (first && skipHeader)
        {
            first = false;
            continue;
        }
        first = false;
        std::vector<std::string> cells;
        size_t start = 0;
        for (;;)
        {
            const size_t end = line.find(separator, start);
            cells.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

// The text it's becomes 'it''s'. The backslash is doubled only for an engine that reads it as an
// escape inside a literal; elsewhere doubling would change the value.
std::string SqlLiteral(const std::string& text, bool doubleBackslash)
{
    std::string result = "'";
    for (char c : text)
    {
        result += c;
        if (c == '\'' || (doubleBackslash && c == '\\'))
            result += c;
    }
    return result + "'";
}

// The catalogue needs at least one column without a scale, as the last check fails otherwise. The
// checks don't stop the function, so the text is returned even after one of them has failed.
std::string WriteAndCheckCatalogXml(const XCatalogInfo& catalog, const std::string& path)
{
    EXPECT_TRUE(Velkor::Database::CConvertCatalogInfoToXml::Convert(catalog, Velkor::CFilePath(path.c_str())));
    const stToolResult lint = RunTool("xmllint", {"--noout", QString::fromStdString(path)});
    EXPECT_EQ(lint.exitCode, 0) << lint.err;
    const std::string document = VkTest::ReadFile(path);

    // The value of the XPath expression over the written file.
    const auto xpath = [&](const char* expression) {
        return RunTool("xmllint", {"--xpath", expression, QString::fromStdString(path)});
    };
    // Element order inside each table, and the no-size number.
    const stToolResult order =
        xpath("count(//table/foreign-key[following-sibling::column]) + count(//table/index[following-sibling::column]) "
              "+ count(//table/index[following-sibling::foreign-key])");
    EXPECT_EQ(order.exitCode, 0) << order.err;
    EXPECT_EQ(order.out, "0\n") << "columns, then foreign keys, then indexes";
    size_t columns = 0, indexes = 0, noScale = 0, noSize = 0;
    for (const auto& table : catalog->tables)
    {
        columns += table->columns.size();
        indexes += table->indexes.size();
        for (const auto& column : table->columns)
        {
            noScale += column->scale == ~0ULL;
            noSize += column->size == ~0ULL;
        }
    }
    // The four counts come back as one line, such as "2,2,1,1" for two columns, two indexes, one
    // column without scale and one without size.
    const stToolResult counts =
        xpath("concat(count(//column), ',', count(//index), ',', count(//column[@scale='18446744073709551615']), ',', "
              "count(//column[@size='18446744073709551615']))");
    EXPECT_EQ(counts.out, std::to_string(columns) + "," + std::to_string(indexes) + "," + std::to_string(noScale) +
                              "," + std::to_string(noSize) + "\n");
    EXPECT_GT(noScale, 0u);
    return document;
}

void KeepCatalogSample(const std::string& text, const std::string& engine, const std::string& name)
{
    const char* folder = std::getenv("VK_CATALOG_SAMPLE_DIR");
    if (!folder || !*folder)
        return;
    std::string sample = text;
    // An empty name would be found at every position, so it means that nothing is replaced.
    if (!name.empty())
        for (size_t at = sample.find(name); at != std::string::npos; at = sample.find(name, at))
            sample.replace(at, name.size(), "fixture");
    // The folder must exist already, as the stream doesn't create it. The temporary stream is
    // closed at the end of this statement, which writes the text out.
    std::ofstream(std::string(folder) + "/catalog-info-" + engine + ".xml") << sample;
}
} // namespace VkDbTest
