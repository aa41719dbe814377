/*
 * Merges one PHP syntax tree into another and checks the resulting text, first on trees parsed
 * from short sources, then through CPhpFileManipulator on files. MergeTexts carries two sources
 * through parse, optional optimize, rules, merge and code generation, and a table of scenarios
 * compares what it gives. The file tests write into a MergeFolder that is removed when the test
 * ends, and compare results as raw bytes. The full path for a file is parse, optimize both trees,
 * merge, unoptimize, reformat and save. Failures are checked by the message, file and line that
 * the exception or the manipulator carries.
 */
#include "testHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterOptimize.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterProgrammingMarks.h"
#include "vkLibraries/vkProgramParser2/ast/compareAndMerge/astMerge.h"
#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "testing/vkTestCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

using namespace ProgramParser2Tests;

namespace
{
// Gives the destination's text after the merge. Failed steps are recorded with EXPECT and the run
// goes on, because gtest's ASSERT macros can't be used in a function that returns a value.
std::string MergeTexts(const char* source, const char* destination, const std::function<void(CAstMergeRules&)>& setup,
                       bool optimize = false)
{
    CAbstractSyntaxTree sourceTree, destinationTree;
    EXPECT_TRUE(ParsePhp(source, sourceTree));
    EXPECT_TRUE(ParsePhp(destination, destinationTree));
    if (optimize)
    {
        // Both trees are brought into the optimized form, so that an annotations block sits inside
        // its owner on both sides and can be matched there.
        CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(sourceTree);
        CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(destinationTree);
    }
    CAstMergeRules rules;
    // A nullptr setup makes an empty std::function, which tests false; the merge then runs on the
    // rules a new CAstMergeRules starts with.
    if (setup)
        setup(rules);
    stAstMergeRulesVisitor visitor(rules);
    CAstMerge merge(visitor, sourceTree, destinationTree);
    EXPECT_TRUE(merge.Merge());
    if (optimize)
        CAstUpdaterComputeProgrammingMarks::ProceedAst(destinationTree, true);
    return S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(destinationTree));
}

// Binary mode keeps line ends as they are, for byte comparisons. A file that can't be opened gives
// "" and no error.
std::string MergeReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Owns a scratch folder for the length of one test. Keep it a local that isn't copied, since the
// destructor of a copy would remove the folder too.
struct MergeFolder
{
    MergeFolder()
    {
        // mkdtemp writes the folder's final name over the six X characters, so it needs a writable
        // array and not a string literal.
        char folder[] = "/tmp/vk-merge-XXXXXX";
        path = ::mkdtemp(folder) ? folder : "";
    }
    ~MergeFolder() { std::filesystem::remove_all(path); }
    // Only joins the path and creates nothing; the name may hold a subfolder, as "ast/tree.xml"
    // does below.
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};
} // namespace

TEST(AstMerge, Scenarios)
{
    // In the rule calls below the second action decides about elements that only the destination
    // has: RULE_KEEP leaves them in, RULE_MERGE removes them.
    const auto M = RULE_MERGE;
    const auto K = RULE_KEEP;
    // An undefined action gives no answer and passes the question on to the next older rule.
    const auto U = RULE_UNDEFINED;
    struct stCase
    {
        const char* name;
        const char* source;
        const char* destination;
        std::function<void(CAstMergeRules&)> setup;
        bool optimize;
        // Compared exactly, layout included. A removed element leaves the line break and indent
        // around it, and an inserted one brings none, hence "function h() {}function g() {}".
        const char* expected;
    };
    // The two equal statements can't be told apart by their text. If the merge took the second for
    // missing or for excess, the output would gain or lose an "echo 1;".
    const char* twoEchoes = "<?php\nfunction f()\n{\n    echo 1;\n    echo 1;\n    echo 2;\n}\n";
    const stCase cases[] = {
        {"an identical copy changes nothing, repeated statements included", twoEchoes, twoEchoes, nullptr, false,
         twoEchoes},
        {"a missing method is appended to its class",
         "<?php\nclass A\n{\n    function f() {}\n    function g() {}\n}\n",
         "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n",
         [](CAstMergeRules& r) { r.SetDefaultRule(M, K, M, K); }, false,
         "<?php\nclass A\n{\n    function f() {}\n    function h() {}function g() {}\n}\n"},
        {"excess removed by the default rule", "<?php\nclass A\n{\n    function f() {}\n}\n",
         "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n", nullptr, false,
         "<?php\nclass A\n{\n    function f() {}\n    \n}\n"},
        {"missing statements go after their shared predecessor, the second after the first",
         "<?php\nfunction f()\n{\n    echo 1;\n    echo 2;\n    echo 3;\n    echo 9;\n}\n",
         "<?php\nfunction f()\n{\n    echo 1;\n    echo 9;\n}\n", nullptr, false,
         "<?php\nfunction f()\n{\n    echo 1;echo 2;echo 3;\n    echo 9;\n}\n"},
        {"a missing alias goes after the last alias", "<?php\nnamespace App;\nuse A\\B;\nuse C\\D;\nclass X {}\n",
         "<?php\nnamespace App;\nuse A\\B;\nuse E\\F;\nclass X {}\n",
         [](CAstMergeRules& r) { r.SetDefaultRule(M, K, M, K); }, false,
         "<?php\nnamespace App;\nuse A\\B;\nuse E\\F;use C\\D;\nclass X {}\n"},
        {"a missing annotations block goes first in its owner", "<?php\n/** @ORM\\Id */\nfunction f() { echo 1; }\n",
         "<?php\nfunction f() { echo 1; }\n", nullptr, true, "<?php\nfunction f() {/**@ORM\\Id */ echo 1; }\n"},
        {"rules added later answer first", "<?php\nclass A\n{\n    function f() {}\n}\n",
         "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n",
         [](CAstMergeRules& r) {
             // Both rules match function h, which only the destination has. This older one would
             // remove it; the one added next keeps it, and h is in the expected text.
             r.AddRuleByType(true, "function", M, M, M, K);
             r.AddRuleByType(true, "function", M, K, M, K);
         },
         false, "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n"},
        {"an undefined action falls through to older rules", "<?php\nclass A\n{\n    function f() {}\n}\n",
         "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n",
         [](CAstMergeRules& r) {
             // The later rule matches h as a function but leaves every action undefined, so this
             // older rule by name still answers, and its RULE_KEEP saves h.
             r.AddRuleByName(true, "h", M, K, M, K);
             r.AddRuleByType(true, "function", U, U, U, U);
         },
         false, "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n"},
        {"and then to the default rule", "<?php\nclass A\n{\n    function f() {}\n}\n",
         "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n",
         [](CAstMergeRules& r) {
             // No older rule is left to ask here, so the default decides. Without this line h
             // would be removed, as in the excess case above.
             r.SetDefaultRule(M, K, M, K);
             r.AddRuleByType(true, "function", U, U, U, U);
         },
         false, "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n"},
        {"ClearRules keeps the default rule as last set", "<?php\nclass A\n{\n    function f() {}\n}\n",
         "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n",
         [](CAstMergeRules& r) {
             r.SetDefaultRule(M, K, M, K);
             // This rule would remove h. After ClearRules it is gone while the default set before
             // it still holds, so h stays.
             r.AddRuleByType(true, "function", M, M, M, K);
             r.ClearRules();
         },
         false, "<?php\nclass A\n{\n    function f() {}\n    function h() {}\n}\n"},
        {"a parent-type rule applies only under that parent kind; with false it takes the other element kinds",
         "<?php\nclass A\n{\n    function f() {}\n}\nfunction g() {}\n",
         "<?php\nclass A\n{\n    function f() {}\n    public $v;\n    function h() {}\n}\nfunction g() {}\nfunction "
         "k() {}\n",
         [](CAstMergeRules& r) {
             // The default removes what only the destination has, and the rule below keeps it for
             // children of a class that are not functions. So $v stays, h goes because it is a
             // function, and k goes because its parent is not a class.
             r.SetDefaultRule(M, M, M, K);
             r.AddParentTypeRuleByType(false, "class", "function", M, K, M, K);
         },
         false, "<?php\nclass A\n{\n    function f() {}\n    public $v;\n    \n}\nfunction g() {}\n\n"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(item.expected, MergeTexts(item.source, item.destination, item.setup, item.optimize)) << item.name;
}

TEST(AstMerge, AFailedMergeLeavesTheDestinationAsItWas)
{
    // A visitor whose replacement names an element that is not where it says: the replacement
    // phase fails after the insertions of the first phase.
    struct CBrokenVisitor : stAstMergeVisitor
    {
        // It belongs to neither tree, so the merge can't find it at the place the record names.
        CAstFunction stranger;
        TenmCompareResult onElementsEqual(stVisitorElementInfoStruct& info) override
        {
            // A changed copy is queued, so the record that the merge passed in stays as it was.
            stVisitorElementInfoStruct broken = info;
            broken.pDestinationElement = &stranger;
            m_different.push_back(broken);
            return COMPARE_RESULT_HANDLED;
        }
    };
    const char* destination = "<?php\nclass A\n{\n    function f() {}\n}\n";
    CAbstractSyntaxTree sourceTree, destinationTree;
    // The source's "echo 1;" is missing from the destination, which gives the first phase
    // something to insert that must be taken back.
    ASSERT_TRUE(ParsePhp("<?php\necho 1;\nclass A\n{\n    function f() {}\n}\n", sourceTree));
    ASSERT_TRUE(ParsePhp(destination, destinationTree));
    CBrokenVisitor visitor;
    CAstMerge merge(visitor, sourceTree, destinationTree);
    EXPECT_THROW(merge.Merge(), Velkor::CException);
    // The unchanged text shows that the insertion was undone: had it stayed, the text would hold
    // "echo 1;".
    EXPECT_EQ(destination, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(destinationTree)));
}

TEST(PhpFileManipulator, FilesAndFailures)
{
    // The blocks below share this folder and build on each other's files: copy.php and
    // ast/tree.xml from the first block are needed by later ones, so their order matters.
    MergeFolder folder;
    const std::string entity = VK_TEST_DATA_DIR "/annotations/ProductOrm.php";
    const std::string source = MergeReadFile(entity);
    {
        CPhpFileManipulator manipulator;
        EXPECT_TRUE(manipulator.ParseSourceFile(Velkor::CFilePath(entity.c_str())));
        EXPECT_TRUE(manipulator.SaveSourceFile(Velkor::CFilePath(folder.File("copy.php").c_str())));
        EXPECT_EQ(source, MergeReadFile(folder.File("copy.php")));
        // The new folder has no "ast" subfolder, so the save has to create it.
        EXPECT_TRUE(manipulator.SaveAstFile(Velkor::CFilePath(folder.File("ast/tree.xml").c_str()), false));
        EXPECT_EQ(std::string::npos, MergeReadFile(folder.File("ast/tree.xml")).find("ast-modified"));
        EXPECT_TRUE(manipulator.ParseSourceFile(Velkor::CFilePath(entity.c_str())));
        // The manipulator keeps its tree from one parse to the next, so a separate source needs a
        // separate manipulator.
        EXPECT_EQ(source + source, S(manipulator.SaveSourceString())) << "a second parse appends";
        // Marks the elements as modified, which the tree file shows when it is saved with true.
        manipulator.InvalidateAllElements();
        EXPECT_TRUE(manipulator.SaveAstFile(Velkor::CFilePath(folder.File("modified.xml").c_str()), true));
        const std::string modified = MergeReadFile(folder.File("modified.xml"));
        // grep -c counts lines, not matches, and '<[a-z]' passes over lines that hold only a
        // closing tag or the XML declaration.
        EXPECT_EQ(VkTest::CommandOutput("grep -c '<[a-z]' " + folder.File("modified.xml")),
                  VkTest::CommandOutput("grep -c 'ast-modified=\"true\"' " + folder.File("modified.xml")))
            << "every element but the document root carries the flag";
    }
    {
        CPhpFileManipulator fresh;
        // This manipulator sees only the tree file, so equal bytes below show that the document
        // also keeps whitespace and comments.
        EXPECT_TRUE(fresh.LoadAstFile(Velkor::CFilePath(folder.File("ast/tree.xml").c_str())));
        EXPECT_TRUE(fresh.SaveSourceFile(Velkor::CFilePath(folder.File("again.php").c_str())));
        EXPECT_EQ(source, MergeReadFile(folder.File("again.php")));
    }
    {
        CPhpFileManipulator missing;
        // An absent source is told by the return value, while the failed saves below throw.
        EXPECT_FALSE(missing.ParseSourceFile(Velkor::CFilePath(folder.File("none.php").c_str())));
    }
    // A save below a regular file fails, with the trace line naming the parsed file.
    {
        CPhpFileManipulator manipulator;
        ASSERT_TRUE(manipulator.ParseSourceFile(Velkor::CFilePath(entity.c_str())));
        // copy.php is a regular file, so no folder can be made at that path and the save must
        // fail.
        const std::string blocked = folder.File("copy.php") + "/below.php";
        try
        {
            manipulator.SaveSourceFile(Velkor::CFilePath(blocked.c_str()));
            // Reached only when the save returns without throwing.
            ADD_FAILURE() << "no error";
        }
        catch (const Velkor::CException& exception)
        {
            EXPECT_NE(std::string::npos, S(exception.GetTraceData()).find("Error parsing PHP file [" + entity + "]"))
                << S(exception.GetTraceData());
            // The location is the parsed source, not the target that couldn't be written.
            EXPECT_EQ(entity, S(exception.GetLocationFile()));
        }
        EXPECT_THROW(manipulator.SaveAstFile(Velkor::CFilePath(blocked.c_str()), false), Velkor::CException);
    }
    {
        CPhpFileManipulator unparsed;
        try
        {
            // Nothing was parsed, so the name between the brackets of the trace line is empty.
            unparsed.SaveAstFile(Velkor::CFilePath((folder.File("copy.php") + "/x.xml").c_str()), false);
            ADD_FAILURE() << "no error";
        }
        catch (const Velkor::CException& exception)
        {
            EXPECT_NE(std::string::npos, S(exception.GetTraceData()).find("Error parsing PHP file []"))
                << S(exception.GetTraceData());
        }
    }
}

TEST(PhpFileManipulator, MergeIntoTheHandWrittenEntity)
{
    MergeFolder folder;
    const std::string entity = VK_TEST_DATA_DIR "/annotations/ProductOrm.php";
    const std::string original = MergeReadFile(entity);
    // Same namespace and class name as the entity, so the classes are matched and only the
    // property and its getter are new.
    const std::string generated =
        "<?php\n\nnamespace App\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n"
        "class ProductOrm\n{\n    /** @ORM\\Column(type=\"integer\") */\n    private $stock;\n\n"
        "    public function getStock()\n    {\n        return $this->stock;\n    }\n}\n";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is parsed.
    std::ofstream(folder.File("generated.php"), std::ios::binary) << generated;
    CPhpFileManipulator handWritten, fresh, copy;
    ASSERT_TRUE(handWritten.ParseSourceFile(Velkor::CFilePath(entity.c_str())));
    ASSERT_TRUE(fresh.ParseSourceFile(Velkor::CFilePath(folder.File("generated.php").c_str())));
    handWritten.OptimizeAst();
    fresh.OptimizeAst();
    CAstMergeRules rules;
    // RULE_KEEP in second place protects the handwritten members that the generated class lacks.
    rules.SetDefaultRule(RULE_MERGE, RULE_KEEP, RULE_MERGE, RULE_KEEP);
    EXPECT_TRUE(handWritten.MergeWithAst(fresh, rules));
    // Puts the annotation blocks back before their declarations; this has to come before the
    // layout and the save, as the optimized tree holds them inside.
    EXPECT_TRUE(handWritten.UnoptimizeAst());
    // With true only modified parts are laid out, so the handwritten lines keep their form.
    EXPECT_TRUE(handWritten.ReformatAst(true, 80, "\n", "    "));
    ASSERT_TRUE(handWritten.SaveSourceFile(Velkor::CFilePath(folder.File("merged.php").c_str())));
    // 2>&1 adds the error output, so a syntax error shows up in the text that is searched.
    EXPECT_NE(std::string::npos,
              VkTest::CommandOutput("php -l " + folder.File("merged.php") + " 2>&1").find("No syntax errors"))
        << MergeReadFile(folder.File("merged.php"));
    const std::string diff = VkTest::CommandOutput("diff " + std::string(entity) + " " + folder.File("merged.php"));
    EXPECT_FALSE(diff.empty());
    std::istringstream lines(diff);
    // The entity is the first file, so added lines begin with ">". A command line must hold an
    // "a", as "12a13,20" does; a "c" or "d" command fails, and so does a removed line, which
    // begins with "<".
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line[0] == '>' || (line[0] >= '0' && line[0] <= '9' && line.find('a') != std::string::npos) ||
                    line == "---")
            << "only insertions: " << line;
    // PHP's own tokenizer lists the variables, so a name that stands only in a comment doesn't
    // count.
    const std::string tokens =
        VkTest::CommandOutput("php -r 'foreach (token_get_all(file_get_contents($argv[1])) as $t) if (is_array($t) && "
                              "$t[0] == T_VARIABLE) echo $t[1], \"\\n\";' " +
                              folder.File("merged.php") + " | sort -u | tr '\\n' ' '");
    // $stock comes from the generated class, while $category, which that class lacks, comes from
    // the entity.
    EXPECT_NE(std::string::npos, tokens.find("$stock")) << tokens;
    EXPECT_NE(std::string::npos, tokens.find("$category")) << tokens;
    EXPECT_NE(std::string::npos, MergeReadFile(folder.File("merged.php")).find("function getStock()"));

    // Merging the entity into an identical copy changes no byte.
    ASSERT_TRUE(copy.ParseSourceFile(Velkor::CFilePath(entity.c_str())));
    CPhpFileManipulator same;
    ASSERT_TRUE(same.ParseSourceFile(Velkor::CFilePath(entity.c_str())));
    // The starting rules would remove excess elements, but identical trees have none.
    CAstMergeRules defaults;
    EXPECT_TRUE(copy.MergeWithAst(same, defaults));
    copy.ReformatAst(true, 80, "\n", "    ");
    EXPECT_EQ(original, S(copy.SaveSourceString()));
}

TEST(PhpFileManipulator, AControlCharacterIsToldAtItsSourceLine)
{
    MergeFolder folder;
    const struct
    {
        // A C++ hex escape takes in all hex digits that follow it, so the character after each
        // escape must not be one: here it is a blank or "y".
        std::string source;
        long line; // 0: the tree is saved
    } cases[] = {
        {"<?php\n// a \x02 in a comment\nclass A {}\n", 2},
        {"<?php\r\nclass A\r\n{\r\n    public $t = \"x\x1fy\";\r\n}\r\n", 4},
        {"<?php\rclass A\r{\r}\r/* \x0b */\r", 5},
        {"<?php\nclass A { public $t = \"tab\there\"; }\n", 0},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const std::string path = folder.File("s" + std::to_string(n++) + ".php");
        std::ofstream(path, std::ios::binary) << c.source;
        CPhpFileManipulator manipulator;
        // The parse accepts the character; it is the tree document that can't take it.
        ASSERT_TRUE(manipulator.ParseSourceFile(Velkor::CFilePath(path.c_str()))) << path;
        const std::string tree = path + ".xml";
        try
        {
            EXPECT_TRUE(manipulator.SaveAstFile(Velkor::CFilePath(tree.c_str()), false));
            // Reached only after a save, so a source that should have been refused fails here with
            // its line number.
            EXPECT_EQ(0, c.line) << path;
            // What was saved is read again.
            CPhpFileManipulator again;
            EXPECT_TRUE(again.LoadAstFile(Velkor::CFilePath(tree.c_str()))) << path;
        }
        catch (const Velkor::CException& exception)
        {
            // The opposite check: a source that should save must not get here.
            ASSERT_NE(0, c.line) << path << ": " << S(exception.GetMessage());
            EXPECT_EQ(0u, S(exception.GetMessage()).find("The source holds the control character 0x")) << path;
            EXPECT_NE(std::string::npos, S(exception.GetMessage()).find("which a syntax-tree document can't hold"));
            EXPECT_EQ(path, S(exception.GetLocationFile()));
            EXPECT_EQ(c.line, exception.GetLocationLine()) << path;
        }
    }
}

// The importers leave such a source out and go on: the tree is not saved and the failure is one
// line naming the source's file and line; a sound source saves as before.
TEST(PhpFileManipulator, TrySaveAstFileKeepsTheFailureForTheCaller)
{
    MergeFolder folder;
    const std::string bad = folder.File("control.php"), good = folder.File("good.php");
    std::ofstream(bad, std::ios::binary) << "<?php\n\n// a \x01 here\nclass A {}\n";
    std::ofstream(good, std::ios::binary) << "<?php\nclass B {}\n";
    CPhpFileManipulator manipulator;
    ASSERT_TRUE(manipulator.ParseSourceFile(Velkor::CFilePath(bad.c_str())));
    // The same refusal as with SaveAstFile, but as false and a kept message instead of an
    // exception.
    EXPECT_FALSE(manipulator.TrySaveAstFile(Velkor::CFilePath((bad + ".xml").c_str()), false));
    // The message ends in file and line: the character follows the open tag and an empty line,
    // hence ":3".
    EXPECT_EQ("The source holds the control character 0x01, which a syntax-tree document can't hold (" + bad + ":3)",
              S(manipulator.GetLastFailure()));
    // A second parse would append to the first tree, control character included, so the sound
    // source gets its own manipulator.
    CPhpFileManipulator sound;
    ASSERT_TRUE(sound.ParseSourceFile(Velkor::CFilePath(good.c_str())));
    EXPECT_TRUE(sound.TrySaveAstFile(Velkor::CFilePath((good + ".xml").c_str()), false));
    EXPECT_EQ("", S(sound.GetLastFailure()));
}
