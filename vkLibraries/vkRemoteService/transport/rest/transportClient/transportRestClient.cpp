#include "vkLibraries/vkRemoteService/transport/rest/transportClient/transportRestClient.h"

#include "vkCore/vkString/nullInteger.h"

#include <regex>
#include <string>

namespace Velkor
{
namespace RemoteService
{
namespace
{
const std::regex& StatusLinePattern()
{
    static const std::regex pattern("([A-Z]*/[0-9.]*) ([0-9]*) (.*)[\\n\\r]+");
    return pattern;
}

const std::regex& HeaderLinePattern()
{
    static const std::regex pattern("([a-zA-Z\\-]*)[ ]*:[ ]*([^\\n\\r]*)[\\n\\r]+");
    return pattern;
}

// The start of the last header block: the last line that opens with a status line.
size_t LastBlockStart(const std::string& text)
{
    size_t last = std::string::npos;
    for (size_t position = 0; position < text.size();)
    {
        if (text.compare(position, 5, "HTTP/") == 0)
            last = position;
        const size_t end = text.find('\n', position);
        if (end == std::string::npos)
            break;
        position = end + 1;
    }
    return last;
}
} // namespace

CTransportRestClient::CTransportRestClient(const XString& urlAddress)
    : m_encoder("VK-RS-"), m_urlAddress(urlAddress), m_proxyServer(String::NullString()),
      m_proxyPort(Velkor::kNullInteger)
{
}

ITransportClientInterface* CTransportRestClient::Duplicate()
{
    return new CTransportRestClient(m_urlAddress);
}

void CTransportRestClient::SetProxySettings(const XString& server, long long port, const XString& login,
                                            const XString& password, const XString& loginAndPassword)
{
    m_proxyServer = server;
    m_proxyPort = port;
    if (!login.IsNullOrEmpty())
    {
        m_proxyLogin = login;
        m_proxyPassword = password;
    }
    else if (!loginAndPassword.IsNullOrEmpty())
    {
        const std::string combined(loginAndPassword.GetString(), loginAndPassword.GetLength());
        const size_t colon = combined.find(':');
        if (colon == std::string::npos)
        {
            m_proxyLogin = String::NullString();
            m_proxyPassword = String::NullString();
        }
        else
        {
            m_proxyLogin = XString(combined.c_str(), colon);
            m_proxyPassword = XString(combined.c_str() + colon + 1, combined.size() - colon - 1);
        }
    }
}

void CTransportRestClient::PrepareHttpRequest(const stRemoteServiceRequest& request, stHttpRequest& http) const
{
    http.proxyServer = m_proxyServer;
    http.proxyPort = m_proxyPort;
    http.proxyLogin = m_proxyLogin;
    http.proxyPassword = m_proxyPassword;
    ConvertServiceRequestToHttpRequest(request, http);
}

bool CTransportRestClient::SendRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const
{
    stHttpRequest http(m_urlAddress.GetString());
    PrepareHttpRequest(request, http);
    stHttpResponse answer;
    if (CCurlNetworkHelper::SendHttpRequest(http, answer))
        ConvertHttpResponseToServiceResponse(answer, response);
    return true;
}

bool CTransportRestClient::SendNotification(const stRemoteServiceRequest& request) const
{
    stHttpRequest http(m_urlAddress.GetString());
    PrepareHttpRequest(request, http);
    stHttpResponse answer;
    return CCurlNetworkHelper::SendHttpRequest(http, answer);
}

void CTransportRestClient::ConvertServiceRequestToHttpRequest(const stRemoteServiceRequest& request,
                                                              stHttpRequest& http) const
{
    XString method, path, body;
    TmapWebRequestHeaders headers;
    m_encoder.EncodeRequestToWebRequest(request, method, path, body, headers,
                                        request.strRequestData.IsNullOrEmpty()
                                            ? CStructToWebRequestEncoder::UNORDERED_AS_JSON
                                            : CStructToWebRequestEncoder::UNORDERED_IGNORE);
    std::string url(http.url.GetString(), http.url.GetLength());
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    std::string tail(path.GetString(), path.GetLength());
    if (!tail.empty() && tail.front() == '/')
        tail.erase(0, 1);
    http.url = XString((url + "/" + tail).c_str());
    http.postData = body;
    http.method = method;
    http.headers["User-Agent"] = "VelkorRemoteService";
    for (const auto& header : headers)
        http.headers[header.first] = header.second;
}

void CTransportRestClient::ConvertHttpResponseToServiceResponse(stHttpResponse& http,
                                                                stRemoteServiceResponse& response) const
{
    // The status is the one libcurl reports for the last response; reason and headers come from
    // the last header block (after redirections and interim answers).
    if (http.statusCode <= 0)
        VK_THROW_EXCEPTION_MSG("No HTTP status received, url:%s", m_urlAddress);
    const std::string text(http.headersText.GetString(), http.headersText.GetLength());
    const size_t start = LastBlockStart(text);
    const std::string block = start == std::string::npos ? std::string() : text.substr(start);
    XString reason;
    std::smatch status;
    std::string rest = block;
    if (std::regex_search(block, status, StatusLinePattern()))
    {
        reason = XString(status[3].str().c_str());
        rest = status.suffix().str();
    }
    TmapWebRequestHeaders headers;
    for (std::sregex_iterator it(rest.begin(), rest.end(), HeaderLinePattern()), end; it != end; ++it)
    {
        const XString name((*it)[1].str().c_str());
        auto existing = headers.find(name);
        if (existing != headers.end())
            headers.erase(existing);
        headers.emplace(name, XString((*it)[2].str().c_str()));
    }
    auto contentType = headers.find("Content-type");
    if (contentType == headers.end())
        contentType = headers.emplace("Content-type", XString()).first;
    m_encoder.DecodeWebResponseToResponse(http.statusCode, reason, contentType->second, http.body, headers, response);
}
} // namespace RemoteService
} // namespace Velkor
