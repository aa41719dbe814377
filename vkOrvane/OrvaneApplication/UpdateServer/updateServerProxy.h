#pragma once

// The client proxy of the update server: one call, one "check-new-version" request.

#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/iUpdateServerPublic.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/updateServerDefinition.h"

namespace Orvane
{
namespace RemoteService
{
class CUpdateServerProxy : public Velkor::RemoteService::CRemoteProxyWithDefinition<CUpdateServerDefinition>,
                           public Orvane::IUpdateServerPublic
{
public:
    // The transport and the security are only referred to: the caller keeps them alive.
    CUpdateServerProxy(Velkor::RemoteService::ITransportClientInterface& transport,
                       Velkor::RemoteService::ITransportSecurityProxy& security);

    // Raises "Unknown version type" before sending for a type outside none..full.
    XString CheckForNewVersionAsJson(XString appCode, XString appVersionCode, XString machineCode,
                                     XString installationCode, XString ipAddress, XString os, long osVersion,
                                     long osBit, Orvane::IApplicationServerPublic::TenmVersionType minimalVersionType,
                                     XString targetRequest, long customDataId, XString osDetails) override;
};
} // namespace RemoteService
} // namespace Orvane
