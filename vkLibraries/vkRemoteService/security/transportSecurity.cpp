#include "vkLibraries/vkRemoteService/security/transportSecurity.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace RemoteService
{
const char* const g_securityKeyPassword = "VK-Password";
const char* const g_securityKeyVormiApi = "X-Vormi-APIKEY";
const char* const g_securityKeyApiKey = "apikey";
const char* const g_securityKeyRemoteIp = "VK-RemoteIp";

XString CRemoteServiceApiKeySecurity::strMasterPassword;

CNoSecurity& CNoSecurity::GetStatic()
{
    static CNoSecurity security;
    return security;
}

void CRemoteProxyApiKeySecurity::OnRequestSend(stRemoteServiceRequest& request) const
{
    request.metadata[g_securityKeyPassword] = m_apiKey;
}

CRemoteServiceApiKeySecurity::CRemoteServiceApiKeySecurity(const XString& apiKey)
{
    if (!apiKey.IsNullOrEmpty())
        m_apiKeys.insert(apiKey);
}

void CRemoteServiceApiKeySecurity::OnRequestNoValidation(const stRemoteServiceRequest& request) const
{
    const_cast<stRemoteServiceRequest&>(request).metadata.Erase(g_securityKeyPassword);
}

void CRemoteServiceApiKeySecurity::OnRequestWithValidation(const stRemoteServiceRequest& request) const
{
    XString key("");
    if (request.params.Exists(g_securityKeyPassword))
        key = request.params[g_securityKeyPassword];
    else if (request.metadata.Exists(g_securityKeyPassword))
        key = request.metadata[g_securityKeyPassword];
    else if (request.metadata.Exists(g_securityKeyVormiApi))
        key = request.metadata[g_securityKeyVormiApi];
    else if (request.metadata.Exists(g_securityKeyApiKey))
        key = request.metadata[g_securityKeyApiKey];

    const bool accepted = m_apiKeys.count(key) > 0 || (!strMasterPassword.IsNullOrEmpty() && key == strMasterPassword);
    if (!accepted)
        VK_THROW_EXCEPTION(
            CException() << exception_formatted_message("Authentization error. Can't execute protected method [%s.%s].",
                                                        request.service, request.command)
                         << response_return_code(403));
    stRemoteServiceRequest& changed = const_cast<stRemoteServiceRequest&>(request);
    changed.params.Erase(g_securityKeyPassword);
    changed.metadata.Erase(g_securityKeyPassword);
}

void CRemoteServiceApiKeySecurity::SignRequest(stRemoteServiceRequest& request) const
{
    if (!strMasterPassword.IsNullOrEmpty())
        request.metadata[g_securityKeyPassword] = strMasterPassword;
}

void CRemoteServiceIpFilterOrApiKeySecurity::OnRequestWithValidation(const stRemoteServiceRequest& request) const
{
    const XString address = request.metadata.GetWithDefault(g_securityKeyRemoteIp, XString(""));
    if (!address.IsNullOrEmpty() && m_allowedAddresses.count(address) > 0)
        return;
    CRemoteServiceApiKeySecurity::OnRequestWithValidation(request);
}
} // namespace RemoteService
} // namespace Velkor
