#include "vkLibraries/vkRemoteService/communication/encoders/structToWebRequestEncoder.h"

#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkJsonManipulator/JsonManipulator.h"
#include "vkCore/vkJsonManipulator/JsonManipulatorElement.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"

#include <cstring>
#include <string>

namespace Velkor
{
namespace RemoteService
{
namespace
{
const char* const kParamsAsJsonHeader = "VK-ParamsAsJson";

bool SameName(const XString& a, const XString& b)
{
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), a.GetLength()) == 0;
}

bool HasPrefix(const XString& text, const XString& prefix)
{
    return text.GetLength() >= prefix.GetLength() &&
           std::memcmp(text.GetString(), prefix.GetString(), prefix.GetLength()) == 0;
}

const char* ContentTypeOf(TenmResultDataType type)
{
    switch (type)
    {
    case TEXT: return "text/plain";
    case JSON: return "application/json";
    case XML: return "application/xml";
    case HTML: return "text/html";
    case PNG: return "image/png";
    }
    return nullptr;
}
} // namespace

bool CStructToWebRequestEncoder::EncodeRequestToWebRequest(const stRemoteServiceRequest& request, XString& method,
                                                           XString& urlPath, XString& body,
                                                           TmapWebRequestHeaders& headers,
                                                           TenmUnorderedProcessing unordered) const
{
    urlPath = XString();
    method = TCommandTypeMetaData::Translate(request.commandType);
    urlPath.Format("/v%d", request.version);
    urlPath.AppendFormat("/%ts/%ts", CCurlNetworkHelper::UrlEncode(request.service),
                         CCurlNetworkHelper::UrlEncode(request.command));
    urlPath += ConverOrderedParamsToUrl(request.params);
    ConvertNammedParamsToHeaders(request.metadata, headers, XString(), XString());
    body = request.strRequestData;
    if (unordered == UNORDERED_AS_JSON)
    {
        const XString json = ConverUnorderedParamsToJson(request.params);
        if (!json.IsEmpty())
        {
            if (!request.strRequestData.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Logic error, can't send JSON params together with unformated data");
            headers[kParamsAsJsonHeader] = "true";
            body = json;
        }
    }
    return true;
}

XString CStructToWebRequestEncoder::ConverOrderedParamsToUrl(const stParams& params) const
{
    XString path;
    for (const XString& name : params.orderedNames)
    {
        auto it = params.values.find(name);
        if (it == params.values.end() || it->second.IsNullOrEmpty())
            path += "/null";
        else
        {
            // Each segment is percent-encoded, so a value can hold any character.
            path += "/";
            path += CCurlNetworkHelper::UrlEncode(it->second);
        }
    }
    return path;
}

XString CStructToWebRequestEncoder::ConvertNammedParamsToHeaders(const stParams& params, TmapWebRequestHeaders& headers,
                                                                 const XString& namePrefix,
                                                                 const XString& skipPrefix) const
{
    for (const auto& entry : params.values)
    {
        if (entry.first.IsNullOrEmpty())
            continue;
        if (!skipPrefix.IsEmpty() && HasPrefix(entry.first, skipPrefix))
            continue;
        XString name = namePrefix;
        name += entry.first;
        auto it = headers.find(name);
        if (it != headers.end())
            headers.erase(it);
        headers.emplace(name, entry.second);
    }
    return XString();
}

XString CStructToWebRequestEncoder::ConverUnorderedParamsToJson(const stParams& params) const
{
    CJsonBuilder builder(CJsonBuilder::enmElementObject);
    bool any = false;
    for (const auto& entry : params.values)
    {
        bool ordered = false;
        for (const XString& name : params.orderedNames)
            if (SameName(name, entry.first))
            {
                ordered = true;
                break;
            }
        if (ordered)
            continue;
        builder.attribute(entry.first, entry.second);
        any = true;
    }
    return any ? builder.AsString() : XString();
}

bool CStructToWebRequestEncoder::DecodeWebRequestToRequest(const XString& method, const XString& urlPath,
                                                           const XString& body, const TmapWebRequestHeaders& headers,
                                                           stRemoteServiceRequest& request) const
{
    if (!method.IsNull() && method == "GET")
        request.commandType = GET;
    else if (!method.IsNull() && (method == "POST" || method == "PUT"))
        request.commandType = POST;
    else if (!method.IsNull() && method == "DELETE")
        request.commandType = DELETE;
    else
        VK_THROW_EXCEPTION_MSG("Unknown web request method [%ts]", method);
    ConvertUrlToUnnammedParams(urlPath, request);
    ConverHeadersToNammedParams(headers, request);
    auto flag = headers.find(kParamsAsJsonHeader);
    const XString asJson = flag == headers.end() ? XString("false") : flag->second;
    if (asJson.AsBool())
        ConvertJsonToParams(body, request);
    else
        request.strRequestData = body;
    return true;
}

void CStructToWebRequestEncoder::ConvertUrlToUnnammedParams(const XString& urlPath,
                                                            stRemoteServiceRequest& request) const
{
    int position = 0;
    for (const XString& segment : String::CStringNameHelper::SplitWordUnderline(urlPath, '/'))
    {
        ++position;
        if (position == 1)
            request.version = XString(segment.GetString() + 1).AsInt64();
        else if (position == 2)
            request.service = CCurlNetworkHelper::UrlDecode(XString(segment.GetString()));
        else if (position == 3)
            request.command = CCurlNetworkHelper::UrlDecode(XString(segment.GetString()));
        else
        {
            XString& value = request.params[XString::FromFormat("_%d", position - 3)];
            value =
                segment == "null" ? String::NullString() : CCurlNetworkHelper::UrlDecode(XString(segment.GetString()));
        }
    }
}

void CStructToWebRequestEncoder::ConverHeadersToNammedParams(const TmapWebRequestHeaders& headers,
                                                             stRemoteServiceStructBase& record) const
{
    for (const auto& header : headers)
    {
        if (!m_namedParamsPrefix.IsEmpty() && HasPrefix(header.first, m_namedParamsPrefix))
            record.params[XString(header.first.GetString() + m_namedParamsPrefix.GetLength())] = header.second;
        else
            record.metadata[header.first] = header.second;
    }
}

void CStructToWebRequestEncoder::ConvertJsonToParams(const XString& body, stRemoteServiceRequest& request) const
{
    if (body.IsEmpty())
        return;
    CJsonManipulator json;
    if (!json.LoadFromBuffer(body, CFilePath()))
        VK_THROW_EXCEPTION_MSG("Can't decode JSON from HTTP request data with error [%ts]", json.GetErrorMessage());
    XJsonValue root = json.GetRootValue();
    if (!root)
        return;
    const unsigned long count = root->GetChildsCount();
    for (unsigned long i = 0; i < count; ++i)
    {
        XJsonValue child = root->GetChild(i, false);
        if (child)
            request.params[child->GetName()] = child->GetStringValue(nullptr);
    }
}

bool CStructToWebRequestEncoder::EncodeResponseToWebRequest(const stRemoteServiceResponse& response,
                                                            long long& statusCode, XString& reason,
                                                            XString& contentType, XString& body,
                                                            TmapWebRequestHeaders& headers) const
{
    statusCode = response.statusCode;
    const std::string status(response.statusText.GetString(), response.statusText.GetLength());
    const size_t lineEnd = status.find('\n');
    if (lineEnd != std::string::npos)
    {
        reason = XString(status.c_str(), lineEnd);
        body += XString(status.c_str() + lineEnd + 1, status.size() - lineEnd - 1);
        body += "\n\n";
    }
    else
        reason = response.statusText;
    if (!response.data.IsEmpty())
        body += response.data;
    const char* type = ContentTypeOf(response.dataType);
    if (!type)
        VK_THROW_EXCEPTION_MSG("Unknown http data type [%d]", static_cast<long>(response.dataType));
    contentType = type;
    ConvertNammedParamsToHeaders(response.params, headers, m_namedParamsPrefix, XString());
    ConvertNammedParamsToHeaders(response.metadata, headers, XString(), XString());
    return true;
}

bool CStructToWebRequestEncoder::DecodeWebResponseToResponse(long long statusCode, const XString& reason,
                                                             const XString& contentType, const XString& body,
                                                             const TmapWebRequestHeaders& headers,
                                                             stRemoteServiceResponse& response) const
{
    response.statusCode = statusCode;
    response.statusText = reason;
    response.data = body;
    if (!contentType.IsNull() && (contentType.IsEmpty() || contentType == "text/plain"))
        response.dataType = TEXT;
    else if (!contentType.IsNull() && contentType == "application/json")
        response.dataType = JSON;
    else
        VK_THROW_EXCEPTION_MSG("Unknown data type [%s]", contentType);
    ConverHeadersToNammedParams(headers, response);
    return true;
}

} // namespace RemoteService
} // namespace Velkor
