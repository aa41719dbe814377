/*
 * Tests how templates attached to syntax tree elements are turned into text and into new elements.
 * Trees are mostly built from short XML strings or data files, run through
 * CAstUpdaterEvaluateTemplates with a storage of named templates, and then read back as a list of
 * children or as an error text. The parts the updater builds on, the storage and the conversion of
 * uses to a string, are tested on their own first. The last tests cover the helpers that write a
 * tree as one line of XML and read it again.
 */
#include "testHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterEvaluateTemplates.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astTemplates.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astUnitTestHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace ProgramParser2Tests;

namespace
{
// VK_SOURCE_DIR has to be a string literal, since it is joined with the path by literal
// concatenation.
const std::string kData = VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/data/templates/";

// Returns void because ASSERT_TRUE can only be used in such a function. The tree is an out
// parameter for the same reason.
void LoadTree(const std::string& xml, CAbstractSyntaxTree& tree)
{
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath()));
    CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, tree, nullptr);
}

// Expects the root to have a child and that child to be a hierarchy element. In the XML used here
// it is the element directly below <ast>.
CAstHierachyElement& FirstElement(CAbstractSyntaxTree& tree)
{
    return tree.GetRootHierarchyElement().GetElementsList()[0].GetAs<CAstHierachyElement>();
}

// The kinds and names of an element's children, "kind:name" joined by blanks.
std::string Children(CAstHierachyElement& element)
{
    // An element without children gives an empty string; the blank is put only between entries, so
    // results can be compared as a whole.
    std::string text;
    for (auto& child : element.GetElementsList())
        text += (text.empty() ? "" : " ") + S(child->GetElementType()) + ":" + S(child->GetName());
    return text;
}

// Returns the element's own list, so tests can fill it before a conversion and count what is left
// after a run. An element that takes no templates makes the reference cast throw std::bad_cast.
TAstTemplatesList& Templates(CAstElement& element)
{
    return dynamic_cast<CAstTemplateableExtension&>(element).GetTemplatesList();
}

// Gives the message, a "|" and the trace data. The message comes first, so tests can demand that
// it starts at position 0. Exceptions of other types pass through, and a run that does not throw
// gives a text that matches no expected message.
std::string ErrorOf(const std::function<void()>& run)
{
    try
    {
        run();
    }
    catch (const Velkor::CException& exception)
    {
        // The trace may be null, which is turned into an empty string before it is joined.
        const XString trace = exception.GetTraceData();
        return S(exception.GetMessage()) + "|" + (trace.IsNull() ? std::string() : S(trace));
    }
    return "<no error>";
}
} // namespace

TEST(TemplatesStorage, UnknownNamesAreNullAndASecondTextReplacesTheFirst)
{
    CAstTemplatesSimpleStorage storage;
    // Null, not an empty text, is the answer for an unknown name.
    EXPECT_TRUE(IsNullBlock(storage.GetTemplateByName(XString("missing"))));
    storage.SetTemplate(XString("t"), XString("one"));
    storage.SetTemplate(XString("t"), XString("two"));
    // Names are case-sensitive: "T" must not overwrite the text stored under "t".
    storage.SetTemplate(XString("T"), XString("other case"));
    EXPECT_EQ("two", S(storage.GetTemplateByName(XString("t"))));
    EXPECT_EQ("other case", S(storage.GetTemplateByName(XString("T"))));
}

TEST(TemplateToString, JoinsTheUsesOfOneTypeInOrder)
{
    // Empty and null contents add nothing, so "a", "", null, "c" gives "ac". The type is compared
    // with case, so a use of type "XML" is passed over when "xml" is asked for.
    struct stCase
    {
        std::vector<std::pair<const char*, const char*>> uses; // type, content (null: none)
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{{"xml", "a"}, {"xml", "b"}}, "ab"},
        {{{"xml", "a"}, {"xml", ""}, {"xml", nullptr}, {"xml", "c"}}, "ac"},
        {{{"content", "skip"}, {"xml", "x"}, {"XML", "case"}}, "x"},
    };
    for (const auto& test : cases)
    {
        CAstVariable owner;
        auto& list = Templates(owner);
        for (const auto& use : test.uses)
        {
            auto* item = new CAstTemplateUse(XString(use.first));
            // The content is set only when the case has one, which keeps "never set" apart from
            // "set to an empty text".
            if (use.second)
                item->m_content.Set(XString(use.second));
            list.Insert(list.end(), item);
        }
        const XString text = CAstConvertTemplateToString::Convert(list, XString("xml"), {});
        // Holds for the empty list too: the result is then an empty string, but not null.
        EXPECT_FALSE(IsNullBlock(text));
        EXPECT_EQ(test.expected, S(text)) << test.uses.size();
    }
}

TEST(TemplateToString, AUseWithoutTypeFailsEvenWhenAnotherTypeIsAsked)
{
    // Both ways of having no type are tried. The two entries need one common type for the braced
    // list to be deduced, so nullptr is cast.
    for (const char* type : {static_cast<const char*>(""), static_cast<const char*>(nullptr)})
    {
        CAstVariable owner;
        auto& list = Templates(owner);
        auto* first = new CAstTemplateUse(XString("xml"));
        first->m_content.Set(XString("kept"));
        list.Insert(list.end(), first);
        auto* untyped = new CAstTemplateUse(XString(""));
        untyped->m_name.Set(XString("orphan"));
        if (!type)
            untyped->m_type.Set(NullText());
        list.Insert(list.end(), untyped);
        // Neither use is of type "content", yet the conversion fails: a missing type is an error
        // in itself and not merely a use that does not match.
        const std::string error = ErrorOf([&] { CAstConvertTemplateToString::Convert(list, XString("content"), {}); });
        EXPECT_EQ(0u, error.find("Error, template [`use-template` [name='orphan']] without type")) << error;
    }
}

TEST(TemplateToString, TheTextIsHandedOnAsStored)
{
    CAstTemplateUse use(XString("content"));
    use.m_content.Set(XString("get$name() { return $this->$name; } $missing"));
    auto* param = new CAstTemplateParam();
    param->m_name.Set(XString("name"));
    param->m_value.Set(XString("price"));
    use.m_params.Insert(use.m_params.end(), param);
    CAstConvertTemplateToString::TmapParameters given{{XString("name"), XString("id")}};
    // Neither the use's own parameter (name is price) nor the one handed in (name is id) is put
    // into the text. $name stays as it is, like $missing, for which no value exists.
    EXPECT_EQ("get$name() { return $this->$name; } $missing", S(CAstConvertTemplateToString::Convert(use, given)));
    CAstTemplateUse empty(XString("content"));
    // Converting a single use without content gives null, unlike the conversion of a list, which
    // gives an empty string.
    EXPECT_TRUE(IsNullBlock(CAstConvertTemplateToString::Convert(empty, given)));
}

TEST(EvaluateTemplates, XmlUsesAppendChildrenAndASecondRunAppendsThemAgain)
{
    CAbstractSyntaxTree tree;
    LoadTree(ReadTestFile(kData + "contentAndXml.xml"), tree);
    CAstTemplatesSimpleStorage storage;
    // With false as the last argument the uses stay on the element after the evaluation, which is
    // why a second run can find them again.
    ASSERT_TRUE(CAstUpdaterEvaluateTemplates::ProceedAst(tree, storage, false));
    CAstHierachyElement& function = FirstElement(tree);
    EXPECT_EQ("variable:generated variable:second", Children(function));
    EXPECT_EQ(4u, Templates(function).GetItemsCount());
    // With true the uses are removed, but only after they were evaluated once more. The two
    // children of the first run are kept and the same two are appended behind them.
    ASSERT_TRUE(CAstUpdaterEvaluateTemplates::ProceedAst(tree, storage, true));
    EXPECT_EQ(0u, Templates(function).GetItemsCount());
    EXPECT_EQ("variable:generated variable:second variable:generated variable:second", Children(function));
    // The generated elements are written with the tree, the content template nowhere.
    const std::string xml = S(CAstUnitTestHelpers::ConvertAstToSingleLineXml(tree));
    EXPECT_NE(std::string::npos, xml.find("<variable content-before='  ' name='generated'/>")) << xml;
    EXPECT_EQ(std::string::npos, xml.find("full_name")) << xml;
    EXPECT_EQ("  ", S(CAstUnitTestHelpers::ConvertAstToPhpSourceCode(tree)).substr(0, 2));
}

TEST(EvaluateTemplates, StoredTemplatesReplaceTheirUsesContent)
{
    CAbstractSyntaxTree tree;
    LoadTree(ReadTestFile(kData + "namedTemplate.xml"), tree);
    CAstTemplatesSimpleStorage storage;
    storage.SetTemplate(XString("accessor"), XString("<function name='getPrice'/>"));
    // A stored template that no use names must generate nothing.
    storage.SetTemplate(XString("unused"), XString("<function name='never'/>"));
    ASSERT_TRUE(CAstUpdaterEvaluateTemplates::ProceedAst(tree, storage, false));
    CAstHierachyElement& variable = FirstElement(tree);
    EXPECT_EQ("function:getPrice variable:kept", Children(variable));
    // The stored text is also written into the use itself. It can be read here because the run was
    // told to keep the uses.
    EXPECT_EQ("<function name='getPrice'/>", S(Templates(variable)[0].m_content.Get()));
}

TEST(EvaluateTemplates, ParametersComeFromTheElementsFilledProperties)
{
    CAbstractSyntaxTree tree;
    LoadTree("<ast><variable name='v' full-name='Shop\\v' content-before='' variable-end=';'/></ast>", tree);
    CAstTemplatesSimpleStorage storage;
    CAstUpdaterEvaluateTemplates updater(tree, storage, false);
    // The map starts with a value for name, to show that the element's property overwrites it:
    // "old" becomes "v".
    CAstUpdaterEvaluateTemplates::TmapParameters params{{XString("name"), XString("old")}};
    updater.GetTemplateParentParamsFromAstElement(FirstElement(tree), params);
    EXPECT_EQ("Shop\\v", S(params[XString("full_name")]));
    EXPECT_EQ("v", S(params[XString("name")]));
    EXPECT_EQ(";", S(params[XString("variable_end")]));
    // Properties with an empty value are left out, and the hyphens of XML names become underscores
    // in the keys. Absence is checked with count because operator[] would add the missing key.
    EXPECT_EQ(0u, params.count(XString("content_before")));
    EXPECT_EQ(0u, params.count(XString("full-name")));
}

TEST(EvaluateTemplates, GeneratedElementsAreEvaluatedInTheSameRun)
{
    CAbstractSyntaxTree tree;
    // The inner template is escaped twice. Loading the tree turns &amp;lt; into &lt;, and parsing
    // the generated fragment turns that into <, so middle arrives with a use of its own that
    // generates inner. The second use of outer has no content and adds nothing.
    LoadTree("<ast><function name='outer'><use-template type='xml' content=\"&lt;variable name='middle'&gt;"
             "&lt;use-template type='xml' content='&amp;lt;variable name=&amp;quot;inner&amp;quot;/&amp;gt;'/&gt;"
             "&lt;/variable&gt;\"/><use-template type='xml'/></function></ast>",
             tree);
    CAstTemplatesSimpleStorage storage;
    ASSERT_TRUE(CAstUpdaterEvaluateTemplates::ProceedAst(tree, storage, false));
    CAstHierachyElement& outer = FirstElement(tree);
    // Must hold before the next check, which takes the first child by index.
    ASSERT_EQ("variable:middle", Children(outer));
    EXPECT_EQ("variable:inner", Children(outer.GetElementsList()[0].GetAs<CAstHierachyElement>()));
}

TEST(EvaluateTemplates, FailuresStopTheWalkWithTheirMessage)
{
    {
        CAbstractSyntaxTree tree;
        // The content is a tag that is never closed, so the generated text cannot be loaded as
        // XML.
        LoadTree("<ast><function name='f'><use-template type='xml' content='&lt;variable'/></function></ast>", tree);
        CAstTemplatesSimpleStorage storage;
        const std::string error = ErrorOf([&] { CAstUpdaterEvaluateTemplates::ProceedAst(tree, storage, true); });
        EXPECT_NE(std::string::npos,
                  error.find("Can't load XML fragment generated by templates in element [`function` [name='f'"))
            << error;
        // The run was asked to remove the uses, but the exception leaves before that happens, so
        // the use that failed is still there.
        EXPECT_EQ(1u, Templates(FirstElement(tree)).GetItemsCount());
    }
    {
        // A use without type, and a generated element that is no hierarchy element.
        CAbstractSyntaxTree tree;
        LoadTree("<ast><function name='f'><use-template name='x' content='c'/></function></ast>", tree);
        CAstTemplatesSimpleStorage storage;
        const std::string error = ErrorOf([&] { CAstUpdaterEvaluateTemplates::ProceedAst(tree, storage, false); });
        // The same message as from the conversion of a list: the updater lets the error through
        // with its text unchanged at the front.
        EXPECT_EQ(0u, error.find("Error, template [`use-template` [name='x',content='c']] without type")) << error;
    }
}

TEST(EvaluateTemplates, ATemplateThatUsesItselfAgainIsRefusedByName)
{
    CAbstractSyntaxTree tree;
    LoadTree(ReadTestFile(kData + "selfUsingTemplate.xml"), tree);
    CAstTemplatesSimpleStorage storage;
    storage.SetTemplate(XString("again"), XString(ReadTestFile(kData + "selfUsingTemplate.stored.xml").c_str()));
    const auto started = std::chrono::steady_clock::now();
    const std::string error = ErrorOf([&] { CAstUpdaterEvaluateTemplates::ProceedAst(tree, storage, false); });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The message names the template and the element on which the repeat was found. That is the
    // generated inner, not the function the run started from.
    EXPECT_EQ(0u, error.find("Template [again] generates an element that uses it again, in element [`function` "
                             "[name='inner'"))
        << error;
    // One level was made before the repeat showed.
    EXPECT_EQ("function:inner", Children(FirstElement(tree)));
}

TEST(EvaluateTemplates, ChainsOfDistinctTemplatesAreBoundedInDepth)
{
    // Each template t<i> generates a function that uses t<i+1>, so no name comes twice and only
    // the depth limit can end the chain. With the limit of 64 named in the message, t0 to t68 are
    // stored, enough to pass it before the chain runs out.
    const int levels = CAstUpdaterEvaluateTemplates::kMaxGeneratedDepth + 5;
    CAstTemplatesSimpleStorage storage;
    for (int i = 0; i < levels; ++i)
        storage.SetTemplate(XString(("t" + std::to_string(i)).c_str()),
                            XString(("<function name='f" + std::to_string(i) + "'><use-template name='t" +
                                     std::to_string(i + 1) + "' type='xml'/></function>")
                                        .c_str()));
    CAbstractSyntaxTree tree;
    LoadTree("<ast><function name='root'><use-template name='t0' type='xml'/></function></ast>", tree);
    const std::string error = ErrorOf([&] { CAstUpdaterEvaluateTemplates::ProceedAst(tree, storage, false); });
    // The number is written out here, so this text has to change along with kMaxGeneratedDepth.
    EXPECT_EQ(0u, error.find("Templates generate elements deeper than 64 levels, templates [t0, t1, ")) << error;
}

TEST(AstUnitTestHelpers, APhpFileGoesToOneLineOfXmlAndBackUnchanged)
{
    const std::string php = ReadTestFile(VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/data/corpus/"
                                                       "comments_and_strings.php");
    ASSERT_FALSE(php.empty());
    const XString source(php.c_str(), php.size());
    CAbstractSyntaxTree parsed;
    ASSERT_TRUE(ParsePhp(source, parsed));
    const std::string line = S(CAstUnitTestHelpers::ConvertAstToSingleLineXml(parsed));
    // Line feeds and double quotes of the PHP source may appear in the line only in escaped form.
    EXPECT_EQ(std::string::npos, line.find('\n'));
    EXPECT_EQ(std::string::npos, line.find('"'));
    EXPECT_EQ(0u, line.find("<ast>")) << line.substr(0, 80);
    // Read into a second tree, so the PHP text compared below can come only from the XML line.
    CAbstractSyntaxTree again;
    ASSERT_TRUE(CAstUnitTestHelpers::ConvertPhpXmlToAst(XString(line.c_str(), line.size()), again));
    // Compared byte for byte, so comments, white space and quotes must all survive both
    // conversions.
    EXPECT_EQ(php, S(CAstUnitTestHelpers::ConvertAstToPhpSourceCode(again)));
}

TEST(AstUnitTestHelpers, QuotesAndLineFeedsOfValues)
{
    CAbstractSyntaxTree tree;
    // The line feed is given as &#10; because an XML parser turns a raw one inside an attribute
    // value into a blank. The double quotes can stand as they are, since the value is in single
    // quotes.
    LoadTree("<ast><white-space content='say \"hi\" &apos;x&apos;&#10;'/></ast>", tree);
    const std::string line = S(CAstUnitTestHelpers::ConvertAstToSingleLineXml(tree));
    // Both kinds of quotes and the line feed come out escaped, whichever way they were written in
    // the input.
    EXPECT_EQ("<ast><white-space content='say &quot;hi&quot; &apos;x&apos;&#10;'/></ast>", line);
    CAbstractSyntaxTree bad;
    // The closing tag does not match the open one. Malformed XML is reported by an exception, not
    // by a false return value.
    EXPECT_THROW(CAstUnitTestHelpers::ConvertPhpXmlToAst(XString("<ast><open></ast>"), bad), Velkor::CException);
}
