/*
 * Runs the XML document wrapper through loading, building, importing, XPath queries, schema
 * validation and saving, mostly on short documents held in memory. Failures are checked through
 * the exception a call raises, its message, location and trace, and through what remains
 * afterwards in the document and in the thread's error store. Several tests therefore depend on
 * order: a failing call comes first, and a good one after it shows that nothing was left behind.
 * Saved text is compared whole, so a change in escaping, indentation or the declaration shows up
 * here.
 */
#include "xmlTestUtil.h"

#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"

#include <thread>

#include <unistd.h>

#include <libxml/tree.h>

using namespace Velkor;
using XmlTest::S;

namespace
{
// Laid out just as SaveToBuffer(true) writes it, with the declaration on its own line, no
// indentation and a final newline, so a load and save can be compared with it as text.
const char* kSample = "<?xml version=\"1.0\"?>\n<root><item name=\"a\">1</item><item name=\"b\">2</item></root>\n";
}

TEST(XmlDocument, LoadsFromFileAbstractFileAndBuffer)
{
    CTemporaryDirectory folder("xmldoc");
    CFilePath path = XmlTest::WriteFile(folder.GetFileName(), "doc.xml", kSample);

    CXmlManipulator fromFile;
    ASSERT_TRUE(fromFile.LoadFromFile(path));
    // The XPath number 2 comes back as the text "2", without a decimal part.
    EXPECT_EQ("2", S(fromFile.GetXPathAsValue("count(//item)", XmlNamespaceList2())));
    EXPECT_EQ(S(path.GetAsString()), S(fromFile.GetFileName(true).GetAsString()));
    EXPECT_EQ(S(path.GetAsString()), S(fromFile.GetFileName(false).GetAsString()));

    XAbstractFile file = CDiskFile::CreateDiskFile(path, CAbstractFile::enmRead);
    CXmlManipulator fromAbstract;
    // No path is given with the open file, so the name checked below has to come from the file
    // object itself.
    ASSERT_TRUE(fromAbstract.LoadFromFile(file, CFilePath()));
    EXPECT_EQ("b", S(fromAbstract.GetXPathAsValue("//item[2]/@name", XmlNamespaceList2())));
    EXPECT_FALSE(fromAbstract.GetFileName(true).IsEmpty()); // the file's identification

    CXmlManipulator fromBuffer;
    ASSERT_TRUE(fromBuffer.LoadFromBuffer(XString(kSample), CFilePath("memory.xml")));
    EXPECT_EQ(S(XString(kSample)), S(fromBuffer.SaveToBuffer(true)));
}

// The input is checked before the old document is given up: a load refused for a missing, empty or
// unopened file raises and leaves the earlier document usable.
TEST(XmlDocument, MissingOrEmptyFileRaisesAndKeepsDocument)
{
    CTemporaryDirectory folder("xmldoc");
    CFilePath empty = XmlTest::WriteFile(folder.GetFileName(), "empty.xml", "");
    CFilePath missing(folder.GetFileName(), CFilePath("missing.xml"));

    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString(kSample), CFilePath()));
    // The messages keep their %ts placeholder; the path is filled in below by the framework's own
    // formatter, so the expected text follows its way of writing paths.
    struct
    {
        CFilePath path;
        const char* message;
    } cases[] = {{missing, "Error loading XML file [%ts], file not found"},
                 {empty, "Error loading XML file [%ts], file is empty"}};
    for (auto& c : cases)
    {
        CException e = XmlTest::CatchException([&] { document.LoadFromFile(c.path); });
        EXPECT_EQ(S(XString(String::CSmartStringFormat::FromFormat(c.message, c.path))), S(e.GetMessage()));
        EXPECT_TRUE(document.IsDocumentCreated());
    }
    CXmlManipulator notOpen;
    // Never opened, so the load has to refuse it on its state alone, before any reading.
    CDiskFile closed;
    CException e = XmlTest::CatchException([&] { notOpen.LoadFromFile(closed, CFilePath()); });
    EXPECT_EQ("Can't load XmlManipulator from not opened AbstractFile", S(e.GetMessage()));
}

// Covers two ways a 32-bit signed count goes wrong: 2147483648 turns negative, and 4294967309
// (2^32 plus the 13 bytes of the document) turns into 13, which would parse as a complete document
// and hide the rest of the file.
TEST(XmlDocument, AFileLongerThanTheParserCountsIsRefusedNotReadCut)
{
    CTemporaryDirectory folder("xmldoc");
    const std::string document = "<root a=\"1\"/>";
    // Sparse files: a document followed by zero bytes up to 2^31 bytes, and up to 2^32 bytes past its
    // own length, which an int count would take for the document alone.
    for (const unsigned long long size : {1ULL << 31, (1ULL << 32) + document.size()})
    {
        CFilePath path = XmlTest::WriteFile(folder.GetFileName(), "long.xml", document.c_str());
        // Growing a file with truncate adds a hole that reads as zero bytes, so the sizes cost
        // little disk space where the file system supports sparse files. The assertion stops the
        // test where such a size is not accepted.
        ASSERT_EQ(0, ::truncate(path.GetAsPCXSTR(), static_cast<off_t>(size)));
        CXmlManipulator loaded;
        // Loaded first so that the last check of the round can tell a refused load from one that
        // dropped the document.
        ASSERT_TRUE(loaded.LoadFromBuffer(XString(kSample), CFilePath()));
        CException e = XmlTest::CatchException([&] { loaded.LoadFromFile(path); });
        EXPECT_EQ("Can't read XML file [" + S(path.GetAsString()) + "]: it holds " + std::to_string(size) +
                      " bytes, more than the 2147483647 an XML document may hold",
                  S(e.GetMessage()));
        EXPECT_TRUE(loaded.IsDocumentCreated());
    }
}

TEST(XmlDocument, MalformedInputRaisesXmlErrorWithTraceLines)
{
    CXmlManipulator document;
    CException e = XmlTest::CatchException(
        [&] { document.LoadFromBuffer(XString("<root>\n<a></b></root>"), CFilePath("/tmp/bad.xml")); });
    EXPECT_EQ("XmlManipulator error, structured error handler", S(e.GetMessage()));
    EXPECT_EQ("/tmp/bad.xml", S(e.GetLocationFile()));
    std::string trace = S(e.GetTraceData());
    // Position 0 means the trace has to begin with this text, not merely contain it.
    EXPECT_EQ(0u, trace.find("XML Error XmlManipulator error, structured error handler\nMessage: "));
    EXPECT_NE(std::string::npos, trace.find("File: /tmp/bad.xml\nLine: 2\nCode: "));
    EXPECT_NE(std::string::npos, trace.find("Level: FATAL\n"));
    EXPECT_FALSE(document.IsDocumentCreated());
    // The path is kept although the load failed, so a caller can still report which input was
    // meant.
    EXPECT_EQ("/tmp/bad.xml", S(document.GetFileName(true).GetAsString()));
    // Nothing stays stored for the thread after the raise.
    EXPECT_FALSE(CXmlManipulator::ExistsExceptionToThrow());
}

TEST(XmlDocument, AFailedLoadNamesItsFirstErrorsPlaceAndWords)
{
    // The mismatch on line 3 makes libxml2 report further errors at the end of the text.
    CXmlManipulator document;
    CException e = XmlTest::CatchException(
        [&] { document.LoadFromBuffer(XString("<root>\n<a>\n</b>\n\n\n"), CFilePath("/tmp/bad.xml")); });
    EXPECT_EQ("XmlManipulator error, structured error handler", S(e.GetMessage()));
    EXPECT_EQ(3, e.GetLocationLine());
    // The parser's own wording travels as the parameter "reason", while the message stays the same
    // general text for any parser error seen in these tests.
    EXPECT_EQ("Opening and ending tag mismatch: a line 2 and b", S(e.GetDynamicParam(XString("reason"))));
    // The later errors are not lost: they hang on the first one as previous exceptions and appear
    // in its trace.
    EXPECT_NE(std::string::npos, S(e.GetTraceData()).find("Previous exception:"));
}

TEST(XmlDocument, WarningDoesNotFailLoadButGoesWithLaterErrors)
{
    // An unsupported version is a warning of libxml2.
    CXmlManipulator document;
    EXPECT_TRUE(document.LoadFromBuffer(XString("<?xml version=\"1.1\"?><a><b/></a>"), CFilePath("w.xml")));
    EXPECT_TRUE(document.IsDocumentCreated());
    // A warning alone counts neither as an exception to throw nor as an error, yet it stays stored
    // and can be fetched two lines below.
    EXPECT_FALSE(CXmlManipulator::ExistsExceptionToThrow());
    EXPECT_FALSE(CXmlManipulatorInniter::Instance()->HasError());
    std::string kept = S(CXmlManipulatorInniter::Instance()->GetAndResetWarnings());
    EXPECT_NE(std::string::npos, kept.find("Level: WARNING"));

    // Warning and error in one load: the exception carries both.
    CException e = XmlTest::CatchException(
        [&] { document.LoadFromBuffer(XString("<?xml version=\"1.1\"?><a><b></a>"), CFilePath("w.xml")); });
    std::string trace = S(e.GetTraceData());
    EXPECT_NE(std::string::npos, trace.find("Level: FATAL"));
    EXPECT_NE(std::string::npos, trace.find("Level: WARNING"));
}

// Two kinds of query treat a bad expression differently: those on a node swallow the error and
// give an empty result, while GetXPathAsElements on the document raises it. In both cases the
// thread's store must be empty afterwards, or the next good call would raise an error that is not
// its own.
TEST(XmlDocument, StaleErrorIsNotRaisedByLaterSuccessfulOperation)
{
    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString(kSample), CFilePath()));
    // A node query with a syntax error reports nothing and selects nothing...
    XmlElement root = document.GetRootElement();
    // The open bracket is never closed, so the expression fails to compile; the caller sees the
    // same empty list as for no match.
    EXPECT_TRUE(root->GetXPath("item[", XmlNamespaceList2())->empty());
    EXPECT_EQ("", S(root->GetXPathOneAsString("item[", XmlNamespaceList2())));
    // ...and leaves nothing behind for the next, well-formed load or save.
    EXPECT_NO_THROW(document.LoadFromBuffer(XString(kSample), CFilePath()));
    EXPECT_NO_THROW(document.SaveToBuffer(true));
    // The checking query raises its own error.
    CException e = XmlTest::CatchException([&] { document.GetXPathAsElements("//item[", XmlNamespaceList2()); });
    EXPECT_EQ("XmlManipulator error, structured error handler", S(e.GetMessage()));
    // An error in an expression has no file to name, and the location then reads as this text.
    EXPECT_EQ("(NULL)", S(e.GetLocationFile()));
    EXPECT_NO_THROW(document.SaveToBuffer(true));
}

// A UTF-8 byte order mark wins over a declaration that names another encoding (an editor that
// saved a Latin-1 file as UTF-8 with a mark, its declaration kept); without the mark the declaration
// is followed, and a mark with a UTF-8 declaration reads as before.
TEST(XmlDocument, AUtf8ByteOrderMarkWinsOverTheDeclaredEncoding)
{
    // These three bytes are U+FEFF in UTF-8. In this and the next two strings a hex escape runs on
    // while hex digits follow, so a letter from a to f placed right after one would be taken into
    // it.
    const std::string mark = "\xEF\xBB\xBF";
    const std::string body = "<r name=\"Caf\xC3\xA9\"/>";
    // The same name in Latin-1, where the last letter is the single byte E9 instead of C3 A9.
    const std::string latin = "<r name=\"Caf\xE9\"/>";
    const struct
    {
        std::string text;
        const char* name;
    } cases[] = {
        {mark + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body, "Caf\xC3\xA9"},
        {mark + "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + body, "Caf\xC3\xA9"},
        {mark + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body, "Caf\xC3\xA9"},
        {mark + body, "Caf\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin, "Caf\xC3\xA9"},
    };
    for (const auto& c : cases)
    {
        CXmlManipulator document;
        // The pointer and length form hands over plain bytes, among them the lone E9 of the last
        // row, which is not valid UTF-8.
        ASSERT_TRUE(document.LoadFromBuffer(c.text.data(), c.text.size(), CFilePath("mark.xml"))) << c.text;
        // Had the declaration won in the first row, C3 and A9 would each be read as a Latin-1
        // character and the name would end in two letters instead of one.
        EXPECT_EQ(c.name, S(document.GetRootElement()->GetAttribute("name"))) << c.text;
    }
}

TEST(XmlDocument, BuildEditAndSave)
{
    CXmlManipulator document;
    // Saving before any document exists gives an empty text and raises nothing.
    EXPECT_EQ("", S(document.SaveToBuffer(true)));
    ASSERT_TRUE(document.NewDocument("root", XmlNamespace()));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<root/>\n", S(document.SaveToBuffer(true)));
    XmlElement root = document.GetRootElement();
    XmlElement group = root->AddElement("group");
    group->SetAttribute("name", "g");
    // The content is passed as plain text. Saving escapes it to a&lt;b&amp;c&gt; and the query
    // further down reads it back unescaped, so callers must not escape it themselves.
    group->AddElement("item", XString("a<b&c>"));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<root><group name=\"g\"><item>a&lt;b&amp;c&gt;</item></group></root>\n",
              S(document.SaveToBuffer(true)));
    // True writes the tree on one line; false breaks lines and indents by two spaces per level.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<root>\n  <group name=\"g\">\n    <item>a&lt;b&amp;c&gt;</item>\n  "
              "</group>\n</root>\n",
              S(document.SaveToBuffer(false)));
    EXPECT_EQ("a<b&c>", S(document.GetXPathOneAsString("//item", XmlNamespaceList2())));

    CTemporaryDirectory folder("xmldoc");
    // The folders new and sub do not exist yet, so the save has to create both.
    CFilePath target(folder.GetFileName(), CFilePath("new/sub/out.xml"));
    EXPECT_TRUE(document.SaveToFile(target));
    CXmlManipulator reread;
    ASSERT_TRUE(reread.LoadFromFile(target));
    EXPECT_EQ(S(document.SaveToBuffer(true)), S(reread.SaveToBuffer(true)));
    // A folder that cannot be made (a file stands in the way) fails the save, it raises nothing.
    EXPECT_FALSE(document.SaveToFile(CFilePath(target, CFilePath("below-a-file.xml"))));

    CXmlManipulator copy;
    // The chosen node becomes the root of the new document together with its whole subtree.
    ASSERT_TRUE(copy.NewDocumentFromNode(document, group));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<group name=\"g\"><item>a&lt;b&amp;c&gt;</item></group>\n",
              S(copy.SaveToBuffer(true)));
}

// With true the children of the source node are imported, with false the node itself. The result
// is a handle to the last node added, which a caller can use to go on from there.
TEST(XmlDocument, ImportSubDom)
{
    CXmlManipulator target, source;
    target.LoadFromBuffer(XString("<t/>"), CFilePath());
    source.LoadFromBuffer(XString("<s><a/>text<b x=\"1\"/><empty/><only>txt</only></s>"), CFilePath());
    XmlElement s = source.GetRootElement();
    XmlElement last = target.ImportSubDom(target.GetRootElement(), s, true);
    EXPECT_EQ("only", S(last->GetName()));
    XmlElement whole = target.ImportSubDom(target.GetRootElement(), s->GetFirstChildElemenByTagName("b"), false);
    EXPECT_EQ("b", S(whole->GetName()));
    EXPECT_EQ("t", S(whole->GetParent()->GetName()));
    // The element has no children, so nothing is added. The handle returned is still valid to call
    // and holds a null node, so test the node and not the handle.
    XmlElement none = target.ImportSubDom(target.GetRootElement(), s->GetFirstChildElemenByTagName("empty"), true);
    EXPECT_EQ(nullptr, none->GetNode());
    XmlElement text = target.ImportSubDom(target.GetRootElement(), s->GetFirstChildElemenByTagName("only"), true);
    // Type 3 is a text node in libxml2. It stays separate here because the node before it is the
    // element b, not text.
    EXPECT_EQ(3, text->GetNodeType());
    EXPECT_EQ("<t><a/>text<b x=\"1\"/><empty/><only>txt</only><b x=\"1\"/>txt</t>",
              S(target.GetRootElement()->SaveNodeToBuffer(true)));
}

TEST(XmlDocument, ImportSubDomOfTextAfterTextGivesTheMergedText)
{
    // libxml2 merges a leading text copy into the target's last text and frees the copy.
    struct
    {
        const char* source;
        int type;
        const char* lastContent;
        const char* result;
    } cases[] = {
        {"<s>b</s>", 3, "ab", "<t>ab</t>"},
        {"<s>b<c>x</c></s>", 1, "x", "<t>ab<c>x</c></t>"},
        {"<s>b<c/>d</s>", 3, "d", "<t>ab<c/>d</t>"},
    };
    for (const auto& c : cases)
    {
        CXmlManipulator target, source;
        target.LoadFromBuffer(XString("<t>a</t>"), CFilePath());
        source.LoadFromBuffer(XString(c.source), CFilePath());
        XmlElement last = target.ImportSubDom(target.GetRootElement(), source.GetRootElement(), true);
        ASSERT_TRUE(last->GetNode()) << c.source;
        EXPECT_EQ(c.type, last->GetNodeType()) << c.source;
        EXPECT_EQ(c.lastContent, S(last->GetInnerContent())) << c.source;
        // Compares the pointers themselves: the handle must refer to the live last child, since
        // one to the merged copy would point to freed memory.
        EXPECT_EQ(target.GetRootElement()->GetNode()->last, last->GetNode()) << c.source;
        EXPECT_EQ(c.result, S(target.GetRootElement()->SaveNodeToBuffer(true))) << c.source;
    }
}

TEST(XmlDocument, XPathQueriesOverTheDocument)
{
    CXmlManipulator document;
    document.LoadFromBuffer(XString("<r a=\"1\"><item>x</item><item>y</item><!--c--><item>z</item></r>"), CFilePath());
    const XmlNamespaceList2 none;
    EXPECT_EQ(3u, document.GetXPath("//item", none)->size());
    EXPECT_TRUE(document.GetXPath("//missing", none)->empty());
    EXPECT_TRUE(document.GetXPath("item", none)->empty()); // relative: no context node
    // Three outcomes need telling apart: GetXPathAsValue gives an empty text when nothing matches
    // and a null one when the expression is malformed, whereas GetXPathOneAsString gives null when
    // nothing matches.
    EXPECT_EQ("", S(document.GetXPathAsValue("//missing", none)));
    EXPECT_TRUE(document.GetXPathAsValue("//missing[", none).IsNull());
    EXPECT_TRUE(document.GetXPathOneAsString("//missing", none).IsNull());
    EXPECT_EQ("true", S(document.GetXPathAsValue("1 = 1", none)));
    EXPECT_EQ("3", S(document.GetXPathAsValue("count(//item)", none)));
    EXPECT_EQ("0.5", S(document.GetXPathAsValue("1 div 2", none)));
    EXPECT_EQ("ab", S(document.GetXPathAsValue("concat('a','b')", none)));
    // Attributes: node handles, not elements; the first node decides GetXPathOneAsElement.
    XmlNodeList attributes = document.GetXPath("//@a", none);
    ASSERT_EQ(1u, attributes->size());
    EXPECT_EQ("1", S(boost::dynamic_pointer_cast<CXmlAttribute>(attributes->front())->GetValue()));
    EXPECT_TRUE(document.GetXPathAsElements("//@a", none)->empty());
    // A union is ordered by position in the document, so the attribute of r comes before the
    // items. As the first node is no element the result is empty, although elements follow.
    EXPECT_FALSE(document.GetXPathOneAsElement("//@a | //item", none));
    EXPECT_TRUE(document.GetXPathOneAsElement("//item", none));
    // Comments get no handle.
    EXPECT_TRUE(document.GetXPath("//comment()", none)->empty());
}

// In XPath 1.0 a name without a prefix means no namespace at all, so elements in a default
// namespace cannot be reached by their bare name. The prefix dns stands in for the default
// namespace here.
TEST(XmlDocument, DefaultNamespaceIsReachedAsDns)
{
    CXmlManipulator document;
    document.LoadFromBuffer(
        XString("<model xmlns=\"urn:m\" xmlns:o=\"urn:o\"><entity name=\"a\"/><o:entity name=\"b\"/></model>"),
        CFilePath());
    XmlNamespaceList2 namespaces = document.GetRootElement()->GetNamespaces2();
    // The default declaration comes first and has a null prefix; o comes second. An index equal to
    // the size raises.
    ASSERT_EQ(2u, namespaces->GetSize());
    EXPECT_TRUE(CXmlNamespace(namespaces->GetNamespaceObject(0), nullptr).GetPrefix().IsNull());
    EXPECT_EQ("o", S(CXmlNamespace(namespaces->GetNamespaceObject(1), nullptr).GetPrefix()));
    EXPECT_EQ(1u, document.GetXPath("//dns:entity", namespaces)->size());
    EXPECT_EQ("b", S(document.GetXPathAsValue("//o:entity/@name", namespaces)));
    // The bare name matches neither element, as both are in a namespace.
    EXPECT_TRUE(document.GetXPath("//entity", namespaces)->empty());
    EXPECT_THROW(namespaces->GetNamespaceObject(2), CException);

    // A list made by hand takes the URL first and the prefix second; an entry without a prefix is
    // reached as dns too.
    XmlNamespaceList2 own(new CXmlNamespaceList2());
    own->AddNamespace(XString("urn:m"), XString());
    own->AddNamespace(XString("urn:o"), XString("p"));
    EXPECT_EQ(2u, own->GetSize());
    EXPECT_EQ("a", S(document.GetXPathAsValue("//dns:entity/@name", own)));
    // The document writes this element with the prefix o. Only the URL has to agree, so the query
    // may use p.
    EXPECT_EQ("b", S(document.GetXPathAsValue("//p:entity/@name", own)));
}

// Evaluations on one thread share their context: nothing of one (namespaces, context node,
// document) reaches the next, and each thread evaluates on its own.
TEST(XmlDocument, AnEvaluationSeesOnlyItsOwnNamespacesNodeAndDocument)
{
    CXmlManipulator first;
    first.LoadFromBuffer(XString("<model xmlns:o=\"urn:o\"><o:entity name=\"b\"/><plain name=\"p\"/></model>"),
                         CFilePath());
    CXmlManipulator second;
    second.LoadFromBuffer(XString("<model><plain name=\"q\"/><plain name=\"r\"/></model>"), CFilePath());
    XmlNamespaceList2 own(new CXmlNamespaceList2());
    own->AddNamespace(XString("urn:o"), XString("p"));
    // The second round repeats each query after all the others have run on this thread, so
    // anything they left in the shared context would change an answer.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ("b", S(first.GetXPathAsValue("//p:entity/@name", own)));
        // The prefix registered just before is gone: the expression is refused, not answered.
        EXPECT_TRUE(first.GetXPath("//p:entity", XmlNamespaceList2())->empty());
        // The same expression gives 2 and then 1, which holds only if the document is exchanged
        // for each evaluation.
        EXPECT_EQ("2", S(second.GetXPathAsValue("count(//plain)", XmlNamespaceList2())));
        EXPECT_EQ("1", S(first.GetXPathAsValue("count(//plain)", XmlNamespaceList2())));
        // A relative expression from a node, then an absolute one from the document.
        XmlElement root = second.GetRootElement();
        EXPECT_EQ("q", S(root->GetXPathOneAsString("plain[1]/@name", XmlNamespaceList2())));
        // If root were still the context node from the query above, this relative expression would
        // find its two children.
        EXPECT_TRUE(second.GetXPath("plain", XmlNamespaceList2())->empty());
    }
    std::string inThread;
    // The join comes before the text is read and before the document is used again, so the two
    // threads never touch either at the same time.
    std::thread other([&] { inThread = S(second.GetXPathAsValue("//plain[2]/@name", XmlNamespaceList2())); });
    other.join();
    EXPECT_EQ("r", inThread);
}

// The schema asks for one or more i elements holding an integer. An invalid document is reported
// by an exception like a parse error, not by a result of false.
TEST(XmlDocument, SchemaValidation)
{
    CXmlManipulator schema;
    schema.LoadFromBuffer(XString("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                  "<xs:element name=\"r\"><xs:complexType><xs:sequence>"
                                  "<xs:element name=\"i\" type=\"xs:int\" maxOccurs=\"unbounded\"/>"
                                  "</xs:sequence></xs:complexType></xs:element></xs:schema>"),
                          CFilePath());
    CXmlManipulator valid, invalid;
    valid.LoadFromBuffer(XString("<r><i>1</i><i>2</i></r>"), CFilePath());
    invalid.LoadFromBuffer(XString("<r><i>x</i></r>"), CFilePath());
    EXPECT_TRUE(valid.ValidateByXmlSchema(schema));
    CException e = XmlTest::CatchException([&] { invalid.ValidateByXmlSchema(schema); });
    EXPECT_EQ("XmlManipulator error, structured error handler", S(e.GetMessage()));
}

TEST(XmlDocument, NamespaceOfNoNodeOutlivesItsHandle)
{
    CXmlManipulator document;
    // The handle dies at the end of the statement; the document keeps its own copy.
    ASSERT_TRUE(document.NewDocument("root", CXmlNamespace::DefineNewNamespace(XString("p"), XString("urn:p"))));
    // The child gets a handle of its own with the same prefix and URL. Neither namespace is
    // declared on a node, so the saved text shows the prefix without an xmlns attribute.
    document.GetRootElement()->AddElement("child", CXmlNamespace::DefineNewNamespace(XString("p"), XString("urn:p")));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<p:root><p:child/></p:root>\n", S(document.SaveToBuffer(true)));
    // A null prefix asks for the namespace the element itself is in.
    EXPECT_EQ("urn:p", S(document.GetRootElement()->GetNamespace(nullptr)->GetUrl()));
}

// libxml2 takes the first entry of a document's oldNs list to be the xml namespace. If another
// namespace stood at its head, xml:lang would be bound to that one and saved with the wrong
// prefix.
TEST(XmlDocument, NamespacesOfNoNodeLeaveTheXmlNamespaceInPlace)
{
    CXmlManipulator document;
    ASSERT_TRUE(document.NewDocument("root", CXmlNamespace::DefineNewNamespace(XString("p"), XString("urn:p"))));
    XmlElement root = document.GetRootElement();
    // Replaces p on the root, so the child below brings p back as a namespace separate from its
    // parent's.
    root->SetNamespace(CXmlNamespace::DefineNewNamespace(XString("q"), XString("urn:q")));
    root->SetAttribute("xml:lang", "en", nullptr);
    XmlElement child = root->AddElement("child", CXmlNamespace::DefineNewNamespace(XString("p"), XString("urn:p")));
    child->SetAttribute("xml:space", "preserve", nullptr);
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<q:root xml:lang=\"en\"><p:child xml:space=\"preserve\"/></q:root>\n",
              S(document.SaveToBuffer(true)));
    EXPECT_EQ("http://www.w3.org/XML/1998/namespace", S(child->GetNamespace("xml")->GetUrl()));
    EXPECT_EQ("urn:p", S(child->GetNamespace(nullptr)->GetUrl()));
    EXPECT_EQ("urn:q", S(root->GetNamespace(nullptr)->GetUrl()));
    // The prefix xml is always known to XPath, so the empty namespace list is enough here.
    EXPECT_EQ("en", S(document.GetXPathAsValue("/*/@xml:lang", XmlNamespaceList2())));
}

TEST(XmlDocument, EachThreadRaisesOnlyItsOwnErrors)
{
    // A failure on another thread leaves nothing for this one, and the other way round.
    std::string otherMessage;
    // Starts as true so that the check after the join passes only when the thread has really
    // stored false.
    bool otherHadStored = true;
    std::thread other([&] {
        CXmlManipulator document;
        // The exception has to be caught inside the thread, because one that leaves a thread
        // function ends the whole program.
        try
        {
            document.LoadFromBuffer(XString("<broken"), CFilePath("t.xml"));
        }
        catch (const CException& e)
        {
            otherMessage = S(e.GetMessage());
        }
        // This query fails without raising, so it is the likelier one to leave an error stored;
        // the store is checked right after it, on the same thread.
        document.GetXPath("//x[", XmlNamespaceList2());
        otherHadStored = CXmlManipulator::ExistsExceptionToThrow();
    });
    other.join();
    EXPECT_EQ("XmlManipulator error, structured error handler", otherMessage);
    EXPECT_FALSE(otherHadStored);
    CXmlManipulator document;
    EXPECT_NO_THROW(document.LoadFromBuffer(XString(kSample), CFilePath()));
    EXPECT_FALSE(CXmlManipulator::ExistsExceptionToThrow());
}
