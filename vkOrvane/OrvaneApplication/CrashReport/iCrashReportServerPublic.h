#pragma once

// The crash-report service as its clients see it.

#include "vkCore/vkString/vkString.h"

namespace Orvane
{
class ICrashReportServerPublic
{
public:
    virtual ~ICrashReportServerPublic() = default;

    virtual bool ExtractSymbolFileToRepository(XString uuid) = 0;
    // Sends the JSON report; returns the service's answer.
    virtual XString UploadCrashReport(XString jsonReport, XString ipAddress) = 0;
};
} // namespace Orvane
