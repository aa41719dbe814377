#include "vkOrvane/OrvaneApplication/ApplicationServer/applicationServerProxy.h"

#include "vkCore/vkExceptions/exception.h"

#include <cstring>
#include <string>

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

void CheckPathSegment(const char* name, const XString& value)
{
    if (!value.IsNull() && std::strpbrk(value.GetString(), "/?# \t\r\n") != nullptr)
        VK_THROW_EXCEPTION_MSG("The %s [%ts] can't stand in a request path: it holds \"/\", \"?\", \"#\" or a blank",
                               name, value);
}
} // namespace

XString CApplicationServerProxy::RegisterApplicationAsJson(XString appName, XString appCode)
{
    return SendCommand("register-application", POST, {{"app-name", appName}, {"app-code", appCode}});
}

XString CApplicationServerProxy::RegisterApplicationVersionAsJson(XString appCode, XString versionCode)
{
    return SendCommand("register-application-version", POST, {{"app-code", appCode}, {"version-code", versionCode}});
}

XString CApplicationServerProxy::GetApplicationVersionInfoAsJson(XString appCode, XString versionCode)
{
    CheckPathSegment("application code", appCode);
    CheckPathSegment("version code", versionCode);
    return SendCommand("get-application-version-info", GET, {{"app-code", appCode}, {"version-code", versionCode}});
}

bool CApplicationServerProxy::ChangeApplicationVersionTypeByString(XString appCode, XString versionCode,
                                                                   TenmVersionType type)
{
    const XString typeText = TranslateVersionTypeToString(type);
    const XString answer =
        SendCommand("change-application-version-type", POST,
                    {{"app-code", appCode}, {"version-code", versionCode}, {"version-type", typeText}});
    return !answer.IsNullOrEmpty() && answer.AsBool(false);
}

XString CApplicationServerProxy::RegisterApplicationReleaseFileAsJson(XString appCode, XString versionCode, XString url,
                                                                      long size, XString os, long osVersion, long osBit,
                                                                      XString fileType)
{
    return SendCommand("register-application-release-file", POST,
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
    SendCommand("clear-application-release-files", POST, {{"app-code", appCode}, {"version-code", versionCode}});
}
} // namespace RemoteService
} // namespace Orvane
