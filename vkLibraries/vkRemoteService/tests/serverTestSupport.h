#pragma once

// A small service for the server-side tests and a capture of a message channel.

#include "testing/vkTestChannelCapture.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkLibraries/vkRemoteService/serviceProxy/remoteServiceContainer.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace VkTest
{
// "calc": "ok" answers "done"; "fail" raises with the optional "message", "debug" and "code";
// "std" raises a standard exception; "secret" needs a key.
class CCalcDefinition : public Velkor::RemoteService::IRemoteDefinition
{
public:
    explicit CCalcDefinition(const char* name = "calc")
        : IRemoteDefinition(name, Velkor::RemoteService::SecurityNoValidation)
    {
        using namespace Velkor::RemoteService;
        AddCommand("ok");
        CServiceDefinitionCommand& fail = AddCommand("fail");
        fail.AddParam("message").bRequired = false;
        fail.AddParam("debug").bRequired = false;
        fail.AddParam("code").bRequired = false;
        AddCommand("std");
        AddCommand("secret").enmSecurityType = SecurityWithValidation;
    }
};

class CCalcService : public Velkor::RemoteService::IRemoteServiceWithDefinition
{
public:
    explicit CCalcService(const Velkor::RemoteService::ITransportSecurityService& security =
                              Velkor::RemoteService::CNoSecurity::GetStatic(),
                          const char* name = "calc")
        : IRemoteServiceWithDefinition(security, m_calcDefinition), m_calcDefinition(name)
    {
    }

    void ProceedCommand(const Velkor::RemoteService::stRemoteServiceRequest& request,
                        Velkor::RemoteService::stRemoteServiceResponse& response) override
    {
        if (request.command == "fail")
        {
            Velkor::CException exception;
            if (request.params.Exists("message"))
                exception.SetMessage(request.params["message"]);
            if (request.params.Exists("debug"))
                exception.SetDebugData(request.params["debug"]);
            if (request.params.Exists("code"))
                exception << Velkor::RemoteService::response_return_code(atoi(request.params["code"].GetString()));
            VK_THROW_EXCEPTION(exception);
        }
        if (request.command == "std")
            throw std::runtime_error("plain failure");
        response.SetData(Velkor::RemoteService::TEXT, XString(request.command == "secret" ? "opened" : "done"));
    }

private:
    CCalcDefinition m_calcDefinition;
};

inline Velkor::RemoteService::stRemoteServiceRequest CalcRequest(const char* command, const char* service = "calc")
{
    Velkor::RemoteService::stRemoteServiceRequest request(20140725, 1);
    request.commandType = Velkor::RemoteService::GET;
    request.service = service;
    request.command = command;
    return request;
}
} // namespace VkTest
