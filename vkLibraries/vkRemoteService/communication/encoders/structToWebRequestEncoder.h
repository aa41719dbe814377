#pragma once

// The HTTP form of requests and responses: method, URL path, headers and body.

#include "vkLibraries/vkRemoteService/communication/encoders/requestResponseEncoder.h"
#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

namespace Velkor
{
namespace RemoteService
{
typedef std::mapEx<XString, XString, less_XString_NoCase> TmapWebRequestHeaders;

class CStructToWebRequestEncoder : public IRequestResponseEncoder
{
public:
    enum TenmUnorderedProcessing
    {
        UNORDERED_IGNORE = 0,
        UNORDERED_AS_JSON = 1,
    };

    explicit CStructToWebRequestEncoder(const XString& namedParamsPrefix = XString())
        : m_namedParamsPrefix(namedParamsPrefix)
    {
    }

    XString GetEncoderName() const override { return "WebRequestEncoder-1.0 "; }

    bool EncodeRequestToWebRequest(const stRemoteServiceRequest& request, XString& method, XString& urlPath,
                                   XString& body, TmapWebRequestHeaders& headers,
                                   TenmUnorderedProcessing unordered) const;
    bool DecodeWebRequestToRequest(const XString& method, const XString& urlPath, const XString& body,
                                   const TmapWebRequestHeaders& headers, stRemoteServiceRequest& request) const;
    bool EncodeResponseToWebRequest(const stRemoteServiceResponse& response, long long& statusCode, XString& reason,
                                    XString& contentType, XString& body, TmapWebRequestHeaders& headers) const;
    bool DecodeWebResponseToResponse(long long statusCode, const XString& reason, const XString& contentType,
                                     const XString& body, const TmapWebRequestHeaders& headers,
                                     stRemoteServiceResponse& response) const;

    XString ConverOrderedParamsToUrl(const stParams& params) const;
    XString ConvertNammedParamsToHeaders(const stParams& params, TmapWebRequestHeaders& headers,
                                         const XString& namePrefix, const XString& skipPrefix) const;
    XString ConverUnorderedParamsToJson(const stParams& params) const;
    void ConvertUrlToUnnammedParams(const XString& urlPath, stRemoteServiceRequest& request) const;
    void ConverHeadersToNammedParams(const TmapWebRequestHeaders& headers, stRemoteServiceStructBase& record) const;
    void ConvertJsonToParams(const XString& body, stRemoteServiceRequest& request) const;

protected:
    XString m_namedParamsPrefix;
};
} // namespace RemoteService
} // namespace Velkor
