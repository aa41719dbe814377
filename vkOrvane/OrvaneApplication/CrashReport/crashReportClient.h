#pragma once

// Assembles and sends one crash report: the files that go with it, each with a report-file type,
// a summary that lists them, their uploads to the file storage and the JSON report that names the
// uploaded files.

#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkOrvane/OrvaneApplication/CrashReport/iCrashReportServerPublic.h"
#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageClient.h"
#include "vkOrvane/OrvaneApplication/applicationEnvironment/iApplication.h"
#include "vkOrvane/OrvaneApplication/deviceClient/iDeviceClient.h"

#include <vector>

namespace Velkor
{
class CJsonBuilder;
}

namespace Orvane
{
// Report-file types.
constexpr const char* ReportFileProject = "REPORT_FILE_PROJECT";
constexpr const char* ReportFileScreenshot = "REPORT_FILE_SCREENSHOT";
constexpr const char* ReportFileLog = "REPORT_FILE_LOG";
constexpr const char* ReportFileUser = "REPORT_FILE_USER";
constexpr const char* ReportFileOther = "REPORT_FILE_OTHER";
constexpr const char* ReportFileDump = "REPORT_FILE_DUMP";
constexpr const char* ReportFileAppStateDump = "REPORT_FILE_APP_STATE_DUMP";
constexpr const char* ReportFileSummary = "REPORT_FILE_SUMMARY";

struct stReportFileEntry
{
    Velkor::CFilePath path;
    XString type;
    bool enabled = true;
};

class CCrashReportClient
{
public:
    explicit CCrashReportClient(Velkor::DI::CContainer& container);

    // Adds every file below the folder (".svn" folders skipped): "screenshot-…" as screenshots,
    // "appstate-…" as application state, anything else as a dump. False for a missing folder.
    bool ScanDirectoryForFilesToSend(Velkor::CFilePath folder);
    bool AddApplicationLogFilesToSend(const std::listEx<Velkor::CFilePath>& files);
    // False, and nothing added, when the file does not exist.
    bool AttachFileToSend(Velkor::CFilePath path, XString type);
    // Disables every entry with an equal path.
    bool DetachFileFromSend(Velkor::CFilePath path);
    void EnableDisableFilesByType(XString type, bool enable);

    // Uploads the enabled files and then the JSON report, and returns the service's answer. The
    // summary and the zip archives are written to a private temporary folder that is removed
    // afterwards. Raises when an upload or the report fails, also when an upload gives no
    // identifier.
    XString SendReport();
    // Deletes the dumps, logs and screenshots of the list, enabled or not; failures are ignored.
    void DeleteSentFilesFromDisk();

    // The word of a report-file type ("unknown" for a text outside the types).
    static XString TranslateFileTypeToString(XString type);

    void SetEmail(XString email) { m_email = email; }
    void SetCommandLine(XString commandLine) { m_commandLine = commandLine; }
    void SetSendImmediately(bool sendImmediately) { m_sendImmediately = sendImmediately; }
    bool GetSendImmediately() const { return m_sendImmediately; }
    const std::vector<stReportFileEntry>& GetFiles() const { return m_files; }

private:
    void SendAllFilesToCrashReport(Velkor::CJsonBuilder& builder);
    void CreateReportSummaryFile();
    void SendFilesWithTypeToCrashReporter(Velkor::CJsonBuilder& builder, XString type, bool zipTogether);
    // An upload's identifier; an empty one is a failure of the report.
    XString CheckedIdentifier(const XString& identifier, const Velkor::CFilePath& path) const;

    Velkor::DI::CInjected<IApplication, Velkor::DI::InjectedLazy> m_application;
    Velkor::DI::CInjected<IDeviceClient, Velkor::DI::InjectedLazy> m_deviceClient;
    Velkor::DI::CInjected<ICrashReportServerPublic, Velkor::DI::InjectedLazy> m_crashReportServer;
    CFileStorageClient m_fileStorageClient;
    std::vector<stReportFileEntry> m_files;
    XString m_email;
    XString m_message;
    XString m_commandLine;
    bool m_sendImmediately = false;
    // The private folder of the report being sent.
    Velkor::CFilePath m_reportFolder;
};
} // namespace Orvane
