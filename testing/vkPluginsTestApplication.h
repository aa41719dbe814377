#pragma once

// The plug-in layer's start-up for tests: a main step that the test gives, a crash-report server
// address (the crash-handler plug-in needs one) and optionally an executable path of the test's;
// and HOME, XDG_CONFIG_HOME and TMPDIR of the test program's own.

#include "vkApplication/vkApp/applicationContextBase.h"
#include "vkApplication/vkAppWithPlugins/applicationWithPlugins.h"
#include "vkCore/vkSettings/settingsStorage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace VkPluginsTest
{
class CPluginsApplication : public Velkor::CApplicationWithPlugins
{
public:
    // An empty executable: the application's own.
    CPluginsApplication(int& argc, char** argv, std::function<long(CPluginsApplication&)> step,
                        std::string executable = std::string())
        : CApplicationWithPlugins(argc, argv), m_step(std::move(step)), m_executable(std::move(executable))
    {
    }
    long InitApplicationConfigurations(Velkor::ISettingsStorage* storage) override
    {
        storage->SetValue(XString("cfg/crashHandler/restServer"), XString("http://127.0.0.1:9"));
        // The update check needs its server's address; this one keeps the run offline.
        storage->SetValue(XString("cfg/updateChecker/restServer"), XString("https://update.invalid"));
        return Velkor::kApplicationStatusContinue;
    }
    Velkor::CFilePath GetApplicationExecutablePath(bool full) override
    {
        if (full && !m_executable.empty())
            return Velkor::CFilePath(XString(m_executable.c_str()));
        return CApplicationWithPlugins::GetApplicationExecutablePath(full);
    }
    long ExecuteMainApplication() override { return m_step(*this); }
    Velkor::CApplicationContextBase& GetApplicationContextBase() override { return *m_context; }
    Velkor::CApplicationContextBase& SetupApplicationContext(EnmContextOperation) override
    {
        m_context.reset(new Velkor::CApplicationContextBase(GetRootDiContainer()));
        return *m_context;
    }
    void RemoveApplicationContext() override { m_context.reset(); }

private:
    std::function<long(CPluginsApplication&)> m_step;
    std::string m_executable;
    std::unique_ptr<Velkor::CApplicationContextBase> m_context;
};

class CPrivateHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const std::string root = m_folder.path().toStdString();
        ::setenv("HOME", root.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("TMPDIR", root.c_str(), 1);
    }

private:
    QTemporaryDir m_folder;
};
} // namespace VkPluginsTest
