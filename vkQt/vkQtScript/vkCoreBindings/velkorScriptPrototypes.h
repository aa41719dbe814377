#pragma once

// The framework's script objects that a session engine receives: the registration of all of
// them (vkCoreBindings), and the global "FileAccessManagerSupport" over a file-access manager.

#include "vkQt/vkQtScript/vkCoreBindings/scriptFileAccessManager.h"

class QScriptEngine;

namespace Velkor
{
namespace QtScript
{
// "CFileEnumerator", "CFileEnumeratorNotifier", "FileTools", "StringTools", "SystemTools",
// "MLTools", "CTemporaryFile", "CTemporaryDirectory", "MessageCenter", "CodeGeneratorTools",
// "QStringBuffer", "QSafeStringBuffer", then the unit-test support; not "FileAccessManagerSupport".
void RegisterVelkorScriptPrototypes(QScriptEngine* engine);
} // namespace QtScript
} // namespace Velkor
