/*
 * Checks the Markdown conversion by comparing its HTML with expected text and by having xmllint
 * parse a larger document. Html takes a std::string through the one-call conversion; other cases
 * use a CMarkdownManipulator object to load, render and load again. XmllintHtml writes two texts
 * to temporary files and runs xmllint on them through a python3 script, so the last test needs
 * both programs.
 */
#include "vkLibraries/vkMarkdown/markdownManipulator.h"

#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/vkTestStrings.h"

using namespace Velkor;

namespace
{
using VkTest::S;

std::string Html(const std::string& markdown)
{
    return S(CMarkdownManipulator::ConvertMarkdownToHtml(Md4cProcessor, VkTest::FromBytes(markdown)));
}

// xmllint's exit status and messages for each HTML text, one line each (it reports errors
// with status 0).
std::string XmllintHtml(const std::string& good, const std::string& broken)
{
    // Kept as locals so that they outlive the command below, which opens the files by name.
    CTemporaryFile first(XString("markdown"), XString("html"), VkTest::FromBytes(good));
    CTemporaryFile second(XString("markdown"), XString("html"), VkTest::FromBytes(broken));
    // The verdict comes from stderr, not from the status. With python3 -c, sys.argv[0] is "-c", so
    // the file names start at index 1.
    const char* script = "import subprocess,sys\n"
                         "for f in sys.argv[1:]:\n"
                         " r=subprocess.run(['xmllint','--html','--noout',f],capture_output=True,text=True)\n"
                         " print(r.returncode, 'clean' if not r.stderr else 'errors')";
    const stSystemCommandResult run = CSystemHelper::RunSystemCommand(
        XString("python3"),
        {XString("-c"), XString(script), first.GetFileName().GetAsString(), second.GetFileName().GetAsString()});
    // Not fatal: the output is still returned, so the caller's comparison shows it too.
    EXPECT_TRUE(run.Succeeded());
    return S(run.output);
}
} // namespace

TEST(MarkdownManipulator, RendersTheGitHubDialectWithoutTaskLists)
{
    // Each pair is the Markdown given and the exact HTML expected, line breaks included.
    const VkTest::stTextCase cases[] = {
        {"", ""},
        {"# Title\n", "<h1>Title</h1>\n"},
        {"| a | b |\n|---|---|\n| 1 | 2 |\n",
         "<table>\n<thead>\n<tr>\n<th>a</th>\n<th>b</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>1</td>\n<td>2</td>\n"
         "</tr>\n</tbody>\n</table>\n"},
        {"~~x~~\n", "<p><del>x</del></p>\n"},
        {"see www.example.com now\n", "<p>see <a href=\"http://www.example.com\">www.example.com</a> now</p>\n"},
        {"https://example.com/a?b=1\n", "<p><a href=\"https://example.com/a?b=1\">https://example.com/a?b=1</a></p>\n"},
        {"mail me@example.com\n", "<p>mail <a href=\"mailto:me@example.com\">me@example.com</a></p>\n"},
        {"a < b & \"c\"\n", "<p>a &lt; b &amp; &quot;c&quot;</p>\n"},
        // No task lists.
        {"- [ ] todo\n", "<ul>\n<li>[ ] todo</li>\n</ul>\n"},
        // Raw HTML passes through as it stands.
        {"<div class=\"note\">raw</div>\n\ntext <span>inline</span>\n",
         "<div class=\"note\">raw</div>\n<p>text <span>inline</span></p>\n"},
    };
    for (const VkTest::stTextCase& c : cases)
        EXPECT_EQ(c.expected, Html(c.given)) << c.given;
}

TEST(MarkdownManipulator, LoadingLengthsNulAndOtherProcessors)
{
    // 12 counts the whole literal (6 + 1 + 5), so the NUL reaches the conversion, which stops
    // there and drops "after".
    EXPECT_EQ("<p>before</p>\n", Html(std::string("before\0after", 12)));
    EXPECT_EQ("", S(CMarkdownManipulator::ConvertMarkdownToHtml(Md4cProcessor, VkTest::Null())));

    CMarkdownManipulator manipulator(Md4cProcessor, XString("*x*"));
    EXPECT_EQ("<p><em>x</em></p>\n", S(manipulator.GenerateHtml()));
    // 8 bytes cover "**bold**" and leave out " rest"; the earlier "*x*" is replaced, not extended.
    manipulator.LoadMarkdown("**bold** rest", 8);
    EXPECT_EQ("<p><strong>bold</strong></p>\n", S(manipulator.GenerateHtml()));
    // Null text with the up-to-NUL length also clears what was loaded before.
    manipulator.LoadMarkdown(nullptr, static_cast<size_t>(-1));
    EXPECT_EQ("", S(manipulator.GenerateHtml()));

    // Neither the constructor's text nor a later load is kept when the processor is not
    // Md4cProcessor.
    CMarkdownManipulator inert(static_cast<MarkdownProcessor>(1), XString("# x"));
    inert.LoadMarkdown("# y", static_cast<size_t>(-1));
    EXPECT_EQ("", S(inert.GenerateHtml()));
    EXPECT_EQ("", S(CMarkdownManipulator::ConvertMarkdownToHtml(static_cast<MarkdownProcessor>(7), XString("# z"))));
}

TEST(MarkdownManipulator, DocumentIsHtmlThatXmllintAccepts)
{
    // Puts headings, nested lists, fenced and indented code, an aligned table, a quote, raw HTML
    // and a rule into one document, so that xmllint sees them together.
    const std::string markdown = "# Orders\n\n"
                                 "Intro with **bold**, *em*, `code <x>` and a [link](https://example.com/?a=1&b=2).\n\n"
                                 "## Lists\n\n- one\n- two\n  1. nested\n  2. items\n\n"
                                 "```cpp\nint main() { return a < b && c; }\n```\n\n"
                                 "    indented code\n\n"
                                 "| Column | Type |\n|:--|--:|\n| id | int |\n| name | `text` |\n\n"
                                 "> quoted ~~old~~ www.example.org\n\n"
                                 "<div class=\"note\">raw <b>html</b></div>\n\n---\n";
    const std::string html = Html(markdown);
    // Each part is searched for on its own, so the order of the parts and the HTML between them
    // are not checked. The "&" in the link must come out as "&amp;", and ":--" and "--:" as left
    // and right alignment.
    for (const char* part : {"<h1>Orders</h1>", "<h2>Lists</h2>", "<ol>", "<code>code &lt;x&gt;</code>",
                             "<a href=\"https://example.com/?a=1&amp;b=2\">link</a>",
                             "<pre><code class=\"language-cpp\">int main() { return a &lt; b &amp;&amp; c; }",
                             "<th align=\"left\">Column</th>", "<td align=\"right\"><code>text</code></td>",
                             "<blockquote>", "<del>old</del>", "<div class=\"note\">raw <b>html</b></div>", "<hr>"})
        EXPECT_NE(std::string::npos, html.find(part)) << part << "\n" << html;
    // The second text shows that xmllint does report broken HTML.
    EXPECT_EQ("0 clean\n0 errors\n", XmllintHtml(html, "<p><b>x</i></p>\n"));
}
