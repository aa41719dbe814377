/*
 * Expands a query template in two stages. SetQuery strips the comments and records where each
 * optional fragment stands in the stripped text; GetResultQuery later keeps or drops those
 * fragments and fills in the parameters. Options and parameters can be set before or after
 * SetQuery, since they are looked up only when the result is built. Fragment positions are byte
 * offsets into m_query and fit no other text.
 */
#include "vkLibraries/vkDatabase/utils/queryParams.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"

#include "vkCore/vkExceptions/exception.h"

#include <algorithm>
#include <string>

namespace Velkor
{
namespace Database
{
namespace
{
// Copies by length, so zero bytes inside the text survive; null becomes an empty string, and the
// difference is lost from here on.
std::string Text(const XString& text)
{
    return text.IsNull() ? std::string() : std::string(text.GetString(), text.GetLength());
}

XString Make(const std::string& text)
{
    return XString(text.c_str(), text.size());
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The spelling under which options are stored and looked up: ("sort", "asc") gives "sort:asc",
// ("sort", null) gives "sort". An empty value counts as none, so the fragment head "sort:" answers
// to plain "sort".
XString OptionKey(const XString& name, const XString& value)
{
    if (value.IsNull() || value.GetLength() == 0)
        return name;
    return name + ":" + value;
}
} // namespace

CQueryParams::CQueryParams(const XString& text)
{
    SetQuery(text);
}

void CQueryParams::SetQuery(const XString& text)
{
    m_query = RemoveComments(text);
    ParseOptionals();
}

XString CQueryParams::RemoveComments(const XString& text) const
{
    std::string result = Text(text);
    for (;;)
    {
        size_t open = result.find("/*");
        if (open == std::string::npos)
            break;
        // "/*/" closes itself: the search for the end starts at the opening marker.
        size_t close = result.find("*/", open);
        if (close == std::string::npos)
            VK_THROW_EXCEPTION_MSG("Invalid comments start/end");
        std::string content = Trim(result.substr(open + 2, close > open + 2 ? close - open - 2 : 0));
        if (!content.empty() && (content[0] == '[' || content[0] == ']'))
        {
            // The closing marker goes first; erasing the opening one first would shift "close" by
            // two.
            result.erase(close, 2);
            result.erase(open, 2);
        }
        else
        {
            result.erase(open, close + 2 - open);
        }
    }
    return Make(result);
}

// Rebuilds the fragments from m_query. For "a [x:1 b] c" it records name "x", value "1", body "b",
// start 2 and end 8.
void CQueryParams::ParseOptionals()
{
    m_fragments.clear();
    const std::string query = Text(m_query);
    size_t position = 0;
    for (;;)
    {
        size_t start = query.find('[', position);
        if (start == std::string::npos)
            break;
        // Fragments don't nest: the first "]" ends one, so a body can't contain that character.
        size_t end = query.find(']', start);
        if (end == std::string::npos)
            VK_THROW_EXCEPTION_MSG("Invalid optional fragment start/end");
        std::string content = Trim(query.substr(start + 1, end - start - 1));
        std::string head = content;
        std::string body;
        size_t blank = content.find_first_of(" \t\r\n");
        if (blank != std::string::npos)
        {
            head = content.substr(0, blank);
            body = Trim(content.substr(blank));
        }
        stFragment fragment;
        fragment.value = XString::GetNullString();
        size_t colon = head.find(':');
        if (colon == std::string::npos)
        {
            fragment.name = Make(head);
        }
        else
        {
            fragment.name = Make(head.substr(0, colon));
            fragment.value = Make(head.substr(colon + 1));
        }
        fragment.body = Make(body);
        fragment.start = start;
        fragment.end = end;
        // Keyed by start, so the map iterates in text order, which ReplaceOptions relies on.
        m_fragments[start] = fragment;
        position = end + 1;
    }
}

// Also sets the name as an option, so a fragment "[id AND id = $id]" appears once the parameter id
// is set, even to null.
void CQueryParams::SetParam(const XString& name, const XString& value)
{
    m_parameters.emplace_back(name, value);
    m_options.insert(name);
}

void CQueryParams::SetOption(const XString& name, const XString& value)
{
    m_options.insert(OptionKey(name, value));
}

// Keeps the query and its fragments, so the same template can be filled again.
void CQueryParams::Reset()
{
    m_parameters.clear();
    m_options.clear();
}

// Options go first: the offsets still match m_query, and brackets inside inserted values are never
// taken for fragments.
XString CQueryParams::GetResultQuery(const Adapters::IDatabaseAdapter& adapter) const
{
    return ReplaceParamsWithValues(ReplaceOptions(m_query), adapter);
}

XString CQueryParams::ReplaceOptions(const XString& text) const
{
    const std::string source = Text(text);
    std::string result;
    size_t position = 0;
    for (const auto& entry : m_fragments)
    {
        const stFragment& fragment = entry.second;
        // Skips a fragment that doesn't fit the given text, which may be shorter than m_query.
        if (fragment.start < position || fragment.end >= source.size())
            continue;
        result.append(source, position, fragment.start - position);
        if (m_options.count(OptionKey(fragment.name, fragment.value)))
            result += Text(fragment.body);
        position = fragment.end + 1;
    }
    if (position < source.size())
        result.append(source, position, std::string::npos);
    return Make(result);
}

XString CQueryParams::ReplaceParamsWithValues(const XString& text, const Adapters::IDatabaseAdapter& adapter) const
{
    // The first pair set under a name gives its value; names are tried longest first.
    std::vector<const std::pair<XString, XString>*> order;
    std::set<std::string> seen;
    for (const auto& parameter : m_parameters)
    {
        // An empty name would match after every "$".
        if (parameter.first.IsNull() || parameter.first.GetLength() == 0)
            continue;
        if (seen.insert(Text(parameter.first)).second)
            order.push_back(&parameter);
    }
    // With id and id2 both set, "$id2" must be tried as id2 first, or it would become the value of
    // id followed by "2".
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->first.GetLength() > b->first.GetLength(); });
    std::vector<std::string> literals;
    literals.reserve(order.size());
    for (const auto* parameter : order)
        literals.push_back(parameter->second.IsNull() ? std::string("NULL")
                                                      : Text(adapter.EncapsuleString(parameter->second)));

    const std::string source = Text(text);
    std::string result;
    result.reserve(source.size());
    size_t position = 0;
    while (position < source.size())
    {
        size_t marker = source.find('$', position);
        if (marker == std::string::npos)
        {
            result.append(source, position, std::string::npos);
            break;
        }
        result.append(source, position, marker - position);
        size_t matched = order.size();
        for (size_t i = 0; i < order.size(); ++i)
        {
            const XString& name = order[i]->first;
            // A "$" at the very end is fine: compare accepts a position equal to the size and sees
            // an empty rest.
            if (source.compare(marker + 1, name.GetLength(), name.GetString(), name.GetLength()) == 0)
            {
                matched = i;
                break;
            }
        }
        if (matched == order.size())
        {
            // No name matches, so the "$" stays as text and the scan goes on right after it.
            result += '$';
            position = marker + 1;
            continue;
        }
        result += literals[matched];
        position = marker + 1 + order[matched]->first.GetLength();
    }
    return Make(result);
}
} // namespace Database
} // namespace Velkor
