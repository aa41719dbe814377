// The sessions of the fixture make script engines, which need a Qt application.

#include "testing/vkQtTestApplication.h"

#include <QCoreApplication>

namespace
{
::testing::Environment* const g_modelObjectsQtEnvironment =
    VkTest::AddQtApplication<QCoreApplication>("ServicesModelObjects_tests", false);
} // namespace
