#pragma once

// The maker's release service: applications, their versions and release files, a version's
// release type and change log.

#include "vkCore/vkString/vkString.h"

namespace Orvane
{
class IApplicationServerPublic
{
public:
    enum TenmVersionType
    {
        VersionTypeNone = 0,
        VersionTypeAlpha = 1,
        VersionTypeBeta = 2,
        VersionTypeFull = 3,
    };

    virtual ~IApplicationServerPublic() = default;

    virtual XString RegisterApplicationAsJson(XString appName, XString appCode) = 0;
    virtual XString RegisterApplicationVersionAsJson(XString appCode, XString versionCode) = 0;
    virtual XString GetApplicationVersionInfoAsJson(XString appCode, XString versionCode) = 0;
    virtual bool ChangeApplicationVersionTypeByString(XString appCode, XString versionCode, TenmVersionType type) = 0;
    virtual XString RegisterApplicationReleaseFileAsJson(XString appCode, XString versionCode, XString url, long size,
                                                         XString os, long osVersion, long osBit, XString fileType) = 0;
    virtual void ClearAllApplicationReleaseFiles(XString appCode, XString versionCode) = 0;

    // "none", "alpha", "beta" or "full"; raises "Unknown version type" for any other value.
    static XString TranslateVersionTypeToString(TenmVersionType type);
};
} // namespace Orvane
