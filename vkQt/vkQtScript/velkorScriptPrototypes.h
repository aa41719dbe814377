#pragma once

// The framework's script objects that a session engine receives: the registration of all of
// them, and the global "FileAccessManagerSupport" over a file-access manager.

class QScriptEngine;

namespace Velkor
{
class IFileAccessManager;

namespace QtScript
{
void RegisterVelkorScriptPrototypes(QScriptEngine* engine);

class CFileAccessManagerPrototype
{
public:
    static void RegisterFileAccessManagerToEngine(QScriptEngine* engine, const IFileAccessManager& fileAccessManager);
};
} // namespace QtScript
} // namespace Velkor
