/*
 * Checks the tools that work on a PHP syntax tree: the updater walk, the cleaner, programming
 * marks, optimize and unoptimize, hashing and the reformatter. Trees come from PHP text, or from
 * small XML documents when a test needs an exact shape, and are read back as code, as XML or as a
 * list of element kinds. Optimize moves modifiers and annotation blocks into the declarations they
 * belong to; unoptimize returns the blocks, and the round trips demand the source text unchanged.
 * Marks must be computed before the reformatter runs, since they supply the text it lays out.
 */
#include "testHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsLayout.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterOptimize.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterProgrammingMarks.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterReformatter.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astElementHash.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>
#include <vector>

using namespace ProgramParser2Tests;

namespace
{
// Returns nothing because ASSERT needs a void function. A document that doesn't load ends only
// this helper: the failure is recorded and the caller goes on with the tree as it was.
void ToolsReadXml(const std::string& xml, CAbstractSyntaxTree& tree)
{
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath()));
    CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, tree, nullptr);
}

// Writes the text the elements already hold and computes no marks, so a tree read from XML shows
// little until the marks have been set.
std::string ToolsCode(CAbstractSyntaxTree& tree)
{
    return S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree));
}

// Two trees with the same text here agree in structure and in the properties that the document
// stores.
std::string ToolsXml(CAbstractSyntaxTree& tree)
{
    Velkor::CXmlManipulator document;
    CConvertAstToXml::Convert(tree, document, false);
    return S(document.SaveToBuffer(true));
}

// Lists the direct children only, whitespace elements included. The tests index into this same
// list, so the kinds also explain their index numbers.
std::string ToolsKinds(CAstHierachyElement& parent)
{
    std::string kinds;
    for (auto& child : parent.GetElementsList())
        kinds += (kinds.empty() ? "" : " ") + S(child->GetElementType());
    return kinds;
}

using VkTest::MessageOf;

// Records the walk: "name" for the hook, "name/" for the after-hook; answers from a table.
struct CRecordingUpdater : CAstUpdaterBase
{
    std::string trace;
    // A name that isn't in the table continues. An answer holds for each visit of the name, not
    // just for the first.
    std::map<std::string, TenmUpdaterResult> answers;
    std::map<std::string, TenmUpdaterResult> afterAnswers;
    std::map<std::string, std::string> removeOnVisit; // name -> name of a sibling to remove
    TenmUpdaterResult ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                        TAstElementsList::iterator position) override
    {
        const std::string name = S(element.GetName());
        trace += name + " ";
        auto remove = removeOnVisit.find(name);
        if (remove != removeOnVisit.end())
        {
            auto& list = parent.GetElementsList();
            for (auto it = list.begin(); it != list.end(); ++it)
                if (S((*it)->GetName()) == remove->second)
                {
                    // The loop has to end here, since the iterator of an erased element can't be
                    // advanced.
                    list.Erase(it);
                    break;
                }
        }
        auto answer = answers.find(name);
        return answer == answers.end() ? RESULT_CONTINUE : answer->second;
        (void)position;
    }
    TenmUpdaterResult ProceedAstElementAfter(CAstHierachyElement&, CAstElement& element,
                                             TAstElementsList::iterator) override
    {
        const std::string name = S(element.GetName());
        trace += name + "/ ";
        auto answer = afterAnswers.find(name);
        return answer == afterAnswers.end() ? RESULT_CONTINUE : answer->second;
    }
};
} // namespace

TEST(AstUpdaterWalk, RestartRules)
{
    // Only "a" has a child, so the trace shows whether the walk went down: "a1" is there or it is
    // not.
    const std::string xml =
        "<ast><class name='a'><unknown name='a1'/></class><unknown name='b'/><unknown name='c'/></ast>";
    struct stCase
    {
        const char* name;
        std::map<std::string, TenmUpdaterResult> answers;
        std::map<std::string, TenmUpdaterResult> afterAnswers;
        const char* expected;
    };
    // The table gives "a" the same answer on every visit, so a walk that didn't skip elements
    // already handled would restart without end. With RESULT_RESTART both "a1" and "a/" are
    // missing from the trace: neither the children nor the after-hook had their turn.
    const stCase cases[] = {
        {"all continue", {}, {}, "a a1 a1/ a/ b b/ c c/ "},
        {"continue and restart on the first child: children walked, then from the start, a skipped",
         {{"a", RESULT_CONTINUE_AND_RESTART}},
         {},
         "a a1 a1/ a/ b b/ c c/ "},
        {"restart: no children, no after-hook", {{"a", RESULT_RESTART}}, {}, "a b b/ c c/ "},
        {"after-hook restart resumes after the previous continue position",
         {},
         {{"b", RESULT_RESTART}},
         "a a1 a1/ a/ b b/ c c/ "},
    };
    for (const auto& item : cases)
    {
        CAbstractSyntaxTree tree;
        ToolsReadXml(xml, tree);
        // A new updater and tree for each case, because the trace only grows and a walk may change
        // the tree.
        CRecordingUpdater updater;
        updater.answers = item.answers;
        updater.afterAnswers = item.afterAnswers;
        EXPECT_TRUE(updater.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement()));
        EXPECT_EQ(item.expected, updater.trace) << item.name;
    }
    // A hook answer outside 1 to 3.
    CAbstractSyntaxTree tree;
    ToolsReadXml(xml, tree);
    CRecordingUpdater updater;
    updater.answers["b"] = TenmUpdaterResult(7);
    // The walk gets through "a" and "a1" first; the exception comes when the answer for "b" is
    // read, and its message is what is compared.
    EXPECT_EQ("Unknown enmResult value",
              MessageOf([&] { updater.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement()); }));
    // A root without children calls no hook.
    CAbstractSyntaxTree empty;
    CRecordingUpdater none;
    EXPECT_TRUE(none.ProceedHierarchyElementChilds(empty.GetRootHierarchyElement()));
    EXPECT_EQ("", none.trace);
}

TEST(AstUpdaterWalk, CodeCleaner)
{
    {
        CAbstractSyntaxTree tree;
        // Whitespace of each kind with nothing between, so that a walk which steps over the
        // neighbour of a removed element would leave some behind.
        ToolsReadXml("<ast><white-space content=' '/><new-line content='&#10;'/><indent content='  '/>"
                     "<white-space content=' '/></ast>",
                     tree);
        EXPECT_TRUE(CAstUpdaterCodeCleaner::RemoveAllWhitespaces(tree));
        EXPECT_EQ("", ToolsKinds(tree.GetRootHierarchyElement()));
    }
    {
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp("<?php\nfunction f() {\n    echo 1;\n    echo 2;  \n}\n/* note */\n", tree));
        EXPECT_TRUE(CAstUpdaterCodeCleaner::RemoveAllWhitespaces(tree));
        // The blanks in "function f" and "echo 1;" belong to the element's text and stay, while
        // those around the note in the comment go, as do the line breaks after "<?php" and between
        // the statements.
        EXPECT_EQ("<?phpfunction f(){echo 1;echo 2;}/*note*/", ToolsCode(tree));
    }
    {
        CAbstractSyntaxTree tree;
        ToolsReadXml("<ast><comment content='note' comment-start='//'/><annotations-orignal-location/>"
                     "<class name='A' content-before='class A' group-begin='{' group-end='}'>"
                     "<variable name='v' content-before='$v;'/></class></ast>",
                     tree);
        // Drops the text that can be worked out again, but keeps the elements and their
        // properties.
        EXPECT_TRUE(CAstUpdaterCodeCleaner::RemoveAllGeneratableContent(tree));
        auto& root = tree.GetRootHierarchyElement();
        EXPECT_EQ("comment annotations-orignal-location class", ToolsKinds(root));
        auto& comment = root.GetElementsList()[0].GetAs<CAstComment>();
        EXPECT_TRUE(IsNullBlock(comment.GetContent()));
        EXPECT_EQ("//", S(comment.GetCommentStart()));
        EXPECT_EQ("//", ToolsCode(tree)) << "only the comment start, a property, is written";
        // The name survives the cleaning, and from it the marks can write a header again.
        EXPECT_EQ("A", S(root.GetElementsList()[2].GetName()));
    }
}

TEST(AstProgrammingMarks, AnnotationValuesKeysAndDeclarations)
{
    // Values of digits alone, and lowercase true and null, are written bare. Anything else gets
    // double quotes, also "-1", "1.5", "TRUE" and the empty value. An encapsuler or divider given
    // in the tree wins over these choices. A key is quoted when it holds a blank or stands in an
    // array, where the divider becomes ":" instead of "=".
    const VkTest::stTextCase cases[] = {
        {"<annotation-value value='007'/>", "@A(007)"},
        {"<annotation-value value='42'/>", "@A(42)"},
        {"<annotation-value value='-1'/>", "@A(\"-1\")"},
        {"<annotation-value value='1.5'/>", "@A(\"1.5\")"},
        {"<annotation-value value='TRUE'/>", "@A(\"TRUE\")"},
        {"<annotation-value value=''/>", "@A(\"\")"},
        {"<annotation-value value='true'/>", "@A(true)"},
        {"<annotation-value value='null'/>", "@A(null)"},
        {"<annotation-value value='x' encapsuler=\"'\"/>", "@A('x')"},
        {"<annotation-key-value name='a key'><annotation-value value='v'/></annotation-key-value>",
         "@A(\"a key\"=\"v\")"},
        {"<annotation-key-value name='k' divider=':'><annotation-value value='v'/></annotation-key-value>",
         "@A(k:\"v\")"},
        {"<annotation-key-value name='options'><annotation-array><annotation-key-value name='unsigned'>"
         "<annotation-value value='true'/></annotation-key-value></annotation-array></annotation-key-value>",
         "@A(options={\"unsigned\":true})"},
    };
    for (const auto& item : cases)
    {
        CAbstractSyntaxTree tree;
        ToolsReadXml(std::string("<ast><annotation name='A'>") + item.given + "</annotation></ast>", tree);
        // Marks that are absent are also computed with true, although nothing in these trees is
        // flagged as modified.
        EXPECT_TRUE(CAstUpdaterComputeProgrammingMarks::ProceedAst(tree, true));
        EXPECT_EQ(item.expected, ToolsCode(tree)) << item.given;
    }
    const VkTest::stTextCase declarations[] = {
        {"<annotation name='Entity'/>", "@Entity"},
        {"<annotations-raw><annotation name='Entity'/></annotations-raw>", "/**@Entity */"},
        {"<comment content='one line'/>", "//one line"},
        {"<comment content='two&#10;lines'/>", "/*two\nlines*/"},
        {"<class name='A' extends='B' implements='C, D'/>", "class A extends B implements C, D{}"},
        {"<class name='T' type='trait'/>", "trait T{}"},
        {"<function name='f' parameters='$a' member-access-modifier='public static'/>",
         "public static function f($a){}"},
        {"<function name='f' interface='true' content-before='function f();'/>", "function f();"},
        {"<function name='f' interface='true'/>", "function f();"},
        {"<function name='f' content-before='function f($kept)'/>", "function f($kept){}"},
        {"<variable name='v' variable-assign=' = 1' member-access-modifier='private'/>", "private $v = 1;"},
        {"<namespace-current namespace='App\\Entity'/>", "namespace App\\Entity;"},
        {"<namespace-alias namespace='Doctrine\\ORM\\Mapping' alias='ORM'/>", "use Doctrine\\ORM\\Mapping as ORM;"},
        {"<namespace-alias namespace='strlen' type='function'/>", "use function strlen;"},
    };
    for (const auto& item : declarations)
    {
        CAbstractSyntaxTree tree;
        ToolsReadXml(std::string("<ast>") + item.given + "</ast>", tree);
        EXPECT_TRUE(CAstUpdaterComputeProgrammingMarks::ProceedAst(tree, true));
        EXPECT_EQ(item.expected, ToolsCode(tree)) << item.given;
    }
    // With the modified-only flag a class that has its braces keeps its header; one without gets both.
    CAbstractSyntaxTree tree;
    ToolsReadXml("<ast><class name='A' content-before='class   A' group-begin='{' group-end='}'/>"
                 "<class name='B' content-before='class   B'/></ast>",
                 tree);
    // A has its braces and so keeps "class   A" with three blanks; B has none and gets a new
    // header along with them.
    CAstUpdaterComputeProgrammingMarks::ProceedAst(tree, true);
    EXPECT_EQ("class   A{}class B{}", ToolsCode(tree));
    // With false the header of A is written anew too, and its three blanks become one.
    CAstUpdaterComputeProgrammingMarks::ProceedAst(tree, false);
    EXPECT_EQ("class A{}class B{}", ToolsCode(tree));
}

TEST(AstProgrammingMarks, AttributeGroupsStayAsParsed)
{
    const char* source = "<?php\nclass A\n{\n    #[ORM\\Column(type: 'string', length: 32)]\n    private $a;\n}\n";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(source, tree));
    CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
    // The whole tree is put under rewriting: the root is flagged here, and the next two calls pass
    // false so that they don't stop at unmodified parts.
    tree.GetRootHierarchyElement().SetModifiedFlag(true);
    CAstUpdaterComputeProgrammingMarks::ProceedAst(tree, false);
    CAstUpdaterReformatter::ProceedAst(tree, false, "\n", "    ", 80);
    // The last step, so the group is printed at its own place before the property and not inside
    // it.
    CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree);
    const std::string code = ToolsCode(tree);
    EXPECT_NE(std::string::npos, code.find("#[ORM\\Column(type: 'string', length: 32)]")) << code;
    EXPECT_EQ(std::string::npos, code.find("/**")) << code;
}

TEST(AstOptimize, ModifiersAndAnnotationBlocks)
{
    {
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp("<?php\nclass A\n{\n    public static function f() {}\n}\n", tree));
        EXPECT_TRUE(CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree));
        // The open tag and the line break come before the class, hence index 2.
        auto& klass = tree.GetRootHierarchyElement().GetElementsList()[2].GetAs<CAstClass>();
        // No modifiers element and no blank is left between the indent and the function: both were
        // taken into the function.
        EXPECT_EQ("new-line indent function new-line", ToolsKinds(klass));
        auto& function = klass.GetElementsList()[2];
        // The header text holds the modifiers as written, while the property below holds them
        // alone. The text stays what is printed, so the code doesn't change.
        EXPECT_EQ("public static function f()", S(function.GetContentBefore()));
        EXPECT_EQ("public static", S(function.GetMemberAccessModifier()));
        EXPECT_EQ("<?php\nclass A\n{\n    public static function f() {}\n}\n", ToolsCode(tree));
    }
    // Modifiers need a member after them. With nothing but a blank up to the end of the class,
    // optimize throws rather than drop them.
    EXPECT_EQ("Can't find any element for attaching member access", MessageOf([] {
                  CAbstractSyntaxTree tree;
                  ToolsReadXml("<ast><class name='A'><modifiers content='public'/><white-space content=' '/>"
                               "</class></ast>",
                               tree);
                  CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
              }));
    // A blank may stand between modifiers and member, but a command may not: the search stops
    // there even though a function follows, and the message names what was met.
    EXPECT_EQ("Found unexpected element type [command] with content [note] when searching for element owning member "
              "access modifier [public]",
              MessageOf([] {
                  CAbstractSyntaxTree tree;
                  ToolsReadXml("<ast><class name='A'><modifiers content='public'/><command content='note'/>"
                               "<function name='f'/></class></ast>",
                               tree);
                  CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
              }));
    {
        // PHP takes comments between the modifiers and the member: they stay in its text, out of its
        // access modifier.
        std::string const code = "<?php\nclass A\n{\n    public /* a */ static // b\n    function f() {}\n"
                                 "    var /* kept for old templates */ $legacy;\n}\n";
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp(code.c_str(), tree));
        EXPECT_TRUE(CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree));
        auto& klass = tree.GetRootHierarchyElement().GetElementsList()[2].GetAs<CAstClass>();
        std::vector<std::string> access;
        for (auto& element : klass.GetElementsList())
            if (element->GetElementType() == "function" || element->GetElementType() == "variable")
                access.push_back(S(element->GetMemberAccessModifier()));
        // The comments are left out of the property, and "var" is read as "public", which it means
        // in PHP.
        EXPECT_EQ(access, (std::vector<std::string>{"public static", "public"}));
        EXPECT_EQ(code, ToolsCode(tree));
    }
    // Two raw blocks before one function; a comment between a block and its function; a block
    // followed only by statements.
    const char* source = "<?php\nclass A\n{\n  /** @X */\n  /** @Y */\n  function f() {}\n  /** @Z */\n"
                         "  // note\n  public function g() {}\n  /** @W */\n  use T;\n}\n";
    // Four blocks, four outcomes to follow: X is left alone because Y comes after it, Y goes to f,
    // Z goes to g across the comment, and W stays alone because only "use T;" follows.
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(source, tree));
    EXPECT_TRUE(CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree));
    auto& klass = tree.GetRootHierarchyElement().GetElementsList()[2].GetAs<CAstClass>();
    const std::string kinds = ToolsKinds(klass);
    // Position 0 means that the list begins with these kinds; what comes after them is left open.
    // An annotations-orignal-location element marks the place a block was taken from.
    EXPECT_EQ(0u, kinds.find("new-line indent annotations-standalone new-line indent annotations-orignal-location "
                             "new-line indent function new-line indent annotations-orignal-location new-line indent "
                             "comment new-line indent function new-line indent annotations-standalone"))
        << kinds;
    // Each member line gives a line break, an indent and an element: X is at 2, the marker of Y at
    // 5 and f at 8.
    auto& f = klass.GetElementsList()[8].GetAs<CAstFunction>();
    ASSERT_TRUE(f.HasAnnotations());
    EXPECT_EQ("Y", S(f.GetOrAddAstAnnotations().GetElementsList()[0].GetName()));
    // The same count goes on after f: the marker of Z at 11, the comment at 14 and g at 17.
    auto& g = klass.GetElementsList()[17].GetAs<CAstFunction>();
    EXPECT_EQ("Z", S(g.GetOrAddAstAnnotations().GetElementsList()[0].GetName()));
    // Back: every block at its marker, also the one with a comment before its function.
    EXPECT_TRUE(CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree));
    EXPECT_EQ(source, ToolsCode(tree));
    // A block whose marker is gone lands after the nearest statement before its owner.
    {
        CAbstractSyntaxTree moved;
        ASSERT_TRUE(ParsePhp("<?php\nclass A\n{\n  /** @Z */\n  // note\n  function g() {}\n}\n", moved));
        CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(moved);
        auto& body = moved.GetRootHierarchyElement().GetElementsList()[2].GetAs<CAstHierachyElement>();
        // The class body begins with a line break, an indent and the marker, so index 2 is the
        // marker of Z.
        body.GetElementsList().Erase(std::next(body.GetElementsList().begin(), 2));
        CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(moved);
        EXPECT_EQ("<?php\nclass A\n{\n  \n  // note/** @Z */\n  function g() {}\n}\n", ToolsCode(moved));
    }
    // The kind annotations-standalone belongs to the optimized tree only, and unoptimize turns
    // such blocks back as well.
    EXPECT_EQ(std::string::npos, ToolsXml(tree).find("annotations-standalone"));
}

TEST(AstOptimize, DeclarationKeepsItsDocBlockAndItsAttributeGroup)
{
    // PHP gives a declaration the last doc comment and the attributes before it, in either order:
    // a class, a property with modifiers, a method, a promoted parameter's class around them.
    const char* source = "<?php\n/** @ORM\\Entity @ORM\\Table(name=\"notes\") */\n#[ApiResource]\nfinal class Note\n{\n"
                         "  /** @ORM\\Column */\n  // between\n  #[Groups(['x'])] private static $name;\n"
                         "  #[A] /** @B */ public function f() {}\n"
                         "  /** @Lost */ #[C] /** @D */ function g() {}\n}\n";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(source, tree));
    EXPECT_TRUE(CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree));
    // Lists the names of each annotations block in the owner, with a blank after each name and a
    // bar between blocks. That trailing blank is why the expected texts have two blanks before the
    // bar.
    auto blocks = [](CAstHierachyElement& owner) {
        std::string found;
        for (auto& child : owner.GetElementsList())
            if (child->GetElementType() == "annotations")
            {
                found += found.empty() ? "" : " | ";
                for (auto& annotation : child->GetAs<CAstHierachyElement>().GetElementsList())
                    if (annotation->GetElementType() == "annotation")
                        found += S(annotation->GetName()) + " ";
            }
        return found;
    };
    auto& root = tree.GetRootHierarchyElement();
    CAstHierachyElement* klass = nullptr;
    for (auto& child : root.GetElementsList())
        if (child->GetElementType() == "class")
            klass = &child->GetAs<CAstHierachyElement>();
    ASSERT_TRUE(klass);
    EXPECT_EQ("ORM\\Entity ORM\\Table  | ApiResource ", blocks(*klass));
    // The declaration has two blocks, and the one returned is the block that stands nearest to it:
    // the attribute group, not the doc block before it.
    EXPECT_EQ("ApiResource",
              S(klass->GetAs<CAstAnnotationAbleExtension>().GetOrAddAstAnnotations().GetElementsList()[0].GetName()));
    std::vector<std::string> members;
    for (auto& child : klass->GetElementsList())
        if (child->GetElementType() == "variable" || child->GetElementType() == "function")
            members.push_back(S(child->GetName()) + ": " + blocks(child->GetAs<CAstHierachyElement>()));
    // For g the order is doc block, group, doc block: @Lost is followed by another doc block and
    // stays outside, while C and D both belong to g.
    EXPECT_EQ((std::vector<std::string>{"name: ORM\\Column  | Groups ", "f: A  | B ", "g: C  | D "}), members);
    // The doc block before another one stays alone, as PHP leaves it.
    EXPECT_NE(std::string::npos, ToolsKinds(*klass).find("annotations-standalone")) << ToolsKinds(*klass);
    // The syntax-tree document keeps both blocks of each declaration, and both go back to where they were read.
    const std::string xml = ToolsXml(tree);
    CAbstractSyntaxTree read;
    ToolsReadXml(xml, read);
    // Writing the tree that was read gives the same document, so reading lost nothing that the
    // document stores.
    EXPECT_EQ(xml, ToolsXml(read));
    // The tree read from XML has to give the source back too, so the markers and blocks in the
    // document must be enough to find each place.
    for (CAbstractSyntaxTree* optimized : {&tree, &read})
    {
        EXPECT_TRUE(CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(*optimized));
        EXPECT_EQ(source, ToolsCode(*optimized));
    }
}

TEST(AstOptimize, DocBlockBetweenAttributeGroupsIsTheDeclarationsDocComment)
{
    // PHP gives a declaration every attribute group before it and its last doc comment, also where a
    // doc comment stands between two groups; a plain comment between groups, "/**x" among them,
    // keeps the groups one block.
    struct stCase
    {
        // Names the case in the failure messages.
        const char* what;
        std::string source;
        std::string blocks; // the declaration's blocks, each its annotations' names
        // Whether a doc block is left over among the declaration's siblings because a later one
        // took its place.
        bool standalone;
    };
    const std::vector<stCase> cases = {
        {"a class", "<?php\n#[A]\n/**\n * @ORM\\Entity\n */\n#[B(['x'])]\nfinal class X {}\n", "A | ORM\\Entity | B",
         false},
        {"a property with a line comment after the doc block",
         "<?php\nclass X {\n    #[A] /** @ORM\\Column */\n    // why\n    #[B] private ?int $p = null;\n}\n",
         "A | ORM\\Column | B", false},
        {"a method",
         "<?php\nclass X {\n    #[A]\n    /** @ORM\\PrePersist */\n    #[B]\n    public function f() {}\n}\n",
         "A | ORM\\PrePersist | B", false},
        {"the doc block before another one stays alone", "<?php\n/** @Lost */ #[A] /** @D */ #[B] #[C] class X {}\n",
         "A | D | B C", true},
        {"plain comments between groups", "<?php\n#[A] /* one */ /**x two */ #[B]\n/** @D */ class X {}\n", "A B | D",
         false},
        {"alternating groups keep their order, a doc block before another one left out",
         "<?php\n#[A] /** @D1 */ #[B] /** @D2 */ #[C] class X {}\n", "A | B | D2 | C", true},
        {"a declaration before parts the blocks of the next one",
         "<?php\n/** @P */ #[Q] class Y {}\n/** @D */ #[A] /** @E */ #[B] class X {}\n", "A | E | B", true},
    };
    // Here the names are joined without a trailing blank, so blocks read "A | B C".
    auto blocks = [](CAstHierachyElement& owner) {
        std::string found;
        for (auto& child : owner.GetElementsList())
            if (child->GetElementType() == "annotations")
            {
                std::string names;
                for (auto& annotation : child->GetAs<CAstHierachyElement>().GetElementsList())
                    if (annotation->GetElementType() == "annotation")
                        names += (names.empty() ? "" : " ") + S(annotation->GetName());
                found += (found.empty() ? "" : " | ") + names;
            }
        return found;
    };
    for (const auto& c : cases)
    {
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp(XString(c.source.c_str()), tree)) << c.what;
        EXPECT_TRUE(CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree)) << c.what;
        // scope is the element whose list holds the declaration and any block left alone; it
        // starts as the root.
        CAstHierachyElement* scope = &tree.GetRootHierarchyElement();
        CAstHierachyElement* owner = nullptr;
        // The last class wins, which picks X where Y comes before it.
        for (auto& child : scope->GetElementsList())
            if (child->GetElementType() == "class")
                owner = &child->GetAs<CAstHierachyElement>();
        ASSERT_TRUE(owner) << c.what;
        // When the class has a member, the member is the declaration under test and the class
        // becomes its scope. The comma sets scope from the old owner first; the other way round it
        // would point at the member. The loop keeps walking the list it began with, although owner
        // changes, and no case has more than one member.
        for (auto& child : owner->GetElementsList())
            if (child->GetElementType() == "variable" || child->GetElementType() == "function")
                scope = owner, owner = &child->GetAs<CAstHierachyElement>();
        EXPECT_EQ(c.blocks, blocks(*owner)) << c.what;
        EXPECT_EQ(c.standalone, ToolsKinds(*scope).find("annotations-standalone") != std::string::npos)
            << c.what << ": " << ToolsKinds(*scope);
        // The syntax-tree document reads the blocks back; each goes back to where it was read.
        const std::string xml = ToolsXml(tree);
        CAbstractSyntaxTree read;
        ToolsReadXml(xml, read);
        // Compared as documents, before unoptimize changes either tree.
        EXPECT_EQ(xml, ToolsXml(read)) << c.what;
        // Both trees are taken back, the parsed one and the one read from XML, and each must give
        // the source exactly.
        for (CAbstractSyntaxTree* optimized : {&tree, &read})
        {
            EXPECT_TRUE(CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(*optimized)) << c.what;
            EXPECT_EQ(c.source, ToolsCode(*optimized)) << c.what;
        }
    }
}

TEST(AstHashing, MethodsMapsAndLengths)
{
    CAbstractSyntaxTree tree;
    ToolsReadXml("<ast><class name='User' full-name='App\\User'><function name='save' full-name='App\\User\\save'/>"
                 "<unknown content='echo 1;'/><unknown content='echo 1;'/></class>"
                 "<code-block content-before='a' content='b'/><white-space content=' '/>"
                 "<annotations-raw><annotation name='A' full-name='N\\A'><annotation-value value='1'/>"
                 "</annotation></annotations-raw></ast>",
                 tree);
    // Full names whose hash must include their children. The set is filled further below and that
    // changes later results, so the calculator looks at this very set, which must outlive it.
    std::set<XString> deep;
    CAstHashCalculator calculator(deep);
    auto& root = tree.GetRootHierarchyElement();
    auto& klass = root.GetElementsList()[0].GetAs<CAstHierachyElement>();
    // The hash is the kind, "#" and what identifies the element: the name for a class, but the
    // full name for the function below.
    EXPECT_EQ("class#User", S(calculator.CalculateHash(klass)));
    EXPECT_EQ("function#App\\User\\save", S(calculator.CalculateHash(klass.GetElementsList()[0])));
    EXPECT_EQ("unknown#echo 1;", S(calculator.CalculateHash(klass.GetElementsList()[1])));
    // Only the content counts here; the content-before "a" is left out.
    EXPECT_EQ("code-block#b", S(calculator.CalculateHash(root.GetElementsList()[1])));
    // Nothing but the kind, so two such blocks under one parent would have the same hash.
    EXPECT_EQ("annotations-raw", S(calculator.CalculateHash(root.GetElementsList()[3])));
    auto& annotation = root.GetElementsList()[3].GetAs<CAstHierachyElement>().GetElementsList()[0];
    // Taken while the set is still empty, for comparison with the hash after the name is added.
    const std::string shallow = S(calculator.CalculateHash(annotation));
    deep.insert("N\\A");
    EXPECT_NE(shallow, S(calculator.CalculateHash(annotation))) << "a deep-hash name adds the children";
    CAstNamespaceCurrent listing;
    listing.SetContentBefore("cb");
    listing.SetContent("c");
    // Method 0 listing with neither name nor full name.
    CAstCommand command;
    command.SetContentBefore("x");
    command.SetContent("y");
    // An element without a name is identified by its texts, each after its label, and the kind
    // isn't part of it.
    EXPECT_EQ("content-before#x#content#y", S(calculator.CalculateHash(command)));

    CAstElementsHashMap map(tree, calculator);
    // The lookup works before a pass over the whole tree has run, so the map hashes the children
    // of the parent when they are first asked for.
    CAstElement* first = map.FindAstElementFromHashMap(klass, "unknown#echo 1;");
    EXPECT_EQ(&klass.GetElementsList()[1], first) << "duplicates resolve to the first added";
    map.CalculateHashForAst();
    EXPECT_EQ(first, map.FindAstElementFromHashMap(klass, "unknown#echo 1;"));
    // Two statements share this hash. The first lookup entered both and the pass over the tree
    // entered them again, 2 + 2 = 4, so a caller has to expect the same element more than once.
    EXPECT_EQ(4u, map.FindAllAstElementsFromHashMap(klass, "unknown#echo 1;").size());
    // The statements are under the class, and a search in the root doesn't go down to them.
    EXPECT_FALSE(map.ExistsHashInParent(root, "unknown#echo 1;")) << "one entry per parent";
    // A hash that isn't found is an exception here, with the hash in its message.
    EXPECT_EQ("Can't find hash element [nothing] for passed HierarchyElement",
              MessageOf([&] { map.GetAstElementFromHashMap(root, "nothing"); }));

    CAstContentLengthCounter counter;
    klass.SetContentBefore("class User");
    // "class User" is 10 characters and the two "echo 1;" are 7 each; the function has no text yet
    // and adds 0.
    EXPECT_EQ(10 + 14, counter.GetOrCalculateContentLength(klass)) << "children summed, own content ignored";
    klass.SetContentBefore("changed");
    // The new header has only 7 characters, but the length was stored at the first call. After a
    // change to the tree a new counter is needed.
    EXPECT_EQ(24, counter.GetOrCalculateContentLength(klass)) << "kept for the counter's life";
}

namespace
{
// Collects the failures instead of reporting them, so that each caller decides how many to show.
// checked counts the files that got through both steps, whether their text matched or not.
std::vector<std::string> ToolsOptimizeRoundTrip(const std::vector<std::string>& files, size_t& checked)
{
    std::vector<std::string> failures;
    checked = 0;
    for (const auto& file : files)
    {
        const std::string source = ReadTestFile(file);
        CAbstractSyntaxTree tree;
        // A file that doesn't parse is passed over: it is neither a failure nor counted.
        if (!ParsesAsPhp(source, tree))
            continue;
        try
        {
            CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
            CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree);
        }
        catch (const Velkor::CException& exception)
        {
            failures.push_back(file + ": " + S(exception.GetMessage()));
            // An exception ends only this file, and the rest of the list is still tried.
            continue;
        }
        ++checked;
        if (ToolsCode(tree) != source)
            failures.push_back("text differs after optimize and unoptimize: " + file);
    }
    return failures;
}

} // namespace

TEST(AstOptimize, CheckedInCorpusRoundTrips)
{
    const std::vector<std::string> files = CheckedInPhpFiles();
    size_t checked = 0;
    for (const auto& failure : ToolsOptimizeRoundTrip(files, checked))
        ADD_FAILURE() << failure;
    // Without a lower bound an empty list, or one where nothing parsed, would pass.
    EXPECT_GE(checked, 15u);
}

TEST(InstalledCorpus, OptimizeThenUnoptimizeGivesTheTextBack)
{
    // Only the presence of the variable counts, so a value of 0 runs the test too. GTEST_SKIP
    // returns from the test at once.
    if (!std::getenv("VK_PHP_CORPUS"))
        GTEST_SKIP() << "set VK_PHP_CORPUS=1 (the corpus CTest label does)";
    const auto files = InstalledPhpFiles();
    // A machine with few PHP files fails here and doesn't pass on a small sample.
    ASSERT_GT(files.size(), 1000u);
    size_t checked = 0;
    const auto failures = ToolsOptimizeRoundTrip(files, checked);
    // Shows at most 30 failures to keep the log readable; the check below still gives the full
    // number.
    for (size_t i = 0; i < failures.size() && i < 30; ++i)
        ADD_FAILURE() << failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked;
    EXPECT_GT(checked, 1000u);
}

TEST(AstReformatter, Layouts)
{
    struct stCase
    {
        const char* name;
        const char* xml;
        // The longest line an annotation may take before it is split.
        long width;
        const char* expected;
    };
    // The Column annotation of the second case takes 85 characters on one line, over its width of
    // 80, so each argument gets its own line. In the third it takes 34 and stays whole. In the
    // last the comment entry alone takes 44, over a width of 40, so the array is opened as well.
    const stCase cases[] = {
        {"class with two methods", "<ast><class name='A'><function name='f'/><function name='g'/></class></ast>", 80,
         "class A\n{\n  function f()\n  {\n  }\n  function g()\n  {\n  }\n}"},
        {"short annotation inline, long one split one argument per line, doc-block lines",
         "<ast><class name='E'><annotations-raw><annotation name='ORM\\Id'/><annotation name='ORM\\Column'>"
         "<annotation-key-value name='type'><annotation-value value='string'/></annotation-key-value>"
         "<annotation-key-value name='length'><annotation-value value='255'/></annotation-key-value>"
         "<annotation-key-value name='name'><annotation-value value='a_rather_long_column_name_for_the_test'/>"
         "</annotation-key-value></annotation></annotations-raw><variable name='v'/></class></ast>",
         80,
         "class E\n{\n  /**\n   * @ORM\\Id\n   * @ORM\\Column(\n   *   type=\"string\",\n   *   length=255,\n"
         "   *   name=\"a_rather_long_column_name_for_the_test\"\n   * )\n   */\n  $v;\n}"},
        {"an annotation that fits stays on one line",
         "<ast><annotations-raw><annotation name='Column'><annotation-key-value name='type'>"
         "<annotation-value value='string'/></annotation-key-value><annotation-key-value name='length'>"
         "<annotation-value value='255'/></annotation-key-value></annotation></annotations-raw></ast>",
         80, "/**\n * @Column(type=\"string\", length=255)\n */"},
        {"a long array: entries one level deeper than the key, the brace at the key's indent",
         "<ast><annotations-raw><annotation name='Table'><annotation-key-value name='options'><annotation-array>"
         "<annotation-key-value name='comment'><annotation-value value='the products that the shop sells'/>"
         "</annotation-key-value><annotation-key-value name='charset'><annotation-value value='utf8'/>"
         "</annotation-key-value></annotation-array></annotation-key-value><annotation-key-value name='name'>"
         "<annotation-value value='products'/></annotation-key-value></annotation></annotations-raw></ast>",
         40,
         "/**\n * @Table(\n *   options={\n *     \"comment\":\"the products that the shop sells\",\n"
         " *     \"charset\":\"utf8\"\n *   },\n *   name=\"products\"\n * )\n */"},
    };
    for (const auto& item : cases)
    {
        CAbstractSyntaxTree tree;
        ToolsReadXml(item.xml, tree);
        // With true the reformatter works on modified parts only, and these trees come from XML
        // without such flags, so the root is flagged by hand.
        tree.GetRootHierarchyElement().SetModifiedFlag(true);
        // Sets the braces, quotes and comment marks; the reformatter then only places line breaks
        // and indents among them.
        CAstUpdaterComputeProgrammingMarks::ProceedAst(tree, true);
        EXPECT_TRUE(CAstUpdaterReformatter::ProceedAst(tree, true, "\n", "  ", item.width));
        EXPECT_EQ(item.expected, ToolsCode(tree)) << item.name;
    }
}

TEST(AstReformatter, LearnedStyleAndUnmodifiedTrees)
{
    // Line ends of "\r\n" and a tab as indent, unlike the "\n" and two blanks passed to the
    // reformatter, so the result shows which style it follows.
    const char* source = "<?php\r\nclass A\r\n{\r\n\tpublic $a;\r\n}\r\n";
    {
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp(source, tree));
        EXPECT_TRUE(CAstUpdaterReformatter::ProceedAst(tree, true, "\n", "  ", 80));
        EXPECT_EQ(source, ToolsCode(tree)) << "nothing modified, nothing changed";
    }
    // A fresh tree of the same source, now with something modified in it.
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(source, tree));
    auto& klass = tree.GetRootHierarchyElement().GetElementsList()[2].GetAs<CAstHierachyElement>();
    Velkor::CXmlManipulator added;
    // Only the two new variables are flagged, so the lines already there must stay as they are.
    ASSERT_TRUE(added.LoadFromBuffer(XString("<ast><variable name='b' ast-modified='true'/>"
                                             "<variable name='c' ast-modified='true'/></ast>"),
                                     Velkor::CFilePath()));
    // This form of Convert adds the elements to the given parent, after the children it has.
    CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), added, tree, klass, nullptr);
    CAstUpdaterComputeProgrammingMarks::ProceedAst(tree, true);
    EXPECT_TRUE(CAstUpdaterReformatter::ProceedAst(tree, true, "\n", "  ", 80));
    // The new lines use the tab and "\r\n" found in the source, not the arguments. The line break
    // that stood before the closing brace now comes before $b, so $b needs only its indent, and $c
    // gets a break and an indent.
    EXPECT_EQ("<?php\r\nclass A\r\n{\r\n\tpublic $a;\r\n\t$b;\r\n\t$c;}\r\n", ToolsCode(tree));
}
