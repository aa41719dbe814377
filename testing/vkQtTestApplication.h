#pragma once

// One Qt application object for a whole test program: a QCoreApplication for script and
// event tests, a QGuiApplication on the offscreen platform for painting and text measuring.

#include "testing/vkTestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace VkTest
{
template <class TApplication>
class CQtApplicationEnvironment : public ::testing::Environment
{
public:
    CQtApplicationEnvironment(std::string programName, bool offscreen)
        : m_name(std::move(programName)), m_offscreen(offscreen)
    {
    }
    void SetUp() override
    {
        if (m_offscreen)
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (!TApplication::instance())
        {
            m_argv[0] = m_name.data();
            m_runtime.Provide();
            m_application.reset(new TApplication(m_argc, m_argv));
            m_runtime.Withdraw();
        }
    }
    void TearDown() override
    {
        m_application.reset();
        m_runtime.Remove();
    }

private:
    std::string m_name;
    bool m_offscreen;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<TApplication> m_application;
    CStartupRuntimeFolder m_runtime;
};

// Registers the application object; gtest owns the environment.
template <class TApplication>
::testing::Environment* AddQtApplication(const char* programName, bool offscreen = false)
{
    return ::testing::AddGlobalTestEnvironment(new CQtApplicationEnvironment<TApplication>(programName, offscreen));
}
} // namespace VkTest
