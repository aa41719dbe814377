/*
 * Checks the PHP generator in two ways: by comparing its text with expected lines, and by giving
 * generated files to the php program. Generate, Body and Message run one XML string through a
 * fresh generator and return the text, the text without the opening tag, or the error. The last
 * test writes files to a temporary folder and needs php to be startable by name.
 */
#include "vkLibraries/vkCodeGenerator/codeGeneratorPhp.h"

#include "vkCore/vkExceptions/exception.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

using Velkor::CCodeGeneratorPhp;

namespace
{
// The generator as the script host sets it: indentation, final line feed, no closing tag.
std::string Generate(const std::string& xml, bool scriptHost = true)
{
    CCodeGeneratorPhp generator;
    // Without the host settings the generator keeps the defaults of its constructor, which is how
    // the closing tag gets tested.
    if (scriptHost)
    {
        generator.SetIndent(true);
        generator.SetFinalSeparator(true);
        generator.SetCloseTag(false);
    }
    generator.GenerateFromBuffer(XString(xml.c_str()));
    return generator.GetResultAsString(XString("\n")).GetString();
}

// The lines a code-php document holding the body writes, without "<?php".
std::string Body(const std::string& body)
{
    const std::string text = Generate("<code-php>" + body + "</code-php>");
    // Removes the first line, which is the same for all documents, so the cases can state just
    // what their element adds.
    return text.substr(std::string("<?php\n").size());
}

std::string Message(const std::string& xml)
{
    try
    {
        Generate(xml);
    }
    catch (const Velkor::CException& e)
    {
        return e.GetMessage().GetString();
    }
    // Empty means that nothing was thrown, so a comparison with an expected message fails if the
    // document is accepted.
    return "";
}

// What one php run left behind: its exit code and everything it printed.
struct stRun
{
    // -1 stands for a process that crashed.
    int exitCode;
    std::string output;
};

stRun RunPhp(const QStringList& arguments)
{
    QProcess process;
    // Puts errors and normal output into one text, so a failed check can show what php complained
    // about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("php", arguments);
    // Waits up to 60 seconds.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll().toStdString()};
}
} // namespace

// Runs a class, properties, a function, a return and a method call through one document, so the
// indentation is checked across nested levels.
TEST(PhpGenerator, WritesTheWorkedExample)
{
    const std::string xml = "<code-php><class name=\"Foo\" extends=\"Bar\">"
                            "<var name=\"x\" value=\"5\" type=\"int\"/><var name=\"y\">hello</var>"
                            "<function name=\"get\" params=\"$a\"><return><variable name=\"this\">"
                            "<call-method name=\"getX\"><with-param value=\"a\" encapsuled=\"true\"/></call-method>"
                            "</variable></return></function></class></code-php>";
    // The return line stands at level 2, hence eight spaces. The variable under it continues the
    // line and adds the semicolon, although return and variable are separate elements.
    EXPECT_EQ(Generate(xml), "<?php\n"
                             "class Foo extends Bar\n"
                             "{\n"
                             "    public $x = 5;\n"
                             "    public $y = 'hello';\n"
                             "    function get($a)\n"
                             "    {\n"
                             "        return $this->getX('a');\n"
                             "    }\n"
                             "}\n");
}

TEST(PhpGenerator, WritesTheExpressionArrayExample)
{
    // Two children select the multi-line layout. The number has no "encapsuled" and stays bare,
    // while the key is quoted in any case.
    EXPECT_EQ(Body("<variable name=\"x\"><assign-value><array><value value=\"1\"/>"
                   "<key-value key=\"a\" value=\"b\" encapsuled=\"true\"/></array></assign-value></variable>"),
              "$x = [\n    1,\n    'a' => 'b'\n];\n");
}

TEST(PhpGenerator, ElementCases)
{
    // Pairs of a body and the exact text it must give, including trailing spaces such as the one
    // after "$l =". They cover default and explicit types, the layouts of both array forms,
    // parameters, blocks with and without children, file name conversion and appended text.
    const VkTest::stTextCase cases[] = {
        {"<var name=\"a\" type=\"string\" value=\"v\"/>", "public $a = 'v';\n"},
        {"<var name=\"a\" value=\"v\"/>", "public $a = 'v';\n"},
        {"<var name=\"a\" type=\"int\" value=\"7\"/>", "public $a = 7;\n"},
        {"<var name=\"a\" type=\"direct\">null</var>", "public $a = null;\n"},
        {"<var name=\"a\"/>", "public $a = '';\n"},
        {"<var name=\"a\" access=\"protected\" type=\"int\" value=\"1\"/>", "protected $a = 1;\n"},
        {"<class name=\"A\" type=\"\"/>", "class A\n{\n}\n"},
        {"<class name=\"A\" type=\"abstract\"/>", "abstract class A\n{\n}\n"},
        {"<var name=\"l\"><array><item>a</item><item>b</item><item>c</item></array></var>",
         "public $l = \n    array (\n        'a','b','c'\n    );\n"},
        {"<var name=\"l\"><array><item key=\"a\" type=\"int\" value=\"1\"/><item key=\"b\">x</item>"
         "<item key=\"c\"><array><item type=\"int\">2</item></array></item></array></var>",
         "public $l = \n    array (\n        'a' => 1,\n        'b' => 'x',\n        'c' => \n            array (\n"
         "                2\n            )\n    );\n"},
        {"<variable name=\"x\"><assign-value><array><value value=\"1\"/></array></assign-value></variable>",
         "$x = [1];\n"},
        {"<variable name=\"x\"><assign-value><array/></assign-value></variable>", "$x = [];\n"},
        {"<variable name=\"x\"><assign-value>$y + 1</assign-value></variable>", "$x = $y + 1;\n"},
        {"<variable name=\"o\"><call-method name=\"f\"><with-param value=\"1\"/>"
         "<with-param value=\"b\" encapsuled=\"true\"/></call-method></variable>",
         "$o->f(1, 'b');\n"},
        {"<variable name=\"o\"><call-method name=\"f\"><with-array-param><with-param value=\"1\"/>"
         "<with-param value=\"2\"/></with-array-param></call-method></variable>",
         "$o->f([1, 2]);\n"},
        {"<variable name=\"o\" modifier=\"static\"><assign-property-value name=\"p\" value=\"v\" "
         "encapsuled=\"yes\"/></variable>",
         "static $o->p = 'v';\n"},
        {"<code-block nonempty=\"true\" begin=\"if ($a) {\" end=\"}\"/>", ""},
        {"<code-block nonempty=\"true\" begin=\"if ($a) {\" end=\"}\"><variable name=\"b\"/></code-block>",
         "if ($a) {\n    $b;\n}\n"},
        {"<code-block><variable name=\"b\"/></code-block>", "    $b;\n"},
        {"<require-once path=\"lib\" file=\"MyClass.php\" convert-file-name=\"underline\"/>",
         "require_once 'lib/my_class.php';\n"},
        {"<require-once path=\"lib\" file=\"MyClass.php\"/>", "require_once 'lib/MyClass.php';\n"},
        {"<function name=\"f\" modifier=\"private static\"><code>return 1;</code><code type=\"append\"> // x</code>"
         "</function>",
         "private static function f()\n{\n    return 1; // x\n}\n"},
        {"<text-line>// a</text-line><class name=\"A\"><text-line do-not-add-as-first-child=\"1\">x</text-line>"
         "<text-line>y</text-line></class>",
         "// a\nclass A\n{\n    y\n}\n"},
    };
    // The XML is added to a failure message, because the loop itself does not tell which case
    // failed.
    for (const VkTest::stTextCase& c : cases)
        EXPECT_EQ(Body(c.given), c.expected) << c.given;
}

TEST(PhpGenerator, CloseTagAndFinalSeparator)
{
    // Checks the defaults: a closing tag, and no line feed after it.
    EXPECT_EQ(Generate("<code-php><variable name=\"a\"/></code-php>", false), "<?php\n$a;\n?>");
    CCodeGeneratorPhp generator;
    generator.GenerateFromBuffer(XString("<code-php/>"));
    const std::list<XString>& lines = generator.GetResultLines();
    // An empty root still goes through begin and end, which gives the opening and the closing tag.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines.back().GetString(), "?>");
}

TEST(PhpGenerator, RefusesElementsOutsideTheirParents)
{
    // item is a known element, but not directly below the root: permission depends on the parent,
    // not on the name alone.
    EXPECT_EQ(Message("<code-php><item/></code-php>"),
              "Code generator: element [item] is not allowed inside [code-php]");
    EXPECT_EQ(Message("<code-php><var name=\"a\"><value/></var></code-php>"),
              "Code generator: element [value] is not allowed inside [var]");
    // The array below an assignment takes value and key-value, whereas the one below a property
    // takes item. The message names both just "array".
    EXPECT_EQ(Message("<code-php><variable name=\"a\"><assign-value><array><item/></array></assign-value></variable>"
                      "</code-php>"),
              "Code generator: element [item] is not allowed inside [array]");
}

// Quotes and backslashes in values the generator quotes itself stay inside the PHP literal.
TEST(PhpGenerator, EscapesTheValuesItQuotes)
{
    // After the C++ escapes are resolved the value holds one quote and one backslash, and each
    // gets a backslash in the PHP text.
    EXPECT_EQ(Body("<var name=\"a\" value=\"it's \\ here\"/>"), "public $a = 'it\\'s \\\\ here';\n");
    // The second parameter is not marked "encapsuled", so it passes through as an expression and
    // its quotes must stay unescaped.
    EXPECT_EQ(Body("<variable name=\"o\"><call-method name=\"f\"><with-param value=\"a'b\" encapsuled=\"1\"/>"
                   "<with-param value=\"$x['k']\"/></call-method></variable>"),
              "$o->f('a\\'b', $x['k']);\n");
    // Two characters go in and four come out: the backslash is doubled and the quote gets its own.
    EXPECT_STREQ(CCodeGeneratorPhp::EscapeSingleQuoted(XString("\\'")).GetString(), "\\\\\\'");
}

// Every generated file passes "php -l", and a generated class gives its values back.
TEST(PhpGenerator, GeneratedFilesRunUnderPhp)
{
    // Deleted together with its files when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The second document holds a value that ends in a backslash. If that backslash were not
    // escaped, it would swallow the closing quote and php would reject the file.
    const char* documents[] = {
        "<code-php><class name=\"Foo\" extends=\"ArrayObject\"><var name=\"x\" value=\"5\" type=\"int\"/>"
        "<var name=\"y\">hello</var><function name=\"get\" params=\"$a\"><return><variable name=\"this\">"
        "<call-method name=\"offsetExists\"><with-param value=\"a\" encapsuled=\"true\"/></call-method>"
        "</variable></return></function></class></code-php>",
        "<code-php><require-once path=\"/dev\" file=\"null\"/><variable name=\"x\"><assign-value><array>"
        "<value value=\"1\"/><key-value key=\"a\" value=\"b'\\\" encapsuled=\"true\"/></array></assign-value>"
        "</variable><code-block nonempty=\"true\" begin=\"if (true) {\" end=\"}\"/>"
        "<code-block begin=\"if (true) {\" end=\"}\"><variable name=\"z\"><assign-value value=\"3\"/></variable>"
        "</code-block></code-php>",
        "<code-php><class name=\"B\" type=\"abstract\"><var name=\"l\" access=\"protected\"><array><item>a</item>"
        "<item type=\"int\">2</item><item key=\"k\"><array><item key=\"it's\">v</item></array></item></array></var>"
        "<function name=\"f\" modifier=\"public static\"><code>return 1;</code></function></class></code-php>",
        "<code-php><variable name=\"o\"><assign-value>new stdClass()</assign-value></variable>"
        "<variable name=\"o\"><assign-property-value name=\"p\" value=\"q\" encapsuled=\"1\"/></variable>"
        "<return><variable name=\"o\"/></return></code-php>",
    };
    int index = 0;
    for (const char* xml : documents)
    {
        // The counter gives each document its own file, from generated0.php onwards.
        const QString path = folder.filePath(QString("generated%1.php").arg(index++));
        CCodeGeneratorPhp generator;
        generator.SetFinalSeparator(true);
        generator.SetCloseTag(false);
        generator.GenerateFromBuffer(XString(xml));
        ASSERT_TRUE(generator.SaveResultToFile(XString(path.toUtf8().constData())));
        // The option -l checks the syntax without running the code, so the require_once and the
        // class bodies are not executed here.
        const stRun lint = RunPhp({"-l", path});
        // Not fatal, so the remaining documents are still checked after a failure. The message
        // carries the XML and php's own words.
        EXPECT_EQ(lint.exitCode, 0) << xml << "\n" << lint.output;
    }

    const QString classFile = folder.filePath("values.php");
    // Left at its defaults, so this file ends with the closing tag and is read by php in that
    // form.
    CCodeGeneratorPhp generator;
    generator.GenerateFromBuffer(XString("<code-php><class name=\"Values\"><var name=\"plain\">hello</var>"
                                         "<var name=\"tricky\" value=\"it's a \\ path\"/>"
                                         "<var name=\"count\" type=\"int\" value=\"42\"/></class></code-php>"));
    ASSERT_TRUE(generator.SaveResultToFile(XString(classFile.toUtf8().constData())));
    // The option -r takes code without an opening tag. The script includes the class file, creates
    // an object and prints the three properties with "|" between them.
    const stRun run = RunPhp(
        {"-r",
         QString("include '%1'; $v = new Values(); echo $v->plain, '|', $v->tricky, '|', $v->count;").arg(classFile)});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The backslash is single again, because php undoes the escaping when it reads the literal.
    // The channels are merged, so a warning or stray text from the included file would also break
    // the comparison.
    EXPECT_EQ(run.output, "hello|it's a \\ path|42");
}
