#pragma once

// A small service definition and its proxy, as a service client would declare them.

#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"

namespace VkTest
{
class CTestServiceDefinition : public Velkor::RemoteService::IRemoteDefinition
{
public:
    explicit CTestServiceDefinition(
        Velkor::RemoteService::TenmSecurityType security = Velkor::RemoteService::SecurityNoValidation)
        : IRemoteDefinition("svc", security)
    {
        using namespace Velkor::RemoteService;
        AddCommand("cmd");

        CServiceDefinitionCommand& person = AddCommand("person");
        person.AddParam("name");
        person.AddParam("age");
        person.AddParam("sex").bRequired = false;
        person.OrderParams("name", "age", "sex");

        CServiceDefinitionCommand& codes = AddCommand("codes");
        codes.AddParam("app-code");

        CServiceDefinitionCommand& upload = AddCommand("upload");
        upload.enmRequiredCommandType = POST;
        upload.enmUnformattedData = UnformattedRequired;

        AddCommand("optional").enmUnformattedData = UnformattedOptional;

        CServiceDefinitionCommand& secret = AddCommand("secret");
        secret.enmSecurityType = SecurityWithValidation;
        secret.AddParam("value").bRequired = false;
    }
};

class CTestInheritDefinition : public Velkor::RemoteService::IRemoteDefinition
{
public:
    CTestInheritDefinition() : IRemoteDefinition("svc", Velkor::RemoteService::SecurityInherit) { AddCommand("cmd"); }
};

class CTestProxy : public Velkor::RemoteService::CRemoteProxyWithDefinition<CTestServiceDefinition>
{
public:
    using CRemoteProxyWithDefinition::CRemoteProxyWithDefinition;

    XString Cmd(bool throwOnError = true)
    {
        Velkor::RemoteService::stRemoteServiceRequest request(20140725, 1);
        Velkor::RemoteService::stRemoteServiceResponse response(20140725, 1);
        request.service = GetRemoteDefinition().GetName();
        request.command = "cmd";
        request.throwOnError = throwOnError;
        return SendRequestToServer(request, response);
    }
};
} // namespace VkTest
