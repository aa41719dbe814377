#pragma once

// The working context of one open project: the environment (entity manager, the session's own
// file-access manager with its "cfg://" handler, custom parameters) and the session script
// with its engine and the configured script function names and hooks.

#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <boost/shared_ptr.hpp>

#include <QObject>
#include <QScriptEngine>
#include <QScriptValue>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace XmlSerialization
{
class IConfigurationLocator;
}

namespace Logic
{
enum TenmScriptType
{
    enmScriptTypeImport = 0,
    enmScriptTypeExport = 1,
    enmScriptTypeFileScanner = 2,
    enmScriptTypeModuleInfo = 3
};

class CProjectSessionEnvironment
{
public:
    // Keeps a duplicate of the locator; paths without prefix and "cfg://" paths are opened
    // through it, every other prefix through the parent manager.
    CProjectSessionEnvironment(Velkor::Orm::IOrmEntityManager& entityManager,
                               const Velkor::IFileAccessManager& parentFileAccessManager,
                               const XmlSerialization::IConfigurationLocator& locator);
    CProjectSessionEnvironment(const CProjectSessionEnvironment&) = delete;
    CProjectSessionEnvironment& operator=(const CProjectSessionEnvironment&) = delete;
    ~CProjectSessionEnvironment();

    void SetCustomParam(XString name, XString value);
    bool HasCustomParam(XString name) const;
    // The stored value, removed; the null string when none is stored.
    XString GetAndRemoveCustomParam(XString name);

    Velkor::Orm::IOrmEntityManager& GetEntityManager() const { return m_entityManager; }
    const Velkor::IFileAccessManager& GetFileAccessManager() const { return m_fileAccessManager; }
    const XmlSerialization::IConfigurationLocator& GetConfigurationLocator() const { return *m_locator; }
    bool IsStrict() const { return m_strict; }

private:
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    Velkor::CFileAccessManager m_fileAccessManager;
    boost::shared_ptr<XmlSerialization::IConfigurationLocator> m_locator;
    std::map<XString, XString> m_customParams;
    bool m_strict;
};
typedef boost::shared_ptr<CProjectSessionEnvironment> XProjectSessionEnvironment;

class CProjectSessionScript : public QObject
{
    Q_OBJECT

public:
    typedef std::map<XString, std::set<XString>> TmapScriptHooks;

    explicit CProjectSessionScript(XProjectSessionEnvironment environment);
    ~CProjectSessionScript() override;

    // The function name configured for the type; raises "Unknown script type %d" outside 0 to 3.
    XString GetScriptFunction(TenmScriptType type) const;
    // The engine's global of that name; raises "Can't find function [%ts] in ScriptEngine".
    QScriptValue GetScriptFunctionObject(XString name);

    XProjectSessionEnvironment GetEnvironment() const { return m_environment; }
    // The engine, made on first use: opening and drawing a project needs none. A new engine gets
    // the script objects and then runs the setup (the session's script files); a setup that
    // fails takes the engine with it, so the next use begins again.
    QScriptEngine& GetEngine();
    bool HasEngine() const { return static_cast<bool>(m_engine); }
    void SetEngineSetup(std::function<void()> setup) { m_engineSetup = std::move(setup); }

public slots:
    // A script function that handles a signal threw: the error is kept and raised again once
    // the engine call has returned (exceptions never cross the engine's frames).
    void OnEngineHandlerException(const QScriptValue& exception);

private:
    XProjectSessionEnvironment m_environment;
    // Declared before the names and hooks, so it is destroyed after them.
    std::unique_ptr<QScriptEngine> m_engine;
    std::function<void()> m_engineSetup;

public:
    // Written by the session-script service from the project configuration.
    XString m_importFunction;
    XString m_exportFunction;
    XString m_fileScannerFunction;
    XString m_moduleInfoFunction;
    TmapScriptHooks m_scriptHooks;
};
typedef boost::shared_ptr<CProjectSessionScript> XProjectSessionScript;
} // namespace Logic
