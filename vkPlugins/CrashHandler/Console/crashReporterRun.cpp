/*
 * Fills one crash-report client from the run's options and from the running application, then
 * hands it to the console reporter that sends it. Files are gathered in order: dump folder,
 * application-state folder, application logs, project files. The reporter keeps a reference to the
 * client, so the client must be declared first and outlive it.
 */
#include "vkPlugins/CrashHandler/Console/crashReporterRun.h"

#include "vkApplication/vkApp/application.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkTranslation/translatedMessages.h"
#include "vkOrvane/OrvaneApplication/CrashReport/crashReportClient.h"
#include "vkPlugins/CrashHandler/Console/consoleCrashReporter.h"

namespace Services
{
using Velkor::CFilePath;
using Velkor::IVelkorApplication;
using Velkor::MessageCenter::g_channelMessage;

namespace
{
} // namespace

CFilePath GetDefaultCrashDumpFolder()
{
    // ExecuteCrashHandler() builds its folder from the private temporary root and the code name
    // instead; the two paths must stay equal, and the controller tests compare them.
    return CFilePath(IVelkorApplication::Instance().GetApplicationTemporaryPath(), "dumps");
}

long RunCrashReporter(Velkor::DI::CContainer& container, const stCrashReporterOptions& options)
{
    Orvane::CCrashReportClient client(container);
    client.SetEmail(options.email);
    client.SetCommandLine(options.commandLine);
    client.SetSendImmediately(options.sendImmediately);

    // Without an application object (a test's run) there are no state files and no logs.
    IVelkorApplication* application = IVelkorApplication::m_ptrApplication;
    const CFilePath dumpFolder = options.dumpDirectory.IsEmpty() ? GetDefaultCrashDumpFolder() : options.dumpDirectory;
    const XString name = application ? application->GetApplicationName() : XString("Vantor");
    VK_TRACE_TR(g_channelMessage, "Application %ts crashed. Executing crash reporter...\n", name);
    VK_TRACE_TR(g_channelMessage, "- Dump directory %ts\n", dumpFolder);

    client.ScanDirectoryForFilesToSend(dumpFolder);
    if (application)
        client.ScanDirectoryForFilesToSend(application->GetApplicationStateStoragePath());
    if (Velkor::CApplication::HasInstance())
        client.AddApplicationLogFilesToSend(Velkor::CApplication::Instance().GetLogFiles());
    for (const CFilePath& file : options.projectFiles)
        client.AttachFileToSend(file, Orvane::ReportFileProject);

    CConsoleCrashReporter reporter(client);
    reporter.SetAskBeforeSending(options.askBeforeSending);
    // Immediate sending bypasses exec(), and with it the request and the wait for Enter, even when
    // askBeforeSending is true.
    if (client.GetSendImmediately())
    {
        reporter.SendReport();
        return 0;
    }
    return reporter.exec();
}
} // namespace Services
