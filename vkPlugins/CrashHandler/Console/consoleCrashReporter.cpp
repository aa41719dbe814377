#include "vkPlugins/CrashHandler/Console/consoleCrashReporter.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkTranslation/translatedMessages.h"
#include "vkOrvane/OrvaneApplication/CrashReport/crashReportClient.h"

#include <cerrno>
#include <unistd.h>

namespace Services
{
using Velkor::MessageCenter::g_channelMessage;

namespace
{
#define VK_CRASH_REPORTER_TR(text) ::Velkor::Translated(VK_TR_HERE, text)

// One character of standard input; an ended or closed input returns at once.
void WaitForEnter()
{
    char c;
    while (::read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR)
    {
    }
}
} // namespace

CConsoleCrashReporter::CConsoleCrashReporter(Orvane::CCrashReportClient& client) : m_client(client) {}

int CConsoleCrashReporter::exec()
{
    if (m_askBeforeSending)
    {
        VK_TRACE(g_channelMessage, "%s", "\n");
        VK_TRACE(g_channelMessage, "%ts",
                 VK_CRASH_REPORTER_TR("Help us find this problem by sending this report. We will do our best to fix "
                                      "it as soon as possible.\n"));
        VK_TRACE(g_channelMessage, "%ts", VK_CRASH_REPORTER_TR("Press `enter` start sending the report...\n"));
        WaitForEnter();
        VK_TRACE(g_channelMessage, "%ts", VK_CRASH_REPORTER_TR("\n"));
    }
    SendReport();
    return 0;
}

bool CConsoleCrashReporter::SendReport()
{
    VK_TRACE(g_channelMessage, "%ts", VK_CRASH_REPORTER_TR("Sending crash report. Please wait...\n"));
    XString outcome;
    bool sent = false;
    try
    {
        m_client.SendReport();
        outcome = VK_CRASH_REPORTER_TR("Crash report sent to server. Thank you.");
        sent = true;
    }
    catch (const Velkor::CException& exception)
    {
        outcome = VK_CRASH_REPORTER_TR("Error connection to server.\n") + exception.GetDiagnosticInformation();
    }
    VK_TRACE(g_channelMessage, "%ts\n", outcome);
    if (sent)
        m_client.DeleteSentFilesFromDisk();
    return sent;
}
} // namespace Services
