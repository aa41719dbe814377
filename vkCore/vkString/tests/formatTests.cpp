/*
 * Checks the string's formatting calls: printf-style Format and its Old and Cpp variants, and the
 * brace-style Ex variants, each with appending and static forms. Most tests format into a string
 * and compare the text, and some also check length or capacity where a text comparison would stop
 * at a NUL or miss the growth. Special care goes to arguments that live in the target's own block
 * and to targets that share a block. TextArgument is specialized here for a local type, so its
 * tests also cover the extension point.
 */
#include "vkCore/vkString/vkString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct stPoint
{
    const char* name;
};
} // namespace

// A type formatted as text through the extension point.
template <>
struct String::FMT::TextArgument<stPoint>
{
    // The specialization has to stand before the first format call that takes an stPoint, or the
    // primary template would already be instantiated for it.
    static constexpr bool enabled = true;
    static XString Get(const stPoint& point) { return XString(point.name); }
};

TEST(StringFormat, StringArgumentsWithTsAndS)
{
    XString a("first"), b("second"), s;
    s.Format("%ts and %s", a, b);
    EXPECT_STREQ("first and second", s.GetString());
    // Width 10 puts five blanks before "first", "second" already fills its six places, and
    // precision 3 cuts "first" to "fir".
    s.Format("[%10ts|%-6s|%.3ts]", a, b, a);
    EXPECT_STREQ("[     first|second|fir]", s.GetString());
    // 1.005 is stored slightly below its decimal value and gives 1.00; 2.25 is an exact tie and
    // rounds to the even 2.2, padded to five places.
    s.Format("%s %d %lld %u %.2f %c %x %5.1f%%", "c-text", -5, -9000000000LL, 7u, 1.005, 'z', 255, 2.25);
    EXPECT_STREQ("c-text -5 -9000000000 7 1.00 z ff   2.2%", s.GetString());
    const size_t length = 5000000000ull;
    // The argument's own type sets the width, so %d and %u print full 64-bit values without a
    // length modifier.
    s.Format("%d %u", length, size_t(-1));
    EXPECT_STREQ("5000000000 18446744073709551615", s.GetString());
    enum TenmKind
    {
        enmKindFirst = 3
    };
    s.Format("%d", enmKindFirst);
    EXPECT_STREQ("3", s.GetString());
    int value = 0;
    s.Format("%p", &value);
    // The address differs from run to run, so only its 0x prefix is checked.
    EXPECT_EQ('0', s.GetString()[0]);
    EXPECT_EQ('x', s.GetString()[1]);
}

TEST(StringFormat, NullAndEmbeddedNulArguments)
{
    XString null(static_cast<const char*>(nullptr));
    XString embedded("ab\0cd", 5);
    XString s;
    s.Format("<%ts><%ts>", null, embedded);
    EXPECT_STREQ("<(NULL)><ab>", s.GetString());
    // "<(NULL)>" is 8 characters and "<ab>" is 4. The length shows that nothing after the embedded
    // NUL was copied, which the text comparison can't see.
    EXPECT_EQ(12u, s.GetLength());
    s.Format("%s", static_cast<const char*>(nullptr));
    // A null C text prints in lower case, unlike the null string above.
    EXPECT_STREQ("(null)", s.GetString());
}

TEST(StringFormat, AppendFormatWithDelimiter)
{
    struct Case
    {
        const char* start;
        const char* delimiter;
        const char* expected;
    };
    // The delimiter goes in only between existing text and the new part, and a null delimiter adds
    // nothing.
    const Case cases[] = {
        {"", ", ", "5"},
        {"4", ", ", "4, 5"},
        {"4", nullptr, "45"},
    };
    for (const Case& c : cases)
    {
        XString s(c.start);
        s.AppendFormatWithDelimiter("%d", c.delimiter, 5);
        EXPECT_STREQ(c.expected, s.GetString());
        XString old(c.start);
        old.AppendFormatWithDelimiterOld("%d", c.delimiter, 5);
        EXPECT_STREQ(c.expected, old.GetString());
        XString ex(c.start);
        ex.AppendFormatWithDelimiterEx("{}", c.delimiter, 5);
        EXPECT_STREQ(c.expected, ex.GetString());
        XString cpp(c.start);
        cpp.AppendFormatWithDelimiterCpp("%d", c.delimiter, 5);
        EXPECT_STREQ(c.expected, cpp.GetString());
    }
    XString s("a");
    s.AppendFormat("%s-%d", "b", 1);
    s.AppendFormatOld("|%ts", XString("c"));
    EXPECT_STREQ("ab-1|c", s.GetString());
}

TEST(StringFormat, TargetAsItsOwnArgument)
{
    XString s("self");
    // The argument is the text that the call replaces, so it has to be read before it is
    // overwritten.
    s.Format("<%ts>", s);
    EXPECT_STREQ("<self>", s.GetString());
    // Both arguments stand for the text before the call, so "<self>" gains exactly two more
    // copies.
    s.AppendFormat("%ts%ts", s, s);
    EXPECT_STREQ("<self><self><self>", s.GetString());
    // Growth while reading the argument.
    XString big(std::string(100, 'x').c_str());
    big.AppendFormat("%ts", big);
    EXPECT_EQ(std::string(200, 'x'), big.GetString());
    XString ex("ex");
    ex.FormatEx("{}{}", ex, ex);
    EXPECT_STREQ("exex", ex.GetString());
    // C texts that point into the target's own block.
    XString c("abc");
    c.Format("%s-%s", c.GetString(), c.GetString() + 1);
    EXPECT_STREQ("abc-bc", c.GetString());
    c.AppendFormat("%s", c.GetString());
    EXPECT_STREQ("abc-bcabc-bc", c.GetString());
    // The text is now "abc-bcabc-bc"; offset 8 begins its tail "c-bc", and the whole text follows.
    c.FormatEx("{}{}", c.GetString() + 8, c.GetString());
    EXPECT_STREQ("c-bcabc-bcabc-bc", c.GetString());
    XString cpp("cpp");
    cpp.FormatCpp("%ts+%ts", cpp.GetString(), cpp.GetString());
    EXPECT_STREQ("cpp+cpp", cpp.GetString());
    cpp.AppendFormatCpp("/%s", cpp.GetString());
    EXPECT_STREQ("cpp+cpp/cpp+cpp", cpp.GetString());
}

TEST(StringFormat, FormattingASharedStringLeavesTheOtherUnchanged)
{
    XString a("keep");
    XString b = a;
    // Both strings hold one block here, so Format must give b a block of its own before writing.
    b.Format("%d", 1);
    EXPECT_STREQ("keep", a.GetString());
    XString c = a;
    c.AppendFormat("%d", 2);
    EXPECT_STREQ("keep", a.GetString());
    EXPECT_STREQ("keep2", c.GetString());
}

TEST(StringFormat, LongOutputFollowsGrowthPolicy)
{
    XString s;
    const std::string text(5000, 'y');
    s.Format("%s", text.c_str());
    EXPECT_EQ(5000u, s.GetLength());
    EXPECT_EQ(text, s.GetString());
    EXPECT_GE(s.GetCapacity(), 5001u);
    XString fromEmpty;
    fromEmpty.Format("%s", "short");
    // Even a short result gets a block of 64 characters.
    EXPECT_EQ(64u, fromEmpty.GetCapacity());
}

TEST(StringFormat, FromFormatFamilies)
{
    XString a(String::CSmartStringFormat::FromFormat("%ts=%d", XString("x"), 3));
    EXPECT_STREQ("x=3", a.GetString());
    XString b(XString::FromFormatOld("%s", "old"));
    EXPECT_STREQ("old", b.GetString());
    XString c(XString::FromFormatEx("{}:{:>3}", XString("k"), 7));
    EXPECT_STREQ("k:  7", c.GetString());
    XString d(XString::FromFormatCpp("%ts-%d", "v", 9));
    EXPECT_STREQ("v-9", d.GetString());
    XString e;
    e.FormatOld("%d", 1);
    e.AppendFormatEx("{}", 2);
    EXPECT_STREQ("12", e.GetString());
}

TEST(StringFormat, ExtensionPointFormatsOtherTypes)
{
    XString s;
    s.Format("%ts/%s", stPoint{"p1"}, stPoint{"p2"});
    EXPECT_STREQ("p1/p2", s.GetString());
    s.FormatEx("{}", stPoint{"p3"});
    EXPECT_STREQ("p3", s.GetString());
}

TEST(StringFormat, InvalidFormatRaisesAndLeavesAValidString)
{
    XString s("before");
    EXPECT_THROW(s.Format("%y", 1), fmt::format_error);
    EXPECT_THROW(s.Format("%d"), fmt::format_error);               // argument missing
    EXPECT_THROW(s.Format("%d", XString("x")), fmt::format_error); // wrong type
    // The brace is never closed here, and the next format mixes numbered and automatic arguments.
    EXPECT_THROW(s.FormatEx("{", 1), fmt::format_error);
    EXPECT_THROW(s.FormatEx("{0} {}", 1, 2), fmt::format_error);
    EXPECT_THROW(s.Format(nullptr, 1), fmt::format_error);
    // The text left by a failed call is not fixed here; only that it can be appended to, that its
    // length matches its NUL and that it can be copied.
    s += "ok";
    EXPECT_EQ(std::strlen(s.GetString()), s.GetLength());
    XString copy = s;
    EXPECT_EQ(copy, s);
}

TEST(StringFormat, CppFamily)
{
    XString text("name");
    XString s;
    s.FormatCpp("%ts!", text.GetString());
    EXPECT_STREQ("name!", s.GetString());
    s.FormatCpp("%%ts %d%%", 5);
    EXPECT_STREQ("%ts 5%", s.GetString());
    // A null format leaves the text as it was, whereas Format raises on one.
    s.FormatCpp(nullptr);
    EXPECT_STREQ("%ts 5%", s.GetString());
    s.AppendFormatCpp("%s", "+");
    EXPECT_STREQ("%ts 5%+", s.GetString());
    XString longText;
    // 300 digits don't fit a block of 64, so the output has to grow it.
    longText.FormatCpp("%0300d", 1);
    EXPECT_EQ(300u, longText.GetLength());

    // Each %ts becomes "% s", which keeps the length, while the escaped %%ts is left alone. The
    // returned text is released through DeleteUpdatedFormatString.
    char* updated = XString::CreateUpdatedFormatString("a%tsb%ts%%ts");
    EXPECT_STREQ("a% sb% s%%ts", updated);
    XString::DeleteUpdatedFormatString(updated);
    EXPECT_EQ(nullptr, XString::CreateUpdatedFormatString(nullptr));
}
