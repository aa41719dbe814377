/*
 * Runs the annotation extension over real PHP entity files instead of handwritten XML. A file is
 * parsed, optimized and saved as syntax-tree XML, a stylesheet using the extension transforms that
 * tree, and the root element comes back as text. One test reduces the output to a map per
 * annotation to compare the doc-block spelling with the attribute spelling; the other looks for
 * expected fragments in the output of a stylesheet that uses the whole extension.
 */
#include "vkLibraries/vkProgramParser2/extensions/xmlExtensions/annotationXsltExtension.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"

#include "testing/vkTestXslt.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace
{
using namespace ProgramParser2;

// Keeps a null string distinguishable from an empty one in failure messages.
std::string EntityText(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString(), text.GetLength());
}

// The syntax-tree XML of a parsed, optimized entity file.
void EntityAstXml(const std::string& path, Velkor::CXmlManipulator& document)
{
    // The document is an output parameter because gtest's ASSERT macros need a function returning
    // void. The order matters: the tree is optimized before it is written out.
    CPhpFileManipulator manipulator;
    ASSERT_TRUE(manipulator.ParseSourceFile(Velkor::CFilePath(path.c_str())));
    ASSERT_TRUE(manipulator.OptimizeAst());
    ASSERT_TRUE(manipulator.SaveAstXml(document, false));
}

std::string EntityTransform(const std::string& templates, Velkor::CXmlManipulator& document)
{
    // Registration comes before the stylesheet is loaded and run, since libxslt looks the
    // extension elements up by namespace.
    VkTest::RegisterXsltNamespace<CAnnotationXmlHelperXslt>();
    // Without extension-element-prefixes libxslt would copy the a: elements to the output as
    // literal elements instead of calling the extension.
    const std::string text =
        std::string("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                    "xmlns:a='") +
        CAnnotationXmlHelperXslt::GetURI() + "' extension-element-prefixes='a'>" + templates + "</xsl:stylesheet>";
    Velkor::CXsltManipulator stylesheet;
    EXPECT_TRUE(stylesheet.LoadFromBuffer(XString(text.c_str()), Velkor::CFilePath()));
    Velkor::XmlManipulator result = stylesheet.TransformXml(document, String::mapString());
    return EntityText(result->GetRootElement()->SaveNodeToBuffer(true));
}

// The owner's name is stored in a variable because the inner loop moves the context node to the
// annotation. The two literal attributes are called annotation-owner and annotation-full-name so
// that converted ones such as name cannot overwrite them, and they precede the converted ones,
// which the expression in EntityAnnotations relies on.
const char* kPerAnnotation =
    "<xsl:template match='/'><entity><xsl:for-each select='//class|//variable'><xsl:variable name='owner' "
    "select='@name'/><xsl:for-each select='annotations/annotation'><ann annotation-owner='{$owner}' "
    "annotation-full-name='{@full-name}'>"
    "<a:ConvertAnnotationElementsToChildElementsAndAttributes xpath='.'/></ann></xsl:for-each></xsl:for-each>"
    "</entity></xsl:template>";

// One line per annotation of the output, encapsulers and dividers left out (the two forms quote
// differently).
std::map<std::string, std::string> EntityAnnotations(const std::string& output)
{
    std::map<std::string, std::string> found;
    // Groups 1 and 2 are owner and full name, group 3 the remaining attributes, group 5 the child
    // markup. A self-closed element leaves group 5 unmatched, which reads as empty text. The dot
    // does not match line breaks, so the output has to be compact.
    const std::regex annotation(
        "<ann annotation-owner=\"([^\"]*)\" annotation-full-name=\"([^\"]*)\"([^>]*?)(/>|>(.*?)</ann>)");
    // The leading space belongs to the match, so removing an attribute leaves no double space
    // behind.
    const std::regex quoting(" (encapsuler|divider)=\"[^\"]*\"");
    // The key is owner, space, full name, and the value is attributes, a bar, children. A
    // JoinColumn without children therefore ends in a bare bar. If the same annotation occurs
    // twice on one owner, the later one replaces the earlier.
    for (auto it = std::sregex_iterator(output.begin(), output.end(), annotation); it != std::sregex_iterator(); ++it)
        found[(*it)[1].str() + " " + (*it)[2].str()] =
            std::regex_replace((*it)[3].str() + "|" + (*it)[5].str(), quoting, "");
    return found;
}
} // namespace

TEST(AnnotationEntity, DocBlockAndAttributeFormsReadAlike)
{
    Velkor::CXmlManipulator docBlock, attributes;
    EntityAstXml(VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/data/annotations/ProductOrm.php", docBlock);
    EntityAstXml(VK_TEST_DATA_DIR "/ProductOrmAttributes.php", attributes);
    const auto fromDocBlock = EntityAnnotations(EntityTransform(kPerAnnotation, docBlock));
    const auto fromAttributes = EntityAnnotations(EntityTransform(kPerAnnotation, attributes));
    // Pins the key format, so that a change in it is reported here and not just as a wrong count
    // below.
    EXPECT_EQ(1u, fromDocBlock.count("name Doctrine\\ORM\\Mapping\\Column"));
    // Annotations found in one form alone are skipped, so the number of real comparisons is
    // counted; otherwise two maps with no common key would pass.
    size_t compared = 0;
    for (const auto& entry : fromDocBlock)
    {
        auto other = fromAttributes.find(entry.first);
        if (other == fromAttributes.end())
            continue;
        ++compared;
        EXPECT_EQ(entry.second, other->second) << entry.first;
    }
    EXPECT_EQ(8u, compared) << "Entity, Table, Id, GeneratedValue, two Columns, ManyToOne, OneToMany";
    EXPECT_EQ(" type=\"integer\"|<options><key-value name=\"unsigned\" value=\"true\"/></options>",
              fromAttributes.at("id Doctrine\\ORM\\Mapping\\Column"));
    // JoinColumn is not among the eight shared annotations, so its attribute form is checked on
    // its own. It also shows camel-case names turning into dashed ones, as in referencedColumnName
    // to referenced-column-name.
    EXPECT_EQ(" name=\"category_id\" referenced-column-name=\"id\" on-delete=\"CASCADE\"|",
              fromAttributes.at("category Doctrine\\ORM\\Mapping\\JoinColumn"));
}

TEST(AnnotationEntity, EveryElementAndFunctionOverAParsedEntity)
{
    Velkor::CXmlManipulator document;
    EntityAstXml(VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/data/annotations/ProductOrm.php", document);
    // The two elements that write attributes come first, while the entity element is still
    // childless, because XSLT wants attributes added before children. The options given here have
    // visible effects: a set-element-type-from-attribute naming an absent attribute leaves the
    // default key-value form, and always-create yields an empty annotation although the mask
    // rejects everything.
    const std::string output = EntityTransform(
        "<xsl:template match='/'><entity><xsl:for-each select='//class'>"
        "<a:ConvertAnnotationElementToAttribute full-name='Doctrine\\ORM\\Mapping\\Missing' attribute='unused'/>"
        "<a:ConvertAnnotationElementsToAttributes full-name='Doctrine\\ORM\\Mapping\\Table'/>"
        "<table><a:ConvertAnnotationElementsToChildElements full-name='Doctrine\\ORM\\Mapping\\Table'/></table>"
        "<repo><a:GetAnnotationValueAsString full-name='Doctrine\\ORM\\Mapping\\Entity' sub-path='repositoryClass'/>"
        "</repo><has><a:ExistsAnnotationElementByFullName full-name='Doctrine\\ORM\\Mapping\\Table'/></has>"
        "<fce schema=\"{a:GetAnnotationValueAsStringFce('Doctrine\\ORM\\Mapping\\Table', 'schema')}\" "
        "exists=\"{a:ExistsAnnotationElementByFullNameFce('Doctrine\\ORM\\Mapping\\Entity')}\"/></xsl:for-each>"
        "<xsl:for-each select='//variable'><field var='{@name}'>"
        "<a:ConvertAnnotationElementsToChildElementsAndAttributes full-name='Doctrine\\ORM\\Mapping\\Column'/>"
        "</field></xsl:for-each>"
        "<written><a:ConvertAttributesToAnnotationElement xpath=\"//variable[@name='name']/@*\" encapsule='true' "
        "name='variable' mask=\"local-name()='name' or local-name()='full-name'\"/></written>"
        "<xsl:for-each select=\"//variable[@name='id']\"><id><a:ConvertElementToAnnotationElement "
        "xpath=\"annotations/annotation[@name='ORM\\Column']\" set-element-type-from-attribute='missing'/></id>"
        "<x><a:ConvertXpathToAnnotationElement xpath='annotations' mask='false()' always-create='1' name='empty'/>"
        "</x></xsl:for-each></entity></xsl:template>",
        document);
    // Fragments are searched for instead of comparing the whole output. In the writing direction
    // names change case: variable becomes Variable as an annotation name, and full-name becomes
    // fullName as a key.
    for (const char* expected :
         {"name=\"products\" schema=\"shop\"", "<table><value>products</value><value>shop</value><options>",
          "<repo>App\\Repository\\ProductRepository</repo>", "<has>true</has>",
          "<fce schema=\"shop\" exists=\"true\"/>", "<field var=\"id\" type=\"integer\"><options>",
          "<field var=\"name\" name=\"product_name\" type=\"string\" length=\"255\" nullable=\"false\" "
          "unique=\"true\"/>",
          "<annotations><annotation name=\"Variable\">",
          "<annotation-key-value name=\"fullName\"><annotation-value value=\"name\"/>",
          "<id><annotation-key-value name=\"annotation\"><annotation-array>", "<x><annotation name=\"Empty\"/></x>"})
        EXPECT_NE(std::string::npos, output.find(expected)) << expected << "\n" << output;
}
