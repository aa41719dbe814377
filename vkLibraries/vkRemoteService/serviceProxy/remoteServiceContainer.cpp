#include "vkLibraries/vkRemoteService/serviceProxy/remoteServiceContainer.h"

#include "vkLibraries/vkRemoteService/serviceProxy/requiredPart.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkLibraries/vkRemoteService/communication/encoders/structToStringBufferEncoder.h"

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>

#include <typeinfo>

namespace Velkor
{
namespace RemoteService
{
namespace
{
const char* const kLogChannel = "remoteservice";

const CStructToLogEncoder& LogEncoder()
{
    static const CStructToLogEncoder encoder;
    return encoder;
}

XString OrEmpty(const XString* text)
{
    return text && !text->IsNull() ? *text : XString("");
}
} // namespace

const IRemoteDefinition& IRemoteService::GetRemoteDefinition() const
{
    return RequiredPart(m_definition, "Can't use non-initialized service definition");
}

const ITransportSecurityService& IRemoteService::GetServiceSecurity() const
{
    return RequiredPart(m_serviceSecurity, "Can't use non-initialized service sercurity");
}

XString BuildRemoteErrorJson(const XString& message, const XString& exceptionInfo, const XString& debug)
{
    CJsonBuilder json(CJsonBuilder::enmElementObject);
    json.attribute("state", XString("error"));
    json.attribute("message", message);
    json.attribute("exceptionInfo", exceptionInfo);
    json.attribute("debug", debug);
    return json.AsString();
}

CRemoteServiceContainer::CRemoteServiceContainer()
    : m_defaultSecurity(new CNoSecurity()), m_exceptionHandler(&m_builtInHandler)
{
}

CRemoteServiceContainer::CRemoteServiceContainer(const ICustomExceptionHandler& handler)
    : m_defaultSecurity(new CNoSecurity()), m_exceptionHandler(&handler)
{
}

CRemoteServiceContainer::~CRemoteServiceContainer()
{
    ClearRemoteServicePool();
    m_defaultSecurity.reset();
}

void CRemoteServiceContainer::ClearRemoteServicePool()
{
    m_servicePool.clear();
}

void CRemoteServiceContainer::SetDefaultSecurity(ITransportSecurityService& security)
{
    SetDefaultSecurity(boost::shared_ptr<ITransportSecurityService>(&security, KeepAliveDeallocator()));
}

void CRemoteServiceContainer::SetDefaultSecurity(const boost::shared_ptr<ITransportSecurityService>& security)
{
    m_defaultSecurity = security;
    for (auto& entry : m_servicePool)
        entry.second->SetServiceSecurity(m_defaultSecurity.get());
}

ITransportSecurityService& CRemoteServiceContainer::GetDefaultSecurity() const
{
    return RequiredPart(m_defaultSecurity, "Default service security not configured");
}

void CRemoteServiceContainer::RegisterRemoteService(IRemoteService& service)
{
    RegisterRemoteService(XRemoteService(&service, KeepAliveDeallocator()));
}

void CRemoteServiceContainer::RegisterRemoteService(const XRemoteService& service)
{
    if (!service)
        VK_THROW_EXCEPTION_MSG("Can't register a null remote service");
    const XString name = service->GetRemoteDefinition().GetName();
    if (name.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Missing service name in service definition for service [%s]", typeid(*service).name());
    if (m_servicePool.count(name))
        VK_THROW_EXCEPTION_MSG("Remote server already contains service with name [%ts]", name);
    m_servicePool[name] = service;
}

bool CRemoteServiceContainer::HasService(const XString& name) const
{
    return m_servicePool.count(name) != 0;
}

XString CRemoteServiceContainer::GenerateServiceDefinitionXml() const
{
    XString xml("<remote-service>\n");
    for (const auto& entry : m_servicePool)
        xml += entry.second->GetRemoteDefinition().GenerateServiceDefinitionAsXml();
    xml += "</remote-service>\n";
    return xml;
}

void CRemoteServiceContainer::ProceedCommand(const stRemoteServiceRequest& request,
                                             stRemoteServiceResponse& response) const
{
    const auto found = m_servicePool.find(request.service);
    if (found == m_servicePool.end())
        VK_THROW_EXCEPTION_MSG("Can't find service [%s] in service definition map", request.service);
    IRemoteService& service = *found->second;
    const ITransportSecurityService& security = service.GetServiceSecurity();
    const IRemoteDefinition& definition = service.GetRemoteDefinition();
    definition.ValidateRequestSecurity(request, security);
    definition.ValidateRequest(request);
    service.ProceedCommand(request, response);
    definition.ConfigureResponse(request, response);
}

void CRemoteServiceContainer::ProceedCommandAndHandleExceptions(const stRemoteServiceRequest& request,
                                                                stRemoteServiceResponse& response) const
{
    MessageCenter::CMessageLog log{XString()};
    try
    {
        ProceedCommand(request, response);
    }
    catch (boost::exception& exception)
    {
        const XString message = OrEmpty(boost::get_error_info<exception_message>(exception));
        const XString debug = OrEmpty(boost::get_error_info<exception_debug_data>(exception));
        const int* returnCode = boost::get_error_info<response_return_code>(exception);
        const int status = returnCode ? *returnCode : 500;
        const std::string diagnostics = boost::diagnostic_information(exception, true);
        const XString info(diagnostics.c_str());

        response.SetStatus(status, message);
        response.SetData(TEXT, BuildRemoteErrorJson(message, info, debug));
        if (IsChannelActive(MessageCenter::g_channelMessage))
            VK_TRACE(MessageCenter::g_channelMessage, "###Remote server EXCEPTION:\n%s\n\n", diagnostics.c_str());
        m_exceptionHandler->onExceptionOnRequest(request, response, exception);

        log.BeginSection("Exception");
        log.AddKeyValue("message", message);
        log.AddKeyValue("debug", debug);
        log.AddKeyValueFmt("error code", "%d", status);
        log.AddRawData("exception info", info);
        log.EndSection();
    }
    MessageCenter::CMessageCenter* center = vkGlobalMessageCenter();
    if (center && center->ExistsChannel(kLogChannel))
    {
        LogEncoder().EncodeRequestToLog(request, log);
        LogEncoder().EncodeResponseToLog(response, log);
        center->SendMessage(kLogChannel, log);
    }
}
} // namespace RemoteService
} // namespace Velkor
