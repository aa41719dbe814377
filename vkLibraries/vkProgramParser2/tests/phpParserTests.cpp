#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ProgramParser2Tests;

namespace
{
struct PhpCase
{
    const char* text;
    const char* expected; // fragments without layout; "<not parsed>" for false
};

const PhpCase kPhpCases[] = {
    {"<?php", "system_mark[<?php] "},
    {"<?php ?>", "system_mark[<?php] system_mark[?>] "},
    {"\n<?php $a;", "<not parsed>"},
    {"<html><?php $a;", "<not parsed>"},
    {"<?php abstract public function f();",
     "system_mark[<?php] member_modifier[abstract] member_modifier[public] function_interface[function f();]{1=f,8=} "},
    {"<?php public function &get(int $a = 1): ?Foo { return $a; }",
     "system_mark[<?php] member_modifier[public] function_begin[function &get(int $a = 1): ?Foo {]{1=&get,8=int $a = "
     "1,9=?Foo} command[return $a;] function_end[}] "},
    {"<?php class A extends B implements C, D {}",
     "system_mark[<?php] class_begin[class A extends B implements C, D {]{1=A,3=class,12=B,13=C, D} class_end[}] "},
    {"<?php interface I extends J {}",
     "system_mark[<?php] class_begin[interface I extends J {]{1=I,3=interface,12=J} class_end[}] "},
    {"<?php trait T { public $x = [1, 2], $y; }", "system_mark[<?php] trait_begin[trait T {]{1=T,3=trait} "
                                                  "member_modifier[public] variable[$x = [1, 2], $y;]{1=x,6= = "
                                                  "[1, 2], $y,11=;} trait_end[}] "},
    {"<?php class A { use T1, T2 { T1::f insteadof T2; T2::f as protected g; } }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} traits[use T1, T2 { T1::f insteadof T2; T2::f as "
     "protected g; "
     "}]{1=T1, T2} class_end[}] "},
    {"<?php use A\\B; use \\C as D, E\\F; use function G\\h; use P\\{Q, R as S};",
     "system_mark[<?php] namespace_alias[use A\\B;]{1=A\\B,2=,3=} namespace_alias[use \\C as D,]{1=C,2=D,3=} "
     "namespace_alias[ E\\F;]{1=E\\F,2=,3=} namespace_alias[use function G\\h;]{1=G\\h,2=,3=function} "
     "namespace_alias[use P\\{Q, R as S};]{1={Q, R as S},2=,3=P\\} "},
    {"<?php class A { private readonly ?int $id; var $v; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} member_modifier[private] member_modifier[readonly] "
     "variable[?int $id;]{1=id,3=?int,6=,11=;} unknown[var $v;] class_end[}] "},
    {"<?php if ($a) echo 1; else echo 2;",
     "system_mark[<?php] block_command_begin[if ($a) ]{1=if,8=($a)} command[echo 1;] block_command_end[] "
     "block_command_begin[else ]{1=else} command[echo 2;] block_command_end[] "},
    {"<?php do { $i++; } while ($i < 3); declare(strict_types=1);",
     "system_mark[<?php] block_command_begin[do {]{1=do} variable[$i++;]{1=i,6=++,11=;} block_command_end[}] "
     "block_command_no_content[while ($i < 3);]{1=while,8=($i < 3)} "
     "block_command_no_content[declare(strict_types=1);]{1=declare,8=(strict_types=1)} "},
    {"<?php switch ($a) { case 'x:y': foo(); break; default: bar(); }",
     "system_mark[<?php] block_command_begin[switch ($a) {]{1=switch,8=($a)} unknown[case 'x:y':] unknown[foo();] "
     "unknown[break;] unknown[default: bar();] block_command_end[}] "},
    {"<?php $a = '?>'; ?>", "system_mark[<?php] variable[$a = '?>';]{1=a,6= = '?>',11=;} system_mark[?>] "},
    {"<?php # note\n// line\n/* block */", "system_mark[<?php] comment[# note] comment[// line] comment[/* block */] "},
    {"<?php namespace App\\Model;", "system_mark[<?php] namespace_current[namespace App\\Model;]{1=App\\Model} "},
    {"<?php namespace App { class A {} } namespace { $x; }",
     "system_mark[<?php] namespace_current[namespace App]{1=App} block_command_begin[ {] class_begin[class A "
     "{]{1=A,3=class} "
     "class_end[}] block_command_end[}] namespace_current[namespace ]{1=} block_command_begin[{] "
     "variable[$x;]{1=x,6=,11=;} "
     "block_command_end[}] "},
    {"<?php ?>\n<p>html</p>", "system_mark[<?php] system_mark[?>] unknown[\n<p>html</p>] "},
    {"<?php } $a;", "system_mark[<?php] unknown[}] variable[$a;]{1=a,6=,11=;} "},
    {"\xEF\xBB\xBF<?php $a;", "system_mark[\xEF\xBB\xBF] system_mark[<?php] variable[$a;]{1=a,6=,11=;} "},
    {"<?php $a = <<<EOT\nEOTX is not EOT; ;\n  EOT;\n$b = <<<'N'\n'N' N\nN;",
     "system_mark[<?php] variable[$a = <<<EOT\nEOTX is not EOT; ;\n  EOT;]{1=a,6= = <<<EOT\nEOTX is not EOT; ;\n  "
     "EOT,11=;} variable[$b = <<<'N'\n'N' N\nN;]{1=b,6= = <<<'N'\n'N' N\nN,11=;} "},
    {"<?php enum Suit: string implements HasLabel { case Hearts = 'H'; const X = 1; public function label(): string { "
     "return 'x'; } }",
     "system_mark[<?php] class_begin[enum Suit: string implements HasLabel {]{1=Suit,3=enum,13=HasLabel} "
     "unknown[case Hearts = 'H';] variable[const X = 1;]{1=X,3=const,6= = 1,11=;} member_modifier[public] "
     "function_begin[function label(): string {]{1=label,8=,9=string} command[return 'x';] function_end[}] "
     "class_end[}] "},
    {"<?php final class A { #[Attr] public function f(#[\\SensitiveParameter] $p) {} }",
     "system_mark[<?php] member_modifier[final] class_begin[class A {]{1=A,3=class} annotation_group_begin[#[] "
     "annotation_begin[Attr] annotation_end[]{15=Attr} annotation_group_end[]] member_modifier[public] "
     "function_begin[function f(#[\\SensitiveParameter] $p) {]{1=f,8=#[\\SensitiveParameter] $p} function_end[}] "
     "class_end[}] "},
    {"<?php class A {", "system_mark[<?php] class_begin[class A {]{1=A,3=class} class_end[] "},
    {"<?php /** @ORM\\Entity */ class A {}",
     "system_mark[<?php] annotation_group_begin[/** ] annotation_begin[ORM\\Entity] annotation_end[]{15=@ORM\\Entity} "
     "annotation_group_end[ */] class_begin[class A {]{1=A,3=class} class_end[}] "},
    {"<?php $a = \"{$b['}']}\"; $c = fn($x) => $x; // end", "system_mark[<?php] variable[$a = \"{$b['}']}\";]{1=a,6= = "
                                                            "\"{$b['}']}\",11=;} variable[$c = fn($x) => $x;]{1=c,6= "
                                                            "= fn($x) => $x,11=;} comment[// end] "},
};
} // namespace

TEST(PhpParser, FragmentStreamsTable)
{
    for (const auto& c : kPhpCases)
        EXPECT_EQ(c.expected, TracePhp(c.text, true, false)) << c.text;
}

TEST(PhpParser, EveryTextOfTheTableRoundTrips)
{
    for (const auto& c : kPhpCases)
    {
        if (std::string(c.expected) == "<not parsed>")
            continue;
        EXPECT_EQ(c.text, RoundTrip(c.text));
        CParserCopyNotifier copy;
        CParserPhp parser(copy);
        auto context = Over<CPhpParserContext>(c.text);
        parser.Parse(context);
        if (std::string(c.text).find_first_of("@#") == std::string::npos)
            EXPECT_EQ(c.text, S(copy.m_copy)) << "fragment contents without annotations give the text";
    }
}

TEST(PhpParser, LayoutFragments)
{
    EXPECT_EQ("system_mark[<?php] whitespace[ ] system_mark[?>] ", TracePhp("<?php ?>", false));
    EXPECT_EQ("system_mark[<?php] new_line[\r\n] indent[  ] variable[$a;] new_line[\n] ",
              TracePhp("<?php\r\n  $a;\n", false));
}

TEST(PhpParser, FailuresNameThePosition)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"<?php use A(", "Unexpected character [(] in a namespace import. Line: 0, Position: 11"},
        {"<?php use A", "Unexpected end of a namespace import. Line: 0, Position: 11"},
        {"<?php class A { public int|string $x; }", " Invalid variable character[|], different than $. Line: 0"},
        {"<?php /* open", "Program parser error, can't find [*/]"},
        {"<?php $a = <<<EOT\nxEOT;", "Can't find end of heredoc mark [EOT]"},
        {"<?php class A { use T1 x", "Unknown. Line: 0"},
    };
    for (const auto& c : cases)
    {
        try
        {
            TracePhp(c.text);
            ADD_FAILURE() << c.text;
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_THAT(S(e.GetMessage()), testing::HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(PhpParser, AttributesBecomeAnnotationsOfTheDeclaration)
{
    const char* text =
        "<?php\nnamespace App\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n#[ORM\\Entity]\nclass Product\n{\n"
        "    #[ORM\\Id]\n    #[ORM\\GeneratedValue]\n    #[ORM\\Column(\n        type: 'integer',\n"
        "        options: ['unsigned' => true]\n    )]\n    private readonly ?int $id;\n}\n";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(text, tree));
    EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    auto& cls = tree.GetElementByPath("class");
    EXPECT_EQ("App\\Entity\\Product", S(cls.GetFullName()));
    EXPECT_EQ("Doctrine\\ORM\\Mapping\\Entity", S(tree.GetElementByPath("annotations-raw/annotation").GetFullName()));
    auto& group = dynamic_cast<CAstHierachyElement&>(tree.GetElementByPath("class/annotations-raw"));
    std::vector<std::string> names;
    for (auto& child : group.GetElementsList())
        if (child->GetElementType() == "annotation")
            names.push_back(S(child->GetFullName()));
    EXPECT_EQ((std::vector<std::string>{"Doctrine\\ORM\\Mapping\\Id", "Doctrine\\ORM\\Mapping\\GeneratedValue",
                                        "Doctrine\\ORM\\Mapping\\Column"}),
              names);
    EXPECT_EQ("type", S(tree.GetElementByPath("class/annotations-raw/annotation[#2]/annotation-key-value").GetName()));
    EXPECT_EQ(":", S(tree.GetElementByPath("class/annotations-raw/annotation[#2]/annotation-key-value")
                         .GetPropertyValueAsString("divider", true)));
    EXPECT_EQ("unsigned", S(tree.GetElementByPath("class/annotations-raw/annotation[#2]/annotation-key-value[#1]/"
                                                  "annotation-array/annotation-key-value")
                                .GetName()));
    EXPECT_TRUE(tree.ExistElementByPath("class/modifiers[@content=readonly]"));
    auto& variable = tree.GetElementByPath("class/variable");
    EXPECT_EQ("id", S(variable.GetName()));

    // A stray "]" in a string does not end the attribute; the declaration after it stays.
    EXPECT_EQ("system_mark[<?php] annotation_group_begin[#[] annotation_begin[A] single_value[']'] annotation_end[] "
              "annotation_group_end[]] function_interface[function f();] ",
              TracePhp("<?php #[A(']')] function f();", false, false));
}

TEST(PhpParser, ModifiedAnnotationsDoubleTheirQuotesAgain)
{
    const char* text = "<?php\n/**\n * @A(\"say \"\"hi\"\"\")\n */\nclass A {}";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(text, tree));
    auto& value =
        dynamic_cast<CAstAnnotationValue&>(tree.GetElementByPath("annotations-raw/annotation/annotation-value"));
    EXPECT_EQ("say \"hi\"", S(value.GetValue()));
    EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    tree.GetElementByPath("annotations-raw/annotation").SetModifiedFlag(true);
    auto& annotation = dynamic_cast<CAstAnnotation&>(tree.GetElementByPath("annotations-raw/annotation"));
    annotation.SetContentBefore("@A");
    EXPECT_EQ("<?php\n/**\n * @A(\"say \"\"hi\"\"\")\n */\nclass A {}",
              S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    CGeneratorBase plain;
    CGeneratorContext context;
    plain.Convert(value, context);
    EXPECT_EQ("\"say \"hi\"\"", S(context.GetData()));
}

TEST(PhpParser, NulBytesAndNullLookingTextRoundTrip)
{
    const std::string texts[] = {
        std::string("<?php $e = ['/*' => \0\0\"*/\"];\n", 29),
        std::string("<?php\n/** (NULL) @A(\"(NULL)\") */\n/*(NULL)*/ $a = 1;"),
    };
    for (const auto& text : texts)
        EXPECT_EQ(text, RoundTrip(XString(text.data(), text.size())));
}

// Blocks recurse in the parser, the tree and the writer: nesting past the limit is refused with
// the position, and deep nesting within it still round-trips.
TEST(PhpParser, DeepBlockNestingIsRefusedNotCrashed)
{
    const std::string tooDeep = "<?php " + std::string(300000, '{') + std::string(300000, '}');
    try
    {
        RoundTrip(XString(tooDeep.c_str()));
        ADD_FAILURE() << "300000 nested blocks were accepted";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_THAT(S(e.GetMessage()),
                    testing::HasSubstr("Blocks nest deeper than 1000 levels. Line: 0, Position: 1006"));
    }
    const std::string deep = "<?php " + std::string(1000, '{') + "$a = 1;" + std::string(1000, '}');
    EXPECT_EQ(deep, RoundTrip(XString(deep.c_str())));
}
