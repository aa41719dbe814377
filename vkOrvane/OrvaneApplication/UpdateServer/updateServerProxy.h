#pragma once

// The client proxy of the update server: one call, one "check-new-version" request.

#include "vkOrvane/OrvaneApplication/UpdateServer/iUpdateServerPublic.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/updateServerDefinition.h"
#include "vkOrvane/OrvaneApplication/serverProxy.h"

namespace Orvane
{
namespace RemoteService
{
class CUpdateServerProxy : public CServerProxy<CUpdateServerDefinition, Orvane::IUpdateServerPublic>
{
public:
    using CServerProxy::CServerProxy;

    // Raises "Unknown version type" before sending for a type outside none..full.
    XString CheckForNewVersionAsJson(XString appCode, XString appVersionCode, XString machineCode,
                                     XString installationCode, XString ipAddress, XString os, long osVersion,
                                     long osBit, Orvane::IApplicationServerPublic::TenmVersionType minimalVersionType,
                                     XString targetRequest, long customDataId, XString osDetails) override;
};
} // namespace RemoteService
} // namespace Orvane
