// The generator paints and measures text: a GUI application, offscreen as the tool runs. The
// session engines receive the parser's script classes, as the tool's do.

#include "Logic/projectSession/zurnScriptPrototypes.h"
#include "testing/vkQtTestApplication.h"
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptRegistration.h"

#include <QGuiApplication>

namespace
{
::testing::Environment* const g_qtEnvironment =
    VkTest::AddQtApplication<QGuiApplication>("ServicesProjectSession_tests", true);
const bool g_parserScriptsInstalled =
    (ZurnScript::InstallParserScriptRegistration(&ProgramParser2::QtScript::RegisterParserScriptPrototypes), true);
} // namespace
