#pragma once

// The client proxy of the crash-report service.

#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"
#include "vkOrvane/OrvaneApplication/CrashReport/crashReportServerDefinition.h"
#include "vkOrvane/OrvaneApplication/CrashReport/iCrashReportServerPublic.h"

namespace Orvane
{
namespace RemoteService
{
class CCrashReportServerProxy : public Velkor::RemoteService::CRemoteProxyWithDefinition<CCrashReportServerDefinition>,
                                public Orvane::ICrashReportServerPublic
{
public:
    // The transport and the security are only referred to: the caller keeps them alive.
    CCrashReportServerProxy(Velkor::RemoteService::ITransportClientInterface& transport,
                            Velkor::RemoteService::ITransportSecurityProxy& security);

    // True unless the answer is null.
    bool ExtractSymbolFileToRepository(XString uuid) override;
    XString UploadCrashReport(XString jsonReport, XString ipAddress) override;
};
} // namespace RemoteService
} // namespace Orvane
