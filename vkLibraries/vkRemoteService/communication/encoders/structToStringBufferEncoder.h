#pragma once

// Requests and responses as one compact text (packed text compressed with snappy) and back,
// for the transports that carry buffers; and a request with its response written into a
// structured log message.

#include "vkCore/vkMessageCenter/message.h"
#include "vkLibraries/vkRemoteService/communication/encoders/requestResponseEncoder.h"
#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

namespace Velkor
{
namespace RemoteService
{
class IBufferEncoder : public IRequestResponseEncoder
{
public:
    virtual XString EncodeRequestToStream(const stRemoteServiceRequest& request) const = 0;
    virtual XString EncodeResponseToStream(const stRemoteServiceResponse& response) const = 0;
    virtual bool DecodeStreamToRequest(XString text, stRemoteServiceRequest& request) const = 0;
    virtual bool DecodeStreamToResponse(XString text, stRemoteServiceResponse& response) const = 0;
};

class CStructToStringBufferEncoder3 : public IBufferEncoder
{
public:
    XString GetEncoderName() const override { return XString("StrData-3.0 "); }
    XString EncodeRequestToStream(const stRemoteServiceRequest& request) const override;
    XString EncodeResponseToStream(const stRemoteServiceResponse& response) const override;
    // The null or empty text leaves the record as it is; malformed text raises the reader's
    // failure, the record keeping what was read before it.
    bool DecodeStreamToRequest(XString text, stRemoteServiceRequest& request) const override;
    bool DecodeStreamToResponse(XString text, stRemoteServiceResponse& response) const override;
};

class CStructToLogEncoder : public IRequestResponseEncoder
{
public:
    XString GetEncoderName() const override { return XString("LogEncoder-1.0 "); }
    // Names the log's action "<service>-<command>" and writes the request's section; the values
    // of the credential keys VK-Password, X-Vormi-APIKEY and apikey are written as "***".
    bool EncodeRequestToLog(const stRemoteServiceRequest& request, MessageCenter::CMessageLog& log) const;
    bool EncodeResponseToLog(const stRemoteServiceResponse& response, MessageCenter::CMessageLog& log) const;
};
} // namespace RemoteService
} // namespace Velkor
