#include "vkCore/vkUnitTask/runner/taskRunner.h"

#include "vkCore/vkExceptions/exception.h"

#include <boost/exception/diagnostic_information.hpp>

#include <exception>

namespace Velkor
{
namespace UnitTask
{
namespace
{
void Add(stAdvancedTimeMeasureResult& sum, const stAdvancedTimeMeasureResult& measure)
{
    sum.wallNanoseconds += measure.wallNanoseconds;
    sum.wallSeconds += measure.wallSeconds;
    sum.ticks += measure.ticks;
    sum.threadSeconds += measure.threadSeconds;
    sum.processRealSeconds += measure.processRealSeconds;
    sum.processUserSeconds += measure.processUserSeconds;
    sum.processSystemSeconds += measure.processSystemSeconds;
}
} // namespace

void CTaskBenchmarkContext::AddToParent(CElement& element, const stAdvancedTimeMeasureResult& measure)
{
    if (CElement* parent = element.GetParentElement())
        Add(m_suiteSums[parent->GetUniqueElementId()], measure);
}

void CTaskBenchmarkContext::RecordTaskMeasure(CElement& element, uint64_t repeats,
                                              const stAdvancedTimeMeasureResult& measure)
{
    m_benchmarkOutput.onTaskMeasure(element, measure, repeats);
    AddToParent(element, measure);
}

void CTaskBenchmarkContext::RecordParentSuiteMeasure(CElement& suite, uint64_t repeats)
{
    const stAdvancedTimeMeasureResult sum = m_suiteSums[suite.GetUniqueElementId()];
    m_benchmarkOutput.onTaskMeasure(suite, sum, repeats);
    AddToParent(suite, sum);
}

bool stTaskRunnerVisitorExclusive::onElementBegin(CElement& element)
{
    return m_visited.insert(element.GetUniqueElementId()).second;
}

bool stTaskRunnerVisitorCount::onElement(CElement& element)
{
    if (dynamic_cast<CTaskElement*>(&element))
        ++m_tasks;
    return true;
}

bool stTaskRunnerVisitorRun::onRootElementBegin(CElement& element)
{
    m_startElement = &element;
    return true;
}

bool stTaskRunnerVisitorRun::IsAllowedElement(CElement& element) const
{
    return !element.IsExplicit() || &element == m_startElement;
}

bool stTaskRunnerVisitorRun::onElementBegin(CElement& element)
{
    if (!stTaskRunnerVisitorExclusive::onElementBegin(element))
        return false;
    if (CSuiteElement* suite = dynamic_cast<CSuiteElement*>(&element))
        m_context.GetOutput().onSuiteBegin(*suite);
    else if (CTaskElement* task = dynamic_cast<CTaskElement*>(&element))
    {
        if (!IsAllowedElement(element))
            return false;
        m_context.GetOutput().onTaskBegin(*task);
    }
    return true;
}

bool stTaskRunnerVisitorRun::onElement(CElement& element)
{
    if (CTaskElement* task = dynamic_cast<CTaskElement*>(&element))
    {
        m_context.SetCurrentTaskElement(element);
        RunTask(*task);
    }
    return true;
}

bool stTaskRunnerVisitorRun::onElementEnd(CElement& element)
{
    if (CSuiteElement* suite = dynamic_cast<CSuiteElement*>(&element))
        m_context.GetOutput().onSuiteEnd(*suite);
    else if (CTaskElement* task = dynamic_cast<CTaskElement*>(&element))
        m_context.GetOutput().onTaskEnd(*task);
    return true;
}

void stTaskRunnerVisitorRun::RunTask(CTaskElement& task)
{
    CTaskRunnerOutput& output = m_context.GetOutput();
    try
    {
        for (uint64_t i = 0; i < m_repeats; ++i)
            task.Run(m_context);
        return;
    }
    catch (const stExceptionCriticalFailure&)
    {
        output.onMessage("Critical failure....");
    }
    catch (const boost::exception& e)
    {
        output.onUnhandledException(task, "boost::exception", XString(boost::diagnostic_information(e, true).c_str()));
    }
    catch (const std::exception& e)
    {
        output.onUnhandledException(task, "std::exception", XString(e.what()));
    }
    catch (...)
    {
        output.onUnhandledException(task, "UNKNOWN exception", XString(""));
    }
    m_context.AddFailedTask();
}

bool stTaskRunnerVisitorBenchmark::onElementBegin(CElement& element)
{
    return stTaskRunnerVisitorRun::onElementBegin(element);
}

bool stTaskRunnerVisitorBenchmark::onElement(CElement& element)
{
    if (!dynamic_cast<CTaskElement*>(&element))
        return true;
    CAdvancedTimeMeasure measure(true);
    const bool result = stTaskRunnerVisitorRun::onElement(element);
    const stAdvancedTimeMeasureResult measured = measure.Stop();
    m_benchmarkContext.RecordTaskMeasure(element, m_repeats, measured);
    return result;
}

bool stTaskRunnerVisitorBenchmark::onElementEnd(CElement& element)
{
    stTaskRunnerVisitorRun::onElementEnd(element);
    if (dynamic_cast<CSuiteElement*>(&element))
        m_benchmarkContext.RecordParentSuiteMeasure(element, m_repeats);
    return true;
}

CTaskRunner::CTaskRunner(CStorage& storage, CTaskRunnerOutput& output) : m_storage(storage), m_output(output) {}

void CTaskRunner::AddTask(TelementUniqueId id)
{
    CElement* element = m_storage.FindElementById(id);
    if (!element)
        VK_THROW_EXCEPTION_MSG("Unknown element id [%d]", id);
    AddTask(*element);
}

bool CTaskRunner::TestNumberOfSelectedTasks()
{
    stTaskRunnerVisitorCount count;
    for (CElement* element : m_selection)
        m_storage.TraverseTree(count, *element);
    if (count.m_tasks > 0)
    {
        m_output.onMessage(
            XString(String::CSmartStringFormat::FromFormat("Running %d test cases...\n", count.m_tasks)));
        return true;
    }
    m_output.onMessage("Task tree is empty");
    return false;
}

bool CTaskRunner::Run(stStorageTreeVisitor& visitor)
{
    if (!TestNumberOfSelectedTasks())
        return false;
    for (CElement* element : m_selection)
    {
        if (!m_storage.TraverseTree(visitor, *element))
            return false;
    }
    return true;
}
} // namespace UnitTask
} // namespace Velkor
