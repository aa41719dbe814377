// Fills an engine with the framework's script objects, in their fixed order.

#include "vkQt/vkQtScript/vkCoreBindings/velkorScriptPrototypes.h"

#include "vkQt/vkQtScript/vkCoreBindings/scriptFileEnumerator.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptFileTools.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptMarkupLanguageTools.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringBuffers.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringTools.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptTemporaryFiles.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptUnitTest.h"

namespace Velkor
{
namespace QtScript
{
// The first twelve calls add one global each and the last adds four, which makes the sixteen names
// that the registration test looks up. A class dropped from this list is unknown to scripts.
void RegisterVelkorScriptPrototypes(QScriptEngine* engine)
{
    CFileEnumeratorPrototype::RegisterPrototype(engine);
    CFileEnumeratorNotifier::RegisterPrototype(engine);
    CFileToolsPrototype::RegisterPrototype(engine);
    CStringToolsPrototype::RegisterPrototype(engine);
    CSystemToolsPrototype::RegisterPrototype(engine);
    CMarkupLanguageToolsPrototype::RegisterPrototype(engine);
    // Unqualified, this name and the next mean the framework's own classes, not Qt's
    // QTemporaryFile; scripts see them as CTemporaryFile and CTemporaryDirectory.
    QTemporaryFile::RegisterPrototype(engine);
    QTemporaryDirectory::RegisterPrototype(engine);
    CMessageCenterToolsPrototype::RegisterPrototype(engine);
    CCodeGeneratorToolsPrototype::RegisterPrototype(engine);
    CStringBufferPrototype::RegisterPrototype(engine);
    CSafeStringBufferPrototype::RegisterPrototype(engine);
    CUnitTestSupportPrototype::RegisterPrototype(engine);
}
} // namespace QtScript
} // namespace Velkor
