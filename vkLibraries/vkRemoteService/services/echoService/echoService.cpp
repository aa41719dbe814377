#include "vkLibraries/vkRemoteService/services/echoService/echoService.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkTime/time/time.h"
#include "vkCore/vkTime/time/timeHelper.h"

namespace Velkor
{
namespace RemoteService
{
CEchoDefinition::CEchoDefinition() : IRemoteDefinition("echoService", SecurityNoValidation)
{
    AddCommand("ping");
    AddCommand("exceptionTest");
    CServiceDefinitionCommand& counter = AddCommand("counter");
    counter.AddParam("lock").bRequired = false;
    counter.AddParam("delay").bRequired = false;
    AddCommand("echo").enmUnformattedData = UnformattedRequired;
    CServiceDefinitionCommand& params = AddCommand("paramsTest");
    params.AddParam("value1");
    params.AddParam("value2");
    params.AddParam("value1opt").bRequired = false;
    params.AddParam("value3opt").bRequired = false;
    params.OrderParams("value1", "value2", "value1opt", "value3opt");
    CServiceDefinitionCommand& rest = AddCommand("restTest");
    rest.AddParam("name");
    rest.AddParam("age").bRequired = false;
    rest.AddParam("sex").bRequired = false;
    rest.AddParam("address").bRequired = false;
    rest.AddParam("city").bRequired = false;
    rest.OrderParams("name", "age", "sex");
    CServiceDefinitionCommand& commandType = AddCommand("commandTypeTest");
    commandType.AddParam("value");
    commandType.enmRequiredCommandType = POST;
    AddCommand("GetThisClientIdentification");
}

const CEchoDefinition& CEchoDefinition::Get()
{
    static const CEchoDefinition definition;
    return definition;
}

CEchoService::CEchoService() : IRemoteServiceWithDefinition(CNoSecurity::GetStatic(), CEchoDefinition::Get()) {}

CEchoService::CEchoService(const ITransportSecurityService& security)
    : IRemoteServiceWithDefinition(security, CEchoDefinition::Get())
{
}

long CEchoService::GetCounter()
{
    std::lock_guard<std::mutex> hold(m_counterLock);
    return m_counter;
}

void CEchoService::ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response)
{
    const XString& command = request.command;
    const XString empty("");
    if (command == "ping")
        response.SetData(TEXT, XString("pong"));
    else if (command == "counter")
    {
        const bool lock = request.params.GetWithDefault("lock", "true").AsBool();
        const long long delay = request.params.GetWithDefault("delay", "0").AsInt64(false);
        if (delay < 0 || delay > 0x7FFFFFFF)
            VK_THROW_EXCEPTION_MSG("Invalid delay [%ts] for counter: expected 0 to 2147483647 ms",
                                   request.params.GetWithDefault("delay", "0"));
        std::unique_lock<std::mutex> hold(m_counterLock, std::defer_lock);
        if (lock)
            hold.lock();
        CTimeHelper::Sleep(static_cast<unsigned long>(delay));
        int value;
        {
            // Without the service lock the count itself still stays consistent.
            std::unique_lock<std::mutex> count(m_counterLock, std::defer_lock);
            if (!lock)
                count.lock();
            value = ++m_counter;
        }
        if (IsChannelActive(MessageCenter::g_channelTrace))
            VK_TRACE(MessageCenter::g_channelTrace, "Increase counter to [%d] at [%ts]\n", value,
                     CTime::GetNow().ToString("%Y-%m-%d %H:%M:%S%F"));
        XString text;
        text.Format("%d", value);
        response.SetData(TEXT, text);
    }
    else if (command == "echo")
        response.data = request.strRequestData;
    else if (command == "commandTypeTest")
        response.data = request.params.GetWithDefault("value", empty);
    else if (command == "paramsTest")
        response.SetData(TEXT, request.params.GetWithDefault("value1", empty) +
                                   request.params.GetWithDefault("value2", empty) +
                                   request.params.GetWithDefault("value1opt", empty) +
                                   request.params.GetWithDefault("value3opt", empty));
    else if (command == "restTest")
    {
        XString text = request.params.GetWithDefault("name", empty) + ":" +
                       request.params.GetWithDefault("age", empty) + ":" + request.params.GetWithDefault("sex", empty);
        if (request.params.Exists("address"))
            text += XString(":") + request.params["address"];
        response.SetData(TEXT, text);
    }
    else if (command == "exceptionTest")
        VK_THROW_EXCEPTION_MSG("Test exception");
    else if (command == "GetThisClientIdentification")
        response.data = request.sender;
    else
        VK_THROW_EXCEPTION_MSG("Unknown service command. Service: [%s], command [%s]", request.service, command);
}

XString CEchoClient::Send(const char* command, TenmCommandType type, stRemoteServiceRequest& request)
{
    stRemoteServiceResponse response(20140725, 1);
    request.service = "echoService";
    request.command = command;
    request.commandType = type;
    return SendRequestToServer(request, response);
}

XString CEchoClient::Ping()
{
    stRemoteServiceRequest request(20140725, 1);
    return Send("ping", UNKNOWN, request);
}

long CEchoClient::GetCounter()
{
    stRemoteServiceRequest request(20140725, 1);
    return Send("counter", UNKNOWN, request).AsLong();
}

XString CEchoClient::Echo(XString text)
{
    stRemoteServiceRequest request(20140725, 1);
    request.strRequestData = text;
    return Send("echo", UNKNOWN, request);
}

void CEchoClient::ExceptionTest()
{
    stRemoteServiceRequest request(20140725, 1);
    Send("exceptionTest", UNKNOWN, request);
}

XString CEchoClient::RestTest(XString name, XString age, XString sex, XString address)
{
    stRemoteServiceRequest request(20140725, 1);
    if (!name.IsNullOrEmpty())
        request.params["name"] = name;
    if (!age.IsNullOrEmpty())
        request.params["age"] = age;
    if (!sex.IsNullOrEmpty())
        request.params["sex"] = sex;
    if (!address.IsNullOrEmpty())
        request.params["address"] = address;
    return Send("restTest", UNKNOWN, request);
}

XString CEchoClient::CommandTypeTest(XString value)
{
    stRemoteServiceRequest request(20140725, 1);
    request.params["value"] = value;
    return Send("commandTypeTest", POST, request);
}

XString CEchoClient::GetThisClientIdentification()
{
    stRemoteServiceRequest request(20140725, 1);
    return Send("GetThisClientIdentification", POST, request);
}
} // namespace RemoteService
} // namespace Velkor
