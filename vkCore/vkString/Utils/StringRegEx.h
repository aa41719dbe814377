#pragma once

// The system's regular expressions: Perl syntax through Boost.Regex (kept out of this header).
// Captured groups of the last MatchAndStore / SearchAndStore are kept as XString results.

#include "vkCore/vkString/vkString.h"

#include <cstdint>
#include <utility>

namespace String
{
class CRegExImpl;

class CRegEx
{
public:
    // Boost match flags: 0 match_any, 1 match_default, 2 match_perl.
    enum TenmMatchType
    {
        enmMatchAny = 0,
        enmMatchDefault = 1,
        enmMatchPerl = 2,
    };
    // Bit 0 of the flags: case-insensitive.
    enum TenmFlags
    {
        enmFlagCaseInsensitive = 1,
    };

    explicit CRegEx(int matchType = enmMatchDefault, int flags = 0);
    // A pattern that does not compile is logged and leaves the object without an expression.
    CRegEx(const char* pattern, int matchType = enmMatchDefault, int flags = 0);
    CRegEx(const XString& pattern, int matchType = enmMatchDefault, int flags = 0);
    // Shares the compiled expression; no results.
    CRegEx(const CRegEx& other);
    CRegEx& operator=(const CRegEx&) = delete;
    ~CRegEx();

    // Compiles the pattern (case-insensitive when the flag is set); false when it does not
    // compile (logged on the trace channel), keeping the previous expression.
    bool SetRegex(XString pattern);
    // Bit 0 sets the case-insensitive flag (never clears it).
    void SetFlags(int flags);
    // Takes effect at the next SetRegex.
    void SetCaseInsensitive(bool caseInsensitive);

    // Without an expression every matching operation raises std::invalid_argument.
    bool Match(const XString& text) const;
    bool MatchAndStore(const char* text);
    bool Search(const XString& text) const;
    // Number of matches found and stored (at most 1 unless all).
    size_t SearchAndStore(const XString& text, bool all);
    // (start, end) offsets of the first match, or (-1, -1).
    std::pair<size_t, size_t> Find(const XString& text) const;
    // Every match replaced with the sed-style format ("&" the match, "\N" group N).
    XString Replace(const XString& text, const XString& format) const;

    // Group (0 = the expression's first group) of a result set (0 = the first match); the null
    // string out of range.
    XString GetResult(unsigned int group, unsigned int resultSet = 0) const;
    size_t GetGroupsCount() const;
    size_t GetResultsCount() const;
    std::pair<int64_t, int64_t> GetResultPositions() const;

    static bool MatchStatic(const XString& pattern, const XString& text);
    // The group of the first match, or the null string.
    static XString SearchAndGetStatic(const XString& pattern, const XString& text, int64_t group);

private:
    CRegExImpl* m_pImpl;
};
} // namespace String
