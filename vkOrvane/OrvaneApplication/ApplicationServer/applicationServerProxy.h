#pragma once

// The client proxy of the release service.

#include "vkOrvane/OrvaneApplication/ApplicationServer/applicationServerDefinition.h"
#include "vkOrvane/OrvaneApplication/ApplicationServer/iApplicationServerPublic.h"
#include "vkOrvane/OrvaneApplication/serverProxy.h"

namespace Orvane
{
namespace RemoteService
{
class CApplicationServerProxy : public CServerProxy<CApplicationServerDefinition, Orvane::IApplicationServerPublic>
{
public:
    using CServerProxy::CServerProxy;

    XString RegisterApplicationAsJson(XString appName, XString appCode) override;
    XString RegisterApplicationVersionAsJson(XString appCode, XString versionCode) override;
    // The codes travel as path segments: a code holding "/", "?", "#" or a blank is refused
    // before anything is sent.
    XString GetApplicationVersionInfoAsJson(XString appCode, XString versionCode) override;
    // An unknown release type raises "Unknown version type" before anything is sent.
    bool ChangeApplicationVersionTypeByString(XString appCode, XString versionCode, TenmVersionType type) override;
    XString RegisterApplicationReleaseFileAsJson(XString appCode, XString versionCode, XString url, long size,
                                                 XString os, long osVersion, long osBit, XString fileType) override;
    void ClearAllApplicationReleaseFiles(XString appCode, XString versionCode) override;
};
} // namespace RemoteService
} // namespace Orvane
