/*
 * Checks the PHP parser at several levels: the fragments it tells a notifier, the text written
 * back from the tree, and the tree after the tools that move modifiers and annotations into
 * declarations and out again. Two tables of source texts feed the trace and round trip tests; the
 * later tests build their own texts for lists, attributes, doc comments, statement recovery and
 * nesting limits. Failures are checked by message and line, both from the parser itself and
 * through the file manipulator. Two timing tests compare a small and an eightfold larger input to
 * see that the work grows with the text. Each test makes its own parser and tree, so their order
 * does not matter.
 */
#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterOptimize.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"
#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"

#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace ProgramParser2Tests;

namespace
{
struct PhpCase
{
    // The source, used again as the expected value in the round trip test, so each text must be
    // one the writer gives back byte for byte.
    const char* text;
    const char* expected; // fragments without layout; "<not parsed>" for false
};

// A fragment reads kind[text]{number=value,...} and is followed by a blank. For a variable, 1 is
// the name, 3 the type or keyword, 6 what follows the name, and 11 what ends the item: "$y;" gives
// {1=y,6=,11=;}. In "$x = [1, 2], $y;" the first item ends with "," and the second with ";", so
// the comma inside the brackets splits nothing. An empty pair of brackets after an end kind means
// that the source had no closing mark there.
const PhpCase kPhpCases[] = {
    {"<?php", "system_mark[<?php] "},
    {"<?php ?>", "system_mark[<?php] system_mark[?>] "},
    {"\n<?php $a;", "<not parsed>"},
    {"<html><?php $a;", "<not parsed>"},
    // The open tag needs a blank, a line end or the end of the text after it, as PHP reads it.
    {"<?phpstatic$", "<not parsed>"},
    {"<?PHP/**/class A {}", "<not parsed>"},
    {"<?php\t$a;", "system_mark[<?php] variable[$a;]{1=a,6=,11=;} "},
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
                                                  "member_modifier[public] variable[$x = [1, 2],]{1=x,6= = [1, "
                                                  "2],11=,} variable[$y;]{1=y,6=,11=;} trait_end[}] "},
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
     "variable[?int $id;]{1=id,3=?int,6=,11=;} member_modifier[var] variable[$v;]{1=v,6=,11=;} class_end[}] "},
    {"<?php class A { var $a = [1, 2], $b; Var ?int $c = 3; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} member_modifier[var] variable[$a = [1, 2],]{1=a,6= = "
     "[1, 2],11=,} variable[$b;]{1=b,6=,11=;} member_modifier[Var] variable[?int $c = 3;]{1=c,3=?int,6= = 3,11=;} "
     "class_end[}] "},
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
    // The alternative syntax: the ":" opens the block, whose statement (a nested one) is its body.
    {"<?php if ($a): if ($b): $x; ELSE : $y; endif; endif; foreach ($l as $i): echo 1; endforeach;",
     "system_mark[<?php] block_command_begin[if ($a):]{1=if,8=($a)} block_command_begin[if ($b):]{1=if,8=($b)} "
     "variable[$x;]{1=x,6=,11=;} block_command_end[] block_command_end[] block_command_begin[ELSE :]{1=else} "
     "variable[$y;]{1=y,6=,11=;} block_command_end[] unknown[endif;] unknown[endif;] block_command_begin[foreach ($l "
     "as $i):]{1=foreach,8=($l as $i)} command[echo 1;] block_command_end[] unknown[endforeach;] "},
    // Text outside PHP code inside a body goes to the open tag after it; its brackets are no code's.
    {"<?php class A { function f() { ?> { <?php } }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} function_begin[function f() {]{1=f,8=} unknown[?> { "
     "<?php] function_end[}] class_end[}] "},
    {"<?php if ($a) { ?>\n<b>}</b>\n<?PHP\n} function g() { $a = f() ?> ( <?php ; }",
     "system_mark[<?php] block_command_begin[if ($a) {]{1=if,8=($a)} unknown[?>\n<b>}</b>\n<?PHP] "
     "block_command_end[}] function_begin[function g() {]{1=g,8=} variable[$a = f() ]{1=a,6= = f() ,11=} "
     "unknown[?> ( <?php] unknown[;] function_end[}] "},
    // In a body "?>" ends the statement before it as ";" does; "<?=" goes on with code.
    {"<?php class A { function f() { if ($a) { ?> x <?= $b ?> [ <?PHP\n} } public $c; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} function_begin[function f() {]{1=f,8=} "
     "block_command_begin[if ($a) {]{1=if,8=($a)} unknown[?> x <?=] variable[$b ]{1=b,6= ,11=} unknown[?> [ "
     "<?PHP] block_command_end[}] function_end[}] member_modifier[public] variable[$c;]{1=c,6=,11=;} class_end[}] "},
    // A backtick (shell) string is a string: its "?>", "{" and "}" are none of the code's.
    {"<?php class A { function f() { $u = `echo ?> {`; return 1; } public $c; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} function_begin[function f() {]{1=f,8=} "
     "variable[$u = `echo ?> {`;]{1=u,6= = `echo ?> {`,11=;} command[return 1;] function_end[}] "
     "member_modifier[public] variable[$c;]{1=c,6=,11=;} class_end[}] "},
    {"<?php $a = `x \\` }` . f(`)`); $b;",
     "system_mark[<?php] variable[$a = `x \\` }` . f(`)`);]{1=a,6= = `x \\` }` . f(`)`),11=;} "
     "variable[$b;]{1=b,6=,11=;} "},
    {"\xEF\xBB\xBF<?php $a;", "system_mark[\xEF\xBB\xBF] system_mark[<?php] variable[$a;]{1=a,6=,11=;} "},
    // Names are bytes: a Latin-1 letter, a Cyrillic or CJK name and an accented one are read whole.
    {"<?php class \xD0\x97\xD0\xB0\xD0\xBA { private $gar\xE7on; private $\xE5\x90\x8D = 1; public "
     "$gr\xC3\xB6\xC3\x9Fte; }",
     "system_mark[<?php] class_begin[class \xD0\x97\xD0\xB0\xD0\xBA {]{1=\xD0\x97\xD0\xB0\xD0\xBA,3=class} "
     "member_modifier[private] variable[$gar\xE7on;]{1=gar\xE7on,6=,11=;} member_modifier[private] "
     "variable[$\xE5\x90\x8D = 1;]{1=\xE5\x90\x8D,6= = 1,11=;} member_modifier[public] "
     "variable[$gr\xC3\xB6\xC3\x9Fte;]{1=gr\xC3\xB6\xC3\x9Fte,6=,11=;} class_end[}] "},
    {"<?php $a = <<<EOT\nEOTX is not EOT; ;\n  EOT;\n$b = <<<'N'\n'N' N\nN;",
     "system_mark[<?php] variable[$a = <<<EOT\nEOTX is not EOT; ;\n  EOT;]{1=a,6= = <<<EOT\nEOTX is not EOT; ;\n  "
     "EOT,11=;} variable[$b = <<<'N'\n'N' N\nN;]{1=b,6= = <<<'N'\n'N' N\nN,11=;} "},
    {"<?php enum Suit: string implements HasLabel { case Hearts = 'H'; const X = 1; public function label(): string { "
     "return 'x'; } }",
     "system_mark[<?php] class_begin[enum Suit: string implements HasLabel {]{1=Suit,3=enum,13=HasLabel} "
     "variable[case Hearts = 'H';]{1=Hearts,3=case,6= = 'H',11=;} variable[const X = 1;]{1=X,3=const,6= = 1,11=;} "
     "member_modifier[public] "
     "function_begin[function label(): string {]{1=label,8=,9=string} command[return 'x';] function_end[}] "
     "class_end[}] "},
    {"<?php final class A { #[Attr] public function f(#[\\SensitiveParameter] $p) {} }",
     "system_mark[<?php] member_modifier[final] class_begin[class A {]{1=A,3=class} annotation_group_begin[#[] "
     "annotation_begin[Attr] annotation_end[]{15=Attr} annotation_group_end[]] member_modifier[public] "
     "function_begin[function f(#[\\SensitiveParameter] $p) {]{1=f,8=#[\\SensitiveParameter] $p} function_end[}] "
     "class_end[}] "},
    {"<?php $a = f().<<<EOF\n' {$b}\nEOF;\nfunction g() {}",
     "system_mark[<?php] variable[$a = f().<<<EOF\n' {$b}\nEOF;]{1=a,6= = f().<<<EOF\n' {$b}\nEOF,11=;} "
     "function_begin[function g() {]{1=g,8=} function_end[}] "},
    {"<?php class A {", "system_mark[<?php] class_begin[class A {]{1=A,3=class} class_end[] "},
    {"<?php /** @ORM\\Entity */ class A {}",
     "system_mark[<?php] annotation_group_begin[/** ] annotation_begin[ORM\\Entity] annotation_end[]{15=@ORM\\Entity} "
     "annotation_group_end[ */] class_begin[class A {]{1=A,3=class} class_end[}] "},
    {"<?php $a = \"{$b['}']}\"; $c = fn($x) => $x; // end", "system_mark[<?php] variable[$a = \"{$b['}']}\";]{1=a,6= = "
                                                            "\"{$b['}']}\",11=;} variable[$c = fn($x) => $x;]{1=c,6= "
                                                            "= fn($x) => $x,11=;} comment[// end] "},
};
// The PHP 8.0 to 8.4 forms of model classes, each in the fragment kinds of the older forms.
struct Php8Case
{
    // Printed with a failed comparison, so it says which form broke without the reader having to
    // work through a long trace.
    const char* name;
    const char* text;
    const char* expected;
};

// New syntax is expected in the older kinds, so code that receives fragments needs no new ones. An
// enum is class_begin with 3=enum, a case is a variable with 3=case, and "private(set)" is a
// member_modifier. Property hooks become the end of the variable, parameter 11, which for "int $n
// = 1 { get => $this->n; }" leaves " = 1" alone in parameter 6.
const Php8Case kPhp8Cases[] = {
    {"union, intersection, nullable and DNF property types, blanks and comments between the parts",
     "<?php class A { public int|float $a; private A&B $b; protected ?Foo $c = null; public (A&B)|null $d = null; "
     "public int | /* or */ float $e; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} member_modifier[public] variable[int|float "
     "$a;]{1=a,3=int|float,6=,11=;} member_modifier[private] variable[A&B $b;]{1=b,3=A&B,6=,11=;} "
     "member_modifier[protected] variable[?Foo $c = null;]{1=c,3=?Foo,6= = null,11=;} member_modifier[public] "
     "variable[(A&B)|null $d = null;]{1=d,3=(A&B)|null,6= = null,11=;} member_modifier[public] variable[int | /* or */ "
     "float $e;]{1=e,3=int|float,6=,11=;} class_end[}] "},
    {"readonly properties in either order; mixed, false, null and true types",
     "<?php class A { public readonly int|string $e; readonly public ?\\Foo\\Bar $f; public static mixed $m; public "
     "false|null $n = null; public true $t = true; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} member_modifier[public] member_modifier[readonly] "
     "variable[int|string $e;]{1=e,3=int|string,6=,11=;} member_modifier[readonly] member_modifier[public] "
     "variable[?\\Foo\\Bar $f;]{1=f,3=?\\Foo\\Bar,6=,11=;} member_modifier[public] member_modifier[static] "
     "variable[mixed $m;]{1=m,3=mixed,6=,11=;} member_modifier[public] variable[false|null $n = "
     "null;]{1=n,3=false|null,6= = null,11=;} member_modifier[public] variable[true $t = true;]{1=t,3=true,6= = "
     "true,11=;} class_end[}] "},
    {"a readonly class; a static return type",
     "<?php final readonly class A { public function f(): static { return new static; } }",
     "system_mark[<?php] member_modifier[final] member_modifier[readonly] class_begin[class A {]{1=A,3=class} "
     "member_modifier[public] function_begin[function f(): static {]{1=f,8=,9=static} command[return new static;] "
     "function_end[}] class_end[}] "},
    {"union, intersection, DNF, never, mixed, nullable, false and true return types; parameter types stay in the "
     "parameter text",
     "<?php interface I { public function f(int|float $a, A&B $b, (A&B)|null $c = null): static|null; public function "
     "g(): (A&B)|null; public function h(): int | string; public function i(): never; public function j(): mixed; "
     "public function k(): ? int; public function l(): null|false; public function m(): true; }",
     "system_mark[<?php] class_begin[interface I {]{1=I,3=interface} member_modifier[public] "
     "function_interface[function f(int|float $a, A&B $b, (A&B)|null $c = null): static|null;]{1=f,8=int|float $a, A&B "
     "$b, (A&B)|null $c = null,9=static|null} member_modifier[public] function_interface[function g(): "
     "(A&B)|null;]{1=g,8=,9=(A&B)|null} member_modifier[public] function_interface[function h(): int | "
     "string;]{1=h,8=,9=int|string} member_modifier[public] function_interface[function i(): never;]{1=i,8=,9=never} "
     "member_modifier[public] function_interface[function j(): mixed;]{1=j,8=,9=mixed} member_modifier[public] "
     "function_interface[function k(): ? int;]{1=k,8=,9=?int} member_modifier[public] function_interface[function l(): "
     "null|false;]{1=l,8=,9=null|false} member_modifier[public] function_interface[function m(): true;]{1=m,8=,9=true} "
     "class_end[}] "},
    {"constructor promotion with an attribute group on a promoted parameter and new in an initialiser",
     "<?php class A { public function __construct(\n    #[ORM\\Column(type: 'string'), Assert\\NotBlank]\n    private "
     "readonly string $name,\n    protected int|float $price = 0,\n    public Foo $foo = new Foo(),\n) {} }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} member_modifier[public] function_begin[function "
     "__construct(\n    #[ORM\\Column(type: 'string'), Assert\\NotBlank]\n    private readonly string $name,\n    "
     "protected int|float $price = 0,\n    public Foo $foo = new Foo(),\n) {]{1=__construct,8=\n    "
     "#[ORM\\Column(type: 'string'), Assert\\NotBlank]\n    private readonly string $name,\n    protected int|float "
     "$price = 0,\n    public Foo $foo = new Foo(),\n} function_end[}] class_end[}] "},
    {"a pure enum: each case is a variable, an attribute before a case stays before it",
     "<?php enum Status { case Active; #[Deprecated] case Inactive; }",
     "system_mark[<?php] class_begin[enum Status {]{1=Status,3=enum} variable[case Active;]{1=Active,3=case,6=,11=;} "
     "annotation_group_begin[#[] annotation_begin[Deprecated] annotation_end[]{15=Deprecated} annotation_group_end[]] "
     "variable[case Inactive;]{1=Inactive,3=case,6=,11=;} class_end[}] "},
    {"a backed enum with interfaces, a trait, a case, a constant and a static method",
     "<?php enum Suit: string implements HasLabel, HasColor { use T; case Hearts = 'H'; const Wild = self::Hearts; "
     "public static function fromChar(string $c): self { return self::from($c); } }",
     "system_mark[<?php] class_begin[enum Suit: string implements HasLabel, HasColor {]{1=Suit,3=enum,13=HasLabel, "
     "HasColor} traits[use T;]{1=T} variable[case Hearts = 'H';]{1=Hearts,3=case,6= = 'H',11=;} variable[const Wild = "
     "self::Hearts;]{1=Wild,3=const,6= = self::Hearts,11=;} member_modifier[public] member_modifier[static] "
     "function_begin[function fromChar(string $c): self {]{1=fromChar,8=string $c,9=self} command[return "
     "self::from($c);] function_end[}] class_end[}] "},
    {"attributes on class, constant, property, method and parameter; several in one group; nested new",
     "<?php #[Entity, Table(name: 'a')] #[Index(columns: ['x'], options: new Options(where: 'x > 0'))] class A { "
     "#[Column] const X = 1; #[Id] #[Column(type: 'integer')] public int $id; #[Pure] public function "
     "f(#[SensitiveParameter] string $p): void {} }",
     "system_mark[<?php] annotation_group_begin[#[] annotation_begin[Entity] annotation_end[]{15=Entity} "
     "annotation_text[,] annotation_begin[Table] key_value_begin[[]{4=:,5=<null>,6=name} "
     "key[name]{4=:,5=<null>,6=name} single_value['a']{5=',6=a} key_value_end[]] "
     "annotation_end[]{7=true,15=Table(name: 'a')} annotation_text[]] annotation_text[#[] annotation_begin[Index] "
     "key_value_begin[[]{4=:,5=<null>,6=columns} key[columns]{4=:,5=<null>,6=columns} param_array_begin[[] "
     "single_value['x']{5=',6=x} param_array_end[]] key_value_end[]] key_value_begin[[]{4=:,5=<null>,6=options} "
     "key[options]{4=:,5=<null>,6=options} single_value[new Options(where: 'x > 0')]{5=<null>,6=new Options(where: 'x "
     "> 0')} key_value_end[]] annotation_end[]{7=true,15=Index(columns: ['x'], options: new Options(where: 'x > 0'))} "
     "annotation_group_end[]] class_begin[class A {]{1=A,3=class} annotation_group_begin[#[] annotation_begin[Column] "
     "annotation_end[]{15=Column} annotation_group_end[]] variable[const X = 1;]{1=X,3=const,6= = 1,11=;} "
     "annotation_group_begin[#[] annotation_begin[Id] annotation_end[]{15=Id} annotation_text[]] annotation_text[#[] "
     "annotation_begin[Column] key_value_begin[[]{4=:,5=<null>,6=type} key[type]{4=:,5=<null>,6=type} "
     "single_value['integer']{5=',6=integer} key_value_end[]] annotation_end[]{7=true,15=Column(type: 'integer')} "
     "annotation_group_end[]] member_modifier[public] variable[int $id;]{1=id,3=int,6=,11=;} "
     "annotation_group_begin[#[] annotation_begin[Pure] annotation_end[]{15=Pure} annotation_group_end[]] "
     "member_modifier[public] function_begin[function f(#[SensitiveParameter] string $p): void "
     "{]{1=f,8=#[SensitiveParameter] string $p,9=void} function_end[}] class_end[}] "},
    {"match, the nullsafe operator, named arguments and first-class callables inside statements",
     "<?php $x = match($a) { 1, 2 => 'low', default => 'high' }; echo $x?->foo?->bar(); $y = f(name: 'a', value: 2); "
     "$g = strlen(...); $h = $obj->method(...); $i = Foo::bar(...);",
     "system_mark[<?php] variable[$x = match($a) { 1, 2 => 'low', default => 'high' };]{1=x,6= = match($a) { 1, 2 => "
     "'low', default => 'high' },11=;} command[echo $x?->foo?->bar();] variable[$y = f(name: 'a', value: 2);]{1=y,6= = "
     "f(name: 'a', value: 2),11=;} variable[$g = strlen(...);]{1=g,6= = strlen(...),11=;} variable[$h = "
     "$obj->method(...);]{1=h,6= = $obj->method(...),11=;} variable[$i = Foo::bar(...);]{1=i,6= = "
     "Foo::bar(...),11=;} "},
    {"new in a parameter default; a static closure statement is no member",
     "<?php function f(Logger $logger = new NullLogger()) {} static fn() => 1;",
     "system_mark[<?php] function_begin[function f(Logger $logger = new NullLogger()) {]{1=f,8=Logger $logger = new "
     "NullLogger()} function_end[}] unknown[static fn() => 1;] "},
    {"typed class constants",
     "<?php class A { const string X = 'a'; public const int|string Y = 1; final protected const ?Foo Z = null; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} variable[const string X = 'a';]{1=X,3=const,6= = "
     "'a',11=;} member_modifier[public] variable[const int|string Y = 1;]{1=Y,3=const,6= = 1,11=;} "
     "member_modifier[final] member_modifier[protected] variable[const ?Foo Z = null;]{1=Z,3=const,6= = null,11=;} "
     "class_end[}] "},
    {"a nullsafe call opens a statement on a variable", "<?php $x?->foo();",
     "system_mark[<?php] variable[$x?->foo();]{1=x,6=?->foo(),11=;} "},
    {"asymmetric visibility: a set visibility is a modifier of its own, in any case",
     "<?php class A { public private(set) string $a; protected(set) int $b = 1; PRIVATE(SET) ?Foo $c; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} member_modifier[public] member_modifier[private(set)] "
     "variable[string $a;]{1=a,3=string,6=,11=;} member_modifier[protected(set)] variable[int $b = 1;]{1=b,3=int,6= = "
     "1,11=;} member_modifier[PRIVATE(SET)] variable[?Foo $c;]{1=c,3=?Foo,6=,11=;} class_end[}] "},
    {"property hooks end the declaration, after its default value if any; the next member is its own",
     "<?php class A { public string $name { get => ucfirst($this->name); set (string $value) { $this->name = $value; } "
     "}\n    public int $n = 1 { get => $this->n; }\n    public int $next; }",
     "system_mark[<?php] class_begin[class A {]{1=A,3=class} member_modifier[public] variable[string $name { get => "
     "ucfirst($this->name); set (string $value) { $this->name = $value; } }]{1=name,3=string,6=,11= { get => "
     "ucfirst($this->name); set (string $value) { $this->name = $value; } }} member_modifier[public] variable[int $n = "
     "1 { get => $this->n; }]{1=n,3=int,6= = 1,11= { get => $this->n; }} member_modifier[public] variable[int "
     "$next;]{1=next,3=int,6=,11=;} class_end[}] "},
    {"enum and readonly as names: calls of functions so named, a class so named; an enum after a comment",
     "<?php enum($x); readonly(); $y = enum_exists('E'); class enum {} enum/* c */E {}",
     "system_mark[<?php] unknown[enum($x);] unknown[readonly();] variable[$y = enum_exists('E');]{1=y,6= = "
     "enum_exists('E'),11=;} class_begin[class enum {]{1=enum,3=class} class_end[}] class_begin[enum/* c */E "
     "{]{1=E,3=enum} class_end[}] "},
    {"abstract hooks of an interface property",
     "<?php interface I { public string $name { get; } public function f(); }",
     "system_mark[<?php] class_begin[interface I {]{1=I,3=interface} member_modifier[public] variable[string $name { "
     "get; }]{1=name,3=string,6=,11= { get; }} member_modifier[public] function_interface[function f();]{1=f,8=} "
     "class_end[}] "},
};
} // namespace

TEST(PhpParser, FragmentStreamsTable)
{
    // Parameters on, layout off: blanks and line ends between fragments would swamp the table and
    // have a test of their own.
    for (const auto& c : kPhpCases)
        EXPECT_EQ(c.expected, TracePhp(c.text, true, false)) << c.text;
}

TEST(PhpParser, EveryTextOfTheTableRoundTrips)
{
    for (const auto& c : kPhpCases)
    {
        // A text the parser refuses has no tree to write back, so it is left to the trace test.
        if (std::string(c.expected) == "<not parsed>")
            continue;
        // First check: source to tree to text, for each text that parses, those with annotations
        // included.
        EXPECT_EQ(c.text, RoundTrip(c.text));
        // Second check, without a tree: the notifier joins the contents of the fragments, so a gap
        // or an overlap between two fragments shows as a difference.
        CParserCopyNotifier copy;
        CParserPhp parser(copy);
        auto context = Over<CPhpParserContext>(c.text);
        parser.Parse(context);
        // Texts with "@" or "#" are left out of this comparison, because the fragments of an
        // annotation do not add up to its text: "#[Attr]" is told as "#[", "Attr", "" and "]", but
        // a doc block's "@ORM\Entity" is told as "ORM\Entity", without its "@". The test is coarse
        // and also passes over a "# note" comment.
        if (std::string(c.text).find_first_of("@#") == std::string::npos)
        {
            EXPECT_EQ(c.text, S(copy.m_copy)) << "fragment contents without annotations give the text";
        }
    }
}

TEST(PhpParser, Php8FormsTable)
{
    for (const auto& c : kPhp8Cases)
    {
        EXPECT_EQ(c.expected, TracePhp(c.text, true, false)) << c.name;
        // The plain round trip comes before the tools run, so a failure here points to the parser
        // or the writer and not to them.
        EXPECT_EQ(c.text, RoundTrip(c.text)) << c.name;
        // The tools that move modifiers and annotations into their declarations take every form.
        CAbstractSyntaxTree tree;
        // ASSERT ends the test at the first text that gives no tree, since the tools below would
        // have nothing to work on.
        ASSERT_TRUE(ParsePhp(c.text, tree)) << c.name;
        // The two calls are a pair: the first folds modifiers and annotations into the declaration
        // they belong to, the second takes them out again. The text must then be the one that was
        // parsed, so neither may lose or add a byte.
        CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
        CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree);
        EXPECT_EQ(c.text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree))) << c.name;
    }
}

// The tools that fold modifiers into their declaration keep what stands between them as written,
// where they put a blank after a modifier that had none or ended a line.
TEST(PhpParser, FoldedModifiersKeepTheTextBetweenThem)
{
    // Four ways to separate a modifier from what follows: nothing at all before "$", a line end, a
    // tab, and a line end before a variable. A writer that put one blank after each modifier would
    // change all of them. The first text also ends right after "$", with no name to read.
    for (const char* text : {"<?php\nfinal$", "<?php static$a = 1;", "<?php class A { public\nfunction f() {} }",
                             "<?php class A { private\tstatic\n$b; }"})
    {
        // A new tree for each text, so the folding starts from the parser's result alone.
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp(text, tree)) << text;
        CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
        CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree);
        EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    }
}

TEST(PhpParser, AttributesOfEnumCasesAndPromotedMembersStayWithTheirDeclaration)
{
    // The two attributes stand before a case that is not the first and before a method, so an
    // attribute put on the wrong neighbour would be seen.
    const char* text = "<?php\nenum Priority: int\n{\n    case Low = 1;\n    #[Deprecated]\n    case High = 2;\n\n"
                       "    #[Pure]\n    public function label(): string { return 'x'; }\n}\n";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(text, tree));
    CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
    // Cases are found as variables, so variable[#1] is High. The path asks for "annotations", the
    // block as a child of its declaration after folding; in an unfolded tree the block is a
    // sibling named "annotations-raw".
    EXPECT_EQ("Deprecated", S(tree.GetElementByPath("class/variable[#1]/annotations/annotation").GetName()));
    EXPECT_EQ("High", S(tree.GetElementByPath("class/variable[#1]").GetName()));
    EXPECT_EQ("Pure", S(tree.GetElementByPath("class/function/annotations/annotation").GetName()));
    // The first case must not pick up the attribute that follows it.
    EXPECT_FALSE(tree.ExistElementByPath("class/variable[#0]/annotations/annotation"));
    CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree);
    EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
}

// "var" declares a public property: its doc block and modifier go to that property, not to the next
// declaration, and the text is written back as it was.
// Every item of a property or constant list has the list's attribute groups, as PHP reads them;
// the text is written back as it was.
TEST(PhpParser, EveryItemOfAListHasItsAttributes)
{
    // The doc comment stands inside the second list, before $q2, and must not count among the
    // attributes. The constant list holds an array with a comma of its own, and $r follows as a
    // member without attributes.
    const std::string text = "<?php class C { #[ORM\\Column(type: \"text\")] private $p = 1, $q; #[A, B] private $p2, "
                             "/** @D */ $q2; #[K] const X = 1, Y = [1, 2]; private $r; }";
    CPhpFileManipulator manipulator;
    // Goes through the file manipulator, whose calls build on each other: parse the buffer,
    // optimize the tree, read it, unoptimize, save.
    ASSERT_TRUE(manipulator.ParseSourceBuffer(XString(text.c_str())));
    // The failure text of the manipulator is printed, as the call reports a refusal by its result.
    ASSERT_TRUE(manipulator.OptimizeAst()) << S(manipulator.GetLastFailure());
    CAbstractSyntaxTree& tree = *manipulator.GetAbstractSyntaxTree();
    // Item name, then its first and second attribute, with "" for none. The rows are in source
    // order, since the row number serves as the index in the path.
    const char* expected[][3] = {{"p", "ORM\\Column", ""}, {"q", "ORM\\Column", ""}, {"p2", "A", "B"},
                                 {"q2", "A", "B"},         {"X", "K", ""},           {"Y", "K", ""}};
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i)
    {
        const std::string path = "class/variable[#" + std::to_string(i) + "]";
        // Adds the path to the message of any check that fails inside this pass.
        SCOPED_TRACE(path);
        EXPECT_EQ(expected[i][0], S(tree.GetElementByPath(XString(path.c_str())).GetName()));
        std::string names;
        // Picks the blocks whose opening is "#[" and joins the names of their annotations with a
        // blank. The opening tells an attribute group from a doc block, so @D before $q2 is passed
        // over and q2 gives "A B", as p2 does.
        for (auto& block : tree.GetElementByPath(XString(path.c_str())).GetAs<CAstHierachyElement>().GetElementsList())
            if (S(block->GetElementType()) == "annotations" &&
                S(block->GetAs<CAstAnnotations>().GetGroupBeginContent()) == "#[")
                for (auto& annotation : block->GetAs<CAstHierachyElement>().GetElementsList())
                    if (S(annotation->GetElementType()) == "annotation")
                        names += (names.empty() ? "" : " ") + S(annotation->GetName());
        // Puts the expected names together in the same form: "A" and "B" become "A B", and "K"
        // with an empty second name stays "K" with no blank after it.
        EXPECT_EQ(std::string(expected[i][1]) + (*expected[i][2] ? " " : "") + expected[i][2], names);
    }
    // Six items come before it, p to Y, so r has index 6. It shows that the attributes of one list
    // end with that list.
    EXPECT_EQ("r", S(tree.GetElementByPath("class/variable[#6]").GetName()));
    EXPECT_FALSE(tree.ExistElementByPath("class/variable[#6]/annotations"));
    ASSERT_TRUE(manipulator.UnoptimizeAst());
    // The shared attributes stood in the source once, so they must be written once, though six
    // items gave them when asked.
    EXPECT_EQ(text, S(manipulator.SaveSourceString()));
    EXPECT_EQ(text, RoundTrip(XString(text.c_str())));
}

// Every item of a class's property list is declared with the list's modifiers and type, as PHP's
// reflection reads it ($b of "private static ?int $a = 1, $b;" is private, static and ?int); the
// items' text stays as written, and a constant list's items are given none.
TEST(PhpParser, EveryItemOfAPropertyListHasItsModifiersAndType)
{
    // Mixes what could go wrong: a type after two modifiers, a doc comment between items, a
    // default value with a comma, "var", a constant list, a single property, and a "static" list
    // inside a function's body.
    const std::string text = "<?php class C { #[A] private static ?int $a = 1, $b, /** @D */ $c = [1, 2]; "
                             "public int|string $d, $e; var $f, $g; private const X = 1, Y = 2; protected $h; "
                             "function f() { static $s, $t; } }";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(text.c_str(), tree));
    CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
    // The text that S gives for a null value in these comparisons, so a missing value can be told
    // from an empty one.
    const char* none = "<null>";
    // Item name, its access modifier text, and the declaration it takes over from its list. The
    // first item has none to take over, because modifiers and type stand in its own text. $b gets
    // "private static ?int ", with the last blank, while for $g the modifier reads "public" and
    // the declaration keeps the written "var ".
    const char* expected[][3] = {{"a", "private static", none},
                                 {"b", "private static", "private static ?int "},
                                 {"c", "private static", "private static ?int "},
                                 {"d", "public", none},
                                 {"e", "public", "public int|string "},
                                 {"f", "public", none},
                                 {"g", "public", "var "},
                                 {"X", "private", none},
                                 {"Y", none, none},
                                 {"h", "protected", none}};
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i)
    {
        const std::string path = "class/variable[#" + std::to_string(i) + "]";
        SCOPED_TRACE(path);
        // GetAs gives the element as a variable, which is needed for the modifier and the list
        // declaration below.
        auto& variable = tree.GetElementByPath(XString(path.c_str())).GetAs<CAstVariable>();
        EXPECT_EQ(expected[i][0], S(variable.GetName()));
        EXPECT_EQ(expected[i][1], S(variable.GetMemberAccessModifier()));
        // Kept apart from the element's own text, so that writing the tree back does not repeat
        // the modifiers before each item.
        EXPECT_EQ(expected[i][2], S(variable.m_listDeclaration.Get()));
    }
    // $t is the second item of a "static" list in a function's body. That is a statement and not a
    // property list, so nothing is carried over.
    EXPECT_EQ(none,
              S(tree.GetElementByPath("class/function/variable[#1]").GetAs<CAstVariable>().m_listDeclaration.Get()));
    // Taken out again before writing, so the list declarations found above must leave no trace in
    // the text.
    CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree);
    EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
}

TEST(PhpParser, VarDeclaresPublicProperties)
{
    // Holds "var" in small and capital letters, a list under one of them, and a doc block before
    // and after, so a block that moved to the wrong property would show.
    const char* text = "<?php\nclass A\n{\n    /** @ORM\\Column */\n    var $name = 'x', $b = 2;\n    VAR $c;\n"
                       "    /** @ORM\\Id */\n    private $id;\n}\n";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(text, tree));
    CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
    EXPECT_EQ("name", S(tree.GetElementByPath("class/variable[#0]").GetName()));
    // The modifier reads as "public", the meaning of "var" in PHP, while the last check of this
    // test asks for the written word back.
    EXPECT_EQ("public", S(tree.GetElementByPath("class/variable[#0]").GetMemberAccessModifier()));
    EXPECT_EQ("ORM\\Column", S(tree.GetElementByPath("class/variable[#0]/annotations/annotation").GetName()));
    // The list's next item is a property of its own, as PHP reads it.
    EXPECT_EQ("b", S(tree.GetElementByPath("class/variable[#1]").GetName()));
    // A doc comment goes to the one item it stands before, unlike an attribute group, which the
    // items of a list share.
    EXPECT_FALSE(tree.ExistElementByPath("class/variable[#1]/annotations"));
    EXPECT_EQ("c", S(tree.GetElementByPath("class/variable[#2]").GetName()));
    EXPECT_EQ("public", S(tree.GetElementByPath("class/variable[#2]").GetMemberAccessModifier()));
    EXPECT_EQ("id", S(tree.GetElementByPath("class/variable[#3]").GetName()));
    EXPECT_EQ("private", S(tree.GetElementByPath("class/variable[#3]").GetMemberAccessModifier()));
    EXPECT_EQ("ORM\\Id", S(tree.GetElementByPath("class/variable[#3]/annotations/annotation").GetName()));
    // A second annotation here would mean that the block of $name had slid down to $id.
    EXPECT_FALSE(tree.ExistElementByPath("class/variable[#3]/annotations/annotation[#1]"));
    CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree);
    EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
}

TEST(PhpParser, LayoutFragments)
{
    // Layout is on by default, so the blank between the tags is told as a fragment of its own.
    EXPECT_EQ("system_mark[<?php] whitespace[ ] system_mark[?>] ", TracePhp("<?php ?>", false));
    // CR LF is one new_line fragment, and the blanks that begin the next line are an indent and
    // not whitespace.
    EXPECT_EQ("system_mark[<?php] new_line[\r\n] indent[  ] variable[$a;] new_line[\n] ",
              TracePhp("<?php\r\n  $a;\n", false));
}

// A failure carries the line (from 1, a CR LF pair one line end) where the parse stopped, also
// inside a doc comment or an attribute, and a message without the cursor's 0-based position.
TEST(PhpParser, FailuresNameTheirLine)
{
    struct Case
    {
        // A std::string and not a literal pointer, as some texts are put together from long runs
        // of brackets.
        std::string text;
        const char* message;
        // A long, the type the checks below compare with GetLocationLine.
        long line;
    };
    const Case cases[] = {
        {"<?php use A(", "Unexpected character [(] in a namespace import", 1},
        {"<?php use A", "Unexpected end of a namespace import", 1},
        {"<?php\r\nclass A {\r\n  public int x; }", "Invalid variable character[x], different than $", 3},
        {"<?php\n\n/* open", "Program parser error, can't find [*/]", 3},
        {"<?php $a = <<<EOT\nxEOT;", "Can't find end of heredoc mark [EOT]", 1},
        {"<?php class A { use T1 x", "Unknown", 1},
        {"<?php\nclass A {\n  /**\n   * @Column(" + std::string(1001, '(') + "\n   */\n  public $a;\n}",
         "Parameters nest deeper than 1000 levels", 4},
        {"<?php\n\r#[A(\n" + std::string(1001, '(') + "\n)]", "Brackets nest deeper than 256 levels", 4},
        {"<?php\n$a = (\n" + std::string(300, '[') + ");", "Brackets nest deeper than 256 levels", 3},
    };
    for (const auto& c : cases)
    {
        try
        {
            TracePhp(XString(c.text.c_str()));
            // Reached when the parse went through, which would otherwise count as a pass.
            ADD_FAILURE() << c.text;
        }
        catch (const Velkor::CException& e)
        {
            // The whole message is compared, not its beginning, so a position added to the end of
            // it would fail the test.
            EXPECT_EQ(c.message, S(e.GetMessage())) << c.text;
            EXPECT_EQ(c.line, e.GetLocationLine()) << c.text;
            // The readable form puts file and line after the message, as in "Unknown
            // (/p/a.php:1)".
            EXPECT_EQ(std::string(c.message) + " (/p/a.php:" + std::to_string(c.line) + ")",
                      S(DescribeParseFailure(e, "/p/a.php")));
        }
    }
}

// With statement recovery a statement that can't be read is one unknown statement with what stands
// before it (its attributes), told with its line; the members, statements and classes after it are
// read, and the text is written back as it was. A text that ends inside the statement still fails.
TEST(PhpParser, RecoveryPassesOverAStatementItCannotRead)
{
    struct Case
    {
        const char* what;
        const char* text;
        // Shows where the skipped text begins and ends. The unknown fragment starts with the
        // layout before the statement, so "\n    #[Col]\n    public int x;" is one fragment and no
        // annotation fragment precedes it.
        const char* expected; // fragments without layout; "<fails>" for a failed parse
        // Message and line of each skipped statement, in the order of the text.
        std::vector<std::pair<std::string, long>> skipped;
    };
    const Case cases[] = {
        {"a member with its attribute; the next member and the next class",
         "<?php class A {\n    #[Col]\n    public int x;\n    public $y;\n}\nclass B {}",
         "system_mark[<?php] class_begin[class A {]{1=A,3=class} unknown[\n    #[Col]\n    public int x;] "
         "member_modifier[public] variable[$y;]{1=y,6=,11=;} class_end[}] class_begin[class B {]{1=B,3=class} "
         "class_end[}] ",
         {{"Invalid variable character[x], different than $", 3}}},
        {"a statement of a method's body; the method goes on",
         "<?php class A { function f() {\n  $a = 1;\n  public int x;\n  $b = 2; } }",
         "system_mark[<?php] class_begin[class A {]{1=A,3=class} function_begin[function f() {]{1=f,8=} variable[$a = "
         "1;]{1=a,6= = 1,11=;} unknown[\n  public int x;] variable[$b = 2;]{1=b,6= = 2,11=;} function_end[}] "
         "class_end[}] ",
         {{"Invalid variable character[x], different than $", 3}}},
        {"a statement of the file's level; a member whose block ends it, up to the block's end",
         "<?php use A(B);\nclass C { public int x { get => 1; } public $z; }",
         "system_mark[<?php] unknown[ use A(B);] class_begin[class C {]{1=C,3=class} unknown[ public int x { get "
         "=> 1; }] member_modifier[public] variable[$z;]{1=z,6=,11=;} class_end[}] ",
         {{"Unexpected character [(] in a namespace import", 1},
          {"Invalid variable character[x], different than $", 2}}},
        {"a broken statement before the end of its block leaves the block's end to the block",
         "<?php class A { public int x }\nclass B {}",
         "system_mark[<?php] class_begin[class A {]{1=A,3=class} unknown[ public int x ] class_end[}] "
         "class_begin[class B {]{1=B,3=class} class_end[}] ",
         {{"Invalid variable character[x], different than $", 1}}},
        {"a text that ends inside the statement (an open string)",
         "<?php class A { public int x = 'open; }",
         "<fails>",
         {}},
    };
    for (const auto& c : cases)
    {
        CRecordingNotifier notifier;
        notifier.withParams = true;
        notifier.withLayout = false;
        CParserPhp parser(notifier);
        // Has to be set before Parse; without it the same statements raise, as the last check of
        // this test shows.
        parser.SetStatementRecovery(true);
        const XString text(c.text);
        CPhpParserContext context(text);
        std::string trace;
        try
        {
            // Three outcomes are told apart: a trace, a refusal by the return value, and an
            // exception, which the catch below turns into "<fails>".
            trace = parser.Parse(context) ? std::string(notifier.trace) : "<not parsed>";
        }
        catch (const Velkor::CException&)
        {
            trace = "<fails>";
        }
        EXPECT_EQ(c.expected, trace) << c.what;
        std::vector<std::pair<std::string, long>> skipped;
        // The list is asked of the parser after the parse and turned into pairs that gtest can
        // compare and print.
        for (const auto& statement : parser.GetSkippedStatements())
            skipped.emplace_back(S(statement.message), statement.line);
        // A parse that failed as a whole is checked by its trace alone; its skipped statements are
        // not compared.
        if (trace != "<fails>")
        {
            EXPECT_EQ(c.skipped, skipped) << c.what;
            // The manipulator parses with recovery: the same text back, each statement told by file and line.
            CPhpFileManipulator manipulator;
            ASSERT_TRUE(manipulator.ParseSourceBuffer(XString(c.text))) << c.what;
            EXPECT_EQ(c.text, S(manipulator.SaveSourceString())) << c.what;
            // ASSERT, since the loop below reads both lists by the same index.
            ASSERT_EQ(c.skipped.size(), manipulator.GetSkippedStatements().size()) << c.what;
            // The manipulator gives each skip as one text, the message and then file and line. The
            // text came from a buffer, so no file name stands before the colon: "Unexpected
            // character [(] in a namespace import (:1)".
            for (size_t i = 0; i < c.skipped.size(); ++i)
                EXPECT_EQ(c.skipped[i].first + " (:" + std::to_string(c.skipped[i].second) + ")",
                          S(manipulator.GetSkippedStatements()[i]))
                    << c.what;
        }
    }
    // A failure of the receiver (the tree refuses a function without its parameter list) is no
    // statement's: the parse fails, where the fragments given so far stayed and the statement's text
    // followed them again. It is told at the refused function's line, not where the statement around
    // it (the class, a braced namespace) ends, nor after a member passed over before it.
    const struct
    {
        const char* text;
        long line;
    } refusals[] = {
        {"<?php\nclass A {\n    public function f~) {}\n}\n", 3},
        {"<?php\n#[ORM\\Entity]\nclass R\n{\n    private int x;\n\n    public function f~) {}\n\n    public $a;\n\n"
         "    public $b;\n}\n",
         7},
        {"<?php\nnamespace X {\n    class A {\n        public function f~) {}\n        public $a;\n    }\n}\n", 4},
    };
    for (const auto& refusal : refusals)
    {
        // A new manipulator for each text, so no failure or skipped statement is carried into the
        // next one.
        CPhpFileManipulator refused;
        try
        {
            refused.ParseSourceBuffer(XString(refusal.text));
            ADD_FAILURE() << refusal.text;
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_EQ(refusal.line, e.GetLocationLine()) << refusal.text;
            // Compares the beginning of the message, which names the parameter that the tree could
            // not get; what may follow is left open.
            EXPECT_EQ(0u, S(e.GetMessage()).find("Can't get param [8]")) << S(e.GetMessage());
        }
    }
    // Without recovery the first such statement fails the parse, as before.
    EXPECT_THROW(TracePhp("<?php class A { public int x; public $y; }"), Velkor::CException);
}

// Each statement passed over is placed by counting on from the one before it: a class of thousands
// of members that can't be read takes time in proportion to its size, where each counted the
// text from its start (and built a location text no one read) and eight times the members took
// some sixty times as long.
TEST(PhpParser, RecoveryTimeGrowsWithTheTextNotWithItsSquare)
{
    // Builds a class of the given size, parses it, checks the result and returns the milliseconds
    // taken. The checks run for each size, so a parse that got quicker by stopping early would
    // fail and not look like an improvement.
    const auto parse = [](int members) {
        std::string text = "<?php\nclass Big\n{\n";
        for (int i = 0; i < members; ++i)
            text += "    private int x" + std::to_string(i) + ";\n";
        // One member that can be read closes the class, so the parser has to come back to normal
        // reading after the long run of skips.
        text += "    public $last;\n}\n";
        CRecordingNotifier notifier;
        CParserPhp parser(notifier);
        parser.SetStatementRecovery(true);
        const XString source(text.c_str());
        CPhpParserContext context(source);
        // Taken after the text and the context are made, so the time is that of Parse. The steady
        // clock does not jump when the system time is set.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(parser.Parse(context));
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // One skip for each unreadable member: two neighbours must not be merged into one, and the
        // last, readable member must not be counted.
        EXPECT_EQ(size_t(members), parser.GetSkippedStatements().size());
        // Guards front() and back(), which are undefined on an empty list; the count check above
        // does not stop the lambda.
        if (!parser.GetSkippedStatements().empty())
        {
            EXPECT_EQ(4, parser.GetSkippedStatements().front().line);
            EXPECT_EQ(members + 3, parser.GetSkippedStatements().back().line);
            EXPECT_EQ("Invalid variable character[x], different than $",
                      S(parser.GetSkippedStatements().back().message));
        }
        return elapsed;
    };
    // The best of three of each size, taken in turn, so that other work on the machine weighs on both alike.
    double small = 1e12, large = 1e12;
    // Starting from a huge value, min takes the first measurement and after that any lower one.
    for (int run = 0; run < 3; ++run)
    {
        small = std::min(small, parse(2000));
        large = std::min(large, parse(16000));
    }
    // The large text has eight times the members. Time in proportion gives a factor of about 8,
    // time by the square about 64, so a bound of 24 leaves threefold room for noise and still
    // fails on square growth.
    EXPECT_LT(large, 24 * small) << small << " ms for 2,000 members, " << large << " ms for 16,000";
}

// The look-ahead after a comment that opens with /** and no white space goes past the comments
// after it once: consecutive such comments take time in proportion to their count, where each
// scanned past all those after it.
TEST(PhpParser, NotDocCommentLookAheadTimeGrowsWithTheTextNotWithItsSquare)
{
    const auto parse = [](int comments) {
        std::string text = "<?php\n";
        for (int i = 0; i < comments; ++i)
            text += "/**@x" + std::to_string(i) + "*/\n";
        // The declaration is what makes the comments count: comments of this kind are told when a
        // declaration follows them, so the look-ahead from each one has to reach this line.
        text += "class X {}\n";
        CRecordingNotifier notifier;
        CParserPhp parser(notifier);
        const XString source(text.c_str());
        CPhpParserContext context(source);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(parser.Parse(context));
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // All of them are told, from the first to the last, though just the last stands directly
        // before the class.
        EXPECT_EQ(size_t(comments), parser.GetNotDocComments().size());
        if (!parser.GetNotDocComments().empty())
            EXPECT_EQ(comments + 1, parser.GetNotDocComments().back());
        return elapsed;
    };
    double small = 1e12, large = 1e12;
    for (int run = 0; run < 3; ++run)
    {
        small = std::min(small, parse(2000));
        large = std::min(large, parse(16000));
    }
    // Same bound as for the recovery: eight times the comments may take up to 24 times as long,
    // well under the 64 that square growth would give.
    EXPECT_LT(large, 24 * small) << small << " ms for 2,000 comments, " << large << " ms for 16,000";
}

TEST(PhpParser, AttributesBecomeAnnotationsOfTheDeclaration)
{
    // Three groups stand before one property, the last of them over several lines with an array
    // inside, and a modifier and a nullable type follow. The import gives the alias that the full
    // names below depend on.
    const char* text =
        "<?php\nnamespace App\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n#[ORM\\Entity]\nclass Product\n{\n"
        "    #[ORM\\Id]\n    #[ORM\\GeneratedValue]\n    #[ORM\\Column(\n        type: 'integer',\n"
        "        options: ['unsigned' => true]\n    )]\n    private readonly ?int $id;\n}\n";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(text, tree));
    // The writer is checked on the unfolded tree first, so the lookups that follow run on a tree
    // known to hold the whole text.
    EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    auto& cls = tree.GetElementByPath("class");
    // The current namespace is put before the class name, which comes from the "namespace" line of
    // the text.
    EXPECT_EQ("App\\Entity\\Product", S(cls.GetFullName()));
    // The class's attribute is a block before the class, at root level, since the tree has not
    // been optimized. Its name is resolved through the alias: ORM\Entity becomes
    // Doctrine\ORM\Mapping\Entity.
    EXPECT_EQ("Doctrine\\ORM\\Mapping\\Entity", S(tree.GetElementByPath("annotations-raw/annotation").GetFullName()));
    // The property's block is inside the class, before the variable. The cast to a reference
    // raises std::bad_cast if the element had no children to walk, and that fails the test.
    auto& group = dynamic_cast<CAstHierachyElement&>(tree.GetElementByPath("class/annotations-raw"));
    std::vector<std::string> names;
    for (auto& child : group.GetElementsList())
        if (child->GetElementType() == "annotation")
            names.push_back(S(child->GetFullName()));
    // Three groups in the source end up in one block with three annotations in source order, so
    // the indexes used below count through all groups.
    EXPECT_EQ((std::vector<std::string>{"Doctrine\\ORM\\Mapping\\Id", "Doctrine\\ORM\\Mapping\\GeneratedValue",
                                        "Doctrine\\ORM\\Mapping\\Column"}),
              names);
    EXPECT_EQ("type", S(tree.GetElementByPath("class/annotations-raw/annotation[#2]/annotation-key-value").GetName()));
    // The divider is kept as a property of the pair, ":" for a named argument of an attribute.
    EXPECT_EQ(":", S(tree.GetElementByPath("class/annotations-raw/annotation[#2]/annotation-key-value")
                         .GetPropertyValueAsString("divider", true)));
    // Read from the left: the third annotation is Column, its second argument is "options", that
    // holds an array, and the array's first pair is "unsigned".
    EXPECT_EQ("unsigned", S(tree.GetElementByPath("class/annotations-raw/annotation[#2]/annotation-key-value[#1]/"
                                                  "annotation-array/annotation-key-value")
                                .GetName()));
    // "readonly" is found as a modifiers element in the class, beside the variable, because
    // nothing has folded it in yet.
    EXPECT_TRUE(tree.ExistElementByPath("class/modifiers[@content=readonly]"));
    auto& variable = tree.GetElementByPath("class/variable");
    EXPECT_EQ("id", S(variable.GetName()));

    // A stray "]" in a string does not end the attribute; the declaration after it stays.
    EXPECT_EQ("system_mark[<?php] annotation_group_begin[#[] annotation_begin[A] single_value[']'] annotation_end[] "
              "annotation_group_end[]] function_interface[function f();] ",
              TracePhp("<?php #[A(']')] function f();", false, false));
}

TEST(PhpParser, CommentsBetweenAttributeGroupsLeaveEveryGroupToTheDeclaration)
{
    // Each comment stands between two groups of a class, and of a property and a method after it.
    const char* comments[] = {"// labels' x\n",           "// labels x\n",         "# it's\n",
                              "/* it's \"so\" ] #[X] */", "/**@ORM\\Id it's */\n", "// a\n  # b\n  /* c */\n"};
    for (const char* comment : comments)
    {
        SCOPED_TRACE(comment);
        // The same comment is put in three places, between the groups of the class, of the
        // property and of the method. Comments that run to the line end carry their own line
        // break, so the "#[" after them is code again.
        const std::string text = std::string("<?php\n#[ORM\\Entity]\n") + comment +
                                 "#[ORM\\Table(name: 'notes')]\nclass Note\n{\n  #[ORM\\Id]\n  " + comment +
                                 "#[ORM\\Column(type: 'integer')]\n  private int $id;\n  #[A] " + comment +
                                 " #[B('x')] public function f() {}\n}\n";
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp(text.c_str(), tree));
        EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
        // Gives the full names of the annotations in the block at the path. Other children of the
        // block, such as its text parts, are passed over.
        auto names = [&tree](const char* path) {
            std::vector<std::string> found;
            for (auto& child : dynamic_cast<CAstHierachyElement&>(tree.GetElementByPath(path)).GetElementsList())
                if (child->GetElementType() == "annotation")
                    found.push_back(S(child->GetFullName()));
            return found;
        };
        // One block with both names means that the comment did not cut the groups apart. A split
        // would leave just the first name here.
        EXPECT_EQ((std::vector<std::string>{"ORM\\Entity", "ORM\\Table"}), names("annotations-raw"));
        EXPECT_EQ((std::vector<std::string>{"ORM\\Id", "ORM\\Column"}), names("class/annotations-raw"));
        // The class holds two blocks, the property's at index 0 and the method's at index 1.
        EXPECT_EQ((std::vector<std::string>{"A", "B"}), names("class/annotations-raw[#1]"));
        // A group cut off from its declaration would be kept as a standalone block. None may be
        // there, and the trace is printed if one is.
        EXPECT_FALSE(tree.ExistElementByPath("annotations-standalone")) << TracePhp(text.c_str(), false, false);
    }
    // A doc comment between two groups is a block of its own, the declaration's doc comment.
    {
        const std::string text =
            "<?php\n#[ORM\\Entity]\n/** @ORM\\Id it's */\n#[ORM\\Table(name: 'notes')]\nclass Note {}\n";
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp(text.c_str(), tree));
        EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
        std::vector<std::string> blocks;
        // Marks each name with the opening of its block, so the result shows the order of the
        // blocks and also which kind each annotation came from.
        for (auto& block : tree.GetRootHierarchyElement().GetElementsList())
            if (block->GetElementType() == "annotations-raw")
                for (auto& child : block->GetAs<CAstHierachyElement>().GetElementsList())
                    if (child->GetElementType() == "annotation")
                        blocks.push_back(
                            (S(block->GetAs<CAstAnnotations>().GetGroupBeginContent()) == "#[" ? "#[ " : "/** ") +
                            S(child->GetFullName()));
        // Three blocks are expected, since the doc block ends the first attribute block and the
        // second group starts a new one.
        EXPECT_EQ((std::vector<std::string>{"#[ ORM\\Entity", "/** ORM\\Id", "#[ ORM\\Table"}), blocks);
    }
    // A comment after the last group stays a comment of its own before the declaration.
    EXPECT_EQ("system_mark[<?php] annotation_group_begin[#[] annotation_begin[A] annotation_end[] "
              "annotation_group_end[]] comment[// it's] class_begin[class N {] class_end[}] ",
              TracePhp("<?php #[A] // it's\nclass N {}", false, false));
    // An unclosed comment after a group fails the parse as before.
    for (const char* text : {"<?php #[A] /* it's\n#[B] class N {}", "<?php #[A] /* it's */ #[B] /* x"})
    {
        // In the first text the comment right after the group never ends; in the second one
        // comment is closed, another group follows, and the open comment comes after that.
        CAbstractSyntaxTree tree;
        EXPECT_THROW(ParsePhp(text, tree), Velkor::CException) << text;
    }
}

TEST(PhpParser, SlashStarStarWithoutWhiteSpaceIsAPlainCommentToldBeforeADeclaration)
{
    // PHP's doc comment is "/**" and a white space: the others are plain comments; those that hold
    // an "@" before a declaration are told by line.
    struct stCase
    {
        const char* source;
        bool docBlock;
        // Lines of the comments that look like a doc block, hold an "@" and stand before a
        // declaration, in the order of the text; empty when there is nothing to tell.
        std::vector<long> told;
    };
    const std::vector<stCase> cases = {
        {"<?php\n/**@ORM\\Entity*/\nclass X {}\n", false, {2}},
        {"<?php\n/**\t@ORM\\Entity */ class X {}\n", true, {}},
        {"<?php\n/**\n * @ORM\\Entity\n */\nclass X {}\n", true, {}},
        {"<?php\n/**/ class X {}\n", false, {}},
        {"<?php\nclass X {\n  /**@Column*/ // why\n  #[A(['x'])] /* b */ private ?int $p;\n"
         "  /**@Id*/ public function f() { /**@var int*/ $a = 1; }\n}\n",
         false,
         {3, 5}},
        {"<?php\n/**@see X*/\n$a = 1;\n/**@ORM\\Entity*/\nfinal class X {}\n", false, {4}},
        // A bracket in an attribute's string closes no group.
        {"<?php\nclass X {\n  /**@Column*/ #[Foo(']')] public $a;\n  /**@Id*/ #[Foo(\"\\\"]\", '\\']')] public "
         "$b;\n}\n",
         false,
         {3, 4}},
        // In a function's body "static" declares a variable; a class declared there is told, and so
        // are the members after the body.
        {"<?php\nclass X {\n  public function f() { /**@var int*/ static $s = 1;\n"
         "    if ($s) { /**@var int*/ static $t = 2; }\n  }\n"
         "  /**@Column*/ public $y;\n}\nfunction h() { /**@ORM\\Entity*/ class Y {\n  /**@Id*/ public $z; } }\n",
         false,
         {6, 8, 9}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        const std::string trace = TracePhp(c.source, false, false);
        EXPECT_EQ(c.docBlock, trace.find("annotation_group_begin[/**") != std::string::npos) << trace;
        // Parsed a second time with a parser of the test's own, because the list of lines is asked
        // of the parser, which the trace helper does not give out.
        CRecordingNotifier notifier;
        CParserPhp parser(notifier);
        const XString source(c.source);
        CPhpParserContext context(source);
        ASSERT_TRUE(parser.Parse(context));
        EXPECT_EQ(c.told, parser.GetNotDocComments());
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp(c.source, tree));
        // Whether a comment is told or not, the text written back must be the source, so the
        // telling changes nothing in the tree's text.
        EXPECT_EQ(c.source, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    }
}

TEST(PhpParser, ModifiedAnnotationsDoubleTheirQuotesAgain)
{
    // Inside a doc comment's string a quote is written twice, so the annotation holds "say ""hi"""
    // in the source.
    const char* text = "<?php\n/**\n * @A(\"say \"\"hi\"\"\")\n */\nclass A {}";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(text, tree));
    auto& value =
        dynamic_cast<CAstAnnotationValue&>(tree.GetElementByPath("annotations-raw/annotation/annotation-value"));
    // The tree keeps the value with the doubled quotes reduced to one, so the doubling has to be
    // put back on writing.
    EXPECT_EQ("say \"hi\"", S(value.GetValue()));
    // Unmodified, the annotation is written as it was read.
    EXPECT_EQ(text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    // The flag makes the generator build the annotation anew from its parts, which is the path
    // where the quotes must be doubled again.
    tree.GetElementByPath("annotations-raw/annotation").SetModifiedFlag(true);
    auto& annotation = dynamic_cast<CAstAnnotation&>(tree.GetElementByPath("annotations-raw/annotation"));
    // Sets the text before the parameters, so the rebuilt annotation opens with the name and its
    // "@".
    annotation.SetContentBefore("@A");
    EXPECT_EQ("<?php\n/**\n * @A(\"say \"\"hi\"\"\")\n */\nclass A {}",
              S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    // The base generator is set against the PHP one: it puts the value between quotes without
    // doubling those inside, so the doubling belongs to the PHP output.
    CGeneratorBase plain;
    CGeneratorContext context;
    plain.Convert(value, context);
    EXPECT_EQ("\"say \"hi\"\"", S(context.GetData()));
}

TEST(PhpParser, NulBytesAndNullLookingTextRoundTrip)
{
    // The first text has two zero bytes and comment marks inside strings. Its length is given, 29,
    // since a constructor from the bare pointer would stop at the first zero. The second has
    // "(NULL)" as ordinary text in a doc block, an annotation value and a comment, where it must
    // not turn into a missing value.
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
    // 300,000 levels are far past the limit. Were the limit checked too late, the recursion could
    // use up the stack and end the whole test program, not just fail this test.
    const std::string tooDeep = "<?php " + std::string(300000, '{') + std::string(300000, '}');
    try
    {
        RoundTrip(XString(tooDeep.c_str()));
        // Reached when no exception was raised; an accepted text would otherwise pass without a
        // word.
        ADD_FAILURE() << "300000 nested blocks were accepted";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Blocks nest deeper than 1000 levels", S(e.GetMessage()));
        EXPECT_EQ(1, e.GetLocationLine());
    }
    // Exactly 1000 levels are still allowed: the limit refuses the level after it. The statement
    // in the middle makes the innermost block hold something.
    const std::string deep = "<?php " + std::string(1000, '{') + "$a = 1;" + std::string(1000, '}');
    EXPECT_EQ(deep, RoundTrip(XString(deep.c_str())));
    // The alternative syntax nests as blocks do, where it was read as one statement that the
    // importers read level by level, in time of the square of the depth.
    const auto nested = [](int levels) {
        // Openings and closings are gathered side by side and joined around one statement in the
        // middle.
        std::string opened, closed;
        for (int i = 0; i < levels; ++i)
        {
            // Two kinds of statement take turns, so the depth has to be counted across them and
            // not for each keyword on its own. Each opening has a line to itself, which makes the
            // line of a refusal easy to work out.
            opened += i % 2 ? "while ($b):\n" : "if ($a):\n";
            closed += i % 2 ? "endwhile;\n" : "endif;\n";
        }
        return "<?php\n" + opened + "$x = 1;\n" + closed;
    };
    try
    {
        RoundTrip(XString(nested(3000).c_str()));
        ADD_FAILURE() << "3000 nested if (...): were accepted";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Blocks nest deeper than 1000 levels", S(e.GetMessage()));
        EXPECT_EQ(1002, e.GetLocationLine());
    }
    // The same limit as for braces: 1000 levels of the ":" form pass and come back unchanged.
    EXPECT_EQ(nested(1000), RoundTrip(XString(nested(1000).c_str())));
}

namespace
{
// Each declaration of the tree in order, as "name=doc": the first annotation of the doc block it
// owns, "-" for none.
void CollectDocComments(CAstHierachyElement& parent, std::string& out)
{
    // Walks the children in order and goes down into them, adding to one string, so the result
    // lists the declarations in the order of the source.
    for (auto& child : parent.GetElementsList())
    {
        const std::string type = S(child->GetElementType());
        // An element that can't have children can't own a doc block either. For those the cast
        // gives null and the loop goes on to the next.
        auto* hierarchy = dynamic_cast<CAstHierachyElement*>(child.get());
        if (!hierarchy)
            continue;
        if (type == "class" || type == "function" || type == "variable")
        {
            // The dash stays if no block below fits, so a declaration without a doc comment still
            // has its place in the result.
            std::string doc = "-";
            for (auto& block : hierarchy->GetElementsList())
                if (S(block->GetElementType()) == "annotations" &&
                    S(block->GetAs<CAstAnnotations>().GetGroupBeginContent()).rfind("/**", 0) == 0)
                    for (auto& annotation : block->GetAs<CAstHierachyElement>().GetElementsList())
                        if (S(annotation->GetElementType()) == "annotation" && doc == "-")
                            doc = S(annotation->GetName());
            // Written before the walk goes deeper, so a class comes before its members: "C=-
            // id=D2".
            out += (out.empty() ? "" : " ") + S(child->GetName()) + "=" + doc;
        }
        // Annotation blocks hold no declarations, so there is nothing to gather in them. Other
        // elements with children are searched, blocks and functions included.
        if (type != "annotations" && type != "annotations-raw" && type != "annotations-standalone")
            CollectDocComments(*hierarchy, out);
    }
}
} // namespace

// A comment between any two words of a declaration, as PHP reads it: the declaration's doc comment
// is the last one read before its class body, its function name, the end of its property or
// constant item, or before "case"; those after go on to the next declaration, unless a body, a
// namespace or a declare comes first. The text is written back byte for byte, from the tree,
// after the tools on it and through the XML form.
TEST(PhpParser, CommentsBetweenTheWordsOfADeclaration)
{
    const struct
    {
        // The doc comments are numbered in order, D1, D2 and so on, so the expected name tells
        // which of them won.
        const char* text;
        const char* docs; // as PHP's reflection gives them
    } cases[] = {
        {"<?php class C { /** @D1 */ private /** @D2 */ int $id; }", "C=- id=D2"},
        {"<?php class C { private readonly /** @D1 */ int $a; #[A] /** @D2 */ private $b; }", "C=- a=D1 b=D2"},
        {"<?php class C { /** @D1 */ public /** @D2 */ static /** @D3 */ function f() {} }", "C=- f=D3"},
        {"<?php class C {\n  /** @D1 */ private /* c */ static // l\n  # h\n  int $a;\n}", "C=- a=D1"},
        {"<?php /** @D1 */ #[A] final /** @D2 */ class /** @D3 */ C /** @D4 */ extends /** @D5 */ B /** @D6 */ "
         "implements /** @D7 */ I /** @D8 */ {}",
         "C=D8"},
        {"<?php abstract /** @D1 */ class C { abstract /** @D2 */ public function f(); }", "C=D1 f=D2"},
        {"<?php /** @D1 */ function /** @D2 */ f /** @D3 */ () {}", "f=D2"},
        {"<?php class C { public function /** @D1 */ f /** @D2 */ (): /** @D3 */ int {} public $a; }", "C=- f=D1 a=-"},
        {"<?php class C { /** @D1 */ private int /** @D2 */ $a = /** @D3 */ [1, /** @D4 */ 2] /** @D5 */; "
         "private $b; }",
         "C=- a=D5 b=-"},
        {"<?php class C { private $a /** @D1 */, /** @D2 */ $b; public $c = 'x /** @D3 */'; }", "C=- a=D1 b=D2 c=-"},
        {"<?php class C { const /** @D1 */ K = /** @D2 */ 1; /** @D3 */ public /** @D4 */ const L = 2; }",
         "C=- K=D2 L=D4"},
        {"<?php class C { use /** @D1 */ T; public $a; }", "C=- a=D1"},
        {"<?php enum E /** @D1 */: /** @D2 */ string { /** @D3 */ case /** @D4 */ A = 'a'; case B; }",
         "E=D2 A=D3 B=D4"},
        {"<?php class C { public function __construct(private /** @D1 */ int $a, /** @D2 */ public $b) {} }",
         "C=- a=D1 b=D2 __construct=-"},
        // Without a body, a method leaves the doc comment after its name and its parameters'
        // variables to the next declaration; a body drops it, a parameter's variable takes it.
        {"<?php abstract class C { abstract function f /** @D1 */ (); abstract function g($x /** @D2 */); abstract "
         "function h(): /** @D3 */ int; public $a; }",
         "C=- f=- g=D1 h=D2 a=D3"},
        {"<?php abstract class C { abstract function f /** @D1 */ ($x); abstract function g(): int /** @D2 */; "
         "function i(): /** @D3 */ int {} public $a; }",
         "C=- f=- g=- i=D2 a=-"},
        {"<?php interface I { function f(): /** @D1 */ int; function g(); }", "I=- f=- g=D1"},
        {"<?php class C { function __construct /** @D1 */ (public $a, public $b) {} }", "C=- a=D1 __construct=-"},
        {"<?php function & /** @D1 */ f() {}", "&f=D1"},
        // Each item of a property list is a property of its own, also after a default value.
        {"<?php class C { private $a = 1, /** @D1 */ $b, $c = [1, 2], /** @D2 */ $d; }", "C=- a=- b=D1 c=- d=D2"},
        // A namespace, a declare and a braced block drop the doc comment before them.
        {"<?php /** @D1 */ namespace N; class K {} /** @D2 */ if (1) {} class L {} /** @D3 */ declare(ticks=1); "
         "class M {} /** @D4 */ use X; /** @D5 */ if (1) $a = 1; class O {}",
         "K=- L=- M=- a=- O=D5"},
        // A trait use's rules block drops the doc comments before and inside it; one without takes
        // none and leaves them to the next declaration.
        {"<?php class C { /** @D1 */ use T { f as g; } private $y; use U { /** @D2 */ u as v; } private $z; }",
         "C=- y=- z=-"},
        // A variable statement outside a class leaves its doc comment to the next declaration,
        // unless a closure's body, a brace in a string or an arrow function's parameter comes
        // first; a constant takes it.
        {"<?php /** @D1 */ $a = [1]; class K {} /** @D2 */ static $s = 1; function f() {} /** @D3 */ $b = "
         "function () { return 1; }; class L {} /** @D4 */ $c = fn ($x) => 1; class M {} /** @D5 */ $d = \"{$e}\"; "
         "class N {} /** @D6 */ const X = 1; class O {}",
         "a=- K=D1 s=- f=D2 b=- L=- c=- M=- d=- N=- X=D6 O=-"},
        // Each item of a constant list is a constant of its own.
        {"<?php class Q { const A = 1, /** @D1 */ B = 2; /** @D2 */ const C = [1, 2], E = 2; }",
         "Q=- A=- B=D1 C=D2 E=-"},
        {"<?php class C { /** @D1 */ private $p, $q; }", "C=- p=D1 q=-"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The plain way through the tree comes first, before any tool has touched it.
        EXPECT_EQ(c.text, RoundTrip(c.text));
        CPhpFileManipulator manipulator;
        ASSERT_TRUE(manipulator.ParseSourceBuffer(XString(c.text)));
        // The manipulator passes over statements it can't read. A skipped one would still be
        // written back unchanged, so the list has to be checked to know that each declaration was
        // really read.
        EXPECT_TRUE(manipulator.GetSkippedStatements().empty());
        {
            // Takes the still unfolded tree through XML into a new one and writes that, so a
            // comment between two words must have a place in the XML form too. The block keeps the
            // document and the second tree apart from the steps below.
            Velkor::CXmlManipulator document;
            CConvertAstToXml::Convert(*manipulator.GetAbstractSyntaxTree(), document, false);
            CAbstractSyntaxTree read;
            // The reader is given the factory for PHP elements, so that the second tree is built
            // from PHP's own element types.
            CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, read, nullptr);
            EXPECT_EQ(c.text, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(read)));
        }
        // Has to run before the optimizing, so that the new properties are there when doc comments
        // are handed out. The result is kept, as it decides whether the text can be compared at
        // the end.
        const bool promoted = manipulator.DeclarePromotedProperties() > 0;
        ASSERT_TRUE(manipulator.OptimizeAst()) << S(manipulator.GetLastFailure());
        std::string docs;
        CollectDocComments(manipulator.GetAbstractSyntaxTree()->GetRootHierarchyElement(), docs);
        // Compared on the optimized tree, where the annotation blocks have become children of
        // their declarations, which is where the helper looks for them.
        EXPECT_EQ(c.docs, docs);
        ASSERT_TRUE(manipulator.UnoptimizeAst());
        // Declared promoted properties are additions to the tree, so the text is compared with the
        // source just for the cases where none were declared.
        if (!promoted)
        {
            EXPECT_EQ(c.text, S(manipulator.SaveSourceString()));
        }
    }
}
