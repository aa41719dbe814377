/*
 * Checks how XString searches, cuts, replaces, deletes, joins, recases and trims its text. Many
 * tests run a table of inputs through one method and compare the text with the expected one, often
 * along with a returned offset, count or length. Two things recur: a copy made before a change
 * must keep its old text, and a part that is the whole string must keep the same data pointer.
 * Where a call is expected to report a failed check, a CRecordingHookScope is created first, and
 * the names it collected are compared in call order.
 */
#include "vkCore/vkString/vkString.h"

#include "testHook.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The largest size_t stands for "not found" in results, and for "to the end" when Delete gets it
// as a count.
const size_t npos = size_t(-1);
using VkTest::S;
} // namespace

TEST(StringManipulation, Find)
{
    const XString s("abcabc");
    struct Case
    {
        const char* pattern;
        size_t start;
        size_t expected;
    };
    // The start offset is inclusive: from 2 the "bc" at 1 is skipped and the one at 4 found. An
    // empty pattern matches at any start up to the length, so 6 is found and 7 is not. A null
    // pattern matches nowhere.
    const Case cases[] = {
        {"bc", 0, 1}, {"bc", 2, 4}, {"x", 0, npos}, {nullptr, 0, npos}, {"", 6, 6}, {"", 7, npos}, {"c", 6, npos},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, s.Find(c.pattern, c.start)) << (c.pattern ? c.pattern : "null") << " " << c.start;
    EXPECT_EQ(2u, s.Find('c'));
    EXPECT_EQ(5u, s.Find('c', 3));
    // A start past the length of 6 gives npos instead of reading behind the text.
    EXPECT_EQ(npos, s.Find('c', 7));
    EXPECT_EQ(6u, s.Find('\0', 6)); // the terminator
}

TEST(StringManipulation, ReverseFindAndBinary)
{
    // Matches may overlap here: "aa" fits at 0 and at 1, and the later start wins.
    EXPECT_EQ(1u, XString("aaa").ReverseFind("aa"));
    const XString s("abcabcabc");
    EXPECT_EQ(6u, s.ReverseFind("abc"));
    // The third argument limits the search: with 6, the match at 6 is out of reach and the one at
    // 3, which ends exactly at the limit, is the last.
    EXPECT_EQ(3u, s.ReverseFind("abc", 0, 6));
    EXPECT_EQ(npos, s.ReverseFind("abc", 7));
    // The match at 0 begins too early and the one at 3 runs past the limit.
    EXPECT_EQ(npos, s.ReverseFind("abc", 1, 3));
    EXPECT_EQ(npos, s.ReverseFind(nullptr));

    // The bytes are a b NUL c d NUL c d. Find stops at the NUL at offset 2, so it misses both
    // "cd"; FindBinary goes by the stored length and sees them at 3 and 6.
    const XString binary("ab\0cd\0cd", 8);
    EXPECT_EQ(npos, binary.Find("cd"));
    EXPECT_EQ(3u, binary.FindBinary("cd"));
    EXPECT_EQ(6u, binary.FindBinary("cd", 4));
    // A pattern that holds a NUL needs its length given, since measured as a C string it would be
    // empty.
    EXPECT_EQ(2u, binary.FindBinary("\0c", 0, 2));
    EXPECT_EQ(5u, binary.FindBinary("", 5));
    // Only one byte is left from offset 7, too few for "cd"; offset 9 already lies past the length
    // of 8.
    EXPECT_EQ(npos, binary.FindBinary("cd", 7));
    EXPECT_EQ(npos, binary.FindBinary("cd", 9));
    EXPECT_EQ(npos, binary.FindBinary(nullptr));
}

TEST(StringManipulation, FindReplacableMarkAndCount)
{
    // The result is the offset of the mark and the offset just behind its name. Letters, digits
    // and the underscore belong to the name, so "$name_1" spans 2 to 9, and the dot ends "$b" at
    // 14.
    const XString s("x $name_1 + $b.");
    EXPECT_EQ(std::make_pair(size_t(2), size_t(9)), s.FindReplacableMark("$"));
    EXPECT_EQ(std::make_pair(size_t(12), size_t(14)), s.FindReplacableMark("$", 3));
    EXPECT_EQ(std::make_pair(npos, npos), s.FindReplacableMark("#"));
    EXPECT_EQ(std::make_pair(npos, npos), s.FindReplacableMark(nullptr));
    // A name that runs to the end of the text gives the length as its end.
    EXPECT_EQ(std::make_pair(size_t(3), size_t(5)), XString("ab $x").FindReplacableMark("$"));

    // Unlike ReverseFind, Count steps over each match: "aaaa" holds two "aa", not three.
    EXPECT_EQ(2u, XString("aaaa").Count("aa"));
    EXPECT_EQ(0u, XString("aaaa").Count(""));
    EXPECT_EQ(0u, XString("aaaa").Count(static_cast<const char*>(nullptr)));
    EXPECT_EQ(0u, XString().Count("a"));
    // Counting a character goes by the length and continues behind the NUL.
    EXPECT_EQ(3u, XString("a\0aa", 4).Count('a'));
}

TEST(StringManipulation, StartsEndsAndCharacterAccess)
{
    const XString s("Hello World");
    EXPECT_TRUE(s.StartsWith("Hell"));
    EXPECT_FALSE(s.StartsWith("hell"));
    // False as the second argument ignores case.
    EXPECT_TRUE(s.StartsWith("hELL", false));
    // An empty text is a prefix of the string, but a null pointer is not.
    EXPECT_TRUE(s.StartsWith(""));
    EXPECT_FALSE(s.StartsWith(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(XString("He").StartsWith("Hello"));
    EXPECT_TRUE(s.StartsWith('H'));
    EXPECT_TRUE(s.EndsWith("World"));
    EXPECT_TRUE(s.EndsWith("WORLD", false));
    EXPECT_FALSE(s.EndsWith("WORLD"));
    EXPECT_FALSE(XString("ld").EndsWith("World"));
    EXPECT_FALSE(s.EndsWith(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(s.EndsWith('d'));
    // The terminator is not part of the text, so an empty string neither ends nor starts with it.
    EXPECT_FALSE(XString().EndsWith('\0'));
    EXPECT_FALSE(XString().StartsWith('\0'));
    EXPECT_EQ('e', s.GetAt(1));
    // Offsets from the end begin at 0 for the last character, so 1 is the "l" before "d".
    EXPECT_EQ('l', s.GetRevAt(1));

    CRecordingHookScope hook;
    // Index 11 equals the length and is already out of range: the result is 0 and the check is
    // reported.
    EXPECT_EQ(0, s.GetAt(11));
    EXPECT_EQ(0, s.GetRevAt(11));
    XString t("abc");
    // A write at the length is reported and changes nothing; SetRevAt(0) is in range and replaces
    // the "c".
    t.SetAt(3, 'x');
    t.SetRevAt(0, 'Z');
    EXPECT_STREQ("abZ", t.GetString());
    // The failed GetRevAt is recorded under the name GetAt, hence two of them.
    EXPECT_EQ((std::vector<std::string>{"GetAt", "GetAt", "SetAt"}), CRecordingHookScope::Calls());
}

TEST(StringManipulation, MidLeftRight)
{
    const XString s("abcdef");
    // A count beyond the end is cut to what is left.
    EXPECT_STREQ("cdef", XString(s.Mid(2, 100)).GetString());
    EXPECT_STREQ("cd", XString(s.Mid(2, 2)).GetString());
    EXPECT_STREQ("def", XString(s.Mid(3)).GetString());
    // A start past the end gives an empty string, not a failure.
    XString empty(s.Mid(10));
    EXPECT_STREQ("", empty.GetString());
    EXPECT_EQ(64u, empty.GetCapacity()); // an empty part gets a block of its own
    // A part that covers the whole text shares the block instead of copying it; the same holds for
    // Left and Right below.
    EXPECT_EQ(s.GetStringData(), XString(s.Mid(0, 6)).GetStringData());
    EXPECT_EQ(s.GetStringData(), XString(s.Mid(0)).GetStringData());
    EXPECT_STREQ("ab", XString(s.Left(2)).GetString());
    EXPECT_EQ(s.GetStringData(), XString(s.Left(6)).GetStringData());
    EXPECT_STREQ("ef", XString(s.Right(2)).GetString());
    EXPECT_EQ(s.GetStringData(), XString(s.Right(60)).GetStringData());
    EXPECT_EQ(std::string("b\0c", 3), S(XString("ab\0cd", 5).Mid(1, 3)));
}

TEST(StringManipulation, Substrings)
{
    // The third argument decides what a missing pattern gives: false a null string, true the whole
    // string.
    const XString path("a/b/c");
    EXPECT_STREQ("c", XString(path.SubstringAfterLast("/", true, false)).GetString());
    EXPECT_STREQ("a/b", XString(path.SubstringBeforeLast("/", true, false)).GetString());
    EXPECT_STREQ("a", XString(path.SubstringBefore("/", true, false)).GetString());
    EXPECT_STREQ("b/c", XString(path.SubstringAfter("/", true, false)).GetString());
    // A match at offset 0 leaves an empty string in front of it, which differs from the null
    // string for no match.
    EXPECT_STREQ("", XString(path.SubstringBefore("a", true, false)).GetString());
    EXPECT_TRUE(XString(path.SubstringBefore("x", true, false)).IsNull());
    EXPECT_EQ(path.GetStringData(), XString(path.SubstringBefore("x", true, true)).GetStringData());
    // A null pattern counts as not found.
    EXPECT_TRUE(XString(path.SubstringAfterLast(nullptr, true, false)).IsNull());
    EXPECT_STREQ("a/b/c", XString(path.SubstringAfterLast(nullptr, true, true)).GetString());
    // Occurrences may overlap: the last "aa" of "aaa" starts at 1.
    EXPECT_STREQ("", XString(XString("aaa").SubstringAfterLast("aa", true, false)).GetString());
    // The part before that last match is the one "a" at offset 0.
    EXPECT_STREQ("a", XString(XString("aaa").SubstringBeforeLast("aa", true, false)).GetString());

    // With false as the second argument each of the four methods reports under its own name, while
    // SubstringBefore still returns its usual result.
    CRecordingHookScope hook;
    EXPECT_STREQ("a", XString(path.SubstringBefore("/", false, false)).GetString());
    path.SubstringAfter("/", false, false);
    path.SubstringBeforeLast("/", false, false);
    path.SubstringAfterLast("/", false, false);
    EXPECT_EQ(
        (std::vector<std::string>{"SubstringBefore", "SubstringAfter", "SubstringBeforeLast", "SubstringAfterLast"}),
        CRecordingHookScope::Calls());
}

TEST(StringManipulation, ReplaceTexts)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
        size_t count;
    };
    // Replaced text is not searched again: "ab" by "abab" gives two replacements and ends. Matches
    // are taken from the left without overlap, so "aaaa" becomes "bb". A null replacement deletes
    // like an empty one, and an empty or null pattern changes nothing.
    const Case cases[] = {
        {"abab", "ab", "abab", "abababab", 2},
        {"aaaa", "aa", "b", "bb", 2},
        {"x.y.z", ".", "::", "x::y::z", 2},
        {"x.y.z", ".", nullptr, "xyz", 2},
        {"x.y.z", ".", "", "xyz", 2},
        {"abc", "d", "e", "abc", 0},
        {"abc", "", "e", "abc", 0},
        {"abc", nullptr, "e", "abc", 0},
        {"", "a", "b", "", 0},
        {"abc", "abc", "", "", 1},
    };
    for (const Case& c : cases)
    {
        XString s(c.text);
        // This copy must survive the call, so Replace may not write into a block that both strings
        // use.
        const XString before = s;
        EXPECT_EQ(c.count, s.Replace(c.pattern, c.replacement)) << c.text;
        EXPECT_STREQ(c.expected, s.GetString()) << c.text;
        EXPECT_STREQ(c.text, before.GetString());
    }
    XString binary("a\0a", 3);
    EXPECT_EQ(2u, binary.Replace("a", "xy"));
    EXPECT_EQ(std::string("xy\0xy", 5), S(binary));
    // The replacement points into the string being changed, so its bytes must stay readable until
    // the result is built.
    XString self("ab");
    EXPECT_EQ(1u, self.Replace("b", self.GetString()));
    EXPECT_STREQ("aab", self.GetString());
    // Doubling 60 characters to 120 makes the result outgrow the text it came from.
    XString big(std::string(60, 'a').c_str());
    EXPECT_EQ(60u, big.Replace("a", "bb"));
    EXPECT_EQ(std::string(120, 'b'), big.GetString());
}

TEST(StringManipulation, ReplaceCharacters)
{
    XString s("a-b-c");
    XString shared = s;
    EXPECT_TRUE(s.Replace('-', '_'));
    EXPECT_STREQ("a_b_c", s.GetString());
    EXPECT_STREQ("a-b-c", shared.GetString());
    // Replacing a character by itself returns false.
    EXPECT_FALSE(s.Replace('_', '_'));
    // The first argument is a set of characters, not a pattern: each "a" and each "b" becomes a
    // dot.
    EXPECT_TRUE(s.ReplaceMultipleCharacters("ab", '.'));
    EXPECT_STREQ("._._c", s.GetString());
    // A null set changes nothing, yet the call returns true.
    EXPECT_TRUE(s.ReplaceMultipleCharacters(nullptr, 'x'));
    EXPECT_STREQ("._._c", s.GetString());
    XString binary("a\0b", 3);
    binary.ReplaceMultipleCharacters("b", 'c');
    EXPECT_EQ(std::string("a\0c", 3), S(binary));
}

TEST(StringManipulation, Delete)
{
    struct Case
    {
        size_t start;
        size_t count;
        const char* expected;
    };
    // The count is cut to the rest of the text. Adding it to the start first would wrap around: 3
    // + npos is 2. A start at or past the length deletes nothing.
    const Case cases[] = {
        {3, npos, "abc"}, {10, 2, "abcdef"}, {6, 1, "abcdef"}, {4, 10, "abcd"}, {0, 2, "cdef"}, {1, 0, "abcdef"},
    };
    for (const Case& c : cases)
    {
        XString s("abcdef");
        // Delete returns the length that remains, not the number of characters removed.
        EXPECT_EQ(std::strlen(c.expected), s.Delete(c.start, c.count));
        EXPECT_STREQ(c.expected, s.GetString());
    }
    XString s("abcdef");
    s.ReverseDelete(0, 1);
    EXPECT_STREQ("abcde", s.GetString());
    // The offset counts from the end and the deletion extends towards the front: in "abcde" offset
    // 1 is "d", so "cd" goes.
    s.ReverseDelete(1, 2);
    EXPECT_STREQ("abe", s.GetString());
    // A count that reaches past the front empties the string, including the "be" behind the
    // offset.
    s.ReverseDelete(2, 5);
    EXPECT_STREQ("", s.GetString());

    XString t("name;");
    // The last character goes only when it equals the argument: the comma leaves "name;" alone,
    // the semicolon is removed.
    t.DeleteLastChar(',');
    t.DeleteLastChar(';');
    EXPECT_STREQ("name", t.GetString());
    // A text longer than the string must not match, and the comparison minds case, so only "me" is
    // removed.
    t.DeleteLastString("longer than the text");
    t.DeleteLastString("AME");
    t.DeleteLastString("me");
    EXPECT_STREQ("na", t.GetString());
    XString e;
    e.DeleteLastChar('x');
    EXPECT_STREQ("", e.GetString());
}

TEST(StringManipulation, DeleteBetweenMarks)
{
    XString s("a[x]b[y]c");
    // False keeps the marks and empties the space between them; true removes the marks too.
    s.DeleteBetweenMarks("[", "]", false);
    EXPECT_STREQ("a[]b[]c", s.GetString());
    XString t("a[x]b[y]c");
    t.DeleteBetweenMarks("[", "]", true);
    EXPECT_STREQ("abc", t.GetString());
    // An opening mark with no closing one behind it stays, with whatever follows.
    XString u("a<!--x-->b<!--");
    u.DeleteBetweenMarks("<!--", "-->", true);
    EXPECT_STREQ("ab<!--", u.GetString());
    XString v("a[x");
    // A null or empty mark leaves the string as it is.
    v.DeleteBetweenMarks("[", nullptr, true);
    v.DeleteBetweenMarks(nullptr, "]", true);
    v.DeleteBetweenMarks("", "", true);
    EXPECT_STREQ("a[x", v.GetString());
}

TEST(StringManipulation, AppendWithDelimiter)
{
    struct Case
    {
        const char* start;
        const char* text;
        const char* delimiter;
        String::CSmartStringManipulation::AppendMode mode;
        const char* expected;
    };
    const auto join = String::CSmartStringManipulation::AppendModeJoin;
    const auto always = String::CSmartStringManipulation::AppendModeAlways;
    // Join puts exactly one delimiter between two non-empty parts: "a/" and "/b" share one, and
    // "a" and "b" gain one. An empty side gets none. Always adds it even after "a/", giving
    // "a//b". A null or empty delimiter means a plain append.
    const Case cases[] = {
        {"a/", "b", "/", join, "a/b"},      {"a", "b", "/", join, "a/b"},     {"a/", "/b", "/", join, "a/b"},
        {"a", "/b", "/", join, "a/b"},      {"", "b", "/", join, "b"},        {"", "/b", "/", join, "/b"},
        {"a", "", "/", join, "a"},          {"a", nullptr, "/", join, "a"},   {"a", "b", nullptr, join, "ab"},
        {"a", "b", "", join, "ab"},         {"a/", "b", "/", always, "a//b"}, {"a", "b", nullptr, always, "ab"},
        {"a, ", ", b", ", ", join, "a, b"}, {"", nullptr, "/", join, ""},
    };
    for (const Case& c : cases)
    {
        XString s(c.start);
        EXPECT_TRUE(s.AppendWithDelimiter(c.text, c.delimiter, c.mode));
        EXPECT_STREQ(c.expected, s.GetString()) << c.start << " + " << (c.text ? c.text : "null");
    }
    // The appended text is the string's own buffer, which must still be readable after the string
    // has grown.
    XString self("ab");
    self.AppendWithDelimiter(self.GetString(), "/");
    EXPECT_STREQ("ab/ab", self.GetString());

    XString d("x");
    d.AppendDelimiter(",");
    EXPECT_STREQ("x,", d.GetString());
    // An empty string gets no delimiter, so a list does not begin with one.
    XString empty;
    empty.AppendDelimiter(",");
    EXPECT_STREQ("", empty.GetString());
}

TEST(StringManipulation, CaseAndReverse)
{
    // The two escaped bytes are one UTF-8 letter. They stay the same in either case, because only
    // ASCII letters are changed.
    XString s("Hello w\xC3\xB6rld 1");
    XString shared = s;
    EXPECT_STREQ("HELLO W\xC3\xB6RLD 1", s.MakeUpper().GetString());
    EXPECT_STREQ("Hello w\xC3\xB6rld 1", shared.GetString());
    // Each call changes s itself, so every line starts from the result of the one before.
    EXPECT_STREQ("hello w\xC3\xB6rld 1", s.MakeLower().GetString());
    EXPECT_STREQ("Hello w\xC3\xB6rld 1", s.MakeFirstUpper().GetString());
    EXPECT_STREQ("hello w\xC3\xB6rld 1", s.MakeFirstLower().GetString());
    // The reversal stops at the first NUL: "abc" is turned round and the bytes behind it keep
    // their places.
    XString r("abc\0def", 7);
    r.MakeReverse();
    EXPECT_EQ(std::string("cba\0def", 7), S(r));
    XString e;
    e.MakeFirstUpper().MakeUpper().MakeReverse();
    EXPECT_STREQ("", e.GetString());
}

TEST(StringManipulation, Trim)
{
    struct Case
    {
        const char* text;
        const char* right;
        const char* left;
        const char* both;
    };
    // Spaces, tabs and newlines are trimmed at the ends only; the space inside "a b" stays.
    const Case cases[] = {
        {"  a b \t\n", "  a b", "a b \t\n", "a b"},
        {" \t \t", "", "", ""},
        {"x", "x", "x", "x"},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        XString r(c.text), l(c.text), b(c.text);
        EXPECT_STREQ(c.right, r.TrimRight().GetString());
        EXPECT_STREQ(c.left, l.TrimLeft().GetString());
        EXPECT_STREQ(c.both, b.Trim().GetString());
        // The stored length must shrink with the text, not just the place of the terminator.
        EXPECT_EQ(std::strlen(c.both), b.GetLength());
    }
    XString shared("  keep  ");
    XString copy = shared;
    copy.Trim();
    EXPECT_STREQ("  keep  ", shared.GetString());
    EXPECT_STREQ("keep", copy.GetString());
}

TEST(StringManipulation, NullStringCountsAsItsText)
{
    // A string made from a null pointer reads as the six characters "(NULL)", so "NULL" is found
    // at 1.
    XString null(static_cast<const char*>(nullptr));
    EXPECT_EQ(1u, null.Find("NULL"));
    EXPECT_TRUE(null.StartsWith("(N"));
    EXPECT_STREQ("NULL", XString(null.Mid(1, 4)).GetString());
    // The change must go to a private copy: written into the common null text, it would alter what
    // GetNullString returns.
    null.MakeLower();
    EXPECT_STREQ("(null)", null.GetString());
    EXPECT_STREQ("(NULL)", XString::GetNullString().GetString());
}
