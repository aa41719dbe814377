/*
 * Serves both sides of crash reporting from one executable. An ordinary run installs the crash
 * handler and gives it a finished argument list; a run with "-crash-report" turns such a list back
 * into options, sends the report and may start the crashed command line again. A newly registered
 * file and the restart and send flags each lead to UpdateCrashReporterCommand(), so the handler
 * already holds the current command when a crash comes. Arguments travel as separate items
 * throughout, and are joined into text just for display and for the single "-command-line=" item.
 */
#include "vkPlugins/CrashHandler/Controllers/crashHandlerController.h"

#include "vkApplication/vkApp/application.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/secretMask.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsObject.h"
#include "vkLibraries/vkRemoteService/security/transportSecurity.h"
#include "vkLibraries/vkRemoteService/transport/rest/transportClient/transportRestClient.h"
#include "vkOrvane/OrvaneApplication/CrashReport/crashReportServerProxy.h"
#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageServerProxy.h"
#include "vkPlugins/CrashHandler/Console/crashReporterRun.h"
#include "vkQt/vkQtCore/qtFileHelper.h"

#include <QProcess>
#include <QStringList>

#include <typeinfo>
#include <utility>

using namespace Velkor;
using Velkor::MessageCenter::g_channelMessage;
using Velkor::MessageCenter::g_channelTrace;

namespace Services
{
namespace
{
// Registered files whose type equals this text go on the reporter's command line; files of another
// type stay in the list but are not passed on.
const char* const kReportFileProject = "REPORT_FILE_PROJECT";

// Turns a null text into an empty string before its characters are touched, and copies by length.
std::string ToStd(const XString& text)
{
    return text.IsNull() ? std::string() : std::string(text.GetString(), text.GetLength());
}

// A separate function because the address is needed in the constructor's initializer list, where
// the transport is built.
XString ReadRestServer(DI::CContainer& container)
{
    return container.Get<ISettingsObject>().GetValueForce(XString("cfg/crashHandler/restServer"));
}

// The arguments shown as one line (display only).
XString ShowArguments(const std::vector<std::string>& arguments)
{
    std::vector<XString> items;
    for (const std::string& argument : arguments)
        items.emplace_back(argument.data(), argument.size());
    return CCommandLineParserUtils::QuoteArguments(items);
}

// The crashed run's arguments as one text that splits back into them, passwords masked.
XString GetMaskedCommandLine(ICommandLineParser& parser)
{
    // The concrete parser still has the arguments as separate items, so they are taken from there;
    // for another parser the original text is split again. Masking runs on each item before
    // quoting, so it sees the item's own text without added quotes: "user=u;password=s3cret;"
    // becomes "user=u;password=***;".
    std::vector<XString> items;
    if (const CCommandLineParser* concrete = dynamic_cast<const CCommandLineParser*>(&parser))
        items = concrete->GetArguments();
    else
        items = CCommandLineParserUtils::SplitQuotedArguments(parser.GetOriginalCommandLine());
    for (XString& item : items)
        item = MessageCenter::MaskSecretsInText(item);
    return CCommandLineParserUtils::QuoteArguments(items);
}

// Starts item 0 as the program with the remaining items as its arguments. They are passed as a
// list, not as one command text, so an argument holding blanks or quotes reaches the new process
// as one item. An empty list starts nothing, and an empty folder leaves the child in the current
// working folder.
void StartDetached(const std::vector<std::string>& arguments, const QString& folder)
{
    if (arguments.empty())
        return;
    QStringList rest;
    for (size_t i = 1; i < arguments.size(); ++i)
        rest << QString::fromStdString(arguments[i]);
    QtExt::QDetachableProcess process;
    process.setProgram(QString::fromStdString(arguments.front()));
    process.setArguments(rest);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    // detach() has to follow start(): the process object goes out of scope right after, and a
    // plain QProcess kills its running child when it is destroyed.
    process.start();
    process.detach();
}
} // namespace

struct stCrashHandlerControllerImpl
{
    stCrashHandlerControllerImpl(ISettingsObject& settings, const XString& restServer)
        : m_settings(settings), m_transport(restServer), m_fileStorageProxy(m_transport, m_security),
          m_crashReportProxy(m_transport, m_security)
    {
    }

    ISettingsObject& m_settings;
    // Null until ExecuteCrashHandler() has run, and it stays null in a reporter run; the methods
    // that need the handler test for this.
    std::unique_ptr<Orvane::CCrashHandler> m_crashHandler;
    // Path and type in registration order; a path occurs once, with the type it was first given.
    std::vector<std::pair<CFilePath, XString>> m_reportFiles;
    // Members are built in declaration order, so the security object and the transport must stand
    // before the two proxies constructed from them. Destruction runs backwards, so they also
    // outlive the proxies.
    RemoteService::CNoSecurity m_security;
    RemoteService::CTransportRestClient m_transport;
    Orvane::RemoteService::CFileStorageServerProxy m_fileStorageProxy;
    Orvane::RemoteService::CCrashReportServerProxy m_crashReportProxy;
    // Set by SendCurrentMinidump() and kept afterwards, so it also applies to the command prepared
    // for a later crash.
    bool m_sendImmediately = false;
    CFilePath m_reporterExecutable;
    XString m_commandLine; // the crashed run's, masked
};

CApplicationCrashHandlerController::CApplicationCrashHandlerController(DI::CContainer& container)
    : IPluginControllerBase(container), m_container(container),
      m_data(new stCrashHandlerControllerImpl(container.Get<ISettingsObject>(), ReadRestServer(container))),
      m_askBeforeSending(true), m_restartApplication(false)
{
    // RunCrashReporter() is given this same container, so the proxies must be stored before the
    // reporter run begins.
    m_container.Store<Orvane::ICrashReportServerPublic>(m_data->m_crashReportProxy);
    m_container.Store<Orvane::IFileStorageServerPublic>(m_data->m_fileStorageProxy);
    ISettingsObject& settings = m_data->m_settings;
    // Serves as the default for each proxy setting below, so no made-up server, port or login is
    // supplied here.
    const XString null(static_cast<const char*>(nullptr));
    const XString server = settings.GetValue(XString("cfg/system/proxy-server"), null);
    const long port = CSettingsProviderCommon::TextToLong(settings.GetValue(XString("cfg/system/proxy-port"), null));
    const XString login = settings.GetValue(XString("cfg/system/proxy-login"), null);
    const XString password = settings.GetValue(XString("cfg/system/proxy-pass"), null);
    const XString loginPassword = settings.GetValue(XString("cfg/system/proxy-login-pass"), null);
    m_data->m_transport.SetProxySettings(server, port, login, password, loginPassword);
}

// Defaulted here and not in the header, because unique_ptr needs the complete
// stCrashHandlerControllerImpl to delete it.
CApplicationCrashHandlerController::~CApplicationCrashHandlerController() = default;

long CApplicationCrashHandlerController::InitializeController(DI::CContainer& container)
{
    CApplicationCrashHandlerController* controller = new CApplicationCrashHandlerController(container);
    CApplication::Instance().GetControllers().RegisterExistingController(
        Controllers::XController(controller), typeid(IApplicationCrashHandlerController).name(),
        typeid(CApplicationCrashHandlerController).name());
    // The project loader registers the files it reads when the container holds the controller.
    container.Store<IApplicationCrashHandlerController>(*controller);
    ICommandLineParser& parser = container.Get<ICommandLineParser>();
    // The reporter run returns before a crash handler is installed, so a crash inside the reporter
    // does not start a further reporter through this controller. Its status replaces
    // kApplicationStatusContinue, which ends start-up.
    if (parser.ExistOption(XString("crash-report")))
        return controller->ExecuteCrashReporter(parser);
    controller->ExecuteCrashHandler();
    return kApplicationStatusContinue;
}

long CApplicationCrashHandlerController::ExecuteCrashHandler()
{
    // The default dump folder, made only when a dump is written: a run that does not crash leaves
    // nothing in the temporary folder.
    CApplication& application = CApplication::Instance();
    const CFilePath root = application.GetPrivateTemporaryRoot();
    const CFilePath folder(root, CFilePath(application.GetApplicationCodeName()), CFilePath("dumps"));
    m_data->m_reporterExecutable = application.GetApplicationExecutablePath(true);
    m_data->m_commandLine = GetMaskedCommandLine(m_container.Get<ICommandLineParser>());
    // The old handler is destroyed before the new one is constructed. With a single reset(new ...)
    // the new one would be built while the old one still existed.
    m_data->m_crashHandler.reset();
    m_data->m_crashHandler.reset(new Orvane::CCrashHandler(folder, *this));
    m_data->m_crashHandler->SetPrivateRoot(root);
    // Comes last because the argument list is built from the handler's dump folder, the executable
    // and the masked command line set above. Files registered before the handler existed are
    // picked up here too.
    UpdateCrashReporterCommand();
    return kApplicationStatusContinue;
}

std::vector<std::string> CApplicationCrashHandlerController::GetCrashReporterArguments() const
{
    std::vector<std::string> arguments;
    if (!m_data->m_crashHandler)
        return arguments;
    arguments.push_back(ToStd(m_data->m_reporterExecutable.GetAsString()));
    arguments.push_back("-crash-report");
    arguments.push_back("-dump-directory");
    arguments.push_back(ToStd(m_data->m_crashHandler->GetDumpFolder().GetAsString()));
    // The option name is written once, ahead of the first project file. With one.xml and two.xml
    // as project files and log.txt as a log, the items are "-project-files", one.xml, two.xml;
    // without a project file the option is left out.
    bool first = true;
    for (const auto& entry : m_data->m_reportFiles)
    {
        if (entry.second != XString(kReportFileProject))
            continue;
        if (first)
            arguments.push_back("-project-files");
        first = false;
        arguments.push_back(ToStd(entry.first.GetAsString()));
    }
    // Name and value share one item, so options inside the crashed command line, such as "-v" in
    // "vantor -v", are not read as options of the reporter.
    if (!m_data->m_commandLine.IsNullOrEmpty())
        arguments.push_back("-command-line=" + ToStd(m_data->m_commandLine));
    if (m_restartApplication)
        arguments.push_back("-restart-application");
    if (m_data->m_sendImmediately)
        arguments.push_back("-send-immediately");
    return arguments;
}

void CApplicationCrashHandlerController::UpdateCrashReporterCommand()
{
    if (m_data->m_crashHandler)
        m_data->m_crashHandler->SetCrashReporterCommand(GetCrashReporterArguments());
}

void CApplicationCrashHandlerController::SetRestartApplication(bool value)
{
    m_restartApplication = value;
    UpdateCrashReporterCommand();
}

XString CApplicationCrashHandlerController::GetListOfAttachedReportFilesByType(XString type)
{
    XString list("");
    for (const auto& entry : m_data->m_reportFiles)
        if (entry.second == type)
            list += XString("\"") + entry.first.GetAsString() + XString("\" ");
    return list;
}

void CApplicationCrashHandlerController::RegisterNewCrashReportFile(CFilePath path, XString type)
{
    // The first registration wins: a path added as a log and later as a project file keeps its log
    // type, and the prepared command does not change.
    for (const auto& entry : m_data->m_reportFiles)
        if (entry.first == path)
            return;
    m_data->m_reportFiles.emplace_back(path, type);
    UpdateCrashReporterCommand();
}

bool CApplicationCrashHandlerController::SendCurrentMinidump(bool sendImmediately)
{
    if (!m_data->m_crashHandler)
        return false;
    // Must be stored before the dump is written, because onCrashReportGenerated() builds the
    // reporter's arguments from it.
    m_data->m_sendImmediately = sendImmediately;
    UpdateCrashReporterCommand();
    return m_data->m_crashHandler->WriteMinidump();
}

void CApplicationCrashHandlerController::onCrashReportGenerated(CFilePath dumpFile)
{
    VK_TRACE(g_channelTrace, "\n###############################################\n");
    VK_TRACE(g_channelTrace, "# Crash dump generated to : \n# %s\n", dumpFile.GetAsString().GetString());
    const std::vector<std::string> arguments = GetCrashReporterArguments();
    VK_TRACE(g_channelMessage, "# Executing CrashReporter: \n# %s\n", ShowArguments(arguments).GetString());
    // No folder is given, so the reporter runs in this process's working folder.
    StartDetached(arguments, QString());
}

long CApplicationCrashHandlerController::ExecuteCrashReporter(ICommandLineParser& parser)
{
    VK_TRACE(g_channelTrace, "Crash reporter command line:\n%ts\n", parser.GetOriginalCommandLine());
    stCrashReporterOptions options;
    const XString dumpDirectory = parser.GetNammedValue(XString("dump-directory"), 0);
    // A missing or empty option leaves the path empty, which RunCrashReporter() replaces by the
    // default dump folder.
    if (!dumpDirectory.IsNullOrEmpty())
        options.dumpDirectory = CFilePath(dumpDirectory);
    for (const XString& file : parser.GetNammedValues(XString("project-files")))
        options.projectFiles.push_back(CFilePath(file));
    options.email = parser.GetNammedValue(XString("email"), 0);
    options.commandLine = parser.GetNammedValue(XString("command-line"), 0);
    options.sendImmediately = parser.ExistOption(XString("send-immediately"));
    options.askBeforeSending = m_askBeforeSending;
    const long status = RunCrashReporter(m_container, options);

    // The restart does not depend on whether the report was sent. It needs both the option and a
    // crashed command line to take the arguments from.
    if (parser.ExistOption(XString("restart-application")) && !options.commandLine.IsNullOrEmpty())
    {
        // Only this executable, with the crashed run's arguments less its program, once.
        std::vector<std::string> arguments{
            ToStd(CApplication::Instance().GetApplicationExecutablePath(true).GetAsString())};
        // Splitting undoes QuoteArguments(). Item 0, the crashed run's program, is skipped:
        // "/somewhere/else -open-project" starts this executable with "-open-project" alone.
        const std::vector<XString> crashed = CCommandLineParserUtils::SplitQuotedArguments(options.commandLine);
        for (size_t i = 1; i < crashed.size(); ++i)
            arguments.push_back(ToStd(crashed[i]));
        const CFilePath folder = CDirectoryHelper::GetCurrentPath();
        VK_TRACE(g_channelMessage, "Restarting application...\n");
        VK_TRACE(g_channelMessage, "  -directory: %s\n", folder.GetAsString().GetString());
        VK_TRACE(g_channelMessage, "  -command  : %s\n", ShowArguments(arguments).GetString());
        VK_TRACE(g_channelMessage, "\n");
        StartDetached(arguments, folder.GetAsQString());
    }
    return status;
}
} // namespace Services
