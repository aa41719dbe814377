#pragma once

// One HTTP(S) exchange over libcurl, with a libcurl handle per thread and server certificates
// verified against the compiled-in bundle; text helpers for URLs and form data.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/vkString.h"

typedef struct ssl_ctx_st SSL_CTX;

namespace Velkor
{

struct stHttpRequest
{
    XString method = "GET";
    XString url;
    XString postData;
    std::mapEx<XString, XString> headers;
    XString proxyServer = String::NullString();
    long long proxyPort = Velkor::kNullInteger;
    XString proxyLogin;
    XString proxyPassword;
    long long timeoutSeconds = 30;
    bool followLocation = true;
    bool verifyCertificates = true;
    CFilePath cookieFile;
    long long attempts = 1;
    bool retryOnTimeout = false;

    explicit stHttpRequest(const char* requestUrl) : url(requestUrl) {}
};

struct stHttpResponse
{
    XString headersText;
    XString body;
    long long statusCode = 0;
};

class CCurlNetworkHelper
{
public:
    static bool SendHttpRequest(stHttpRequest& request, stHttpResponse& response);
    static XString DownloadString(const XString& url);
    static XString UrlEncode(const XString& text);
    static XString UrlDecode(const XString& text);
    // The URL names a host under the reserved ".invalid" domain, or that name itself.
    static bool IsReservedInvalidHost(const XString& url);
    static bool HasHttpsSupport();
    static XString ConvertMapOfParamsToPostParams(const std::mapEx<XString, XString>& params);
    static XString ConvertMapOfParamsToBase64Buffer(const std::mapEx<XString, XString>& params);
    static std::mapEx<XString, XString> ConvertResponseHeadersToMapOfParams(const XString& headersText);
};

struct stCurlPerThreadStorage
{
    void* handle = nullptr;
    ~stCurlPerThreadStorage();
};

struct stCurlGlobalSingleton
{
    static void* GetCurlHandle();
};

struct stOpenSslGlobalInitter
{
    static void InitializeOpenSslThreads();
    static void DeinitializeOpenSslThrads();
    static void lock_callback(int mode, int n, const char* file, int line);
    static unsigned long thread_id();
    // The compiled-in PEM bundle; defined in a unit of its own (curlCaCertBundle.cpp).
    static const XString& GetGlobalCaCert();
    static bool LoadGlobalCaCertToOpenSslContext(SSL_CTX* context);
};

CFilePath GetTempFilePath(const XString& name);

} // namespace Velkor
