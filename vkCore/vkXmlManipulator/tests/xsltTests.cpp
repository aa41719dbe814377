/*
 * Tests the XSLT layer from end to end: output compared with xsltproc, parameters, resolving and
 * refusing of includes and document() reads, file writes, failure reports, extension functions and
 * instructions, and line numbers. Stylesheets are mostly built as text, run through
 * CXsltManipulator and judged by their text output or by the message of the caught exception. The
 * stack of file-access managers in the CXsltManipulatorInniter singleton is shared by the tests of
 * the process, so a test that pushes a manager has to pop it before it ends.
 */
#include "xmlTestUtil.h"

#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltExtensionTestFixture.h"
#include "vkCore/vkXmlManipulator/XmlCallbackGuard.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "testing/vkTestStrings.h"

#include <libxslt/extensions.h>
#include <libxml/xpathInternals.h>

#include <unistd.h>

using namespace Velkor;
using XmlTest::S;

namespace
{
const CFilePath kData(VK_TEST_DATA_DIR "/xslt");

struct XsltTest : ::testing::Test
{
    // Runs before each test of the fixture, so the registration is repeated many times in one
    // process and has to bear that.
    void SetUp() override { Xml::RegisterXsltExtensions(); }

    // Parsed at first use and then shared by later calls, so a test must not change it. A load
    // that failed is tried again on the next call, because the check asks for a created document.
    static CXmlManipulator& Input()
    {
        static CXmlManipulator document;
        if (!document.IsDocumentCreated())
            document.LoadFromFile(CFilePath(kData, CFilePath("input.xml")));
        return document;
    }

    static XString Transform(const char* stylesheet, const String::mapString& parameters = String::mapString())
    {
        CXsltManipulator xslt;
        // EXPECT and not ASSERT: the return statement inside ASSERT_TRUE carries no value and
        // would not compile in a function that returns a string.
        EXPECT_TRUE(xslt.LoadFromFile(CFilePath(kData, CFilePath(stylesheet))));
        return xslt.TransformXmlToNonXml(Input(), parameters);
    }

    // Both documents are loaded with an empty path, so the stylesheet has no folder of its own to
    // resolve relative addresses against. An exception from loading or from the transformation
    // passes straight to the caller.
    static XString Run(const char* stylesheetText, const char* xml = "<root/>")
    {
        CXmlManipulator document;
        document.LoadFromBuffer(XString(xml), CFilePath());
        CXsltManipulator xslt;
        xslt.LoadFromBuffer(XString(stylesheetText), CFilePath());
        return xslt.TransformXmlToNonXml(document, String::mapString());
    }
};

// Pushes a file-access manager for the life of the object.
struct stManagerOnStack
{
    // Keeps the bare pointer and does not own it, so the manager has to outlive this object:
    // declare the manager first, and reverse destruction order pops the stack before the manager
    // goes.
    explicit stManagerOnStack(IFileAccessManager* manager)
    {
        CXsltManipulatorInniter::Instance().m_fileAccessManagers.push_back(manager);
    }
    // Removes whatever is last on the stack, which is right only while these objects are strictly
    // nested. As it is a destructor, the stack is restored when an ASSERT leaves the test early or
    // an exception passes.
    ~stManagerOnStack() { CXsltManipulatorInniter::Instance().m_fileAccessManagers.pop_back(); }
};

// Opens the stylesheet without closing it; users append their templates and the end tag. Listing
// exsl as an extension prefix makes exsl:document an instruction to run and not a literal element
// to copy. The text contains no line break, which the line numbers expected further below rely on.
const char* kStylesheetHead = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                              "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                              "<xsl:output method=\"text\"/>";
} // namespace

// The input has no blank-only text nodes: documents are parsed with blanks dropped
// (xmlKeepBlanksDefault(0)), xsltproc keeps them.
TEST_F(XsltTest, SameOutputAsXsltprocForPlainStylesheets)
{
    if (!XmlTest::ToolExists("xsltproc"))
        GTEST_SKIP() << "xsltproc not installed";
    // The tool gets the same file that Input() parses, so both engines start from the same data.
    const QString input = QString::fromUtf8(CFilePath(kData, CFilePath("input.xml")).GetAsPCXSTR());
    for (const char* stylesheet : {"identity.xsl", "sort.xsl", "text.xsl"})
    {
        const QString path = QString::fromUtf8(CFilePath(kData, CFilePath(stylesheet)).GetAsPCXSTR());
        XmlTest::stToolResult tool = XmlTest::RunTool("xsltproc", {"--nonet", "--novalid", path, input});
        // The exit code is checked as well, because a tool that ran and failed would otherwise
        // have its partial output compared.
        ASSERT_TRUE(tool.ran && tool.exitCode == 0) << stylesheet;
        EXPECT_EQ(tool.output, S(Transform(stylesheet))) << stylesheet;
    }

    // Parameters: a string with an apostrophe, one with both quotes, and a number.
    struct
    {
        const char* title;
        const char* limit;
    } cases[] = {{"it's", "5"}, {"say \"it's\"", "0"}, {"plain", "100"}};
    const QString params = QString::fromUtf8(CFilePath(kData, CFilePath("params.xsl")).GetAsPCXSTR());
    for (auto& c : cases)
    {
        String::mapString parameters;
        // Parameter values are XPath expressions, so a plain text must first become a literal:
        // it's turns into the same word in double quotes, and the title with both kinds of quotes
        // turns into a concat() call. The limit is a number and is already a valid expression.
        parameters[XString("title")] = XmlManipulatorInternals::MakeXPathStringLiteral(XString(c.title));
        parameters[XString("limit")] = XString(c.limit);
        XString ours = Transform("params.xsl", parameters);
        // With --param xsltproc evaluates the value as an expression too, so it gets the very
        // literal that was built for our own run.
        XmlTest::stToolResult tool = XmlTest::RunTool(
            "xsltproc", {"--nonet", "--param", "title", QString::fromUtf8(parameters[XString("title")].GetString()),
                         "--param", "limit", c.limit, params, input});
        ASSERT_TRUE(tool.ran && tool.exitCode == 0) << c.title;
        EXPECT_EQ(tool.output, S(ours)) << c.title;
        // With --stringparam xsltproc does the quoting itself, so the raw title is passed. The
        // title that contains a double quote is left out, which leaves it's and plain. Equal
        // output shows that our literal stands for the same text as the tool's own quoting.
        if (std::string(c.title).find('"') == std::string::npos)
        {
            XmlTest::stToolResult stringParam =
                XmlTest::RunTool("xsltproc", {"--stringparam", "title", QString::fromUtf8(c.title), "--param", "limit",
                                              c.limit, params, input});
            EXPECT_EQ(stringParam.output, S(ours)) << c.title;
        }
    }
}

TEST(XPathLiteral, AnyTextBecomesAnExpressionOfThatText)
{
    // XPath 1.0 has no escape inside a string literal, so the quote character has to be one that
    // the text does not contain. With both kinds present the text is cut at the apostrophes: a'b"c
    // becomes the pieces a, the apostrophe in double quotes, and b"c in apostrophes, joined by
    // concat(). Empty text still gives a valid literal, two apostrophes.
    struct
    {
        const char* text;
        const char* expression;
    } cases[] = {{"plain", "'plain'"},
                 {"", "''"},
                 {"it's", "\"it's\""},
                 {"say \"hi\"", "'say \"hi\"'"},
                 {"a'b\"c", "concat('a', \"'\", 'b\"c')"},
                 {"'\"'", "concat(\"'\", '\"', \"'\")"}};
    CXmlManipulator document;
    // The content does not matter; the document just gives the evaluation below something to run
    // on.
    document.LoadFromBuffer(XString("<r/>"), CFilePath());
    for (auto& c : cases)
    {
        XString expression = XmlManipulatorInternals::MakeXPathStringLiteral(XString(c.text));
        EXPECT_EQ(c.expression, S(expression));
        // The round trip: evaluating the literal has to give back the starting text, whatever form
        // the expression took.
        EXPECT_EQ(c.text, S(document.GetXPathAsValue(expression.GetString(), XmlNamespaceList2()))) << c.text;
    }
}

TEST_F(XsltTest, ParametersAreXPathExpressions)
{
    CXsltManipulator xslt;
    ASSERT_TRUE(xslt.LoadFromFile(CFilePath(kData, CFilePath("params.xsl"))));
    CXmlManipulator document;
    document.LoadFromBuffer(XString("<abc>child text</abc>"), CFilePath());
    String::mapString parameters;
    // Without quotes abc is a path: it selects the root element of that name, and its text becomes
    // the title. With quotes, in the second run, it is the text abc itself. Both runs use one
    // loaded stylesheet, so this also shows that the first value does not linger.
    parameters[XString("title")] = XString("abc");
    EXPECT_NE(std::string::npos, S(xslt.TransformXmlToNonXml(document, parameters)).find("title=\"child text\""));
    parameters[XString("title")] = XString("'abc'");
    EXPECT_NE(std::string::npos, S(xslt.TransformXmlToNonXml(document, parameters)).find("title=\"abc\""));
}

TEST_F(XsltTest, IncludesResolveThroughTheFileAccessManager)
{
    CTemporaryDirectory folder("xslt");
    // The subfolder makes the relative include meaningful: common.xslt has to be looked for beside
    // main.xslt and not in the root folder.
    CDirectoryHelper::CreateDirectoryPath(CFilePath(folder.GetFileName(), CFilePath("dir")));
    XmlTest::WriteFile(folder.GetFileName(), "dir/main.xslt",
                       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:include href=\"common.xslt\"/><xsl:output method=\"text\"/>"
                       "<xsl:template match=\"/\"><xsl:call-template name=\"common\"/></xsl:template>"
                       "</xsl:stylesheet>");
    XmlTest::WriteFile(folder.GetFileName(), "dir/common.xslt",
                       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:template name=\"common\">from common</xsl:template></xsl:stylesheet>");
    CXmlManipulator document;
    document.LoadFromBuffer(XString("<r/>"), CFilePath());

    {
        CFileAccessManager manager;
        manager.RegisterPrefixHandler(new CDiskFileDefaultPathPrefixHandler(XString("gfs"), folder.GetFileName()),
                                      true);
        // Declared after the manager, so it is destroyed first and the stack never holds a pointer
        // to a dead manager.
        stManagerOnStack onStack(&manager);
        CFilePath path("gfs://dir/main.xslt");
        CXsltManipulator xslt;
        ASSERT_TRUE(xslt.LoadFromFile(manager.OpenFileForRead(path), path));
        EXPECT_EQ("from common", S(xslt.TransformXmlToNonXml(document, String::mapString())));
        // The prefixed path alone is read through the manager as well, for stylesheets and documents.
        CXsltManipulator byPath;
        ASSERT_TRUE(byPath.LoadFromFile(path));
        EXPECT_EQ("from common", S(byPath.TransformXmlToNonXml(document, String::mapString())));
        CXmlManipulator common;
        ASSERT_TRUE(common.LoadFromFile(CFilePath("gfs://dir/common.xslt")));
        // Matching by local-name() avoids having to register the XSLT namespace for the query.
        EXPECT_EQ("common", S(common.GetXPathAsValue("//*[local-name()='template']/@name", XmlNamespaceList2())));
        // A file the prefix's handler does not have is named as missing, whichever way it is reached.
        const XString missingInclude(
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:include href=\"gfs://dir/missing.xslt\"/></xsl:stylesheet>");
        // One object takes several failing loads and then, further down, a load that must succeed,
        // so a failure may not leave it unusable.
        CXsltManipulator broken;
        EXPECT_EQ("External resource [gfs://dir/missing.xslt] not found",
                  S(XmlTest::CatchException([&] { broken.LoadFromBuffer(missingInclude, CFilePath()); }).GetMessage()));
        XmlTest::WriteFile(folder.GetFileName(), "dir/relative.xslt",
                           "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                           "<xsl:include href=\"gone.xslt\"/></xsl:stylesheet>");
        EXPECT_EQ("External resource [gfs://dir/gone.xslt] not found",
                  S(XmlTest::CatchException([&] {
                        broken.LoadFromFile(CFilePath("gfs://dir/relative.xslt"));
                    }).GetMessage()));
        XString reading(kStylesheetHead);
        reading += "<xsl:template match=\"/\"><xsl:value-of select=\"document('gfs://dir/absent.xml')\"/>"
                   "</xsl:template></xsl:stylesheet>";
        // Loading succeeds although the file is absent, because document() is evaluated only when
        // the template runs; the error therefore comes from the transformation.
        ASSERT_TRUE(broken.LoadFromBuffer(reading, CFilePath()));
        EXPECT_EQ("External resource [gfs://dir/absent.xml] not found",
                  S(XmlTest::CatchException([&] {
                        broken.TransformXmlToNonXml(document, String::mapString());
                    }).GetMessage()));
    }
    // With an empty stack a disk stylesheet includes its sibling from the disk.
    ASSERT_TRUE(CXsltManipulatorInniter::Instance().m_fileAccessManagers.empty());
    CXsltManipulator fromDisk;
    ASSERT_TRUE(fromDisk.LoadFromFile(CFilePath(folder.GetFileName(), CFilePath("dir/main.xslt"))));
    EXPECT_EQ("from common", S(fromDisk.TransformXmlToNonXml(document, String::mapString())));
}

TEST_F(XsltTest, UnknownPrefixesAndNetworkAreRefused)
{
    const XString include("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                          "<xsl:include href=\"other://x/common.xslt\"/></xsl:stylesheet>");
    CXsltManipulator xslt;
    // With no manager on the stack the refusal names both the address and the prefix. Once a
    // manager without handlers is pushed, below, the same include gives the manager's own message
    // about an unknown prefix.
    CException refused = XmlTest::CatchException([&] { xslt.LoadFromBuffer(include, CFilePath()); });
    EXPECT_EQ("External resource [other://x/common.xslt] refused: no handler serves the prefix [other]",
              S(refused.GetMessage()));
    // A refused include leaves no half-loaded stylesheet behind.
    EXPECT_FALSE(xslt.IsDocumentCreated());
    {
        CFileAccessManager manager;
        stManagerOnStack onStack(&manager);
        CException unknown = XmlTest::CatchException([&] { xslt.LoadFromBuffer(include, CFilePath()); });
        EXPECT_EQ("Unknown prefix [other]", S(unknown.GetMessage()));
    }
    ASSERT_TRUE(CXsltManipulatorInniter::Instance().m_fileAccessManagers.empty());
    CXmlManipulator document;
    // A prefixed document path is an error here, not a quiet false: the stack is empty, so nothing
    // can serve the prefix.
    EXPECT_EQ("Trying to use FileAccessManager without previous initialization",
              S(XmlTest::CatchException([&] { document.LoadFromFile(CFilePath("gfs://x.xml")); }).GetMessage()));
    {
        // A null entry on the stack is a different case from an empty stack and has its own
        // message.
        stManagerOnStack onStack(nullptr);
        EXPECT_EQ("Can't open GFS file when FileAccessManager is NULL",
                  S(XmlTest::CatchException([&] { document.LoadFromFile(CFilePath("gfs://x.xml")); }).GetMessage()));
    }
    // document() of a web address never reaches the network.
    for (const char* url : {"http://127.0.0.1:9/x.xml", "ftp://127.0.0.1/x.xml"})
    {
        // Both addresses point to the local machine, so even an attempted connection would not
        // leave it.
        XString stylesheet(kStylesheetHead);
        stylesheet.AppendFormat("<xsl:template match=\"/\"><xsl:value-of select=\"document('%s')\"/></xsl:template>"
                                "</xsl:stylesheet>",
                                url);
        // Either stage of Run may raise this; the test asks for an exception and does not look at
        // its text.
        EXPECT_THROW(Run(stylesheet.GetString()), CException) << url;
    }
    // Nothing stays behind for the next transformation.
    EXPECT_EQ(
        "ok",
        S(Run(
            (XString(kStylesheetHead) + "<xsl:template match=\"/\">ok</xsl:template></xsl:stylesheet>").GetString())));
}

TEST_F(XsltTest, FileWritesOnlyWhenAllowed)
{
    CTemporaryDirectory folder("xslt");
    CFilePath target(folder.GetFileName(), CFilePath("written.txt"));
    XString stylesheet(kStylesheetHead);
    // The target is written into the stylesheet as an absolute path, because a stylesheet loaded
    // from a buffer has no folder to start from.
    stylesheet.AppendFormat(
        "<xsl:template match=\"/\"><exsl:document href=\"%ts\" method=\"text\">secret</exsl:document>"
        "</xsl:template></xsl:stylesheet>",
        target);
    CXmlManipulator document;
    document.LoadFromBuffer(XString("<r/>"), CFilePath());
    CXsltManipulator xslt;
    ASSERT_TRUE(xslt.LoadFromBuffer(stylesheet, CFilePath()));
    // The same loaded stylesheet is run twice and only the flag changes in between, so the
    // different outcome is due to the flag and not to the stylesheet. Writing is refused unless it
    // has been switched on.
    EXPECT_THROW(xslt.TransformXmlToNonXml(document, String::mapString()), CException);
    // The exception alone would not show that the refusal came before the write, so the file has
    // to be absent as well.
    EXPECT_FALSE(CFileHelper::CheckIfFileExists(target));
    xslt.SetAllowFileWrites(true);
    EXPECT_NO_THROW(xslt.TransformXmlToNonXml(document, String::mapString()));
    EXPECT_EQ("secret", S(CFileHelper::LoadStringFromFileA(target)));
}

TEST_F(XsltTest, ResultsFilesAndFailures)
{
    CTemporaryDirectory folder("xslt");
    CXmlManipulator document;
    document.LoadFromBuffer(XString("<r><a>1</a></r>"), CFilePath());
    CXsltManipulator xslt;
    EXPECT_THROW(xslt.TransformXml(document, String::mapString()), CException); // no stylesheet

    // A result without child nodes: null text, and the file form still succeeds.
    ASSERT_TRUE(
        xslt.LoadFromBuffer(XString(kStylesheetHead) + "<xsl:template match=\"/\"/></xsl:stylesheet>", CFilePath()));
    // A template without content gives a result without child nodes, which is told apart from an
    // empty string by being null.
    EXPECT_TRUE(xslt.TransformXmlToNonXml(document, String::mapString()).IsNull());
    CFilePath empty(folder.GetFileName(), CFilePath("empty.txt"));
    // The file is created although there is nothing to put in it. It serves again at the end of
    // this test as the empty stylesheet file.
    EXPECT_TRUE(xslt.TransformXmlToNonXmlFile(empty, document, String::mapString()));
    EXPECT_TRUE(CFileHelper::CheckIfFileExists(empty));

    ASSERT_TRUE(xslt.LoadFromBuffer(
        XString(kStylesheetHead) +
            "<xsl:template match=\"/\">v=<xsl:value-of select=\"//a\"/></xsl:template></xsl:stylesheet>",
        CFilePath()));
    CFilePath out(folder.GetFileName(), CFilePath("out.txt"));
    EXPECT_TRUE(xslt.TransformXmlToNonXmlFile(out, document, String::mapString()));
    EXPECT_EQ("v=1", S(CFileHelper::LoadStringFromFileA(out)));
    // A write that fails is reported, not returned as success.
    CFilePath blocked(out, CFilePath("below-a-file.txt"));
    // The path lies below out.txt, which is a regular file, so it cannot be created and the write
    // has to fail.
    EXPECT_THROW(xslt.TransformXmlToNonXmlFile(blocked, document, String::mapString()), CException);
    XmlManipulator result = xslt.TransformXml(document, String::mapString());
    ASSERT_TRUE(result);
    // Text output can also be had as a document: the string value of its root is the text that the
    // template wrote.
    EXPECT_EQ("v=1", S(result->GetXPathAsValue("/", XmlNamespaceList2())));

    // Load failures: malformed, not a stylesheet, missing or empty file.
    EXPECT_THROW(xslt.LoadFromBuffer(XString("<xsl:stylesheet"), CFilePath()), CException);
    // The object held the working v=1 stylesheet until the malformed text came; a failed load
    // drops the old one and does not fall back to it.
    EXPECT_FALSE(xslt.IsDocumentCreated());
    CException notSheet = XmlTest::CatchException([&] { xslt.LoadFromBuffer(XString("<a/>"), CFilePath()); });
    EXPECT_EQ("XsltManipulator, parsing stylesheet document failed, xsltParseStylesheetDoc returns NULL\n",
              S(notSheet.GetMessage()));
    // A missing file and an empty one give false, while malformed or unsuitable content raises an
    // exception, so a caller has to handle both ways of failing.
    EXPECT_FALSE(xslt.LoadFromFile(CFilePath(folder.GetFileName(), CFilePath("missing.xsl"))));
    EXPECT_FALSE(xslt.LoadFromFile(empty));
    EXPECT_FALSE(xslt.IsDocumentCreated());
}

// A failed run keeps the stylesheet's place (file and line, where libxslt tells one) and the
// engine's words without the
// name of the libxslt function that tells them; the message and the whole report stay.
TEST_F(XsltTest, AFailedRunNamesTheStylesheetsPlaceAndTheCause)
{
    CTemporaryDirectory folder("xslt");
    CXmlManipulator document;
    document.LoadFromBuffer(XString("<r/>"), CFilePath());
    struct
    {
        const char* body;
        long line;
        const char* reason;
    } cases[] = {
        {"<xsl:template match=\"/\"><xsl:call-template name=\"down\"/></xsl:template>\n"
         "<xsl:template name=\"down\">\n<xsl:call-template name=\"down\"/></xsl:template>",
         4, "A potential infinite template recursion was detected."},
        // A message tells no place.
        {"<xsl:template match=\"/\">\n\n<xsl:message terminate=\"yes\">no way</xsl:message></xsl:template>", 0,
         "no way"},
        {"<xsl:template match=\"/\">\n<xsl:call-template name=\"absent\"/></xsl:template>", 3,
         "The called template 'absent' was not found."},
    };
    for (const auto& c : cases)
    {
        // Saved to disk and not loaded from a buffer, so that the failure has a file name to
        // report. Each row overwrites the same file.
        const CFilePath path(folder.GetFileName(), CFilePath("run.xslt"));
        ASSERT_TRUE(
            CFileHelper::SaveStringToFileA(path, XString(kStylesheetHead) + "\n" + c.body + "</xsl:stylesheet>"));
        CXsltManipulator xslt;
        ASSERT_TRUE(xslt.LoadFromFile(path)) << c.body;
        CException e = XmlTest::CatchException([&] { xslt.TransformXml(document, String::mapString()); });
        // The message is the same for the three causes; what went wrong is found in the location,
        // the reason and the trace.
        EXPECT_EQ("XsltManipulator, error during xsltApplyStylesheetUser.", S(e.GetMessage())) << c.body;
        EXPECT_EQ(c.line > 0 ? S(path.GetAsString()) : "", S(e.GetLocationFile())) << c.body;
        EXPECT_EQ(c.line, e.GetLocationLine()) << c.body;
        // Compared in full, so a function name of the engine in front of the sentence would fail
        // the check. The trace, next, has to contain the same sentence but may hold more around
        // it.
        EXPECT_EQ(c.reason, S(e.GetDynamicParam(XString("reason")))) << c.body;
        EXPECT_NE(std::string::npos, S(e.GetTraceData()).find(c.reason)) << c.body;
    }
}

namespace
{
void ThrowingFunction(xmlXPathParserContext* ctxt, int)
{
    // libxslt is C code, and a C++ exception must not unwind through its frames. The guard runs
    // the body, keeps what it throws in the carrier, and the exception is raised again when the
    // engine has returned.
    Xml::CCallbackExceptionCarrier::GuardXPath(ctxt, [] { VK_THROW_EXCEPTION_MSG("thrown inside libxslt"); });
}

// libxslt calls this when a transformation initialises the extension module for its namespace. The
// returned pointer would be the module's own data for that run; null means that it keeps none.
void* InitThrowing(xsltTransformContext* ctxt, const xmlChar* uri)
{
    xsltRegisterExtFunction(ctxt, BAD_CAST "boom", uri, &ThrowingFunction);
    return nullptr;
}
} // namespace

TEST_F(XsltTest, ExceptionsOfCallbacksAreRaisedAfterTheEngineReturns)
{
    const char* uri = "urn:test:throwing";
    CXsltExtension::Register(uri, &InitThrowing);
    XsltExtensionTestFixture fixture;
    // From here the fixture finds boom in this namespace, so the test can write the call without a
    // prefix.
    fixture.SetDefaultTestURI(XString(uri));
    CException e = XmlTest::CatchException([&] { fixture.TestXsltFunction(XString("boom()"), XString("<r/>")); });
    // The callback's own message arrives, not the general one about a failed transformation that
    // the engine's errors give.
    EXPECT_EQ("thrown inside libxslt", S(e.GetMessage()));
    // The carrier has to be empty once the exception is raised; a left-over one would surface in
    // the next, unrelated run, which the line after this also tries.
    EXPECT_FALSE(Xml::CCallbackExceptionCarrier::HasException());
    EXPECT_EQ("fine",
              S(Run((XString(kStylesheetHead) + "<xsl:template match=\"/\">fine</xsl:template></xsl:stylesheet>")
                        .GetString())));
}

TEST_F(XsltTest, StringFunctions)
{
    XsltExtensionTestFixture fixture;
    fixture.SetDefaultTestURI(XString(CXsltExtensionStrings::GetURI()));
    // Edge cases worth knowing: replace does not scan its own insertions, so aaa with a replaced
    // by aa gives six letters and ends. count finds overlapping matches, at positions 0 and 1 of
    // aaa, hence 2. An empty search text changes nothing and counts 0. When the separator is
    // missing, substringAfterLast gives the whole text and substringBeforeLast an empty one. A run
    // of capitals stays in one piece, so parseXMLFile becomes parse-xmlfile. The expected (NULL)
    // is a different outcome from an empty text.
    const VkTest::stTextCase cases[] = {
        {"firstNonEmpty('', 'a', 'b')", "a"},
        {"firstNonEmpty('', '')", ""},
        {"firstNonEmpty()", ""},
        {"makeLower('AbC')", "abc"},
        {"makeUpper('AbC')", "ABC"},
        {"makeFirstCharUpper('abc')", "Abc"},
        {"makeFirstCharLower('ABC')", "aBC"},
        {"makeFirstCharUpper('')", ""},
        {"makeEnglishPlural('category')", "categories"},
        {"makeEnglishPlural('box')", "boxes"},
        {"makeEnglishPlural('person')", "people"},
        {"makeEnglishSingular('categories')", "category"},
        {"makeEnglishPluralMultiword('order_item')", "order_items"},
        {"makeEnglishPluralMultiword('OrderCategory')", "OrderCategories"},
        {"makeEnglishSingularMultiword('OrderItems')", "OrderItem"},
        {"convertCamelCaseToXmlStyle('someName')", "some-name"},
        {"convertCamelCaseToXmlStyle('parseXMLFile')", "parse-xmlfile"},
        {"convertCamelCaseToXmlStyle('Some Name')", "some-name"},
        {"convertCamelCaseToXmlStyle('someName', '_')", "some_name"},
        {"convertXmlStyleToCamelCase('some-name')", "someName"},
        {"convertXmlStyleToCamelCase('some-name', false())", "SomeName"},
        {"convertXmlStyleToCamelCase('some_name', true(), '_')", "someName"},
        {"convertStringStyle('someName', 'underscore-upper')", "SOME_NAME"},
        {"convertStringStyle('someName', 'underscore-lower')", "some_name"},
        {"convertStringStyle('some_name', 'camel-case')", "SomeName"},
        {"convertStringStyle('some-name', '', 'XmlToCamel')", "someName"},
        {"convertStringStyle('someName', 'CamelToXml')", "some-name"},
        {"convertStringStyle('x', 'default')", "x"},
        {"replace('a.b.c', '.', '::')", "a::b::c"},
        {"replace('aaa', 'a', 'aa')", "aaaaaa"},
        {"replace('abc', '', 'x')", "abc"},
        {"count('aaa', 'aa')", "2"},
        {"count('abc', '')", "0"},
        {"endsWith('file.xml', '.xml')", "true"},
        {"endsWith('file.xml', '.XML')", "false"},
        {"substringAfterLast('a.b.c', '.')", "c"},
        {"substringBeforeLast('a.b.c', '.')", "a.b"},
        {"substringAfterLast('a.b.c', ';')", "a.b.c"},
        {"substringBeforeLast('a.b.c', ';')", ""},
        {"namespaceGetLocalName('App\\Entity\\User')", "User"},
        {"namespaceGetPath('App\\Entity\\User')", "App\\Entity"},
        {"namespaceGetPath('User')", ""},
        {"namespaceSubtractTwoPaths('App\\Entity\\User', 'App', 'begin')", "Entity\\User"},
        {"namespaceSubtractTwoPaths('App\\Entity\\User', 'Other', 'begin')", "(NULL)"},
        {"namespaceSubtractTwoPaths('App\\Entity\\User', 'User', 'end')", "App\\Entity\\"},
        {"namespaceConcatPath('App', 'Entity')", "App\\Entity"},
        {"namespaceConcatPath('App', '\\Other')", "\\Other"},
        {"namespaceConcatPath('', '')", "(NULL)"},
        {"namespaceRemoveStartingSlash('\\App\\User')", "App\\User"},
        {"namespaceRelativePath('App\\Entity', 'App\\Entity\\User')", "User"},
        {"namespaceRelativePath('Other', 'App\\User')", "App\\User"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.expected, S(fixture.TestXsltFunction(XString(c.given), XString("<r/>")))) << c.given;

    // Wrong numbers of arguments and an unknown style fail the transformation.
    for (const char* call :
         {"makeLower()", "replace('a', 'b')", "count('a')", "convertCamelCaseToXmlStyle('a', '-', 'x')",
          "convertStringStyle('someName', '', 'underscore-upper')"})
    {
        // The style underscore-upper is accepted as second argument of convertStringStyle in the
        // table above but fails as third, where names such as XmlToCamel are expected.
        CException e = XmlTest::CatchException([&] { fixture.TestXsltFunction(XString(call), XString("<r/>")); });
        EXPECT_EQ("XsltManipulator, error during xsltApplyStylesheetUser.", S(e.GetMessage())) << call;
    }
}

TEST_F(XsltTest, SystemCallTemplate)
{
    XsltExtensionTestFixture fixture;
    fixture.SetDefaultTestURI(XString(CXsltExtensionSystem::GetURI()));
    // The template writes the name of its context node and its parameter, so the output shows
    // whether both reached it through the call.
    const XString templates("<xsl:template name=\"t-root\"><xsl:param name=\"p\"/><out node=\"{local-name()}\">"
                            "<xsl:value-of select=\"$p\"/></out></xsl:template>");
    // The name is computed at run time, which xsl:call-template does not allow: on the root
    // element t-{local-name()} becomes t-root. The node attribute shows that the called template
    // keeps the caller's context node.
    EXPECT_EQ("<out node='root'>v</out>",
              S(fixture.TestXsltElement(XString("<test:call-template name=\"t-{local-name()}\">"
                                                "<xsl:with-param name=\"p\" select=\"'v'\"/></test:call-template>"),
                                        XString("<root/>"), XString(""), templates)));
    CException bracket = XmlTest::CatchException([&] {
        fixture.TestXsltElement(XString("<test:call-template name=\"t-{local-name()\"/>"), XString("<root/>"),
                                XString(""), templates);
    });
    // An unclosed brace is found by the extension while it reads the name, so its own message
    // comes through, while a name that matches no template, below, gives the general
    // transformation error.
    EXPECT_EQ("Bracket {} inconsistency in xpath [t-{local-name()]", S(bracket.GetMessage()));
    CException missing = XmlTest::CatchException([&] {
        fixture.TestXsltElement(XString("<test:call-template name=\"none\"/>"), XString("<root/>"), XString(""),
                                templates);
    });
    EXPECT_EQ("XsltManipulator, error during xsltApplyStylesheetUser.", S(missing.GetMessage()));
}

namespace
{
// An instruction that writes the value it reads as attribute, child element or content, and
// the number of nodes an expression of its attribute "count" selects.
void ValueElement(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, xsltElemPreComp*)
{
    // Run under the guard for the same reason as the throwing function: nothing thrown by the
    // helpers may cross the engine's C frames.
    Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        XString text =
            CXsltExtensionHelper::TryToLoadValueFromElement(ctxt, node, inst, XString("v"), true, true, true);
        // With a count attribute the number of selected nodes replaces the text read above.
        if (xmlHasProp(inst, BAD_CAST "count"))
        {
            // xmlGetProp returns a copy that the caller owns. It is freed below, after the
            // evaluation has used it.
            xmlChar* expression = xmlGetProp(inst, BAD_CAST "count");
            xmlXPathObject* result =
                CXsltExtensionHelper::EvaluateXpath(ctxt, node, inst, XString((const char*)expression));
            xmlFree(expression);
            // The node set pointer may be null, for an empty selection or a result that is not a
            // node set, and both count as 0. The number has to be read before the result is
            // released on the next line.
            text = XString(XString::FromSizeT(result && result->nodesetval ? size_t(result->nodesetval->nodeNr) : 0));
            CXsltExtensionHelper::DeallocateEvaluatedXpath(result);
        }
        // xmlNewText copies the string, so the local text may go out of scope. xmlAddChild takes
        // the node over and may merge it into a neighbouring text node and free it, so the pointer
        // must not be used afterwards.
        xmlAddChild(ctxt->insert, xmlNewText(BAD_CAST text.GetString()));
    });
}

void* InitValues(xsltTransformContext* ctxt, const xmlChar* uri)
{
    xsltRegisterExtElement(ctxt, BAD_CAST "value", uri, &ValueElement);
    return nullptr;
}
} // namespace

TEST_F(XsltTest, InstructionValuesByAttributeChildOrContent)
{
    const char* uri = "urn:test:values";
    CXsltExtension::Register(uri, &InitValues);
    XsltExtensionTestFixture fixture;
    fixture.SetDefaultTestURI(XString(uri));
    // The input root has two children, a and q:b. Braces in the attribute are evaluated, so
    // a-{local-name()}-{count(*)} gives a-root-2, while a lone closing brace stays as text. A
    // child element v gives its select expression or its literal content. Content of the
    // instruction itself is executed, so the nested xsl:value-of yields b before the exclamation
    // mark. In the last row the prefix q is declared on the instruction, and q:* selects one of
    // the two children.
    const VkTest::stTextCase cases[] = {
        {"<test:value v=\"a-{local-name()}-{count(*)}\"/>", "a-root-2"},
        {"<test:value v=\"plain }\"/>", "plain }"},
        {"<test:value><v select=\"concat('x', local-name())\"/></test:value>", "xroot"},
        {"<test:value><v>literal</v></test:value>", "literal"},
        {"<test:value>content</test:value>", "content"},
        {"<test:value><xsl:value-of select=\"local-name(*[2])\"/>!</test:value>", "b!"},
        {"<test:value/>", "(NULL)"},
        {"<test:value count=\"*\"/>", "2"},
        {"<test:value xmlns:q=\"urn:q\" count=\"q:*\"/>", "1"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.expected,
                  S(fixture.TestXsltElement(XString(c.given), XString("<root xmlns:q=\"urn:q\"><a/><q:b/></root>"),
                                            XString(""), XString(""))))
            << c.given;
}

TEST_F(XsltTest, ExternalEntitiesAndDtdsAreNotLoaded)
{
    CTemporaryDirectory folder("xslt");
    CFilePath secret = XmlTest::WriteFile(folder.GetFileName(), "secret.txt", "SECRET");
    // If this DTD were read, r would get the attribute added with this default value, which makes
    // loading visible in the output.
    XmlTest::WriteFile(folder.GetFileName(), "attrs.dtd", "<!ATTLIST r added CDATA \"FROMDTD\">");
    XString xml;
    // The document refers to outside files in two ways: the DTD by a relative name beside it, and
    // the entity by an absolute path.
    xml.Format("<!DOCTYPE r SYSTEM \"attrs.dtd\" [<!ENTITY x SYSTEM \"%ts\">]><r>&x;</r>", secret);
    CFilePath input = XmlTest::WriteFile(folder.GetFileName(), "in.xml", xml.GetString());

    CXmlManipulator document;
    // Loading still has to succeed: the outside parts are left out, but their presence is no
    // error.
    ASSERT_TRUE(document.LoadFromFile(input));
    EXPECT_EQ(std::string::npos, S(document.SaveToBuffer(true)).find("SECRET"));
    EXPECT_EQ(std::string::npos, S(document.SaveToBuffer(true)).find("FROMDTD"));

    // Documents that a stylesheet reads with document() are parsed the same way.
    XString stylesheet(kStylesheetHead);
    stylesheet.AppendFormat("<xsl:template match=\"/\">[<xsl:value-of select=\"document('%ts')/r\"/>|"
                            "<xsl:value-of select=\"document('%ts')/r/@added\"/>]</xsl:template></xsl:stylesheet>",
                            input, input);
    CXsltManipulator xslt;
    // A stylesheet from a buffer has no folder of its own, so reading in.xml has to be allowed by
    // name. Otherwise the read itself would be refused and the test would say nothing about
    // entities.
    xslt.AddAllowedReadFolder(folder.GetFileName());
    ASSERT_TRUE(xslt.LoadFromBuffer(stylesheet, CFilePath()));
    CXmlManipulator root;
    root.LoadFromBuffer(XString("<root/>"), CFilePath());
    // Both values are empty: the entity adds no text between the brackets and the attribute does
    // not exist.
    EXPECT_EQ("[|]", S(xslt.TransformXmlToNonXml(root, String::mapString())));
}

TEST_F(XsltTest, DiskReadsStayInTheStylesheetsFolderAndTheNamedOnes)
{
    CTemporaryDirectory folder("xslt");
    const CFilePath base = folder.GetFileName();
    CDirectoryHelper::CreateDirectoryPath(CFilePath(base, CFilePath("dir")));
    CDirectoryHelper::CreateDirectoryPath(CFilePath(base, CFilePath("shared")));
    XmlTest::WriteFile(base, "dir/common.xslt",
                       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:template name=\"common\">common</xsl:template></xsl:stylesheet>");
    XmlTest::WriteFile(base, "shared/lib.xslt",
                       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:template name=\"lib\">lib</xsl:template></xsl:stylesheet>");
    XmlTest::WriteFile(base, "dir/data.xml", "<d>near</d>");
    XmlTest::WriteFile(base, "shared/data.xml", "<d>shared</d>");
    // A link that lies inside the stylesheet's folder but leads out of it. The path alone looks
    // permitted, so refusing it, as a row below expects, takes a check of where the link leads.
    ASSERT_EQ(0, ::symlink("/etc/hostname", CFilePath(base, CFilePath("dir/hostname.xml")).GetAsPCXSTR()));
    CXmlManipulator input;
    input.LoadFromBuffer(XString("<r/>"), CFilePath());

    // A stylesheet in dir with the given include and document() call.
    const auto run = [&](const char* include, const char* select, bool allowShared) {
        XString text("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">");
        // An empty string means that the stylesheet has no include at all.
        if (*include)
            text.AppendFormat("<xsl:include href=\"%s\"/>", include);
        text.AppendFormat("<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:value-of select=\"%s\"/>"
                          "</xsl:template></xsl:stylesheet>",
                          select);
        // Written into dir for each row, over the last one, so dir is always the stylesheet's own
        // folder and shared is a sibling outside it.
        const CFilePath path = XmlTest::WriteFile(base, "dir/main.xslt", text.GetString());
        CXsltManipulator xslt;
        // Has to come before the load, because includes are read while the stylesheet is being
        // loaded.
        if (allowShared)
            xslt.AddAllowedReadFolder(CFilePath(base, CFilePath("shared")));
        // A text that equals no expected result, so a quiet load failure cannot pass for a
        // success.
        if (!xslt.LoadFromFile(path))
            return std::string("not loaded");
        return S(xslt.TransformXmlToNonXml(input, String::mapString()));
    };
    const std::string shared = S(CFilePath(base, CFilePath("shared/data.xml")).GetAsString());
    struct
    {
        const char* include;
        // A std::string because one row builds its expression from the absolute path of the
        // temporary folder.
        std::string select;
        bool allowShared;
        const char* result; // null: refused
        // The address as the message gives it. Relative references appear resolved to a full path,
        // the file: address stays as it is written, and the link appears under its own path and
        // not under that of its target.
        std::string refused;
    } cases[] = {
        {"common.xslt", "'x'", false, "x", ""},
        {"", "document('data.xml')/d", false, "near", ""},
        {"", "document('/etc/hostname')", false, nullptr, "/etc/hostname"},
        {"", "document('file:///etc/hostname')", false, nullptr, "file:///etc/hostname"},
        {"", "document('hostname.xml')", false, nullptr,
         S(CFilePath(base, CFilePath("dir/hostname.xml")).GetAsString())},
        {"", "document('../shared/data.xml')/d", false, nullptr, shared},
        {"", "document('../shared/data.xml')/d", true, "shared", ""},
        {"", "document('" + shared + "')/d", true, "shared", ""},
        {"../shared/lib.xslt", "'x'", false, nullptr, S(CFilePath(base, CFilePath("shared/lib.xslt")).GetAsString())},
        {"../shared/lib.xslt", "'y'", true, "y", ""},
    };
    for (const auto& c : cases)
    {
        // Adds the include and the expression to a failure inside the loop, since the rows share
        // the same checks.
        SCOPED_TRACE(std::string(c.include) + " " + c.select);
        if (c.result)
        {
            EXPECT_EQ(c.result, run(c.include, c.select.c_str(), c.allowShared));
            continue;
        }
        // One call covers both moments of refusal: an include is refused while loading, a
        // document() call while transforming.
        CException e = XmlTest::CatchException([&] { run(c.include, c.select.c_str(), c.allowShared); });
        EXPECT_EQ("External resource [" + c.refused +
                      "] refused: outside the stylesheet's folder and the allowed folders",
                  S(e.GetMessage()));
    }
}

// libxml2 keeps an element's line in 16 bits; saxon:line-number gives the line the parser saw.
TEST_F(XsltTest, SaxonLineNumberIsExactPastLine65535)
{
    // <small> on line 2, <big> on line 70,007, <tail> on 70,008.
    std::string xml = "<root xmlns:q=\"urn:q\">\n<small/>\n";
    xml.append(70004, '\n');
    xml += "<big x=\"1\">text</big><after/>\n<tail/></root>\n";
    const auto run = [&](const std::string& body) {
        const std::string stylesheet = "<xsl:stylesheet version=\"1.0\" "
                                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                       "xmlns:saxon=\"http://icl.com/saxon\"><xsl:output method=\"text\"/>"
                                       "<xsl:template match=\"/\">" +
                                       body + "</xsl:template></xsl:stylesheet>";
        return S(Run(stylesheet.c_str(), xml.c_str()));
    };
    // An attribute or namespace node has no line of its own and gives that of its element. For
    // several nodes, the one that comes first in the document decides, so //tail | //big gives
    // 70007 and not 70008. An empty selection and the document node give -1.
    const VkTest::stTextCase cases[] = {
        {"saxon:line-number(//small)", "2"},
        {"saxon:line-number(//big)", "70007"},
        {"saxon:line-number(//tail)", "70008"},
        {"saxon:line-number(//big/@x)", "70007"},
        {"saxon:line-number(//big/namespace::q)", "70007"},
        // The first node in document order, as written in either order.
        {"saxon:line-number(//tail | //big)", "70007"},
        {"saxon:line-number(//small | //big)", "2"},
        {"saxon:line-number(//none)", "-1"},
        {"saxon:line-number(/)", "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, run(std::string("<xsl:value-of select=\"") + c.given + "\"/>")) << c.given;
    // Without an argument: the context node.
    EXPECT_EQ("2;70007;", run("<xsl:for-each select=\"//small | //big\"><xsl:value-of select=\"saxon:line-number()\"/>;"
                              "</xsl:for-each>"));
    // Two arguments fail the transformation.
    CException e = XmlTest::CatchException([&] { run("<xsl:value-of select=\"saxon:line-number(//big, //big)\"/>"); });
    // A wrong number of arguments is reported like other engine errors, with the general message
    // and no line number as result.
    EXPECT_EQ("XsltManipulator, error during xsltApplyStylesheetUser.", S(e.GetMessage()));
}
