#pragma once

// The console announcement of a new version: prints it with its change log, downloads the
// update archive with a progress line, installs it through the self-updater and the apply run,
// and asks for a restart when that succeeded. It asks nothing.

#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <QObject>

#include <memory>

namespace Orvane
{
class CUpdateClient;
}

namespace Velkor
{
namespace QtExt
{
class CHttpProtocol;
}
} // namespace Velkor

namespace Services
{
class CConsoleNewVersionAvailable : public QObject
{
    Q_OBJECT

public:
    // Deletes an archive left by an earlier run (a failure to delete raises).
    CConsoleNewVersionAvailable();
    ~CConsoleNewVersionAvailable() override;

    // Empty when nothing was installed; "restart-app" = "true" after a successful update.
    Velkor::Services::XDataCommandResult exec();
    bool DownloadUpdate();
    bool UpdateApplication();

public slots:
    void onHttpDownload(qint64 bytesRead, qint64 bytesTotal);
    void onHttpDownloadComplete();
    void onHttpDownloadAborted();

private:
    std::unique_ptr<Velkor::QtExt::CHttpProtocol> m_http;
    Velkor::CFilePath m_appDir;
    Velkor::CFilePath m_workDir;
    Velkor::CFilePath m_archive;
    int m_progress = 0;
    Orvane::CUpdateClient& m_client;
};
} // namespace Services
