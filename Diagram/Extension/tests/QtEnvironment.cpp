// The painting tests need a GUI application (offscreen, as the tool runs).

#include "testing/vkQtTestApplication.h"

#include <QGuiApplication>

namespace
{
::testing::Environment* const g_qtEnvironment =
    VkTest::AddQtApplication<QGuiApplication>("DiagramExtension_tests", true);
} // namespace
