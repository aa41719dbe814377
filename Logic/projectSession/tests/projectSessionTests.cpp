// The project session over a real in-memory store, a configuration folder on disk and the
// session script's own engine.
#include "Logic/projectSession/tests/sessionTestSupport.h"

#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include <gtest/gtest.h>

using namespace SessionTest;
using Velkor::QtScript::CScriptExceptionCarrier;

namespace
{
const long long s_null = 0x7FFFFFFE;

std::string OpenedFile(const Logic::CProjectSession& session, const char* path)
{
    Velkor::XAbstractFile file = session.GetFileAccessManager().OpenFileForRead(Velkor::CFilePath(path));
    return file ? file->GetFileIdentificator().GetString() : std::string("(none)");
}

// Emits a signal when a script (or C++) asks it to.
class CEmitter : public QObject
{
    Q_OBJECT
public slots:
    void Fire() { emit fired(); }
signals:
    void fired();
};
} // namespace

TEST(ProjectSession, ConstructorNeedsScriptAndConfiguration)
{
    stSessionStore s("sessionConstructor");
    EXPECT_EQ("Missing project sessions script/environment param",
              MessageOf([&] { Logic::CProjectSession(Logic::XProjectSessionScript(), s.cfg, s.first); }));
    EXPECT_EQ("Missing ProjectCfg in CZurnProjectSession constructor",
              MessageOf([&] { Logic::CProjectSession(s.NewScript(), OrmModel::XProjectCfg(), s.first); }));
}

TEST(ProjectSession, SessionWithoutProjectHasNullIdAndEmptyPaths)
{
    stSessionStore s("sessionWithoutProject");
    Logic::XProjectSession session = s.NewSession();
    EXPECT_EQ(s_null, session->GetProjectId());
    EXPECT_TRUE(session->GetProject().IsEmpty());
    EXPECT_TRUE(session->GetProjectFileName().IsEmpty());
    EXPECT_TRUE(session->GetProjectRootPath().IsEmpty());
    EXPECT_FALSE(session->IsStrictSession());
    ASSERT_FALSE(session->GetProjectCfg().IsEmpty());
    EXPECT_EQ(s.cfg->GetId(), session->GetProjectCfg()->GetId());
    EXPECT_EQ(session->GetSessionEnvironment(), session->GetScriptSession()->GetEnvironment());
    EXPECT_EQ(&s.em, &session->GetEntityManager());

    // The configuration's settings, under their names with and without the leading "/".
    for (const char* key : {"naming", "/naming"})
    {
        bool found = false;
        EXPECT_EQ("camelCase", Str(session->GetSettingsStorage().GetValue(XString(key), found))) << key;
        EXPECT_TRUE(found);
    }
    EXPECT_EQ("src,lib", Str(session->GetSettingsStorage().GetValue(XString("Model/Export/Path"))));
}

TEST(ProjectSession, TheTestConfigurationIsReadByTheLoader)
{
    stSessionStore s("sessionConfiguration");
    EXPECT_EQ("importProject", Str(s.cfg->GetScriptFunctionImport()));
    EXPECT_EQ("exportProject", Str(s.cfg->GetScriptFunctionExport()));
    EXPECT_EQ("scanFiles", Str(s.cfg->GetScriptFunctionFileScanner()));
    EXPECT_EQ("moduleInfo", Str(s.cfg->GetScriptFunctionGetModuleInfo()));
    const std::string cfgId = std::to_string(s.cfg->GetId());
    // The ORM's hook and the pairing's; the other framework's setting is not read.
    EXPECT_EQ((std::vector<std::string>{"before-export|hookBeforeExport", "entity-name|hookEntityName"}),
              s.store.keeper.Rows(
                  ("SELECT type, name FROM ScriptHook WHERE projectCfg_id = " + cfgId + " ORDER BY type").c_str()));
    EXPECT_EQ(
        (std::vector<std::string>{"Model/Export/Path|src,lib", "naming|camelCase"}),
        s.store.keeper.Rows(
            ("SELECT name, value FROM ApplicationSetting WHERE projectCfg_id = " + cfgId + " ORDER BY name").c_str()));
}

TEST(ProjectSession, ProjectIsSetOnceUntilDetached)
{
    stSessionStore s("sessionSetProject");
    Logic::XProjectSession session = s.NewSession(s.first);
    EXPECT_EQ(s.first->GetId(), session->GetProjectId());
    EXPECT_EQ("/work/shop/project.maroka", Str(session->GetProjectFileName().GetAsString()));
    EXPECT_EQ("/work/shop", Str(session->GetProjectRootPath().GetAsString()));

    session->SetProject(s.first);
    EXPECT_EQ(s.first->GetId(), session->GetProjectId());
    EXPECT_EQ("Can't change Project in Project session", MessageOf([&] { session->SetProject(s.second); }));
    EXPECT_EQ(s.first.GetPtr(), session->GetProject().GetPtr());

    session->DetachProject();
    EXPECT_EQ(s_null, session->GetProjectId());
    EXPECT_EQ(s_null, session->GetProjectCfgId());
    EXPECT_TRUE(session->GetProject().IsEmpty());
    EXPECT_TRUE(session->GetProjectCfg().IsEmpty());
    session->SetProject(s.second);
    EXPECT_EQ(s.second->GetId(), session->GetProjectId());
    // A project row without file name.
    EXPECT_TRUE(session->GetProjectFileName().IsEmpty());
    EXPECT_TRUE(session->GetProjectRootPath().IsEmpty());
}

TEST(ProjectSession, CustomParametersAreTakenOnce)
{
    stSessionStore s("sessionCustomParams");
    Logic::XProjectSession session = s.NewSession();
    EXPECT_TRUE(session->GetAndRemoveCustomParam(XString("namespace-handling")).IsNull());
    EXPECT_FALSE(session->HasCustomParam(XString("namespace-handling")));

    session->SetCustomParam(XString("namespace-handling"), XString("NS_FOR_ENTITY"));
    session->SetCustomParam(XString("namespace-handling"), XString("NS_FOR_MODULE_ENTITY"));
    // The environment is the one store of the parameters.
    EXPECT_TRUE(session->GetSessionEnvironment()->HasCustomParam(XString("namespace-handling")));
    EXPECT_EQ("NS_FOR_MODULE_ENTITY", Str(session->GetAndRemoveCustomParam(XString("namespace-handling"))));
    EXPECT_FALSE(session->HasCustomParam(XString("namespace-handling")));
    EXPECT_TRUE(session->GetAndRemoveCustomParam(XString("namespace-handling")).IsNull());

    session->SetCustomParam(XString("empty"), XString(""));
    EXPECT_TRUE(session->HasCustomParam(XString("empty")));
    EXPECT_EQ("", Str(session->GetAndRemoveCustomParam(XString("empty"))));
}

TEST(ProjectSession, FileAccessGoesThroughTheLocatorOrTheApplication)
{
    stSessionStore s("sessionFiles");
    WriteText(QString::fromStdString(s.Path("cfg/Scripts/a.js")), "1");
    WriteText(QString::fromStdString(s.Path("gfs/a.js")), "2");
    Logic::XProjectSession session = s.NewSession();

    const std::string configured = OpenedFile(*session, "cfg://a.js");
    EXPECT_EQ(s.Path("cfg/Scripts/a.js"), configured);
    EXPECT_EQ(configured, OpenedFile(*session, "a.js"));
    EXPECT_EQ(configured, OpenedFile(*session, "cfg://Scripts/a.js"));
    EXPECT_EQ("(none)", OpenedFile(*session, "cfg://b.js"));
    const std::string fromApplication = OpenedFile(*session, "gfs://a.js");
    EXPECT_NE(fromApplication.find("gfs/a.js"), std::string::npos) << fromApplication;
    EXPECT_EQ("Unknown prefix [zip]", MessageOf([&] { OpenedFile(*session, "zip://a.js"); }));
}

TEST(ProjectSessionScript, FunctionNamesAndFunctionObjects)
{
    stSessionStore s("sessionScriptFunctions");
    Logic::XProjectSessionScript script = s.NewScript();
    EXPECT_EQ("", Str(script->GetScriptFunction(Logic::enmScriptTypeImport)));
    script->m_importFunction = "importProject";
    script->m_exportFunction = "exportProject";
    script->m_fileScannerFunction = "scanFiles";
    script->m_moduleInfoFunction = "moduleInfo";
    const char* const expected[] = {"importProject", "exportProject", "scanFiles", "moduleInfo"};
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(expected[type], Str(script->GetScriptFunction(static_cast<Logic::TenmScriptType>(type))));
    EXPECT_EQ("Unknown script type 4",
              MessageOf([&] { script->GetScriptFunction(static_cast<Logic::TenmScriptType>(4)); }));

    EXPECT_EQ("Can't find function [nope] in ScriptEngine",
              MessageOf([&] { script->GetScriptFunctionObject("nope"); }));
    script->GetEngine().evaluate("function importProject(project) { return 'ž' + project; }");
    QScriptValue function = script->GetScriptFunctionObject(XString("importProject"));
    ASSERT_TRUE(function.isFunction());
    EXPECT_EQ("ž1", function.call(QScriptValue(), QScriptValueList() << 1).toString().toStdString());
    // The framework's file-access global is there too.
    EXPECT_TRUE(script->GetScriptFunctionObject(XString("FileAccessManagerSupport")).isObject());
}

TEST(ProjectSessionScript, ThrowingSignalHandlerFailsAfterTheEngineReturns)
{
    stSessionStore s("sessionSignalHandler");
    Logic::XProjectSessionScript script = s.NewScript();
    QScriptEngine& engine = script->GetEngine();
    CEmitter emitter;
    engine.globalObject().setProperty("emitter", engine.newQObject(&emitter));
    engine.evaluate("var calls = 0; emitter.fired.connect(function() { ++calls; throw new Error('handler broke'); });");
    ASSERT_FALSE(engine.hasUncaughtException()) << engine.uncaughtException().toString().toStdString();
    const std::string expected = "QtScript OnEngineHandlerException failed with error [Error: handler broke]";

    // Emitted by a script: the engine call ends in the kept failure.
    EXPECT_EQ(expected, MessageOf([&] {
                  CScriptExceptionCarrier::CallEngine(engine,
                                                      [&] { return engine.evaluate("emitter.Fire(); 'done'"); });
              }));
    // Emitted by C++: nothing crosses the emission; the failure waits for its caller.
    EXPECT_NO_THROW(emitter.Fire());
    EXPECT_EQ(expected, MessageOf([] { CScriptExceptionCarrier::RethrowIfAny(); }));
    EXPECT_EQ(2, engine.globalObject().property("calls").toInt32());
    EXPECT_FALSE(CScriptExceptionCarrier::HasException());
}

#include "projectSessionTests.moc"
