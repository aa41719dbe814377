#pragma once

// The "unittask" launcher: reads its options, can list the unit-task tree, finds the suite or
// task named by its path, runs it and frames the run with a start, an error and a timing line
// on the "message" channel.

#include "vkCore/vkUnitTask/runner/taskRunner.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace Velkor
{
class ICommandLineParser;

namespace UnitTask
{
class CCommandLineLauncherBase
{
public:
    CCommandLineLauncherBase();

    virtual void ShowInfo(XString text) = 0;
    // The number of tasks that failed, or 1 when the run gave false; 0 for a clean run.
    virtual int onExecuteTask(CTaskRunner& runner) = 0;
    virtual CTaskRunnerOutput& GetRunnerOutput() = 0;

    // Options "list", "param", "params" and "unittask" (a "/"-separated path; "\\" reads "/").
    int ExecuteByCommandLine(ICommandLineParser& parser);
    // name=value split at the first "="; a text without "=" gives a null pair.
    std::pair<XString, XString> FillUnitTaskFrameworkWithParam(XString text);
    // "Can't find requested task [%s]" and 1 when the path names nothing.
    int ExecuteOneTaskByName(XString name);
    // 0 for a clean run, else 1.
    int ExecuteTask(TelementUniqueId id);

protected:
    ~CCommandLineLauncherBase() = default;

    CStorage& m_storage;
};

class CCommandLineLauncher : public CCommandLineLauncherBase
{
public:
    CCommandLineLauncher();

    void ShowInfo(XString text) override;
    int onExecuteTask(CTaskRunner& runner) override;
    CTaskRunnerOutput& GetRunnerOutput() override { return *m_output; }

private:
    boost::shared_ptr<CTaskRunnerOutput> m_output;
};

class outputCommandLineLauncher : public CTaskRunnerOutput
{
public:
    explicit outputCommandLineLauncher(CCommandLineLauncher& launcher) : m_launcher(&launcher) {}

    void onSuiteBegin(CSuiteElement&) override {}
    void onSuiteEnd(CSuiteElement&) override {}
    void onTaskBegin(CTaskElement&) override {}
    void onTaskEnd(CTaskElement&) override {}
    void onUnhandledException(CTaskElement& task, XString kind, XString text) override;
    void onMessage(const XString& text) override;

private:
    CCommandLineLauncher* m_launcher;
};

// Writes every element's full path name on a line of its own.
struct visitorCommandLauncherDisplayTasks : public stStorageTreeVisitor
{
    bool onElementBegin(CElement& element) override;
};
} // namespace UnitTask
} // namespace Velkor
