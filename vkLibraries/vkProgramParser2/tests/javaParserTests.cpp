/*
 * Feeds short snippets and fixture files to the Java parser and compares what the notifiers
 * received with expected text. ParseJava sets up the text, the context and the parser in one
 * place, and three helpers on top of it return the recorded trace, the copied text or the message
 * of a raised exception. The tree tests go through the unit test helpers instead, from source to
 * tree and back, in one case by way of XML. The last two tests put PHP source through those same
 * helpers and check what their modified flag does to the tree and to the written text.
 */
#include "testHelpers.h"

#include "vkLibraries/vkProgramParser2/parsers/base/parserUnitTestHelpers.h"
#include "vkLibraries/vkProgramParser2/parsers/java/parserJava.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

using namespace ProgramParser2Tests;

namespace
{
// Starts from VK_SOURCE_DIR, so the fixtures are found whatever directory the tests run in. The
// closing slash lets a bare file name be appended.
const std::string kJava = VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/data/java/";

// Parses the code, telling the notifier; true where the parser says it parsed.
bool ParseJava(IParserNotifier& notifier, const std::string& code)
{
    // The notifier belongs to the caller, so what it gathered can still be read after this parser
    // is gone, also when Parse leaves by an exception.
    CParserJava parser(notifier);
    // The size is handed over with the pointer, so the length comes from the std::string and not
    // from a search for a terminating zero.
    const XString text(code.c_str(), code.size());
    CJavaParserContext context(text);
    return parser.Parse(context);
}

// The type trace of the marks notifier, without layout fragments.
std::string JavaTypes(const std::string& code, bool params = false)
{
    // A new recorder for each call keeps the trace of one snippet out of the next one's.
    CRecordingNotifier notifier;
    notifier.withParams = params;
    notifier.withLayout = false;
    // EXPECT and not ASSERT, since a fatal gtest assertion can't stand in a function that returns
    // a value. On a refused text the trace gathered so far is still returned and shows up in the
    // caller's comparison.
    EXPECT_TRUE(ParseJava(notifier, code));
    return notifier.trace;
}

// Gives back the text the copy notifier put together from the fragments it was told. The parse
// result is not looked at here: a refused text shows as a difference when the caller compares the
// copy with the source.
std::string JavaCopy(const std::string& code)
{
    CParserCopyNotifier notifier;
    ParseJava(notifier, code);
    return S(notifier.m_copy);
}

// Turns a raised Velkor::CException into its message, so a test can compare plain strings.
// Exceptions of other types pass through to gtest.
std::string JavaError(const std::string& code, std::string* trace = nullptr)
{
    CRecordingNotifier notifier;
    notifier.withParams = false;
    notifier.withLayout = false;
    try
    {
        ParseJava(notifier, code);
    }
    catch (const Velkor::CException& exception)
    {
        // Filled just on the failing path, before the recorder goes out of scope; it holds the
        // fragments told up to the exception. A parse that ends normally leaves the caller's
        // string as it was.
        if (trace)
            *trace = notifier.trace;
        return S(exception.GetMessage());
    }
    // Stands in for a message when nothing was raised, so a missing exception fails the caller's
    // search for the expected words and is printed as this text.
    return "<no error>";
}
} // namespace

TEST(JavaParser, FragmentsOfEachConstruct)
{
    // Expected texts list the fragments in order as kind[text], then {number=value} pairs where
    // the fragment has parameters, then a blank. "void f();" in a class gives
    // function_interface[void f();]{1=f,8=(),14=}: 1 is the name, 8 the parameter list with its
    // brackets, 14 what stands between the list and the end, such as " throws E ". A block without
    // braces, as in "if (x) y();", ends with the empty block_command_end[].
    const struct
    {
        const char* code;
        const char* types;
    } cases[] = {
        {"package a.b;\n// c\nimport a.b.C;", "command[package a.b;] comment[// c] command[import a.b.C;] "},
        {"public final class A extends B implements C, D {}",
         "member_modifier[public] member_modifier[final] class_begin[class A extends B implements C, D {]"
         "{1=A,3=class,12=B,13=C, D} class_end[}] "},
        {"class A { private int x = 5; List<T> l = new ArrayList<>(); }",
         "class_begin[class A {]{1=A,3=class} member_modifier[private] variable[int x = 5;]{1=x = 5,11=;} "
         "variable[List<T> l = new ArrayList<>();]{1=l = new ArrayList<>(),11=;} class_end[}] "},
        {"class A { void f(int a) throws E { return; } void f(); }",
         "class_begin[class A {]{1=A,3=class} function_begin[void f(int a) throws E {]{1=f,8=(int a),14= throws E } "
         "command[return;] function_end[}] function_interface[void f();]{1=f,8=(),14=} class_end[}] "},
        {"class A { static { } A() { super(); } }",
         "class_begin[class A {]{1=A,3=class} member_modifier[static] function_begin[{]{1=<null>,8=<null>} "
         "function_end[}] function_begin[A() {]{1=A,8=(),14= } unknown[super();] function_end[}] class_end[}] "},
        {"class A { void m() { if (x) y(); else { z(); } } }",
         "class_begin[class A {]{1=A,3=class} function_begin[void m() {]{1=m,8=(),14= } "
         "block_command_begin[if (x) ]{1=if,8=(x)} unknown[y();] block_command_end[] block_command_begin[else {]"
         "{1=else} unknown[z();] block_command_end[}] function_end[}] class_end[}] "},
        {"class A { void m() { label: x++; default : ; while (x); do { } while (y); throw e; } }",
         "class_begin[class A {]{1=A,3=class} function_begin[void m() {]{1=m,8=(),14= } anchor[label:] unknown[x++;] "
         "anchor[default :] empty_statement[;] block_command_no_content[while (x);]{1=while,8=(x)} "
         "block_command_begin[do {]{1=do} block_command_end[}] block_command_no_content[while (y);]{1=while,8=(y)} "
         "command[throw e;] function_end[}] class_end[}] "},
        // A modifier word needs a non-name character after it.
        {"class A { publicity x; staticData y; static\tint z; }",
         "class_begin[class A {]{1=A,3=class} variable[publicity x;]{1=x,11=;} variable[staticData y;]{1=y,11=;} "
         "member_modifier[static] variable[int z;]{1=z,11=;} class_end[}] "},
        // "<" as a comparison or a shift does not swallow the rest of the class.
        {"class A { boolean f() { return a < b; } int g() { return x << 1 < y ? 1 : 2; } }",
         "class_begin[class A {]{1=A,3=class} function_begin[boolean f() {]{1=f,8=(),14= } command[return a < b;] "
         "function_end[}] function_begin[int g() {]{1=g,8=(),14= } command[return x << 1 < y ? 1 : 2;] "
         "function_end[}] class_end[}] "},
        {"class A<T extends List<T>> extends B<T> { <K> K get(Map<K, ?> m) { } }",
         "class_begin[class A<T extends List<T>> extends B<T> {]{1=A<T extends List<T>>,3=class,12=B<T>} "
         "function_begin[<K> K get(Map<K, ?> m) {]{1=K get,8=(Map<K, ?> m),14= } function_end[}] class_end[}] "},
        {"@interface Ann { String value() default \"\"; }",
         "class_begin[@interface Ann {]{1=Ann,3=@interface} function_interface[String value() default \"\";]"
         "{1=value,8=(),14= default \"\"} class_end[}] "},
        // Other declarations end with their body.
        {"interface I { void f(); } enum E { X; void g() { } } class A { }",
         "unknown[interface I { void f(); }] unknown[enum E { X; void g() { } }] class_begin[class A {]{1=A,3=class} "
         "class_end[}] "},
        // A nested enum ends at its own bracket, not at the class's.
        {"class A { enum E { X, Y } }",
         "class_begin[class A {]{1=A,3=class} variable[enum E { X, Y } ]{1=E { X, Y } ,11=} class_end[}] "},
        {"@Entity\n@Table(name = \"t\") public class A { @Id private long id; @Override public String s() { } }",
         "annotation_group_begin[] annotation_begin[Entity] annotation_end[]{15=@Entity} annotation_begin[Table] "
         "key_value_begin[[]{4==,5=<null>,6=name} "
         "key[name]{4==,5=<null>,6=name} single_value[\"t\"]{5=\",6=t} key_value_end[]] "
         "annotation_end[]{7=true,15=@Table(name = \"t\")} annotation_group_end[] member_modifier[public] "
         "class_begin[class A {]{1=A,3=class} annotation_group_begin[] annotation_begin[Id] annotation_end[]{15=@Id} "
         "annotation_group_end[] member_modifier[private] variable[long id;]{1=id,11=;} annotation_group_begin[] "
         "annotation_begin[Override] annotation_end[]{15=@Override} annotation_group_end[] member_modifier[public] "
         "function_begin[String s() {]{1=s,8=(),14= } function_end[}] class_end[}] "},
    };
    for (const auto& test : cases)
    {
        // Parameters are switched on here, while the other tests of the trace leave them out and
        // compare the fragment texts alone.
        const std::string trace = JavaTypes(test.code, true);
        EXPECT_EQ(test.types, trace) << test.code;
    }
}

TEST(JavaParser, AnnotationFreeFilesComeBackByteForByte)
{
    for (const char* name : {"Inventory.java", "CrlfTabs.java"})
    {
        const std::string code = ReadTestFile(kJava + name);
        // An empty text would equal an empty copy, and the comparisons below would then pass
        // without testing anything. ASSERT stops the test at that point.
        ASSERT_FALSE(code.empty()) << name;
        // First of three ways back to the source: the fragments joined in order, without a tree.
        EXPECT_EQ(code, JavaCopy(code)) << name;
        const XString text(code.c_str(), code.size());
        CAbstractSyntaxTree tree;
        // With false the elements are not marked as modified, so the writer gives back the
        // original layout and not a new one.
        ASSERT_TRUE(CParserUnitTestHelpers::JavaParseCodeToAst(text, tree, false));
        // The generator helper named after PHP writes the Java tree as well.
        EXPECT_EQ(code, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree))) << name;
        CAbstractSyntaxTree first, second;
        // The third way adds a detour: source to a first tree, that to XML, the XML to a second
        // tree, and that one to text. Anything the XML form dropped would show as a difference
        // here.
        EXPECT_EQ(code, S(CParserUnitTestHelpers::JavaParseToAstToXmlToAstToCode(text, first, second, false))) << name;
    }
    // The structure of the larger file: no member went into another's text.
    const std::string types = JavaTypes(ReadTestFile(kJava + "Inventory.java"));
    // A name that merely begins with a modifier word: "int staticData;" has to stay one variable
    // fragment. The whole trace is printed on failure, since a failed search alone says little.
    EXPECT_NE(std::string::npos, types.find("variable[int staticData;]")) << types;
    EXPECT_NE(std::string::npos, types.find("variable[Map<String, List<T>> byWarehouse = new HashMap<>();]")) << types;
    EXPECT_NE(std::string::npos, types.find("anchor[default :]")) << types;
    EXPECT_NE(std::string::npos, types.find("function_interface[void flush();]")) << types;
    // The interface after the class is one unknown fragment, line breaks included, and follows the
    // class end directly because layout is left out of this trace.
    EXPECT_NE(std::string::npos, types.find("class_end[}] unknown[interface Item {\n    String sku();\n}")) << types;
}

TEST(JavaParser, BrokenClassesRaiseWithThePosition)
{
    // find() giving 0 means that the message starts with these words. What follows "at " is the
    // position, which this check leaves open.
    EXPECT_EQ(0u, JavaError("class A;").find("Invalid char [;] in class definition at ")) << JavaError("class A;");
    std::string trace;
    const std::string unclosed = JavaError(ReadTestFile(kJava + "Unclosed.java"), &trace);
    EXPECT_EQ(0u, unclosed.find("Invalid class content at ")) << unclosed;
    EXPECT_NE(std::string::npos, unclosed.find("Line: 6")) << unclosed;
    // The blocks the text ends inside close with the null text, not with a "}" the input lacks.
    EXPECT_NE(std::string::npos, trace.find("unknown[y();] block_command_end[] function_end[] ")) << trace;
    // The same trace string is used again; JavaError assigns to it, so nothing of the previous
    // file remains.
    const std::string method = JavaError(ReadTestFile(kJava + "UnclosedMethod.java"), &trace);
    EXPECT_EQ(0u, method.find("Invalid class content at ")) << method;
    // Here the method's own "}" was read, so its end carries the bracket, and the failure comes
    // later, at the class content.
    EXPECT_NE(std::string::npos, trace.find("function_end[}] ")) << trace;
    // The copy of an unclosed block holds exactly the input read so far.
    CParserCopyNotifier copy;
    CParserJava parser(copy);
    const XString text("class A { void f() { if (x) { y();");
    CJavaParserContext context(text);
    // EXPECT_THROW takes the exception and lets the test go on, so the copy can be read in the
    // state the failed parse left it.
    EXPECT_THROW(parser.Parse(context), Velkor::CException);
    EXPECT_EQ("class A { void f() { if (x) { y();", S(copy.m_copy));
}

TEST(JavaParser, DeepNestingRaisesTheDepthErrorWithThePosition)
{
    // Five times the 1000 levels named in the expected message, so each of the three shapes goes
    // well past the bound.
    const int depth = 5000;
    std::string blocks = "class A {\n void f() {\n";
    for (int i = 0; i < depth; ++i)
        blocks += "{";
    std::string classes;
    for (int i = 0; i < depth; ++i)
        classes += "class C" + std::to_string(i) + " { ";
    // An "if" without braces opens a block for its statement too, so nesting without a single
    // extra "{" must be counted as well.
    std::string ifs = "class A { void f() {";
    for (int i = 0; i < depth; ++i)
        ifs += " if (a) ";
    for (const std::string& code : {blocks, classes, ifs})
    {
        // One helper call for all three shapes: bare blocks, classes within classes, and chained
        // conditions. Messages are cut to 200 characters when printed, as the sources are
        // thousands of characters long.
        const std::string error = JavaError(code);
        EXPECT_EQ(0u, error.find("Blocks nest deeper than 1000 levels. ")) << error.substr(0, 200);
        EXPECT_NE(std::string::npos, error.find("Position: ")) << error.substr(0, 200);
    }
    // Up to the bound the text parses into a tree that writes it back whole.
    std::string fine = "class A { void f() ";
    // 990 opening brackets, of which the first is the method's own, plus the class around them
    // stay below 1000 levels.
    for (int i = 0; i < 990; ++i)
        fine += "{";
    for (int i = 0; i < 990; ++i)
        fine += "}";
    fine += " }";
    std::string fineClasses;
    // Classes nested 999 deep, one short of the bound.
    for (int i = 0; i < 999; ++i)
        fineClasses += "class C { ";
    for (int i = 0; i < 999; ++i)
        fineClasses += "} ";
    for (const std::string& code : {fine, fineClasses})
    {
        CAbstractSyntaxTree tree;
        // ASSERT, because a refused parse would leave no whole tree to write out on the next line.
        ASSERT_TRUE(CParserUnitTestHelpers::JavaParseCodeToAst(XString(code.c_str(), code.size()), tree, false));
        EXPECT_EQ(code, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    }
}

TEST(ParserUnitTestHelpers, TheToolChainGivesAnnotationFreeCodeBackUnchanged)
{
    const std::string php =
        ReadTestFile(VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/data/corpus/control_flow.php");
    ASSERT_FALSE(php.empty());
    CAbstractSyntaxTree first, second;
    EXPECT_EQ(php, S(CParserUnitTestHelpers::PhpParseToAstToXmlToAstToCode(XString(php.c_str(), php.size()), first,
                                                                           second, false)));
    // Looks at the second tree, the one read from XML: without the flag its first element is
    // unmarked.
    EXPECT_FALSE(second.GetRootHierarchyElement().GetElementsList()[0].GetModifiedFlag());

    // Texts the parser does not take.
    for (const char* code : {"class A {}", ""})
    {
        // New trees for each text, so nothing from an earlier one can take part in the result. The
        // first text has no open tag and the second is empty; both come back as the message and
        // not as an exception.
        CAbstractSyntaxTree a, b;
        EXPECT_EQ("Can't convert code to AST",
                  S(CParserUnitTestHelpers::PhpParseToAstToXmlToAstToCode(XString(code), a, b, false)));
    }
    CAbstractSyntaxTree a, b;
    // One star after the slash makes an ordinary comment, which the annotation parser does not
    // take. The next check differs by the second star and by a parameter, and is given back
    // unchanged.
    EXPECT_EQ("Can't convert code to AST",
              S(CParserUnitTestHelpers::PhpAnnotationParserToAstToXmlToAstToCode(XString("/* @A */"), a, b, false)));
    CAbstractSyntaxTree c, d;
    EXPECT_EQ("/** @A(x=1) */", S(CParserUnitTestHelpers::PhpAnnotationParserToAstToXmlToAstToCode(
                                    XString("/** @A(x=1) */"), c, d, false)));
}

TEST(ParserUnitTestHelpers, TheModifiedFlagMarksTheElementsAndLaysThemOut)
{
    // Written on one line, so any line break or indent inside the class in the result comes from
    // the generator.
    const XString code("<?php\nclass A { function f() { return 1; } }\n");
    CAbstractSyntaxTree first, second;
    const std::string laidOut = S(CParserUnitTestHelpers::PhpParseToAstToXmlToAstToCode(code, first, second, true));
    // The open tag and its line break stay, while the class gets a line for each bracket and two
    // blanks of indent per level. The blank after "{" is part of the expected text.
    EXPECT_EQ("<?php\nclass A\n{ \n  function f()\n  { \n    return 1;\n  }\n}\n", laidOut);
    EXPECT_TRUE(second.GetRootHierarchyElement().GetElementsList()[0].GetModifiedFlag());
    CAbstractSyntaxTree java;
    ASSERT_TRUE(CParserUnitTestHelpers::JavaParseCodeToAst(XString("class A { }"), java, true));
    // For Java the flag is checked right after the parse, without the way through XML.
    EXPECT_TRUE(java.GetRootHierarchyElement().GetElementsList()[0].GetModifiedFlag());
}
