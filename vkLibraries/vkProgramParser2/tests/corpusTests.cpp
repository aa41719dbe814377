/*
 * Parses whole PHP files, writes the trees back to text and demands the same bytes. RoundTripFiles
 * gathers one stRoundTripReport, which the later checks read: CompareWithOracle sets each accepted
 * tree's flattened lines against those of a PHP script built on the tokenizer, and CheckDetector
 * compares a fast annotation scan with the full parse. The tests differ in where their files come
 * from: a checked-in folder, copied applications, rewritten letter case, or the PHP libraries
 * installed on the machine. The php command must be on the path, since the oracle scripts run
 * through the shell.
 */
#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterOptimize.h"
#include "vkLibraries/vkProgramParser2/utils/programAnnotationsDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <unistd.h>

using namespace ProgramParser2Tests;

namespace
{
// A parse error's message without its position, so refusals group by kind.
std::string ErrorKind(const std::string& message)
{
    // Cuts from ". Line:" on, so "Unexpected end. Line: 3, Position: 7" and the same message at
    // another place both become "Unexpected end" and share one key in the refusals map. A message
    // without that mark stays whole.
    const size_t at = message.find(". Line:");
    return at == std::string::npos ? message : message.substr(0, at);
}

std::string WithoutBlanks(const XString& text)
{
    std::string result;
    // A null block gives an empty string, so a class without extends or implements yields an empty
    // field in its line instead of a text for null.
    if (IsNullBlock(text))
        return result;
    for (const char c : S(text))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            result += c;
    return result;
}

// The tokenizer oracle's lines from our tree: namespaces, imports, classes and functions.
void Structure(CAstElement& element, std::vector<std::string>& lines)
{
    // Each element adds its own line before its children are visited, so the list follows source
    // order. CompareWithOracle compares by position, so a change of order or wording here must be
    // matched in the PHP script.
    const std::string kind = S(element.GetElementType());
    if (kind == "namespace-current")
    {
        auto& ns = dynamic_cast<CAstNamespaceCurrent&>(element);
        std::string name = S(ns.m_namespace.Get());
        // Blanks at the end of the stored name are trimmed, because this field can hold those that
        // stood before the semicolon or brace.
        while (!name.empty() &&
               (name.back() == ' ' || name.back() == '\n' || name.back() == '\r' || name.back() == '\t'))
            name.pop_back();
        lines.push_back("namespace " + name);
    }
    else if (kind == "namespace-alias")
    {
        auto& alias = dynamic_cast<CAstNamespaceAlias&>(element);
        const std::string path = S(alias.m_namespace.Get());
        // A path that opens with a brace is a group import and expands to one line per name. With
        // the prefix "\Foo\" and the path "{A, B as C}" the lines are "use Foo\A as " and "use
        // Foo\B as C".
        if (!path.empty() && path[0] == '{')
        {
            // A group import: the prefix before each name of the braced list.
            std::string prefix = S(alias.m_type.Get());
            // One leading backslash is dropped, so "\Foo\" and "Foo\" give the same lines.
            if (!prefix.empty() && prefix[0] == '\\')
                prefix.erase(0, 1);
            // Drops the first and last characters, the two braces; this relies on the path ending
            // exactly at the closing brace.
            std::string items = path.substr(1, path.size() - 2);
            size_t start = 0;
            while (start <= items.size())
            {
                // Items are split at commas and then at blanks, so line breaks inside the list do
                // no harm. The last item has no comma after it and ends the loop.
                size_t comma = items.find(',', start);
                std::string item = items.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                std::istringstream words(item);
                std::vector<std::string> parts;
                for (std::string word; words >> word;)
                    parts.push_back(word);
                // A trailing comma leaves an item without words, which adds no line. Three words
                // such as "B as C" put the alias at index 2; with fewer the alias stays empty.
                if (!parts.empty())
                    lines.push_back("use " + prefix + parts[0] + " as " + (parts.size() >= 3 ? parts[2] : ""));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        }
        else
            lines.push_back("use " + path + " as " + S(alias.m_alias.Get()));
    }
    else if (kind == "class")
    {
        auto& cls = dynamic_cast<CAstClass&>(element);
        lines.push_back("class " + S(cls.m_type.Get()) + " " + S(cls.GetName()) + " extends " +
                        WithoutBlanks(cls.m_extends.Get()) + " implements " + WithoutBlanks(cls.m_implements.Get()));
    }
    else if (kind == "function")
    {
        // Blanks go first, so "& foo" becomes "&foo" and then "foo": the mark of a return by
        // reference is not part of the name. A function without a name adds no line, but its
        // children are still visited below.
        std::string name = WithoutBlanks(element.GetName());
        if (!name.empty() && name[0] == '&')
            name.erase(0, 1);
        if (!name.empty())
            lines.push_back("function " + name);
    }
    // The descent does not depend on the kind, so declarations inside elements that add no line
    // themselves are found too.
    if (auto* parent = dynamic_cast<CAstHierachyElement*>(&element))
        for (auto& child : parent->GetElementsList())
            Structure(*child, lines);
}

// Runs the PHP script once for the whole list and returns its lines by path. A file for which the
// script prints no declarations gets no entry, so callers must take a missing path as an empty
// list.
std::map<std::string, std::vector<std::string>> OracleStructure(const std::vector<std::string>& files)
{
    // One list per process: the test programs of this folder run side by side under ctest.
    const std::string list =
        std::string(VK_BINARY_DIR) + "/vkProgramParser2-oracle-files." + std::to_string(getpid()) + ".txt";
    {
        // The inner block closes the stream, which flushes the list to disk before php reads it as
        // standard input.
        std::ofstream out(list);
        for (const auto& file : files)
            out << file << "\n";
    }
    std::map<std::string, std::vector<std::string>> result;
    std::string current;
    for (const auto& line : CommandOutputLines(
             "php " VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/oracle/phpStructure.php < " + list))
    {
        // A line "FILE /a/b.php" starts the section of that path (the mark is five characters
        // long), and the lines up to the next mark belong to it. The paths must come back spelled
        // as they were sent, since they are the keys of the lookup.
        if (line.rfind("FILE ", 0) == 0)
            current = line.substr(5);
        else
            result[current].push_back(line);
    }
    std::remove(list.c_str());
    return result;
}

// The outcome of one run over a list of files. A path is either in one refusals group or in
// accepted; mismatches and withEntity are subsets of accepted.
struct stRoundTripReport
{
    size_t files = 0;
    size_t bytes = 0;
    // Paths grouped by the error text without its position, so one cause shared by many files
    // shows as a single group.
    std::map<std::string, std::vector<std::string>> refusals;
    std::vector<std::string> mismatches;
    std::map<std::string, std::vector<std::string>> structures;
    // Files that parsed, including those written back differently; they still go through the
    // oracle and detector checks.
    std::vector<std::string> accepted;
    std::set<std::string> withEntity;
};

// Searches depth first and stops at the first match. The comparison uses the full name, so an
// annotation that merely has the same short name does not count.
bool HasAnnotation(CAstElement& element, const char* fullName)
{
    if (element.GetElementType() == "annotation" && element.GetFullName() == fullName)
        return true;
    if (auto* parent = dynamic_cast<CAstHierachyElement*>(&element))
        for (auto& child : parent->GetElementsList())
            if (HasAnnotation(*child, fullName))
                return true;
    return false;
}

// A refusal is recorded and the loop goes on, so one bad file does not hide the results of the
// others. Only Velkor::CException is caught; another exception type would end the test.
stRoundTripReport RoundTripFiles(const std::vector<std::string>& files)
{
    stRoundTripReport report;
    for (const auto& path : files)
    {
        const std::string text = ReadTestFile(path);
        ++report.files;
        report.bytes += text.size();
        const XString source(text.data(), text.size());
        CAbstractSyntaxTree tree;
        try
        {
            // A false return and an exception are two kinds of refusal: false means the text was
            // not taken as PHP at all, an exception means that parsing began and failed.
            if (!ParsePhp(source, tree))
            {
                report.refusals["not PHP (no \"<?php\" at the start)"].push_back(path);
                continue;
            }
        }
        catch (const Velkor::CException& e)
        {
            report.refusals[ErrorKind(S(e.GetMessage()))].push_back(path);
            continue;
        }
        if (S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)) != text)
            report.mismatches.push_back(path);
        report.accepted.push_back(path);
        if (HasAnnotation(tree.GetRootHierarchyElement(), "Doctrine\\ORM\\Mapping\\Entity"))
            report.withEntity.insert(path);
        // Indexing creates the entry even when the tree adds no lines, which is what lets
        // CompareWithOracle call at() for each accepted path without an exception.
        Structure(tree.GetRootHierarchyElement(), report.structures[path]);
    }
    return report;
}

void PrintReport(const stRoundTripReport& report)
{
    std::printf("%zu files, %zu bytes\n", report.files, report.bytes);
    for (const auto& group : report.refusals)
    {
        std::printf("refused (%zu): %s\n", group.second.size(), group.first.c_str());
        // Five paths at most are printed per group; the count on the group's heading covers all of
        // them.
        for (size_t i = 0; i < group.second.size() && i < 5; ++i)
            std::printf("    %s\n", group.second[i].c_str());
    }
    for (const auto& path : report.mismatches)
        std::printf("written back differently: %s\n", path.c_str());
}

// Files whose lists differ from the tokenizer's, with the first difference.
std::vector<std::string> CompareWithOracle(const stRoundTripReport& report)
{
    const auto oracle = OracleStructure(report.accepted);
    std::vector<std::string> differing;
    for (const auto& path : report.accepted)
    {
        const auto& ours = report.structures.at(path);
        const auto found = oracle.find(path);
        const std::vector<std::string> none;
        // Both branches are const lvalues, so the reference binds to an existing vector without a
        // copy. This is why the empty list is a named local and not a temporary.
        const auto& theirs = found == oracle.end() ? none : found->second;
        if (ours == theirs)
            continue;
        // Finds the first position where the lists part. If one list is the beginning of the
        // other, the index stops at the shorter length and the message shows empty brackets for
        // that side.
        size_t i = 0;
        while (i < ours.size() && i < theirs.size() && ours[i] == theirs[i])
            ++i;
        differing.push_back(path + ": ours [" + (i < ours.size() ? ours[i] : "") + "] tokenizer [" +
                            (i < theirs.size() ? theirs[i] : "") + "]");
    }
    return differing;
}

// The detector over whole files says yes exactly where the full parse holds the annotation.
void CheckDetector(const stRoundTripReport& report)
{
    size_t found = 0;
    for (const auto& path : report.accepted)
    {
        // A new detector for each file, so no result of an earlier scan can carry over.
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations("Doctrine\\ORM\\Mapping\\Entity");
        // The limit of 2 to the power 40 is far above the size of a source file, so the scan
        // length does not cut the search short and the answer can be compared with that of the
        // full parse.
        detector.SetMaximumScanLength(1L << 40);
        const bool detected = detector.ScanFile(XString(path.c_str()));
        found += detected;
        EXPECT_EQ(report.withEntity.count(path) != 0, detected) << path;
    }
    std::printf("%zu files hold Doctrine\\ORM\\Mapping\\Entity; the detector finds %zu\n", report.withEntity.size(),
                found);
}

// Matches the beginning of the text that RoundTripFiles stores when ParsePhp returns false. The
// two strings must change together, or the installed corpus test will report those files as
// failures.
bool RefusedByDesign(const std::string& kind)
{
    return kind.rfind("not PHP", 0) == 0;
}
} // namespace

TEST(CheckedInCorpus, EveryFileRoundTrips)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VK_TEST_DATA_DIR "/corpus"))
        if (entry.path().extension() == ".php")
            files.push_back(entry.path().string());
    // Directory iteration has no defined order; sorting keeps the reports the same from run to
    // run.
    std::sort(files.begin(), files.end());
    // Without a minimum, an empty or misplaced folder would pass, because the loops below would
    // have nothing to check.
    ASSERT_GE(files.size(), 10u);
    const auto report = RoundTripFiles(files);
    PrintReport(report);
    EXPECT_TRUE(report.refusals.empty());
    EXPECT_TRUE(report.mismatches.empty());
    const auto differing = CompareWithOracle(report);
    for (const auto& line : differing)
        ADD_FAILURE() << line;
    CheckDetector(report);
    // The exact number of checked-in files that hold the annotation. CheckDetector only shows that
    // scan and parse agree, which they would also do if both found nothing. Adding or removing
    // such a file means changing this number.
    EXPECT_EQ(3u, report.withEntity.size());
}

// The real applications the import tests copy from the shared corpus (Laravel and CakePHP code in
// today's PHP, typed class constants of PHP 8.3 included, which this machine's php -l refuses):
// every file parses, is written back byte for byte and lists what PHP's tokenizer lists.
TEST(CopiedCorpus, RealApplicationSourcesRoundTrip)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VK_SOURCE_DIR "/vantor/data/tests/corpus"))
        if (entry.is_regular_file() && entry.path().extension() == ".php")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 100u);
    const auto report = RoundTripFiles(files);
    PrintReport(report);
    EXPECT_TRUE(report.refusals.empty());
    EXPECT_TRUE(report.mismatches.empty());
    for (const auto& line : CompareWithOracle(report))
        ADD_FAILURE() << line;
}

namespace
{
// The declarations of a tree once modifiers join them: each class (its kind), function and
// variable with its modifiers, and each import with its alias and kind.
void Declarations(CAstElement& element, std::vector<std::string>& lines)
{
    // Unlike Structure, this lists variables, modifiers and import kinds, and it leaves names and
    // import paths as the tree holds them. Its lines are compared with those of another tree, not
    // with the PHP script's.
    const std::string kind = S(element.GetElementType());
    if (kind == "class")
        lines.push_back("class " + S(dynamic_cast<CAstClass&>(element).m_type.Get()) + " " + S(element.GetName()) +
                        " [" + S(element.GetMemberAccessModifier()) + "]");
    else if (kind == "function" || kind == "variable")
        lines.push_back(kind + " " + WithoutBlanks(element.GetName()) + " [" + S(element.GetMemberAccessModifier()) +
                        "]");
    else if (kind == "namespace-alias")
    {
        auto& alias = dynamic_cast<CAstNamespaceAlias&>(element);
        lines.push_back("use " + S(alias.m_namespace.Get()) + " as " + S(alias.m_alias.Get()) + " (" +
                        S(alias.m_type.Get()) + ")");
    }
    if (auto* parent = dynamic_cast<CAstHierachyElement*>(&element))
        for (auto& child : parent->GetElementsList())
            Declarations(*child, lines);
}

std::vector<std::string> DeclarationsOf(const std::string& path)
{
    const std::string text = ReadTestFile(path);
    CAbstractSyntaxTree tree;
    // A refusal becomes a single marker line, so a rewritten file that fails to parse differs from
    // the list of its original instead of looking like a file without declarations.
    if (!ParsesAsPhp(text, tree))
        return {"<not parsed>"};
    // Must come before Declarations, because this step joins the modifiers to the elements that
    // are then listed.
    CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
    std::vector<std::string> lines;
    Declarations(tree.GetRootHierarchyElement(), lines);
    return lines;
}
} // namespace

// PHP reads its keywords, its scalar type names and its open tag in any letter case ("CLASS Foo
// EXTENDS Bar", "Public Function", "USE X AS Y", "<?PHP"). The checked-in sources and the importers'
// PHP fixtures that parse, written again by PHP's own tokenizer in upper case and in title case: each parses,
// is written back byte for byte, lists what the tokenizer lists, and declares what the source as
// written declares (modifiers and kinds in lower case).
TEST(CheckedInCorpus, KeywordsInAnyLetterCaseAreReadAsPhpReadsThem)
{
    std::vector<std::string> files = CheckedInPhpFiles();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VK_SOURCE_DIR "/vantor/data/tests/fixtures"))
        if (entry.is_regular_file() && entry.path().extension() == ".php")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    // The two sources of paths may overlap. std::unique removes only neighbouring duplicates, so
    // it depends on the sort before it.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    files = RoundTripFiles(files).accepted; // the fixtures of failures hold sources refused as written
    ASSERT_GE(files.size(), 100u);
    const std::string list = std::string(VK_BINARY_DIR) + "/vkProgramParser2-case-files." + std::to_string(getpid());
    {
        std::ofstream out(list + ".txt");
        for (const auto& file : files)
            out << file << "\n";
    }
    for (const char* mode : {"upper", "title"})
    {
        const std::string folder = list + "." + mode;
        // Process numbers are used again, so a folder left by an earlier run could have the same
        // name; its old files must not be read as new ones.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The script takes the target folder and the mode as arguments and the list as standard
        // input. A failed run stops the test here, before missing files are read.
        ASSERT_EQ(0,
                  std::system(("php " VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/oracle/phpKeywordCase.php " +
                               folder + " " + mode + " < " + list + ".txt")
                                  .c_str()));
        std::vector<std::string> mutants;
        // Copies are named by their index in the list: files[3] becomes "3.php" in the folder. The
        // script must number its output from zero in list order, since the loop below pairs the
        // two lists by that index.
        for (size_t i = 0; i < files.size(); ++i)
            mutants.push_back(folder + "/" + std::to_string(i) + ".php");
        const auto report = RoundTripFiles(mutants);
        std::printf("%s: ", mode);
        PrintReport(report);
        EXPECT_TRUE(report.refusals.empty()) << mode;
        EXPECT_TRUE(report.mismatches.empty()) << mode;
        for (const auto& line : CompareWithOracle(report))
            ADD_FAILURE() << mode << " " << line;
        size_t differing = 0;
        for (size_t i = 0; i < files.size(); ++i)
        {
            std::string original = ReadTestFile(files[i]), mutant = ReadTestFile(mutants[i]);
            // Where the rewriting changed nothing, both sides would parse the same text, so the
            // comparison is skipped.
            if (original == mutant)
                continue;
            const auto expected = DeclarationsOf(files[i]), read = DeclarationsOf(mutants[i]);
            // The counter grows only when the lists differ, because || stops at a true left side.
            // The first ten differences are reported in full; from the eleventh on they are just
            // counted, and the check after the loop still sees the total.
            if (expected == read || ++differing > 10)
                continue;
            size_t at = 0;
            while (at < expected.size() && at < read.size() && expected[at] == read[at])
                ++at;
            ADD_FAILURE() << mode << " " << files[i] << ": as written [" << (at < expected.size() ? expected[at] : "")
                          << "] in " << mode << " case [" << (at < read.size() ? read[at] : "") << "]";
        }
        EXPECT_EQ(0u, differing) << mode;
        std::filesystem::remove_all(folder);
    }
    std::remove((list + ".txt").c_str());
}

TEST(InstalledCorpus, EveryInstalledPhpFileRoundTrips)
{
    // Only the presence of the variable matters: even an empty value or 0 runs the test.
    if (!std::getenv("VK_PHP_CORPUS"))
        GTEST_SKIP() << "set VK_PHP_CORPUS=1 (the corpus CTest label does)";
    const auto installed = InstalledPhpFiles();
    ASSERT_GT(installed.size(), 5000u) << "scripts/install-deps.sh installs the PHP libraries";
    // Shows that php starts at all, so a missing command is reported as such and not as thousands
    // of files refused by php -l.
    ASSERT_EQ(0, std::system("php -n -r 'exit(0);' >/dev/null 2>&1")) << "php-cli is installed";
    size_t refusedByPhp = 0;
    const auto files = PhpLintAccepted(installed, refusedByPhp);
    std::printf("%zu installed PHP files, %zu accepted by php -l (the others are left out)\n", installed.size(),
                files.size());
    ASSERT_GT(files.size(), 5000u) << "php -l ran";
    const auto report = RoundTripFiles(files);
    PrintReport(report);
    // PHP itself accepts a file without an open tag as plain output, so such files pass php -l and
    // are tolerated here. A refusal of another kind means that PHP accepts code which this parser
    // does not.
    for (const auto& group : report.refusals)
        EXPECT_TRUE(RefusedByDesign(group.first)) << group.first << " (" << group.second.size() << " files)";
    EXPECT_TRUE(report.mismatches.empty()) << report.mismatches.size() << " files";
    const auto differing = CompareWithOracle(report);
    // Prints the first twenty at most; the check below fails on any difference and gives the full
    // count.
    for (size_t i = 0; i < differing.size() && i < 20; ++i)
        std::printf("tokenizer oracle differs: %s\n", differing[i].c_str());
    EXPECT_TRUE(differing.empty()) << differing.size() << " files differ from the tokenizer oracle";

    CheckDetector(report);
}
