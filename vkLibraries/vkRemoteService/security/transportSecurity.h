#pragma once

// Who may call a protected command: the client half signs outgoing requests, the server half
// checks incoming ones and signs requests the server makes itself.

#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

#include <boost/exception/error_info.hpp>

#include <set>

namespace Velkor
{
namespace RemoteService
{
// Status code the service container answers with instead of 500.
struct tag_response_return_code;
typedef boost::error_info<tag_response_return_code, int> response_return_code;

// Metadata keys of the call security.
extern const char* const g_securityKeyPassword; // "VK-Password"
extern const char* const g_securityKeyVormiApi; // "X-Vormi-APIKEY"
extern const char* const g_securityKeyApiKey;   // "apikey"
extern const char* const g_securityKeyRemoteIp; // "VK-RemoteIp", written by server transports only

class ITransportSecurityProxy
{
public:
    virtual void OnRequestSend(stRemoteServiceRequest& request) const = 0;
    virtual ~ITransportSecurityProxy() = default;
};

// The checks may remove credential entries from the request they get as read-only.
class ITransportSecurityService
{
public:
    virtual void OnRequestNoValidation(const stRemoteServiceRequest& request) const = 0;
    // Refuses by raising.
    virtual void OnRequestWithValidation(const stRemoteServiceRequest& request) const = 0;
    virtual void SignRequest(stRemoteServiceRequest& request) const = 0;
    virtual ~ITransportSecurityService() = default;
};

class CNoSecurity : public ITransportSecurityProxy, public ITransportSecurityService
{
public:
    void OnRequestSend(stRemoteServiceRequest&) const override {}
    void OnRequestNoValidation(const stRemoteServiceRequest&) const override {}
    void OnRequestWithValidation(const stRemoteServiceRequest&) const override {}
    void SignRequest(stRemoteServiceRequest&) const override {}

    static CNoSecurity& GetStatic();
};

class CRemoteProxyApiKeySecurity : public ITransportSecurityProxy
{
public:
    explicit CRemoteProxyApiKeySecurity(const XString& apiKey) : m_apiKey(apiKey) {}
    void OnRequestSend(stRemoteServiceRequest& request) const override;

private:
    XString m_apiKey;
};

class CRemoteServiceApiKeySecurity : public ITransportSecurityService
{
public:
    // An empty or null key accepts nothing but the master password.
    explicit CRemoteServiceApiKeySecurity(const XString& apiKey);

    void OnRequestNoValidation(const stRemoteServiceRequest& request) const override;
    void OnRequestWithValidation(const stRemoteServiceRequest& request) const override;
    void SignRequest(stRemoteServiceRequest& request) const override;

    // Set once at start-up by the application, before any server transport runs; while it is
    // empty it opens nothing. The system holds no value of its own.
    static XString strMasterPassword;

protected:
    std::set<XString> m_apiKeys;
};

// Callers from the allowed addresses pass without a key.
class CRemoteServiceIpFilterOrApiKeySecurity : public CRemoteServiceApiKeySecurity
{
public:
    CRemoteServiceIpFilterOrApiKeySecurity(const XString& apiKey, const std::set<XString>& allowedAddresses)
        : CRemoteServiceApiKeySecurity(apiKey), m_allowedAddresses(allowedAddresses)
    {
    }
    void OnRequestWithValidation(const stRemoteServiceRequest& request) const override;

private:
    std::set<XString> m_allowedAddresses;
};
} // namespace RemoteService
} // namespace Velkor
