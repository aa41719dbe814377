/*
 * Checks the regular expression wrapper on short fixed texts: matching, searching, replacing,
 * stored groups, compile flags and failures. An expression is compiled by the constructor or
 * SetRegex and then used by the matching calls; MatchAndStore and SearchAndStore also fill results
 * that stay in the object until a later call replaces them. Order therefore matters inside a test,
 * since several reuse one object to show what an earlier call leaves behind. Compile errors are
 * read back from the trace channel through a scoped buffer.
 */
#include "vkCore/vkString/Utils/StringRegEx.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include "testing/vkTestStrings.h"

using String::CRegEx;

namespace
{
// Fixes both members as int64_t; std::make_pair(0, 4) on its own would give a pair of int.
std::pair<int64_t, int64_t> Positions(int64_t first, int64_t second)
{
    return std::make_pair(first, second);
}

using VkTest::S;

// Pipes the trace channel to a buffer for the life of the object.
class CTraceBuffer
{
public:
    CTraceBuffer() { Velkor::MessageCenter::g_channelTrace->CreatePipe(m_buffer); }
    // The destructor body runs before m_buffer is destroyed, so the channel lets go of the buffer
    // while it still exists.
    ~CTraceBuffer() { Velkor::MessageCenter::g_channelTrace->DestroyPipe(m_buffer); }
    std::string Text() const { return m_buffer.GetBuffer().GetString(); }

private:
    Velkor::MessageCenter::CMessageOutputStringBuffer m_buffer;
};
} // namespace

TEST(RegEx, MatchAndStoreKeepsGroupsAndPositions)
{
    // The first group takes "12", the optional dot is consumed outside the groups, and the second
    // group takes "5".
    CRegEx expression("([0-9]*)\\.?([0-9]*)", CRegEx::enmMatchDefault, 0);
    ASSERT_TRUE(expression.MatchAndStore("12.5"));
    EXPECT_EQ(2u, expression.GetGroupsCount());
    EXPECT_EQ(1u, expression.GetResultsCount());
    EXPECT_EQ("12", S(expression.GetResult(0, 0)));
    EXPECT_EQ("5", S(expression.GetResult(1, 0)));
    // A group or result index past the stored ones gives the null string instead of raising.
    EXPECT_TRUE(expression.GetResult(2, 0).IsNull());
    EXPECT_TRUE(expression.GetResult(0, 1).IsNull());
    // The positions span the whole match as start and one past the end, not a single group.
    EXPECT_EQ(Positions(0, 4), expression.GetResultPositions());

    // A failed match clears the groups but leaves the positions.
    EXPECT_FALSE(expression.MatchAndStore("x"));
    EXPECT_EQ(0u, expression.GetGroupsCount());
    EXPECT_EQ(Positions(0, 4), expression.GetResultPositions());

    CRegEx optional("(a)(b)?");
    ASSERT_TRUE(optional.MatchAndStore("a"));
    EXPECT_EQ("a", S(optional.GetResult(0)));
    // A group that exists but took no part in the match gives empty text, which keeps it apart
    // from an index out of range.
    EXPECT_EQ("", S(optional.GetResult(1)));
    EXPECT_FALSE(optional.GetResult(1).IsNull());
}

TEST(RegEx, SearchAndStoreCountsEveryMatch)
{
    CRegEx noGroup("[0-9]+");
    EXPECT_EQ(3u, noGroup.SearchAndStore(XString("a1b22c333"), true));
    // Matches are counted even without a capturing group, but only groups are stored, so three
    // matches leave no results.
    EXPECT_EQ(0u, noGroup.GetResultsCount());

    CRegEx group("([0-9]+)");
    EXPECT_EQ(3u, group.SearchAndStore(XString("a1b22c333"), true));
    EXPECT_EQ(3u, group.GetResultsCount());
    EXPECT_EQ("1", S(group.GetResult(0, 0)));
    EXPECT_EQ("22", S(group.GetResult(0, 1)));
    EXPECT_EQ("333", S(group.GetResult(0, 2)));
    // After several matches the positions are those of the first one: "1" at offset 1, ending
    // before 2.
    EXPECT_EQ(Positions(1, 2), group.GetResultPositions());

    // With false the search stops at the first match, so "22" is not counted.
    EXPECT_EQ(1u, group.SearchAndStore(XString("a1b22"), false));
    EXPECT_EQ(1u, group.GetResultsCount());
    // A search that finds nothing also drops the result stored by the call before it.
    EXPECT_EQ(0u, group.SearchAndStore(XString("abc"), false));
    EXPECT_EQ(0u, group.GetResultsCount());

    // Empty matches advance one character: before a, before b and at the end.
    CRegEx empty("x*");
    EXPECT_EQ(3u, empty.SearchAndStore(XString("ab"), true));
}

TEST(RegEx, FindReplaceAndMatch)
{
    CRegEx b("b");
    // A pair of size_t(-1) means not found; a match gives its start and one past its end.
    EXPECT_EQ(std::make_pair(size_t(-1), size_t(-1)), b.Find(XString("")));
    EXPECT_EQ(std::make_pair(size_t(1), size_t(2)), b.Find(XString("abc")));
    EXPECT_EQ(std::make_pair(size_t(-1), size_t(-1)), b.Find(XString("xyz")));
    EXPECT_TRUE(b.Search(XString("abc")));
    // Match needs the expression to cover the whole text, while Search accepts a match anywhere in
    // it.
    EXPECT_FALSE(b.Match(XString("abc")));
    EXPECT_TRUE(b.Match(XString("b")));

    EXPECT_EQ("a_b_c", S(CRegEx("-").Replace(XString("a-b-c"), XString("_"))));
    // The replacement is a template: \1 inserts the first group and & the whole match.
    EXPECT_EQ("<a>-<b>-<c>", S(CRegEx("([a-z])").Replace(XString("a-b-c"), XString("<\\1>"))));
    EXPECT_EQ("[ab]", S(CRegEx("ab").Replace(XString("ab"), XString("[&]"))));
}

TEST(RegEx, CaseInsensitiveActsAtCompileTime)
{
    EXPECT_TRUE(CRegEx("ABC", CRegEx::enmMatchDefault, CRegEx::enmFlagCaseInsensitive).Match(XString("abc")));
    CRegEx later("ABC");
    later.SetCaseInsensitive(true);
    // The flag is only read when a pattern is compiled, so the existing expression stays
    // case-sensitive until SetRegex runs again.
    EXPECT_FALSE(later.Match(XString("abc")));
    ASSERT_TRUE(later.SetRegex(XString("ABC")));
    EXPECT_TRUE(later.Match(XString("abc")));

    // A copy keeps the flag and shares the expression, but not the results.
    later.MatchAndStore("abc");
    CRegEx copy(later);
    EXPECT_TRUE(copy.Match(XString("ABC")));
    EXPECT_EQ(0u, copy.GetGroupsCount());
}

TEST(RegEx, InvalidPatternIsTracedAndKeepsEarlierExpression)
{
    CRegEx expression("a+");
    {
        CTraceBuffer trace;
        // A bad pattern makes SetRegex return false and trace the reason; it does not throw.
        EXPECT_FALSE(expression.SetRegex(XString("(")));
        const std::string text = trace.Text();
        EXPECT_EQ(0u, text.find("#ERROR-REGEX: Regular expression CODE: ")) << text;
        EXPECT_NE(std::string::npos, text.find(" position ")) << text;
        EXPECT_NE(std::string::npos, text.find(", Message: [")) << text;
    }
    EXPECT_TRUE(expression.Match(XString("aaa")));

    // The constructor does not throw either. The object is left without an expression, and each
    // use below raises.
    CRegEx none("(");
    EXPECT_THROW(none.Match(XString("a")), std::invalid_argument);
    EXPECT_THROW(none.SearchAndStore(XString("a"), true), std::invalid_argument);
    EXPECT_THROW(none.Find(XString("a")), std::invalid_argument);
    EXPECT_THROW(none.Replace(XString("a"), XString("b")), std::invalid_argument);
}

TEST(RegEx, UnknownMatchTypeRaises)
{
    // The constructor accepts the unknown type 7; it is rejected only when a match needs it.
    CRegEx expression("a", 7, 0);
    EXPECT_THROW(expression.Match(XString("a")), Velkor::CException);
    EXPECT_THROW(expression.MatchAndStore("a"), Velkor::CException);
    // Find uses the default flags whatever the type.
    EXPECT_EQ(std::make_pair(size_t(0), size_t(1)), expression.Find(XString("a")));
}

TEST(RegEx, StaticForms)
{
    EXPECT_TRUE(CRegEx::MatchStatic(XString("a.c"), XString("abc")));
    EXPECT_FALSE(CRegEx::MatchStatic(XString("a.c"), XString("abcd")));
    // Group indexes start at 0. The "r" that opens "release" has no digit after it, so the search
    // moves on to "r12".
    EXPECT_EQ("12", S(CRegEx::SearchAndGetStatic(XString("r([0-9]+)"), XString("release r12"), 0)));
    EXPECT_TRUE(CRegEx::SearchAndGetStatic(XString("r([0-9]+)"), XString("release"), 0).IsNull());
}
