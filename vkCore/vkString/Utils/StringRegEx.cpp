/*
 * Wraps Boost.Regex behind a private implementation object that holds the compiled expression, the
 * match type, the case flag and the results of the storing calls. SetRegex must compile a pattern
 * before matching, because the expression is fetched through an accessor that raises when there is
 * none. Match, Search, Find and Replace leave the stored state alone, while MatchAndStore and
 * SearchAndStore replace groups and positions that the GetResult family reads afterwards. The
 * static helpers build a temporary object for each call.
 */
#include "vkCore/vkString/Utils/StringRegEx.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/regex.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace String
{
class CRegExImpl
{
public:
    boost::regex m_expression;
    std::vector<XString> m_firstResults;
    // Groups of the second and later matches, so result set 1 is element 0 here.
    std::vector<std::vector<XString>> m_moreResults;
    int m_matchType = CRegEx::enmMatchDefault;
    int64_t m_firstPosition = 0;
    int64_t m_secondPosition = 0;
    bool m_caseInsensitive = false;

    // Boost does not check for an expression before every call.
    const boost::regex& Expression() const
    {
        if (m_expression.empty())
            throw std::invalid_argument("Invalid regular expression object");
        return m_expression;
    }

    // The constructor stores the match type unchecked; an unknown value is reported only here,
    // when a matching call asks for the flags. Find and Replace do not use the match type.
    boost::match_flag_type GetBoostMatchFlags() const
    {
        switch (m_matchType)
        {
        case CRegEx::enmMatchAny: return boost::match_any;
        case CRegEx::enmMatchDefault: return boost::match_default;
        case CRegEx::enmMatchPerl: return boost::match_perl;
        default: VK_THROW_EXCEPTION_MSG("Unkown match type");
        }
        return boost::match_default;
    }

    // Copies the captured groups without the whole match, so index 0 is the expression's group 1.
    // An expression without groups gives an empty list even though it matched.
    template <typename TIterator>
    static std::vector<XString> Groups(const boost::match_results<TIterator>& match)
    {
        std::vector<XString> groups;
        for (size_t i = 1; i < match.size(); ++i)
        {
            // A group that took no part keeps its place as an empty text, so later groups keep
            // their index: "(a)|(b)" on "b" gives "" and "b".
            if (match[i].matched)
                groups.emplace_back(&*match[i].first, static_cast<size_t>(match[i].second - match[i].first));
            else
                groups.emplace_back("");
        }
        return groups;
    }

    template <typename TIterator>
    void StorePositions(const boost::match_results<TIterator>& match, TIterator begin)
    {
        // The first position is the start of group 1, or the end of the match when that group is
        // absent or unmatched. On "abx12", "x([0-9]+)" gives 3 and 5, while plain "x" gives 3 and
        // 3.
        if (match.size() > 1 && match[1].matched)
            m_firstPosition = match[1].first - begin;
        else
            m_firstPosition = match[0].second - begin;
        m_secondPosition = match[0].second - begin;
    }
};

CRegEx::CRegEx(int matchType, int flags) : m_pImpl(new CRegExImpl)
{
    m_pImpl->m_matchType = matchType;
    SetFlags(flags);
}

// The delegated constructor has to set the flags first, because SetRegex reads the case flag when
// it compiles. Once delegation is complete, an exception from SetRegex still runs the destructor,
// which frees the implementation.
CRegEx::CRegEx(const char* pattern, int matchType, int flags) : CRegEx(matchType, flags)
{
    SetRegex(XString(pattern));
}

CRegEx::CRegEx(const XString& pattern, int matchType, int flags) : CRegEx(matchType, flags)
{
    SetRegex(pattern);
}

CRegEx::CRegEx(const CRegEx& other) : m_pImpl(new CRegExImpl)
{
    m_pImpl->m_matchType = other.m_pImpl->m_matchType;
    m_pImpl->m_caseInsensitive = other.m_pImpl->m_caseInsensitive;
    m_pImpl->m_expression = other.m_pImpl->m_expression;
}

CRegEx::~CRegEx()
{
    delete m_pImpl;
}

bool CRegEx::SetRegex(XString pattern)
{
    boost::regex::flag_type flags = boost::regex::perl;
    if (m_pImpl->m_caseInsensitive)
        flags |= boost::regex::icase;
    try
    {
        // The pattern is passed as C text, so it ends at its first NUL.
        m_pImpl->m_expression.assign(pattern.GetString(), flags);
        return true;
    }
    catch (const boost::regex_error& error)
    {
        VK_TRACE(Velkor::MessageCenter::g_channelTrace, "#ERROR-REGEX: %s\n",
                 XString(CSmartStringFormat::FromFormat("Regular expression CODE: %d position %d, Message: [%s]",
                                                        static_cast<int>(error.code()),
                                                        static_cast<long long>(error.position()), error.what())));
        return false;
    }
}

void CRegEx::SetFlags(int flags)
{
    if (flags & enmFlagCaseInsensitive)
        m_pImpl->m_caseInsensitive = true;
}

void CRegEx::SetCaseInsensitive(bool caseInsensitive)
{
    m_pImpl->m_caseInsensitive = caseInsensitive;
}

// The whole text must match, unlike in Search: "b" fails on "abc" here but is found there.
bool CRegEx::Match(const XString& text) const
{
    const boost::match_flag_type flags = m_pImpl->GetBoostMatchFlags();
    return boost::regex_match(text.GetString(), m_pImpl->Expression(), flags);
}

bool CRegEx::MatchAndStore(const char* text)
{
    const boost::match_flag_type flags = m_pImpl->GetBoostMatchFlags();
    // A null pointer is matched as the text "(NULL)", so a pattern such as ".*" succeeds on it.
    if (!text)
        text = CStringBase::GetNullString().GetString();
    boost::cmatch match;
    const bool matched = boost::regex_match(text, match, m_pImpl->Expression(), flags);
    m_pImpl->m_firstResults.clear();
    // A failed match leaves the groups empty but the positions unchanged, so read the positions
    // only after success.
    if (matched)
    {
        m_pImpl->m_firstResults = CRegExImpl::Groups(match);
        m_pImpl->StorePositions(match, text);
    }
    return matched;
}

bool CRegEx::Search(const XString& text) const
{
    const boost::match_flag_type flags = m_pImpl->GetBoostMatchFlags();
    return boost::regex_search(text.GetString(), m_pImpl->Expression(), flags);
}

// Walks the text from match to match, keeping the first match's groups apart from the later ones.
// Positions are stored for the first match only, as offsets from the start of the text.
size_t CRegEx::SearchAndStore(const XString& text, bool all)
{
    const boost::match_flag_type flags = m_pImpl->GetBoostMatchFlags();
    m_pImpl->m_firstResults.clear();
    m_pImpl->m_moreResults.clear();
    const char* begin = text.GetString();
    const char* end = begin + text.GetLength();
    const char* start = begin;
    size_t count = 0;
    // The end itself is a valid start, so an empty match there counts: "a*" on "ba" finds "", "a"
    // and "", giving 3.
    while (start <= end)
    {
        boost::cmatch match;
        if (!boost::regex_search(start, end, match, m_pImpl->Expression(), flags))
            break;
        if (count == 0)
        {
            m_pImpl->m_firstResults = CRegExImpl::Groups(match);
            m_pImpl->StorePositions(match, begin);
        }
        else
            m_pImpl->m_moreResults.push_back(CRegExImpl::Groups(match));
        ++count;
        if (!all)
            break;
        start = match[0].second;
        // Without this step an empty match would be found at the same place forever. At the end of
        // the text it moves start past end and stops the loop.
        if (match[0].first == match[0].second)
            ++start;
    }
    return count;
}

std::pair<size_t, size_t> CRegEx::Find(const XString& text) const
{
    const std::pair<size_t, size_t> none(size_t(-1), size_t(-1));
    // Empty and null texts return here before the expression is fetched, so they do not raise even
    // when none is set.
    if (text.IsNullOrEmpty())
        return none;
    const char* begin = text.GetString();
    boost::cmatch match;
    if (!boost::regex_search(begin, begin + text.GetLength(), match, m_pImpl->Expression(), boost::match_default))
        return none;
    // The end offset is exclusive: "b+" in "abbc" gives (1, 3).
    return std::make_pair(static_cast<size_t>(match[0].first - begin), static_cast<size_t>(match[0].second - begin));
}

// Text outside the matches is kept: "([0-9]+)" with the format "[\1]" turns "a12" into "a[12]".
// The result is built from C text and so ends at the first NUL in the output.
XString CRegEx::Replace(const XString& text, const XString& format) const
{
    const std::string input(text.GetString(), text.GetLength());
    const std::string output =
        boost::regex_replace(input, m_pImpl->Expression(), std::string(format.GetString()), boost::format_sed);
    return XString(output.c_str());
}

XString CRegEx::GetResult(unsigned int group, unsigned int resultSet) const
{
    const std::vector<XString>* results = nullptr;
    // Set 0 is handled first, so the subtraction below cannot wrap around.
    if (resultSet == 0)
        results = &m_pImpl->m_firstResults;
    else if (resultSet - 1 < m_pImpl->m_moreResults.size())
        results = &m_pImpl->m_moreResults[resultSet - 1];
    // The null string marks a missing group or set, whereas a group that exists but did not take
    // part comes back empty.
    if (!results || group >= results->size())
        return XString(CStringBase::GetNullString());
    return (*results)[group];
}

size_t CRegEx::GetGroupsCount() const
{
    return m_pImpl->m_firstResults.size();
}

size_t CRegEx::GetResultsCount() const
{
    // The count rests on stored groups, so a match of an expression without groups counts as 0
    // here; the return value of SearchAndStore tells whether it matched.
    if (m_pImpl->m_firstResults.empty())
        return 0;
    return 1 + m_pImpl->m_moreResults.size();
}

std::pair<int64_t, int64_t> CRegEx::GetResultPositions() const
{
    return std::make_pair(m_pImpl->m_firstPosition, m_pImpl->m_secondPosition);
}

// Compiles the pattern on each call, so a CRegEx object kept by the caller suits repeated use
// better. A pattern that does not compile is logged by the constructor and then makes Match raise
// std::invalid_argument.
bool CRegEx::MatchStatic(const XString& pattern, const XString& text)
{
    CRegEx expression(pattern, enmMatchDefault, 0);
    return expression.Match(text);
}

XString CRegEx::SearchAndGetStatic(const XString& pattern, const XString& text, int64_t group)
{
    CRegEx expression(pattern, enmMatchDefault, 0);
    // One match is enough, since only set 0 is read. A group of -1 converts to the largest
    // unsigned value, which is out of range and gives the null string.
    if (expression.SearchAndStore(text, false) > 0)
        return expression.GetResult(static_cast<unsigned int>(group), 0);
    return XString(CStringBase::GetNullString());
}
} // namespace String
