#include "vkOrvane/OrvaneApplication/UpdateServer/updateClient.h"

#include "vkCore/vkJsonManipulator/JsonManipulator.h"

#include <QMutexLocker>

namespace Orvane
{
CUpdateClient::CUpdateClient(Velkor::DI::CContainer& container)
    : m_application(container), m_deviceClient(container), m_updateServer(container), m_latestAppVersion(""),
      m_changeLog(""), m_comment(""), m_downloadInstaller(""), m_downloadPortable(""), m_zipArchiveSignature("")
{
}

void CUpdateClient::CheckForNewVersion(IApplicationServerPublic::TenmVersionType minimalVersionType)
{
    m_checked = true;

    IApplication& application = m_application.Get();
    const XString appCode = application.GetApplicationCode();
    const XString appVersion = application.GetApplicationVersion();
    IDeviceClient& device = m_deviceClient.Get();
    const XString machineCode = device.GetMachineCode();
    const XString installationCode = device.GetPcUuid();
    const XString os = device.GetOs();
    const long osVersion = device.GetOsVersion();
    const long osBit = device.GetOsBit();
    const XString ipAddress = device.GetIpAddress();
    const XString osDetails = device.GetOsDetails(true);

    const XString answer = m_updateServer.Get().CheckForNewVersionAsJson(
        appCode, appVersion, machineCode, installationCode, ipAddress, os, osVersion, osBit, minimalVersionType, "app",
        m_customDataId, osDetails);

    Velkor::CJsonManipulator json(answer, Velkor::CJsonManipulator::enmParserRapidJson);
    const XString latest = json.GetStringValue("applicationVersion");
    const XString comment = json.GetStringValue("comment");
    const XString changeLog = json.GetStringValue("changeLog");
    const XString zipArchive = json.GetStringValue("urlZipArchive");
    const XString installer = json.GetStringValue("urlInstaller");
    const XString signature = json.GetStringValue("zipArchiveSignature");
    const XString createdAt = json.GetStringValue("createdAt");
    const Velkor::CTime created = createdAt.IsNullOrEmpty()
                                      ? Velkor::CTime()
                                      : Velkor::CTime::FromString(createdAt.GetString(), "%Y-%m-%d %H:%M:%S%F");

    QMutexLocker lock(&m_mutex);
    m_latestAppVersion = latest;
    m_comment = comment;
    m_changeLog = changeLog;
    m_downloadPortable = zipArchive;
    m_downloadInstaller = installer;
    m_zipArchiveSignature = signature;
    m_createdAt = created;
}

XString CUpdateClient::Guarded(const XString& field)
{
    QMutexLocker lock(&m_mutex);
    return field;
}

bool CUpdateClient::IsNewVersionChecked()
{
    QMutexLocker lock(&m_mutex);
    return m_checked;
}

XString CUpdateClient::GetLatestAppVersion()
{
    return Guarded(m_latestAppVersion);
}

XString CUpdateClient::GetChangeLog()
{
    return Guarded(m_changeLog);
}

XString CUpdateClient::GetComment()
{
    return Guarded(m_comment);
}

XString CUpdateClient::GetDownloadInstaller()
{
    return Guarded(m_downloadInstaller);
}

XString CUpdateClient::GetDownloadPortable()
{
    return Guarded(m_downloadPortable);
}

XString CUpdateClient::GetZipArchiveSignature()
{
    return Guarded(m_zipArchiveSignature);
}

Velkor::CTime CUpdateClient::GetRequiredMaintenance()
{
    QMutexLocker lock(&m_mutex);
    return m_createdAt;
}
} // namespace Orvane
