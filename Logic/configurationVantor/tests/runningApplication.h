#pragma once

// One running tool application for a whole test program: the chain runs up to the main step
// (which does nothing), over a model store of its own.

#include "EditorBase/OrmModel/completeModel.h"
#include "Logic/configurationVantor/applicationContext.h"
#include "Logic/configurationVantor/applicationVantor.h"
#include "Logic/modelLogic/modelLogicHooks.h"
#include "testing/vkTestRuntimeFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace VantorTest
{

class CTestApplicationVantor : public Logic::CApplicationVantor
{
public:
    CTestApplicationVantor(int& argc, char** argv) : CApplicationVantor(argc, argv)
    {
        // The platform's store (in the test's own configuration folder), not an INI beside
        // the test program.
        SetSettingsFileMode(0);
    }
    long ExecuteMainApplication() override { return 0; }
};

class CRunningApplication : public ::testing::Environment
{
public:
    explicit CRunningApplication(const char* storeName) : m_storeName(storeName) {}

    void SetUp() override
    {
        // As the tool's main does first.
        OrmModel::RegisterCompleteModel();
        Logic::InstallModelHooks();
        ASSERT_TRUE(m_config.isValid());
        ::setenv("XDG_CONFIG_HOME", m_config.path().toUtf8().constData(), 1);
        Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(
            XString((std::string("file:") + m_storeName + "?mode=memory&cache=shared").c_str()));
        static int argc = 1;
        static char name[] = "vantor_tests";
        static char* argv[] = {name, nullptr};
        // The data file is found beside the test program (the build copies it there).
        ::testing::internal::CaptureStdout();
        m_runtime.Provide();
        CTestApplicationVantor* application = new CTestApplicationVantor(argc, argv);
        const long status = Velkor::CApplication::ExecuteApplication(application, true);
        m_runtime.Withdraw();
        const std::string output = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(0, status) << output;
        Running() = application;
    }
    void TearDown() override { m_runtime.Remove(); }

    // The application SetUp made (it stays to the end of the program).
    static Logic::CApplicationVantor*& Running()
    {
        static Logic::CApplicationVantor* running = nullptr;
        return running;
    }

private:
    const char* m_storeName;
    QTemporaryDir m_config;
    VkTest::CStartupRuntimeFolder m_runtime;
};

inline Logic::CApplicationVantor& Application()
{
    if (!CRunningApplication::Running())
        throw std::runtime_error("the test application did not start (CRunningApplication::SetUp failed)");
    return *CRunningApplication::Running();
}

} // namespace VantorTest
