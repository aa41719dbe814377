#pragma once

// Fake file-storage and crash-report services on 127.0.0.1, and the crash-report client's
// container wired to them as the crash-handler plug-in wires it.

#include "vkOrvane/OrvaneApplication/CrashReport/crashReportClient.h"
#include "vkOrvane/OrvaneApplication/CrashReport/crashReportServerProxy.h"
#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageServerProxy.h"
#include "vkOrvane/OrvaneApplication/tests/fakeUpdateService.h"
#include "vkOrvane/OrvaneApplication/tests/orvaneTestHelpers.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace VkOrvaneTest
{
// Uploads answer "id-1", "id-2", ... in arrival order, or failStatus for the upload numbered
// failUpload (1 the first); a report answers "report-ok" with reportStatus.
struct stFakeCrashReportServices : stFakeServiceBase
{
    std::atomic<int> uploads{0};
    std::atomic<int> failUpload{0};
    std::atomic<int> failStatus{500};
    std::atomic<int> reportStatus{200};
    // What the temporary folder held while each upload was answered.
    std::vector<std::string> tempListings;
    std::string tempFolder;
    Orvane::RemoteService::CFileStorageServerProxy fileStorage;
    Orvane::RemoteService::CCrashReportServerProxy crashReport;

    explicit stFakeCrashReportServices(const std::string& address = std::string())
        : stFakeServiceBase(address), fileStorage(transport, security), crashReport(transport, security)
    {
        server.Server().Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path.find("/file-storage-server/") == std::string::npos)
            {
                response.status = reportStatus;
                response.set_content("report-ok", "text/plain");
                return;
            }
            const int number = ++uploads;
            if (!tempFolder.empty())
                tempListings.push_back(
                    Shell("cd '" + tempFolder + "' && find . -mindepth 1 -printf '%p %m\\n' | sort"));
            if (number == failUpload)
            {
                response.status = failStatus;
                response.set_content("{\"state\":\"error\",\"message\":\"storage is full\"}", "application/json");
                return;
            }
            response.set_content("id-" + std::to_string(number), "text/plain");
        });
        container.Store<Orvane::ICrashReportServerPublic>(crashReport);
        container.Store<Orvane::IFileStorageServerPublic>(fileStorage);
    }
};

// A private TMPDIR while it lives.
struct stPrivateTemp
{
    QTemporaryDir folder;
    std::string previous;
    bool hadPrevious;
    stPrivateTemp() : hadPrevious(std::getenv("TMPDIR") != nullptr)
    {
        if (hadPrevious)
            previous = std::getenv("TMPDIR");
        setenv("TMPDIR", folder.path().toUtf8().constData(), 1);
    }
    ~stPrivateTemp()
    {
        if (hadPrevious)
            setenv("TMPDIR", previous.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    std::string Path() const { return folder.path().toStdString(); }
};

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// `gzip -dc` of a recorded body.
inline std::string Gunzip(const std::string& body, const std::string& folder)
{
    const std::string file = folder + "/body.gz";
    WriteFile(file, body);
    return Shell("gzip -dc '" + file + "'");
}
} // namespace VkOrvaneTest
