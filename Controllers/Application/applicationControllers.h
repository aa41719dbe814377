#pragma once

// The tool's command-line controller, its application controller and the registration of the
// tool's controllers.

#include "Services/ProjectSession/sessionServices.h"
#include "vkApplication/vkControllers/applicationController.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"

namespace Velkor
{
class CException;
}

namespace Services
{

// Carries out the one job the options describe. Every reported error is one line
// "Error: %ts\n" and makes the status 1; a failure names the file and line it concerns after
// the message.
class CVantorCommandLineController : public ::Controllers::CApplicationController
{
public:
    // Exports draw from the given store.
    CVantorCommandLineController(Velkor::DI::CContainer& container, Velkor::Orm::IOrmEntityManager& entityManager);

    int ProceedCommandLine(Velkor::CCommandLineParser& parser);
    int DisplayHelpText();
    int TestVantor();
    // Writes the error line, one line of at most a few hundred bytes (the whole text goes to the
    // log when it was longer or spanned lines); answers 1, the status of a run that reported
    // an error.
    int NotifyError(XString message);
    // The error line of a failure: "Error: %ts (%ts:%d)" with its location file and line,
    // " (%ts)" without a line, the message alone without a location file.
    int NotifyError(const Velkor::CException& exception);
    Logic::XProjectSession OpenProject(Velkor::CCommandLineParser& parser);
    Logic::XProjectSession ImportProject(Velkor::CCommandLineParser& parser);
    Logic::XProjectSession ImportDatabase(Velkor::CCommandLineParser& parser);
    int ExportImage(Velkor::CCommandLineParser& parser, Logic::XProjectSession session);

    // The settings an export is given for these options.
    static stGenerateDiagramSettings GetExportSettings(Velkor::CCommandLineParser& parser);

private:
    // Writes one error line as it stands; answers 1.
    int WriteErrorLine(const XString& line);
    // Whether the argument's value is missing; the message, translated, is the error line then.
    bool ReportedMissing(const XString& value, const char* message);
    // Whether the given MVC name is one no framework of the configuration takes; the error line then
    // lists the names the command line takes.
    bool ReportedUnknownMvc(const XString& given);
    // Whether the ORM name is one no framework of the configuration takes, or the engine name one
    // no database adapter takes: refused, as the import would refuse it, before the import is said.
    bool ReportedUnknownOrm(const XString& given);
    bool ReportedUnknownEngine(const XString& given);
    // Whether the command line gives no `export-image`: said once the input's own arguments are
    // checked and before the input is read, whose reading may take long.
    bool ReportedNoOutput(Velkor::CCommandLineParser& parser);

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    bool m_errorReported = false;
};

class CVantorApplicationController : public ::Controllers::CApplicationController,
                                     public Velkor::MessageCenter::IMessageOutput
{
public:
    explicit CVantorApplicationController(Velkor::DI::CContainer& container);
    ~CVantorApplicationController() override;

    void ApplicationSelfCheck() override;
    void CheckAvailableOrms();
    void CheckAvailableMvcs();
    // With true the "progress" channel is also written to the console, one line per message.
    void StartStopForwardingMessagesToConsole(bool start);

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel& channel) override;

private:
    bool m_forwarding = false;
};

// The tool's six controllers, in their order, under their type names: the application's
// controllers over its container, the others over its store, its files and its data file.
void InitApplicationControllers(Velkor::Controllers::CControllerCollection& collection,
                                Velkor::DI::CContainer& container, Velkor::Orm::IOrmEntityManager& entityManager,
                                const Velkor::IFileAccessManager& fileAccessManager, Velkor::CGfsLoader& gfsLoader);

} // namespace Services
