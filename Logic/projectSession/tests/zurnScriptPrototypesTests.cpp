// The session's script objects in a session engine; the project object's serializer calls
// reach the recording serializer of the session tests. The program installs the parser's script
// classes at start-up, as the tool does.
#include "Logic/projectSession/projectPrototype.h"
#include "Logic/projectSession/tests/sessionTestSupport.h"
#include "Logic/projectSession/zurnScriptPrototypes.h"
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptRegistration.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include <QScriptValueIterator>

#include <gtest/gtest.h>

using namespace SessionTest;
using Velkor::QtScript::CScriptExceptionCarrier;

namespace
{
const bool g_parserScriptsInstalled =
    (ZurnScript::InstallParserScriptRegistration(&ProgramParser2::QtScript::RegisterParserScriptPrototypes), true);

struct stProjectScript
{
    stProjectScript(const char* name, OrmModel::XProject project) : s(name), session(s.NewSession(project))
    {
        Recorder().Reset();
        prototype = new ZurnScript::CProjectPrototype(session);
        Engine().globalObject().setProperty("project", Engine().newQObject(prototype, QScriptEngine::ScriptOwnership));
    }
    QScriptEngine& Engine() { return session->GetScriptSession()->GetEngine(); }
    QScriptValue Run(const char* code)
    {
        return CScriptExceptionCarrier::CallEngine(Engine(), [&] { return Engine().evaluate(code); });
    }
    stSessionStore s;
    Logic::XProjectSession session;
    ZurnScript::CProjectPrototype* prototype;
};
} // namespace

TEST(ZurnScriptPrototypes, SessionEngineHoldsTheRegisteredGlobalsOnly)
{
    QScriptEngine engine;
    ZurnScript::RegisterZurnScriptPrototypes(&engine);
    for (const char* name : {"CZurnApplication", "CNamespaceAbsoluteCalculator", "CPhpManipulator", "CAstMergeRules",
                             "CProgramAnnotationsDetector"})
        EXPECT_TRUE(engine.globalObject().property(name).isValid()) << name;
    EXPECT_EQ("ZurnScript::CZurnApplicationPrototype",
              std::string(engine.globalObject().property("CZurnApplication").toQObject()->metaObject()->className()));
    EXPECT_FALSE(engine.globalObject().property("MarokaTools").isValid());
    // No global holds a project object.
    for (QScriptValueIterator it(engine.globalObject()); it.hasNext();)
    {
        it.next();
        QObject* object = it.value().toQObject();
        EXPECT_FALSE(object && qobject_cast<ZurnScript::CProjectPrototype*>(object)) << it.name().toStdString();
    }
    EXPECT_EQ("undefined", engine.evaluate("CZurnApplication.LoadApplication('x.maroka')").toString().toStdString());

    Velkor::QtScript::CMarokaToolsPrototype::RegisterPrototype(&engine);
    EXPECT_EQ("undefined", engine.evaluate("MarokaTools.DoNothing()").toString().toStdString());
}

TEST(ZurnScriptPrototypes, ASessionEngineWithoutTheParserRegistrationRaises)
{
    ASSERT_EQ(&ProgramParser2::QtScript::RegisterParserScriptPrototypes,
              ZurnScript::InstalledParserScriptRegistration());
    stSessionStore s("prototypesUninstalled");
    ZurnScript::InstallParserScriptRegistration(nullptr);
    const std::string engineFailure = MessageOf([] {
        QScriptEngine engine;
        ZurnScript::RegisterZurnScriptPrototypes(&engine);
    });
    const std::string sessionFailure = MessageOf([&] { s.NewScript()->GetEngine(); });
    ZurnScript::InstallParserScriptRegistration(&ProgramParser2::QtScript::RegisterParserScriptPrototypes);
    for (const std::string& failure : {engineFailure, sessionFailure})
        EXPECT_NE(std::string::npos, failure.find("The parser's script classes are not installed")) << failure;
    EXPECT_TRUE(s.NewScript()->GetEngine().globalObject().property("CPhpManipulator").isValid());
}

TEST(ZurnScriptPrototypes, ProjectObjectReadsSettingsAndTheRootDirectory)
{
    stProjectScript script("prototypeSettings", OrmModel::XProject());
    EXPECT_EQ("camelCase", script.Run("project.GetProjectSettingsValue('naming')").toString().toStdString());
    EXPECT_EQ("camelCase", script.Run("project.GetProjectSettingsValue('/naming')").toString().toStdString());
    // Missing keys give the empty text, not "(NULL)" or null.
    EXPECT_EQ(
        "string:",
        script.Run("var v = project.GetProjectSettingsValue('nope'); typeof v + ':' + v").toString().toStdString());
    EXPECT_EQ("string:",
              script.Run("var r = project.GetProjectRootDirectory(); typeof r + ':' + r").toString().toStdString());
    script.session->SetProject(script.s.first);
    EXPECT_EQ("/work/shop", script.Run("project.GetProjectRootDirectory()").toString().toStdString());
}

TEST(ZurnScriptPrototypes, ProjectObjectCallsTheSerializerService)
{
    stProjectScript script("prototypeSerializer", OrmModel::XProject());
    script.prototype->SetProjectFileName(Velkor::CFilePath("/work/shop/renamed.maroka"));
    script.Run("project.LoadProject('in/project.maroka', true); project.LoadProject('other.maroka', false);"
               "project.SaveProjectToSpecificFile('out/p.maroka', true, false);");
    EXPECT_EQ(Recorder().calls,
              (std::vector<std::string>{"LoadProject(in/project.maroka,true,/work/shop/renamed.maroka)",
                                        "LoadProject(other.maroka,false,/work/shop/renamed.maroka)",
                                        "SaveProjectToSpecificFile(out/p.maroka,true,false,false,false)"}));

    // A failing service is a script Error, and the engine call ends with the failure also when the
    // script caught it.
    Recorder().raises["LoadProject"] = "Loading failed";
    Recorder().raises["SaveProjectToSpecificFile"] = "Saving failed";
    EXPECT_EQ("Loading failed", MessageOf([&] {
                  script.Run("var r = []; try { project.LoadProject('x', true); } catch (e) {"
                             " r.push('caught ' + e.message); }");
              }));
    EXPECT_EQ("caught Loading failed", script.Run("r.join('|')").toString().toStdString());
    EXPECT_EQ("Saving failed", MessageOf([&] { script.Run("project.SaveProjectToSpecificFile('y', false, true)"); }));
}
