#include "vkCore/vkUnitTask/launchers/commandLineLauncher.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkCore/vkTime/time/time.h"

#include <string>

namespace Velkor
{
namespace UnitTask
{
CCommandLineLauncherBase::CCommandLineLauncherBase() : m_storage(GetUnitTaskStorage()) {}

int CCommandLineLauncherBase::ExecuteByCommandLine(ICommandLineParser& parser)
{
    if (parser.ExistOption("list"))
    {
        visitorCommandLauncherDisplayTasks display;
        m_storage.TraverseTree(display);
    }
    if (parser.ExistOption("param"))
        FillUnitTaskFrameworkWithParam(parser.GetNammedValue("param", 0));
    if (parser.ExistOption("params"))
    {
        for (const XString& value : parser.GetNammedValues("params"))
            FillUnitTaskFrameworkWithParam(value);
    }
    XString name = parser.GetNammedValue("unittask", 0);
    name.Replace('\\', '/');
    return ExecuteOneTaskByName(name);
}

std::pair<XString, XString> CCommandLineLauncherBase::FillUnitTaskFrameworkWithParam(XString text)
{
    const std::string whole(text.GetString(), text.GetLength());
    const size_t equals = text.IsNull() ? std::string::npos : whole.find('=');
    if (equals == std::string::npos)
        return std::make_pair(String::NullString(), String::NullString());
    return std::make_pair(XString(whole.substr(0, equals).c_str()), XString(whole.substr(equals + 1).c_str()));
}

int CCommandLineLauncherBase::ExecuteOneTaskByName(XString name)
{
    CElement* element = m_storage.GetRootElement().FindChildElementByPathName(name);
    if (!element)
    {
        ShowInfo(XString(String::CSmartStringFormat::FromFormat("Can't find requested task [%s]", name.GetString())));
        VK_TRACE(MessageCenter::g_channelError, "Error: No unit task [%s] is registered\n", name.GetString());
        return 1;
    }
    return ExecuteTask(element->GetUniqueElementId());
}

int CCommandLineLauncherBase::ExecuteTask(TelementUniqueId id)
{
    CTaskRunner runner(m_storage, GetRunnerOutput());
    runner.AddTask(id);
    const CElement* element = m_storage.FindElementById(id);
    ShowInfo(XString(String::CSmartStringFormat::FromFormat(
        "===== [%ts] RUNNING TASK [%ts] =====\n", CTime::GetNow().ToString("%H:%M:%S"), element->GetFullPathName())));
    CAdvancedTimeMeasure measure(true);
    const int errors = onExecuteTask(runner);
    const stAdvancedTimeMeasureResult times = measure.Stop();
    if (errors != 0)
        ShowInfo(XString(String::CSmartStringFormat::FromFormat("\n=== %d ERRORS FOUND ! ===", errors)));
    ShowInfo(XString(String::CSmartStringFormat::FromFormat(
        "\n===== [%ts] FINISH (total ~%.3f sec / %.3fM ticks) =====\n===== time stats: [thread: %.2f, cpu: "
        "real:%.2f; usr:%.2f; sys:%.2f]]) =====\n",
        CTime::GetNow().ToString("%H:%M:%S"), times.wallSeconds, times.ticks, times.threadSeconds,
        times.processRealSeconds, times.processUserSeconds, times.processSystemSeconds)));
    // An exit status carries no count; the error line does.
    if (errors != 0)
        VK_TRACE(MessageCenter::g_channelError, "Error: The unit task [%ts] ended with %d %s\n",
                 element->GetFullPathName(), errors, errors == 1 ? "error" : "errors");
    return errors != 0 ? 1 : 0;
}

CCommandLineLauncher::CCommandLineLauncher() : m_output(new outputCommandLineLauncher(*this)) {}

void CCommandLineLauncher::ShowInfo(XString text)
{
    m_output->onMessage(text);
}

int CCommandLineLauncher::onExecuteTask(CTaskRunner& runner)
{
    CTaskRunnerContext context(*m_output);
    stTaskRunnerVisitorRun visitor(context);
    if (!runner.Run(visitor))
        return 1;
    return static_cast<int>(context.GetFailedTasksCount());
}

void outputCommandLineLauncher::onMessage(const XString& text)
{
    VK_TRACE(MessageCenter::g_channelMessage, "%s\n", text.GetString());
}

void outputCommandLineLauncher::onUnhandledException(CTaskElement& task, XString kind, XString text)
{
    const stLocationInfo& location = task.GetLocation();
    VK_TRACE(MessageCenter::g_channelMessage, "%s: %s\nAt %s(%d): %s\n", kind.GetString(), text.GetString(),
             location.file ? location.file : "", location.line, task.GetName().GetString());
}

bool visitorCommandLauncherDisplayTasks::onElementBegin(CElement& element)
{
    VK_TRACE(MessageCenter::g_channelMessage, "%ts\n", element.GetFullPathName());
    return true;
}
} // namespace UnitTask
} // namespace Velkor
