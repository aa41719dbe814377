// The generator paints and measures text: a GUI application, offscreen as the tool runs.

#include "testing/vkQtTestApplication.h"

#include <QGuiApplication>

namespace
{
::testing::Environment* const g_qtEnvironment =
    VkTest::AddQtApplication<QGuiApplication>("ServicesProjectSession_tests", true);
} // namespace
