/*
 * Gives scripts a global object that turns an XML file into a PHP file. A failure in either step
 * raises inside the slot guard, so the script gets an Error and the engine's caller the exception.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkCodeGenerator/codeGeneratorPhp.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringTools.h"

#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
void CCodeGeneratorToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    // With script ownership the engine deletes the object once scripts no longer reach it.
    engine->globalObject().setProperty(
        "CodeGeneratorTools", engine->newQObject(new CCodeGeneratorToolsPrototype(), QScriptEngine::ScriptOwnership));
}

QString CCodeGeneratorToolsPrototype::ConvertXmlToPhpCode(QString strInputFile, QString strOutputFile,
                                                          bool bUseFirstChild)
{
    // Nothing is saved unless the input was loaded. On success the script gets back the output
    // path as it passed it.
    return VK_SCRIPT_SLOT(QString(), {
        CCodeGeneratorPhp generator;
        generator.SetIndent(true);
        generator.SetFinalSeparator(true);
        generator.SetCloseTag(false);
        const XString input = FromScript(strInputFile);
        const XString output = FromScript(strOutputFile);
        if (!generator.GenerateFromFile(input, bUseFirstChild))
            VK_THROW_EXCEPTION_MSG("CCodeGeneratorAbstract failed, error loading XML file [%ts] ", input);
        if (!generator.SaveResultToFile(output))
            VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", output);
        return strOutputFile;
    });
}
} // namespace QtScript
} // namespace Velkor
