// Outside XML is read with its internal entities expanded within a bound; the tool's own
// documents are read without libxml2's size limits.

#include "xmlTestUtil.h"

#include "vkCore/vkXmlManipulator/XmlInputLimits.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <chrono>

using namespace Velkor;
using XmlTest::S;

namespace
{
typedef std::chrono::steady_clock Clock;

std::string Entity(const std::string& name, const std::string& text)
{
    return "<!ENTITY " + name + " \"" + text + "\">";
}

std::string Repeated(const std::string& text, size_t count)
{
    std::string result;
    for (size_t i = 0; i < count; ++i)
        result += text;
    return result;
}
} // namespace

// References to internal entities read as the entities' text, nested ones and markup included,
// and a copy of the document into another one keeps that text without the declarations.
TEST(XmlInputLimits, InternalEntitiesReadAsTheirText)
{
    const std::string text = "<!DOCTYPE r [" + Entity("who", "registered &#38;#38; paying") +
                             Entity("two", "&who;, &who;") + Entity("bold", "<b>B &who;</b>") +
                             "]><r a=\"x &two; y\">t &bold; &two;<c d=\"&who;\"/></r>";
    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString(text.c_str()), CFilePath("in.xml")));
    const char* twice = "registered & paying, registered & paying";
    EXPECT_EQ(S(document.GetRootElement()->GetAttribute("a")), std::string("x ") + twice + " y");
    EXPECT_EQ(S(document.GetXPathAsValue("string(/r)", XmlNamespaceList2())),
              std::string("t B registered & paying ") + twice);
    EXPECT_EQ(S(document.GetXPathAsValue("string(/r/b)", XmlNamespaceList2())), "B registered & paying");
    EXPECT_EQ(S(document.GetXPathAsValue("string(/r/c/@d)", XmlNamespaceList2())), "registered & paying");

    CXmlManipulator copy;
    copy.NewDocument("merged", XmlNamespace());
    copy.ImportSubDom(copy.GetRootElement(), document.GetRootElement(), false);
    const XString saved = copy.SaveToBuffer(true);
    EXPECT_EQ(S(saved).find("&who;"), std::string::npos) << S(saved);
    CXmlManipulator again;
    ASSERT_TRUE(again.LoadFromBuffer(saved, CFilePath()));
    EXPECT_EQ(S(again.GetXPathAsValue("string(/merged/r/@a)", XmlNamespaceList2())), std::string("x ") + twice + " y");
}

// One large entity referenced many times, in one attribute, in many attributes, in text, or a
// few entities nested (which libxml2's own limits catch): the document fails at once, naming
// the file, also when a stylesheet reads it with document().
TEST(XmlInputLimits, ExpansionPastTheBoundFailsAtOnceNamingTheFile)
{
    Xml::RegisterXsltExtensions();
    CTemporaryDirectory folder("xml-limits");
    const std::string big = Entity("big", std::string(50000, 'x'));
    const char* ours = "XmlManipulator error, entity expansion";
    const struct
    {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"attribute.xml", "<!DOCTYPE r [" + big + "]><r a=\"" + Repeated("&big;", 15000) + "\"/>", ours},
        {"attributes.xml", "<!DOCTYPE r [" + big + "]><r>" + Repeated("<f d=\"&big;\"/>", 3000) + "</r>", ours},
        {"text.xml", "<!DOCTYPE r [" + big + "]><r>" + Repeated("<f>&big;</f>", 3000) + "</r>", ours},
        {"nested.xml",
         "<!DOCTYPE r [" + Entity("a", std::string(2000, 'x')) + Entity("b", Repeated("&a;", 30)) +
             Entity("c", Repeated("&b;", 30)) + "]><r>" + Repeated("<f d=\"&c;\"/>", 20) + "</r>",
         "XmlManipulator error, structured error handler"},
    };
    for (const auto& c : cases)
    {
        const CFilePath path = XmlTest::WriteFile(folder.GetFileName(), c.name, c.text.c_str());
        const Clock::time_point start = Clock::now();
        CXmlManipulator document;
        const CException e = XmlTest::CatchException([&] { document.LoadFromFile(path); });
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << c.name;
        EXPECT_EQ(S(e.GetMessage()), c.message) << c.name;
        EXPECT_EQ(S(e.GetLocationFile()), S(path.GetAsString())) << c.name;
        EXPECT_FALSE(document.IsDocumentCreated()) << c.name;

        XString stylesheet("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                           "<xsl:output method=\"text\"/>");
        stylesheet.AppendFormat("<xsl:template match=\"/\"><xsl:value-of select=\"string-length(document('%ts'))\"/>"
                                "</xsl:template></xsl:stylesheet>",
                                path.GetAsString());
        CXsltManipulator xslt;
        xslt.AddAllowedReadFolder(folder.GetFileName());
        ASSERT_TRUE(xslt.LoadFromBuffer(stylesheet, CFilePath()));
        CXmlManipulator root;
        root.LoadFromBuffer(XString("<root/>"), CFilePath());
        const Clock::time_point transformed = Clock::now();
        const CException fromStylesheet = XmlTest::CatchException([&] { xslt.TransformXmlToNonXml(root, {}); });
        EXPECT_LT(Clock::now() - transformed, std::chrono::seconds(1)) << c.name;
        EXPECT_EQ(S(fromStylesheet.GetMessage()), c.message) << c.name;
    }
    // Below the bound the same shapes read as their text.
    const CFilePath small =
        XmlTest::WriteFile(folder.GetFileName(), "small.xml",
                           ("<!DOCTYPE r [" + big + "]><r>" + Repeated("<f d=\"&big;\"/>", 10) + "</r>").c_str());
    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(small));
    EXPECT_EQ(S(document.GetXPathAsValue("string-length(/r/f[10]/@d)", XmlNamespaceList2())), "50000");
}

// A document in a place the tool writes its own documents to may hold a value of any size; the
// same document elsewhere is outside input, bound by libxml2's limits.
TEST(XmlInputLimits, OwnDocumentsHaveNoSizeLimit)
{
    CTemporaryDirectory outside("xml-outside"), own("xml-own");
    const std::string text = "<ast><comment text=\"" + std::string(11 * 1024 * 1024, 'c') + "\"/></ast>";
    const CFilePath inside = XmlTest::WriteFile(own.GetFileName(), "source.ast.xml", text.c_str());
    const CFilePath other = XmlTest::WriteFile(outside.GetFileName(), "source.ast.xml", text.c_str());
    {
        const Xml::COwnDocumentPlace place(own.GetFileName());
        EXPECT_TRUE(Xml::IsOwnDocumentPath(inside));
        EXPECT_FALSE(Xml::IsOwnDocumentPath(other));
        CXmlManipulator document;
        ASSERT_TRUE(document.LoadFromFile(inside));
        EXPECT_EQ(S(document.GetXPathAsValue("string-length(/ast/comment/@text)", XmlNamespaceList2())), "11534336");
        CXmlManipulator outsideDocument;
        EXPECT_NE(
            S(XmlTest::CatchException([&] { outsideDocument.LoadFromFile(other); }).GetDynamicParam(XString("reason")))
                .find("AttValue length too long"),
            std::string::npos);
    }
    // The place ends with its object.
    EXPECT_FALSE(Xml::IsOwnDocumentPath(inside));
}
