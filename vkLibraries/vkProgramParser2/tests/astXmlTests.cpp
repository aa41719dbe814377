/*
 * Exercises the conversion of a PHP syntax tree to XML and back. Input comes either from PHP text
 * that is parsed or from small XML snippets written in the tests, and results are judged by the
 * generated PHP text, by the XML text or by fields of the tree. The helpers in the unnamed
 * namespace carry the two directions, so a test usually writes a tree, reads the text into a
 * second, fresh tree and compares. Reading appends below the root of the given tree, which is why
 * a fresh one is needed for each comparison. The corpus tests send whole lists of files through
 * one shared check that collects its failures instead of stopping at the first.
 */
#include "testHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsLayout.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include "testing/vkProcessMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sstream>

using namespace ProgramParser2Tests;

namespace
{
// Goes through an in-memory document, no file. Tests search the result for neighbouring tags such
// as a closed element directly followed by the next one, so they rely on no white space being put
// between elements.
std::string AstXmlText(CAbstractSyntaxTree& tree, bool modifiedFlags)
{
    Velkor::CXmlManipulator document;
    CConvertAstToXml::Convert(tree, document, modifiedFlags);
    return S(document.SaveToBuffer(true));
}

// Reads an XML text into the tree (appending under its root).
void ReadAstXml(const std::string& xml, CAbstractSyntaxTree& tree)
{
    Velkor::CXmlManipulator document;
    // ASSERT_TRUE needs a function that returns void, hence the tree as an out parameter. A
    // failure leaves this helper but not the calling test, which then goes on with the tree as it
    // was passed in.
    ASSERT_TRUE(document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath()));
    CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, tree, nullptr);
}

// Joins message and trace as "message|trace", so one string comparison covers both. An expected
// text that ends in "|" therefore also states that the error carried no trace.
std::string ReadAstXmlError(const std::string& xml)
{
    CAbstractSyntaxTree tree;
    try
    {
        ReadAstXml(xml, tree);
    }
    catch (const Velkor::CException& exception)
    {
        const XString trace = exception.GetTraceData();
        return S(exception.GetMessage()) + "|" + (trace.IsNull() ? std::string() : S(trace));
    }
    // Reached when the reading threw nothing. The marker can't match an expected message, so a
    // missing error shows up as a failed comparison.
    return "<no error>";
}

// Every file that parses: its syntax-tree XML is well-formed for xmllint and reads back into a
// tree that writes the source again. Answers the failures.
// Valid UTF-8 without the control characters XML 1.0 forbids.
bool XmlCanHoldText(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        // Where char is signed, a byte such as 0xE9 would be negative and pass for a control
        // character in the next test, so the comparison and the shifts below work on the unsigned
        // value.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        // The lead byte's high bits give the sequence length: 110xxxxx is 2, 1110xxxx is 3,
        // 11110xxx is 4. For example 0xE2 >> 4 is 14, so 3 bytes. A continuation byte such as 0x80
        // fits none of them and gives 0.
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Refusing length 0 also keeps the loop moving, since i advances by length. The size check
        // comes before the loop below, which reads up to text[i + length - 1].
        if (length == 0 || i + length > text.size())
            return false;
        // Each following byte must look like 10xxxxxx. A Latin-1 "\xe9" before a space fails here:
        // 0xE9 announces 3 bytes, but 0x20 >> 6 is 0 and not 2.
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

// Returns one line per problem and an empty list on success. Nothing is asserted here, so one bad
// file doesn't hide the results of those after it.
std::vector<std::string> CheckXmlFormOfFiles(const std::vector<std::string>& files)
{
    std::vector<std::string> failures;
    // A scratch folder: its files are written without the sync and the scan for a stopped
    // writer's leftovers that a save into a shared folder makes (each scan reads the whole folder).
    const Velkor::CTemporaryDirectory scratch(XString("astxml"));
    const std::string folder = S(scratch.GetFileName().GetAsString());
    size_t written = 0;
    for (const auto& file : files)
    {
        const std::string source = ReadTestFile(file);
        CAbstractSyntaxTree tree;
        if (!ParsesAsPhp(source, tree))
            continue; // refused by the parser: the parser's own tests count those
        Velkor::CXmlManipulator document;
        CConvertAstToXml::Convert(tree, document, false);
        // Numbered names keep files of the same name from different folders apart and hold no
        // blanks or quotes, which xargs would treat specially below. The counter goes up for each
        // file that parsed, even if its save then fails.
        const std::string path = std::string(folder) + "/" + std::to_string(written++) + ".xml";
        // A failed save is noted but doesn't skip the file: the read below still runs, so one file
        // can add more than one line.
        if (!document.SaveToFile(Velkor::CFilePath(XString(path.c_str()))))
            failures.push_back("not saved: " + file);
        Velkor::CXmlManipulator read;
        CAbstractSyntaxTree back;
        try
        {
            // Loaded from disk again, so the check covers the bytes that were saved and not just
            // the document in memory.
            read.LoadFromFile(Velkor::CFilePath(XString(path.c_str())));
            CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), read, back, nullptr);
            if (S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(back)) != source)
                failures.push_back("text differs after the XML form: " + file);
        }
        catch (const Velkor::CException& exception)
        {
            failures.push_back("not read back: " + file + ": " + S(exception.GetMessage()));
        }
    }
    // Runs once, after the loop, on the whole folder. xargs hands over 200 names at a time, so 450
    // files make three runs. The redirection brings in what xmllint and xargs write to the error
    // stream, so an xmllint that can't be started is reported as well; head limits the output to
    // 20 lines. With --noout a well-formed file prints nothing, which is why any line counts as a
    // failure.
    const auto lint = CommandOutputLines("cd '" + folder + "' && ls | xargs -n 200 xmllint --noout 2>&1 | head -20");
    for (const auto& line : lint)
        failures.push_back("xmllint: " + line);
    // Without this an empty list, or a parser that refuses each file, would pass with nothing
    // checked.
    if (written == 0)
        failures.push_back("no file parsed");
    return failures;
}

// The index isn't checked here, so tests that depend on the number of children assert the count
// first.
CAstElement& Child(CAstHierachyElement& parent, size_t index)
{
    return parent.GetElementsList()[index];
}
} // namespace

TEST(AstXml, RootOnlyTreeGivesEmptyAst)
{
    CAbstractSyntaxTree tree;
    // Flags are asked for, yet the root of an untouched tree is written without an ast-modified
    // attribute.
    const std::string xml = AstXmlText(tree, true);
    EXPECT_NE(std::string::npos, xml.find("<ast/>")) << xml;
}

TEST(AstXml, ParsedFilesRoundTripThroughTheXmlForm)
{
    for (const char* name : {"corpus/entity_docblock.php", "corpus/entity_attributes.php", "corpus/crlf_tabs.php",
                             "corpus/heredoc.php", "annotations/ProductOrm.php", "corpus/byte_order_mark.php"})
    {
        const std::string source = ReadTestFile(std::string(VK_TEST_DATA_DIR "/") + name);
        CAbstractSyntaxTree tree;
        ASSERT_TRUE(ParsePhp(XString(source.c_str()), tree)) << name;
        const std::string xml = AstXmlText(tree, false);
        EXPECT_EQ(std::string::npos, xml.find("ast-modified")) << name;
        CAbstractSyntaxTree read;
        ReadAstXml(xml, read);
        // The PHP text can't show a difference in the tree that the generator doesn't print; the
        // comparison of the two XML texts below covers what the XML form holds beyond it.
        EXPECT_EQ(source, S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(read))) << name;
        // Written again, the read tree gives the same document.
        EXPECT_EQ(xml, AstXmlText(read, false)) << name;
    }
}

// PHP reads a source as bytes: a Latin-1 comment, a lone continuation byte, a cut sequence and a
// control character in a string still give an XML form that reads back, each byte that starts no
// UTF-8 character as its Latin-1 character, a control character as U+FFFD; valid UTF-8 stays as it is.
TEST(AstXml, BytesThatAreNoUtf8TextGiveTheirLatin1Characters)
{
    // The literals are split after \x01 because a hex escape takes as many hex digits as follow:
    // "\x01b" would be the single character 0x1B.
    const std::string source = "<?php\n/**\n * Caf\xe9 \xe2\x82\xac \x80 cut \xe2\x82\n */\nclass Beta\n{\n"
                               "    public $s = 'a\x01"
                               "b';\n}\n";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(XString(source.c_str()), tree));
    const std::string xml = AstXmlText(tree, false);
    Velkor::CXmlManipulator document;
    // Loaded here and not through ReadAstXml, so that a document that isn't well-formed ends this
    // test and prints the XML.
    ASSERT_TRUE(document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath())) << xml;
    CAbstractSyntaxTree read;
    CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, read, nullptr);
    // Differs from the source on purpose. The lone E9 becomes U+00E9 (C3 A9), 80 becomes C2 80,
    // and the cut E2 82 becomes two characters, C3 A2 and C2 82. The complete E2 82 AC stays, and
    // 01 turns into U+FFFD (EF BF BD).
    EXPECT_EQ("<?php\n/**\n * Caf\xc3\xa9 \xe2\x82\xac \xc2\x80 cut \xc3\xa2\xc2\x82\n */\nclass Beta\n{\n"
              "    public $s = 'a\xef\xbf\xbd"
              "b';\n}\n",
              S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(read)));
}

TEST(AstXml, ModifiedFlagIsWrittenOnlyWhenAskedAndAfterTheOtherAttributes)
{
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp("<?php\nclass A\n{\n    public $x;\n}\n", tree));
    auto& root = tree.GetRootHierarchyElement();
    CAstElement* klass = nullptr;
    // Looked up by type, so the test doesn't depend on which elements the parser puts before the
    // class.
    for (auto& child : root.GetElementsList())
        if (child->GetElementType() == "class")
            klass = child.get();
    ASSERT_NE(nullptr, klass);
    // The qualified name calls the base version directly, past any override. The flag is to land
    // on the class alone; the check for a second "ast-modified" below would fail if the children
    // got it too.
    klass->CAstElement::SetModifiedFlag(true);

    EXPECT_EQ(std::string::npos, AstXmlText(tree, false).find("ast-modified"));
    const std::string xml = AstXmlText(tree, true);
    size_t first = xml.find("ast-modified");
    ASSERT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, xml.find("ast-modified", first + 1)) << "only the class is modified";
    const size_t elementStart = xml.rfind("<class ", first);
    const size_t elementEnd = xml.find('>', elementStart);
    EXPECT_LT(first, elementEnd);
    // The text from the flag to the closing bracket must be exactly this attribute, so anything
    // written after it, even a blank, fails.
    EXPECT_EQ("ast-modified=\"true\"", xml.substr(first, elementEnd - first)) << "last attribute of <class>";
}

TEST(AstXml, MergeParameters)
{
    // On a first child, merge-with-previous creates an element.
    {
        CAbstractSyntaxTree tree;
        // The first comment has nothing before it and becomes a new element. The second is merged
        // into it: its content "b" replaces "a" and it adds the comment start, which gives one
        // element printed as "//b".
        ReadAstXml("<ast><comment ast-param='merge-with-previous' content='a'/><comment "
                   "ast-param='merge-with-previous' content='b' comment-start='//'/></ast>",
                   tree);
        auto& root = tree.GetRootHierarchyElement();
        ASSERT_EQ(1u, root.GetElementsList().GetItemsCount());
        EXPECT_EQ("b", S(Child(root, 0).GetContent()));
        EXPECT_EQ("//b", S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    }
    // Two classes named alike: one class with the second's attributes and both children lists.
    {
        CAbstractSyntaxTree tree;
        // The merge reaches back past "Other" to the earlier class "User". An attribute given
        // again is replaced (Base by Model), one left out stays (the group begin), and children
        // are appended, so "a" comes before "b".
        ReadAstXml("<ast><class name='User' extends='Base' group-begin='{' group-end='}'><variable name='a'/></class>"
                   "<class name='Other'/>"
                   "<class name='User' ast-param='merge-with-previous-same-type-name' extends='Model'>"
                   "<variable name='b'/></class></ast>",
                   tree);
        auto& root = tree.GetRootHierarchyElement();
        ASSERT_EQ(2u, root.GetElementsList().GetItemsCount());
        auto& user = Child(root, 0).GetAs<CAstClass>();
        EXPECT_EQ("Model", S(user.m_extends.Get()));
        EXPECT_EQ("{", S(user.GetGroupBeginContent()));
        ASSERT_EQ(2u, user.GetElementsList().GetItemsCount());
        EXPECT_EQ("a", S(Child(user, 0).GetName()));
        EXPECT_EQ("b", S(Child(user, 1).GetName()));
    }
    // No earlier sibling of that kind and name: a new element.
    {
        CAbstractSyntaxTree tree;
        // The names match but the kinds differ, class against function, so nothing is merged.
        ReadAstXml("<ast><class name='A'/><function name='A' ast-param='merge-with-previous-same-type-name'/></ast>",
                   tree);
        EXPECT_EQ(2u, tree.GetRootHierarchyElement().GetElementsList().GetItemsCount());
    }
    EXPECT_EQ("Unknown `ast-param` found in XML element [merge-everything]|",
              ReadAstXmlError("<ast><class name='A' ast-param='merge-everything'/></ast>"));
}

TEST(AstXml, ContentAttributeAndText)
{
    CAbstractSyntaxTree tree;
    // The cases in order: an attribute beside text, text with white space around it, an attribute
    // alone, white space alone, and text inside a hierarchy element. The first shows the attribute
    // winning over the text, the second that the text is trimmed.
    ReadAstXml("<ast ignored='yes'><unknown content='attribute'>text</unknown><unknown>\n  echo 1;  \n</unknown>"
               "<unknown content='kept'/><unknown>   </unknown><class name='C'>not content</class></ast>",
               tree);
    auto& root = tree.GetRootHierarchyElement();
    ASSERT_EQ(5u, root.GetElementsList().GetItemsCount());
    EXPECT_EQ("attribute", S(Child(root, 0).GetContent()));
    EXPECT_EQ("echo 1;", S(Child(root, 1).GetContent()));
    EXPECT_EQ("kept", S(Child(root, 2).GetContent()));
    EXPECT_TRUE(IsNullBlock(Child(root, 3).GetContent())) << "white space only leaves the content unchanged";
    EXPECT_TRUE(IsNullBlock(Child(root, 4).GetContentProperty())) << "a hierarchy element takes no text";
    EXPECT_TRUE(IsNullBlock(root.GetContentProperty())) << "attributes of the document root are ignored";
}

TEST(AstXml, FullNamesFollowTheNamespaceStatements)
{
    CAbstractSyntaxTree tree;
    // The two namespace statements are children 0 and 1, so the classes are 2 and 3. The current
    // namespace is put before "User", and the alias at the start of "ORM\Entity" is replaced by
    // its namespace. A full-name attribute takes precedence over the computed name.
    ReadAstXml("<ast><namespace-current namespace='App\\Entity'/>"
               "<namespace-alias namespace='Doctrine\\ORM\\Mapping' alias='ORM'/>"
               "<class name='User'><annotations><annotation name='ORM\\Entity'/></annotations></class>"
               "<class name='Other' full-name='Given\\Other'/></ast>",
               tree);
    auto& root = tree.GetRootHierarchyElement();
    auto& user = Child(root, 2).GetAs<CAstClass>();
    EXPECT_EQ("App\\Entity\\User", S(user.GetFullName()));
    EXPECT_EQ("Given\\Other", S(Child(root, 3).GetFullName()));
    ASSERT_TRUE(user.HasAnnotations());
    auto& annotations = user.GetOrAddAstAnnotations();
    EXPECT_EQ("annotations", S(annotations.GetElementType()));
    EXPECT_EQ("Doctrine\\ORM\\Mapping\\Entity", S(Child(annotations, 0).GetFullName()));
}

TEST(AstXml, ModifiedFlagIsRead)
{
    CAbstractSyntaxTree tree;
    ReadAstXml("<ast><class name='A' ast-modified='true'><variable name='v'/>"
               "<function name='f' ast-modified='true'/></class></ast>",
               tree);
    auto& klass = Child(tree.GetRootHierarchyElement(), 0).GetAs<CAstClass>();
    EXPECT_TRUE(klass.GetModifiedFlag());
    EXPECT_FALSE(Child(klass, 0).GetModifiedFlag()) << "set before the children were read";
    EXPECT_TRUE(Child(klass, 1).GetModifiedFlag());
    // "false" on a hierarchy element clears the flag of the children it already has.
    CAbstractSyntaxTree second;
    // Because the flag is applied before an element's own children are read, "false" on a new
    // class would meet no children. Merging into the earlier class lets it meet "v", which is
    // already there and flagged.
    ReadAstXml("<ast><class name='A'><variable name='v' ast-modified='true'/></class>"
               "<class name='A' ast-param='merge-with-previous' ast-modified='false'/></ast>",
               second);
    auto& merged = Child(second.GetRootHierarchyElement(), 0).GetAs<CAstHierachyElement>();
    EXPECT_FALSE(Child(merged, 0).GetModifiedFlag());
}

TEST(AstXml, TemplateUsesAreWrittenAfterTheChildrenAndReadBack)
{
    CAbstractSyntaxTree tree;
    // The template use stands before the white space here but is written after it. The unknown
    // <other/> inside it is skipped without an error, which leaves two parameters.
    ReadAstXml("<ast><variable name='v'><use-template name='t' type='getter' content='c'><param name='p' value='1'/>"
               "<other/><param name='q'/></use-template><white-space content=' '/></variable></ast>",
               tree);
    auto& variable = Child(tree.GetRootHierarchyElement(), 0).GetAs<CAstVariable>();
    auto& templates = variable.GetTemplatesList();
    ASSERT_EQ(1u, templates.GetItemsCount());
    auto& use = templates[0];
    EXPECT_EQ("getter", S(use.m_type.Get()));
    ASSERT_EQ(2u, use.m_params.GetItemsCount());
    EXPECT_EQ("1", S(use.m_params[0].m_value.Get()));
    // A parameter without a value attribute stays null, and is written back without the attribute.
    EXPECT_TRUE(use.m_params[1].m_value.Get().IsNull());
    const std::string xml = AstXmlText(tree, true);
    EXPECT_NE(std::string::npos,
              xml.find("<white-space content=\" \"/><use-template name=\"t\" content=\"c\" type=\"getter\">"
                       "<param name=\"p\" value=\"1\"/><param name=\"q\"/></use-template>"))
        << xml;
    // The searched text leaves the tag open, so it would match if a flag were appended as last
    // attribute, although flags were asked for.
    EXPECT_EQ(std::string::npos, xml.find("<use-template name=\"t\" content=\"c\" type=\"getter\" ast-modified"));
}

TEST(AstXml, ReadingErrors)
{
    EXPECT_EQ("Unknown type [no-such-kind]|", ReadAstXmlError("<ast><no-such-kind/></ast>"));
    const std::string noTemplates = ReadAstXmlError("<ast><use-template name='t'/></ast>");
    // Position 0 means the message starts with this text; the rest of it isn't compared.
    EXPECT_EQ(0u, noTemplates.find("Can't load template element <use-template> to element without template support "
                                   "[`ast` ["))
        << noTemplates;
    const std::string noAnnotations = ReadAstXmlError("<ast><annotations/></ast>");
    EXPECT_EQ(0u, noAnnotations.find("Can't cast object [")) << noAnnotations;
    EXPECT_NE(std::string::npos,
              noAnnotations.find("Can't load AST annotations, because element [`ast` []] doesn't have "
                                 "CAstAnnotationAbleExtension extension."))
        << noAnnotations;
    // An error below an annotations element carries the same trace line.
    const std::string nested =
        ReadAstXmlError("<ast><class name='A'><annotations><bad-kind/></annotations></class></ast>");
    EXPECT_EQ(0u, nested.find("Unknown type [bad-kind]|")) << nested;
    EXPECT_NE(std::string::npos, nested.find("Can't load AST annotations, because element [`class`")) << nested;
}

// A generated source of about 5 MB (an entity with 60,000 comment lines): the tree's XML form is
// written within a few times the source's size beside the tree (each element's introspection was
// kept by all at once: some 80 times), and writing the tree again gives the same document; an
// element whose introspection was built before the walk keeps it.
TEST(AstXml, ALargeSourceIsWrittenWithinAFewTimesItsSize)
{
    std::string source = "<?php\nnamespace App;\nuse Doctrine\\ORM\\Mapping as ORM;\n#[ORM\\Entity]\nclass Big\n{\n"
                         "    #[ORM\\Id, ORM\\Column]\n    private int $id;\n";
    for (int i = 0; i < 60000; ++i)
        source += "    // filler line " + std::to_string(i) + " with some words to make the file large enough\n";
    source += "    #[ORM\\Column(length: 10)]\n    private string $last;\n}\n";
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp(XString(source.c_str(), source.size()), tree));
    CAstHierachyElement& root = tree.GetRootHierarchyElement();
    ASSERT_GT(root.GetElementsList().GetItemsCount(), 0u);
    CAstElement& first = Child(root, 0);
    // Built before the conversion, so that the check further down can tell an introspection that
    // existed already from one made during the walk.
    first.GetIntrospection();

    const Velkor::CTemporaryDirectory scratch(XString("astxml"));
    const std::string path = S(scratch.GetFileName().GetAsString()) + "/big.ast.xml";
    // Must come after parsing: VmHWM is the peak of resident memory, and an earlier, higher peak
    // would hide the growth. The value read next is the baseline with source and tree already in
    // memory.
    VkTest::ResetPeakMemory();
    const long before = VkTest::MemoryKb("VmHWM");
    {
        Velkor::CXmlManipulator document;
        CConvertAstToXml::Convert(tree, document, false);
        // Saved straight to a file, since the string that AstXmlText returns would count towards
        // the peak.
        ASSERT_TRUE(document.SaveToFile(Velkor::CFilePath(XString(path.c_str()))));
    }
    const long grown = VkTest::MemoryKb("VmHWM") - before;
    const long sourceKb = static_cast<long>(source.size() / 1024);
    // Both sides are in kB: a source of 4,000 kB allows less than 160,000 kB of growth.
    EXPECT_LT(grown, 40 * sourceKb) << "kB more at the peak for a source of " << sourceKb << " kB";
    // The walk keeps the introspection it found on the first child and leaves none behind on the
    // root, which had none before.
    EXPECT_TRUE(first.HasIntrospection());
    EXPECT_FALSE(root.HasIntrospection());

    // The written file reads back into the source; the tree written again (its introspections
    // built anew) gives the document of the tree read back. Compared whole, printed never (5 MB).
    CAbstractSyntaxTree read;
    ReadAstXml(ReadTestFile(path), read);
    EXPECT_TRUE(source == S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(read)));
    EXPECT_TRUE(AstXmlText(read, false) == AstXmlText(tree, false));
    std::cout << "grown " << grown << " kB for a source of " << sourceKb << " kB\n";
}

TEST(AstXml, CheckedInCorpusXmlIsWellFormedAndLossless)
{
    const std::vector<std::string> files = CheckedInPhpFiles();
    for (const auto& failure : CheckXmlFormOfFiles(files))
        ADD_FAILURE() << failure;
}

TEST(InstalledCorpus, SyntaxTreeXmlIsWellFormedAndLossless)
{
    // Tests for presence alone, so any value turns the test on, even "0".
    if (!std::getenv("VK_PHP_CORPUS"))
        GTEST_SKIP() << "set VK_PHP_CORPUS=1 (the corpus CTest label does)";
    const auto installed = InstalledPhpFiles();
    // Guards against a search that finds next to nothing and would let the test pass on a handful
    // of files.
    ASSERT_GT(installed.size(), 1000u);
    // XML 1.0 holds UTF-8 text without control characters: binary data tables (iconv's charset
    // maps) have no XML form.
    std::vector<std::string> files;
    for (const auto& file : installed)
        if (XmlCanHoldText(ReadTestFile(file)))
            files.push_back(file);
    std::printf("%zu installed PHP files, %zu of them text that XML can hold\n", installed.size(), files.size());
    const auto failures = CheckXmlFormOfFiles(files);
    // Prints at most 30 failures to keep the log readable; the check after the loop fails on the
    // full list and gives its size.
    for (size_t i = 0; i < failures.size() && i < 30; ++i)
        ADD_FAILURE() << failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures";
}
