#pragma once

// The client proxy of the crash-report service.

#include "vkOrvane/OrvaneApplication/CrashReport/crashReportServerDefinition.h"
#include "vkOrvane/OrvaneApplication/CrashReport/iCrashReportServerPublic.h"
#include "vkOrvane/OrvaneApplication/serverProxy.h"

namespace Orvane
{
namespace RemoteService
{
class CCrashReportServerProxy : public CServerProxy<CCrashReportServerDefinition, Orvane::ICrashReportServerPublic>
{
public:
    using CServerProxy::CServerProxy;

    // True unless the answer is null.
    bool ExtractSymbolFileToRepository(XString uuid) override;
    XString UploadCrashReport(XString jsonReport, XString ipAddress) override;
};
} // namespace RemoteService
} // namespace Orvane
