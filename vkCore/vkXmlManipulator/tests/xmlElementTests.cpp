/*
 * Exercises element, node and attribute handles on small documents parsed from memory, and mostly
 * checks the outcome by saving the tree as text. The fixture parses a string into its one document
 * and keeps the root; a test then changes the tree through handles, so each step in it builds on
 * the ones before. Loading again replaces the document and empties the handles taken from the old
 * one. The final test stands outside the fixture because its handles have to outlive their
 * document.
 */
#include "xmlTestUtil.h"

using namespace Velkor;
using XmlTest::S;

namespace
{
// GoogleTest makes a new fixture object for each test, so no tree is shared between tests. Members
// are destroyed in reverse order, so root goes before the document it points into.
struct XmlElementTest : ::testing::Test
{
    CXmlManipulator document;
    XmlElement root;
    // ASSERT_TRUE needs a function returning void and leaves only this function: after a failed
    // parse the test is marked failed but goes on, with root as it was.
    void Load(const char* xml)
    {
        ASSERT_TRUE(document.LoadFromBuffer(XString(xml), CFilePath()));
        root = document.GetRootElement();
    }
    // Saves the root's subtree without an XML declaration or added white space, so one string
    // comparison checks structure, order and values together.
    std::string Compact() { return S(root->SaveNodeToBuffer(true)); }
};
} // namespace

TEST_F(XmlElementTest, AttributesReadWriteAndDefaults)
{
    Load("<r a=\"1\" empty=\"\"/>");
    EXPECT_EQ("1", S(root->GetAttribute("a")));
    EXPECT_TRUE(root->GetAttribute("missing").IsNull());
    EXPECT_EQ("d", S(root->GetAttribute("missing", "d")));
    EXPECT_FALSE(root->GetAttribute("empty").IsNull());
    EXPECT_EQ("", S(root->GetAttribute("empty")));

    root->SetAttribute("b", "x", "x");                         // equal to the default: not written
    root->SetAttribute("a", "dflt", "dflt");                   // existing keeps its value
    root->SetAttribute("c", String::NullString().GetString()); // the null string's text: not written
    // A null pointer as the value adds no attribute either; the comparison below covers all four
    // calls at once.
    root->SetAttribute("d", nullptr);
    EXPECT_EQ("<r a=\"1\" empty=\"\"/>", Compact());
    // SetAttribute can be chained. Without a default the value is written: a changes from 1 to 2
    // in its place, and z is added at the end.
    root->SetAttribute("a", "2")->SetAttribute("z", "3");
    EXPECT_EQ("<r a=\"2\" empty=\"\" z=\"3\"/>", Compact());

    EXPECT_FALSE(root->RenameAttribute("missing", "x"));
    // Renaming moves the attribute to the end: a stood first, aa now follows z. Its value 2 is
    // kept.
    EXPECT_TRUE(root->RenameAttribute("a", "aa"));
    EXPECT_EQ("<r empty=\"\" z=\"3\" aa=\"2\"/>", Compact());
    EXPECT_TRUE(root->RemoveAttribute("z"));
    EXPECT_EQ(2u, root->GetAttributes()->size());
    root->RemoveAttributes();
    EXPECT_FALSE(root->HasAnyAttribute());
}

// A value is the whole text of the first attribute of the name, however the parser stored it.
TEST_F(XmlElementTest, AttributeValuesOfEveryShape)
{
    Load("<!DOCTYPE r [<!ENTITY e \"ent\"><!ATTLIST r dtd CDATA \"fromDtd\">]>"
         "<r xmlns:p=\"urn:p\" p:only=\"ns\" p:both=\"ns\" both=\"plain\" refs=\"a&amp;&#66;&lt;\""
         " ent=\"x&e;y\" spaced=\" t \"/>");
    const struct
    {
        const char* name;
        const char* expected; // nullptr: the null string
    } cases[] = {
        {"only", "ns"},     // a namespaced attribute counts by its local name
        {"both", "ns"},     // the first of the name, namespaced or not
        {"refs", "a&B<"},   // character and built-in references
        {"ent", "xenty"},   // an entity reference between texts
        {"spaced", " t "},  // spaces kept
        {"dtd", "fromDtd"}, // a default the document type gives
        {"missing", nullptr},
    };
    for (const auto& c : cases)
    {
        // A missing attribute is checked through IsNull, because comparing a string with a null
        // const char* is undefined.
        const XString value = root->GetAttribute(c.name);
        if (!c.expected)
            EXPECT_TRUE(value.IsNull()) << c.name;
        else
            EXPECT_EQ(c.expected, S(value)) << c.name;
    }
    // The value is taken as plain text, not as markup, so callers pass a bare ampersand and read
    // the same text back.
    root->SetAttribute("set", "q&r");
    EXPECT_EQ("q&r", S(root->GetAttribute("set")));
    EXPECT_EQ("ns", S(root->GetAttribute("only", "d")));
    EXPECT_EQ("d", S(root->GetAttribute("missing", "d")));
}

TEST_F(XmlElementTest, ChildSearches)
{
    // The text before the first entity and the comment before other are there to show that the
    // searches below step over nodes that aren't elements.
    Load("<r>text<entity name=\"a\" kind=\"k\"/><!--c--><other/><entity name=\"b\"/></r>");
    EXPECT_EQ(3u, root->GetChildElementsCount());
    EXPECT_TRUE(root->HasAnyChildElement());
    // This looks one level further down: r has three child elements, but none of them has a child
    // element.
    EXPECT_FALSE(root->HasChildAnyChildElement());
    EXPECT_EQ(2u, root->GetChildElementsByTagName("entity")->size());
    // The second argument asks for an exact match of case: Entity finds entity only when it is
    // false.
    EXPECT_FALSE(root->GetFirstChildElemenByTagName("Entity", true));
    EXPECT_TRUE(root->GetFirstChildElemenByTagName("Entity", false));
    // The first child in the markup is text, yet the node returned is the entity element.
    EXPECT_EQ("entity", S(XmlNode(root->GetFirstChildNode())->GetName()));
    EXPECT_EQ("other", S(root->GetFirstChildElement()->GetNextElement()->GetName()));
    EXPECT_EQ("b", S(root->GetFirstChildElement()->GetNextElementByTagName("entity")->GetAttribute("name")));
    EXPECT_EQ("b", S(root->GetFirstChildElemenByTagNameAndAttrValue("entity", "name", "b")->GetAttribute("name")));
    EXPECT_TRUE(root->GetFirstChildElemenByTagNameAndAttrValue("entity", "name", "a", "kind", "k"));
    // A second pair with an empty value finds nothing.
    EXPECT_FALSE(root->GetFirstChildElemenByTagNameAndAttrValue("entity", "name", "a", "kind", ""));
    EXPECT_TRUE(root->ExistsAnyChildWithTagName("other"));
}

TEST_F(XmlElementTest, AddElementWithPrefixesAndNamespaces)
{
    Load("<r xmlns:x=\"urn:x\"/>");
    // The prefix is looked up among the declarations in scope, here the one on r; an unknown
    // prefix throws and leaves no element behind, as the final comparison shows.
    XmlElement item = root->AddElement("x:item");
    EXPECT_EQ("x:item", S(item->GetNameNS()));
    EXPECT_EQ("item", S(item->GetName()));
    CException e = XmlTest::CatchException([&] { root->AddElement("y:item"); });
    EXPECT_EQ("Can't add element[item] with invalid namespace [y]", S(e.GetMessage()));

    XmlNamespace added = root->AddNamespace("z", "urn:z");
    ASSERT_TRUE(added->GetNamespaceObject());
    // A repeated prefix still returns a handle that can be called, so success is told by its
    // namespace object. The first declaration, urn:z, stays in force.
    EXPECT_FALSE(root->AddNamespace("z", "urn:other")->GetNamespaceObject()); // already declared
    XmlElement inZ = root->AddElement("plain", added);
    EXPECT_EQ("z:plain", S(inZ->GetNameNS()));
    // A null prefix asks for the element's own namespace. A named one is also searched for on the
    // ancestors, which is how x is found from here.
    EXPECT_EQ("urn:z", S(inZ->GetNamespace(nullptr)->GetUrl()));
    EXPECT_EQ("urn:x", S(inZ->GetNamespace("x")->GetUrl()));
    EXPECT_FALSE(inZ->GetNamespace("nope"));
    EXPECT_EQ("<r xmlns:x=\"urn:x\" xmlns:z=\"urn:z\"><x:item/><z:plain/></r>", Compact());
}

TEST_F(XmlElementTest, ContentAndPaths)
{
    Load("<root><group name=\"a\"><item>t<b>u</b></item></group></root>");
    XmlElement item = root->GetFirstChildElement()->GetFirstChildElement();
    EXPECT_EQ("tu", S(item->GetInnerContent()));
    // A step shows the name attribute when the element has one, so group gets a condition and item
    // doesn't.
    EXPECT_EQ("/root/group[name='a']/item", S(item->DebugGetElementPathAsString()));
    EXPECT_EQ("/root", S(root->DebugGetElementPathAsString()));
    // Walking up from the root gives one more handle, the document node, before the empty one that
    // ends the walk.
    XmlElement documentNode = root->GetParent();
    ASSERT_TRUE(documentNode);
    EXPECT_FALSE(documentNode->GetParent());
    // The flag says whether the text is literal. With false the reference is resolved and reads as
    // &x; with true the five characters of the reference are kept. Both calls replace the old
    // content, child element included.
    item->SetInnerContent("&amp;x", false);
    EXPECT_EQ("&x", S(item->GetInnerContent()));
    item->SetInnerContent("&amp;x", true);
    EXPECT_EQ("&amp;x", S(item->GetInnerContent()));
    EXPECT_EQ("", S(item->GetXPathOneAsString("missing", XmlNamespaceList2())));
    // The path is evaluated from item, so .. is group. An expression that matches nothing reads as
    // empty text.
    EXPECT_EQ("a", S(item->GetXPathOneAsString("../@name", XmlNamespaceList2())));
    EXPECT_EQ(1, root->GetElementLine());
}

// Lines past libxml2's 16-bit field are told as they are (the end of an element's start tag, as
// below it): an empty element, one with children, one whose start tag spans lines, two on a line.
TEST_F(XmlElementTest, LinesPastSixtyFiveThousandAreToldAsTheyAre)
{
    std::string text = "<root>\n";
    for (int i = 0; i < 70000; ++i)
        text += "  <a/>\n";
    // b opens on 70002, c is on 70003 and b closes on 70004. The tag of d starts on 70005 but ends
    // on 70006, the line reported; e and f share 70007.
    text += "  <b x=\"1\">\n    <c/>\n  </b>\n  <d\n     y=\"2\"/>\n  <e/><f/>\n</root>\n";
    Load(text.c_str());
    // The cases crowd around 65535, the largest 16-bit value: a[65534] is on that line and
    // a[65535] is the first beyond it.
    const struct
    {
        const char* path;
        int line;
    } cases[] = {{"/root/a[1]", 2},         {"/root/a[65533]", 65534}, {"/root/a[65534]", 65535},
                 {"/root/a[65535]", 65536}, {"/root/a[70000]", 70001}, {"/root/b", 70002},
                 {"/root/b/c", 70003},      {"/root/d", 70006},        {"/root/e", 70007},
                 {"/root/f", 70007}};
    for (const auto& c : cases)
        EXPECT_EQ(c.line, document.GetXPathOne(c.path, XmlNamespaceList2())->GetElementLine()) << c.path;
}

TEST_F(XmlElementTest, NodesOfOtherKindsAnswerAsMissingNodes)
{
    Load("<!DOCTYPE root SYSTEM \"root.dtd\">\n<root a=\"1\">\n<item/></root>");
    // An attribute is no xmlNode: it records no line.
    XmlNode attribute = document.GetXPathOne("/root/@a", XmlNamespaceList2());
    ASSERT_TRUE(attribute);
    ASSERT_EQ(2, attribute->GetNodeType());
    // This value is the answer for a node that has no line, so callers mustn't show it as a real
    // one.
    EXPECT_EQ(0x7FFFFFFE, attribute->GetElementLine());
    EXPECT_FALSE(attribute->GetNamespace(nullptr));
    EXPECT_EQ("a", S(attribute->GetNameNS()));
    EXPECT_EQ(3, document.GetXPathOne("/root/item", XmlNamespaceList2())->GetElementLine());

    // The document node, the root element's parent, has no namespace, line or attributes.
    XmlElement documentNode = root->GetParent();
    ASSERT_TRUE(documentNode);
    ASSERT_EQ(9, documentNode->GetNodeType());
    EXPECT_FALSE(documentNode->GetNamespace(nullptr));
    EXPECT_EQ(0x7FFFFFFE, documentNode->GetElementLine());
    EXPECT_FALSE(documentNode->HasAnyAttribute());
    // The list is empty rather than null, so it can be walked without a check first.
    ASSERT_TRUE(documentNode->GetAttributes());
    EXPECT_TRUE(documentNode->GetAttributes()->empty());
    // Has no effect on this kind of node; the root's own attribute is still there at the end of
    // the test.
    documentNode->RemoveAttributes();
    EXPECT_TRUE(documentNode->GetNameNS().IsNull());
    // The xml prefix is bound by the XML standard itself, so it resolves without a declaration.
    EXPECT_EQ("http://www.w3.org/XML/1998/namespace", S(documentNode->GetNamespace("xml")->GetUrl()));
    EXPECT_EQ("1", S(root->GetAttribute("a", nullptr)));
}

TEST_F(XmlElementTest, MoveCopyAndDeleteChildren)
{
    Load("<r><from>keep<a/><b/></from><to><x/></to></r>");
    XmlElement from = root->GetFirstChildElemenByTagName("from");
    XmlElement to = root->GetFirstChildElemenByTagName("to");
    XmlElement a = from->GetFirstChildElement();
    // Only elements move, after those already in the target. The true flag then removes the
    // source, and its text goes with it.
    from->MoveAllChildsToAnotherParent(to, true);
    EXPECT_EQ("<r><to><x/><a/><b/></to></r>", Compact());
    EXPECT_EQ(nullptr, from->GetNode());                  // the removed element's handle is emptied
    EXPECT_EQ("a", S(a->GetName()));                      // moved nodes keep their handles
    EXPECT_THROW(to->MoveToAnotherParent(a), CException); // into its own descendant: refused

    CXmlManipulator other;
    other.LoadFromBuffer(XString("<o/>"), CFilePath());
    CException e = XmlTest::CatchException([&] { a->MoveToAnotherParent(other.GetRootElement()); });
    EXPECT_EQ("Fatal error. Current version of libxml doesn't allow to move elements between two different docs. "
              "Bug in `dict` freeing. ",
              S(e.GetMessage()));
    // Across documents nodes are copied instead of moved. This call copies the element itself and
    // returns a handle owned by the target document; the next copies just its children, hence the
    // second x, a and b beside to.
    XmlElement copy = to->CopyElementAndAllChildToAnotherParent(other.GetRootElement());
    EXPECT_EQ(&other, copy->GetXmlManipulator());
    to->CopyAllChildToAnotherParent(other.GetRootElement());
    EXPECT_EQ("<o><to><x/><a/><b/></to><x/><a/><b/></o>", S(other.GetRootElement()->SaveNodeToBuffer(true)));

    Load("<r>text<a/><!--c--><b/></r>");
    // Deletes child elements only; text and comments stay.
    EXPECT_TRUE(root->DeleteAllChilds());
    EXPECT_EQ("<r>text<!--c--></r>", Compact());
}

TEST_F(XmlElementTest, RemovingANodeEmptiesEveryHandleOverItsSubtree)
{
    Load("<r><a x=\"1\"><b><c/></b></a><d/></r>");
    XmlElement a = root->GetFirstChildElement();
    XmlElement b1 = a->GetFirstChildElement();
    // A second handle to the same b, reached by another route, shows that removal empties each
    // handle on a node and not just one.
    XmlElement b2 = document.GetXPathOneAsElement("//b", XmlNamespaceList2());
    XmlNode c = document.GetXPathOne("//c", XmlNamespaceList2());
    XmlNode attribute = document.GetXPathOne("//@x", XmlNamespaceList2());
    XmlElement d = root->GetFirstChildElemenByTagName("d");
    EXPECT_TRUE(a->RemoveElement());
    // The handles have different types, so they are cast to their common base to fit in one list.
    for (CXmlNode* handle : {static_cast<CXmlNode*>(a.get()), static_cast<CXmlNode*>(b1.get()),
                             static_cast<CXmlNode*>(b2.get()), c.get(), attribute.get()})
        EXPECT_EQ(nullptr, handle->GetNode());
    EXPECT_NE(nullptr, d->GetNode());
    // An emptied handle fails its check instead of touching freed memory.
    EXPECT_THROW(b1->GetName(), CException);
    // Replacing the document empties the remaining handles as well.
    document.LoadFromBuffer(XString("<n/>"), CFilePath());
    EXPECT_EQ(nullptr, d->GetNode());
    // The document was loaded directly and not through the fixture's function, so root still
    // refers to the old tree.
    EXPECT_EQ(nullptr, root->GetNode());
}

TEST_F(XmlElementTest, RemovingChildElementsOfATagEmptiesTheHandlesOverThem)
{
    Load("<r><f n=\"1\"><g/></f><i/>text<f/><!--c--><f/><F/><x><f/></x></r>");
    XmlElement first = root->GetFirstChildElemenByTagName("f");
    XmlNode inner = document.GetXPathOne("/r/f/g", XmlNamespaceList2());
    XmlNode attribute = document.GetXPathOne("/r/f/@n", XmlNamespaceList2());
    XmlElement kept = root->GetFirstChildElemenByTagName("i");
    // Returns how many were removed: the three direct children named f.
    EXPECT_EQ(3u, root->RemoveChildElementsByTagName("f"));
    // Text, comments, other tags, a tag of another case and grandchildren stay.
    EXPECT_EQ("<r><i/>text<!--c--><F/><x><f/></x></r>", Compact());
    for (CXmlNode* handle : {static_cast<CXmlNode*>(first.get()), inner.get(), attribute.get()})
        EXPECT_EQ(nullptr, handle->GetNode());
    EXPECT_NE(nullptr, kept->GetNode());
    EXPECT_EQ(0u, root->RemoveChildElementsByTagName("f"));
}

TEST(XmlHandles, HandlesOutlivingTheirDocumentAreEmpty)
{
    XmlElement root, empty;
    {
        CXmlManipulator document;
        document.LoadFromBuffer(XString("<r><a/></r>"), CFilePath());
        root = document.GetRootElement();
        empty = root->GetFirstChildElement();
        // Emptied while the document still lives, so the document is then destroyed with one
        // handle already detached and one still attached.
        empty->RemoveNode();
    }
    EXPECT_EQ(nullptr, root->GetNode());
    EXPECT_EQ(nullptr, root->GetXmlManipulator());
    EXPECT_EQ(nullptr, empty->GetNode());
}
