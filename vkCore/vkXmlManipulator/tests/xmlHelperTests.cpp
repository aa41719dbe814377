/*
 * Checks the static helpers that work on whole documents: name conversion, escaping, reordering,
 * comparison, numbering, removal by XPath and HTML parsing. Most tests pass in literal XML and
 * compare the result in a one-line form that fits a C++ string. Where a helper also works on
 * files, the test writes them into a temporary directory of its own and tries a missing file too.
 */
#include "xmlTestUtil.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorHelper.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;
using XmlTest::S;

namespace
{
typedef CXmlManipulatorHelper H;

// Unification changes the document in place, so it is parsed here, altered under the given flags
// and then turned into one line.
std::string Unified(const char* xml, int flags)
{
    CXmlManipulator document;
    document.LoadFromBuffer(XString(xml), CFilePath());
    H::UnifyXmlFile(document, flags);
    return S(H::GetAsOneLineForCppTest(document));
}
} // namespace

TEST(XmlHelper, NamesEscapingAndOneLineForm)
{
    // A hyphen goes where a capital follows a small letter. XMLName has no such place, so it is
    // only put in lower case.
    struct
    {
        const char* name;
        const char* xml;
    } names[] = {{"SelectCommand", "select-command"}, {"XMLName", "xmlname"}, {"ColumnList", "column-list"}};
    // Twice: a name converted before answers as the first time.
    for (int round = 0; round < 2; ++round)
        for (auto& c : names)
            EXPECT_EQ(c.xml, S(H::ConvertCamelCaseToXmlName(c.name)));
    EXPECT_EQ("a&amp;b&lt;c&gt;&apos;&quot;", S(H::ConvertToSafeXmlString(XString("a&b<c>'\""))));
    // The one-line form drops the XML declaration and line breaks and turns double quotes into
    // single ones, so expected strings need no escapes.
    EXPECT_EQ("<a b='1'/>", S(H::GetAsOneLineForCppTest(XString("<?xml version=\"1.0\"?>\n<a b=\"1\"/>\n"))));

    CXmlManipulator document;
    document.LoadFromBuffer(XString("<r><b><c/></b></r>"), CFilePath());
    // The path starts at the root element, with no leading slash.
    EXPECT_EQ("r/b/c", S(H::GetFullElementPath(document.GetXPathOneAsElement("//c", XmlNamespaceList2()))));
    EXPECT_EQ("r", S(H::GetFullElementPath(document.GetRootElement())));
}

// The flags can be combined. In the grouping case j and k move into the first x with a='1', and
// the second x stays behind empty; the x with b before a joins its sibling only because its
// attributes are sorted as well.
TEST(XmlHelper, Unification)
{
    EXPECT_EQ("<r><a x='1' y='2'/></r>", Unified("<r><a y=\"2\" x=\"1\"/></r>", H::enmUnifyOrderAttributes));
    // The two c elements change places by their name value, and d follows them by its tag.
    EXPECT_EQ("<p><c name='a'/><c name='b'/><d/></p>",
              Unified("<p><c name=\"b\"/><c name=\"a\"/><d/></p>", H::enmUnifyOrderElements));
    // Ordering keeps text first and equal keys in their order; the first attribute stands in for a name.
    EXPECT_EQ("<p>t<e k='1' n='x'/><e k='1' n='y'/><e k='2'/></p>",
              Unified("<p><e k=\"2\"/>t<e k=\"1\" n=\"x\"/><e k=\"1\" n=\"y\"/></p>", H::enmUnifyOrderElements));
    // Grouping moves the children of same-keyed siblings into the first; after sorting the
    // attributes, elements that differed only in attribute order group too.
    EXPECT_EQ("<r><x a='1'><i/><j/><k/></x><x a='1'/><x a='2'><l/></x><x a='1' b='2'><m/><n/></x><x a='1' b='2'/></r>",
              Unified("<r><x a=\"1\"><i/></x><x a=\"1\"><j/><k/></x><x a=\"2\"><l/></x>"
                      "<x a=\"1\" b=\"2\"><m/></x><x b=\"2\" a=\"1\"><n/></x></r>",
                      H::enmUnifyGroupElements | H::enmUnifyOrderAttributes));
}

TEST(XmlHelper, Comparison)
{
    // Attribute order doesn't count in a comparison, but element order does. Malformed input
    // throws instead of comparing as different.
    EXPECT_TRUE(H::CompareTwoXmls(XString("<a x=\"1\" y=\"2\"/>"), XString("<a y=\"2\" x=\"1\"/>")));
    EXPECT_FALSE(H::CompareTwoXmls(XString("<r><a/><b/></r>"), XString("<r><b/><a/></r>")));
    EXPECT_THROW(H::CompareTwoXmls(XString("<r>"), XString("<r/>")), CException);

    CTemporaryDirectory folder("xmlhelper");
    CFilePath a = XmlTest::WriteFile(folder.GetFileName(), "a.xml", "<r q=\"1\" p=\"2\"/>");
    CFilePath b = XmlTest::WriteFile(folder.GetFileName(), "b.xml", "<r p=\"2\" q=\"1\"/>");
    EXPECT_TRUE(H::CompareTwoXmlFiles(a, b));
    CFilePath out(folder.GetFileName(), CFilePath("unified.xml"));
    EXPECT_TRUE(H::UnifyXmlFile(a, out, H::enmUnifyOrderAttributes));
    // The result is saved with a declaration, and p now comes before q.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<r p=\"2\" q=\"1\"/>\n", S(CFileHelper::LoadStringFromFileA(out)));
    // A missing source file is reported by the return value, not by an exception.
    EXPECT_FALSE(H::UnifyXmlFile(CFilePath(folder.GetFileName(), CFilePath("none.xml")), out, 1));
}

// The ids are plain counters, starting at 1 and given in document order.
TEST(XmlHelper, NumberingAndRemovingNumbers)
{
    const XString xml("<r><a keep=\"1\"/><b/><c keep=\"1\"/></r>");
    // The text form is saved indented.
    EXPECT_EQ("<r id='1'>  <a keep='1' id='2'/>  <b id='3'/>  <c keep='1' id='4'/></r>",
              S(H::GetAsOneLineForCppTest(H::AddUuidToAllElements(xml, XString("id"), XString("")))));
    // The last argument is an XPath condition, and an empty one takes in all elements. With @keep,
    // b is passed over without using up a number, so c gets 2.
    XString numbered = H::AddUuidToAllElements(xml, XString("id"), XString("@keep"));
    EXPECT_EQ("<r>  <a keep='1' id='1'/>  <b/>  <c keep='1' id='2'/></r>", S(H::GetAsOneLineForCppTest(numbered)));
    EXPECT_EQ("<r><a keep='1'/><b/><c keep='1'/></r>",
              S(H::GetAsOneLineForCppTest(H::RemoveUuidFromAllElements(numbered, XString("id"), XString("")))));

    CTemporaryDirectory folder("xmlhelper");
    CFilePath file = XmlTest::WriteFile(folder.GetFileName(), "n.xml", numbered.GetString());
    // The file form rewrites the file in place. Only elements with keep were numbered, so the same
    // condition clears every id.
    EXPECT_TRUE(H::RemoveUuidFromAllElements(file, XString("id"), XString("@keep")));
    EXPECT_EQ(std::string::npos, S(CFileHelper::LoadStringFromFileA(file)).find("id="));
    EXPECT_FALSE(H::RemoveUuidFromAllElements(CFilePath(folder.GetFileName(), CFilePath("none.xml")), XString("id"),
                                              XString("")));
}

TEST(XmlHelper, RemovingNodesByXPathSkipsNodesInsideRemovedOnes)
{
    // In the first case removing a also frees b, its attribute and c, which are selected too and
    // mustn't be touched afterwards. The second selects just b, and its text and c go with it. A
    // malformed expression leaves the document unchanged.
    const VkTest::stTextCase cases[] = {
        // An element and its descendants (and their attributes) selected together.
        {"//a | //b | //b/@x | //c", "<r><d/></r>"},
        {"//*[@x]", "<r><a/><d/></r>"},
        {"//text()", "<r><a><b x='1'><c/></b></a><d/></r>"},
        {"//@x", "<r><a><b>t<c/></b></a><d/></r>"},
        {"//nothing[", "<r><a><b x='1'>t<c/></b></a><d/></r>"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.expected, S(H::GetAsOneLineForCppTest(H::RemoveNodesByXpath(
                                  XString("<r><a><b x=\"1\">t<c/></b></a><d/></r>"), XString(c.given)))))
            << c.given;
    // Nothing is left stored by the malformed expression.
    EXPECT_FALSE(CXmlManipulator::ExistsExceptionToThrow());
}

TEST(XmlHelper, HtmlParsing)
{
    // HTML needs no closing tags: the second p ends the first, so the two are siblings. Nothing is
    // left stored as an exception by this input.
    XmlManipulator page = H::ParseHtmlFromBuffer(XString("<html><body><p>one<p>two</body>"));
    ASSERT_TRUE(page->IsDocumentCreated());
    EXPECT_EQ(2u, page->GetXPath("//p", XmlNamespaceList2())->size());
    EXPECT_FALSE(CXmlManipulator::ExistsExceptionToThrow());

    CTemporaryDirectory folder("xmlhelper");
    CFilePath file = XmlTest::WriteFile(folder.GetFileName(), "p.html", "<html><body><div>x</div></body></html>");
    XmlManipulator fromFile = H::ParseHtmlFromFile(file);
    ASSERT_TRUE(fromFile->IsDocumentCreated());
    EXPECT_EQ("x", S(fromFile->GetXPathAsValue("//div", XmlNamespaceList2())));
    // A missing file still gives an object that can be called, so test IsDocumentCreated and not
    // the pointer.
    EXPECT_FALSE(H::ParseHtmlFromFile(CFilePath(folder.GetFileName(), CFilePath("none.html")))->IsDocumentCreated());
}
