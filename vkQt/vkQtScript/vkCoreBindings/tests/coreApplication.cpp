// The script objects run under a Qt application object, as in the tool.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CCoreApplication : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "vkQtScriptBindings_tests";
        static char* argv[] = {name, nullptr};
        m_application.reset(new QCoreApplication(argc, argv));
    }
    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_application;
};
const auto* const g_coreApplication = ::testing::AddGlobalTestEnvironment(new CCoreApplication());
} // namespace
