#pragma once

// The client transport over HTTP(S): every call is one exchange on the calling thread's libcurl
// handle.

#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"
#include "vkLibraries/vkRemoteService/communication/encoders/structToWebRequestEncoder.h"
#include "vkLibraries/vkRemoteService/transport/base/transportClientBase.h"

namespace Velkor
{
namespace RemoteService
{
class CTransportRestClient : public CTransportClientBase
{
public:
    explicit CTransportRestClient(const XString& urlAddress);
    ~CTransportRestClient() override = default;

    bool SendRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const override;
    bool SendNotification(const stRemoteServiceRequest& request) const override;
    ITransportClientInterface* Duplicate() override;
    XString GetTransportConfiguration() override { return m_urlAddress; }
    void ConnectTransport() override {}
    void DisconnectTransport() override {}
    bool IsConnected() const override { return false; }
    bool bIsRunning() const override { return true; }

    void SetUrlAddress(const XString& urlAddress) { m_urlAddress = urlAddress; }
    void SetProxySettings(const XString& server, long long port, const XString& login, const XString& password,
                          const XString& loginAndPassword);

    void ConvertServiceRequestToHttpRequest(const stRemoteServiceRequest& request, stHttpRequest& http) const;
    void ConvertHttpResponseToServiceResponse(stHttpResponse& http, stRemoteServiceResponse& response) const;

protected:
    void PrepareHttpRequest(const stRemoteServiceRequest& request, stHttpRequest& http) const;

    CStructToWebRequestEncoder m_encoder;
    XString m_urlAddress;
    XString m_proxyServer;
    XString m_proxyLogin;
    XString m_proxyPassword;
    long long m_proxyPort;
};
} // namespace RemoteService
} // namespace Velkor
