// The session scripts: the script object of a new session with the configuration's function
// names, hooks and script files, and every call of a configured script function.

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptFileRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptHook.h"
#include "Services/ProjectSession/checkedScripts.h"
#include "Services/ProjectSession/sessionServices.h"
#include "vkCore/vkCommon/fnv1a.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/qtText.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include <boost/weak_ptr.hpp>

#include <QScriptEngine>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Services
{
namespace
{
using Velkor::QtScript::CScriptExceptionCarrier;

// Prepares a session's script object and runs its functions. Function names and hooks are copied
// at creation, while the script files are evaluated later by a setup callback on the engine. The
// ExecuteScriptFunction overloads all end in the one taking an argument list, which publishes the
// hooks, calls the function and turns a script failure into an exception. A record shared by the
// whole process holds digests of script texts whose syntax check can be skipped, and an optional
// recorder for new ones.
struct stCheckedScripts
{
    const std::uint64_t* digests = nullptr;
    std::size_t count = 0;
    CheckedScripts::Recorder recorder = nullptr;
};

// The static is made on first use, so Install, SetRecorder and the evaluation of files all work on
// the same record.
stCheckedScripts& Checked()
{
    static stCheckedScripts checked;
    return checked;
}

// After an engine call: a value the script threw ends the call. A plain Error (`throw new
// Error(text)`, the scripts' own message for the user) raises its text as it stands; anything else
// (a thrown string or number, a TypeError of a broken script) the message of the format with the
// thrown value's text put in. The format's text with the engine's backtrace is the trace.
void RaiseOnScriptFailure(QScriptEngine& engine, const QScriptValue& result, const char* format, const XString& name)
{
    // Two signs count as failure: an exception left in the engine, or an Error object as the
    // result. A script function that returns an Error without throwing it therefore fails as well.
    if (!engine.hasUncaughtException() && !result.isError())
        return;
    const QScriptValue thrown = engine.hasUncaughtException() ? engine.uncaughtException() : result;
    const XString text = String::FromQt(thrown.toString());
    // The name is compared because a TypeError or SyntaxError is an error object too; only the
    // exact name "Error" marks a text meant for the user.
    const bool plainError =
        thrown.isError() && thrown.property(QStringLiteral("name")).toString() == QLatin1String("Error");
    const XString message = String::FromQt(thrown.property(QStringLiteral("message")).toString());
    // The backtrace has to be read before clearExceptions, which drops it together with the
    // exception.
    const XString backtrace = String::FromQt(engine.uncaughtExceptionBacktrace().join(QStringLiteral("\n")));
    // The same engine serves later calls, and an exception left in it would make the next check
    // report this failure again.
    engine.clearExceptions();
    // With the function format and the name scan, `throw 5` gives "Evaluate script function [scan]
    // failed with error [5]". `throw new Error("No table")` shows just "No table", and the wrapped
    // text goes to the trace. An Error with an empty message falls back to the wrapped text.
    const XString wrapped(XString::FromFormat(format, name, text));
    Velkor::CException exception;
    if (plainError && message.GetLength() > 0)
        exception.SetMessageFmt(XString("%ts"), message);
    else
        exception.SetMessageFmt(XString("%ts"), wrapped);
    // Script texts go in as arguments of "%ts", never as the format itself, so a percent sign in
    // them does no harm.
    exception.SetTraceData(XString("%ts\n%ts"), wrapped, backtrace);
    VK_THROW_EXCEPTION(exception);
}
// The names of the configuration's script files, in order.
std::vector<XString> ListOfScriptFiles(const Logic::XProjectSessionScript& script,
                                       const OrmModel::XProjectCfg& configuration)
{
    if (!script)
        VK_THROW_EXCEPTION_MSG("Invalid ZurnprojectSessionScript. pSession IS NULL");
    OrmModel::CScriptFileRepository& repository =
        OrmModel::RepositoryList(script->GetEnvironment()->GetEntityManager()).GetScriptFileRepository();
    const OrmModel::CScriptFileRepository::TlistOfScriptFiles files = repository.GetListOfScriptFiles(configuration);
    return std::vector<XString>(files.begin(), files.end());
}
} // namespace

namespace CheckedScripts
{
// Only the pointer is kept, so the table must stay in memory while scripts are evaluated, and it
// must be sorted in ascending order for the binary search in IsKnown. A null table or a zero count
// clears both fields: Install(table, 0) leaves nullptr and 0. A later call replaces the table.
void Install(const std::uint64_t* digests, std::size_t count)
{
    Checked().digests = count ? digests : nullptr;
    Checked().count = digests ? count : 0;
}

// Without a table the searched range is empty and the answer is false, so every script file gets
// its syntax check.
bool IsKnown(std::uint64_t digest)
{
    const stCheckedScripts& checked = Checked();
    return std::binary_search(checked.digests, checked.digests + checked.count, digest);
}

// The recorder receives the digest of each text that is not in the table and has passed the syntax
// check. It is called before the evaluation, so a script that throws afterwards has been recorded
// too. Null turns recording off.
void SetRecorder(Recorder recorder)
{
    Checked().recorder = recorder;
}
} // namespace CheckedScripts

Logic::XProjectSessionScript
CProjectSessionScriptService::CreateProjectSessionScript(Logic::XProjectSessionEnvironment environment,
                                                         OrmModel::XProjectCfg configuration)
{
    Logic::XProjectSessionScript script(new Logic::CProjectSessionScript(environment));
    LoadMarokaFunctionsAndHooks(script, configuration);
    // The script files are evaluated when a script function is first needed; only their names
    // are kept until then, so the session holds no model object for it.
    const std::vector<XString> files = ListOfScriptFiles(script, configuration);
    // The callback is stored in the script object itself. A strong pointer inside it would make
    // the object own itself and never be freed, so the callback holds a weak one and does nothing
    // once the object is gone.
    const boost::weak_ptr<Logic::CProjectSessionScript> weak(script);
    script->SetEngineSetup([weak, files] {
        if (const Logic::XProjectSessionScript held = weak.lock())
            CProjectSessionScriptService().EvaluateMarokaScriptFiles(held, files);
    });
    return script;
}

// The function names are overwritten by a second call, whereas hooks are added to those already
// present, grouped by their type.
void CProjectSessionScriptService::LoadMarokaFunctionsAndHooks(Logic::XProjectSessionScript script,
                                                               OrmModel::XProjectCfg configuration)
{
    script->m_importFunction = configuration->GetScriptFunctionImport();
    script->m_exportFunction = configuration->GetScriptFunctionExport();
    script->m_fileScannerFunction = configuration->GetScriptFunctionFileScanner();
    script->m_moduleInfoFunction = configuration->GetScriptFunctionGetModuleInfo();
    OrmModel::XScriptHookArray hooks = configuration->GetScriptHook(false);
    for (size_t i = 0; i < hooks->size(); ++i)
    {
        OrmModel::CScriptHook* hook = hooks->GetAt(i);
        script->m_scriptHooks[hook->GetType()].insert(hook->GetName());
    }
}

// Evaluates the files at once, in contrast to the callback set by CreateProjectSessionScript,
// which waits for the engine's first use.
void CProjectSessionScriptService::LoadMarokaScriptFiles(Logic::XProjectSessionScript script,
                                                         OrmModel::XProjectCfg configuration)
{
    EvaluateMarokaScriptFiles(script, ListOfScriptFiles(script, configuration));
}

// All files run in the same engine, so a later file can use what an earlier one defined and their
// order matters. When one fails, the rest are not run, but what the earlier files defined stays in
// the engine.
void CProjectSessionScriptService::EvaluateMarokaScriptFiles(Logic::XProjectSessionScript script,
                                                             const std::vector<XString>& files)
{
    if (!script)
        VK_THROW_EXCEPTION_MSG("Invalid ZurnprojectSessionScript. pSession IS NULL");
    Logic::XProjectSessionEnvironment environment = script->GetEnvironment();

    namespace MessageCenter = Velkor::MessageCenter;
    const bool trace = Velkor::IsChannelActive(MessageCenter::g_channelTrace);
    if (trace)
        VK_TRACE(MessageCenter::g_channelTrace, "%s", "Loading Maroka script files:\n");
    // During the setup callback this is reached while the engine is being prepared, so GetEngine
    // must hand out the engine then without starting the setup again.
    QScriptEngine& engine = script->GetEngine();
    for (const XString& name : files)
    {
        if (trace)
            VK_TRACE(MessageCenter::g_channelTrace, "-  %ts\n", name);
        Velkor::XAbstractFile file = environment->GetFileAccessManager().OpenFileForRead(Velkor::CFilePath(name));
        if (!file || !file->IsOpen())
            VK_THROW_EXCEPTION_MSG("Can't find file [%ts] reffered from Maroka configuration", name);
        const XString content = Velkor::CFileHelper::LoadStringFromFileUTF8(file);
        // The length is passed explicitly so that the whole text is converted, not just the part
        // before a first zero character.
        const QString program = QString::fromUtf8(content.GetString(), static_cast<int>(content.GetLength()));

        // A text the build's own runs checked is not checked again.
        const std::uint64_t digest = Velkor::Fnv1a64(content.GetString(), content.GetLength());
        if (!CheckedScripts::IsKnown(digest))
        {
            // Checking before evaluating means that no statement of a malformed file runs, and the
            // error can give a line and column.
            const QScriptSyntaxCheckResult check = QScriptEngine::checkSyntax(program);
            if (check.state() != QScriptSyntaxCheckResult::Valid)
            {
                // The remaining state besides Error is Intermediate, a text that ends too early:
                // `function f() {` without its closing brace is reported as "ProgramIncomplete".
                const char* state =
                    check.state() == QScriptSyntaxCheckResult::Error ? "SyntaxError" : "ProgramIncomplete";
                const XString where(XString::FromFormat("Error [%s] at line %d, column %d", state,
                                                        check.errorLineNumber(), check.errorColumnNumber()));
                Velkor::CException exception;
                exception.SetMessageFmt(XString("Invalid script file syntax. %ts\nFile: [%ts]\nError message:\n%ts"),
                                        where, name, String::FromQt(check.errorMessage()));
                exception.SetLocationFile(name);
                exception.SetLocation(where);
                VK_THROW_EXCEPTION(exception);
            }
            if (const CheckedScripts::Recorder recorder = Checked().recorder)
                recorder(digest);
        }
        // Lines are counted from 1 so that the backtrace matches the file. The engine is given no
        // file name; the name reaches the user through the message raised below.
        const QScriptValue result =
            CScriptExceptionCarrier::CallEngine(engine, [&] { return engine.evaluate(program, QString(), 1); });
        RaiseOnScriptFailure(engine, result, "Evaluate script file [%ts] failed with error [%ts]", name);
    }
}

// The hooks object is built anew and replaces the old global, so a script's changes to it do not
// last into the next call. With hooks b and a of type "import", gMarokaHooks["import"] is [a, b].
void CProjectSessionScriptService::FillScriptGlobalVariableWithScriptHooks(Logic::XProjectSessionScript script)
{
    QScriptEngine& engine = script->GetEngine();
    // The outer array serves as a map keyed by hook type. Such text keys do not count towards its
    // length, so scripts have to look hooks up by type instead of looping over indexes.
    QScriptValue hooks = engine.newArray();
    for (const auto& type : script->m_scriptHooks)
    {
        QScriptValue functions = engine.newArray(static_cast<uint>(type.second.size()));
        quint32 index = 0;
        for (const XString& name : type.second)
            functions.setProperty(index++, script->GetScriptFunctionObject(name));
        hooks.setProperty(QString::fromUtf8(type.first.GetString()), functions);
    }
    engine.globalObject().setProperty(QStringLiteral("gMarokaHooks"), hooks);
}

// The function is looked up first and the hooks are published just before the call, so the
// function sees the hooks the script object holds at that moment.
QScriptValue CProjectSessionScriptService::ExecuteScriptFunction(Logic::XProjectSessionScript script, XString name,
                                                                 QList<QScriptValue>& arguments)
{
    QScriptValue function = script->GetScriptFunctionObject(name);
    FillScriptGlobalVariableWithScriptHooks(script);
    QScriptEngine& engine = script->GetEngine();
    // The invalid value given as the this object makes Qt use the engine's global object.
    const QScriptValue result =
        CScriptExceptionCarrier::CallEngine(engine, [&] { return function.call(QScriptValue(), arguments); });
    RaiseOnScriptFailure(engine, result, "Evaluate script function [%ts] failed with error [%ts]", name);
    return result;
}

QScriptValue CProjectSessionScriptService::ExecuteScriptFunction(Logic::XProjectSessionScript script, XString name)
{
    // The main overload takes its list by non-const reference, so an empty list needs a variable
    // of its own.
    QList<QScriptValue> arguments;
    return ExecuteScriptFunction(script, name, arguments);
}

QScriptValue CProjectSessionScriptService::ExecuteScriptFunction(Logic::XProjectSessionScript script,
                                                                 Logic::TenmScriptType type)
{
    return ExecuteScriptFunction(script, script->GetScriptFunction(type));
}

bool CProjectSessionScriptService::ExecuteGetModuleInfoFromFile(Logic::XProjectSessionScript script,
                                                                Velkor::CFilePath first, Velkor::CFilePath second,
                                                                std::mapEx<XString, XString>& result)
{
    QScriptEngine& engine = script->GetEngine();
    QList<QScriptValue> arguments;
    // The script function receives the paths by position, so swapping first and second changes
    // what it is asked.
    arguments << engine.newVariant(QVariant(first.GetAsQString()))
              << engine.newVariant(QVariant(second.GetAsQString()));
    QScriptValue value =
        ExecuteScriptFunction(script, script->GetScriptFunction(Logic::enmScriptTypeModuleInfo), arguments);
    Velkor::QtScript::CQtScriptHelper::ConvertQScriptValueToStringMap(value, result);
    return true;
}
} // namespace Services
