#include "vkOrvane/OrvaneApplication/CrashReport/crashReportServerProxy.h"

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

CCrashReportServerProxy::CCrashReportServerProxy(ITransportClientInterface& transport,
                                                 ITransportSecurityProxy& security)
    : CRemoteProxyWithDefinition(transport, security)
{
}

bool CCrashReportServerProxy::ExtractSymbolFileToRepository(XString uuid)
{
    stRemoteServiceRequest request(20140725, 1);
    stRemoteServiceResponse response(20140725, 1);
    request.commandType = POST;
    request.service = GetRemoteDefinition().GetName();
    request.command = "extract-symbol-file-to-repository";
    request.params.values["uuid"] = uuid;
    return !SendRequestToServer(request, response).IsNull();
}

XString CCrashReportServerProxy::UploadCrashReport(XString jsonReport, XString ipAddress)
{
    stRemoteServiceRequest request(20140725, 1);
    stRemoteServiceResponse response(20140725, 1);
    request.commandType = POST;
    request.service = GetRemoteDefinition().GetName();
    request.command = "upload-json-report";
    request.params.values["ip-address"] = ipAddress;
    request.strRequestData = jsonReport;
    return SendRequestToServer(request, response);
}
} // namespace RemoteService
} // namespace Orvane
