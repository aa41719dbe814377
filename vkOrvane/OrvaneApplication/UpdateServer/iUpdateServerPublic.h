#pragma once

// The update server as its clients see it.

#include "vkOrvane/OrvaneApplication/ApplicationServer/iApplicationServerPublic.h"

namespace Orvane
{
class IUpdateServerPublic
{
public:
    virtual ~IUpdateServerPublic() = default;

    // The server's JSON answer about the newest release of the given type or better.
    virtual XString CheckForNewVersionAsJson(XString appCode, XString appVersionCode, XString machineCode,
                                             XString installationCode, XString ipAddress, XString os, long osVersion,
                                             long osBit,
                                             Orvane::IApplicationServerPublic::TenmVersionType minimalVersionType,
                                             XString targetRequest, long customDataId, XString osDetails) = 0;
};
} // namespace Orvane
