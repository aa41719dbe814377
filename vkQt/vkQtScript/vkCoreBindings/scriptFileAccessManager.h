#pragma once

// The global "FileAccessManagerSupport": the file-access manager of a session, through which the
// framework's script tools open prefixed paths (files of the application data file).

#include <QObject>
#include <QScriptable>

class QScriptEngine;

namespace Velkor
{
class IFileAccessManager;

namespace QtScript
{
class CFileAccessManagerPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    // The manager is not owned; it outlives the engine.
    explicit CFileAccessManagerPrototype(const IFileAccessManager* fileAccessManager, QObject* parent = nullptr);

    // Installs the global over the manager (script ownership).
    static void RegisterFileAccessManagerToEngine(QScriptEngine* engine, const IFileAccessManager& fileAccessManager);
    // The manager of the engine's global; null when the global holds none.
    static const IFileAccessManager* GetFileAccessManagerSupportFromEngine(QScriptEngine* engine);
    // Registration happens per session: nothing to do here.
    static void RegisterPrototype(QScriptEngine*) {}

    const IFileAccessManager* GetFileAccessManagerLoader() const { return m_fileAccessManager; }

public slots:
    bool HasSupport() { return true; }

private:
    const IFileAccessManager* const m_fileAccessManager;
};
} // namespace QtScript
} // namespace Velkor
