// Annotations regenerated from ORM XML: the reading elements turn a Doctrine entity's annotations
// into ORM XML, the writing elements turn that back into the annotations of a copy stripped of
// its texts, and php-cli with Doctrine reads the written file as it reads the original.
#include "vkLibraries/vkProgramParser2/extensions/xmlExtensions/annotationXsltExtension.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"

#include "testing/vkTestXslt.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "testing/vkTestCommand.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace RegeneratedAnnotationsTest
{
using namespace ProgramParser2;

std::string NodeText(const XString& text)
{
    return text.IsNull() ? std::string() : std::string(text.GetString(), text.GetLength());
}

// What the command prints, and its exit status.
std::pair<std::string, int> RunCommand(const std::string& command)
{
    return VkTest::CommandResult(command + " 2>&1");
}

std::string ExtensionStylesheet(const std::string& body)
{
    return std::string("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                       "xmlns:exsl='http://exslt.org/common' xmlns:a='") +
           CAnnotationXmlHelperXslt::GetURI() + "' extension-element-prefixes='a exsl'>" + body + "</xsl:stylesheet>";
}

std::string TransformText(const std::string& stylesheetText, Velkor::CXmlManipulator& document)
{
    Velkor::CXsltManipulator stylesheet;
    EXPECT_TRUE(stylesheet.LoadFromBuffer(XString(stylesheetText.c_str()), Velkor::CFilePath()));
    Velkor::XmlManipulator result = stylesheet.TransformXml(document, String::mapString());
    return NodeText(result->GetRootElement()->SaveNodeToBuffer(true));
}

// The ORM XML of the entity: per class and property an owner element, in it one element per
// mapping annotation, named by the annotation's last name part, with its pairs as attributes and
// its arrays as child elements.
const char* const kRead =
    "<xsl:template match='/'><orm><xsl:for-each select='//class|//variable'>"
    "<owner kind='{local-name()}' name='{@name}'>"
    "<xsl:for-each select=\"annotations/annotation[starts-with(@full-name, 'Doctrine\\ORM\\Mapping\\')]\">"
    "<xsl:element name=\"{substring-after(@full-name, 'Doctrine\\ORM\\Mapping\\')}\">"
    "<a:ConvertAnnotationElementsToChildElementsAndAttributes xpath='.'/></xsl:element></xsl:for-each>"
    "</owner></xsl:for-each></orm></xsl:template>";

// The copy's syntax-tree XML with each owner's annotations written from the ORM XML, one
// annotation per element (also one without arguments), named after it; its attributes and child
// elements become its pairs, a "join-column" a nested annotation. The pairs of an array
// ("key-value" elements) become attributes first, which the writing elements turn into pairs.
// Every element is marked modified, since the stripped copy needs its whole layout again, and the
// open tag, a text of the parser's own that the cleaner clears and no updater computes, is put
// back.
std::string WriteStylesheet(const std::string& prefix)
{
    return ExtensionStylesheet(
        "<xsl:template match='/'><xsl:apply-templates select='regenerate/ast'/></xsl:template>"
        "<xsl:template match='*'><xsl:copy><xsl:copy-of select='@*'/><xsl:attribute name='ast-modified'>true"
        "</xsl:attribute><xsl:apply-templates/></xsl:copy></xsl:template>"
        "<xsl:template match='*' mode='plain'><xsl:copy><xsl:copy-of select='@*'/>"
        "<xsl:for-each select='key-value'><xsl:attribute name='{@name}'><xsl:value-of select='@value'/>"
        "</xsl:attribute></xsl:for-each><xsl:apply-templates select='*[not(self::key-value)]' mode='plain'/>"
        "</xsl:copy></xsl:template>"
        "<xsl:template match='system-mark[not(@content)]'><system-mark content='&lt;?php&#10;' "
        "ast-modified='true'/></xsl:template>"
        "<xsl:template match='annotations[parent::class or parent::variable]'>"
        "<xsl:variable name='parent' select='..'/>"
        "<xsl:variable name='plain'><xsl:apply-templates mode='plain' select=\"/regenerate/orm/owner[@kind = "
        "local-name($parent) and @name = $parent/@name]/*\"/></xsl:variable>"
        "<xsl:variable name='written'><xsl:for-each select='exsl:node-set($plain)/*'>"
        "<a:ConvertXpathToAnnotationElement xpath='@*|*' name='{local-name()}' always-create='true' prefix='" +
        prefix +
        "'><convert-rules><as-annotation>join-column</as-annotation></convert-rules>"
        "</a:ConvertXpathToAnnotationElement></xsl:for-each></xsl:variable>"
        "<xsl:copy><xsl:copy-of select='@*'/><xsl:attribute name='ast-modified'>true</xsl:attribute>"
        "<xsl:apply-templates select='exsl:node-set($written)/*'/></xsl:copy></xsl:template>");
}

// The annotations as Doctrine reads them (the oracle script of the parser's tests).
std::pair<std::string, int> DoctrineReads(const char* mode, const std::string& path)
{
    return RunCommand("php " VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/oracle/phpAnnotations.php " +
                      std::string(mode) + " '" + path + "'");
}

void ParseEntity(CPhpFileManipulator& manipulator, const std::string& path, bool defaultNamespace, bool optimize)
{
    if (defaultNamespace)
        manipulator.GetAbstractSyntaxTree()->GetNamespaceManager().RegisterDefaultNamespaceForAnnotations(
            "Doctrine\\ORM\\Mapping", "Entity,Table,Id,Column,GeneratedValue", ",");
    ASSERT_TRUE(manipulator.ParseSourceFile(Velkor::CFilePath(path.c_str())));
    if (optimize)
    {
        ASSERT_TRUE(manipulator.OptimizeAst());
    }
}
} // namespace RegeneratedAnnotationsTest

using namespace RegeneratedAnnotationsTest;

TEST(RegeneratedAnnotations, DoctrineReadsTheRegeneratedEntityAsTheOriginal)
{
    VkTest::RegisterXsltNamespace<CAnnotationXmlHelperXslt>();
    const struct
    {
        const char* file;
        const char* mode;
        bool defaultNamespace;
        const char* prefix;
    } cases[] = {
        {"ProductOrm.php", "--reader", false, "ORM"},
        {"CategoryDefault.php", "--default-namespace", true, ""},
    };
    QTemporaryDir folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string original =
            std::string(VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/data/annotations/") + c.file;
        CPhpFileManipulator parsed;
        ParseEntity(parsed, original, c.defaultNamespace, true);
        Velkor::CXmlManipulator ast;
        ASSERT_TRUE(parsed.SaveAstXml(ast, false));
        const std::string orm = TransformText(ExtensionStylesheet(kRead), ast);

        CPhpFileManipulator stripped;
        ParseEntity(stripped, original, c.defaultNamespace, true);
        ASSERT_TRUE(stripped.RemoveAllGenerableContent());
        Velkor::CXmlManipulator copy;
        ASSERT_TRUE(stripped.SaveAstXml(copy, false));

        const std::string combined =
            "<regenerate>" + orm + NodeText(copy.GetRootElement()->SaveNodeToBuffer(true)) + "</regenerate>";
        Velkor::CXmlManipulator input;
        ASSERT_TRUE(input.LoadFromBuffer(XString(combined.c_str()), Velkor::CFilePath()));
        const std::string regenerated = TransformText(WriteStylesheet(c.prefix), input);

        Velkor::CXmlManipulator regeneratedAst;
        ASSERT_TRUE(regeneratedAst.LoadFromBuffer(XString(regenerated.c_str()), Velkor::CFilePath()));
        CPhpFileManipulator written;
        ASSERT_TRUE(written.LoadAstXml(regeneratedAst, false));
        ASSERT_TRUE(written.UnoptimizeAst());
        ASSERT_TRUE(written.ReformatAst(true, 80, "\n", "  "));
        const std::string path = folder.path().toStdString() + "/" + c.file;
        ASSERT_TRUE(written.SaveSourceFile(Velkor::CFilePath(path.c_str())));
        const std::string source = RunCommand("cat '" + path + "'").first;

        const auto lint = RunCommand("php -l '" + path + "'");
        EXPECT_EQ(0, lint.second) << lint.first << source;
        const auto expected = DoctrineReads(c.mode, original);
        ASSERT_EQ(0, expected.second) << expected.first;
        ASSERT_NE(std::string::npos, expected.first.find("Doctrine\\ORM\\Mapping\\Column")) << expected.first;
        EXPECT_EQ(expected, DoctrineReads(c.mode, path)) << orm << "\n" << source;
    }
}
