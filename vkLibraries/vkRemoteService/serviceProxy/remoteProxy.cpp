#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"

#include "vkLibraries/vkRemoteService/serviceProxy/requiredPart.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkJsonManipulator/JsonManipulator.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

namespace Velkor
{
namespace RemoteService
{
CRemoteProxy::CRemoteProxy(ITransportConnectionInterface& transport, ITransportSecurityProxy& security)
    : m_transport(&transport, KeepAliveDeallocator()), m_security(&security, KeepAliveDeallocator())
{
}

CRemoteProxy::CRemoteProxy(const boost::shared_ptr<ITransportConnectionInterface>& transport,
                           const boost::shared_ptr<ITransportSecurityProxy>& security)
    : m_transport(transport), m_security(security)
{
}

void CRemoteProxy::SetTransportClient(ITransportClientInterface& transport)
{
    m_transport.reset(&transport, KeepAliveDeallocator());
}

void CRemoteProxy::SetProxySecurity(ITransportSecurityProxy& security)
{
    m_security.reset(&security, KeepAliveDeallocator());
}

const ITransportConnectionInterface& CRemoteProxy::GetTransportClient() const
{
    return RequiredPart(m_transport, "Can't use not-initialized proxy");
}

const ITransportSecurityProxy& CRemoteProxy::GetProxySecurity() const
{
    return RequiredPart(m_security, "Can't use not-initialized proxy");
}

XString CRemoteProxy::SendRequestToServer(stRemoteServiceRequest& request, stRemoteServiceResponse& response) const
{
    try
    {
        GetRemoteDefinition().ValidateRequest(request);
        GetProxySecurity().OnRequestSend(request);
        const bool sent = GetTransportClient().SendRequest(request, response);
        if (request.throwOnError && (!sent || response.statusCode >= 400))
            DecodeResponseToException(request, response);
        return response.data;
    }
    catch (...)
    {
        ProceedException();
    }
    return XString("");
}

bool CRemoteProxy::SendNotificationToServer(stRemoteServiceRequest& request) const
{
    GetProxySecurity().OnRequestSend(request);
    if (GetTransportClient().SendNotification(request))
        return true;
    VK_THROW_EXCEPTION_MSG("[%s.%s] remote error.", request.service, request.command);
}

void CRemoteProxy::DecodeResponseToException(const stRemoteServiceRequest& request,
                                             const stRemoteServiceResponse& response) const
{
    if (CJsonManipulator::IsJsonBuffer(response.data))
    {
        CJsonManipulator json;
        // A body that only looks like JSON is reported in the plain form below.
        if (json.LoadFromBuffer(response.data, CFilePath()) && json.GetErrorMessage().IsNullOrEmpty())
        {
            const XString header = json.GetStringValue("header");
            const XString message = json.GetStringValue("message");
            const XString exceptionInfo = json.GetStringValue("exceptionInfo");
            const XString debug = json.GetStringValue("debug");

            if (IsChannelActive(MessageCenter::g_channelMessage))
            {
                XString text;
                text.Format("[%s.%s] SendRequest error [%d].\n", request.service, request.command, response.statusCode);
                text += exceptionInfo;
                VK_TRACE(MessageCenter::g_channelMessage, "EXCEPTION ERROR:\n%s\n", text);
            }

            CException exception;
            if (!header.IsNullOrEmpty())
                exception.SetDebugData(header);
            if (!message.IsNullOrEmpty())
                exception.SetMessage(message);
            if (!exceptionInfo.IsNullOrEmpty())
                exception << exception_trace_data(exceptionInfo);
            if (!debug.IsNullOrEmpty())
                exception.SetDebugData(debug);
            VK_THROW_EXCEPTION(exception);
        }
    }
    VK_THROW_EXCEPTION_MSG("[%s.%s] SendRequest error. [%d] - %s", request.service, request.command,
                           response.statusCode, response.statusText);
}

CRemoteProxyContainer::CRemoteProxyContainer() : m_defaultSecurity(new CNoSecurity()) {}

ITransportSecurityProxy& CRemoteProxyContainer::GetDefaultSecurity() const
{
    return RequiredPart(m_defaultSecurity, "Default proxy security not configured");
}

void CRemoteProxyContainer::SetDefaultSecurity(ITransportSecurityProxy& security)
{
    m_defaultSecurity.reset(&security, KeepAliveDeallocator());
}

void CRemoteProxyContainer::SetDefaultSecurity(const boost::shared_ptr<ITransportSecurityProxy>& security)
{
    m_defaultSecurity = security;
}

ITransportConnectionInterface& CRemoteProxyContainer::GetDefaultTransport() const
{
    return RequiredPart(m_defaultTransport, "Default proxy transports not configured");
}

void CRemoteProxyContainer::SetDefaultTransport(ITransportConnectionInterface& transport)
{
    m_defaultTransport.reset(&transport, KeepAliveDeallocator());
}
} // namespace RemoteService
} // namespace Velkor
