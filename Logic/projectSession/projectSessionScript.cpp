/*
 * Provides a session's file access, its parameters and its script engine. The environment installs
 * a default file handler over its own copy of the configuration locator and keeps named values
 * that can be taken out once. The script creates its engine on the first GetEngine call, registers
 * the script objects and then runs the setup hook; looking up a function object takes the same
 * path and so may create the engine. Errors from signal handlers are handed to the carrier instead
 * of being thrown through the engine.
 */
#include "Logic/projectSession/projectSessionScript.h"

#include "Logic/projectSession/zurnScriptPrototypes.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocatorFilePrefixHandler.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtScript/scriptEngineRoom.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"
#include "vkQt/vkQtScript/vkCoreBindings/velkorScriptPrototypes.h"

namespace Logic
{
// The entity manager is held by reference and has to outlive the environment, whereas the
// duplicated locator frees the environment from the lifetime of the caller's one.
CProjectSessionEnvironment::CProjectSessionEnvironment(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       const Velkor::IFileAccessManager& parentFileAccessManager,
                                                       const XmlSerialization::IConfigurationLocator& locator)
    : m_entityManager(entityManager), m_locator(locator.Duplicate()), m_strict(false)
{
    m_fileAccessManager.SetParentFileAccessManager(parentFileAccessManager);
    m_fileAccessManager.RegisterDefaultPrefixHandler(
        new XmlSerialization::CConfigurationLocatorFilePrefixHandler(m_locator, XString("cfg://")), true);
}

CProjectSessionEnvironment::~CProjectSessionEnvironment() {}

void CProjectSessionEnvironment::SetCustomParam(XString name, XString value)
{
    m_customParams[name] = value;
}

bool CProjectSessionEnvironment::HasCustomParam(XString name) const
{
    return m_customParams.count(name) != 0;
}

XString CProjectSessionEnvironment::GetAndRemoveCustomParam(XString name)
{
    // One search serves both the test and the removal. A stored null string looks like a missing
    // one here; HasCustomParam tells them apart.
    auto found = m_customParams.find(name);
    if (found == m_customParams.end())
        return String::NullString();
    // Taken before the erase, which invalidates the iterator.
    XString value = found->second;
    m_customParams.erase(found);
    return value;
}

CProjectSessionScript::CProjectSessionScript(XProjectSessionEnvironment environment)
    : QObject(nullptr), m_environment(environment)
{
    // Nothing replaces the environment later, so this one check covers every use of the pointer in
    // the class.
    if (!m_environment)
        VK_THROW_EXCEPTION_MSG("Missing project sessions script/environment param");
}

CProjectSessionScript::~CProjectSessionScript() {}

QScriptEngine& CProjectSessionScript::GetEngine()
{
    // Also answers the nested calls made while the setup runs, which would otherwise start a
    // second engine.
    if (m_engine)
        return *m_engine;
    m_engine = Velkor::QtScript::NewScriptEngine();
    QScriptEngine* engine = m_engine.get();
    connect(engine, &QScriptEngine::signalHandlerException, this, &CProjectSessionScript::OnEngineHandlerException);
    Velkor::QtScript::RegisterVelkorScriptPrototypes(engine);
    ZurnScript::RegisterZurnScriptPrototypes(engine);
    Velkor::QtScript::CFileAccessManagerPrototype::RegisterFileAccessManagerToEngine(
        engine, m_environment->GetFileAccessManager());
    if (m_engineSetup)
    {
        // The setup reaches the engine through GetEngine again: it is in place from here on.
        const std::function<void()> setup = m_engineSetup;
        try
        {
            setup();
        }
        catch (...)
        {
            // Drops the half-prepared engine but leaves the setup in place, so the next call
            // builds a new engine and runs it again.
            m_engine.reset();
            throw;
        }
        // Runs once per engine; clearing it also releases whatever the function had captured.
        m_engineSetup = nullptr;
    }
    return *m_engine;
}

XString CProjectSessionScript::GetScriptFunction(TenmScriptType type) const
{
    // There is no default branch: a value outside the enumeration, for example 7 from a cast,
    // falls through to the exception below.
    switch (type)
    {
    case enmScriptTypeImport: return m_importFunction;
    case enmScriptTypeExport: return m_exportFunction;
    case enmScriptTypeFileScanner: return m_fileScannerFunction;
    case enmScriptTypeModuleInfo: return m_moduleInfoFunction;
    }
    VK_THROW_EXCEPTION_MSG("Unknown script type %d", static_cast<int>(type));
}

QScriptValue CProjectSessionScript::GetScriptFunctionObject(XString name)
{
    const QScriptValue value = GetEngine().globalObject().property(QString::fromUtf8(name.GetString()));
    // An invalid value means that no such global exists. An existing global is returned whatever
    // its type.
    if (!value.isValid())
        VK_THROW_EXCEPTION_MSG("Can't find function [%ts] in ScriptEngine", name);
    return value;
}

void CProjectSessionScript::OnEngineHandlerException(const QScriptValue& exception)
{
    // Called from inside the engine: the failure waits until the engine has returned.
    try
    {
        // Thrown and caught on the spot because std::current_exception gives the exception only
        // while it is being handled. A failure during the text conversion is kept the same way.
        const XString text(exception.toString().toUtf8().constData());
        VK_THROW_EXCEPTION_MSG("QtScript OnEngineHandlerException failed with error [%ts]", text);
    }
    catch (...)
    {
        Velkor::QtScript::CScriptExceptionCarrier::KeepUnreported(std::current_exception());
    }
}
} // namespace Logic
