#include "vkOrvane/OrvaneApplication/CrashReport/crashReportClient.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkMessageCenter/secretMask.h"
#include "vkLibraries/vkCompression/vkCompression.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstring>

namespace Orvane
{
using Velkor::CFileHelper;
using Velkor::CFilePath;

namespace
{
struct stReportFileType
{
    const char* type;
    const char* word;
    bool zipTogether;
};

// In sending order.
const stReportFileType ReportFileTypes[] = {
    {ReportFileProject, "project", true},
    {ReportFileScreenshot, "screen", true},
    {ReportFileLog, "log", true},
    {ReportFileUser, "user", true},
    {ReportFileOther, "other", true},
    {ReportFileDump, "dump", false},
    {ReportFileAppStateDump, "appstate", true},
    {ReportFileSummary, "report-sumary", false},
};

bool IsOneOf(const XString& type, std::initializer_list<const char*> types)
{
    for (const char* candidate : types)
        if (type == candidate)
            return true;
    return false;
}

// A null text is written as the empty string.
XString NotNull(const XString& text)
{
    return text.IsNull() ? XString("") : text;
}
} // namespace

CCrashReportClient::CCrashReportClient(Velkor::DI::CContainer& container)
    : m_application(container), m_deviceClient(container), m_crashReportServer(container),
      m_fileStorageClient(container)
{
}

bool CCrashReportClient::ScanDirectoryForFilesToSend(CFilePath folder)
{
    if (!Velkor::CDirectoryHelper::CheckIfDirectoryExists(folder))
        return false;
    Velkor::CFileEnumerator enumerator;
    enumerator.SetRuleDirMask(".svn", false);
    enumerator.Enumerate(folder, true);
    for (const CFilePath& file : enumerator.m_storageLists.m_listFiles)
    {
        const XString name = file.GetFilename().GetAsString();
        XString type = ReportFileDump;
        if (name.StartsWith("screenshot-", true))
            type = ReportFileScreenshot;
        else if (name.StartsWith("appstate-", true))
            type = ReportFileAppStateDump;
        m_files.push_back(stReportFileEntry{file, type, true});
    }
    return true;
}

bool CCrashReportClient::AddApplicationLogFilesToSend(const std::listEx<CFilePath>& files)
{
    for (const CFilePath& file : files)
        m_files.push_back(stReportFileEntry{file, ReportFileLog, true});
    return true;
}

bool CCrashReportClient::AttachFileToSend(CFilePath path, XString type)
{
    if (!CFileHelper::CheckIfFileExists(path))
        return false;
    m_files.push_back(stReportFileEntry{path, type, true});
    return true;
}

bool CCrashReportClient::DetachFileFromSend(CFilePath path)
{
    for (stReportFileEntry& entry : m_files)
        if (entry.path == path)
            entry.enabled = false;
    return true;
}

void CCrashReportClient::EnableDisableFilesByType(XString type, bool enable)
{
    for (stReportFileEntry& entry : m_files)
        if (entry.type == type)
            entry.enabled = enable;
}

XString CCrashReportClient::SendReport()
{
    // Summary and archives go to a folder of this report alone (0700), removed when it is sent
    // or has failed.
    QTemporaryDir folder(QDir::tempPath() + "/vantor-crash-report-XXXXXX");
    if (!folder.isValid())
        VK_THROW_EXCEPTION_MSG("Can't create a temporary folder for the crash report: %ts",
                               XString(folder.errorString().toUtf8().constData()));
    m_reportFolder = CFilePath(folder.path());
    struct stFolderReset
    {
        CFilePath& folder;
        ~stFolderReset() { folder = CFilePath(); }
    } reset{m_reportFolder};

    Velkor::CJsonBuilder builder(Velkor::CJsonBuilder::enmElementObject);
    builder.attribute("email", NotNull(m_email));
    builder.attribute("message", NotNull(m_message));
    builder.attribute("application", m_application.Get().GetApplicationCode());
    builder.attribute("applicationVersion", m_application.Get().GetApplicationVersion());
    builder.attribute("deviceMachineCode", m_deviceClient.Get().GetMachineCode());
    builder.attribute("devicePcUuid", m_deviceClient.Get().GetPcUuid());
    builder.beginArray("attachments");
    SendAllFilesToCrashReport(builder);
    builder.endArray();
    builder.beginObject("customParams");
    // The crashed run's command line may hold a connection string with its password.
    builder.attribute("commandLine", Velkor::MessageCenter::MaskSecretsInText(NotNull(m_commandLine)));
    builder.endObject();
    const XString json = builder.AsString();
    return m_crashReportServer.Get().UploadCrashReport(json, m_deviceClient.Get().GetIpAddress());
}

void CCrashReportClient::SendAllFilesToCrashReport(Velkor::CJsonBuilder& builder)
{
    CreateReportSummaryFile();
    for (const stReportFileType& type : ReportFileTypes)
        SendFilesWithTypeToCrashReporter(builder, type.type, type.zipTogether);
}

void CCrashReportClient::CreateReportSummaryFile()
{
    XString summary("Files contained in this report: \n\n");
    for (const stReportFileEntry& entry : m_files)
    {
        // A listed file that is gone (an earlier summary, a log removed since) has no size or time.
        const bool exists = CFileHelper::CheckIfFileExists(entry.path);
        const long size = exists ? static_cast<long>(CFileHelper::GetFileSize(entry.path)) : 0;
        const Velkor::CTime time = exists ? CFileHelper::GetLastModifiedTime(entry.path) : Velkor::CTime();
        summary.AppendFormat("[%ts] file: [%ts], size: [%d], createdAt: [%ts], enabled: %d\n",
                             TranslateFileTypeToString(entry.type), entry.path.GetFilename().GetAsString(), size,
                             time.ToString("%Y-%m-%d %H:%M:%S%F"), entry.enabled ? 1 : 0);
    }
    const CFilePath file(m_reportFolder, CFilePath("crash-report-summary.txt"));
    if (!CFileHelper::SaveStringToFileUTF8(file, summary))
        VK_THROW_EXCEPTION_MSG("Can't write crash report summary [%ts]", file);
    AttachFileToSend(file, ReportFileSummary);
}

void CCrashReportClient::SendFilesWithTypeToCrashReporter(Velkor::CJsonBuilder& builder, XString type, bool zipTogether)
{
    Velkor::TlistPaths files;
    for (const stReportFileEntry& entry : m_files)
        if (entry.enabled && entry.type == type && CFileHelper::CheckIfFileExists(entry.path))
            files.push_back(entry.path);
    if (files.empty())
        return;

    auto attach = [&](const XString& identifier) {
        builder.beginObject(XString());
        builder.attribute("uuid", identifier);
        builder.attribute("type", type);
        builder.endObject();
    };
    if (zipTogether)
    {
        const CFilePath archive(m_reportFolder, CFilePath(TranslateFileTypeToString(type) + ".zip"));
        if (!Velkor::CCompressionHelper::CompressFilesToZipArchive(archive, files, CFilePath()))
            VK_THROW_EXCEPTION_MSG("Can't create zip archive [%ts] for the crash report", archive);
        attach(CheckedIdentifier(m_fileStorageClient.UploadFileZipped(archive), archive));
        CFileHelper::DeleteFile(archive, true);
        return;
    }
    for (const CFilePath& file : files)
        attach(CheckedIdentifier(m_fileStorageClient.UploadFileZipped(file), file));
}

XString CCrashReportClient::CheckedIdentifier(const XString& identifier, const CFilePath& path) const
{
    if (identifier.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("The file storage gave no identifier for [%ts]: the crash report is not sent", path);
    return identifier;
}

void CCrashReportClient::DeleteSentFilesFromDisk()
{
    for (const stReportFileEntry& entry : m_files)
        if (IsOneOf(entry.type, {ReportFileDump, ReportFileLog, ReportFileScreenshot}))
        {
            try
            {
                CFileHelper::DeleteFile(entry.path, false);
            }
            catch (...)
            {
                // One file that can't be deleted does not stop the others.
            }
        }
}

XString CCrashReportClient::TranslateFileTypeToString(XString type)
{
    for (const stReportFileType& known : ReportFileTypes)
        if (type == known.type)
            return known.word;
    return "unknown";
}
} // namespace Orvane
