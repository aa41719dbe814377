/*
 * Turns request and response records into compressed text and back, and writes them into a
 * structured log. Both buffer directions go through the record's own Serialize method, with only
 * the attached saver or loader deciding whether fields are written or read. The log encoder writes
 * fields one by one instead and passes params and metadata through a filter that masks
 * credentials.
 */
#include "vkLibraries/vkRemoteService/communication/encoders/structToStringBufferEncoder.h"

#include "vkLibraries/vkCompression/packedTextCompressedSerializer.h"

#include <string>

#include <strings.h>

namespace Velkor
{
namespace RemoteService
{
namespace
{
template <class TRecord>
XString Encode(const TRecord& record)
{
    // Serialize also fills records when loading, so it runs on a copy and the caller's const
    // record stays untouched.
    TRecord copy = record;
    Serialization::CPackedTextCompressedSerializationSave save;
    Serialization::ISerializer serializer(&save);
    copy.Serialize(serializer);
    return save.GetResult();
}

template <class TRecord>
bool Decode(const XString& text, TRecord& record)
{
    // Empty text counts as success, so a caller that reuses a record still sees its earlier
    // values.
    if (text.IsNullOrEmpty())
        return true;
    Serialization::CPackedTextCompressedSerializationLoad load(text);
    // The cast selects the load interface, which makes the same Serialize call read into the
    // record.
    Serialization::ISerializer serializer(static_cast<const Serialization::ISerializerLoad*>(&load));
    record.Serialize(serializer);
    return true;
}

XString Decimal(long long value)
{
    return XString(std::to_string(value).c_str());
}

// Credentials that travel as metadata never reach a log.
bool IsSecretKey(const XString& key)
{
    // The whole key is compared without regard to case: "ApiKey" matches "apikey", but "apikey2"
    // does not.
    for (const char* secret : {"VK-Password", "X-Vormi-APIKEY", "apikey"})
        if (strcasecmp(key.GetString(), secret) == 0)
            return true;
    return false;
}

// The key of a masked entry is still written, so the log shows that a credential was sent.
void AddEntries(MessageCenter::CMessageLog& log, const char* section, const stParams& params)
{
    log.BeginSection(section);
    for (const auto& entry : params.values)
        log.AddKeyValue(entry.first, IsSecretKey(entry.first) ? XString("***") : entry.second);
    log.EndSection();
}
} // namespace

XString CStructToStringBufferEncoder3::EncodeRequestToStream(const stRemoteServiceRequest& request) const
{
    return Encode(request);
}

XString CStructToStringBufferEncoder3::EncodeResponseToStream(const stRemoteServiceResponse& response) const
{
    return Encode(response);
}

bool CStructToStringBufferEncoder3::DecodeStreamToRequest(XString text, stRemoteServiceRequest& request) const
{
    return Decode(text, request);
}

bool CStructToStringBufferEncoder3::DecodeStreamToResponse(XString text, stRemoteServiceResponse& response) const
{
    return Decode(text, response);
}

bool CStructToLogEncoder::EncodeRequestToLog(const stRemoteServiceRequest& request,
                                             MessageCenter::CMessageLog& log) const
{
    const XString method = TCommandTypeMetaData::Translate(request.commandType);
    log.SetActionName(request.service + "-" + request.command);
    log.BeginSection("Request");
    log.AddKeyValue("method", method);
    log.AddKeyValue("version", Decimal(request.version));
    log.AddKeyValue("version struct", Decimal(request.versionStruct));
    log.AddKeyValue("service", request.service);
    log.AddKeyValue("command", request.command);
    log.AddRawData("Request data", request.strRequestData);
    // Params and metadata become sections nested in "Request", which is why its EndSection comes
    // after both.
    AddEntries(log, "Request params", request.params);
    AddEntries(log, "Request metadata", request.metadata);
    log.EndSection();
    return true;
}

// Unlike the request, this leaves the log's action name alone, so a log holding both keeps the
// name the request gave it.
bool CStructToLogEncoder::EncodeResponseToLog(const stRemoteServiceResponse& response,
                                              MessageCenter::CMessageLog& log) const
{
    log.BeginSection("Response");
    log.AddKeyValue("status code", Decimal(response.statusCode));
    log.AddKeyValue("status text", response.statusText);
    // The data type is logged as its number, whereas the request's command type is translated to
    // text.
    log.AddKeyValue("data type", Decimal(static_cast<long long>(response.dataType)));
    log.AddRawData("Response data", response.data);
    AddEntries(log, "Response params", response.params);
    AddEntries(log, "Response metadata", response.metadata);
    log.EndSection();
    return true;
}
} // namespace RemoteService
} // namespace Velkor
