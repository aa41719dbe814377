/*
 * Pins down the annotation grammars for doc blocks, PHP comments, Java and PHP attributes by
 * recording the events each parser reports to a notifier and comparing the whole trace as text. An
 * event is written as name[text], followed by its parameters in braces when these are switched on.
 * Flag 1 makes a parser report; with 0 it must consume the same input silently, which several
 * tests check by cursor position. The last tests leave the trace aside: one feeds nesting deep
 * enough to exhaust a recursive parser, the other writes parsed source back and expects it
 * unchanged.
 */
#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/parsers/annotationsDocBlock/parserAnnotationsDocBlock.h"
#include "testing/vkTestStrings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ProgramParser2Tests;

namespace
{
// One annotation through the doc-block grammar: the trace and the end position.
std::pair<std::string, size_t> Grammar(const char* text, int flags = 1)
{
    CRecordingNotifier notifier;
    CParserAnnotationsDocBlock parser(notifier, flags);
    const XString source(text);
    CAnnotationsDocBlockParserContext context(source);
    const bool parsed = parser.ProceedAnnotation(context);
    // A refusal puts "<false>" before whatever was reported up to then, so events sent ahead of a
    // failure would show. The position is counted from the start of the text.
    return {parsed ? notifier.trace : "<false>" + notifier.trace, size_t(context.GetCurrent() - context.GetStart())};
}
} // namespace

TEST(DocBlockGrammar, AnnotationsTable)
{
    // In the braces, 4 is the separator as written, 5 the quote around a value and 6 the value
    // without it. The table also fixes the lenient cases: a missing comma in (1 2) gives the same
    // two values as (1, 2), empty parentheses report one empty value, a trailing comma adds an
    // empty one, and f(1) stays a single value.
    const VkTest::stTextCase cases[] = {
        {"@Entity", "annotation_begin[Entity] annotation_end[]{15=@Entity} "},
        {"@Table(name='products')",
         "annotation_begin[Table] key_value_begin[[]{4==,5=<null>,6=name} key[name]{4==,5=<null>,6=name} "
         "single_value['products']{5=',6=products} key_value_end[]] "
         "annotation_end[]{7=true,15=@Table(name='products')} "},
        {"@A(1, 2)", "annotation_begin[A] single_value[1]{5=<null>,6=1} single_value[2]{5=<null>,6=2} "
                     "annotation_end[]{7=true,15=@A(1, 2)} "},
        {"@A(1 2)", "annotation_begin[A] single_value[1]{5=<null>,6=1} single_value[2]{5=<null>,6=2} "
                    "annotation_end[]{7=true,15=@A(1 2)} "},
        {"@A({1, 2})",
         "annotation_begin[A] param_array_begin[{] single_value[1]{5=<null>,6=1} single_value[2]{5=<null>,6=2} "
         "param_array_end[}] annotation_end[]{7=true,15=@A({1, 2})} "},
        {"@A((1))", "annotation_begin[A] param_group_begin[(] single_value[1]{5=<null>,6=1} param_group_end[)] "
                    "annotation_end[]{7=true,15=@A((1))} "},
        {"@A(key => 'v')", "annotation_begin[A] key_value_begin[[]{4==>,5=<null>,6=key} key[key]{4==>,5=<null>,6=key} "
                           "single_value['v']{5=',6=v} key_value_end[]] annotation_end[]{7=true,15=@A(key => 'v')} "},
        {"@A(key : 'v')", "annotation_begin[A] key_value_begin[[]{4=:,5=<null>,6=key} key[key]{4=:,5=<null>,6=key} "
                          "single_value['v']{5=',6=v} key_value_end[]] annotation_end[]{7=true,15=@A(key : 'v')} "},
        {"@A(x=@B(1))",
         "annotation_begin[A] key_value_begin[[]{4==,5=<null>,6=x} key[x]{4==,5=<null>,6=x} annotation_begin[B] "
         "single_value[1]{5=<null>,6=1} annotation_end[]{7=true,15=@B(1)} key_value_end[]] "
         "annotation_end[]{7=true,15=@A(x=@B(1))} "},
        {"@A(f(1))", "annotation_begin[A] single_value[f(1)]{5=<null>,6=f(1)} annotation_end[]{7=true,15=@A(f(1))} "},
        {"@A()", "annotation_begin[A] single_value[]{5=<null>,6=<null>} annotation_end[]{7=true,15=@A()} "},
        {"@A(1,)", "annotation_begin[A] single_value[1]{5=<null>,6=1} single_value[]{5=<null>,6=<null>} "
                   "annotation_end[]{7=true,15=@A(1,)} "},
        {"@ Entity", "annotation_begin[Entity] annotation_end[]{15=@ Entity} "},
        {"Entity", "<false>"},
        {"@A(;)", "annotation_begin[A] single_value[;]{5=<null>,6=;} annotation_end[]{7=true,15=@A(;)} "},
    };
    for (const auto& c : cases)
    {
        const auto reported = Grammar(c.given);
        EXPECT_EQ(c.expected, reported.first) << c.given;
        // The same text again with reporting off: the trace must be empty, whether the text is
        // accepted or refused.
        const auto silent = Grammar(c.given, 0);
        EXPECT_EQ(reported.second, silent.second) << "the cursor ends alike without reporting: " << c.given;
        EXPECT_TRUE(silent.first == "" || silent.first == "<false>") << c.given;
    }
}

TEST(DocBlockGrammar, EncapsulersOfValues)
{
    CRecordingNotifier notifier;
    CParserAnnotationsDocBlock docBlock(notifier, 1);
    CParserAnnotationsPhp php(notifier, 1);
    struct Case
    {
        const char* value;
        const char* encapsuler;
        const char* docBlockText;
        const char* phpText;
    };
    // A quote counts as encapsuler only if the value also ends with it: 'a has none and keeps its
    // text whole, while a lone double quote passes as both ends around nothing. For doubled quotes
    // the parsers differ: the doc block keeps say ""hi"" as it stands, the PHP one reduces it to
    // say "hi".
    const Case cases[] = {
        {"'a'", "'", "a", "a"},
        {"'a", "<null>", "'a", "'a"},
        {"\"", "\"", "", ""},
        {"\"say \"\"hi\"\"\"", "\"", "say \"\"hi\"\"", "say \"hi\""},
    };
    for (const auto& c : cases)
    {
        TmapParserParams a, b;
        docBlock.ParseValueForEncapsuler(c.value, a);
        php.ParseValueForEncapsuler(c.value, b);
        EXPECT_EQ(c.encapsuler, S(a[5])) << c.value;
        EXPECT_EQ(c.docBlockText, S(a[6])) << c.value;
        EXPECT_EQ(c.phpText, S(b[6])) << c.value;
    }
    // A doubled double quote does not end the string.
    const auto doubled = Grammar("@A(\"a \"\"b\"\" c\")");
    EXPECT_EQ("annotation_begin[A] single_value[\"a \"\"b\"\" c\"]{5=\",6=a \"\"b\"\" c} "
              "annotation_end[]{7=true,15=@A(\"a \"\"b\"\" c\")} ",
              doubled.first);
}

namespace
{
std::string PhpDocComment(const char* text)
{
    CRecordingNotifier notifier;
    // Leaves the braces out of the trace, so this table is about structure and layout only.
    notifier.withParams = false;
    CParserAnnotationsPhp parser(notifier, 1);
    auto context = Over<CAnnotationsPhpParserContext>(text);
    if (!parser.Parse(context))
        return "<false>";
    return notifier.trace;
}
} // namespace

TEST(PhpAnnotationParser, DocCommentsTable)
{
    const VkTest::stTextCase cases[] = {
        {"/** @Entity */",
         "annotation_group_begin[/** ] annotation_begin[Entity] annotation_end[] annotation_group_end[ */] "},
        {"/**\n * @ORM\\Id\n * Some text.\n */",
         "annotation_group_begin[/**] new_line[\n] indent[ * ] annotation_begin[ORM\\Id] annotation_end[] new_line[\n] "
         "indent[ * ] annotation_text[Some] whitespace[ ] annotation_text[text.] annotation_group_end[\n */] "},
        {"/**\n * @A\n *   (1)\n */",
         "annotation_group_begin[/**] new_line[\n] indent[ * ] annotation_begin[A] single_value[1] annotation_end[] "
         "annotation_group_end[\n */] "},
        {"/** // @A */",
         "annotation_group_begin[/** // ] annotation_begin[A] annotation_end[] annotation_group_end[ */] "},
        {"/**/", "<false>"},
        {"/* @A */", "<false>"},
        {"/** @A", "annotation_group_begin[/** ] annotation_begin[A] annotation_end[] annotation_group_end[] "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, PhpDocComment(c.given)) << c.given;

    CRecordingNotifier silent;
    CParserAnnotationsPhp quiet(silent, 0);
    auto context = Over<CAnnotationsPhpParserContext>("/**\n * @A(1)\n * text\n */");
    EXPECT_TRUE(quiet.Parse(context));
    EXPECT_EQ("", silent.trace);
    // Silent parsing still has to run through the whole comment, plain text included.
    EXPECT_TRUE(context.IsAtEnd());
}

TEST(JavaAnnotationParser, RunsOfAnnotations)
{
    auto java = [](const char* text, int flags) {
        CRecordingNotifier notifier;
        notifier.withParams = false;
        CParserAnnotationsJava parser(notifier, flags);
        auto context = Over<CAnnotationsJavaParserContext>(text);
        const bool parsed = parser.Parse(context);
        return (parsed ? "" : "<false>") + notifier.trace + "@" +
               std::to_string(context.GetCurrent() - context.GetStart());
    };
    // The run ends at 21, right after the closing parenthesis: 4 characters for @Id and its line
    // break, 2 of indent, 7 for @Column and 8 for the bracketed string. The break before int x is
    // left for the caller.
    EXPECT_EQ("annotation_group_begin[] annotation_begin[Id] annotation_end[] new_line[\n] indent[  ] "
              "annotation_begin[Column] single_value[\"a\"\"b\"] annotation_end[] annotation_group_end[] @21",
              java("@Id\n  @Column(\"a\"\"b\")\n  int x;", 1));
    EXPECT_EQ("@21", java("@Id\n  @Column(\"a\"\"b\")\n  int x;", 0));
    // The @interface keyword is no annotation, and the refusal leaves the cursor at the start.
    EXPECT_EQ("<false>@0", java("@interface X {}", 1));
    CRecordingNotifier notifier;
    CParserAnnotationsJava parser(notifier, 1);
    TmapParserParams params;
    parser.ParseValueForEncapsuler("\"a\"\"b\"", params);
    EXPECT_EQ("a\"\"b", S(params[6]));
}

TEST(PhpAttributeParser, AttributeGroups)
{
    auto attributes = [](const char* text) {
        CRecordingNotifier notifier;
        notifier.withParams = false;
        CParserAnnotationsPhpAttributes parser(notifier, 1);
        auto context = Over<CAnnotationsDocBlockParserContext>(text);
        return parser.Parse(context) ? notifier.trace : std::string("<false>");
    };
    EXPECT_EQ("annotation_group_begin[#[] annotation_begin[A] annotation_end[] annotation_text[,] whitespace[ ] "
              "annotation_begin[B] single_value[1] annotation_end[] annotation_group_end[]] ",
              attributes("#[A, B(1)]"));
    // Named arguments with a colon and array entries with => are both reported as key-value pairs;
    // a quoted key keeps its quotes in the trace.
    EXPECT_EQ("annotation_group_begin[#[] annotation_begin[ORM\\Column] key_value_begin[[] key[type] "
              "single_value['integer'] key_value_end[]] key_value_begin[[] key[options] param_array_begin[[] "
              "key_value_begin[[] key['unsigned'] single_value[true] key_value_end[]] param_array_end[]] "
              "key_value_end[]] annotation_end[] annotation_group_end[]] ",
              attributes("#[ORM\\Column(type: 'integer', options: ['unsigned' => true])]"));
    // A closing bracket inside a string does not end the attribute. Two attributes on adjoining
    // lines form one group, with the inner ] and #[ reported as plain text between them.
    EXPECT_EQ("annotation_group_begin[#[] annotation_begin[A] single_value[']'] annotation_end[] annotation_text[]] "
              "new_line[\n] annotation_text[#[] annotation_begin[B] single_value[X::class] single_value[new Foo(1)] "
              "annotation_end[] annotation_group_end[]] ",
              attributes("#[A(']')]\n#[B(X::class, new Foo(1))]"));
    // With a space after the hash this is an ordinary PHP comment.
    EXPECT_EQ("<false>", attributes("# [A]"));
}

// Parameter lists recurse in the annotation grammars: nesting past the limit is refused, and
// deep nesting within it still parses.
TEST(PhpAnnotationParser, DeepParameterNestingIsRefusedNotCrashed)
{
    const size_t deep = 300000;
    // Three ways to recurse are tried: round brackets, braces and, in the text built next, 75000
    // annotations nested in each other's parameters.
    const std::string texts[] = {
        "/** @A" + std::string(deep, '(') + std::string(deep, ')') + " */",
        "/** @A(" + std::string(deep, '{') + std::string(deep, '}') + ") */",
    };
    std::string chained = "/** ";
    for (size_t i = 0; i < deep / 4; ++i)
        chained += "@A(";
    chained += std::string(deep / 4, ')') + " */";
    for (const std::string& text : {texts[0], texts[1], chained})
    {
        try
        {
            PhpDocComment(text.c_str());
            // Reached when the call returns at all; even a plain "<false>" is not enough, the
            // limit has to be reported by an exception.
            ADD_FAILURE() << text.substr(0, 12) << " was accepted";
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_THAT(S(e.GetMessage()), testing::HasSubstr("Parameters nest deeper than 1000 levels"))
                << text.substr(0, 12);
        }
    }
    // The same depth inside an attribute, this time through the parse of a whole source file.
    const std::string attribute = "<?php\n#[A" + std::string(deep, '(') + std::string(deep, ')') + "]\nclass X {}";
    EXPECT_THROW(RoundTrip(XString(attribute.c_str())), Velkor::CException);
    // 500 nested annotations stay below the limit of 1000 and must be accepted.
    std::string fine = "/** ";
    for (int i = 0; i < 500; ++i)
        fine += "@A(";
    fine += std::string(500, ')') + " */";
    EXPECT_NE("<false>", PhpDocComment(fine.c_str()));
}

// A value in parentheses is held by the tree as a group between its parentheses, in a doc block
// and in an attribute, and the source is written back as it was.
TEST(PhpAnnotationParser, ValuesInParenthesesStayInTheTree)
{
    // The second text puts two values into one group and another group into an array, so groups
    // are tried both directly in the parameter list and further down.
    for (const char* text :
         {"<?php\n/** @A(length=(20)) */\nclass X {}\n", "<?php\n/** @A((1, 2), {(3)}) */\nclass X {}\n",
          "<?php\n#[A(length: (20))]\nclass X {}\n"})
        EXPECT_EQ(text, RoundTrip(XString(text)));
}
