#include "vkOrvane/OrvaneApplication/CrashReport/crashReportServerProxy.h"

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

bool CCrashReportServerProxy::ExtractSymbolFileToRepository(XString uuid)
{
    return !SendCommand("extract-symbol-file-to-repository", POST, {{"uuid", uuid}}).IsNull();
}

XString CCrashReportServerProxy::UploadCrashReport(XString jsonReport, XString ipAddress)
{
    return SendCommand("upload-json-report", POST, {{"ip-address", ipAddress}}, jsonReport);
}
} // namespace RemoteService
} // namespace Orvane
