/*
 * Drives the parser's script classes from inside a real QScriptEngine and checks the text each
 * script returns and the files it writes. Each test builds its own stParserScript, so engine,
 * globals and temporary folder are not shared between tests, while variables a script declares
 * stay alive for later Run calls of the same test. Failures take two ways out: one raised by the
 * parser code ends the engine call with a Velkor::CException, an ordinary script error comes back
 * as text. The last two tests follow object lifetime with weak pointers, so the strong references
 * held at each step matter there.
 */
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptPrototypes.h"

#include "testing/vkTestXslt.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkLibraries/vkProgramParser2/extensions/xmlExtensions/annotationXsltExtension.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include "testing/vkQtTestApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScriptEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ProgramParser2::QtScript;
using Velkor::QtScript::CScriptExceptionCarrier;

namespace
{
const ::testing::Environment* const g_parserScriptApplication =
    VkTest::AddQtApplication<QCoreApplication>("vkProgramParser2QtScript_tests");

const char* kEntity = VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/data/annotations/ProductOrm.php";

struct stParserScript
{
    stParserScript()
    {
        CAstMergeRulesPrototype::RegisterPrototype(&engine);
        CPhpManipulatorPrototype::RegisterPrototype(&engine);
        CProgramAnnotationsDetectorPrototype::RegisterPrototype(&engine);
        engine.globalObject().setProperty("folder", folder.path());
        engine.globalObject().setProperty("entity", QString(kEntity));
    }
    // Evaluates the code and turns its last value into text: a boolean becomes "true", an uncaught
    // script error becomes "TypeError: ...". Global variables outlive the call, so a later Run can
    // read what an earlier one assigned.
    std::string Run(const QString& code)
    {
        // Evaluation goes through the carrier so that a C++ exception raised in a native method
        // leaves as an exception of this call; several tests expect Velkor::CException from here.
        return CScriptExceptionCarrier::CallEngine(engine, [&] { return engine.evaluate(code); })
            .toString()
            .toStdString();
    }
    QString Path(const char* name) const { return folder.path() + "/" + name; }
    // Declared before the engine and so destroyed after it: the folder and its files stay until
    // the engine is gone.
    QTemporaryDir folder;
    QScriptEngine engine;
};

// Gives the marker "<missing>" for a file that can't be opened, which keeps it apart from an empty
// one. Two missing files would compare equal, so callers also check that the save returned true.
std::string ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

// ASSERT_TRUE returns from the enclosing function, which therefore has to be void; the calling
// test goes on. Without QIODevice::Text no line ending is translated.
void WriteAll(const QString& path, const std::string& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}
} // namespace

TEST(ParserScriptClasses, ConstructorsAndConstants)
{
    stParserScript script;
    for (const char* name : {"CAstMergeRules", "CPhpManipulator", "CProgramAnnotationsDetector"})
    {
        EXPECT_EQ("SyntaxError: please use the 'new' operator",
                  script.Run(QString("try { %1(); 'no error'; } catch (e) { e.name + ': ' + e.message; }").arg(name)))
            << name;
        EXPECT_EQ("object true", script.Run(QString("var o = new %1(); typeof o + ' ' + "
                                                    "(typeof o.metaobject == 'function' || "
                                                    "typeof o.metaobject == 'object');")
                                                .arg(name)))
            << name;
    }
    // Scripts may pass rules as plain numbers, as the merge test does with 1 for RULE_KEEP, so the
    // values are fixed along with the names.
    EXPECT_EQ("0 1 2 3", script.Run("[CAstMergeRules.RULE_MERGE, CAstMergeRules.RULE_KEEP, CAstMergeRules.RULE_SKIP,"
                                    " CAstMergeRules.RULE_UNDEFINED].join(' ');"));
}

TEST(ParserScriptClasses, ParseOptimizeSaveAndTransform)
{
    stParserScript script;
    // Backslashes are unescaped twice: four in this literal are two in the script and one in the
    // namespace. Elements are invalidated before the save, so that modified flags would show up in
    // the XML if the save let them through.
    EXPECT_EQ("true true", script.Run("var m = new CPhpManipulator();"
                                      "m.RegisterDefaultNamespaceForAnnotations('Doctrine\\\\ORM\\\\Mapping', "
                                      "'Entity,Table');"
                                      "var parsed = m.ParseSourceFile(entity); m.OptimizeAstTree();"
                                      "m.InvalidateAllElements();"
                                      "parsed + ' ' + m.SaveAstFile(folder + '/entity.xml');"));
    const std::string xml = ReadAll(script.Path("entity.xml"));
    EXPECT_NE(std::string::npos, xml.find("<ast")) << xml.substr(0, 200);
    EXPECT_EQ(std::string::npos, xml.find("ast-modified")) << "modified flags are never written by SaveAstFile";

    // The saved XML goes through a stylesheet of the annotation extension into ORM XML.
    VkTest::RegisterXsltNamespace<ProgramParser2::CAnnotationXmlHelperXslt>();
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(Velkor::CFilePath(script.Path("entity.xml"))));
    // The prefix is bound to the URI the extension class itself reports, which keeps the
    // stylesheet in step with the registration above. Each entity first gets the class name as its
    // attribute, then the extension element writes the Table parameters to the same element: the
    // result has the name products and the schema shop.
    const std::string stylesheetText =
        std::string("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:a='") +
        ProgramParser2::CAnnotationXmlHelperXslt::GetURI() +
        "' extension-element-prefixes='a'><xsl:template match='/'><orm><xsl:for-each select='//class'>"
        "<entity name='{@name}'><a:ConvertAnnotationElementsToAttributes full-name='Doctrine\\ORM\\Mapping\\Table'/>"
        "</entity></xsl:for-each></orm></xsl:template></xsl:stylesheet>";
    Velkor::CXsltManipulator stylesheet;
    ASSERT_TRUE(stylesheet.LoadFromBuffer(XString(stylesheetText.c_str()), Velkor::CFilePath()));
    Velkor::XmlManipulator result = stylesheet.TransformXml(document, String::mapString());
    const XString orm = result->GetRootElement()->SaveNodeToBuffer(true);
    const std::string ormText(orm.GetString(), orm.GetLength());
    EXPECT_EQ("<orm><entity name=\"products\" schema=\"shop\"/></orm>", ormText);
}

TEST(ParserScriptClasses, SourceRoundTripReformatDefaultsAndUnitTestMethods)
{
    stParserScript script;
    EXPECT_EQ("true", script.Run("var m = new CPhpManipulator(); m.ParseSourceFile(entity) &&"
                                 " m.SaveSourceFile(folder + '/same.php');"));
    EXPECT_EQ(ReadAll(kEntity), ReadAll(script.Path("same.php")));

    // One helper serves both calls: apply spreads the array, so short.php is made with
    // ReformatAst(true) and long.php with all four arguments. Equal files show that the omitted
    // ones default to 80, a newline and two spaces.
    EXPECT_EQ("true", script.Run("function reformatted(name, args) { var r = new CPhpManipulator();"
                                 " r.ParseSourceFile(entity); r.InvalidateAllElements();"
                                 " r.ReformatAst.apply(r, args); return r.SaveSourceFile(folder + '/' + name); }"
                                 "reformatted('short.php', [true]) && "
                                 "reformatted('long.php', [true, 80, '\\n', '  ']);"));
    EXPECT_EQ(ReadAll(script.Path("long.php")), ReadAll(script.Path("short.php")));

    // Both UnitTest methods can be called but report false here, and the checks after this make
    // sure they leave no file behind.
    EXPECT_EQ("false false", script.Run("var u = new CPhpManipulator(); u.ParseSourceFile(entity);"
                                        "u.UnitTestSaveAstFile(folder + '/u.xml', true) + ' ' + "
                                        "u.UnitTestSaveSourceFile(folder + '/u.php');"));
    EXPECT_FALSE(QFileInfo::exists(script.Path("u.xml")));
    EXPECT_FALSE(QFileInfo::exists(script.Path("u.php")));
}

TEST(ParserScriptClasses, MergeUnderScriptRules)
{
    stParserScript script;
    // The method body repeats one statement. A merge that matched statements by content alone
    // could drop the second echo as a duplicate, so both must still stand in the merged file.
    WriteAll(script.Path("destination.php"), "<?php\nclass A\n{\n    public function kept()\n    {\n        echo 1;\n"
                                             "        echo 1;\n    }\n}\n");
    WriteAll(script.Path("source.php"), "<?php\nclass A\n{\n    public function kept()\n    {\n        echo 1;\n"
                                        "        echo 1;\n    }\n\n    public function added()\n    {\n    }\n}\n");
    EXPECT_EQ("true true", script.Run("var d = new CPhpManipulator(); d.ParseSourceFile(folder + '/destination.php');"
                                      "var s = new CPhpManipulator(); s.ParseSourceFile(folder + '/source.php');"
                                      "var r = new CAstMergeRules();"
                                      "r.SetDefaultRule(CAstMergeRules.RULE_MERGE, CAstMergeRules.RULE_KEEP,"
                                      " CAstMergeRules.RULE_MERGE, CAstMergeRules.RULE_KEEP);"
                                      "r.AddRuleByTypeName(true, 'function', 'nothing', 0, 0, 0, 1);"
                                      "r.SetDeepHashForElement('A'); r.ClearRules();"
                                      "var merged = d.MergeWithAst(s, r);"
                                      "merged + ' ' + d.SaveSourceFile(folder + '/merged.php');"));
    const std::string merged = ReadAll(script.Path("merged.php"));
    EXPECT_NE(std::string::npos, merged.find("function added()")) << merged;
    EXPECT_NE(std::string::npos, merged.find("echo 1;\n        echo 1;")) << merged;

    // A default rule that skips what is missing or different leaves the destination as it was.
    EXPECT_EQ("true", script.Run("var d2 = new CPhpManipulator(); d2.ParseSourceFile(folder + '/destination.php');"
                                 "var r2 = new CAstMergeRules();"
                                 "r2.SetDefaultRule(CAstMergeRules.RULE_SKIP, 1, CAstMergeRules.RULE_SKIP, 1);"
                                 "d2.MergeWithAst(s, r2) && d2.SaveSourceFile(folder + '/skipped.php');"));
    // The script above reuses s, which the first Run declared and already merged from once, while
    // d2 is a fresh parse. With RULE_SKIP as first and third argument, added() stays out and the
    // file comes back unchanged.
    EXPECT_EQ(ReadAll(script.Path("destination.php")), ReadAll(script.Path("skipped.php")));
}

TEST(ParserScriptClasses, DetectorScansFiles)
{
    stParserScript script;
    // The bare name has no use clause to tell its namespace, so the full Doctrine name can match
    // it only through a registered default.
    WriteAll(script.Path("bare.php"), "<?php\n/** @Entity */\nclass A {}\n");
    // Detector b scans the same file twice, false before Entity is registered under the mapping
    // namespace and true after, so registration also works on a detector that has already scanned.
    // The text joins a's result, b's first and b's second.
    EXPECT_EQ("true false true",
              script.Run("var a = new CProgramAnnotationsDetector();"
                         "a.InsertSearchedAnnotations('Doctrine\\\\ORM\\\\Mapping\\\\Entity');"
                         "a.SetMaximumScanLength(100000); a.InsertStopMarks('function');"
                         "var b = new CProgramAnnotationsDetector();"
                         "b.InsertSearchedAnnotations('Doctrine\\\\ORM\\\\Mapping\\\\Entity');"
                         "var before = b.ScanFile(folder + '/bare.php');"
                         "b.RegisterDefaultNamespaceForAnnotations("
                         "'Doctrine\\\\ORM\\\\Mapping', 'Entity');"
                         "a.ScanFile(entity) + ' ' + before + ' ' + b.ScanFile(folder + '/bare.php');"));
}

// A parse failure the script asked to keep leaves the script running: false and the failure as one
// line naming file and line, for the manipulator and the detector alike. The manipulator passes over
// a statement it can't read and tells it the same way; the detector fails on it.
TEST(ParserScriptClasses, ParseFailuresKeptForTheScript)
{
    stParserScript script;
    WriteAll(script.Path("broken.php"), "<?php\nclass A {\n    public int x;\n}\n");
    WriteAll(script.Path("open.php"), "<?php\nclass A {\n    public $a = 'open;\n}\n");
    const std::string where = script.Path("broken.php").toStdString() + ":3)";
    const std::string open = script.Path("open.php").toStdString() + ":2)";
    EXPECT_EQ("false|The block opened here is not closed at the end of the file (" + open + "|true|",
              script.Run("var m = new CPhpManipulator(); var r = m.TryParseSourceFile(folder + '/open.php') + '|'"
                         " + m.GetLastFailure(); var n = new CPhpManipulator();"
                         "r + '|' + n.TryParseSourceFile(entity) + '|' + n.GetLastFailure();"));
    // A skipped statement counts as no failure: the result is true and GetLastFailure is empty,
    // while the list holds one line, the message followed by (file:line). The entity file skips
    // nothing.
    EXPECT_EQ("true||1|Invalid variable character[x], different than $ (" + where + "|0",
              script.Run("var s = new CPhpManipulator(); var t = s.TryParseSourceFile(folder + '/broken.php');"
                         "var k = s.GetSkippedStatements(); var e = new CPhpManipulator(); e.ParseSourceFile(entity);"
                         "t + '|' + s.GetLastFailure() + '|' + k.length + '|' + k[0] + '|' + "
                         "e.GetSkippedStatements().length;"));
    EXPECT_EQ("false|Invalid variable character[x], different than $ (" + where,
              script.Run("var d = new CProgramAnnotationsDetector();"
                         "d.InsertSearchedAnnotations('Doctrine\\\\ORM\\\\Mapping\\\\Entity');"
                         "d.ScanFile(folder + '/broken.php') + '|' + d.GetScanFailure();"));
    EXPECT_FALSE(CScriptExceptionCarrier::HasException());
    // The plain parse still ends the script with the error, its file and line kept.
    try
    {
        script.Run("new CPhpManipulator().ParseSourceFile(folder + '/open.php'); 'not reached';");
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& exception)
    {
        // The message comes without the "(file:line)" ending of the kept text; the line is read
        // from the exception's location instead.
        EXPECT_EQ("The block opened here is not closed at the end of the file",
                  std::string(exception.GetMessage().GetString()));
        EXPECT_EQ(2, exception.GetLocationLine());
    }
}

TEST(ParserScriptClasses, NativeFailuresCaughtAndUncaught)
{
    stParserScript script;
    WriteAll(script.Path("blocker"), "a regular file");
    // A target below a regular file cannot be written, whoever runs the test.
    // The script sees the Error; the engine call still ends with the failure.
    EXPECT_THROW(script.Run("var m = new CPhpManipulator(), caught = ''; m.ParseSourceFile(entity);"
                            "try { m.SaveSourceFile(folder + '/blocker/out.php'); } catch (e) {"
                            " caught = e.name + ': ' + e.message; }"),
                 Velkor::CException);
    // The script's catch block filled this global before the engine call threw, so a second Run
    // can still read it.
    const std::string caught = script.Run("caught");
    EXPECT_EQ(0u, caught.find("Error: ")) << caught;
    EXPECT_NE(std::string::npos, caught.find(std::string("Error parsing PHP file [") + kEntity + "]")) << caught;
    EXPECT_FALSE(CScriptExceptionCarrier::HasException());
    EXPECT_EQ("still running", script.Run("'still running';"));

    try
    {
        script.Run("m.SaveSourceFile(folder + '/blocker/out.php'); 'not reached';");
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& exception)
    {
        const XString trace = exception.GetTraceData();
        EXPECT_NE(std::string::npos, std::string(trace.GetString(), trace.GetLength())
                                         .find(std::string("Error parsing PHP file [") + kEntity + "]"));
    }
    EXPECT_FALSE(script.engine.hasUncaughtException());

    // Rules run from 0 to 3, so the 7 in third place is refused. The script catches an Error, and
    // the engine call still ends with the native failure.
    EXPECT_THROW(script.Run("var name = ''; try { new CAstMergeRules().SetDefaultRule(0, 1, 7, 0); }"
                            " catch (e) { name = e.name; }"),
                 Velkor::CException);
    EXPECT_EQ("Error", script.Run("name"));
}

TEST(ParserScriptClasses, WrongObjectsAreTypeErrors)
{
    stParserScript script;
    struct Case
    {
        const char* call;
        const char* message;
    };
    // The cases cover a method called on the bare prototype, on an object of another parser class
    // and on a plain object, then MergeWithAst with a wrong first and a wrong second argument. A
    // script can pair a method with a foreign object through call, so the method has to check what
    // it was given.
    for (const Case& c : {
             Case{"CPhpManipulator.prototype.ParseSourceFile(entity)",
                  "CPhpManipulator.ParseSourceFile: the object is not a CPhpManipulator"},
             Case{"CPhpManipulator.prototype.OptimizeAstTree.call(new CAstMergeRules())",
                  "CPhpManipulator.OptimizeAstTree: the object is not a CPhpManipulator"},
             Case{"CAstMergeRules.prototype.ClearRules.call({})",
                  "CAstMergeRules.ClearRules: the object is not a CAstMergeRules"},
             Case{"CProgramAnnotationsDetector.prototype.ScanFile.call(new CPhpManipulator(), entity)",
                  "CProgramAnnotationsDetector.ScanFile: the object is not a CProgramAnnotationsDetector"},
             Case{"new CPhpManipulator().MergeWithAst(new CAstMergeRules(), new CAstMergeRules())",
                  "CPhpManipulator.MergeWithAst: the arguments must be a CPhpManipulator and a CAstMergeRules"},
             Case{"new CPhpManipulator().MergeWithAst(new CPhpManipulator(), 5)",
                  "CPhpManipulator.MergeWithAst: the arguments must be a CPhpManipulator and a CAstMergeRules"},
         })
    {
        EXPECT_EQ(std::string("TypeError: ") + c.message,
                  script.Run(QString("try { %1; 'no error'; } catch (e) { e.name + ': ' + e.message; }").arg(c.call)))
            << c.call;
    }
    // Uncaught, a type error stays a script error: the engine reports it and no exception is kept.
    EXPECT_NE(std::string::npos, script.Run("CAstMergeRules.prototype.ClearRules();").find("TypeError"));
    EXPECT_FALSE(CScriptExceptionCarrier::HasException());
}

// A script that parses source after source with a fresh manipulator each, as an import does, never
// asks for a collection: the trees' reported size must make the collector free the ones it dropped.
TEST(ParserScriptClasses, ParsedTreesLetTheCollectorFreeDroppedManipulatorsByItself)
{
    stParserScript script;
    QWeakPointer<ProgramParser2::CPhpFileManipulator> weak;
    {
        // The braces matter: a QScriptValue protects its object from collection, so it has to be
        // gone before the script drops its own reference.
        const QScriptValue first = CScriptExceptionCarrier::CallEngine(script.engine, [&] {
            return script.engine.evaluate("var first = new CPhpManipulator(); first.ParseSourceFile(entity); first;");
        });
        // The cast yields a temporary strong pointer that dies at the end of this statement.
        weak = qscriptvalue_cast<QPtrPhpManipulator>(first);
    }
    // Still alive through the script's global variable; otherwise the last check would pass
    // without proving anything.
    ASSERT_FALSE(weak.isNull());
    // Setting first to null removes the last reference, and each pass of the loop drops the
    // previous manipulator by reassigning m.
    EXPECT_EQ("true", script.Run("first = null; var parsed = true;"
                                 "for (var i = 0; i < 200; ++i) { var m = new CPhpManipulator(); parsed = "
                                 "m.ParseSourceFile(entity) && parsed; }"
                                 "parsed;"));
    EXPECT_TRUE(weak.isNull()) << "200 parsed trees later the first dropped one is still alive";
}

TEST(ParserScriptClasses, CollectedObjectsFreeTheirTrees)
{
    stParserScript script;
    QPtrPhpManipulator held;
    {
        const QScriptValue value = CScriptExceptionCarrier::CallEngine(script.engine, [&] {
            return script.engine.evaluate("var kept = new CPhpManipulator(); kept.ParseSourceFile(entity); kept;");
        });
        held = qscriptvalue_cast<QPtrPhpManipulator>(value);
    }
    ASSERT_TRUE(held);
    // The order counts: the weak pointer is made while held is still strong, then held lets go and
    // the script object is left as owner.
    QWeakPointer<ProgramParser2::CPhpFileManipulator> weak = held;
    held.reset();
    EXPECT_FALSE(weak.isNull()) << "the script still holds it";
    script.Run("kept = null; for (var i = 0; i < 50; ++i) { new CPhpManipulator(); }");
    // Unlike the test before, the collection is asked for outright, so the check doesn't depend on
    // reported tree sizes.
    script.engine.collectGarbage();
    EXPECT_TRUE(weak.isNull());
}
