#pragma once

// Registers applications, versions and release files with the release service registered in
// the container, and reads its JSON answers.

#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkOrvane/OrvaneApplication/ApplicationServer/iApplicationServerPublic.h"

namespace Orvane
{
class CApplicationClient
{
public:
    explicit CApplicationClient(Velkor::DI::CContainer& container);
    virtual ~CApplicationClient() = default;

    virtual bool RegisterApplication(XString appName, XString appCode);
    virtual bool RegisterApplicationVersion(XString appCode, XString versionCode);
    // The file's URL is the application's download address, the version and the file's name;
    // false when the answer carries no "id".
    virtual bool RegisterApplicationReleaseFile(XString appCode, XString versionCode, long size, XString os,
                                                long osVersion, long osBit, XString fileType, Velkor::CFilePath file);
    virtual bool ChangeApplicationVersionTypeByString(XString appCode, XString versionCode,
                                                      IApplicationServerPublic::TenmVersionType type);
    virtual XString GetApplicationVersionChangeLog(XString appCode, XString versionCode);

    // The download address of an application: the setting
    // cfg/application-server/download-host/<code> when there is one, otherwise the pattern of
    // cfg/application-server/download-host-pattern with the code in place of %s.
    static XString GetDownloadBaseAddress(const XString& appCode);

private:
    Velkor::DI::CInjected<IApplicationServerPublic, Velkor::DI::InjectedRequired> m_server;
    XString m_appCode;
    XString m_rsaPublic;
    XString m_rsaPrivate;
    XString m_aes;
    XString m_appRandomVector;
    XString m_versionCode;
    XString m_versionRandomVector;
};
} // namespace Orvane
