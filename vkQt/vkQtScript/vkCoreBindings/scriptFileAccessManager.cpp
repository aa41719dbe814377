/*
 * Carries a session's file-access manager through the script engine: registration wraps the
 * pointer in a global object, and the lookup reads it back from that global, so native code needs
 * only the engine to find the manager.
 */
#include "vkQt/vkQtScript/vkCoreBindings/scriptFileAccessManager.h"

#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
namespace
{
const char* const s_globalName = "FileAccessManagerSupport";
}

CFileAccessManagerPrototype::CFileAccessManagerPrototype(const IFileAccessManager* fileAccessManager, QObject* parent)
    : QObject(parent), m_fileAccessManager(fileAccessManager)
{
}

void CFileAccessManagerPrototype::RegisterFileAccessManagerToEngine(QScriptEngine* engine,
                                                                    const IFileAccessManager& fileAccessManager)
{
    // Registering again replaces the global, and later lookups give the new manager.
    engine->globalObject().setProperty(
        s_globalName,
        engine->newQObject(new CFileAccessManagerPrototype(&fileAccessManager), QScriptEngine::ScriptOwnership));
}

const IFileAccessManager* CFileAccessManagerPrototype::GetFileAccessManagerSupportFromEngine(QScriptEngine* engine)
{
    if (!engine)
        return nullptr;
    const QScriptValue global = engine->globalObject().property(s_globalName);
    // A missing global, a plain object or a QObject of another class gives null.
    if (!global.isQObject())
        return nullptr;
    const auto* prototype = qobject_cast<CFileAccessManagerPrototype*>(global.toQObject());
    return prototype ? prototype->GetFileAccessManagerLoader() : nullptr;
}
} // namespace QtScript
} // namespace Velkor
