// The widget tests run under one QApplication on the offscreen platform; this file comes first
// in the program, so its check runs first.

#include "testSupport.h"
#include "testing/vkQtTestApplication.h"

#include <QApplication>
#include <QGuiApplication>

namespace
{
::testing::Environment* const g_qtEnvironment = VkTest::AddQtApplication<QApplication>("propertyBrowser_tests", true);
// Signal spies record the browser's pointer arguments.
const int g_metaTypes =
    qRegisterMetaType<QtProperty*>("QtProperty*") + qRegisterMetaType<QtBrowserItem*>("QtBrowserItem*");

TEST(PropertyBrowserEnvironment, RunsOnTheOffscreenPlatform)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
} // namespace
