#pragma once

// The unit-task runner: counts the tasks under the selected elements, walks each with a
// visitor that runs every task once, keeps a task's exception inside that task and reports
// everything to an output; the benchmark variant measures each task and sums per suite.

#include "vkCore/vkTime/timeMeasure/timeMeasure.h"
#include "vkCore/vkUnitTask/storage/unitTaskStorage.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace Velkor
{
namespace UnitTask
{
class CTaskRunnerOutput
{
public:
    virtual ~CTaskRunnerOutput() {}
    virtual void onSuiteBegin(CSuiteElement& suite) = 0;
    virtual void onSuiteEnd(CSuiteElement& suite) = 0;
    virtual void onTaskBegin(CTaskElement& task) = 0;
    virtual void onTaskEnd(CTaskElement& task) = 0;
    // The task, the kind of the exception and its text.
    virtual void onUnhandledException(CTaskElement& task, XString kind, XString text) = 0;
    virtual void onMessage(const XString& text) = 0;
};

class CTaskRunnerBenchmarkOutput : public CTaskRunnerOutput
{
public:
    virtual void onTaskMeasure(CElement& element, const stAdvancedTimeMeasureResult& measure, uint64_t repeats) = 0;
};

class CTaskRunnerContext
{
public:
    explicit CTaskRunnerContext(CTaskRunnerOutput& output) : m_output(output), m_currentTask(nullptr) {}
    virtual ~CTaskRunnerContext() {}

    void SetCurrentTaskElement(CElement& element) { m_currentTask = &element; }
    CElement* GetCurrentTaskElement() const { return m_currentTask; }
    CTaskRunnerOutput& GetOutput() const { return m_output; }

    // The tasks whose run ended in an exception or a critical failure.
    void AddFailedTask() { ++m_failedTasks; }
    uint64_t GetFailedTasksCount() const { return m_failedTasks; }

private:
    CTaskRunnerOutput& m_output;
    CElement* m_currentTask;
    uint64_t m_failedTasks = 0;
};

class CTaskBenchmarkContext : public CTaskRunnerContext
{
public:
    explicit CTaskBenchmarkContext(CTaskRunnerBenchmarkOutput& output)
        : CTaskRunnerContext(output), m_benchmarkOutput(output)
    {
    }

    // Reports the task's measure and adds it to its parent's sum.
    void RecordTaskMeasure(CElement& element, uint64_t repeats, const stAdvancedTimeMeasureResult& measure);
    // Reports the suite's sum (zero without tasks) and adds it to its parent's sum.
    void RecordParentSuiteMeasure(CElement& suite, uint64_t repeats);

private:
    void AddToParent(CElement& element, const stAdvancedTimeMeasureResult& measure);

    std::map<TelementUniqueId, stAdvancedTimeMeasureResult> m_suiteSums;
    CTaskRunnerBenchmarkOutput& m_benchmarkOutput;
};

// Thrown by a task to stop itself with a critical failure.
struct stExceptionCriticalFailure
{
};

// Visits each element once per walk set.
struct stTaskRunnerVisitorExclusive : public stStorageTreeVisitor
{
    bool onElementBegin(CElement& element) override;

    std::set<TelementUniqueId> m_visited;
};

struct stTaskRunnerVisitorCount : public stTaskRunnerVisitorExclusive
{
    bool onElement(CElement& element) override;

    uint64_t m_tasks = 0;
};

struct stTaskRunnerVisitorRun : public stTaskRunnerVisitorExclusive
{
    explicit stTaskRunnerVisitorRun(CTaskRunnerContext& context) : m_context(context) {}

    bool onRootElementBegin(CElement& element) override;
    bool onElementBegin(CElement& element) override;
    bool onElement(CElement& element) override;
    bool onElementEnd(CElement& element) override;

    // Runs the task as often as the repeat count says, stopping at its first exception,
    // which is reported and counted.
    void RunTask(CTaskElement& task);
    // A task with the explicit flag runs only as the start element.
    bool IsAllowedElement(CElement& element) const;

    CTaskRunnerContext& m_context;
    CElement* m_startElement = nullptr;
    uint64_t m_repeats = 1;
};

struct stTaskRunnerVisitorBenchmark : public stTaskRunnerVisitorRun
{
    explicit stTaskRunnerVisitorBenchmark(CTaskBenchmarkContext& context)
        : stTaskRunnerVisitorRun(context), m_benchmarkContext(context)
    {
    }

    bool onElementBegin(CElement& element) override;
    bool onElement(CElement& element) override;
    bool onElementEnd(CElement& element) override;

    CTaskBenchmarkContext& m_benchmarkContext;
};

class CTaskRunner
{
public:
    CTaskRunner(CStorage& storage, CTaskRunnerOutput& output);

    void ClearTasks() { m_selection.clear(); }
    // Once each, walked in the order added.
    void AddTask(CElement& element)
    {
        if (std::find(m_selection.begin(), m_selection.end(), &element) == m_selection.end())
            m_selection.push_back(&element);
    }
    // Raises "Unknown element id [%d]" for an identity the storage does not index.
    void AddTask(TelementUniqueId id);

    // Reports "Running %d test cases..." and answers true, or "Task tree is empty" and false.
    bool TestNumberOfSelectedTasks();
    // Walks the selected elements with the visitor until one walk gives false.
    bool Run(stStorageTreeVisitor& visitor);

private:
    CStorage& m_storage;
    CTaskRunnerOutput& m_output;
    std::vector<CElement*> m_selection;
};
} // namespace UnitTask
} // namespace Velkor
