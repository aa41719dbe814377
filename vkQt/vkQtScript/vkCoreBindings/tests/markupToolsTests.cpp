// "MLTools" against xsltproc and xmllint: string parameters, merged and split files, XPath reads,
// the in-place rewrites, stylesheets of a packed store, and documents with external entities.

#include "vkQt/vkQtScript/vkCoreBindings/tests/bindingsTestSupport.h"

#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptFileAccessManager.h"
#include "vkLibraries/vkGfs/gfsCreator.h"
#include "vkLibraries/vkGfs/gfsLoader.h"
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"

#include <gtest/gtest.h>

using namespace BindingsTest;

namespace
{
const char* const s_stylesheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"xml\" encoding=\"UTF-8\"/><xsl:param name=\"p\"/><xsl:param name=\"n\" select=\"'none'\"/>"
    "<xsl:template match=\"/\"><out kind=\"{name(/*)}\" p=\"{$p}\" is-string=\"{$n = '5'}\">"
    "<xsl:value-of select=\"concat($p, '|', $n)\"/></out></xsl:template></xsl:stylesheet>";

// One stylesheet packed into a store.
struct stPackedStylesheet
{
    stPackedStylesheet() : loader(none)
    {
        Write(folder.filePath("files/Scripts/t.xslt"), s_stylesheet);
        Velkor::CGfsCreator creator(none);
        creator.SetGfsRoot(Velkor::CFilePath(folder.filePath("files")));
        creator.AddFile(Velkor::CFilePath(folder.filePath("files/Scripts/t.xslt")));
        creator.GenerateGfs(Velkor::CFilePath(folder.filePath("store.gfs")));
        loader.LoadFromGfs(Velkor::CFilePath(folder.filePath("store.gfs")));
    }
    QTemporaryDir folder;
    Velkor::CGfsEncoderDecoderNone none;
    Velkor::CGfsLoader loader;
};
} // namespace

TEST(ScriptMarkupTools, TransformationParametersArriveAsTheStringsXsltprocGets)
{
    stEngine script;
    Write(script.Path("in.xml"), "<root/>");
    Write(script.Path("t.xslt"), s_stylesheet);
    script.Run("MLTools.XslTransformation(folder + '/in.xml', folder + '/t.xslt', folder + '/out.xml',"
               " { p: \"it's\", n: 5 })");
    int status = -1;
    const QByteArray expected = RunProgram(
        "xsltproc",
        {"--stringparam", "p", "it's", "--stringparam", "n", "5", script.Path("t.xslt"), script.Path("in.xml")},
        &status);
    ASSERT_EQ(0, status);
    EXPECT_EQ(expected.toStdString(), Read(script.Path("out.xml")).toStdString());
    EXPECT_NE(std::string::npos, expected.toStdString().find("is-string=\"true\""));
    // Both quote characters in one value arrive as they stand.
    EXPECT_EQ("a'b\"c", script.Run("MLTools.XslTransformation(folder + '/in.xml', folder + '/t.xslt', folder +"
                                   " '/q.xml', { p: 'a\\'b\"c' }); MLTools.XmlReadValue(folder + '/q.xml',"
                                   " 'string(/out/@p)')"));

    // An empty result leaves an empty file; a failed transformation is a script error and
    // leaves the output as it was.
    Write(script.Path("empty.xslt"), "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/"
                                     "Transform\"><xsl:template match=\"/\"/></xsl:stylesheet>");
    script.Run("MLTools.XslTransformation(folder + '/in.xml', folder + '/empty.xslt', folder + '/empty.xml')");
    EXPECT_EQ("", Read(script.Path("empty.xml")).toStdString());
    Write(script.Path("fail.xslt"), "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/"
                                    "Transform\"><xsl:template match=\"/\"><xsl:message terminate=\"yes\">no way"
                                    "</xsl:message></xsl:template></xsl:stylesheet>");
    Write(script.Path("kept.xml"), "<kept/>");
    const std::string failed = script.Run("try { MLTools.XslTransformation(folder + '/in.xml', folder + '/fail.xslt',"
                                          " folder + '/kept.xml'); 'no error' } catch (e) { 'caught ' + e }");
    // The failure names the input, the stylesheet's place and the cause, and no place in the code.
    const std::string place = "XSLT file [" + script.Path("fail.xslt").toStdString() + "]: no way";
    EXPECT_EQ("caught Error: Can't transform XML file [" + script.Path("in.xml").toStdString() + "] with " + place,
              failed);
    EXPECT_EQ("<kept/>", Read(script.Path("kept.xml")).toStdString());
    // The form that returns the failure: the run's place and cause, empty when written; an input
    // that can't be read names itself.
    const QString tryRun = "MLTools.TryXslTransformation(folder + '/%1', folder + '/%2', folder + '/%3')";
    EXPECT_EQ(place, script.Run(tryRun.arg("in.xml", "fail.xslt", "kept.xml")));
    EXPECT_EQ("<kept/>", Read(script.Path("kept.xml")).toStdString());
    EXPECT_EQ("", script.Run(tryRun.arg("in.xml", "t.xslt", "tried.xml")));
    EXPECT_NE(std::string::npos, Read(script.Path("tried.xml")).toStdString().find("<out"));
    EXPECT_EQ(0u, script.Run(tryRun.arg("missing.xml", "t.xslt", "tried.xml"))
                      .find("Error loading XML file [" + script.Path("missing.xml").toStdString() + "]"));
    EXPECT_EQ("Can't translate variable [$HOME] in file path",
              MessageOf([&] { script.Run("MLTools.XmlMergeFiles([], '$HOME/x.xml')"); }));
}

TEST(ScriptMarkupTools, AStylesheetRewrittenBetweenRunsIsReadAgain)
{
    stEngine script;
    Write(script.Path("in.xml"), "<root/>");
    const auto stylesheet = [](const char* text) {
        return std::string("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                           "<xsl:param name=\"p\"/><xsl:template match=\"/\"><out>") +
               text + "<xsl:value-of select=\"$p\"/></out></xsl:template></xsl:stylesheet>";
    };
    const QString run =
        "MLTools.XslTransformation(folder + '/in.xml', folder + '/s.xslt', folder + '/o.xml', { p: %1 });"
        " MLTools.XmlReadValue(folder + '/o.xml', 'string(/out)')";
    // The same text runs again with other parameters; a new text, of the same length too, is read.
    Write(script.Path("s.xslt"), stylesheet("one-").c_str());
    EXPECT_EQ("one-1", script.Run(run.arg("'1'")));
    EXPECT_EQ("one-2", script.Run(run.arg("'2'")));
    Write(script.Path("s.xslt"), stylesheet("two-").c_str());
    EXPECT_EQ("two-3", script.Run(run.arg("'3'")));
    // A broken text fails every time, and the file mended runs.
    Write(script.Path("s.xslt"), "<xsl:stylesheet");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ("XmlManipulator error, structured error handler", MessageOf([&] { script.Run(run.arg("'4'")); }))
            << attempt;
    Write(script.Path("s.xslt"), stylesheet("one-").c_str());
    EXPECT_EQ("one-5", script.Run(run.arg("'5'")));
    // Other paths with the same text are their own entries, and many texts stay correct.
    for (int i = 0; i < 40; ++i)
    {
        const QString name = QString("many%1.xslt").arg(i % 20);
        Write(script.Path(name), stylesheet(QString("t%1-").arg(i).toUtf8().constData()).c_str());
        EXPECT_EQ(QString("t%1-x").arg(i).toStdString(),
                  script.Run(QString(run).replace("/s.xslt", "/" + name).arg("'x'")));
    }
}

TEST(ScriptMarkupTools, StylesheetsOpenThroughTheSessionsFileAccessManager)
{
    stPackedStylesheet store;
    Velkor::CFileAccessManager manager;
    manager.RegisterPrefixHandler(new Velkor::CGfsFilePrefixHandler(XString("gfs"), store.loader), true);
    stEngine script;
    Write(script.Path("in.xml"), "<from-disk/>");
    const QString run = "MLTools.XslTransformation(folder + '/in.xml', 'gfs://Scripts/t.xslt', folder + '/o.xml',"
                        " { p: 'x' }); MLTools.XmlReadValue(folder + '/o.xml', 'string(/out/@kind)')";
    // Without a manager the prefixed path is no file on disk.
    EXPECT_EQ("Can't open XSLT file [gfs://Scripts/t.xslt]", MessageOf([&] { script.Run(run); }));
    Velkor::QtScript::CFileAccessManagerPrototype::RegisterFileAccessManagerToEngine(script.engine.get(), manager);
    EXPECT_EQ("from-disk", script.Run(run));
    EXPECT_EQ("true", script.Run("FileAccessManagerSupport.HasSupport()"));
    // Without the global a path is a plain file.
    Write(script.Path("plain.xslt"), s_stylesheet);
    script.engine->globalObject().setProperty("FileAccessManagerSupport", QScriptValue());
    EXPECT_EQ("from-disk", script.Run("MLTools.XslTransformation(folder + '/in.xml', folder + '/plain.xslt', folder +"
                                      " '/p.xml', { p: 'x' }); MLTools.XmlReadValue(folder + '/p.xml', "
                                      "'string(/out/@kind)')"));
}

// Stylesheets of a store include their neighbours by relative paths.
TEST(ScriptMarkupTools, StylesheetsOfAStoreIncludeTheirNeighbours)
{
    QTemporaryDir folder;
    const char* const main = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                             "<xsl:include href=\"../Common/part.xslt\"/>"
                             "<xsl:template match=\"/\"><out><xsl:call-template name=\"part\"/></out>"
                             "</xsl:template></xsl:stylesheet>";
    const char* const part = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                             "<xsl:template name=\"part\"><xsl:value-of select=\"name(/*)\"/></xsl:template>"
                             "</xsl:stylesheet>";
    Write(folder.filePath("files/Scripts/Main/main.xslt"), main);
    Write(folder.filePath("files/Scripts/Common/part.xslt"), part);
    Velkor::CGfsEncoderDecoderNone none;
    Velkor::CGfsCreator creator(none);
    creator.SetGfsRoot(Velkor::CFilePath(folder.filePath("files")));
    creator.AddFile(Velkor::CFilePath(folder.filePath("files/Scripts/Main/main.xslt")));
    creator.AddFile(Velkor::CFilePath(folder.filePath("files/Scripts/Common/part.xslt")));
    creator.GenerateGfs(Velkor::CFilePath(folder.filePath("store.gfs")));
    Velkor::CGfsLoader loader(none);
    loader.LoadFromGfs(Velkor::CFilePath(folder.filePath("store.gfs")));
    Velkor::CFileAccessManager manager;
    manager.RegisterPrefixHandler(new Velkor::CGfsFilePrefixHandler(XString("gfs"), loader), true);
    stEngine script;
    Velkor::QtScript::CFileAccessManagerPrototype::RegisterFileAccessManagerToEngine(script.engine.get(), manager);
    // The application lends its manager to the resources libxml2 loads.
    struct stLent
    {
        explicit stLent(Velkor::IFileAccessManager* manager)
        {
            Velkor::CXsltManipulatorInniter::Instance().m_fileAccessManagers.push_back(manager);
        }
        ~stLent() { Velkor::CXsltManipulatorInniter::Instance().m_fileAccessManagers.pop_back(); }
    } lent(&manager);
    Write(script.Path("in.xml"), "<included/>");
    EXPECT_EQ("included", script.Run("MLTools.XslTransformation(folder + '/in.xml', 'gfs://Scripts/Main/main.xslt',"
                                     " folder + '/o.xml'); MLTools.XmlReadValue(folder + '/o.xml', 'string(/out)')"));
}

TEST(ScriptMarkupTools, MergedAndSplitFiles)
{
    stEngine script;
    Write(script.Path("a.xml"), "<entity name=\"A\"><field name=\"id\"/></entity>");
    Write(script.Path("b.xml"), "<entity name=\"B\"/>");
    script.Run("MLTools.XmlMergeFiles([folder + '/a.xml', folder + '/b.xml'], folder + '/merged.xml')");
    int status = -1;
    EXPECT_EQ("<merged-xml-file><entity name=\"A\"><field name=\"id\"></field></entity><entity name=\"B\">"
              "</entity></merged-xml-file>",
              RunProgram("xmllint", {"--noblanks", "--c14n", script.Path("merged.xml")}, &status).toStdString());
    script.Run("MLTools.XmlMergeFiles([], folder + '/none.xml')");
    EXPECT_EQ("0", script.Run("MLTools.XmlReadValue(folder + '/none.xml', 'count(/merged-xml-file/*)')"));

    Write(script.Path("three.xml"), "<r><a x=\"1\"/><b/><c><d/></c></r>");
    EXPECT_EQ("3 a b c", script.Run("var parts = MLTools.XmlSplitFile(folder + '/three.xml'); var names = [];"
                                    " for (var i = 0; i < parts.length; ++i)"
                                    "   names.push(MLTools.XmlReadValue(parts[i].GetFileName(), 'name(/*)'));"
                                    " parts.length + ' ' + names.join(' ')"));
    EXPECT_EQ("1", script.Run("MLTools.XmlReadValue(parts[0].GetFileName(), 'string(/a/@x)')"));
    const QString first = QString::fromStdString(script.Run("parts[0].GetFileName()"));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("tmp")) << first.toStdString();
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ("0", script.Run("MLTools.XmlSplitFile(folder + '/b.xml').length"));
    script.Run("parts = null;");
    script.engine->collectGarbage();
    EXPECT_FALSE(QFileInfo::exists(first));
    // A missing file is the loader's failure, which ends the call.
    const std::string missing = MessageOf([&] { script.Run("MLTools.XmlSplitFile(folder + '/nothing.xml')"); });
    EXPECT_NE(std::string::npos, missing.find("nothing.xml")) << missing;
}

TEST(ScriptMarkupTools, ValuesAreReadWithTheRootsNamespacePrefixesOnly)
{
    stEngine script;
    Write(script.Path("ns.xml"), "<p:r xmlns:p=\"urn:p\"><p:v>seven</p:v><q:w xmlns:q=\"urn:q\">x</q:w></p:r>");
    EXPECT_EQ("seven||2", script.Run("var o = { a: 'string(/p:r/p:v)', b: 'string(/p:r/nothing)', c: 'count(/p:r/*)' };"
                                     " MLTools.XmlReadValues(folder + '/ns.xml', o); [o.a, o.b, o.c].join('|')"));
    EXPECT_NE("x", script.Run("try { MLTools.XmlReadValue(folder + '/ns.xml', 'string(//q:w)') } catch (e) { 'e' }"));
    EXPECT_EQ("thrown: Error: Passed parameter isn't object with [key] = 'xpath'.",
              script.Run("MLTools.XmlReadValues(folder + '/missing.xml', 5)"));

    Write(script.Path("data.yml"), "name: shop\nitems:\n  - one\n  - two\n");
    script.Run("MLTools.ConvertYamlToXml(folder + '/data.yml', folder + '/data.xml')");
    const std::string count = script.Run("MLTools.XmlReadValue(folder + '/data.xml', 'count(//*)')");
    EXPECT_NE("0", count);
    EXPECT_EQ(count, script.Run("var y = { n: 'count(//*)' }; MLTools.YamlReadValues(folder + '/data.yml', y); y.n"));
}

// The trying read answers what the raising one fails with, and the engine's caller gets no failure.
TEST(ScriptMarkupTools, TheTryingValuesReadAnswersTheFailure)
{
    stEngine script;
    Write(script.Path("good.xml"), "<r><v>seven</v></r>");
    Write(script.Path("broken.xml"), "<r><unclosed>\n");
    EXPECT_EQ("|seven", script.Run("var o = { a: 'string(/r/v)' }; MLTools.TryXmlReadValues(folder + '/good.xml', o)"
                                   " + '|' + o.a"));
    for (const char* name : {"broken.xml", "missing.xml"})
    {
        // A missing file is a script error, a malformed one a raised failure.
        const QString call = QString("MLTools.%1(folder + '/%2', { a: 'string(/r)' })");
        const std::string tried = script.Run(call.arg("TryXmlReadValues", name));
        EXPECT_NE(std::string::npos, tried.find(name)) << name << ": " << tried;
        EXPECT_EQ(std::string::npos, tried.find("thrown")) << name << ": " << tried;
        std::string raised;
        try
        {
            raised = script.Run(call.arg("XmlReadValues", name));
        }
        catch (const Velkor::CException&)
        {
            raised = Velkor::QtScript::CScriptExceptionCarrier::MessageOf(std::current_exception()).toStdString();
        }
        EXPECT_NE(std::string::npos, raised.find(name)) << name << ": " << raised;
    }
}

// Each direction over a missing, a folder, a malformed and a good input: a failure is a script
// error naming the input (the caller of the engine gets it raised), and leaves no output behind.
TEST(ScriptMarkupTools, ConversionsNameTheInputThatCannotBeConverted)
{
    const char* const yamlForm = "<YAML xmlns:yaml=\"http://www.yaml.org\"><yaml:element name=\"name\">shop"
                                 "</yaml:element></YAML>";
    struct
    {
        const char* function;
        const char* input;   // the input's text; "<missing>" for no file, "<folder>" for a folder
        const char* message; // a part of the error, or what the output must hold
        const char* reason;  // a part of what the script's error tells; null for a conversion
    } cases[] = {
        {"ConvertYamlToXml", "<missing>", "file not found", "file not found"},
        {"ConvertYamlToXml", "<folder>", "file not found", "file not found"},
        {"ConvertYamlToXml", "name: [shop\n", "Error parsing YAML document", "error at line 2, column 1"},
        {"ConvertYamlToXml", "a: b\nc: &x [*x]\n", "YAML alias refers to a node that is not complete", "line 2]"},
        {"ConvertYamlToXml", "name: shop\n", "<yaml:element name=\"name\">shop</yaml:element>", nullptr},
        {"ConvertYamlToXml", "", "<YAML", nullptr},
        {"ConvertXmlToYaml", "<missing>", "file not found", "file not found"},
        {"ConvertXmlToYaml", "<folder>", "file not found", "file not found"},
        {"ConvertXmlToYaml", "<YAML><unclosed></YAML>", "Can't convert XML file", "Premature end of data"},
        {"ConvertXmlToYaml", yamlForm, "name: shop", nullptr},
    };
    for (const auto& c : cases)
    {
        stEngine script;
        const QString input = script.Path("in.data");
        if (QByteArray(c.input) == "<folder>")
            QDir().mkpath(input);
        else if (QByteArray(c.input) != "<missing>")
            Write(input, c.input);
        const QString call = QString("MLTools.%1(folder + '/in.data', folder + '/out.data')").arg(c.function);
        const std::string where = std::string(c.function) + " over " + c.input;
        if (!c.reason)
        {
            script.Run(call);
            EXPECT_NE(std::string::npos, Read(script.Path("out.data")).toStdString().find(c.message)) << where;
            if (QByteArray(c.function) == "ConvertYamlToXml")
            {
                EXPECT_EQ("|0", script.Run("var t = MLTools.TryConvertYamlToXml(folder + '/in.data', folder +"
                                           " '/tried.data'); t.failure + '|' + t.line"))
                    << where;
            }
            continue;
        }
        // The engine's caller gets the failure, and so does a script that catches it; the trying form
        // answers the reason instead.
        if (QByteArray(c.function) == "ConvertYamlToXml")
        {
            const std::string tried = script.Run(QString("var t = MLTools.TryConvertYamlToXml(folder + '/in.data',"
                                                         " folder + '/out.data'); t.failure"));
            EXPECT_NE(std::string::npos, tried.find(c.reason)) << where << ": " << tried;
            EXPECT_NE(std::string::npos, tried.find(input.toStdString())) << where << ": " << tried;
            // The line of the input where the reader stopped, 0 for a file it could not open.
            const bool placed = QByteArray(c.input).startsWith("name: [") || QByteArray(c.input).startsWith("a: b");
            EXPECT_EQ(placed ? "2" : "0", script.Run("String(t.line)")) << where;
            EXPECT_FALSE(QFileInfo::exists(script.Path("out.data"))) << where;
        }
        const std::string raised = MessageOf([&] { script.Run(call); });
        EXPECT_NE(std::string::npos, raised.find(c.message)) << where << ": " << raised;
        EXPECT_NE(std::string::npos, raised.find(input.toStdString())) << where << ": " << raised;
        // The output is the script's own (mostly a temporary gone after the run): not named; the
        // input is named once.
        EXPECT_EQ(std::string::npos, raised.find("out.data")) << where << ": " << raised;
        EXPECT_EQ(std::string::npos, raised.find(input.toStdString(), raised.find(input.toStdString()) + 1))
            << where << ": " << raised;
        EXPECT_FALSE(QFileInfo::exists(script.Path("out.data"))) << where;
        MessageOf(
            [&] { script.Run("var seen = 'no error'; try { " + call + " } catch (e) { seen = 'caught ' + e }"); });
        const std::string caught = script.Run("seen");
        EXPECT_EQ(0u, caught.find("caught Error: ")) << where << ": " << caught;
        EXPECT_NE(std::string::npos, caught.find(input.toStdString())) << where << ": " << caught;
        EXPECT_NE(std::string::npos, caught.find(c.reason)) << where << ": " << caught;
    }
}

// A reason placed at a line of the input names the input once, with the line, before the reason;
// the exception keeps no place of its own, which the error line would add after a long path.
TEST(ScriptMarkupTools, AConversionFailureAtALineOfTheInputNamesThePlaceFirst)
{
    const struct
    {
        std::string yaml;
        const char* place;  // after the input's path
        const char* reason; // after "to XML: "
    } cases[] = {
        {"a: b\nc: d\xff\n", ":2]", "The YAML document holds the byte 0xFF, which is not UTF-8 text"},
        {"a: b\rc: d\re: \xe9t\r", ":3]", "The YAML document holds the byte 0xE9, which is not UTF-8 text"},
        {"a: b\n\nc: \x01\n", ":3]", "The YAML document holds the control character 0x01, which YAML text can't hold"},
    };
    for (const auto& c : cases)
    {
        stEngine script;
        const QString input = script.Path("in.data");
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.yaml.data(), static_cast<qint64>(c.yaml.size()));
        file.close();
        const std::string expected =
            "Can't convert YAML file [" + input.toStdString() + c.place + " to XML: " + c.reason;
        const QString call("MLTools.ConvertYamlToXml(folder + '/in.data', folder + '/out.data')");
        std::string message, placeFile;
        try
        {
            script.Run(call);
        }
        catch (const Velkor::CException& e)
        {
            message = e.GetMessage().GetString();
            placeFile = e.GetLocationFile().IsNullOrEmpty() ? "" : e.GetLocationFile().GetString();
        }
        EXPECT_EQ(expected, message) << c.yaml;
        EXPECT_EQ("", placeFile) << c.yaml;
        // A script that catches the failure reads the same words (the engine's caller gets it too).
        MessageOf([&] { script.Run("var seen = 'no error'; try { " + call + " } catch (e) { seen = String(e) }"); });
        EXPECT_EQ("Error: " + expected, script.Run("seen")) << c.yaml;
        EXPECT_FALSE(QFileInfo::exists(script.Path("out.data"))) << c.yaml;
        // The trying form answers the reason and the same line.
        EXPECT_EQ(c.reason + std::string("|") + std::string(c.place).substr(1, 1),
                  script.Run("var t = MLTools.TryConvertYamlToXml(folder + '/in.data', folder + '/out.data');"
                             " t.failure + '|' + t.line"))
            << c.yaml;
    }
}

// An output that can't be written, whose path holds the input's (a file beside it, or under it):
// the reason names the output, and the error names the input all the same.
TEST(ScriptMarkupTools, AFailedConversionNamesTheInputBesideAnOutputOfALongerName)
{
    const struct
    {
        const char* function;
        const char* text;
    } cases[] = {{"ConvertYamlToXml", "name: shop\n"}, {"ConvertXmlToYaml", "<YAML/>"}};
    for (const auto& c : cases)
        for (const char* output : {"in.data/out.data", "in.data.x/out.data"})
        {
            stEngine script;
            const QString input = script.Path("in.data");
            Write(input, c.text);
            Write(script.Path("in.data.x"), "");
            const std::string where = std::string(c.function) + " to " + output;
            const std::string raised = MessageOf([&] {
                script.Run(QString("MLTools.%1(folder + '/in.data', folder + '/%2')").arg(c.function, output));
            });
            EXPECT_NE(std::string::npos, raised.find("[" + input.toStdString() + "]")) << where << ": " << raised;
            EXPECT_NE(std::string::npos, raised.find("Can't write file [" + script.Path(output).toStdString() + "]"))
                << where << ": " << raised;
        }
}

TEST(ScriptMarkupTools, MergeTagsMovesReferencedChildrenAndRemovesTheReferencingElements)
{
    stEngine script;
    Write(script.Path("m.xml"), "<r><e uuid=\"1\"><a/></e><part ref-uuid=\"1\"><b/><c/></part></r>");
    script.Run("MLTools.MergeTagsInXml(folder + '/m.xml', '//part')");
    int status = -1;
    EXPECT_EQ("<r><e uuid=\"1\"><a></a><b></b><c></c></e></r>",
              RunProgram("xmllint", {"--noblanks", "--c14n", script.Path("m.xml")}, &status).toStdString());
    Write(script.Path("x.xml"), "<r><k><i/></k><k><j/></k><z/></r>");
    script.Run("MLTools.RemoveElementsAndMoveChildren(folder + '/x.xml', '//k'); MLTools.RemoveElements(folder +"
               " '/x.xml', '//z')");
    EXPECT_EQ("<r><i></i><j></j></r>",
              RunProgram("xmllint", {"--noblanks", "--c14n", script.Path("x.xml")}, &status).toStdString());
}

TEST(ScriptMarkupTools, ExternalEntitiesAreNotRead)
{
    stEngine script;
    QTemporaryDir outside;
    Write(outside.filePath("secret.txt"), "top secret");
    Write(script.Path("entity.xml"), QString("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY s SYSTEM \"file://%1\">]>"
                                             "<r>before &s; after</r>")
                                         .arg(outside.filePath("secret.txt"))
                                         .toUtf8());
    const std::string text = script.Run("try { MLTools.XmlReadValue(folder + '/entity.xml', 'string(/r)') } catch (e)"
                                        " { 'refused' }");
    EXPECT_EQ(std::string::npos, text.find("top secret")) << text;
}
