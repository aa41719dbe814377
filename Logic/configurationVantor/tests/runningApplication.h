#pragma once

// One running tool application for a whole test program: the chain runs up to the main step
// (which does nothing), over a model store of its own, with the recording session services.

#include "EditorBase/OrmModel/completeModel.h"
#include "Logic/configurationVantor/applicationContext.h"
#include "Logic/configurationVantor/applicationVantor.h"
#include "Logic/modelLogic/modelLogicHooks.h"
#include "Services/sessionServices/recording/recorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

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
        // The controllers call the recording double in place of the tool's session services.
        static Services::Recording::CRecordingServiceCalls recording;
        Services::InstallSessionServiceCalls(&recording);
        ASSERT_TRUE(m_config.isValid());
        ::setenv("XDG_CONFIG_HOME", m_config.path().toUtf8().constData(), 1);
        Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(
            XString((std::string("file:") + m_storeName + "?mode=memory&cache=shared").c_str()));
        static int argc = 1;
        static char name[] = "vantor_tests";
        static char* argv[] = {name, nullptr};
        // The data file is found beside the test program (the build copies it there).
        ::testing::internal::CaptureStdout();
        const long status = Velkor::CApplication::ExecuteApplication(new CTestApplicationVantor(argc, argv), true);
        const std::string output = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(0, status) << output;
    }

private:
    const char* m_storeName;
    QTemporaryDir m_config;
};

inline Logic::CApplicationVantor& Application()
{
    return Logic::CApplicationVantor::InstanceVantor();
}

} // namespace VantorTest
