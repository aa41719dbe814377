// The script object of a session over the test store: script files in order, function names,
// hooks, calls of configured functions and what a failing script leaves behind.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/tests/cfgProjectTestSupport.h"
#include "Services/ProjectSession/checkedScripts.h"
#include "Services/ProjectSession/tests/catalogueStoreSupport.h"
#include "Services/ProjectSession/sessionServices.h"
#include "vkCore/vkCommon/fnv1a.h"
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace ::Services;

namespace
{
// Null gets a text of its own, so an expectation can tell it from an empty string.
std::string TextOf(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString());
}

// A session environment over a packed store, with a configuration of "Test".
struct stScriptStore : SessionStoreTest::stCatalogueStore
{
    stScriptStore(const char* name, CfgProjectTest::CFixtureStore& files) : stCatalogueStore(name, files)
    {
        // The environment has to exist before the next line, which loads the "Test" configuration
        // through it.
        environment.reset(new Logic::CProjectSessionEnvironment(em, application, locator));
        cfg = CProjectConfigurationService().LoadAndCreateProjectConfiguration(environment, "Test", nullptr);
    }
    // Each call asks for another script object over the same environment and configuration, so
    // tests can start from an engine of their own.
    Logic::XProjectSessionScript NewScript()
    {
        return CProjectSessionScriptService().CreateProjectSessionScript(environment, cfg);
    }

    Logic::XProjectSessionEnvironment environment;
    OrmModel::XProjectCfg cfg;
};

std::string Text(const QScriptValue& value)
{
    return value.toString().toStdString();
}

// The exception of a session whose "Test" configuration names the given scripts.
Velkor::CException ScriptsFail(const char* name, const std::map<std::string, std::string>& scripts)
{
    // Maps are sorted by key, so the scripts are listed in the configuration by file name: "a.js"
    // comes before "b.js" whatever order the caller writes them in. The tests on evaluation order
    // rely on this.
    std::map<std::string, std::string> files;
    std::string settings;
    for (const auto& script : scripts)
    {
        files["Scripts/" + script.first] = script.second;
        settings += "<script-file name=\"../Scripts/" + script.first + "\"/>";
    }
    // No script passed in by the tests defines "f". Since the good scripts raise nothing, setting
    // up the engine does not depend on the configured function being there.
    files["Configurations/t.maroka.cfg.xml"] = "<maroka-cfg><orm-configuration name=\"Test\"><script-settings>" +
                                               settings +
                                               "<function type=\"import-function\" name=\"f\"/>"
                                               "</script-settings></orm-configuration></maroka-cfg>";
    CfgProjectTest::CFixtureStore store(files);
    stScriptStore session(name, store);
    // The files are evaluated when the engine is first used, not when the session is made.
    const Logic::XProjectSessionScript script = session.NewScript();
    EXPECT_FALSE(script->HasEngine()) << name;
    try
    {
        // The first use of the engine evaluates the files, so a broken script raises here.
        script->GetEngine();
    }
    catch (const Velkor::CException& e)
    {
        // A failed setup leaves no half-loaded engine: the next use fails the same way.
        EXPECT_FALSE(script->HasEngine()) << name;
        EXPECT_EQ(CfgProjectTest::Raised([&] { script->GetEngine(); }).message, TextOf(e.GetMessage())) << name;
        return e;
    }
    // A run without failure returns a marker text instead of failing the test, so callers can
    // compare good and bad scripts in the same way.
    Velkor::CException nothing;
    nothing.SetMessage(XString("(nothing raised)"));
    return nothing;
}

class SessionScripts : public ::testing::Test
{
protected:
    // The member order matters: m_store is built from m_files and must come after it. The explicit
    // std::string selects the store named by the build's descriptor, as opposed to the map of
    // files that ScriptsFail passes.
    CfgProjectTest::CFixtureStore m_files{std::string(VK_TEST_STORE_DESCRIPTOR)};
    stScriptStore m_store{"sessionScripts", m_files};
    CProjectSessionScriptService m_service;
};
} // namespace

// Covers the normal path: the function names come from the configuration, one function is called
// by name with arguments, the module information is collected in a map, and an unknown name or
// type is refused with its own message.
TEST_F(SessionScripts, FilesAreEvaluatedInOrderAndTheConfiguredFunctionsAreCalled)
{
    Logic::XProjectSessionScript script = m_store.NewScript();
    EXPECT_EQ(TextOf(script->GetScriptFunction(Logic::enmScriptTypeImport)), "TestImportProject");
    EXPECT_EQ(TextOf(script->GetScriptFunction(Logic::enmScriptTypeExport)), "TestExportProject");
    EXPECT_EQ(TextOf(script->GetScriptFunction(Logic::enmScriptTypeFileScanner)), "TestScanFiles");
    EXPECT_EQ(TextOf(script->GetScriptFunction(Logic::enmScriptTypeModuleInfo)), "TestModuleInfo");

    // The scanner (its file uses a global of the first file) enumerates the fragments.
    QTemporaryDir folder;
    // The files are created out of order, with one of another extension and one in a subfolder.
    // The expected result is a, b, sub/c, so the listing is sorted, goes into subfolders and
    // leaves out "skip.txt".
    for (const char* name : {"b.xml", "a.xml", "sub/c.xml", "skip.txt"})
    {
        // QFile does not create missing folders, so "sub" has to be made before its file is
        // opened.
        QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("<entity/>");
    }
    QList<QScriptValue> arguments{script->GetEngine().newVariant(QVariant(folder.path()))};
    const QScriptValue found = m_service.ExecuteScriptFunction(script, XString("TestScanFiles"), arguments);
    // The script returns an array, and converting it to text joins the elements with commas.
    EXPECT_EQ(
        Text(found),
        (folder.filePath("a.xml") + "," + folder.filePath("b.xml") + "," + folder.filePath("sub/c.xml")).toStdString());

    // The module information fills the caller's map without clearing it.
    std::mapEx<XString, XString> info;
    info[XString("kept")] = XString("yes");
    // This key is also set by the script, so its old value must give way to "Test", while "kept"
    // stays as it was.
    info[XString("orm")] = XString("old");
    EXPECT_TRUE(m_service.ExecuteGetModuleInfoFromFile(script, Velkor::CFilePath("/p/modules/Sales.xml"),
                                                       Velkor::CFilePath("/p/shop.maroka"), info));
    EXPECT_EQ(TextOf(info[XString("kept")]), "yes");
    EXPECT_EQ(TextOf(info[XString("orm")]), "Test");
    EXPECT_EQ(TextOf(info[XString("name")]), "Sales");
    EXPECT_EQ(TextOf(info[XString("project")]), "/p/shop.maroka");

    EXPECT_EQ(
        CfgProjectTest::Raised([&] { m_service.ExecuteScriptFunction(script, XString("NoSuchFunction")); }).message,
        "Can't find function [NoSuchFunction] in ScriptEngine");
    // The cast makes a value that none of the script types used above stands for, to reach the
    // branch that refuses it.
    EXPECT_EQ(CfgProjectTest::Raised([&] {
                  m_service.ExecuteScriptFunction(script, static_cast<Logic::TenmScriptType>(7));
              }).message,
              "Unknown script type 7");
}

// The hooks reach scripts through the global gMarokaHooks, which holds an array of functions for
// each hook type. The test reads it from inside a called function, because the service publishes
// the hooks as part of the call.
TEST_F(SessionScripts, HooksArePublishedByTypeInNameOrderBeforeEveryCall)
{
    Logic::XProjectSessionScript script = m_store.NewScript();
    QScriptEngine& engine = script->GetEngine();
    // The types are named properties, not array elements, so the length of gMarokaHooks itself is
    // 0. "before-export" holds two hooks, whose results "a:x" and "b:x" show their order, and the
    // "entity-name" hook turns "e" into "E". Together that makes "0 2 a:x b:x E".
    engine.evaluate(
        "function TestHookProbe() { var h = gMarokaHooks['before-export']; return gMarokaHooks.length"
        " + ' ' + h.length + ' ' + h[0]('x') + ' ' + h[1]('x') + ' ' + gMarokaHooks['entity-name'][0]('e'); }");
    EXPECT_EQ(Text(m_service.ExecuteScriptFunction(script, XString("TestHookProbe"))), "0 2 a:x b:x E");

    // A hook naming a function no script defines makes every later call fail before it runs.
    script->m_scriptHooks[XString("broken")].insert(XString("Undefined"));
    engine.evaluate("var calls = 0; function Count() { ++calls; }");
    EXPECT_EQ(CfgProjectTest::Raised([&] { m_service.ExecuteScriptFunction(script, XString("Count")); }).message,
              "Can't find function [Undefined] in ScriptEngine");
    // Evaluating on the engine directly goes around the service, so the broken hook does not stop
    // this reading of the counter.
    EXPECT_EQ(engine.evaluate("calls").toInt32(), 0);
}

// All calls share one engine, so each case also checks that the failure before it left nothing
// behind. A final call to Fine must still succeed.
TEST_F(SessionScripts, ThrownValuesAndCaughtFrameworkFailuresEndTheCall)
{
    Logic::XProjectSessionScript script = m_store.NewScript();
    QScriptEngine& engine = script->GetEngine();
    engine.evaluate(
        "function ThrowsText() { throw 'no schema files'; }"
        "function ThrowsNumber() { throw 42; }"
        "function ThrowsError() { throw new Error('broken'); }"
        "function ThrowsTypeError() { throw new TypeError('broken'); }"
        "function UsesNothing() { return nothing.here; }"
        "function CatchesSlot() { try { FileTools.CopyFile('/nonexistent/in.txt', '/nonexistent/out.txt'); }"
        " catch (e) { return 'caught'; } }"
        "function Fine() { return 'fine'; }");
    struct stCase
    {
        const char* function;
        const char* message;
    };
    // A thrown plain Error is reported by its bare message, "broken". Other thrown values,
    // including a TypeError, are wrapped in a text that names the function.
    for (const stCase& c :
         {stCase{"ThrowsText", "Evaluate script function [ThrowsText] failed with error [no schema files]"},
          stCase{"ThrowsNumber", "Evaluate script function [ThrowsNumber] failed with error [42]"},
          stCase{"ThrowsError", "broken"},
          stCase{"ThrowsTypeError", "Evaluate script function [ThrowsTypeError] failed with error [TypeError: broken]"},
          stCase{"UsesNothing", "Evaluate script function [UsesNothing] failed with error [ReferenceError: Can't find "
                                "variable: nothing]"}})
    {
        const CfgProjectTest::stRaised raised =
            CfgProjectTest::Raised([&] { m_service.ExecuteScriptFunction(script, XString(c.function)); });
        EXPECT_EQ(raised.message, c.message);
        EXPECT_NE(raised.trace.find(c.function), std::string::npos) << raised.trace;
        // The service has to clear the exception from the engine, or it would still be pending
        // when the next case runs.
        EXPECT_FALSE(engine.hasUncaughtException());
    }
    // The script catches the exception of the failed copy and returns normally, yet the call must
    // still fail with the framework's own message. A script cannot hide such a failure.
    const std::string slot =
        CfgProjectTest::Raised([&] { m_service.ExecuteScriptFunction(script, XString("CatchesSlot")); }).message;
    EXPECT_EQ(slot.find("Can't copy file [/nonexistent/in.txt]"), 0u) << slot;
    EXPECT_EQ(Text(m_service.ExecuteScriptFunction(script, XString("Fine"))), "fine");
}

TEST(SessionScriptFiles, BrokenFilesNameThemselvesAndStopTheLoading)
{
    // The function's brace is never closed, so the syntax check reports an incomplete program, not
    // a syntax error as in the next case.
    const Velkor::CException unclosed = ScriptsFail("scriptsUnclosed", {{"a.js", "function f() {\n  var x = 1;\n"}});
    EXPECT_EQ(TextOf(unclosed.GetMessage()).find("Invalid script file syntax. Error [ProgramIncomplete] at line"), 0u)
        << TextOf(unclosed.GetMessage());
    EXPECT_EQ(TextOf(unclosed.GetLocationFile()), "gfs://Scripts/a.js");

    const Velkor::CException token = ScriptsFail("scriptsToken", {{"a.js", "var x = ;\n"}});
    EXPECT_EQ(TextOf(token.GetMessage()).find("Invalid script file syntax. Error [SyntaxError] at line 1"), 0u)
        << TextOf(token.GetMessage());
    EXPECT_NE(TextOf(token.GetMessage()).find("File: [gfs://Scripts/a.js]"), std::string::npos);

    EXPECT_EQ(TextOf(ScriptsFail("scriptsThrow", {{"a.js", "throw 'stop';"}}).GetMessage()),
              "Evaluate script file [gfs://Scripts/a.js] failed with error [stop]");
    // "a.js" runs first and reads a variable that "b.js" would define, which fails. The next case
    // swaps the contents and passes, so the order alone decides.
    EXPECT_EQ(
        TextOf(ScriptsFail("scriptsOrder", {{"a.js", "var second = first + 1;"}, {"b.js", "var first = 1;"}})
                   .GetMessage()),
        "Evaluate script file [gfs://Scripts/a.js] failed with error [ReferenceError: Can't find variable: first]");
    EXPECT_EQ(
        TextOf(
            ScriptsFail("scriptsGood", {{"a.js", "var first = 1;"}, {"b.js", "var second = first + 1;"}}).GetMessage()),
        "(nothing raised)");
}

namespace
{
// The recorder is installed as a plain function without a context, so what it collects has to live
// in a static. It outlasts a test, which must clear it before counting.
std::vector<std::uint64_t>& RecordedScripts()
{
    static std::vector<std::uint64_t> recorded;
    return recorded;
}

void RecordScript(std::uint64_t digest)
{
    RecordedScripts().push_back(digest);
}
} // namespace

// A text whose digest is installed is evaluated without the syntax check (a broken one then fails
// in the evaluation); any other text is checked, and the digests of those that pass reach the
// recorder.
TEST(SessionScriptFiles, KnownTextsSkipTheSyntaxCheckAndCheckedOnesAreRecorded)
{
    const std::string broken = "var x = ;\n";
    const std::string good = "var first = 1;";
    const std::uint64_t digests[] = {Velkor::Fnv1a64(broken.data(), broken.size())};
    RecordedScripts().clear();
    ::Services::CheckedScripts::SetRecorder(&RecordScript);
    ::Services::CheckedScripts::Install(digests, 1);
    // ScriptsFail sets the engine up twice when a script fails, and the recorder stays empty after
    // both attempts because the check was skipped each time.
    const std::string skipped = TextOf(ScriptsFail("scriptsKnownBroken", {{"a.js", broken}}).GetMessage());
    EXPECT_EQ(skipped.find("Evaluate script file [gfs://Scripts/a.js] failed with error [SyntaxError"), 0u) << skipped;
    EXPECT_TRUE(RecordedScripts().empty());

    EXPECT_EQ(TextOf(ScriptsFail("scriptsChecked", {{"a.js", good}}).GetMessage()), "(nothing raised)");
    // A script that loads is evaluated once, so exactly one digest is expected.
    EXPECT_EQ(RecordedScripts(), std::vector<std::uint64_t>{Velkor::Fnv1a64(good.data(), good.size())});

    ::Services::CheckedScripts::Install(nullptr, 0);
    const std::string checked = TextOf(ScriptsFail("scriptsUnknownBroken", {{"a.js", broken}}).GetMessage());
    EXPECT_EQ(checked.find("Invalid script file syntax. Error [SyntaxError] at line 1"), 0u) << checked;
    EXPECT_EQ(1u, RecordedScripts().size());
    ::Services::CheckedScripts::SetRecorder(nullptr);
}
