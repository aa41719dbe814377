#include "vkOrvane/OrvaneApplication/ApplicationServer/applicationServerProxy.h"

#include "vkCore/vkExceptions/exception.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

namespace
{
XString Number(long value)
{
    return XString(std::to_string(value).c_str());
}

XString Send(const CApplicationServerProxy& proxy, const char* command, TenmCommandType type,
             std::initializer_list<std::pair<const char*, XString>> values)
{
    stRemoteServiceRequest request(20140725, 1);
    stRemoteServiceResponse response(20140725, 1);
    request.commandType = type;
    request.service = proxy.GetRemoteDefinition().GetName();
    request.command = command;
    for (const auto& value : values)
        request.params.values[value.first] = value.second;
    return proxy.SendRequestToServer(request, response);
}

void CheckPathSegment(const char* name, const XString& value)
{
    if (!value.IsNull() && std::strpbrk(value.GetString(), "/?# \t\r\n") != nullptr)
        VK_THROW_EXCEPTION_MSG("The %s [%ts] can't stand in a request path: it holds \"/\", \"?\", \"#\" or a blank",
                               name, value);
}
} // namespace

CApplicationServerProxy::CApplicationServerProxy(ITransportClientInterface& transport,
                                                 ITransportSecurityProxy& security)
    : CRemoteProxyWithDefinition(transport, security)
{
}

XString CApplicationServerProxy::RegisterApplicationAsJson(XString appName, XString appCode)
{
    return Send(*this, "register-application", POST, {{"app-name", appName}, {"app-code", appCode}});
}

XString CApplicationServerProxy::RegisterApplicationVersionAsJson(XString appCode, XString versionCode)
{
    return Send(*this, "register-application-version", POST, {{"app-code", appCode}, {"version-code", versionCode}});
}

XString CApplicationServerProxy::GetApplicationVersionInfoAsJson(XString appCode, XString versionCode)
{
    CheckPathSegment("application code", appCode);
    CheckPathSegment("version code", versionCode);
    return Send(*this, "get-application-version-info", GET, {{"app-code", appCode}, {"version-code", versionCode}});
}

bool CApplicationServerProxy::ChangeApplicationVersionTypeByString(XString appCode, XString versionCode,
                                                                   TenmVersionType type)
{
    const XString typeText = TranslateVersionTypeToString(type);
    const XString answer = Send(*this, "change-application-version-type", POST,
                                {{"app-code", appCode}, {"version-code", versionCode}, {"version-type", typeText}});
    return !answer.IsNullOrEmpty() && answer.AsBool(false);
}

XString CApplicationServerProxy::RegisterApplicationReleaseFileAsJson(XString appCode, XString versionCode, XString url,
                                                                      long size, XString os, long osVersion, long osBit,
                                                                      XString fileType)
{
    return Send(*this, "register-application-release-file", POST,
                {{"app-code", appCode},
                 {"version-code", versionCode},
                 {"url", url},
                 {"size", Number(size)},
                 {"os", os},
                 {"os-version", Number(osVersion)},
                 {"os-bit", Number(osBit)},
                 {"file-type", fileType}});
}

void CApplicationServerProxy::ClearAllApplicationReleaseFiles(XString appCode, XString versionCode)
{
    Send(*this, "clear-application-release-files", POST, {{"app-code", appCode}, {"version-code", versionCode}});
}
} // namespace RemoteService
} // namespace Orvane
