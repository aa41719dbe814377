#pragma once

// A framework application for tests: its own arguments, a context of the framework's kind,
// and a main step that does what the test asks.

#include "vkApplication/vkApp/application.h"
#include "vkApplication/vkApp/applicationContextBase.h"
#include "vkApplication/vkControllers/exceptionHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VkAppTest
{

// Process arguments that outlive the application built over them.
struct stArguments
{
    explicit stArguments(std::vector<std::string> items) : texts(std::move(items))
    {
        texts.insert(texts.begin(), "vkApp_tests");
        for (std::string& text : texts)
            pointers.push_back(&text[0]);
        pointers.push_back(nullptr);
        argc = static_cast<int>(texts.size());
    }
    std::vector<std::string> texts;
    std::vector<char*> pointers;
    int argc;
};

// What a run did, kept outside the application (which a run may destroy).
struct stObservations
{
    bool mainRan = false;
    int contextsCreated = 0;
};

class CTestApplication : public Velkor::CApplication
{
public:
    CTestApplication(stArguments& arguments, stObservations& observations)
        : CApplication(arguments.argc, arguments.pointers.data()), seen(observations)
    {
    }

    long InitApplication() override
    {
        if (initStatus != Velkor::kApplicationStatusContinue)
            return initStatus;
        return CApplication::InitApplication();
    }
    long ExecuteMainApplication() override
    {
        seen.mainRan = true;
        if (main)
            return main();
        return 0;
    }
    Velkor::CApplicationContextBase& GetApplicationContextBase() override
    {
        if (!context)
            VK_THROW_EXCEPTION_MSG("Error, application context wasn't created.");
        return *context;
    }
    Velkor::CApplicationContextBase& SetupApplicationContext(EnmContextOperation) override
    {
        ++seen.contextsCreated;
        context.reset(new Velkor::CApplicationContextBase(GetRootDiContainer()));
        return *context;
    }
    void RemoveApplicationContext() override { context.reset(); }

    long initStatus = Velkor::kApplicationStatusContinue;
    std::function<long()> main;
    stObservations& seen;
    std::unique_ptr<Velkor::CApplicationContextBase> context;
};

// Counts what it is asked.
class CRecordingHandler : public Velkor::IApplicationExceptionHandler
{
public:
    bool onException(const Velkor::XValidatorResult&, QObject*, QEvent*) override { return Record("validator"); }
    bool onException(Velkor::CException&, QObject*, QEvent*) override { return Record("velkor"); }
    bool onException(boost::exception&, QObject*, QEvent*) override { return Record("boost"); }
    bool onException(std::exception&, QObject*, QEvent*) override { return Record("std"); }
    bool onUnknownException(QObject*, QEvent*) override { return Record("unknown"); }

    std::vector<std::string> calls;
    bool answer = false;

private:
    bool Record(const char* kind)
    {
        calls.push_back(kind);
        return answer;
    }
};

} // namespace VkAppTest
