// The property editor tests run under one QApplication on the offscreen platform.

#include "testing/vkQtTestApplication.h"

#include <QApplication>

namespace
{
::testing::Environment* const g_qtEnvironment =
    VkTest::AddQtApplication<QApplication>("vkQtPropertyEditor_tests", true);
} // namespace
