/*
 * Tests the conversion between YAML text and its XML form in both directions, mainly by comparing
 * exact output text. A convertor fills a CXmlManipulator from YAML; the tests then read that
 * document as compact XML, query it with XPath, or hand it to CXmlToYamlConvertor to get YAML
 * again. Where the question is whether the data survived, not how it is spelled, PyYAML loads both
 * texts as an independent judge, and those checks are left out when Python or its yaml module is
 * not available. Refused input is tested through the message of the CException, and for bad
 * characters also through its line and file.
 */
#include "vkCore/vkYamlManipulator/XmlToYamlConvertor.h"
#include "vkCore/vkYamlManipulator/YamlToXmlConvertor.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XsltExtensionUris.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>
#include "testing/vkTestPython.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;

namespace
{
using VkTest::S;

// The XML form without declaration and namespace declaration, compact.
std::string XmlOf(const std::string& yaml)
{
    CXmlManipulator document;
    // The temporary convertor holds just a reference to the document, so the converted tree stays
    // in document after the convertor is gone.
    CYamlToXmlConvertor(document).ConvertFromBuffer(XString(yaml.c_str()), CFilePath("test.yml"));
    std::string text = S(document.SaveToBufferA(true));
    // The leading blank belongs to the search text: erasing it along with the declaration leaves
    // "<YAML>" and not "<YAML >", which the expected strings rely on.
    const std::string declaration = std::string(" xmlns:yaml=\"") + Xml::XSLT_URI_YAML2XML + "\"";
    const size_t at = text.find(declaration);
    if (at != std::string::npos)
        text.erase(at, declaration.size());
    // Cuts off what stands before the root, such as the XML declaration, and the line breaks at
    // the end. The length runs from start through the last character that is not a line break,
    // hence the + 1. Without a "<YAML" in the text, substr throws std::out_of_range and the test
    // fails.
    const size_t start = text.find("<YAML");
    return text.substr(start, text.find_last_not_of('\n') - start + 1);
}

// Takes YAML to XML and back through one document, so the result shows how the writer spells the
// data, not how the input spelled it: a block list "- x", "- y" under k comes back as "k: [x, y]".
std::string RoundTrip(const std::string& yaml)
{
    CXmlManipulator document;
    CYamlToXmlConvertor(document).ConvertFromBuffer(XString(yaml.c_str()), CFilePath("test.yml"));
    return S(CXmlToYamlConvertor(document).ConvertToBuffer());
}

bool HavePython()
{
    // The static local is set on the first call, so the interpreter is started for this question
    // once per process however many tests ask.
    static const bool available = VkTest::RunPython("import yaml", {}).Succeeded();
    return available;
}

// PyYAML loads each pair of texts to equal data: one interpreter for all pairs, since starting
// one costs seconds. The failure names the first written text whose data differ.
::testing::AssertionResult SameData(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // Two files for each pair, in order: pair n is at 2n and 2n + 1. The script steps through its
    // arguments by two and depends on this layout.
    std::vector<std::string> files;
    for (const auto& pair : pairs)
    {
        files.push_back(VkTest::WriteTemporaryFile(pair.first, "vkyaml"));
        files.push_back(VkTest::WriteTemporaryFile(pair.second, "vkyaml"));
    }
    // Exit status 0 when every pair agrees, else 10 + the index of the first pair that does not.
    const char* script = "import yaml,sys\n"
                         "a=sys.argv[1:]\n"
                         "for i in range(0,len(a),2):\n"
                         "  if yaml.safe_load(open(a[i]))!=yaml.safe_load(open(a[i+1])): sys.exit(10+i//2)\n";
    // The script turns the argument index back into a pair index with i//2: a difference in the
    // third pair is found at i = 4 and exits with 12. An exit status has eight bits, so 10 + index
    // stays readable for up to 246 pairs.
    const auto outcome = VkTest::RunPython(script, files);
    // The files go before the outcome is judged, so none of the returns below leaves them behind.
    for (const std::string& file : files)
        std::remove(file.c_str());
    if (outcome.Succeeded())
        return ::testing::AssertionSuccess();
    // Status 12 gives index 2, the third pair. An uncaught Python exception, such as a text PyYAML
    // can't parse, exits with 1, which gives -9 and falls through to the message that shows the
    // raw status.
    const int index = outcome.exitStatus - 10;
    if (index >= 0 && index < static_cast<int>(pairs.size()))
        return ::testing::AssertionFailure() << "PyYAML reads other data from:\n" << pairs[index].second;
    return ::testing::AssertionFailure() << "PyYAML comparison did not run (status " << outcome.exitStatus << ")";
}

::testing::AssertionResult SameData(const std::string& original, const std::string& written)
{
    return SameData({{original, written}});
}
} // namespace

TEST(YamlToXml, XmlForm)
{
    EXPECT_EQ("<YAML><yaml:element name=\"a\">1</yaml:element><yaml:element name=\"b\">"
              "<yaml:element name=\"c\">2</yaml:element></yaml:element></YAML>",
              XmlOf("a: 1\nb:\n  c: 2\n"));
    EXPECT_EQ("<YAML><yaml:element name=\"k\"><yaml:sequence><yaml:item>x</yaml:item><yaml:item>y</yaml:item>"
              "</yaml:sequence></yaml:element></YAML>",
              XmlOf("k: [x, y]\n"));
    // A missing value and ~ both become the text (NULL), while an empty string becomes two
    // apostrophes, so null and empty stay distinct in the XML. An empty key gets the name "empty".
    EXPECT_EQ("<YAML><yaml:element name=\"a\">(NULL)</yaml:element><yaml:element name=\"b\">(NULL)</yaml:element>"
              "<yaml:element name=\"c\">''</yaml:element><yaml:element name=\"empty\">1</yaml:element></YAML>",
              XmlOf("a:\nb: ~\nc: ''\n'': 1\n"));
    // Only the first document of a multi-document stream is converted; what follows "---" leaves
    // no trace in the XML.
    EXPECT_EQ("<YAML><yaml:element name=\"only\">first</yaml:element></YAML>", XmlOf("only: first\n---\nsecond: 2\n"));
    // A sequence at the top level stands directly below the root, and a mapping inside an item
    // needs no wrapper of its own.
    EXPECT_EQ("<YAML><yaml:sequence><yaml:item><yaml:element name=\"a\">1</yaml:element></yaml:item>"
              "<yaml:item>s</yaml:item></yaml:sequence></YAML>",
              XmlOf("- a: 1\n- s\n"));
    // A plain key carries an inline value after its colon; a quoted key keeps its text.
    EXPECT_EQ(
        "<YAML><yaml:element name=\"key\">inline</yaml:element><yaml:element name=\"a:b\">1</yaml:element></YAML>",
        XmlOf("key:inline:\n\"a:b\": 1\n"));
}

// YAML ends a line with LF, CR LF or a lone CR: each gives the document the LF form gives, a
// scalar folded over lines too, and an error names the line as YAML counts them.
TEST(YamlToXml, EveryLineBreakOfYaml)
{
    const std::string lf = "App\\Item:\n  type: entity\n  fields:\n    title:\n      type: string\n"
                           "  note: \"one\n    two\"\n  text: |\n    a\n    b\n";
    const std::string expected = XmlOf(lf);
    // The CR and CR LF forms are derived from the LF text, so the line breaks are the one thing in
    // which the inputs differ.
    std::string cr = lf, crlf;
    for (char& c : cr)
        if (c == '\n')
            c = '\r';
    for (const char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string mixed = crlf;
    // Replaces the two characters of one CR LF by a lone CR, which gives a text that uses both
    // kinds of break.
    mixed.replace(mixed.find("\r\n  fields"), 2, "\r");
    for (const std::string& text : {cr, crlf, mixed})
        EXPECT_EQ(expected, XmlOf(text));
    // Comparing the forms with each other would also pass if all were wrong in the same way, so
    // the LF result is checked for its content: the quoted value folds its break into one blank,
    // and the literal block keeps the break between a and b but not the one at its end.
    EXPECT_NE(std::string::npos, expected.find("one two")) << expected;
    EXPECT_NE(std::string::npos, expected.find(">a\nb<")) << expected;
    // Gives the message of the exception, or a marker text when the conversion succeeds, so that
    // both outcomes can be compared as strings.
    auto error = [](const char* text) {
        CXmlManipulator document;
        try
        {
            CYamlToXmlConvertor(document).ConvertFromBuffer(XString(text), CFilePath("broken.yml"));
        }
        catch (const CException& e)
        {
            return S(e.GetMessage());
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(error("a: 1\nb: [1, 2\nc: 3\n"), error("a: 1\rb: [1, 2\rc: 3\r"));
    EXPECT_NE(std::string::npos, error("a: 1\rb: [1, 2\rc: 3\r").find("error at line 3"))
        << error("a: 1\rb: [1, 2\rc: 3\r");
}

TEST(YamlToXml, ErrorsNameTheFile)
{
    CXmlManipulator document;
    try
    {
        CYamlToXmlConvertor(document).ConvertFromBuffer(XString("a: [1, 2\nb: 3\n"), CFilePath("broken.yml"));
        // Reached only when the conversion throws nothing; a refused document goes straight to the
        // handler.
        FAIL();
    }
    catch (const CException& e)
    {
        // A position of 0 means the message starts with this text. The line and the parser's own
        // wording after it are left open.
        EXPECT_EQ(
            0u, S(e.GetMessage()).find("Error parsing YAML document [uri: broken.yml]. Error: yaml-cpp: error at line"))
            << S(e.GetMessage());
    }
}

namespace
{
// An ASCII text in UTF-16 or UTF-32 (bytes of 2 or 4, big or little endian), with a byte-order mark or without.
std::string Wide(const std::string& ascii, int unit, bool big, bool mark)
{
    std::string out;
    // Writes one code unit, byte by byte. The shift picks the highest byte first for big endian
    // and the lowest first for little endian: 'a' (0x61) in two bytes is 00 61 or 61 00, and the
    // mark 0xFEFF in little endian is FF FE.
    auto put = [&](unsigned long code) {
        for (int i = 0; i < unit; ++i)
            out += static_cast<char>((code >> (8 * (big ? unit - 1 - i : i))) & 0xFF);
    };
    if (mark)
        put(0xFEFF);
    for (const char c : ascii)
        put(static_cast<unsigned char>(c));
    return out;
}
} // namespace

TEST(YamlToXml, TextThatIsNotUtf8IsRefusedAtItsLine)
{
    const struct
    {
        // A std::string, since some cases hold NUL bytes. Those are built with an explicit length,
        // because a plain literal would end at the first NUL; changing such a text means counting
        // its bytes again.
        std::string yaml;
        const char* message; // empty: read
        // Counted from 1, with LF, CR LF and a lone CR each ending one line. Cases that are read
        // carry 0, which is not compared.
        long line;
    } cases[] = {
        {"a: b\nc: d\xff\n", "The YAML document holds the byte 0xFF, which is not UTF-8 text", 2},
        {"a: b\r\nc: \xc3\n", "The YAML document holds the byte 0xC3, which is not UTF-8 text", 2},
        {"a: b\rc: d\re: \xe9t\xe9\r", "The YAML document holds the byte 0xE9, which is not UTF-8 text", 3},
        {"a: \xed\xa0\x80\n", "The YAML document holds the byte 0xED, which is not UTF-8 text", 1},
        {"a: \xc0\xaf\n", "The YAML document holds the byte 0xC0, which is not UTF-8 text", 1},
        {"a: b\n\nc: \x01\n", "The YAML document holds the control character 0x01, which YAML text can't hold", 3},
        // A NUL, which the parser reads as the start of an escape, in a key, a quoted value and a
        // comment; in the first two bytes it marks UTF-16 text without a byte-order mark.
        {std::string("a: b\nc:\n  is_acti\0ve: 1\n", 24),
         "The YAML document holds the control character 0x00, which YAML text can't hold", 3},
        {std::string("a: b\r\nc: 'x\0y'\n", 15),
         "The YAML document holds the control character 0x00, which YAML text can't hold", 2},
        {std::string("a: b\rc: d # e\0\n", 15),
         "The YAML document holds the control character 0x00, which YAML text can't hold", 2},
        {std::string("a\0:\0 \0b\0\n\0", 10), "", 0},
        {"a: b\nc: \xef\xbf\xbe\n", "The YAML document holds the character U+FFFE, which YAML text can't hold", 2},
        {"\xef\xbb\xbf"
         "a: \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd\n\tb: 1\n",
         "", 0},
        {"a: \xf0\x9f\x98\x80\n", "", 0},
        // UTF-16 and UTF-32, with a byte-order mark or without, judged by their characters.
        {Wide(std::string("Item:\n  columns:\n    is_acti\0ve: 1\n", 32), 2, false, true),
         "The YAML document holds the control character 0x00, which YAML text can't hold", 3},
        {Wide("a: b\nc: \x01\n", 2, true, false),
         "The YAML document holds the control character 0x01, which YAML text can't hold", 2},
        {Wide("a: b\r\nc: \x02\n", 4, false, true),
         "The YAML document holds the control character 0x02, which YAML text can't hold", 2},
        {Wide("a: b\nc: \x03\n", 4, true, false),
         "The YAML document holds the control character 0x03, which YAML text can't hold", 2},
        {Wide("a: b\nc: d\n", 2, true, true), "", 0},
        {Wide("a: b\nc: d\n", 4, false, false), "", 0},
        {Wide("a: b\n", 2, false, true) + std::string("\x00\xd8\x61\x00", 4),
         "The YAML document holds a lone surrogate or a cut unit, which is not UTF-16 text", 2},
        {Wide("a: b\n", 4, true, false) + std::string("\x00\x00", 2),
         "The YAML document holds a lone surrogate or a cut unit, which is not UTF-32 text", 2},
    };
    for (const auto& c : cases)
    {
        CXmlManipulator document;
        // These start values remain when nothing is thrown, so a text that is wrongly accepted
        // shows up as "<read>" in the failure.
        std::string message = "<read>";
        long line = 0;
        std::string file;
        try
        {
            // The size is passed along because a bare pointer does not tell where a text with NUL
            // bytes ends.
            CYamlToXmlConvertor(document).ConvertFromBuffer(XString(c.yaml.c_str(), c.yaml.size()),
                                                            CFilePath("mapping.yml"));
        }
        catch (const CException& e)
        {
            message = S(e.GetMessage());
            line = e.GetLocationLine();
            file = S(e.GetLocationFile());
        }
        // For text that must be accepted, the test asks just that the character check raised no
        // objection. An error of the parser itself is allowed, and the line and file are not
        // looked at.
        if (*c.message == 0)
        {
            // A text that is UTF-8 is read (the tab is the parser's to judge).
            EXPECT_EQ(std::string::npos, message.find("The YAML document holds")) << c.yaml;
            continue;
        }
        EXPECT_EQ(c.message, message) << c.yaml;
        EXPECT_EQ(c.line, line) << c.yaml;
        EXPECT_EQ("mapping.yml", file) << c.yaml;
    }
}

TEST(YamlToXml, AliasBombIsRefused)
{
    // Each level repeats the one before ten times: 10^9 nodes from a few hundred bytes.
    std::string yaml = "l0: &l0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i <= 9; ++i)
    {
        // Each line refers to the anchor of the line before, which must already be defined: for i
        // = 1 the text is "l1: &l1 [*l0, *l0, ...]" with ten aliases.
        const std::string previous = "*l" + std::to_string(i - 1);
        yaml += "l" + std::to_string(i) + ": &l" + std::to_string(i) + " [";
        for (int j = 0; j < 10; ++j)
            yaml += (j ? ", " : "") + previous;
        yaml += "]\n";
    }
    CXmlManipulator document;
    try
    {
        CYamlToXmlConvertor(document).ConvertFromBuffer(XString(yaml.c_str()), CFilePath("bomb.yml"));
        FAIL();
    }
    catch (const CException& e)
    {
        // The prefix ends just before the line number, so the point at which the expansion is
        // stopped may move without breaking the test.
        EXPECT_EQ(0u, S(e.GetMessage()).find("YAML aliases expand to too many nodes [uri: bomb.yml, line "))
            << S(e.GetMessage());
    }
    // A modest use of aliases still converts.
    CXmlManipulator small;
    ASSERT_TRUE(CYamlToXmlConvertor(small).ConvertFromBuffer(XString("a: &a [1, 2]\nb: [*a, *a, *a]\n"),
                                                             CFilePath("small.yml")));
    // The path goes from b to its sequence, its three items, the sequence in each and the items of
    // those: 3 aliases times 2 entries give 6. The aliases are thus expanded into full copies.
    EXPECT_EQ(6u, small.GetXPathAsElements("/YAML/*[2]/*/*/*/*", XmlNamespaceList2())->size());
}

TEST(YamlToXml, AnchorsAliasesAndMergeKeys)
{
    // In "merged" the mapping's own n: 2 wins over the n: 1 that comes through the merge key,
    // although "<<" stands first in the text. Its own entries are written before the merged ones,
    // so n precedes t. Aliases to a mapping and to a scalar are both replaced by the content of
    // their anchor.
    EXPECT_EQ("<YAML><yaml:element name=\"base\"><yaml:element name=\"t\">s</yaml:element>"
              "<yaml:element name=\"n\">1</yaml:element></yaml:element>"
              "<yaml:element name=\"copy\"><yaml:element name=\"t\">s</yaml:element>"
              "<yaml:element name=\"n\">1</yaml:element></yaml:element>"
              "<yaml:element name=\"scalar\">s</yaml:element>"
              "<yaml:element name=\"merged\"><yaml:element name=\"n\">2</yaml:element>"
              "<yaml:element name=\"t\">s</yaml:element></yaml:element></YAML>",
              XmlOf("base: &b\n  t: &s s\n  n: 1\ncopy: *b\nscalar: *s\nmerged:\n  <<: *b\n  n: 2\n"));
    // Several mappings: the earlier one wins; a quoted "<<" is an ordinary key.
    EXPECT_EQ("<YAML><yaml:element name=\"a\"><yaml:element name=\"x\">1</yaml:element></yaml:element>"
              "<yaml:element name=\"b\"><yaml:element name=\"x\">2</yaml:element>"
              "<yaml:element name=\"y\">3</yaml:element></yaml:element>"
              "<yaml:element name=\"c\"><yaml:element name=\"x\">1</yaml:element>"
              "<yaml:element name=\"y\">3</yaml:element></yaml:element>"
              "<yaml:element name=\"d\"><yaml:element name=\"&lt;&lt;\">q</yaml:element></yaml:element></YAML>",
              XmlOf("a: &a {x: 1}\nb: &b {x: 2, y: 3}\nc:\n  <<: [*a, *b]\nd:\n  '<<': q\n"));
    // Aliases inside sequences.
    EXPECT_EQ("<YAML><yaml:element name=\"l\"><yaml:sequence><yaml:item>v</yaml:item><yaml:item>v</yaml:item>"
              "</yaml:sequence></yaml:element></YAML>",
              XmlOf("l: [&v v, *v]\n"));
}

TEST(XmlToYaml, WrittenForms)
{
    EXPECT_EQ("a: 1\nb:\n  c: 2\n", RoundTrip("a: 1\nb:\n  c: 2\n"));
    // A list of scalars is written in flow form even when the input had it in block form.
    EXPECT_EQ("k: [x, y]\n", RoundTrip("k:\n  - x\n  - y\n"));
    // A null entry is written as a bare key and an empty string as two apostrophes, so reading the
    // text again tells them apart.
    EXPECT_EQ("a:\nb:\nc: ''\n", RoundTrip("a:\nb: ~\nc: ''\n"));
    EXPECT_EQ("text: |\n  one\n  two\n", RoundTrip("text: \"one\\ntwo\"\n"));
    // A plain value can't begin with %, so quotes are needed. The writer uses double quotes, where
    // the backslash and the inner quotes must be escaped; in the single-quoted input they stand
    // for themselves.
    EXPECT_EQ("p: \"%kernel.dir%\\\\x \\\"q\\\"\"\n", RoundTrip("p: '%kernel.dir%\\x \"q\"'\n"));
    // An item with several scalar entries is written as a flow mapping, blanks around the braces
    // included. The single entry in the next check is written in block form.
    EXPECT_EQ("list:\n  -  { a: 1, b: 2 } \n  -  { a: 3, b: 4 } \n",
              RoundTrip("list:\n  - {a: 1, b: 2}\n  - {a: 3, b: 4}\n"));
    EXPECT_EQ("list:\n  - a: 1\n", RoundTrip("list:\n  - a: 1\n"));
}

TEST(XmlToYaml, QuotesWhereYamlNeedsIt)
{
    // Plain, these values would be read as something else: ": " and a trailing colon make a key, "
    // #" starts a comment, a leading "[", "- " or "*" starts a list, an item or an alias. The
    // value -1 stays plain because no blank follows the dash. Inside a flow list commas and
    // brackets need quotes too, while d loses the quotes it doesn't need. Null is written as ~ in
    // a list but as nothing after a key.
    const VkTest::stTextCase cases[] = {
        {"c: 'a: b'\n", "c: \"a: b\"\n"},
        {"c: 'x # y'\n", "c: \"x # y\"\n"},
        {"c: '[x]'\n", "c: \"[x]\"\n"},
        {"c: '- x'\n", "c: \"- x\"\n"},
        {"c: -1\n", "c: -1\n"},
        {"c: '*ref'\n", "c: \"*ref\"\n"},
        {"c: 'trailing:'\n", "c: \"trailing:\"\n"},
        {"l: ['a, b', '[c]', 'd']\n", "l: [\"a, b\", \"[c]\", d]\n"},
        {"\"key: x\": 1\n", "\"key: x\": 1\n"},
        {"\"a:b\": 1\n", "\"a:b\": 1\n"},
        {"'#k': 1\n", "\"#k\": 1\n"},
        {"l: [a, '', ~]\n", "l: [a, '', ~]\n"},
        {"l:\n  - {a: 1}\n  - ''\n  - s\n", "l:\n  - a: 1\n  - ''\n  - s\n"},
        {"- a: 1\n- s\n", "- a: 1\n- s\n"},
        {"just text\n", "just text\n"},
        {"k: [[a, b], c]\n", "k: [ [a, b], c]\n"},
        // An item whose entries hold containers is written as a block mapping.
        {"l:\n  - name: a\n    opts:\n      x: 1\n    tags: [t]\n  - b: 2\n",
         "l:\n  - name: a\n    opts:\n      x: 1\n    tags: [t]\n  - b: 2\n"},
    };
    // Collected over the loop so that a single interpreter run can compare them all.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& c : cases)
    {
        const std::string written = RoundTrip(c.given);
        EXPECT_EQ(c.expected, written) << c.given;
        pairs.emplace_back(c.given, written);
        // Written text converts to the same XML form again.
        EXPECT_EQ(XmlOf(written), XmlOf(RoundTrip(written))) << c.given;
    }
    // Without PyYAML the exact texts have still been compared above; only the independent reading
    // is left out.
    if (HavePython())
    {
        EXPECT_TRUE(SameData(pairs));
    }
}

TEST(XmlToYaml, DoctrineMappingRoundTrip)
{
    const std::string path = std::string(VK_TEST_DATA_DIR) + "/Library.Book.orm.yml";
    CXmlManipulator document;
    // The queries below need a filled document, so a failed conversion ends the test here.
    ASSERT_TRUE(CYamlToXmlConvertor(document).ConvertFromFile(CFilePath(path.c_str())));
    // The mapping as the import scripts see it.
    EXPECT_EQ("entity", S(document.GetXPathOneAsString("/YAML/*[@name='App\\Entity\\Book']/*[@name='type']",
                                                       XmlNamespaceList2())));
    // The steps use * with a test on the name attribute, so no prefix has to be bound and the
    // namespace list stays empty.
    EXPECT_EQ("true",
              S(document.GetXPathOneAsString(
                  "/YAML/*[@name='App\\Entity\\Book']/*[@name='fields']/*[@name='subtitle']/*[@name='nullable']",
                  XmlNamespaceList2())));
    EXPECT_EQ("255", S(document.GetXPathOneAsString(
                         "/YAML/*[@name='App\\Entity\\Book']/*[@name='fields']/*[@name='subtitle']/*[@name='length']",
                         XmlNamespaceList2())));
    // The final step takes the entry below generator without naming it.
    EXPECT_EQ("AUTO", S(document.GetXPathOneAsString(
                          "/YAML/*[@name='App\\Entity\\Author']/*[@name='id']/*[@name='id']/*[@name='generator']/*",
                          XmlNamespaceList2())));
    // The last two steps pass through the yaml:sequence to its yaml:item.
    EXPECT_EQ("touch", S(document.GetXPathOneAsString(
                           "/YAML/*[@name='App\\Entity\\Book']/*[@name='lifecycleCallbacks']/*[@name='preUpdate']/*/*",
                           XmlNamespaceList2())));
    const std::string written = S(CXmlToYamlConvertor(document).ConvertToBuffer());
    // Setting this environment variable to any value prints the written YAML, which helps to
    // inspect a difference.
    if (std::getenv("VK_YAML_DUMP"))
        std::printf("%s", written.c_str());
    // The skip returns from the test, so it stands after the XPath checks, which need no Python.
    if (!HavePython())
        GTEST_SKIP() << "python3 with yaml not available";
    EXPECT_TRUE(SameData(S(CFileHelper::LoadStringFromFileA(CFilePath(path.c_str()))), written));
}

TEST(YamlUtility, FilesBothWays)
{
    const std::string source = std::string(VK_TEST_DATA_DIR) + "/Library.Book.orm.yml";
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters in
    // place with the name of the folder it creates.
    char folder[] = "/tmp/vkyamlfXXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string xml = std::string(folder) + "/book.xml", yaml = std::string(folder) + "/book.yml";
    EXPECT_TRUE(CYamlUtility::ConvertYamlFileToXmlFile(CFilePath(source.c_str()), CFilePath(xml.c_str())));
    // Reads the XML file written by the line before, so the order of the two conversions matters.
    EXPECT_TRUE(CYamlUtility::ConvertXmlFileToYamlFile(CFilePath(xml.c_str()), CFilePath(yaml.c_str())));
    CXmlManipulator document;
    CYamlToXmlConvertor(document).ConvertFromFile(CFilePath(source.c_str()));
    // The same conversion without an XML file in between must give the same YAML, which shows that
    // saving and loading the XML loses nothing here.
    EXPECT_EQ(S(CXmlToYamlConvertor(document).ConvertToBuffer()),
              S(CFileHelper::LoadStringFromFileA(CFilePath(yaml.c_str()))));
    // Unifying orders the entries; the data stays the same.
    const std::string small = std::string(folder) + "/small.yml", unified = std::string(folder) + "/unified.yml";
    // The keys are out of alphabetical order on both levels, so there is something to reorder in
    // the outer and in the nested mapping.
    const std::string text = "b: 2\na:\n  d: 4\n  c: 3\n";
    CFileHelper::SaveStringToFileA(CFilePath(small.c_str()), XString(text.c_str()));
    EXPECT_TRUE(CYamlUtility::UnifyYamlFile(CFilePath(small.c_str()), CFilePath(unified.c_str())));
    const std::string result = S(CFileHelper::LoadStringFromFileA(CFilePath(unified.c_str())));
    EXPECT_FALSE(result.empty());
    if (HavePython())
    {
        // Python dictionaries compare equal whatever the order of their keys, so a new order
        // passes while a lost or changed value fails.
        EXPECT_TRUE(SameData(text, result));
    }
    // rmdir removes only an empty folder, so the files go first. The checks since the folder was
    // created are EXPECT and not ASSERT, so a failed one still lets the test reach this cleanup.
    for (const std::string& file : {xml, yaml, small, unified})
        std::remove(file.c_str());
    rmdir(folder);
}
