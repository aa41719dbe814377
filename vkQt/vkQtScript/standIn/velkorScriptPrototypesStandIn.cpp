// The framework's script objects are not in this build: the registration adds nothing and the
// file-access global is a plain object.

#include "vkQt/vkQtScript/velkorScriptPrototypes.h"

#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
void RegisterVelkorScriptPrototypes(QScriptEngine*) {}

void CFileAccessManagerPrototype::RegisterFileAccessManagerToEngine(QScriptEngine* engine, const IFileAccessManager&)
{
    engine->globalObject().setProperty("FileAccessManagerSupport", engine->newObject());
}
} // namespace QtScript
} // namespace Velkor
