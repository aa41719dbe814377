/*
 * Feeds short XML inputs to the code generators and compares the joined lines with exact strings.
 * Options are set first, a Generate call then parses and builds the lines, and the result is
 * fetched last with a separator chosen by the caller. Bad input must raise Velkor::CException. The
 * last test drives a small generator derived from the abstract frame instead.
 */
#include "vkLibraries/vkCodeGenerator/codeGeneratorStructured.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <fstream>
#include <string>

using Velkor::CCodeGeneratorStructured;

namespace
{
// Builds a new generator for each call, so no option or result carries over between cases. The
// final separator keeps its default, which is why the expected strings end in a newline.
std::string Generate(const char* xml, bool indent = true)
{
    CCodeGeneratorStructured generator;
    generator.SetIndent(indent);
    generator.GenerateFromBuffer(XString(xml));
    return generator.GetResultAsString(XString("\n")).GetString();
}
} // namespace

// The list ends its first item with the separator and leaves the last one bare, so the append text
// lands right behind it as "[b] = 2;".
TEST(StructuredGenerator, WritesTheUpdateExample)
{
    EXPECT_EQ(
        Generate(
            "<code><text>UPDATE [t] SET </text><list separator=\",\"><text>[a] = 1</text><text>[b] = 2</text></list>"
            "<text type=\"append\">;</text></code>"),
        "UPDATE [t] SET \n  [a] = 1,\n  [b] = 2;\n");
}

TEST(StructuredGenerator, ListsAndTexts)
{
    // A separator follows each item but the last: in an item holding "a" and "b" only "b" gets the
    // comma. Text appended later comes after the comma, as in "a,!". Each list indents by two
    // spaces, so two nested ones give four.
    struct Case
    {
        const char* xml;
        bool indent;
        const char* expected;
    } cases[] = {
        {"<code/>", true, "\n"},
        {"<code><list separator=\",\"><text>a</text></list></code>", true, "  a\n"},
        {"<code><list separator=\",\"><text>a</text><text>b</text><text>c</text></list></code>", true,
         "  a,\n  b,\n  c\n"},
        {"<code><list begin=\"(\" end=\")\"><text>a</text><text>b</text></list></code>", true, "(\n  a\n  b\n)\n"},
        {"<code><list><list><text>deep</text></list></list></code>", true, "    deep\n"},
        {"<code><list><list><text>deep</text></list></list></code>", false, "deep\n"},
        {"<code><list separator=\",\"><text>a</text><text type=\"append\">!</text></list></code>", true, "  a,!\n"},
        {"<code><text do-not-add-as-first-child=\"true\">x</text><text>y</text></code>", true, "y\n"},
        {"<code><text>x</text><text do-not-add-as-first-child=\"true\">y</text></code>", true, "x\ny\n"},
        {"<code><text>a<!-- note -->b</text></code>", true, "ab\n"},
        {"<code><list "
         "separator=\",\"><item><text>a</text><text>b</text></item><item><text>c</text></item></list></code>",
         true, "  a\n  b,\n  c\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Generate(c.xml, c.indent), c.expected) << c.xml;
}

// The second result is "c" alone: a new run replaces the earlier lines, while the switched-off
// final separator stays in force.
TEST(StructuredGenerator, FinalSeparatorAndReuse)
{
    CCodeGeneratorStructured generator;
    generator.SetFinalSeparator(false);
    generator.GenerateFromBuffer(XString("<code><text>a</text><text>b</text></code>"));
    EXPECT_STREQ(generator.GetResultAsString(XString("#")).GetString(), "a#b");
    generator.GenerateFromBuffer(XString("<code><text>c</text></code>"));
    EXPECT_STREQ(generator.GetResultAsString(XString("#")).GetString(), "c");
}

// Covers an unknown root, an unknown child, a list inside a text and XML that breaks off.
TEST(StructuredGenerator, UnknownElementsRaise)
{
    CCodeGeneratorStructured generator;
    EXPECT_THROW(generator.GenerateFromBuffer(XString("<other><text>a</text></other>")), Velkor::CException);
    EXPECT_THROW(generator.GenerateFromBuffer(XString("<code><ERROR/></code>")), Velkor::CException);
    EXPECT_THROW(generator.GenerateFromBuffer(XString("<code><text>a<list/></text></code>")), Velkor::CException);
    EXPECT_THROW(generator.GenerateFromBuffer(XString("<code><text>")), Velkor::CException);
}

TEST(StructuredGenerator, FilesInAndOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string input = dir.filePath("in.xml").toStdString();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the generator opens the file.
    std::ofstream(input) << "<wrapper><code><text>SELECT</text></code></wrapper>";
    CCodeGeneratorStructured generator;
    generator.GenerateFromFile(XString(input.c_str()), true);
    const std::string output = dir.filePath("out.sql").toStdString();
    EXPECT_TRUE(generator.SaveResultToFile(XString(output.c_str())));
    std::ifstream in(output);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "SELECT\n");

    std::ofstream(input) << "<code><text>broken";
    EXPECT_THROW(generator.GenerateFromFile(XString(input.c_str()), false), Velkor::CException);
}

namespace
{
// A generator of its own: "greeting" writes a formatted line per "name" child.
class GreetingGenerator : public Velkor::CodeGenerator::CCodeGeneratorAbstract
{
public:
    Velkor::CodeGenerator::StructureDefinition& OnBeginCodeGenerator() override
    {
        // Both definitions are static because a reference is returned; name comes first because
        // the initialiser of root uses it.
        static Velkor::CodeGenerator::StructureDefinition name("name", &OnName);
        static Velkor::CodeGenerator::StructureDefinition root = [] {
            Velkor::CodeGenerator::StructureDefinition r("greeting", &OnGreeting);
            r.AddChild(name);
            return r;
        }();
        return root;
    }
    static void OnGreeting(Velkor::CodeGenerator::stCurrentLevelDefs& level)
    {
        if (level.phase == 0)
        {
            // The test gives no "to", so the fallback yields "Hello all:".
            level.SetCodeFmt("%s %ts:", "Hello", level.GetParam("to", "all"));
            // Puts the first name on the greeting's line; without it " Ann," would start its own
            // line, as " Bob." does.
            level.appendNextChild = true;
        }
    }
    static void OnName(Velkor::CodeGenerator::stCurrentLevelDefs& level)
    {
        if (level.phase == 0)
            level.SetCodeFmt(" %ts%s", level.GetInnerContent(), level.isLast ? "." : ",");
    }
};
} // namespace

TEST(CodeGeneratorFrame, FormattedCodeAndAppendNextChild)
{
    GreetingGenerator generator;
    generator.GenerateFromBuffer(XString("<greeting><name>Ann</name><name>Bob</name></greeting>"));
    EXPECT_STREQ(generator.GetResultAsString(XString("\n")).GetString(), "Hello all: Ann,\n Bob.\n");
}
