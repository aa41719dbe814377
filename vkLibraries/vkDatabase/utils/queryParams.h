#pragma once

// Query templates turned into SQL text: comments stripped, optional fragments kept only when
// their option is set, named parameters ($name) filled with quoted values.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Velkor
{
namespace Database
{
namespace Adapters
{
class IDatabaseAdapter;
}

class CQueryParams
{
public:
    struct stFragment
    {
        XString name;
        XString value; // null when the head has no ":"
        XString body;
        size_t start = 0; // position of "["
        size_t end = 0;   // position of "]"
    };

    CQueryParams() = default;
    explicit CQueryParams(const XString& text);

    void SetQuery(const XString& text);
    XString RemoveComments(const XString& text) const;
    void ParseOptionals();

    void SetParam(const XString& name, const XString& value);
    void SetOption(const XString& name, const XString& value);
    void Reset();

    // The SQL text; values are written as literals of the given engine, a null value as NULL.
    XString GetResultQuery(const Adapters::IDatabaseAdapter& adapter) const;
    XString ReplaceOptions(const XString& text) const;
    // Every marker is replaced in one pass, the longest matching name first; inserted values
    // are never scanned again.
    XString ReplaceParamsWithValues(const XString& text, const Adapters::IDatabaseAdapter& adapter) const;

    const XString& GetQuery() const { return m_query; }
    const std::map<size_t, stFragment>& GetFragments() const { return m_fragments; }
    const std::set<XString>& GetOptions() const { return m_options; }

private:
    XString m_query;
    std::map<size_t, stFragment> m_fragments;
    std::vector<std::pair<XString, XString>> m_parameters;
    std::set<XString> m_options;
};
} // namespace Database
} // namespace Velkor
