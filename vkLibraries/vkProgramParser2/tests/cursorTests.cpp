/*
 * Pins down the cursor of the parser context and the scanning procedures of CParserBase on short
 * literal texts. The cursor test checks positions and results directly. For the scanner, Scan
 * drives a bare parser through a string of step letters and returns the reported fragments with
 * the final offset as one line, which a table compares with the expected text. The last test
 * records how comments are split into opening mark, content and closing mark.
 */
#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

using namespace ProgramParser2Tests;

TEST(ParserContext, CursorEdgeCases)
{
    const XString text("ab\ncd");
    CCodeParserContext context(text);
    // For an empty range the last argument chooses the result: true gives null, false an empty
    // string. Marks in the wrong order throw.
    EXPECT_TRUE(context.GetFromMarkToMark(context.GetStart(), context.GetStart(), true).IsNull());
    EXPECT_EQ("", S(context.GetFromMarkToMark(context.GetStart(), context.GetStart(), false)));
    EXPECT_THROW(context.GetFromMarkToMark(context.GetStart() + 2, context.GetStart() + 1, false), Velkor::CException);

    // MoveBy stops at the end when the step is too large (100 in a text of 5), while MoveTo throws
    // for a target past the end and leaves the cursor where it was.
    context.MoveBy(100);
    EXPECT_TRUE(context.IsAtEnd());
    // At the end even an empty string does not match; inside the text, below, it matches and moves
    // the cursor by nothing.
    EXPECT_FALSE(context.TestCurrentString("", 0));
    context.MoveTo(context.GetEnd());
    EXPECT_THROW(context.MoveTo(context.GetEnd() + 1), Velkor::CException);
    EXPECT_TRUE(context.IsAtEnd()) << "a failed move keeps the position";

    context.MoveTo(context.GetStart() + 4);
    EXPECT_EQ("Line: 1, Position: 1", S(context.GetDebugLocation()));
    context.MoveTo(context.GetStart() + 2);
    EXPECT_EQ("Line: 0, Position: 2", S(context.GetDebugLocation()));
    EXPECT_TRUE(context.TestCurrentString("", PARSER_FLAG_MOVE));
    EXPECT_EQ(context.GetStart() + 2, context.GetCurrent());

    struct KeywordCase
    {
        const char* text;
        const char* extra;
        const char* expected;
    };
    // Backslashes and colons are part of a keyword, so a qualified static name is read in one
    // piece. The two bytes of an accented letter belong to it as well, while the euro sign and the
    // hyphen end it. A dollar sign counts only when passed as an extra character; otherwise
    // nothing is read and the result is null.
    const KeywordCase keywords[] = {
        {"Foo\\Bar::baz(", nullptr, "Foo\\Bar::baz"},
        {"\xC3\xA9t\xC3\xA9-x", nullptr, "\xC3\xA9t\xC3\xA9"},
        {"$name", nullptr, "<null>"},
        {"$name", "$", "$name"},
        {"a\xE2\x82\xAC", nullptr, "a"},
    };
    for (const auto& k : keywords)
    {
        auto c = Over<CCodeParserContext>(k.text);
        EXPECT_EQ(k.expected, S(c.ReadOneKeyword(0, k.extra))) << k.text;
        EXPECT_EQ(c.GetStart(), c.GetCurrent()) << "without flag 1 nothing moves";
    }

    const XString spaces("  \n  x");
    CCodeParserContext ws(spaces);
    bool newLine = false;
    // With true the search stops at the line break, offset 2, and sets the flag; with false it
    // passes the break and ends at the "x", offset 5.
    EXPECT_EQ(ws.GetStart() + 2, ws.SearchForEndOfWhitespaces(true, &newLine));
    EXPECT_TRUE(newLine);
    EXPECT_EQ(ws.GetStart() + 5, ws.SearchForEndOfWhitespaces(false));
    EXPECT_EQ(0, ws.GetNextNonWhitespaceChar());
    auto letter = Over<CCodeParserContext>("   y");
    EXPECT_EQ('y', letter.GetNextNonWhitespaceChar());

    auto quotes = Over<CCodeParserContext>("x");
    // A matching pair of quotes is removed and text without quotes comes back as it is, but an
    // opening quote closed by the other kind throws.
    EXPECT_EQ("abc", S(quotes.RemoveStringEncapsulersIfExists("'abc'")));
    EXPECT_EQ("abc", S(quotes.RemoveStringEncapsulersIfExists("abc")));
    EXPECT_THROW(quotes.RemoveStringEncapsulersIfExists("'abc\""), Velkor::CException);

    // A new fragment has no parameters. The second argument decides whether asking for one gives
    // null or throws.
    stParserFragmentInfo info;
    EXPECT_TRUE(info.GetParam(2, false).IsNull());
    try
    {
        info.GetParam(2, true);
        FAIL();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Can't get param [2]. Missing [TmapParserParams] IS NULL", S(e.GetMessage()));
    }
}

namespace
{
// Adds nothing to the base but the override, so the procedures are tested without the rules of a
// particular language.
struct CProbeParser : CParserBase
{
    using CParserBase::CParserBase;
    bool IsValidCodeQuickCheck(CParserContext&) override { return true; }
};

// Runs the steps ("c" constant, "w" white space, "s" string, "b" brackets, "m" comment,
// "v" value to ";") with reporting, and traces the fragments.
std::string Scan(const char* text, const char* steps)
{
    CRecordingNotifier notifier;
    CProbeParser parser(notifier);
    const XString source(text);
    CCodeParserContext context(source);
    for (const char* step = steps; *step; ++step)
    {
        switch (*step)
        {
        case 'c': parser.ProceedConstant(context, 1, nullptr); break;
        case 'w': parser.ProceedWhitespaces(context, 1); break;
        case 's': parser.ProceedEncapsulatedString(context, 1); break;
        case 'b': parser.ProceedBracketsAndParenthesses(context, 1); break;
        case 'm': parser.ProceedComments(context, 1); break;
        case 'v': parser.ProceedValueToStopMark(context, ";", 1); break;
        // Reporting is off for this step: the cursor moves over the blanks but the trace gets no
        // fragment, so "\n\n" gives just "@2".
        case '0': parser.ProceedWhitespaces(context, 0); break;
        }
    }
    // The final offset shows how far the steps consumed the text, which the fragments alone would
    // not tell.
    notifier.trace += "@" + std::to_string(context.GetCurrent() - context.GetStart());
    return notifier.trace;
}
} // namespace

// White space is split by its place: blanks before a line break are whitespace, blanks after one
// are indent. "\r\n" is one break, but "\n\r" is two. An unclosed block comment throws.
TEST(ParserBase, ScanningProceduresTable)
{
    struct Case
    {
        const char* text;
        const char* steps;
        const char* expected;
    };
    // An escaped quote does not end a string, but a quote after an escaped backslash does.
    // Parentheses inside strings and comments are not counted, and only the kind that opened the
    // group is matched, so "([)]" ends at offset 3. A stop mark inside parentheses is passed over,
    // and the cursor halts before the real one, at offset 11.
    const Case cases[] = {
        {"a  b", "cwc", "value[a] whitespace[  ] value[b] @4"},
        {"  \r\n\n    ", "w", "whitespace[  ] new_line[\r\n] new_line[\n] indent[    ] @9"},
        {"\n\r", "w", "new_line[\n] new_line[\r] @2"},
        {"\n\n", "0", "@2"},
        {"", "w", "@0"},
        {"// end", "m", "comment[// end] @6"},
        {"/* open", "m", "EXCEPTION"},
        {"'a\\'b'x", "s", "string['a\\'b'] @6"},
        {"'a\\\\'x", "s", "string['a\\\\'] @5"},
        {"(')' /* ) */ x)y", "b", "value[(')' /* ) */ x)] @15"},
        {"([)]", "b", "value[([)] @3"},
        {"a = f(1; 2); b", "v", "value[a = f(1; 2)] @11"},
    };
    for (const auto& c : cases)
    {
        std::string result;
        try
        {
            result = Scan(c.text, c.steps);
        }
        catch (const Velkor::CException&)
        {
            // The trace collected before the exception is lost, since Scan does not return, so
            // such a row expects just this word.
            result = "EXCEPTION";
        }
        EXPECT_EQ(c.expected, result) << c.text;
    }
    EXPECT_TRUE(CParserBase::ConcateStringContents(NullText(), NullText()).IsNull());
    EXPECT_EQ("x", S(CParserBase::ConcateStringContents(NullText(), "x")));
}

TEST(ParserBase, CommentsReportTheirMarks)
{
    CRecordingNotifier notifier;
    notifier.withParams = false;
    // Keeps the three parts of each fragment apart, so a missing mark shows as "<null>" and not as
    // empty text.
    struct CMarks : IParserNotifier
    {
        std::string marks;
        void onParsedFragment(const stParserFragmentInfo& info) override
        {
            marks += S(info.m_openingContent) + "|" + S(info.m_innerContent) + "|" + S(info.m_closingContent) + ";";
        }
    } marks;
    CProbeParser parser(marks);
    const XString text("# hash\n/* block */");
    CPhpParserContext context(text);
    parser.ProceedCommentsAndWhitespaces(context, 1);
    // The "#" comment has no closing mark, and the line break after it is a fragment of its own
    // with content only. The block comment has both marks, and the blanks inside them stay in its
    // content.
    EXPECT_EQ("#| hash|<null>;<null>|\n|<null>;/*| block |*/;", marks.marks);
}
