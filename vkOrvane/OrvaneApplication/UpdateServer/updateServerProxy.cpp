#include "vkOrvane/OrvaneApplication/UpdateServer/updateServerProxy.h"

#include "vkCore/vkString/Helpers/StringHelper.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkCryptopp/cryptoppInternalsSymetric.h"

#include <string>

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

namespace
{
const long NoCustomDataId = Velkor::kNullInteger;

XString Decimal(long value)
{
    return XString(std::to_string(value).c_str());
}
} // namespace

XString CUpdateServerProxy::CheckForNewVersionAsJson(XString appCode, XString appVersionCode, XString machineCode,
                                                     XString installationCode, XString ipAddress, XString os,
                                                     long osVersion, long osBit,
                                                     IApplicationServerPublic::TenmVersionType minimalVersionType,
                                                     XString targetRequest, long customDataId, XString osDetails)
{
    const XString versionType = IApplicationServerPublic::TranslateVersionTypeToString(minimalVersionType);
    const XString agentHash = String::CStringHelper::EncodeStringToBase64(
        Velkor::CCryptoInternalSymetricHelper::AesEncryptDataSimplified(osDetails, machineCode));

    stParams params;
    params.values["app-code"] = appCode;
    params.values["app-version-code"] = appVersionCode;
    params.values["machine-code"] = machineCode;
    params.values["installation-code"] = installationCode;
    params.values["ip-address"] = ipAddress;
    params.values["os"] = os;
    params.values["os-bit"] = Decimal(osBit);
    params.values["os-version"] = Decimal(osVersion);
    params.values["os-agent-hash"] = agentHash;
    params.values["minimal-version-type"] = versionType;
    params.values["custom-data-id"] =
        customDataId == NoCustomDataId ? XString(XString::GetNullString()) : Decimal(customDataId);
    params.values["target-request"] = targetRequest;

    return SendWithParams("check-new-version", POST, params);
}
} // namespace RemoteService
} // namespace Orvane
