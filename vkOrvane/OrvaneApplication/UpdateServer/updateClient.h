#pragma once

// Asks the update server for the newest release and keeps its answer for the run.

#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkTime/time/time.h"
#include "vkOrvane/OrvaneApplication/ApplicationServer/iApplicationServerPublic.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/iUpdateServerPublic.h"
#include "vkOrvane/OrvaneApplication/applicationEnvironment/iApplication.h"
#include "vkOrvane/OrvaneApplication/deviceClient/iDeviceClient.h"

#include <QMutex>

namespace Orvane
{
class CUpdateClient
{
public:
    explicit CUpdateClient(Velkor::DI::CContainer& container);

    // Counts as checked even when the request fails; a failure propagates and keeps the answer.
    void CheckForNewVersion(IApplicationServerPublic::TenmVersionType minimalVersionType);

    bool IsNewVersionChecked();
    XString GetLatestAppVersion();
    XString GetChangeLog();
    XString GetComment();
    XString GetDownloadInstaller();
    XString GetDownloadPortable();
    // The Base64 Ed25519 signature of the zip archive's bytes, null when the answer has none.
    XString GetZipArchiveSignature();
    Velkor::CTime GetRequiredMaintenance();

private:
    // A copy of an answer field, read under the mutex.
    XString Guarded(const XString& field);

    Velkor::DI::CInjected<IApplication, Velkor::DI::InjectedRequired> m_application;
    Velkor::DI::CInjected<IDeviceClient, Velkor::DI::InjectedRequired> m_deviceClient;
    Velkor::DI::CInjected<IUpdateServerPublic, Velkor::DI::InjectedRequired> m_updateServer;

    long m_customDataId = Velkor::kNullInteger;
    bool m_checked = false;
    XString m_latestAppVersion;
    XString m_changeLog;
    XString m_comment;
    XString m_downloadInstaller;
    XString m_downloadPortable;
    XString m_zipArchiveSignature;
    Velkor::CTime m_createdAt;
    QMutex m_mutex;
};
} // namespace Orvane
