#include "vkLibraries/vkRemoteService/services/maintenanceService/maintenanceService.h"

#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkJsonManipulator/JsonManipulator.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkParalelExecution/events/sleeper.h"
#include "vkCore/vkTime/time/time.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <boost/thread/thread.hpp>

#include <sstream>

namespace Velkor
{
namespace RemoteService
{
namespace
{
const char* const kMaintenanceTimeFormat = "%Y-%m-%d %H:%M:%S%F";

XString MaintenanceThreadText()
{
    std::ostringstream text;
    text << boost::this_thread::get_id();
    return XString(text.str().c_str());
}

XString MaintenanceDecimal(long long value)
{
    return XString(std::to_string(value).c_str());
}
} // namespace

// ---- CMaintenanceServer ----

XString CMaintenanceServer::GenerateServiceDefinitionXml()
{
    return m_server.GenerateServiceDefinitionXml();
}

XString CMaintenanceServer::DelayTest(int sec)
{
    if (sec < 0 || sec > kMaintenanceMaxDelaySeconds)
        VK_THROW_EXCEPTION_MSG("Invalid delay [%d] for delay-test: expected 0 to %d seconds", sec,
                               kMaintenanceMaxDelaySeconds);
    const XString thread = MaintenanceThreadText();
    if (IsChannelActive(MessageCenter::g_channelTrace))
        VK_TRACE(MessageCenter::g_channelTrace, "DelayTest[%d] request started in thread[%ts]...\n", sec, thread);
    XString text;
    text.Format("[Delay %d, thread: %ts] Start: %ts", sec, thread, CTime::GetNow().ToString(kMaintenanceTimeFormat));
    Synchronization::CSleeper::SleepMiliseconds(static_cast<unsigned long>(sec) * 1000UL);
    text += XString(", Finished: ") + CTime::GetNow().ToString(kMaintenanceTimeFormat);
    if (IsChannelActive(MessageCenter::g_channelTrace))
        VK_TRACE(MessageCenter::g_channelTrace, "DelayTest[%d] done in thread [%ts]...\n", sec, thread);
    return text;
}

XString CMaintenanceServer::GetServerInfo()
{
    IVelkorApplication& application = IVelkorApplication::Instance();
    XString text;
    text.Format("%ts %ts (%ts). Support: %ts", application.GetApplicationName(), application.GetApplicationVersion(),
                application.GetApplicationReleaseDate(), application.GetApplicationSupportEmail());
    return text;
}

void CMaintenanceServer::UniversalRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response)
{
    m_server.OnRequestReceived(request, response);
}

// ---- CMaintenanceRemoteDefinition ----

CMaintenanceRemoteDefinition::CMaintenanceRemoteDefinition()
    : IRemoteDefinition("maintenance-service", SecurityWithValidation)
{
    AddCommand("ping-request");
    AddCommand("services-definition");
    AddCommand("stop-server");
    AddCommand("is-online").enmSecurityType = SecurityNoValidation;
    CServiceDefinitionCommand& delay = AddCommand("delay-test");
    delay.AddParam("sec");
    delay.OrderParams("sec");
    CServiceDefinitionCommand& params = AddCommand("params-test");
    params.AddParam("value1");
    params.AddParam("value2");
    params.OrderParams("value1", "value2");
    AddCommand("server-info").enmSecurityType = SecurityNoValidation;
    CServiceDefinitionCommand& universal = AddCommand("universal-request");
    universal.AddParam("service-name");
    universal.AddParam("command-name");
    universal.AddParam("params").bRequired = false;
    universal.AddParam("request-data").bRequired = false;
    universal.AddParam("command-type");
    universal.enmSecurityType = SecurityWithValidation;
    universal.enmRequiredCommandType = POST;
    AddCommand("exception-test").AddParam("message");
    AddCommand("crash-test-invalid-pointer");
}

const CMaintenanceRemoteDefinition& CMaintenanceRemoteDefinition::Get()
{
    static const CMaintenanceRemoteDefinition definition;
    return definition;
}

// ---- CMaintenanceRemoteService ----

CMaintenanceRemoteService::CMaintenanceRemoteService(CMaintenanceServer& server, ITransportSecurityService& security)
    : IRemoteServiceWithDefinition(security, CMaintenanceRemoteDefinition::Get()), m_server(server)
{
}

void CMaintenanceRemoteService::ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response)
{
    const XString& command = request.command;
    if (command == "is-online")
        response.SetData(TEXT, XString("true"));
    else if (command == "ping-request")
        response.SetData(TEXT, XString(m_server.PingRequest() ? "true" : "false"));
    else if (command == "services-definition")
        response.SetData(TEXT, m_server.GenerateServiceDefinitionXml());
    else if (command == "delay-test")
    {
        const XString text = request.params.GetWithDefault("sec", XString());
        const long long sec = text.AsInt64(true);
        if (sec < 0 || sec > kMaintenanceMaxDelaySeconds)
            VK_THROW_EXCEPTION_MSG("Invalid delay [%ts] for delay-test: expected 0 to %d seconds",
                                   text.IsNull() ? XString("(none)") : text, kMaintenanceMaxDelaySeconds);
        response.SetData(TEXT, m_server.DelayTest(static_cast<int>(sec)));
    }
    else if (command == "params-test")
    {
        const long long sum = request.params.GetWithDefault("value1", XString()).AsInt64(true) +
                              request.params.GetWithDefault("value2", XString()).AsInt64(true);
        response.SetData(TEXT, MaintenanceDecimal(sum));
    }
    else if (command == "exception-test")
        VK_THROW_EXCEPTION_MSG("Test exception from MaintenanceService [%ts]",
                               request.params.GetWithDefault("message", XString("")));
    else if (command == "server-info")
        response.SetData(TEXT, m_server.GetServerInfo());
    else if (command == "universal-request")
        ProceedUniversalRequest(request, response);
    else if (command == "crash-test-invalid-pointer")
        // A remote caller never gets to crash the server.
        VK_THROW_EXCEPTION_MSG("The crash test is not carried out by this server");
}

void CMaintenanceRemoteService::ProceedUniversalRequest(const stRemoteServiceRequest& request,
                                                        stRemoteServiceResponse& response)
{
    const XString empty("");
    stRemoteServiceRequest target(20140725, 1);
    target.service = request.params.GetWithDefault("service-name", empty);
    target.command = request.params.GetWithDefault("command-name", empty);
    target.strRequestData = request.params.GetWithDefault("request-data", empty);
    target.commandType = TCommandTypeMetaData::Translate(request.params.GetWithDefault("command-type", empty));
    CJsonManipulator json(request.params.GetWithDefault("params", empty));
    XJsonValue root = json.GetRootValue();
    const unsigned long count = root ? root->GetChildsCount() : 0;
    for (unsigned long i = 0; i < count; ++i)
    {
        XJsonValue child = root->GetChild(i, false);
        const XString name = child->GetName();
        target.params[name] = root->GetStringValue(name.GetString());
    }
    GetServiceSecurity().SignRequest(target);
    m_server.UniversalRequest(target, response);
}

// ---- CMaintenanceRemoteServiceProxy ----

XString CMaintenanceRemoteServiceProxy::Send(const char* command, stRemoteServiceRequest& request)
{
    stRemoteServiceResponse response(20140725, 1);
    request.service = "maintenance-service";
    request.command = command;
    return SendRequestToServer(request, response);
}

bool CMaintenanceRemoteServiceProxy::IsOnline()
{
    stRemoteServiceRequest request(20140725, 1);
    Send("is-online", request);
    return true;
}

bool CMaintenanceRemoteServiceProxy::PingRequest()
{
    stRemoteServiceRequest request(20140725, 1);
    Send("ping-request", request);
    return true;
}

XString CMaintenanceRemoteServiceProxy::GenerateServiceDefinitionXml()
{
    stRemoteServiceRequest request(20140725, 1);
    return Send("services-definition", request);
}

XString CMaintenanceRemoteServiceProxy::DelayTest(int sec)
{
    stRemoteServiceRequest request(20140725, 1);
    request.params["sec"] = MaintenanceDecimal(sec);
    return Send("delay-test", request);
}

XString CMaintenanceRemoteServiceProxy::GetServerInfo()
{
    stRemoteServiceRequest request(20140725, 1);
    return Send("server-info", request);
}

XString CMaintenanceRemoteServiceProxy::SendUniversalRequest(XString service, XString command, TenmCommandType type,
                                                             const stParams& params, const XString& requestData,
                                                             stParams& answer)
{
    CJsonBuilder json(CJsonBuilder::enmElementObject);
    for (const auto& entry : params.values)
        json.attribute(entry.first, entry.second);
    stRemoteServiceRequest request(20140725, 1);
    stRemoteServiceResponse response(20140725, 1);
    request.service = "maintenance-service";
    request.command = "universal-request";
    request.commandType = POST;
    request.params["service-name"] = service;
    request.params["command-name"] = command;
    request.params["params"] = json.AsString();
    request.params["request-data"] = requestData;
    request.params["command-type"] = TCommandTypeMetaData::Translate(type);
    const XString data = SendRequestToServer(request, response);
    answer = response.params;
    return data;
}

// ---- CMaintenanceClient ----

long long CMaintenanceClient::PingRequestMeasure()
{
    const unsigned long long start = CTimeHelper::GetTickCount64();
    m_proxy.PingRequest();
    return static_cast<long long>((CTimeHelper::GetTickCount64() - start) / 1000000ULL);
}

XString CMaintenanceClient::UniversalRequest(XString service, XString command, TenmCommandType type,
                                             const stParams& params)
{
    stParams answer;
    return UniversalRequest(service, command, type, params, answer);
}

XString CMaintenanceClient::UniversalRequest(XString service, XString command, TenmCommandType type,
                                             const stParams& params, stParams& answer)
{
    return m_proxy.SendUniversalRequest(service, command, type, params, XString(""), answer);
}

XString CMaintenanceClient::UniversalRequestJson(XString service, XString command, TenmCommandType type,
                                                 const XString& json)
{
    stParams answer;
    return UniversalRequestJson(service, command, type, json, answer);
}

XString CMaintenanceClient::UniversalRequestJson(XString service, XString command, TenmCommandType type,
                                                 const XString& json, stParams& answer)
{
    return m_proxy.SendUniversalRequest(service, command, type, stParams(), json, answer);
}
} // namespace RemoteService
} // namespace Velkor
