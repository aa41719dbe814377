#pragma once

// One update check through the update client, on a thread of its own or on the caller's, and
// whether the release the server offers is newer than the running version.

#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/updateClient.h"

#include <QObject>
#include <QThread>

namespace Services
{
class CVersionChecker;

class CVersionCheckerThread : public QThread
{
    Q_OBJECT

public:
    CVersionCheckerThread(CVersionChecker& checker, Orvane::IApplicationServerPublic::TenmVersionType type);

    // Never raises: a failed check is logged and emits nothing.
    void run() override;

signals:
    void DownloadComplete();

private:
    CVersionChecker& m_checker;
    Orvane::IApplicationServerPublic::TenmVersionType m_type;
};

class CVersionChecker : public QObject
{
    Q_OBJECT

public:
    CVersionChecker(Orvane::CUpdateClient& client, const Velkor::DI::CContainer& container);
    // Waits up to 30 s for a running check thread, then terminates it.
    ~CVersionChecker() override;

    // "beta" and "alpha" (any case) ask for those releases, any other text for full ones. While an
    // earlier threaded check still runs, nothing new is started.
    void CheckForNewVersion(XString minimalVersionType, bool connectDownloadSignal, bool inThread);
    bool IsLatestVersionAlreadyChecked();
    bool IsNewVersionAvailable();

    Orvane::CUpdateClient& GetUpdateClient() { return m_client; }
    // The remembered thread of a threaded check, or null.
    CVersionCheckerThread* GetCheckerThread() const { return m_checkerThread; }

    static Orvane::IApplicationServerPublic::TenmVersionType VersionTypeFromText(const XString& text);

signals:
    void onNewVersionAvailable();
    void onNewVersionChecked();
    XString GetNewVersionPortableFile();
    void onVersionInfoDownloaded();

private:
    Orvane::CUpdateClient& m_client;
    const Velkor::DI::CContainer& m_container;
    Velkor::DI::CInjected<Orvane::IApplication, Velkor::DI::InjectedLazy> m_application;
    CVersionCheckerThread* m_checkerThread = nullptr;
};
} // namespace Services
